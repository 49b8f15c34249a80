#include "engine/HelmringWidget.h"

#include <cmath>

#include "core/CameraOperationsImpl.h"
#include "core/NavKey.h"
#include "core/Operation.h"
#include "core/RewindHistory.h"
#include "navora/INavoraEngine.h"
#include "render/RendererImpl.h"

namespace Navora {

namespace {

// The host's size indices in pixels, and its scale indices as menu opacities.
constexpr int kBigSizes[3] = {64, 128, 256};
constexpr int kMiniSizes[4] = {32, 64, 128, 256};
constexpr double kScales[4] = {0.5, 1.0, 2.0, 3.0};
constexpr double kScaleTolerance = 0.00001;

template <std::size_t N>
void MapIndex(int index, const int (&values)[N], int& into) {
    if (index >= 0 && index < static_cast<int>(N)) into = values[index];
}

void MapScale(int index, double& into) {
    if (index >= 0 && index < 4) into = kScales[index];
}

// The index of `value` in `values`, or -1.
template <std::size_t N>
int IndexOf(int value, const int (&values)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (values[i] == value) return static_cast<int>(i);
    }
    return -1;
}

int ScaleIndexOf(double opacity) {
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(opacity - kScales[i]) < kScaleTolerance) return i;
    }
    return -1;
}

bool IsArrowKey(int key) {
    return key == NavKey::kUp || key == NavKey::kDown || key == NavKey::kLeft || key == NavKey::kRight;
}

}  // namespace

HelmringWidget::HelmringWidget(const HelmringContext& context)
    : cameraAccess(context.camera),
      hostRenderer(context.renderer),
      wheelObserver(std::make_unique<CHelmringObserverImpl>(this, context.host)),
      engine(context.engine) {
    AddObserver(wheelObserver.get());
}

HelmringWidget::~HelmringWidget() {
    Helmring::Release();
    RemoveObserver(wheelObserver.get());
}

RendererImpl* HelmringWidget::HostRendererOf() const { return dynamic_cast<RendererImpl*>(hostRenderer); }

void HelmringWidget::Tick() {
    if (activated) Helmring::Tick();
}

bool HelmringWidget::OnMouseMove(int x, int y) {
    if (!activated) return false;
    // A zoom drag that has not left its press point yet keeps the wheel where it is.
    if (pressRemembered && cameraAccess != nullptr && cameraAccess->IsOperationActive(kZoomOperation) &&
        x == pressX && y == pressY) {
        return false;
    }
    const bool handled = Helmring::OnMouseMove(x, y);
    if (restoreCursor) {
        if (RendererImpl* r = HostRendererOf()) r->SetCursorPosition(savedCursorX, savedCursorY);
        restoreCursor = false;
    }
    return pressRemembered || IsShowingMenu() || handled;
}

bool HelmringWidget::OnButtonDown(int x, int y) {
    if (!activated) return false;
    const bool handled = Helmring::OnButtonDown(x, y);
    if (GetKind() != kHelmringClosed) {
        pressRemembered = true;
        pressX = x;
        pressY = y;
    }
    return handled;
}

bool HelmringWidget::OnButtonUp(int x, int y) {
    // A release whose press went elsewhere (the wheel was closed then) is not the wheel's.
    if (!activated || !pressRemembered) return false;
    pressRemembered = false;
    return Helmring::OnButtonUp(x, y);
}

bool HelmringWidget::OnKeyDown(int key) {
    if (!activated) return false;
    auto* binding = dynamic_cast<CameraOperationsImpl*>(cameraAccess);
    const int kind = GetKind();
    if (IsArrowKey(key) && kind != 0 && kind != 1 && binding != nullptr &&
        binding->IsOperationActive(kLookOperation)) {
        // Looking around with the arrow keys needs a perspective view.
        binding->ForcePerspectiveForLook();
    }
    Helmring::OnKeyDown(key);
    if (key == NavKey::kShift) {
        if (binding != nullptr && engine != nullptr && binding->IsOperationActive(kFlyOperation)) {
            engine->Invalidate2();
            binding->UpdateView();
        }
        // Where the cursor goes back to when Shift is released during an up/down drag.
        if (RendererImpl* r = HostRendererOf()) r->GetCursorPosition(savedCursorX, savedCursorY);
    }
    return KeyIsTheWheels(key);
}

