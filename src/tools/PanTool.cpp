/*
 * Runs a pan operation from press to release around a borrowed pivot: the press saves the camera's
 * pivot, then moves it under the cursor, and the release puts it back.
 */
#include "tools/PanTool.h"

#include "core/CameraOperations.h"

namespace Navora {

bool PanTool::OnButtonDown(int x, int y) {
    const bool handled = Tool::OnButtonDown(x, y);
    if (handled || !IsEquipped()) return handled;
    // A second press without a release would lose the pivot saved by the first.
    if (engaged) return true;
    engaged = true;
    CameraFrame frame;
    camera->GetCamera(frame);
    // Must be read before MovePivotUnder(), which replaces the pivot.
    savedPivot = frame.pivot;
    MovePivotUnder(x, y);
    camera->BeginOperation(kPanOperation, x, OperationY(y));
    BeginHistoryChange();
    return true;
}

bool PanTool::OnMouseMove(int x, int y) {
    const bool handled = Tool::OnMouseMove(x, y);
    if (!engaged || camera == nullptr) return handled;
    camera->SetOperationCursor(x, OperationY(y), kPanOperation);
    return true;
}

bool PanTool::OnButtonUp(int x, int y) {
    const bool handled = Tool::OnButtonUp(x, y);
    if (!engaged || camera == nullptr) return handled;
    engaged = false;
    camera->EndOperation(kPanOperation);
    // The frame is read afresh so that only its pivot goes back; the eye and target reached by the
    // pan stay.
    CameraFrame frame;
    camera->GetCamera(frame);
    frame.pivot = savedPivot;
    camera->SetCamera(frame);
    EndHistoryChange();
    return true;
}

}  // namespace Navora
