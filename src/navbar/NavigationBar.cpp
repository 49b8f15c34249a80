#include "navbar/NavigationBar.h"

#include "core/CameraOperations.h"
#include "core/PixelMath.h"

namespace Navora {

namespace {
int ToolbarPositionOfDock(int dock) {
    switch (dock) {
        case kDockLeft: return kToolbarLeftEdge;
        case kDockTop: return kToolbarTopEdge;
        case kDockRight: return kToolbarRightEdge;
        case kDockBottom: return kToolbarBottomEdge;
        default: return -1;  // linked: the view manager places the bar
    }
}
}  // namespace

NavigationBar::NavigationBar() = default;
NavigationBar::~NavigationBar() = default;

bool NavigationBar::Initialize() {
    if (toolbar || camera == nullptr || renderer == nullptr) return false;
    toolbar.reset(CreateToolbar());
    if (!toolbar) return false;
    toolbar->SetCameraOperations(camera);
    toolbar->SetRenderer(renderer);
    if (const int p = ToolbarPositionOfDock(dock); p >= 0) toolbar->SetPosition(p);
    toolbar->SetEdgeOffset(edgeOffset);
    toolbar->Show(shown);
    PopulateItems();
    return toolbar->Initialize();
}

bool NavigationBar::Shutdown() {
    if (!toolbar) return false;
    const bool result = toolbar->Shutdown();
    toolbar.reset();
    return result;
}

void NavigationBar::Draw() {
    if (toolbar) toolbar->Draw();
}

bool NavigationBar::OnMouseMove(int x, int y) { return toolbar && toolbar->OnMouseMove(x, y); }
bool NavigationBar::OnButtonDown(int x, int y) { return toolbar && toolbar->OnButtonDown(x, y); }
bool NavigationBar::OnButtonUp(int x, int y) { return toolbar && toolbar->OnButtonUp(x, y); }
bool NavigationBar::OnRightButtonDown(int x, int y) {
    return toolbar && toolbar->OnRightButtonDown(x, y);
}
bool NavigationBar::OnRightButtonUp(int x, int y) {
    return toolbar && toolbar->OnRightButtonUp(x, y);
}

// The bar has no items, so no id names one; only the cube button's hidden setting (id 5) is
// kept, for when the cube becomes available again.
bool NavigationBar::SelectFlyoutChild(int) { return false; }
bool NavigationBar::HasItem(int) { return false; }
bool NavigationBar::SetItemHidden(int id, bool hidden) {
    if (id == 5) cubeButtonHiddenByUser = hidden;
    return false;
}
bool NavigationBar::IsItemHidden(int id) { return id == 5 ? cubeButtonHiddenByUser : false; }
bool NavigationBar::SetItemChecked(int, bool) { return false; }
bool NavigationBar::IsItemChecked(int) { return false; }
Toolbar* NavigationBar::CreateToolbar() { return new Toolbar(); }
void NavigationBar::PopulateItems() {}
void NavigationBar::AddClientItems() {}

void NavigationBar::SetLinked(bool linked) {
    if (linked == IsLinked()) return;
    if (linked) {
        dock = kDockLinked;
        edgeOffset = Point2();
    } else {
        // Unlinked, the bar docks at the right edge without an offset.
        dock = kDockRight;
        edgeOffset = Point2();
    }
    if (camera != nullptr) camera->UpdateView();
}

void NavigationBar::Show(bool s) {
    shown = s;
    if (toolbar) toolbar->Show(s);
}

bool NavigationBar::IsShown() const { return toolbar ? toolbar->IsShown() : shown; }

void NavigationBar::SetViewSize(int width, int height) {
    if (toolbar) toolbar->SetViewSize(width, height);
}

void NavigationBar::SetCubeUnavailable(bool unavailable) {
    if (unavailable == cubeUnavailable) return;
    cubeUnavailable = unavailable;
    SetItemHidden(5, cubeButtonHiddenByUser);
}

void NavigationBar::SelectWheelKind(int kind) {
    const bool known = (kind >= 0 && kind <= 6) || kind == 8;
    if (!known || kind == wheelKind) return;
    wheelKind = kind;
    // Only the kind is kept: there is no fly-out child to check.
}

bool NavigationBar::IsPressed() const { return toolbar && toolbar->IsPressed(); }
bool NavigationBar::IsPointerNear() const { return toolbar && toolbar->IsPointerNear(); }

int NavigationBar::GetCubeGap() const {
    constexpr int kHiddenGap = 10;
    return toolbar && !IsShown() ? kHiddenGap : 0;
}

int NavigationBar::GetReservedBottom() const {
    if (!toolbar || !IsShown() || toolbar->GetPosition() != kToolbarBottomEdge) return 0;
    return 2 * ToPixel(toolbar->GetHeight());
}

}  // namespace Navora
