// NavoraInstance: mouse and keys. Host positions are client pixels with y down; the view
// manager gets (x, viewHeight - y).
#include "engine/NavoraInstance.h"

#include "core/PixelMath.h"
#include "cube/Facetor.h"
#include "engine/EngineStoryboard.h"
#include "platform/system/Window.h"
#include "render/Renderer.h"
#include "viewmanager/ViewManager.h"
#include "wheel/Helmring.h"

namespace Navora {

namespace {

// Virtual key codes compared with the vk that the host passes to OnKeyDown and OnKeyUp.
constexpr int kVkSpace = 32;
constexpr int kVkControl = 17;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVkAdd = 107;   // the keypad plus
constexpr int kVkPlus = 187;  // the main keyboard's plus
constexpr int kVkEscape = 27;
constexpr int kVkDelete = 46;

bool IsPlusKey(int vk) { return vk == kVkAdd || vk == kVkPlus; }

// Decides which auto-repeats OnKeyDown lets through: a held arrow or plus keeps acting, while a
// held Space or Escape acts once per press.
bool RepeatsReachViews(int vk) {
    return vk == kVkLeft || vk == kVkUp || vk == kVkRight || vk == kVkDown || IsPlusKey(vk);
}

}  // namespace

// With viewHeight 600, y 10 becomes 590. The triggers' ToolY gives 591 for the same height, so the
// two conversions are not interchangeable.
int NavoraInstance::FlipY(int y) const { return ToPixel(static_cast<double>(viewHeight) - y); }

// Prepares the camera before the view manager sees the press, then records in captured whether it
// was taken. While captured is set, OnMouseMove reports moves as handled and the right button
// handlers return true without asking the view manager.
bool NavoraInstance::OnLButtonDown(int x, int y) {
    if (TakeReplayPending()) {
        return true;
    }
    if (hostWindow != nullptr && hostWindow->IsValid()) {
        const navora::platform::system::WindowRect r = hostWindow->ScreenRect();
        mouse.windowLeft = r.left;
        mouse.windowTop = r.top;
        mouse.windowRight = r.right;
        mouse.windowBottom = r.bottom;
    }
    // Queried before the press is forwarded, so that pivot and scene scale are in place when a
    // tool starts its drag. Unusable bounds leave both as they were.
    const HostBounds bounds = QueryBounds(cameraOps->GetParametersConst().pivotAtBoundsCenter);
    if (cameraOps->GetParametersConst().pivotAtBoundsCenter && bounds.usable) {
        cameraOps->SetPivot(bounds.radius, bounds.center);
        cameraOps->SetStoredPivot(bounds.center);
    }
    if (bounds.usable) {
        // One hundredth of the bounding radius: a radius of 250 gives a scale of 2.5.
        cameraOps->GetParameters().sceneScale = static_cast<float>(bounds.radius) * 0.01f;
    }

    captured = false;
    bool handled = false;
    if (viewManager) {
        handled = viewManager->OnLButtonDown(x, FlipY(y));
        if (handled) {
            redrawFlags |= kRedrawWidgets;
            RefreshPivotAndFocus();
            captured = true;
        }
        TellCursorOwned(handled);
    }
    if (handled) {
        mouse.x = x;
        mouse.y = y;
    }
    return handled || ShotRuns();
}

bool NavoraInstance::OnLButtonUp(int x, int y) {
    captured = false;
    bool handled = false;
    if (viewManager) {
        handled = viewManager->OnLButtonUp(x, FlipY(y));
        if (handled) redrawFlags |= kRedrawWidgets;
    }
    // Must run before mouse takes the release point below, because the renderer is given the
    // position stored earlier. The wheel and the cube get the release point itself, and the cube's
    // idle and dragging answers are read after its cursor update.
    if (cursorHidden) {
        // The cursor comes back where it was hidden.
        cursorHidden = false;
        if (renderer) renderer->SetCursorPosition(mouse.x, FlipY(mouse.y));
        if (helmring) helmring->Wheel().OnMouseMove(x, FlipY(y));
        if (facetor) facetor->Cube().SetCursorPosition(x, FlipY(y));
        if (helmring && facetor) {
            const Facetor& cube = facetor->Cube();
            helmring->Wheel().SetCubeState(cube.IsIdle(), !cube.IsDragging());
        }
    }
    mouse.x = x;
    mouse.y = y;
    if (refreshPivotOnRelease) {
        RefreshPivotAndFocus();
    }
    return handled || ShotRuns();
}

bool NavoraInstance::OnRButtonDown(int x, int y) {
    // A right press during a captured left drag is reported as handled but not forwarded, so the
    // view manager does not see it.
    if (TakeReplayPending() || captured) {
        return true;
    }
    const bool handled = viewManager && viewManager->OnRButtonDown(x, FlipY(y));
    if (handled) redrawFlags |= kRedrawWidgets;
    return handled;
}

bool NavoraInstance::OnRButtonUp(int x, int y) {
    if (captured) {
        return true;
    }
    const bool handled = viewManager && viewManager->OnRButtonUp(x, FlipY(y));
    if (handled) redrawFlags |= kRedrawWidgets;
    return handled;
}

bool NavoraInstance::OnMouseMove(int x, int y) {
    // Unlike a press, a move goes on to the view manager even when TakeReplayPending returns true.
    // A captured drag skips the call.
    if (!captured) {
        TakeReplayPending();
    }
    mouse.x = x;
    mouse.y = y;
    bool handled = false;
    if (viewManager) {
        handled = viewManager->OnMouseMove(x, FlipY(y));
        if (handled && !captured) redrawFlags |= kRedrawWidgets;
        // The cursor is also claimed while a camera operation or a shot is active, even if no view
        // handled this move.
        if (handled || cameraOps->IsOperationActive(kAllOperations) || cameraOps->IsShotActive()) {
            TellCursorOwned(true);
        }
    }
    return handled || ShotRuns() || captured;
}

// The result says whether a left drag is captured, not whether the key was used. One key can have
// several receivers: plus goes to the wheel and, if keyMap lists it, to the view manager too.
bool NavoraInstance::OnKeyDown(int vk, int, int flags) {
    if (!viewManager) {
        return captured;
    }
    if ((flags & kKeyRepeatFlag) != 0 && !RepeatsReachViews(vk)) {
        return captured;
    }
    if (vk == kVkSpace || vk == kVkControl) {
        if (vk == kVkSpace) spaceDown = true;
        if (vk == kVkControl) controlDown = true;
        // One chord per press of both keys, however often either of them repeats.
        if (spaceDown && controlDown && !chordActive) {
            chordActive = true;
            viewManager->OnKeyDown(NavKey::kSpaceChord);
        }
    }
    if (IsPlusKey(vk) && helmring) {
        helmring->Wheel().OnKeyDown(NavKey::kPlus);
    }
    const auto mapped = keyMap.find(vk);
    if (mapped != keyMap.end()) {
        viewManager->OnKeyDown(mapped->second);
        if (mapped->second == NavKey::kShift) {
            // OnKeyUp puts this position back: Shift pressed at (100, 80) and released at (300,
            // 80) leaves mouse at (100, 80).
            savedMouseX = mouse.x;
            savedMouseY = mouse.y;
        }
    }
    // While the storyboard strip shows, Delete removes its shown shot and Escape stops playback;
    // the keys go down the view manager's chain, where the strip takes them.
    if ((vk == kVkDelete || vk == kVkEscape) && (flags & kKeyRepeatFlag) == 0 && storyboard &&
        storyboard->Board().IsStripShown()) {
        viewManager->OnKeyDown(vk == kVkDelete ? kStripKeyDelete : kStripKeyStop);
        redrawFlags |= kRedrawWidgets;
    }
    return captured;
}

bool NavoraInstance::OnKeyUp(int vk, int, int) {
    if (!viewManager) {
        return captured;
    }
    if (vk == kVkSpace || vk == kVkControl) {
        if (vk == kVkSpace) spaceDown = false;
        if (vk == kVkControl) controlDown = false;
        // Releasing either key of the chord ends it.
        if (chordActive && !(spaceDown && controlDown)) {
            // Cleared here so that pressing the released key again, with the other still held,
            // starts a new chord.
            chordActive = false;
            viewManager->OnKeyUp(NavKey::kSpaceChord);
        }
    }
    if (IsPlusKey(vk) && helmring) {
        helmring->Wheel().OnKeyUp(NavKey::kPlus);
    }
    const auto mapped = keyMap.find(vk);
    if (mapped != keyMap.end()) {
        viewManager->OnKeyUp(mapped->second);
        if (mapped->second == NavKey::kShift) {
            mouse.x = savedMouseX;
            mouse.y = savedMouseY;
        }
    }
    return captured;
}

}  // namespace Navora
