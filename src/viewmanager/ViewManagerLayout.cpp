// ViewManager: view size and layout, drawing and the cursor, visibility and the reserved area,
// and the camera shots the view manager plays (frame a sphere, level, centre).
#include "viewmanager/ViewManager.h"

#include <algorithm>
#include <optional>

#include "core/CameraFraming.h"
#include "core/CameraOperations.h"
#include "core/PixelMath.h"
#include "core/RewindHistory.h"
#include "cube/Facetor.h"
#include "navbar/NavigationBar.h"
#include "navbar/Toolbar.h"
#include "render/Renderer.h"
#include "storyboard/Storyboard.h"
#include "tools/PivotBall.h"
#include "viewmanager/ViewManagerObservers.h"
#include "wheel/Helmring.h"

namespace Navora {

namespace {

// Turns changes of view size, visibility, docking and the reserved area into positions for the
// view's widgets, draws them, and starts the camera shots. The setters compare with the stored
// state first and return early when nothing changes; otherwise they store the value and run
// Layout, which derives the placement again from the parts' current state. Layout works in a fixed
// order because its later steps read what earlier ones set: the cube's offset feeds the navigation
// bar, and the bar's reserved bottom feeds the storyboard strip. The shots share a pattern too:
// open a history change while the camera still has its old frame, play the shot, then attach the
// rewind observer if there is a history.
constexpr double kTransitionSeconds = 0.5;

}  // namespace

// ---- view size and layout ----

void ViewManager::SetViewSize(int width, int height) {
    // Clamping comes before the comparison, so repeated negative sizes equal a stored 0 and cause
    // no second layout.
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == viewWidth && height == viewHeight) return;
    viewWidth = width;
    viewHeight = height;
    // The camera parameters get the new size before any widget is laid out.
    if (cameraOps != nullptr) {
        cameraOps->GetParameters().viewWidth = viewWidth;
        cameraOps->GetParameters().viewHeight = viewHeight;
    }
    PassCubeToNavigationBar();
    Layout();
}

void ViewManager::PassCubeToNavigationBar() {
    if (navigationBar == nullptr || navigationBar->GetToolbar() == nullptr) return;
    Toolbar* toolbar = navigationBar->GetToolbar();
    toolbar->SetCubeRect(GetCubeBox());
    // Corner 0 is passed when there is no cube; the box is then empty as well.
    toolbar->SetCubeCorner(facetor != nullptr ? facetor->GetCorner() : 0);
}

// Computes the box from the footprint on every call, so nothing cached can go stale. The height
// includes the navigation bar's gap, which makes a linked bar start beyond the gap rather than at
// the cube's edge.
Rect2 ViewManager::GetCubeBox() const {
    if (facetor == nullptr || !facetor->GetParameters().enabled) return Rect2();
    const FacetorFootprint cube = facetor->GetFootprint();
    const double w = ToPixel(cube.width);
    const double h = cube.height + (navigationBar != nullptr ? navigationBar->GetCubeGap() : 0);
    double top = viewHeight;
    // The reserved area sits top left, so it always pushes a top-left cube down, but a top-right
    // cube only when too little width remains beside it. With a view of 800x600, a reserved area
    // of 700x100 and w = 120, only 100 pixels remain, so top becomes 500. The bottom corners don't
    // use top.
    if (reservedAreaEnabled && (cube.corner != kCornerTopRight || viewWidth - reservedWidth < w)) {
        top -= reservedHeight;
    }
    Point2 c;
    switch (cube.corner) {
        case kCornerTopRight: c = {viewWidth - w / 2, top - h / 2}; break;
        case kCornerBottomRight: c = {viewWidth - w / 2, h / 2}; break;
        case kCornerTopLeft: c = {w / 2, top - h / 2}; break;
        default: c = {w / 2, h / 2}; break;
    }
    // Built from centre and half extents. Continuing with top = 500, w = 120 and h = 130, a
    // top-right cube gets centre (740, 435) and half extents (60, 65).
    return Rect2(c, Point2(w / 2, h / 2));
}

