/*
 * Runs a walk from press to release. The press engages the tool, retains the indicator images,
 * turns the view perspective and starts the fly operation at the walk centre; moves then steer it
 * and the release ends it. `engaged` lasts for the whole press, while `walking` is set only if the
 * view could turn perspective. Update draws the indicator, picks the cursor and splits a long walk
 * into several history entries.
 */
#include "tools/WalkTool.h"

#include "core/CameraOperations.h"
#include "core/NavKey.h"
#include "motion/FlyOperation.h"
#include "render/Renderer.h"

namespace Navora {

WalkTool::WalkTool() {
    cursorId = kCursorWalk;
}

Point2 WalkTool::WalkCentre() const {
    // Truncated to whole pixels: an 800 by 601 view gives (400, 120).
    return Point2(static_cast<int>(ViewWidth() * 0.5), static_cast<int>(ViewHeight() * 0.2));
}

FlyOperation* WalkTool::Fly() const {
    // The cast gives null both for no operation and for one of another type, so callers need a
    // single test.
    return camera != nullptr ? dynamic_cast<FlyOperation*>(camera->GetOperation(kFlyOperation))
                             : nullptr;
}

bool WalkTool::OnButtonDown(int x, int y) {
    const bool handled = Tool::OnButtonDown(x, y);
    if (handled || !IsEquipped())
        return handled;
    // A second press without a release would restart the walk and lose its history entry.
    if (engaged)
        return true;
    // Set before the perspective test, so that a press that cannot walk still shows the idle
    // indicator and its label until the release.
    engaged = true;
    RetainIndicators();
    walking = camera->SwitchToPerspective();
    if (!walking) {
        labelIcon = cannotWalkIcon;
        return handled;
    }
    // A label left from a press that could not walk no longer applies.
    if (labelIcon == cannotWalkIcon)
        labelIcon = nullptr;
    const Point2 c = WalkCentre();
    const int cx = static_cast<int>(c.x);
    const int cy = static_cast<int>(c.y);
    // The cursor is moved first and the operation begins at the same point, so steering starts
    // from a zero offset. In a 600 pixel high view the centre's y of 120 becomes 479 for the
    // operation.
    renderer->SetCursorPosition(cx, cy);
    camera->BeginOperation(kFlyOperation, cx, OperationY(cy));
    BeginHistoryChange();
    if (historyInterval >= 1.0) {
        historyWatch.Reset();
        historyWatch.Restart();
    }
    return true;
}

bool WalkTool::OnMouseMove(int x, int y) {
    const bool handled = Tool::OnMouseMove(x, y);
    if (!engaged)
        return handled;
    // A press that could not walk still claims its moves but steers nothing.
    if (walking && camera != nullptr)
        camera->SetOperationCursor(x, OperationY(y), kFlyOperation);
    return true;
}

bool WalkTool::OnButtonUp(int x, int y) {
    const bool handled = Tool::OnButtonUp(x, y);
    if (!engaged)
        return handled;
    engaged = false;
    ReleaseIndicators();
    if (walking) {
        // Cleared even when the camera is gone, so that no walk stays marked as running.
        walking = false;
        if (camera != nullptr) {
            // The operation ends before the history reads the closing frame.
            camera->EndOperation(kFlyOperation);
            EndHistoryChange();
        }
    }
    return true;
}

void WalkTool::SetRenderer(Renderer* r) {
    // The old renderer may be on its way out: its count of the images goes with it.
    if (r != indicatorsRetainedBy)
        indicatorsRetainedBy = nullptr;
    Tool::SetRenderer(r);
}

void WalkTool::RetainIndicators() {
    // Keeps a second call from counting the images twice with the same renderer.
    if (renderer == nullptr || indicatorsRetainedBy == renderer)
        return;
    renderer->RetainResourceIcon(kActiveIndicatorImage);
    renderer->RetainResourceIcon(kIdleIndicatorImage);
    renderer->SyncResourceIcons();
    indicatorsRetainedBy = renderer;
}

void WalkTool::ReleaseIndicators() {
    if (indicatorsRetainedBy == nullptr || indicatorsRetainedBy != renderer)
        return;
    renderer->ReleaseResourceIcon(kActiveIndicatorImage);
    renderer->ReleaseResourceIcon(kIdleIndicatorImage);
    renderer->SyncResourceIcons();
    indicatorsRetainedBy = nullptr;
}

bool WalkTool::SetFastMode(bool on) {
    FlyOperation* fly = Fly();
    // With no walk running the plus key stays unclaimed.
    if (fly == nullptr)
        return false;
    fly->SetFastMode(on);
    return true;
}

bool WalkTool::OnKey(int key, bool down) {
    if (camera == nullptr)
        return false;
    if (key == NavKey::kUp || key == NavKey::kDown) {
        // Claimed whenever a camera is set, walking or not.
        camera->SetOperationKey(key, down, kAllOperations);
        return true;
    }
    if (key == NavKey::kPlus)
        return SetFastMode(down);
    return false;
}

bool WalkTool::OnKeyDown(int key) {
    const bool handled = Tool::OnKeyDown(key);
    // OnKey stands first so that it runs whatever the base returned.
    return OnKey(key, true) || handled;
}

bool WalkTool::OnKeyUp(int key) {
    const bool handled = Tool::OnKeyUp(key);
    return OnKey(key, false) || handled;
}

void WalkTool::DrawIndicator() {
    // The order matters: BeginViewOverlay uses both collaborators, and once it has opened the
    // overlay EndOverlay must follow.
    if (!IsEquipped() || !BeginViewOverlay())
        return;
    ResourceIcon2D& icon = walking ? activeIndicator : idleIndicator;
    // A margin of 40 gives a square of 80 pixels.
    const double side = 2.0 * camera->GetParametersConst().cursorWrapMargin;
    icon.SetSize(side, side);
    icon.SetCenter(WalkCentre());
    const FlyOperation* fly = Fly();
    icon.SetOpacity(fly != nullptr && fly->InDeadZone() ? 1.0 : kOutsideDeadZoneOpacity);
    renderer->DrawResourceIcon(&icon);
    renderer->EndOverlay();
}

void WalkTool::Update() {
    const FlyOperation* fly = Fly();
    if (engaged)
        DrawIndicator();
    // Reset each frame, so the fly operation's cursor does not outlast the walk.
    cursorId = kCursorWalk;
    if (engaged && walking && fly != nullptr)
        cursorId = fly->WalkCursorId();
    if (walking && historyInterval >= 1.0) {
        historyWatch.Update();
        if (historyWatch.total >= historyInterval) {
            // Both calls read the cached frame with no navigation between them, so one entry ends
            // where the next begins.
            EndHistoryChange();
            BeginHistoryChange();
            historyWatch.Reset();
        }
        historyWatch.Restart();
    }
    // Comes last because the base applies the cursor chosen above.
    Tool::Update();
}

}  // namespace Navora