bool HelmringWidget::OnKeyUp(int key) {
    if (!activated) return false;
    Helmring::OnKeyUp(key);
    if (key == NavKey::kShift && cameraAccess != nullptr && cameraAccess->IsOperationActive(kHeightOperation)) {
        // Shift turned a walk into up/down; releasing it puts the cursor back now and once more
        // after the next move, which the up/down drag would otherwise have carried along.
        restoreCursor = true;
        if (RendererImpl* r = HostRendererOf()) r->SetCursorPosition(savedCursorX, savedCursorY);
    }
    return KeyIsTheWheels(key);
}

// An open wheel takes every key; a closed one only its own toggle, so that the selected tool
// still gets its keys (the walk's arrows, a zoom's Shift) after the wheel was once shown.
bool HelmringWidget::KeyIsTheWheels(int key) const { return IsOpen() || key == NavKey::kSpaceChord; }

bool HelmringWidget::IsShowingMenu() const { return activated && Helmring::IsShowingMenu(); }

void HelmringWidget::ApplyParams(const CHelmringParams& in) {
    hostParams = in;
    HelmringParameters& p = parameters;
    MapIndex(in.bigWheelSize, kBigSizes, p.bigSize);
    MapScale(in.bigWheelScale, p.bigOpacity);
    MapIndex(in.miniWheelSize, kMiniSizes, p.miniSize);
    MapScale(in.miniWheelScale, p.miniOpacity);
    p.showBalloonAgain = in.showBalloonAgain;
    p.lookInvert = in.invertLook;
    p.keepSceneUpright = in.keepSceneUpright;
    p.zoomLimitToFocus = in.zoomLimitToFocus;
    p.showMessages = in.showMessages;
    p.keptFlag = in.spareFlag;
    p.walkSpeed = in.factorTenths / 10.0;
    p.familiarBalloon = in.familiarBalloon;
    // The host's record has no say over the Shift variants of look and zoom: they are off.
    p.lookAtWithShift = false;
    p.rectangleZoomWithShift = false;
    if (activated) ApplyParameters();
}

void HelmringWidget::GetParams(CHelmringParams& out) {
    const HelmringParameters& p = parameters;
    if (const int i = IndexOf(p.bigSize, kBigSizes); i >= 0) out.bigWheelSize = i;
    if (const int i = IndexOf(p.miniSize, kMiniSizes); i >= 0) out.miniWheelSize = i;
    if (const int i = ScaleIndexOf(p.bigOpacity); i >= 0) out.bigWheelScale = i;
    if (const int i = ScaleIndexOf(p.miniOpacity); i >= 0) out.miniWheelScale = i;
    out.showBalloonAgain = p.showBalloonAgain;
    out.balloonDismissed = wheelObserver && wheelObserver->WasBalloonDismissed();
    out.invertLook = p.lookInvert;
    out.keepSceneUpright = p.keepSceneUpright;
    out.zoomLimitToFocus = p.zoomLimitToFocus;
    out.showMessages = p.showMessages;
    out.spareFlag = p.keptFlag;
    out.factorTenths = static_cast<int32_t>(p.walkSpeed * 10.0);
    out.familiarBalloon = p.familiarBalloon;
}

void HelmringWidget::Show(bool show, int kind) {
    if (!show && !activated) return;
    activated = true;
    if (!show) {
        if (GetKind() != kHelmringClosed) wheelPosition = GetCenter();
        SetKind(kHelmringClosed);
        return;
    }
    if (kind < 0 || kind > 6) {
        SetKind(kHelmringClosed);
        return;
    }
    if (kind == GetKind()) return;
    SetKind(kind);
    // The new kind opens where the wheel last stood.
    Helmring::OnMouseMove(static_cast<int>(wheelPosition.x), static_cast<int>(wheelPosition.y));
}

bool HelmringWidget::GetPosition(int& x, int& y) {
    if (GetKind() == kHelmringClosed) return false;
    const Point2 c = GetCenter();
    x = static_cast<int>(std::floor(c.x + 0.5));
    y = static_cast<int>(std::floor(c.y + 0.5));
    return true;
}

std::vector<CameraFrame> HelmringWidget::HistoryFrames() {
    std::vector<CameraFrame> frames;
    const RewindHistory* h = GetHistory();
    if (h == nullptr) return frames;
    frames.reserve(h->GetEntries().size());
    for (const RewindEntry& entry : h->GetEntries()) frames.push_back(entry.camera);
    return frames;
}

// Appended as any recorded view is: a view that shows nothing of the scene is left out, and
// the thumbnail is rendered at once.
void HelmringWidget::AppendHistoryFrame(const CameraFrame& frame) {
    if (RewindHistory* h = GetHistory()) h->Append(frame, nullptr);
}

}  // namespace Navora
