/*
 * Builds a bar of navigation buttons on a Toolbar and translates between that toolbar and the
 * bar's own observers. Drawing and pointer input go down to the toolbar; presses, activations and
 * position changes come back through NavigationBarToolbarObserver and go out to the registered
 * observers, whose menu answers decide which fly-out child is selected. Dock, edge offset,
 * visibility and the cube flags are also held here, so they can be set without a toolbar, and
 * Initialize applies them to the one it creates. Camera and renderer must be set before
 * Initialize, and observers that add items must be registered by then.
 */
#include "navbar/NavigationBar.h"

#include <string>

#include "core/CameraOperations.h"
#include "core/PixelMath.h"
#include "render/Renderer.h"

namespace Navora {

namespace {

// Image ids of the image-name table.
constexpr int kCloseImage = 147;        // "NAVBARCLOSE"
constexpr int kCustomizeImage = 148;    // "NAVBARCUSTOMIZE"
constexpr int kFlyoutImage = 149;       // "NAVBARFLYOUT"
constexpr int kGripHorizontal = 150;    // "NAVBARGRIPHORIZONTAL"
constexpr int kGripVertical = 151;      // "NAVBARGRIPVERTICAL"
constexpr int kMoreHorizontal = 152;    // "NAVBARMOREHORIZONTAL"
constexpr int kMoreVertical = 153;      // "NAVBARMOREVERTICAL"
constexpr int kCubeImage = 154;         // "NAVBARFACETOR"
constexpr int kStoryboardImage = 170;   // "NAVBARPICTRAIL"

constexpr int kButtonSide = 28;
constexpr int kIconSide = 32;
constexpr int kSmallSide = 12;
constexpr int kSmallIcon = 8;
constexpr int kArrowExtent = 10;
constexpr int kSeparatorSide = 5;

// The wheel fly-out's children in menu order: id, image, tooltip text index.
struct WheelChild {
    int id;
    int image;
    int text;
};
// The first entry supplies the fly-out's starting id, icon and tooltip in PopulateItems, so
// reordering the table also changes the button's first face.
constexpr WheelChild kWheelChildren[] = {
    {kNavItemFullWheel, 155, 91},         {kNavItemMiniFullWheel, 156, 92}, {kNavItemMiniObjectWheel, 157, 93},
    {kNavItemMiniBuildingWheel, 158, 94}, {kNavItemObjectWheel, 159, 95},   {kNavItemBuildingWheel, 160, 96},
    {kNavItemTwoDWheel, 161, 97},
};

// Fly-out child of each wheel kind 0..6.
constexpr int kItemOfKind[7] = {kNavItemObjectWheel,      kNavItemBuildingWheel,   kNavItemFullWheel, kNavItemTwoDWheel,
                                kNavItemMiniObjectWheel, kNavItemMiniBuildingWheel, kNavItemMiniFullWheel};

// Callers test the result for p >= 0, so -1 leaves the toolbar's position alone.
int ToolbarPositionOfDock(int dock) {
    switch (dock) {
        case kDockLeft: return kToolbarLeftEdge;
        case kDockTop: return kToolbarTopEdge;
        case kDockRight: return kToolbarRightEdge;
        case kDockBottom: return kToolbarBottomEdge;
        default: return -1;  // linked: the view manager places the bar
    }
}

ToolbarColor Rgba(double r, double g, double b, double a) { return ToolbarColor{r, g, b, a}; }

}  // namespace

int NavItemOfWheelKind(int kind) { return kind >= 0 && kind <= 6 ? kItemOfKind[kind] : 0; }

// Searches kItemOfKind backwards: kNavItemTwoDWheel is found at index 3, so its kind is 3. An id
// that is no wheel gives -1, because 0 is a valid kind.
int WheelKindOfNavItem(int id) {
    for (int kind = 0; kind <= 6; ++kind) {
        if (kItemOfKind[kind] == id) return kind;
    }
    return -1;
}

// ---------------------------------------------------------------- the toolbar's observer

void NavigationBarToolbarObserver::OnItemActivated(ToolbarItem& item) { bar->OnToolbarItemActivated(item); }
bool NavigationBarToolbarObserver::OnItemPressed(ToolbarItem& item) { return bar->OnToolbarItemPressed(item); }
bool NavigationBarToolbarObserver::OnFlyoutPressed(ToolbarItem& item) { return bar->OnToolbarFlyoutPressed(item); }
bool NavigationBarToolbarObserver::OnContextMenu(ToolbarItem& item) { return bar->OnToolbarContextMenu(item); }
void NavigationBarToolbarObserver::OnPositionSet() { bar->NotifyPositionChanged(false); }
void NavigationBarToolbarObserver::OnDocked() { bar->NotifyPositionChanged(true); }

// ---------------------------------------------------------------- life

NavigationBar::NavigationBar() = default;

// Detaches the observer while both objects still exist, so the toolbar keeps no pointer to a
// destroyed observer, whichever member is destroyed first.
NavigationBar::~NavigationBar() {
    if (toolbar && toolbarObserver) toolbar->RemoveObserver(toolbarObserver.get());
}

// Observers are held as plain pointers and never deleted here. Null is refused because the
// notification loops call through the pointers without a test.
bool NavigationBar::AddObserver(NavigationBarObserver* observer) {
    if (observer == nullptr) return false;
    observers.insert(observer);
    return true;
}

// An observer must not remove itself from inside a callback: the notification loops iterate over
// this container, and erasing the element being visited invalidates the iterator.
void NavigationBar::RemoveObserver(NavigationBarObserver* observer) { observers.erase(observer); }

// Fails while a toolbar exists or when camera or renderer is missing. If the toolbar's own
// Initialize fails, the toolbar object stays, so another attempt needs Shutdown first.
bool NavigationBar::Initialize() {
    if (toolbar || camera == nullptr || renderer == nullptr) return false;
    toolbar.reset(CreateToolbar());
    if (!toolbar) return false;
    toolbar->SetCameraOperations(camera);
    toolbar->SetRenderer(renderer);
    toolbar->SetBackgroundColor(Rgba(235 / 255.0, 235 / 255.0, 235 / 255.0, 0.7));
    toolbar->SetBorderColor(Rgba(0, 0, 0, 0.45));
    toolbar->SetHoverFillColor(Rgba(0.71, 0.84, 0.95, 1));
    toolbar->SetPressedFillColor(Rgba(184 / 255.0, 214 / 255.0, 242 / 255.0, 1));
    toolbar->SetOutlineColor(Rgba(1 / 255.0, 96 / 255.0, 191 / 255.0, 1));
    toolbar->SetCheckedFillColor(Rgba(185 / 255.0, 215 / 255.0, 243 / 255.0, 1));
    toolbar->SetSeparatorColor(Rgba(0, 0, 0, 0.2));
    toolbar->SetFlyoutIcon(kFlyoutImage, kSmallIcon, kSmallIcon);
    toolbar->SetGripIcon(0, kGripVertical, 32, 4);
    toolbar->SetGripIcon(1, kGripHorizontal, 4, 32);
    toolbar->SetMoreIcon(0, kMoreVertical, kSmallIcon, kSmallIcon);
    toolbar->SetMoreIcon(1, kMoreHorizontal, kSmallIcon, kSmallIcon);
    if (const int p = ToolbarPositionOfDock(dock); p >= 0) toolbar->SetPosition(p);
    toolbar->SetEdgeOffset(edgeOffset);
    toolbar->Show(shown);
    // Observers get OnAddItems and OnItemsBuilt from within this call, before the toolbar itself
    // is initialized.
    PopulateItems();
    const bool ok = toolbar->Initialize();
    if (ok) {
        // Attached only after a successful Initialize, so the position and offset set above do not
        // reach observers as position changes.
        toolbarObserver = std::make_unique<NavigationBarToolbarObserver>(this, toolbar.get());
        toolbar->AddObserver(toolbarObserver.get());
    }
    toolbar->SetAnimationsEnabled(true);
    return ok;
}

// The observer is detached first, so nothing the toolbar does while shutting down reaches the bar
// through it. The toolbar is dropped whatever its Shutdown returns; the stored settings remain for
// a later Initialize.
bool NavigationBar::Shutdown() {
    if (!toolbar) return false;
    if (toolbarObserver) toolbar->RemoveObserver(toolbarObserver.get());
    toolbarObserver.reset();
    const bool result = toolbar->Shutdown();
    toolbar.reset();
    return result;
}

Toolbar* NavigationBar::CreateToolbar() { return new Toolbar(); }

// Items are appended in bar order except the cube, which is inserted at the front. From an empty
// list this gives cube, close, customize, grip, wheel fly-out, first separator, client items,
// second separator, storyboard, more.
void NavigationBar::PopulateItems() {
    if (!toolbar || renderer == nullptr) return;
    std::vector<ToolbarItem>& items = toolbar->Items();
    auto make = [this](int kind, int id, int side, int image, int iconSide, int text) {
        ToolbarItem item;
        item.kind = kind;
        item.id = id;
        item.width = item.height = side;
        item.icon = ResourceIcon2D(image);
        item.icon.SetSize(iconSide, iconSide);
        if (text >= 0) renderer->GetString(item.tooltip, text);
        return item;
    };
    ToolbarItem separator;
    separator.kind = kItemSeparator;
    separator.width = separator.height = kSeparatorSide;

    items.push_back(make(kItemClose, kNavItemClose, kSmallSide, kCloseImage, kSmallIcon, 86));
    items.push_back(make(kItemCustomize, kNavItemCustomize, kSmallSide, kCustomizeImage, kSmallIcon, 87));
    ToolbarItem grip = make(kItemGrip, kNavItemGrip, 0, kNoImage, 0, 88);
    grip.width = 24;
    grip.height = 8;
    grip.hidden = dock == kDockLinked;
    items.push_back(grip);
    ToolbarItem cube = make(kItemButton, kNavItemCube, kButtonSide, kCubeImage, kIconSide, 90);
    cube.hidden = cubeButtonHiddenByUser || cubeUnavailable;
    items.insert(items.begin(), cube);

    ToolbarItem wheels = make(kItemFlyout, kNavItemFullWheel, kButtonSide, kNoImage, 0, -1);
    wheels.arrowExtent = kArrowExtent;
    for (const WheelChild& c : kWheelChildren) wheels.children.push_back(make(kItemButton, c.id, 0, c.image, kIconSide, c.text));
    // The fly-out starts with its first child's face. Its id is copied too, and
    // OnToolbarFlyoutPressed compares an observer's choice with the fly-out's id.
    const ToolbarItem& first = wheels.children.front();
    wheels.id = first.id;
    wheels.icon = first.icon;
    wheels.tooltip = first.tooltip;
    items.push_back(wheels);

    separator.id = kNavItemFirstSeparator;
    items.push_back(separator);
    // Called between the two separator pushes, so items that clients append land in the range
    // UpdateSeparators scans.
    AddClientItems();
    separator.id = kNavItemSecondSeparator;
    items.push_back(separator);
    items.push_back(make(kItemButton, kNavItemStoryboard, kButtonSide, kStoryboardImage, kIconSide, 98));
    items.push_back(make(kItemMore, kNavItemMore, kSmallSide, kNoImage, 0, 89));
    NotifyItemsBuilt();
}

void NavigationBar::AddClientItems() { NotifyAddItems(); }

// ---------------------------------------------------------------- forwarding

void NavigationBar::Draw() {
    if (toolbar) toolbar->Draw();
}

// Without a toolbar these forwarders return false; the pointer test comes first so that null is
// not followed.
bool NavigationBar::OnMouseMove(int x, int y) { return toolbar && toolbar->OnMouseMove(x, y); }
bool NavigationBar::OnButtonDown(int x, int y) { return toolbar && toolbar->OnButtonDown(x, y); }
bool NavigationBar::OnButtonUp(int x, int y) { return toolbar && toolbar->OnButtonUp(x, y); }
bool NavigationBar::OnRightButtonDown(int x, int y) { return toolbar && toolbar->OnRightButtonDown(x, y); }
bool NavigationBar::OnRightButtonUp(int x, int y) { return toolbar && toolbar->OnRightButtonUp(x, y); }
bool NavigationBar::SelectFlyoutChild(int id) { return toolbar && toolbar->SelectFlyoutChild(id); }
bool NavigationBar::HasItem(int id) { return toolbar && toolbar->HasItem(id); }
bool NavigationBar::SetItemChecked(int id, bool checked) { return toolbar && toolbar->SetItemChecked(id, checked); }
bool NavigationBar::IsItemChecked(int id) { return toolbar && toolbar->IsItemChecked(id); }

// For the cube this is the user's own setting, not what is on screen: with cubeButtonHiddenByUser
// false and cubeUnavailable true the button is hidden, yet the answer is false.
bool NavigationBar::IsItemHidden(int id) {
    if (id == kNavItemCube) return cubeButtonHiddenByUser;
    return toolbar && toolbar->IsItemHidden(id);
}

// The cube setting is stored before the toolbar is consulted, so it survives a false result for
// want of a toolbar and PopulateItems applies it later. Other ids have no stored copy here and
// need a toolbar.
bool NavigationBar::SetItemHidden(int id, bool hidden) {
    bool value = hidden;
    if (id == kNavItemCube) {
        cubeButtonHiddenByUser = hidden;
        value = hidden || cubeUnavailable;
    }
    if (!toolbar || !toolbar->SetItemHidden(id, value)) return false;
    UpdateSeparators();
    return true;
}

// A separator shows only with something to separate.
void NavigationBar::UpdateSeparators() {
    // Needs a toolbar, which SetItemHidden has checked. Below, a means the cube and wheel buttons
    // are both hidden, b that the storyboard is hidden, and m that nothing visible lies between
    // the separators.
    const std::vector<ToolbarItem>& items = toolbar->Items();
    // A child's id answers for the fly-out, whichever child is its face.
    const bool a = toolbar->IsItemHidden(kNavItemCube) && toolbar->IsItemHidden(kNavItemFullWheel);
    const bool b = toolbar->IsItemHidden(kNavItemStoryboard);
    bool m = false;
    if (!(a && b)) {
        m = true;
        bool between = false;
        for (const ToolbarItem& item : items) {
            if (item.id == kNavItemFirstSeparator && item.kind == kItemSeparator) {
                between = true;
                continue;
            }
            if (item.id == kNavItemSecondSeparator && item.kind == kItemSeparator) break;
            if (between && !item.hidden) m = false;
        }
    }
    // A visible cube, one visible client item and a hidden storyboard give a = false, m = false, b
    // = true: the first separator shows and the second hides. Without a visible client item both
    // hide.
    toolbar->SetItemHidden(kNavItemFirstSeparator, a || m);
    toolbar->SetItemHidden(kNavItemSecondSeparator, b || m);
}

// ---------------------------------------------------------------- settings

void NavigationBar::SetDock(int d) {
    // The range test relies on kDockLinked being the lowest dock value and kDockBottom the
    // highest. Choosing kDockLinked hides the grip but, unlike SetLinked, keeps the edge offset.
    if (d < kDockLinked || d > kDockBottom) return;
    dock = d;
    if (toolbar) {
        if (const int p = ToolbarPositionOfDock(d); p >= 0) toolbar->SetPosition(p);
        toolbar->SetItemHidden(kNavItemGrip, d == kDockLinked);
    }
}

void NavigationBar::SetLinked(bool linked) {
    if (linked == IsLinked()) return;
    if (linked) {
        dock = kDockLinked;
        edgeOffset = Point2();
        if (toolbar) toolbar->SetEdgeOffset(edgeOffset);
    } else if (toolbar) {
        toolbar->SnapToEdge();
        // Both getters are called for their side effect of copying the toolbar's place into dock
        // and edgeOffset. They must follow SnapToEdge, or the place before the snap would be
        // stored.
        GetPosition();
        GetEdgeOffset();
        if (dock == kDockLinked) dock = kDockRight;  // a bar that was never placed
    } else {
        dock = kDockRight;
        edgeOffset = Point2();
    }
    if (toolbar) toolbar->SetItemHidden(kNavItemGrip, dock == kDockLinked);
    if (camera != nullptr) camera->UpdateView();
}

Point2 NavigationBar::GetEdgeOffset() {
    if (toolbar) edgeOffset = toolbar->GetEdgeOffset();
    return edgeOffset;
}

// This getter writes: dock takes over the toolbar's position, and a position that is none of the
// four edges becomes kDockLinked.
int NavigationBar::GetPosition() {
    if (!toolbar) return dock;
    switch (toolbar->GetPosition()) {
        case kToolbarLeftEdge: dock = kDockLeft; break;
        case kToolbarTopEdge: dock = kDockTop; break;
        case kToolbarRightEdge: dock = kDockRight; break;
        case kToolbarBottomEdge: dock = kDockBottom; break;
        default: dock = kDockLinked; break;
    }
    return dock;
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
    // Passing the user's unchanged setting makes SetItemHidden combine it with the new flag and
    // refresh the separators. The user's choice thus takes effect again once the cube is
    // available.
    SetItemHidden(kNavItemCube, cubeButtonHiddenByUser);
}

void NavigationBar::SelectWheelKind(int kind) {
    // Kinds 0 to 6 have a fly-out child to check. Kind 8 has none, so it unchecks through the full
    // wheel's id instead; 7 is refused.
    const bool known = (kind >= 0 && kind <= 6) || kind == 8;
    if (!known || kind == wheelKind) return;
    wheelKind = kind;
    if (kind == 8) {
        SetItemChecked(kNavItemFullWheel, false);
    } else {
        SetItemChecked(NavItemOfWheelKind(kind), true);
    }
}

bool NavigationBar::IsPressed() const { return toolbar && toolbar->IsPressed(); }
bool NavigationBar::IsPointerNear() const { return toolbar && toolbar->IsPointerNear(); }

int NavigationBar::GetCubeGap() const {
    constexpr int kHiddenGap = 10;
    return toolbar && !IsShown() ? kHiddenGap : 0;
}

int NavigationBar::GetReservedBottom() const {
    if (!toolbar || !IsShown() || toolbar->GetPosition() != kToolbarBottomEdge) return 0;
    // The height is converted before doubling: one that converts to 40 pixels reserves 80.
    return 2 * ToPixel(toolbar->GetHeight());
}

// ---------------------------------------------------------------- toolbar events

void NavigationBar::OnToolbarItemActivated(ToolbarItem& item) {
    const int id = item.id;
    for (NavigationBarObserver* o : observers) o->OnItemActivated(id);
}

bool NavigationBar::OnToolbarItemPressed(ToolbarItem& item) {
    const Point2 at = MenuPoint(item.bounds);
    const int x = ToPixel(at.x), y = ToPixel(at.y);
    if (item.id == kNavItemCustomize && item.kind == kItemCustomize) {
        for (NavigationBarObserver* o : observers) {
            if (o->OnCustomizeMenu(x, y)) return true;
        }
        return false;
    }
    if (item.id == kNavItemMore && item.kind == kItemMore) {
        for (NavigationBarObserver* o : observers) {
            const int chosen = o->OnMoreMenu(x, y);
            // 0 means this observer chose nothing, so the next one is asked. A choice is announced
            // to every observer, including the one that made it.
            if (chosen == 0) continue;
            SelectFlyoutChild(chosen);
            for (NavigationBarObserver* p : observers) p->OnItemActivated(chosen);
            return true;
        }
    }
    return false;
}

bool NavigationBar::OnToolbarFlyoutPressed(ToolbarItem& item) {
    const Point2 at = MenuPoint(item.bounds);
    const int x = ToPixel(at.x), y = ToPixel(at.y);
    for (NavigationBarObserver* o : observers) {
        // Reset for each observer, which reports its choice by changing id. Returning true with id
        // unchanged counts as no choice, and the next observer is asked. Unlike the more menu,
        // this method sends no OnItemActivated itself.
        int id = item.id;
        if (o->OnFlyoutMenu(id, x, y) && id != item.id) {
            SelectFlyoutChild(id);
            return true;
        }
    }
    return false;
}

bool NavigationBar::OnToolbarContextMenu(ToolbarItem& item) {
    const int id = item.id;
    // The range test depends on the numeric order of the ids: a new id placed between 0 and
    // kNavItemGrip would get no context menu either.
    if ((id >= 0 && id <= kNavItemGrip) || id == kNavItemFirstSeparator || id == kNavItemSecondSeparator) return false;
    const Point2 at = MenuPoint(item.kind == kItemFlyout ? item.faceBounds : item.bounds);
    const int x = ToPixel(at.x), y = ToPixel(at.y);
    for (NavigationBarObserver* o : observers) {
        if (o->OnContextMenu(id, x, y)) return true;
    }
    return false;
}

void NavigationBar::NotifyItemsBuilt() {
    for (NavigationBarObserver* o : observers) o->OnItemsBuilt();
}

void NavigationBar::NotifyAddItems() {
    if (!toolbar) return;
    for (NavigationBarObserver* o : observers) o->OnAddItems(toolbar->Items());
}

void NavigationBar::NotifyPositionChanged(bool byUser) {
    for (NavigationBarObserver* o : observers) o->OnPositionChanged(byUser);
}

}  // namespace Navora
