/*
 * Zooms by dragging, or by one animated step after a click. BeginZoom saves the live parameters,
 * settles the pivot and starts the zoom operation; DragZoom feeds it the cursor; EndZoom restores
 * the parameters and either finishes or plays the step. During the step `busy` makes the base
 * handlers claim mouse events, until Update finds no shot left and closes the history entry.
 */
#include "tools/ZoomTool.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"
#include "motion/ZoomOperation.h"
#include "tools/PivotBall.h"

namespace Navora {

namespace {

constexpr double kZoomStepSeconds = 0.5;
constexpr double kZoomInStep = 1.0 / 3.0;
constexpr double kZoomOutStep = 0.5;

}  // namespace

double ZoomTool::FocusZoomOutLimit(const CameraFrame& frame, const ApplicationParameters& p) {
    const double e = 4.0 * p.focusRadius;
    // The narrower half angle decides. With a radius of 1, e is 4; half angles of 45 and 30
    // degrees give 4 and about 6.93, so 6.93 is used. A focus centre 5 ahead of the eye then
    // leaves a limit of 1.93, and one 10 ahead leaves 0. An orthographic view has no use for the
    // angles.
    const double framing =
        frame.projection == kOrthographic
            ? e
            : std::max(e / std::tan(frame.halfAngleX * kDegToRad), e / std::tan(frame.halfAngleY * kDegToRad));
    const double depth = Dot(Normalized(frame.target - frame.eye), p.focusCenter - frame.eye);
    const double limit = framing - depth;
    // A NaN limit (a degenerate camera) would disable every comparison the zoom makes.
    return limit > 0.0 ? limit : 0.0;
}

bool ZoomTool::OnMouseMove(int x, int y) {
    const bool handled = Tool::OnMouseMove(x, y);
    // The base runs first to record the cursor and the drag; when it reports busy the zoom is left
    // alone.
    return handled ? handled : DragZoom(x, y);
}

bool ZoomTool::OnButtonDown(int x, int y) {
    const bool handled = Tool::OnButtonDown(x, y);
    return handled ? handled : BeginZoom(x, y);
}

bool ZoomTool::OnButtonUp(int x, int y) {
    const bool handled = Tool::OnButtonUp(x, y);
    return handled ? handled : EndZoom();
}

bool ZoomTool::BeginZoom(int x, int y) {
    if (engaged || !IsEquipped()) return false;
    engaged = true;
    ApplicationParameters& live = camera->GetParameters();
    // Copied before the focus limit below changes the live values, so that EndZoom can put them
    // back.
    savedParameters = live;
    if (limitToFocus) {
        CameraFrame frame;
        camera->GetCamera(frame);
        live.zoomOutLimit = FocusZoomOutLimit(frame, live);
        live.zoomPushThrough = false;
    }
    if (zoomAtPivot) {
        // Keeps the present pivot instead of picking one under the cursor.
        if (camera->BringPivotIntoView() && pivotBall != nullptr) {
            pivotBall->SetPosition(camera->GetCameraFrame().pivot);
        }
    } else {
        const Vector3 pivot = MovePivotUnder(x, y);
        if (pivotBall != nullptr) pivotBall->SetPosition(pivot);
    }
    ShowPivotBall();
    // Begins after the pivot is settled, because the zoom runs toward it.
    camera->BeginOperation(kZoomOperation, x, OperationY(y));
    BeginHistoryChange();
    return true;
}

bool ZoomTool::DragZoom(int x, int y) {
    if (!engaged || camera == nullptr) return false;
    camera->SetOperationCursor(x, OperationY(y), kZoomOperation);
    return true;
}

bool ZoomTool::EndZoom() {
    if (!engaged || camera == nullptr) return false;
    engaged = false;
    // The view size is the view manager's and may have changed during the zoom.
    ApplicationParameters& live = camera->GetParameters();
    const int width = live.viewWidth;
    const int height = live.viewHeight;
    live = savedParameters;
    live.viewWidth = width;
    live.viewHeight = height;
    camera->EndOperation(kZoomOperation);
    // A drag is complete here. A click keeps its ball and its open history entry until the step's
    // shot ends.
    if (dragged || !clickZoom) {
        FinishZoom();
        return true;
    }
    ZoomShotParameters step;
    step.zoomOut = shiftDown ? 1 : 0;
    step.duration = kZoomStepSeconds;
    step.amount = shiftDown ? kZoomOutStep : kZoomInStep;
    camera->PlayZoomShot(step);
    busy = true;
    return true;
}

void ZoomTool::FinishZoom() {
    HidePivotBall();
    EndHistoryChange();
}

void ZoomTool::Update() {
    if (engaged && limitToFocus && camera != nullptr) {
        const auto* zoom = dynamic_cast<const ZoomOperation*>(camera->GetOperation(kZoomOperation));
        // Chosen afresh each frame, so a limit icon disappears once its condition no longer holds.
        labelIcon = nullptr;
        if (zoom != nullptr) {
            const double direction = zoom->GetDirection();
            const double outLimit = camera->GetParametersConst().zoomOutLimit;
            // With a limit of 2.5 a direction of -1 selects the zoom-out icon; with a limit of 0 a
            // direction of 0 does.
            if ((outLimit > 0.0 && direction == -1.0) || (outLimit <= 0.0 && direction == 0.0)) {
                labelIcon = zoomOutLimitIcon;
            } else if (direction == 1.0) {
                labelIcon = zoomInLimitIcon;
            }
        }
    }
    // Polled each frame; the history entry closes on the frame the finished shot left.
    if (busy && camera != nullptr && camera->GetShot() == nullptr) {
        busy = false;
        FinishZoom();
    }
    Tool::Update();
}

}  // namespace Navora
