/*
 * Runs an orbit operation from press to release and changes the camera's orbit parameters for that
 * time. The press readies the pivot and the ball, then the parameters, then the operation; the
 * release ends the operation before it puts the saved values back.
 */
#include "tools/OrbitTool.h"

#include "core/CameraOperations.h"
#include "tools/PivotBall.h"

namespace Navora {

bool OrbitTool::OnButtonDown(int x, int y) {
    const bool handled = Tool::OnButtonDown(x, y);
    if (handled || !IsEquipped()) return handled;
    // A second press without a release would save the drag's own parameters over the user's.
    if (engaged) return true;
    engaged = true;
    // The ball is moved here only when the pivot was, and before ShowPivotBall() shows it.
    if (camera->BringPivotIntoView() && pivotBall != nullptr) {
        pivotBall->SetPosition(camera->GetCameraFrame().pivot);
    }
    ShowPivotBall();
    ApplicationParameters& p = camera->GetParameters();
    savedConstrained = p.orbitConstrained;
    savedLevel = p.orbitLevel;
    if (turntable) {
        p.orbitUseOrbitAxes = true;
        // The axes are read from the camera at each press, so a later change of them takes effect
        // with the next drag.
        camera->GetFrontAxis(p.orbitFrontAxis);
        camera->GetUpAxis(p.orbitUpAxis);
        p.orbitConstrained = true;
        p.orbitLevel = false;
    } else {
        // Without the turntable one setting drives both parameters: constrained off also turns
        // orbitLevel off.
        p.orbitConstrained = constrained;
        p.orbitLevel = constrained;
    }
    camera->BeginOperation(kOrbitOperation, x, OperationY(y));
    BeginHistoryChange();
    return true;
}

bool OrbitTool::OnMouseMove(int x, int y) {
    const bool handled = Tool::OnMouseMove(x, y);
    if (!engaged || camera == nullptr) return handled;
    // The turntable freezes the vertical position, so only horizontal orbiting happens.
    camera->SetOperationCursor(x, OperationY(turntable ? pressY : y), kOrbitOperation);
    return true;
}

bool OrbitTool::OnButtonUp(int x, int y) {
    const bool handled = Tool::OnButtonUp(x, y);
    if (!engaged || camera == nullptr) return handled;
    engaged = false;
    camera->EndOperation(kOrbitOperation);
    HidePivotBall();
    EndHistoryChange();
    ApplicationParameters& p = camera->GetParameters();
    p.orbitConstrained = savedConstrained;
    p.orbitLevel = savedLevel;
    if (turntable) p.orbitUseOrbitAxes = false;
    return true;
}

}  // namespace Navora