void ViewManager::Layout() {
    const int kind = helmring != nullptr ? helmring->GetKind() : kHelmringClosed;
    const bool cubeShown = facetor != nullptr && facetor->GetParameters().enabled;
    const bool stripShown = storyboard != nullptr && storyboard->IsStripShown();

    // 1. What the navigation bar reflects.
    if (navigationBar != nullptr) {
        navigationBar->SetCubeUnavailable(!cubeShown);
        navigationBar->SelectWheelKind(kind);
        navigationBar->SetItemChecked(kNavItemStoryboard, stripShown);
    }

    // 2. Extra toolbars; the first visible one in the top-right corner counts.
    const Toolbar* cornerToolbar = nullptr;
    // Hidden toolbars get the view size too. Insertion order decides which toolbar counts when
    // several share the corner, and the size is passed before width and height are read below.
    for (Toolbar* toolbar : toolbars) {
        toolbar->SetViewSize(viewWidth, viewHeight);
        if (cornerToolbar == nullptr && toolbar->IsShown() &&
            toolbar->GetPosition() == kToolbarTopRightCorner) {
            cornerToolbar = toolbar;
        }
    }
    const int cornerWidth = cornerToolbar != nullptr ? ToPixel(cornerToolbar->GetWidth()) : 0;
    const int cornerHeight = cornerToolbar != nullptr ? ToPixel(cornerToolbar->GetHeight()) : 0;

    // 3. The cube and its vertical offset.
    FacetorFootprint cube;
    if (facetor != nullptr) {
        facetor->SetViewSize(viewWidth, viewHeight);
        cube = facetor->GetFootprint();
        // Offsets are zero or negative, and negative means down from the top edge. Cubes in the
        // bottom corners keep 0.
        int v = 0;
        if (cube.corner == kCornerTopRight) {
            v -= cornerHeight;
            // Both obstacles add up here: a corner toolbar 40 high and a reserved area of 700x100
            // in an 800 wide view give a 120 wide cube v = -140.
            if (reservedAreaEnabled && viewWidth - reservedWidth < cube.width) v -= reservedHeight;
        } else if (cube.corner == kCornerTopLeft) {
            // An enabled reserved area takes precedence, and the toolbar in the opposite corner is
            // then ignored. Without it the toolbar matters only if it reaches over the cube: in a
            // 300 wide view, a 200 wide toolbar leaves 100 for a 120 wide cube.
            if (reservedAreaEnabled) {
                v = -reservedHeight;
            } else if (viewWidth - cornerWidth < cube.width) {
                v = -cornerHeight;
            }
        }
        // Must happen before the navigation bar step, since LayoutNavigationBar reads this offset
        // back.
        facetor->SetVerticalOffset(v);
    }
    // Without a cube this is just the corner of a default footprint, which is why the wheel and
    // storyboard steps also test facetor.
    const int corner = cube.corner;

    // 4. The navigation bar.
    if (navigationBar != nullptr) {
        Toolbar* toolbar = navigationBar->GetToolbar();
        // Only a linked bar goes under the cube; one docked at an edge keeps its own place.
        if (navigationBar->IsShown() && facetor != nullptr && navigationBar->IsLinked()) {
            LayoutNavigationBar();
        } else if (toolbar != nullptr) {
            toolbar->SetMaxLengths(viewWidth, viewHeight);
        }
        if (toolbar != nullptr) {
            toolbar->SetReservedCorner(reservedAreaEnabled ? reservedWidth : 0,
                                       reservedAreaEnabled ? reservedHeight : 0);
            // Passed again on every layout, because the box also depends on the reserved area and
            // on the cube's visibility, which change without a new view size.
            toolbar->SetCubeRect(GetCubeBox());
            toolbar->SetCubeCorner(corner);
        }
        navigationBar->SetViewSize(viewWidth, viewHeight);
    }

    // 5. The wheel keeps clear of the strip or of a cube in the bottom-left corner.
    if (helmring != nullptr) {
        helmring->SetViewSize(viewWidth, viewHeight);
        int margin = storyboard != nullptr ? storyboard->GetReservedBottom() : 0;
        // The strip wins: the cube's clearance is used only when the storyboard reserves nothing
        // at the bottom.
        if (margin == 0 && facetor != nullptr && corner == kCornerBottomLeft) {
            margin = cube.wheelClearance;
        }
        helmring->SetBottomMargin(margin);
    }

    // 6. The storyboard strip between the cube and the view edges, above a bar at the bottom.
    if (storyboard != nullptr) {
        const int left =
            (facetor != nullptr && corner == kCornerBottomLeft) ? cube.stripClearance : 0;
        const int right = (facetor != nullptr && corner == kCornerBottomRight)
                              ? viewWidth - cube.stripClearance
                              : viewWidth;
        // Read after the bar has been laid out above. In an 800x600 view with a bar reserving 40
        // and a bottom-right cube with clearance 130, the strip starts at (0, 40) and measures
        // 670x560.
        const int bottom = navigationBar != nullptr ? navigationBar->GetReservedBottom() : 0;
        storyboard->SetStripOrigin(left, bottom);
        storyboard->SetStripSize(std::max(0, right - left), std::max(0, viewHeight - bottom));
    }
}

