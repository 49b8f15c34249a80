/*
 * Turns the routing loop's generic calls into calls on the concrete widgets and tools. The
 * constructors fix which events a part is offered and where it draws; Offer then unpacks the event
 * and returns the part's own answer as the claim. The tool adapters look their tool up in the view
 * manager on each call and use it unchecked, so IsPresent must hold before Offer or Draw. Several
 * adapters share the renderer's cursor, where the part drawn later has the last word.
 */
#include "viewmanager/WidgetAdapters.h"

#include "core/CameraOperations.h"
#include "cube/Facetor.h"
#include "navbar/NavigationBar.h"
#include "navbar/Toolbar.h"
#include "render/Renderer.h"
#include "storyboard/Storyboard.h"
#include "tools/MouseWheelZoomTool.h"
#include "tools/OrbitTool.h"
#include "tools/PanTool.h"
#include "tools/PivotBall.h"
#include "viewmanager/ViewManager.h"
#include "wheel/Helmring.h"

namespace Navora {

namespace {

using E = ViewEvent;

// The same text id that the pivot pick wedge gives the ball.
constexpr int kPivotLabelTextId = 41;
// Hit indices below this that are not compass letters are regions of the cube itself.
constexpr int kLastCubeRegion = 25;

// Bars take pointer events of both buttons.
constexpr ChainRules BarRules(int drawRank) {
    // The two empty sets are toldWhenUnclaimed and needsFreePointer: a bar hears nothing after the
    // chain and is offered presses whether or not the pointer is free.
    return {{E::kMouseMove, E::kButtonDown, E::kButtonUp, E::kRightButtonDown, E::kRightButtonUp},
            {},
            {},
            drawRank};
}

// Widgets that take left-button pointer events; keys too when `keys`.
constexpr EventSet PointerEvents(bool keys) {
    // The wheel and the storyboard ask for keys, the cube does not.
    return keys ? EventSet{E::kMouseMove, E::kButtonDown, E::kButtonUp, E::kKeyDown, E::kKeyUp}
                : EventSet{E::kMouseMove, E::kButtonDown, E::kButtonUp};
}

}  // namespace

// ---- temporary tools ----

TempToolAdapter::TempToolAdapter(ViewManager& manager, Kind k)
    : WidgetAdapter({k == kZoom ? EventSet{E::kMouseMove, E::kMouseWheel} : EventSet{E::kMouseMove},
                     {},
                     {},
                     kDrawTempTools}),
      vm(manager),
      kind(k) {}

// The slots are read afresh on each call, so a tool replaced in the view manager needs no new
// adapter.
bool TempToolAdapter::IsPresent() const {
    switch (kind) {
        case kOrbit: return vm.tempOrbitTool != nullptr;
        case kPan: return vm.tempPanTool != nullptr;
        case kZoom: return vm.tempZoomTool != nullptr;
    }
    return false;
}

bool TempToolAdapter::Offer(const ViewInput& in) {
    // Only the zoom adapter lists kMouseWheel, so kind needs no test here. A running zoom gets the
    // step; otherwise a zoom begins only when neither orbit nor pan is active and CanUseTempTools
    // agrees. BeginTempZoom gets no delta, so in.delta reaches the tool only when the zoom is
    // already running.
    if (in.event == E::kMouseWheel) {
        if (vm.tempZoomActive) return vm.tempZoomTool->OnMouseWheel(in.x, in.y, in.delta);
        if (!vm.tempOrbitActive && !vm.tempPanActive && vm.CanUseTempTools()) {
            return vm.BeginTempZoom();
        }
        // Left unclaimed, the step goes on down the chain, where the selected tool may take it.
        return false;
    }
    switch (kind) {
        case kOrbit: return vm.tempOrbitTool->OnMouseMove(in.x, in.y);
        case kPan: return vm.tempPanTool->OnMouseMove(in.x, in.y);
        case kZoom: return vm.tempZoomTool->OnMouseMove(in.x, in.y);
    }
    return false;
}

bool TempToolAdapter::IsInteracting() const {
    switch (kind) {
        case kOrbit: return vm.tempOrbitActive;
        case kPan: return vm.tempPanActive;
        case kZoom: return vm.tempZoomActive;
    }
    return false;
}

void TempToolAdapter::Draw() {
    switch (kind) {
        case kOrbit: vm.tempOrbitTool->Update(); break;
        case kPan: vm.tempPanTool->Update(); break;
        case kZoom:
            // Update runs before the engagement test, so a zoom that lets go during this update
            // ends in the same frame.
            vm.tempZoomTool->Update();
            // A wheel zoom ends by itself after a pause; the wheel then comes back at the cursor.
            if (vm.tempZoomActive && !vm.tempZoomTool->IsEngaged()) {
                vm.EndButtonTool();
                // Replays a move at the stored position, so the parts learn where the pointer is
                // without waiting for a real move.
                vm.OnMouseMove(vm.mouseX, vm.mouseY);
            }
            break;
    }
}

// ---- navigation bar and toolbars ----

NavigationBarAdapter::NavigationBarAdapter(NavigationBar* b)
    : WidgetAdapter(BarRules(kDrawNavigationBar)), bar(b) {}

bool NavigationBarAdapter::Offer(const ViewInput& in) {
    // The cases match the events in BarRules; an event added there needs a case here too, or the
    // default leaves it unclaimed. The toolbar's switch follows the same rule.
    switch (in.event) {
        case E::kMouseMove: return bar->OnMouseMove(in.x, in.y);
        case E::kButtonDown: return bar->OnButtonDown(in.x, in.y);
        case E::kButtonUp: return bar->OnButtonUp(in.x, in.y);
        case E::kRightButtonDown: return bar->OnRightButtonDown(in.x, in.y);
        case E::kRightButtonUp: return bar->OnRightButtonUp(in.x, in.y);
        default: return false;
    }
}

bool NavigationBarAdapter::WantsPointer() const { return bar->IsPressed(); }
bool NavigationBarAdapter::IsInteracting() const { return bar->IsPressed(); }
void NavigationBarAdapter::Draw() { bar->Draw(); }

ToolbarAdapter::ToolbarAdapter(Toolbar* t) : WidgetAdapter(BarRules(kDrawToolbars)), toolbar(t) {}

bool ToolbarAdapter::Offer(const ViewInput& in) {
    switch (in.event) {
        case E::kMouseMove: return toolbar->OnMouseMove(in.x, in.y);
        case E::kButtonDown: return toolbar->OnButtonDown(in.x, in.y);
        case E::kButtonUp: return toolbar->OnButtonUp(in.x, in.y);
        case E::kRightButtonDown: return toolbar->OnRightButtonDown(in.x, in.y);
        case E::kRightButtonUp: return toolbar->OnRightButtonUp(in.x, in.y);
        default: return false;
    }
}

void ToolbarAdapter::Draw() { toolbar->Draw(); }

// ---- cube ----

FacetorAdapter::FacetorAdapter(ViewManager& manager, Facetor* c)
    : WidgetAdapter({PointerEvents(false), {E::kRightButtonUp}, {}, kDrawFacetor}),
      vm(manager),
      cube(c) {}

bool FacetorAdapter::Offer(const ViewInput& in) {
    switch (in.event) {
        // A move leaves the switch for the drag handling below, while press and release return the
        // cube's answer directly.
        case E::kMouseMove: break;
        case E::kButtonDown: return cube->OnButtonDown(in.x, in.y);
        case E::kButtonUp: return cube->OnButtonUp(in.x, in.y);
        default: return false;
    }
    const bool dragging = cube->OnMouseMove(in.x, in.y);
    // Stands before the early return because the cube needs the position on moves that are no drag
    // as well.
    cube->SetCursorPosition(in.x, vm.FlipY(in.y));
    if (!dragging) return false;
    // The first move of a drag does the one-time setup; later moves only watch whether the cursor
    // stays near the cube. This class never clears cubeDragging.
    if (!vm.cubeDragging) {
        vm.cubeDragging = true;
        vm.cursorLeftCube = false;
        if (vm.pivotBall) {
            if (vm.cameraOps != nullptr) vm.pivotBall->FitToView(vm.cameraOps->GetCameraFrame());
            vm.pivotBall->SetLabelTextId(kPivotLabelTextId);
            vm.pivotBall->SetVisible(true);
        }
    } else if (!cube->IsCursorNear()) {
        // This lasts for the drag: coming back near the cube does not reset it here, only the
        // start of the next drag does.
        vm.cursorLeftCube = true;
    }
    return true;
}

// For the cube, the wheel and the storyboard, toldWhenUnclaimed holds only kRightButtonUp, so Tell
// need not look at the event.
void FacetorAdapter::Tell(const ViewInput&) { cube->OnRightButtonUp(); }
bool FacetorAdapter::WantsPointer() const { return cube->IsCursorNear(); }
bool FacetorAdapter::IsInteracting() const { return cube->IsDragging(); }

void FacetorAdapter::Draw() {
    cube->Draw();
    Renderer* renderer = vm.renderer;
    if (renderer == nullptr) return;
    const int hovered = cube->GetHoveredIndex();
    // The drag is tested first, so hovering over a region cannot replace the drag cursor.
    if (vm.cubeDragging) {
        renderer->SetCursor(vm.cursorLeftCube ? kCursorNone : kCursorOrbit);
    } else if (hovered >= 0 && hovered <= kLastCubeRegion) {
        renderer->SetCursor(kCursorPointer);
    } else if (renderer->GetCursor() == kCursorPointer) {
        renderer->SetCursor(kCursorArrow);
    }
}

// ---- wheel ----

HelmringAdapter::HelmringAdapter(ViewManager& manager, Helmring* w)
    : WidgetAdapter({PointerEvents(true), {E::kRightButtonUp}, {}, kDrawHelmring}),
      vm(manager),
      wheel(w) {}

bool HelmringAdapter::Offer(const ViewInput& in) {
    switch (in.event) {
        case E::kMouseMove: return wheel->OnMouseMove(in.x, in.y);
        case E::kButtonDown: return wheel->OnButtonDown(in.x, in.y);
        case E::kButtonUp: return wheel->OnButtonUp(in.x, in.y);
        case E::kKeyDown: return wheel->OnKeyDown(in.key);
        case E::kKeyUp: return wheel->OnKeyUp(in.key);
        default: return false;
    }
}

void HelmringAdapter::Tell(const ViewInput&) { wheel->NotifyRightButtonUp(); }
bool HelmringAdapter::WantsPointer() const { return wheel->IsOpen() || wheel->IsShowingMenu(); }

void HelmringAdapter::Draw() {
    // Both permissions are refreshed before Tick, so the tick works with this frame's state and
    // not the last one's.
    wheel->SetMayShow(vm.MayShowHelmring());
    wheel->SetMayUse(vm.MayUseHelmring());
    wheel->Tick();
}

// ---- storyboard ----

StoryboardAdapter::StoryboardAdapter(Storyboard* b)
    : WidgetAdapter({PointerEvents(true), {E::kRightButtonUp}, {}, kDrawStoryboard}), board(b) {}

bool StoryboardAdapter::Preempts(ViewEvent event) const {
    // Only right-button events are taken early; left presses, moves and keys still reach Offer
    // while the storyboard plays.
    return (event == E::kRightButtonDown || event == E::kRightButtonUp) && board->IsPlaying();
}

bool StoryboardAdapter::Offer(const ViewInput& in) {
    switch (in.event) {
        case E::kMouseMove: return board->OnMouseMove(in.x, in.y);
        case E::kButtonDown: return board->OnButtonDown(in.x, in.y);
        case E::kButtonUp: return board->OnButtonUp(in.x, in.y);
        case E::kKeyDown: return board->OnKeyDown(in.key);
        case E::kKeyUp: return board->OnKeyUp(in.key);
        default: return false;
    }
}

void StoryboardAdapter::Tell(const ViewInput&) { board->OnRightButtonUp(); }
bool StoryboardAdapter::WantsPointer() const { return board->IsBusy(); }
// Playing alone holds off the wheel but does not claim the pointer, since WantsPointer looks at
// IsBusy only.
bool StoryboardAdapter::IsInteracting() const { return board->IsPlaying() || board->IsBusy(); }
void StoryboardAdapter::Draw() { board->Draw(); }

// ---- selected tool ----

SelectedToolAdapter::SelectedToolAdapter(ViewManager& manager)
    : WidgetAdapter({{E::kMouseMove, E::kMouseWheel, E::kButtonDown, E::kButtonUp, E::kKeyDown,
                      E::kKeyUp},
                     {},
                     {E::kButtonDown},
                     kDrawSelectedTool}),
      vm(manager) {}

bool SelectedToolAdapter::IsPresent() const { return vm.selectedTool != nullptr; }

// Only the press is bound to a free pointer. Moves and releases are offered regardless, so a tool
// that took a press can still finish it.
bool SelectedToolAdapter::Offer(const ViewInput& in) {
    Tool* tool = vm.selectedTool;
    switch (in.event) {
        case E::kMouseMove: return tool->OnMouseMove(in.x, in.y);
        case E::kMouseWheel: return tool->OnMouseWheel(in.x, in.y, in.delta);
        case E::kButtonDown: return tool->OnButtonDown(in.x, in.y);
        case E::kButtonUp: return tool->OnButtonUp(in.x, in.y);
        case E::kKeyDown: return tool->OnKeyDown(in.key);
        case E::kKeyUp: return tool->OnKeyUp(in.key);
        default: return false;
    }
}

void SelectedToolAdapter::Draw() {
    Tool* tool = vm.selectedTool;
    tool->Update();
    // While the tool is engaged the cursor is left alone here. The cube draws later and may still
    // replace the choice in the same frame.
    if (!tool->IsEngaged() && vm.renderer != nullptr) {
        vm.renderer->SetCursor(vm.IsPointerFree() ? tool->GetCursorId() : kCursorArrow);
    }
}

}  // namespace Navora