// Docks the bar in the cube's corner, offset by the cube's height so that it continues where the
// cube box ends. Whether the bar is linked is not tested here; Layout checks that before calling.
void ViewManager::LayoutNavigationBar() {
    if (navigationBar == nullptr || !navigationBar->IsShown() || facetor == nullptr) return;
    Toolbar* toolbar = navigationBar->GetToolbar();
    if (toolbar == nullptr) return;
    // A hidden cube has an empty box, so h is 0 and the bar moves up into the space the cube would
    // take.
    const int h = ToPixel(GetCubeBox().Height());
    const int q = viewHeight - h - 2;
    const int v = facetor->GetVerticalOffset();
    switch (facetor->GetCorner()) {
        case kCornerTopRight:
            toolbar->SetPosition(kToolbarTopRightCorner);
            // The offset counts away from the corner, so subtracting the negative v adds the
            // cube's drop. With view height 600, h = 130 and v = -100, the bar starts 230 from the
            // top and may be 600 - 130 - 2 - 100 = 368 long.
            toolbar->SetCornerOffset(Point2(0, h - v));
            // Never negative: a negative length would mean "unlimited" to the toolbar.
            toolbar->SetMaxLengths(viewWidth, std::max(0, q + v));
            break;
        case kCornerBottomRight: {
            int length = q;
            // This bar grows upwards on the right side, so the reserved area shortens it only when
            // fewer than 36 pixels remain beside that area.
            if (reservedAreaEnabled && viewWidth - reservedWidth < 36) length -= reservedHeight;
            toolbar->SetPosition(kToolbarBottomRightCorner);
            toolbar->SetCornerOffset(Point2(0, h + v));
            toolbar->SetMaxLengths(viewWidth, std::max(0, length));
            break;
        }
        case kCornerTopLeft:
            toolbar->SetPosition(kToolbarTopLeftCorner);
            toolbar->SetCornerOffset(Point2(0, h - v));
            toolbar->SetMaxLengths(viewWidth, std::max(0, q + v));
            break;
        default: {
            // The reserved area lies in the corner above this bar, so while enabled it shortens
            // the bar whatever its width.
            const int length = q - (reservedAreaEnabled ? reservedHeight : 0);
            toolbar->SetPosition(kToolbarBottomLeftCorner);
            toolbar->SetCornerOffset(Point2(0, h + v));
            toolbar->SetMaxLengths(viewWidth, std::max(0, length));
            break;
        }
    }
}

// ---- drawing and the cursor ----

void ViewManager::Draw() {
    // The hold must be released on every path, so an early return must not be added between the
    // two calls.
    if (renderer != nullptr) renderer->HoldCursor(true);
    if (pivotBall) pivotBall->Draw();
    // By index: a temporary zoom that ends here routes a move, which may change the selection.
    for (size_t i = 0; i < drawOrder.size(); ++i) {
        // Presence is tested when a part's turn comes, so a change made by an earlier part's
        // drawing already counts in this frame.
        if (drawOrder[i]->IsPresent()) drawOrder[i]->Draw();
    }
    if (renderer != nullptr) renderer->HoldCursor(false);
}

bool ViewManager::UpdateCursor() {
    if (renderer == nullptr) return false;
    int c = renderer->GetCursor();
    // An open wheel's cursor id decides whether anything is applied; the cursor applied is still
    // the renderer's.
    if (helmring != nullptr && helmring->IsOpen()) c = helmring->GetCursorId();
    if (c == kCursorArrow) return false;
    renderer->SetCursor(renderer->GetCursor());
    return true;
}

// ---- visibility and the reserved area ----

bool ViewManager::SetFacetorVisible(bool visible) {
    if (facetor == nullptr || facetor->GetParameters().enabled == visible) return false;
    facetor->GetParameters().enabled = visible;
    // Needed even when hiding: the navigation bar, its cube box and its cube item all depend on
    // this flag.
    Layout();
    return true;
}

bool ViewManager::IsFacetorVisible() { return facetor != nullptr && facetor->GetParameters().enabled; }

bool ViewManager::SetNavigationBarShown(bool shown) {
    if (navigationBar == nullptr || navigationBar->IsShown() == shown) return false;
    navigationBar->Show(shown);
    Layout();
    return true;
}

bool ViewManager::IsNavigationBarShown() { return navigationBar != nullptr && navigationBar->IsShown(); }

bool ViewManager::SetNavigationBarLinked(bool linked) {
    if (navigationBar == nullptr || navigationBar->IsLinked() == linked) return false;
    navigationBar->SetLinked(linked);
    Layout();
    return true;
}

bool ViewManager::IsNavigationBarLinked() {
    return navigationBar != nullptr && navigationBar->IsLinked();
}

bool ViewManager::SetReservedAreaEnabled(bool enabled) {
    if (enabled == reservedAreaEnabled) return false;
    reservedAreaEnabled = enabled;
    Layout();
    return true;
}

bool ViewManager::IsReservedAreaEnabled() { return reservedAreaEnabled; }

// The size is kept while the area is disabled and takes effect once it is enabled.
bool ViewManager::SetReservedAreaSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == reservedWidth && height == reservedHeight) return false;
    reservedWidth = width;
    reservedHeight = height;
    Layout();
    return true;
}

int ViewManager::GetReservedWidth() { return reservedWidth; }
int ViewManager::GetReservedHeight() { return reservedHeight; }

bool ViewManager::IsPointerInReservedArea() {
    // With y counted from the bottom, the area covers the highest rows: a height of 100 in a 600
    // high view starts at y = 500.
    return reservedAreaEnabled && mouseX < reservedWidth && mouseY >= viewHeight - reservedHeight;
}

// ---- shots ----

bool ViewManager::FrameSphere(Vector3 center, double radius) {
    if (cameraOps == nullptr) return false;
    // The fit is computed before the history is touched, so a rejected sphere leaves no change
    // open.
    const std::optional<CameraFrame> f = FitSphere(cameraOps->GetCameraFrame(), center, radius);
    if (!f) return false;
    RewindHistory* history = History();
    if (history != nullptr) history->BeginChange(cameraOps->GetCameraFrame());
    cameraOps->PlayTransitionShot(TransitionShotParameters{*f, 1.0, kTransitionSeconds});
    if (history != nullptr) cameraOps->SetShotObserver(rewindShotObserver.get());
    return true;
}

bool ViewManager::FrameScene() {
    if (cameraOps == nullptr) return false;
    const ApplicationParameters& p = cameraOps->GetParameters();
    return FrameSphere(p.sceneCenter, p.sceneRadius);
}

bool ViewManager::FrameFocus() {
    if (cameraOps == nullptr) return false;
    const ApplicationParameters& p = cameraOps->GetParameters();
    return FrameSphere(p.focusCenter, p.focusRadius);
}

// Goes through the virtual FrameFocus, so an override of that method changes both.
bool ViewManager::FrameFocusAgain() { return FrameFocus(); }

bool ViewManager::LevelView() {
    if (cameraOps == nullptr) return false;
    RewindHistory* history = History();
    if (history != nullptr) history->BeginChange(cameraOps->GetCameraFrame());
    CameraFrame f = LevelFrame(cameraOps->GetCameraFrame(), cameraOps->GetParameters().upAxis);
    // The shot ends with the pivot on the target, whatever pivot the camera had before.
    f.pivot = f.target;
    cameraOps->PlayTransitionShot(TransitionShotParameters{f, 1.0, kTransitionSeconds});
    if (history != nullptr) cameraOps->SetShotObserver(rewindShotObserver.get());
    return true;
}

bool ViewManager::CenterOn(Vector3 point) {
    if (cameraOps == nullptr) return false;
    RewindHistory* history = History();
    if (history != nullptr) history->BeginChange(cameraOps->GetCameraFrame());
    cameraOps->PlayCenterShot(CenterShotParameters{point, 1.0, 1.0});
    if (history != nullptr) cameraOps->SetShotObserver(rewindShotObserver.get());
    return true;
}

}  // namespace Navora
