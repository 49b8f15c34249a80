/*
 * Turns mouse drags into camera pans, zooms, orbits, rolls and turntable turns. Pan and plain
 * orbit feed the cursor to a camera operation, while the roll and the turntable compute a frame in
 * Update from the state saved at the press and the latest cursor. A press saves what the drag
 * needs and the release ends it, so the two must come in pairs. Zoom and orbit also change the
 * camera's shared parameters for the length of a drag, and their release puts the old values back.
 */
#include "engine/VelmontHostTools.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"
#include "core/CameraOperationsImpl.h"
#include "core/Operation.h"
#include "core/ShotParameters.h"
#include "tools/PivotBall.h"

namespace Navora {

namespace {

constexpr double kRadToDeg = 57.29577951308232;
// Degrees turned per half view: Update measures the cursor so that the whole width or height
// counts 2.0, which makes a drag across the full view 270 degrees.
constexpr double kTurnGain = 135.0;
// Shift locks an axis only once a drag has turned this far (13.5 degrees), as a share of the gain.
constexpr double kAxisLockShare = 0.1;
constexpr double kLevelSeconds = 0.5;

}  // namespace

// Null for a null camera and for one that is not a CameraOperationsImpl; some callers use the
// result only as that test.
CameraOperationsImpl* HostBindingOf(CameraOperations* ops) { return dynamic_cast<CameraOperationsImpl*>(ops); }

// [pan]
bool VelmontPanTool::OnButtonDown(int x, int y) {
    const bool handled = Tool::OnButtonDown(x, y);
    if (handled || !IsEquipped()) return handled;
    engaged = true;
    camera->BeginOperation(kPanOperation, x, OperationY(y));
    BeginHistoryChange();
    return true;
}

bool VelmontPanTool::OnButtonUp(int x, int y) {
    // A release without a press is refused before the base tool sees it.
    if (HostBindingOf(camera) == nullptr || !buttonDown) return false;
    const bool handled = Tool::OnButtonUp(x, y);
    if (!engaged) return handled;
    engaged = false;
    camera->EndOperation(kPanOperation);
    EndHistoryChange();
    return true;
}

// [zoom]
bool VelmontZoomTool::OnButtonDown(int x, int y) {
    if (camera != nullptr) {
        ApplicationParameters& live = camera->GetParameters();
        // The whole parameter set and the pivot are saved before anything is changed. The changes
        // come ahead of ZoomTool's press handling, so the zoom begins with push-through off and
        // the stored pivot at the target.
        hostSavedParameters = live;
        live.zoomPushThrough = false;
        CameraFrame frame;
        camera->GetCamera(frame);
        savedPivot = frame.pivot;
        if (CameraOperationsImpl* binding = HostBindingOf(camera)) binding->SetStoredPivot(frame.target);
    }
    return ZoomTool::OnButtonDown(x, y);
}

bool VelmontZoomTool::OnButtonUp(int x, int y) {
    // Without a press there are no values saved for this drag, and restoring would overwrite the
    // live parameters with old ones.
    if (camera == nullptr || !buttonDown) return false;
    // The base tool finishes first, while the drag's own parameters and pivot are still in force.
    const bool result = ZoomTool::OnButtonUp(x, y);
    if (CameraOperationsImpl* binding = HostBindingOf(camera)) binding->SetStoredPivot(savedPivot);
    // The view size belongs to the view manager and may have changed during the drag.
    ApplicationParameters& live = camera->GetParameters();
    const int width = live.viewWidth;
    const int height = live.viewHeight;
    live = hostSavedParameters;
    live.viewWidth = width;
    live.viewHeight = height;
    return result;
}

// [orbit]
int VelmontOrbitTool::ComputeOrbitMode() {
    const int w = ViewWidth();
    const int h = ViewHeight();
    regionMode = 0;
    if (w > 0 && h > 0) {
        // The offset from the centre is measured as a share of each side, so the limit of 0.5 is
        // the ellipse that touches the view's edges. In an 800 x 600 view, (780, 560) gives 0.475
        // and 0.433, a distance of 0.64, and so a roll; (780, 300) stays inside.
        const float fx = static_cast<float>(moveX) / static_cast<float>(w) - 0.5f;
        const float fy = static_cast<float>(moveY) / static_cast<float>(h) - 0.5f;
        if (std::sqrt(fx * fx + fy * fy) > 0.5f) regionMode = 3;
    }
    // Held keys win over the region: control gives 1, shift 2 and both together the roll, 3. The
    // cursor's place counts only when neither is down.
    const int keys = shiftDown ? (controlDown ? 3 : 2) : (controlDown ? 1 : 0);
    return keys != 0 ? keys : regionMode;
}

void VelmontOrbitTool::UpdateOrbitMode() {
    if (camera == nullptr || !pressed) return;
    const int m = ComputeOrbitMode();
    ApplicationParameters& p = camera->GetParameters();
    switch (m) {
    case 1:
        operationKind = kOrbitOperation;
        rolling = false;
        p.orbitLockHorizontal = true;
        p.orbitLockVertical = false;
        break;
    case 2:
        operationKind = kOrbitOperation;
        rolling = false;
        p.orbitLockHorizontal = false;
        p.orbitLockVertical = true;
        break;
    case 3:
        p.orbitLockVertical = false;
        p.orbitLockHorizontal = false;
        // A roll runs without a camera operation; -1 keeps OnMouseMove from passing the cursor to
        // one.
        operationKind = -1;
        rolling = true;
        break;
    default:
        operationKind = kOrbitOperation;
        rolling = false;
        p.orbitLockHorizontal = false;
        p.orbitLockVertical = false;
        break;
    }
    // Mode 3 is left out so that Update can still see the change into a roll and take a new anchor
    // there.
    if (m != 3) lastMode = m;
    if (m != operationMode && camera->GetOperation(kOrbitOperation) != nullptr) {
        // The next move starts a new operation with the new locks.
        operationMode = m;
        camera->EndOperation(kOrbitOperation);
    }
}

bool VelmontOrbitTool::OnButtonDown(int x, int y) {
    const bool handled = Tool::OnButtonDown(x, y);
    engaged = true;
    if (camera == nullptr) return handled;
    if (pivotBall != nullptr) {
        pivotBall->SetVisible(true);
        pivotBall->FitToView(camera->GetCameraFrame());
    }
    anchorX = x;
    anchorY = OperationY(y);
    camera->GetCamera(rollStartFrame);
    ApplicationParameters& p = camera->GetParameters();
    // Both settings are saved and switched off before the operation begins; OnButtonUp restores
    // them.
    savedLevel = p.orbitLevel;
    savedConstrained = p.orbitConstrained;
    p.orbitLevel = false;
    p.orbitConstrained = false;
    pressed = true;
    if (operationKind != -1) camera->BeginOperation(operationKind, x, OperationY(y));
    BeginHistoryChange();
    return handled;
}

bool VelmontOrbitTool::OnMouseMove(int x, int y) {
    const bool handled = Tool::OnMouseMove(x, y);
    moveX = x;
    moveY = OperationY(y);
    if (camera == nullptr) return handled;
    UpdateOrbitMode();
    // Restarts the orbit from the present cursor after UpdateOrbitMode has ended the old operation
    // or a roll is over.
    if (pressed && !rolling && camera->GetOperation(kOrbitOperation) == nullptr) {
        camera->BeginOperation(operationKind, moveX, moveY);
    }
    if (operationKind != -1) camera->SetOperationCursor(moveX, moveY, operationKind);
    if (pressed && rolling) camera->UpdateView();
    return handled;
}

void VelmontOrbitTool::Update() {
    Tool::Update();
    if (!pressed || !rolling || camera == nullptr) return;
    const int m = ComputeOrbitMode();
    if (m != lastMode && m == 3) {
        // The roll starts here, from this cursor and this camera.
        anchorX = moveX;
        anchorY = moveY;
        camera->GetCamera(rollStartFrame);
    }
    lastMode = m;
    // Each roll is computed from the frame at its start, not from the current camera, so rounding
    // does not build up over many moves.
    CameraFrame f = rollStartFrame;
    const CameraFrame g = rollStartFrame;
    const int halfW = ViewWidth() / 2;
    const int halfH = ViewHeight() / 2;
    const float cx = static_cast<float>(moveX - halfW);
    const float cy = static_cast<float>(moveY - halfH);
    const float ax = static_cast<float>(anchorX - halfW);
    const float ay = static_cast<float>(anchorY - halfH);
    // The angle the cursor has swept about the view's centre: from straight right to straight up
    // is 90 degrees. A jump where atan2 wraps, such as -340 instead of 20, does no harm because
    // both are the same rotation.
    const double d = std::atan2(cy, cx) * kRadToDeg - std::atan2(ay, ax) * kRadToDeg;
    RollFrame(f, -d);
    if (!camera->CamerasEqual(f, g)) camera->SetCamera(f);
}

void VelmontOrbitTool::RollFrame(CameraFrame& f, double degrees) {
    const double a = degrees * kDegToRad;
    const Vector3 d = f.target - f.eye;
    const double length = Length(f.up);
    const Vector3 right = Normalized(Cross(d, f.up));
    const Vector3 up = Normalized(f.up);
    // right is perpendicular to up, so the sum keeps up's length. At 90 degrees up becomes the old
    // right direction.
    f.up = up * (std::cos(a) * length) + right * (std::sin(a) * length);
}

bool VelmontOrbitTool::OnButtonUp(int x, int y) {
    const bool handled = Tool::OnButtonUp(x, y);
    if (camera == nullptr) {
        engaged = false;
        pressed = false;
        return handled;
    }
    // This must come before pressed and rolling are cleared, since Update does nothing for a roll
    // without them.
    if (rolling) camera->UpdateView();
    engaged = false;
    ApplicationParameters& p = camera->GetParameters();
    p.orbitLevel = savedLevel;
    p.orbitConstrained = savedConstrained;
    pressed = false;
    operationKind = kOrbitOperation;
    rolling = false;
    operationMode = 0;
    // Asked before EndOperation, while an operation that is still running can be found.
    const bool had = camera->GetOperation(kOrbitOperation) != nullptr;
    camera->EndOperation(kOrbitOperation);
    if (pivotBall != nullptr) pivotBall->SetVisible(false);
    // A gesture that ends in a roll is not recorded.
    if (had) EndHistoryChange();
    return handled;
}

// [turntable]
double VelmontTurntableTool::AngleFromUp(const Vector3& a, const Vector3& b) {
    // A vector of zero length makes this 0/0, and the NaN passes through the clamp and acos to the
    // caller; Update tests the start angle for that.
    const double c = Dot(a, b) / (Length(b) * Length(a));
    // Rounding may push the cosine of parallel vectors just past 1.
    return std::acos(std::clamp(c, -1.0, 1.0)) * kRadToDeg;
}

void VelmontTurntableTool::TurnAboutTarget(CameraFrame& f, double yaw, double pitch) {
    const double y = yaw * kDegToRad;
    const double p = pitch * kDegToRad;
    // Works on the eye's offset from the target: yaw swings it sideways, then pitch lifts it
    // towards up. It expects up to be perpendicular to the offset, which keeps the distance. With
    // offset (0, 0, 10) and up (0, 1, 0), a pitch of 90 gives offset (0, 10, 0) and up (0, 0, -1).
    Vector3 o = f.eye - f.target;
    const double r = Length(o);
    const Vector3 k = Normalized(Cross(o, f.up));
    o = Normalized(o) * (std::cos(y) * r) + k * (std::sin(y) * r);
    // The old up is kept because f.up is overwritten before the offset is pitched, and both must
    // turn in the same plane.
    const Vector3 u0 = f.up;
    const double l = Length(f.up);
    const Vector3 v = Normalized(o * -1.0);
    f.up = v * (std::sin(p) * l) + Normalized(f.up) * (std::cos(p) * l);
    const double r2 = Length(o);
    o = Normalized(o) * (std::cos(p) * r2) + Normalized(u0) * (std::sin(p) * r2);
    f.eye = f.target + o;
}

bool VelmontTurntableTool::OnButtonDown(int x, int y) {
    const bool handled = Tool::OnButtonDown(x, y);
    engaged = true;
    downX = moveX = x;
    downY = moveY = OperationY(y);
    if (camera == nullptr) return handled;
    CameraFrame f;
    camera->GetCamera(f);
    savedEye = f.eye;
    startAngle = AngleFromUp(f.target - f.eye, Vector3{0.0, 1.0, 0.0});
    // A level view has an angle of 90 and an elevation of 0; looking 30 degrees down gives 120 and
    // -30.
    startElevation = 90.0 - startAngle;
    turnGain = kTurnGain;
    pressed = true;
    BeginHistoryChange();
    return handled;
}

bool VelmontTurntableTool::OnMouseMove(int x, int y) {
    const bool handled = Tool::OnMouseMove(x, y);
    moveX = x;
    moveY = OperationY(y);
    if (pressed && HostBindingOf(camera) != nullptr) camera->UpdateView();
    return handled;
}

int VelmontTurntableTool::AxisLock() {
    if (!shiftDown) {
        axisLock = 0;
        return 0;
    }
    int candidate = std::fabs(yawDelta) < std::fabs(pitchDelta) ? 1 : 2;
    if (std::fabs(yawDelta) / turnGain < kAxisLockShare && std::fabs(pitchDelta) / turnGain < kAxisLockShare) {
        candidate = 0;
    }
    // Once an axis is chosen it stays locked until shift is released, even if the drag later turns
    // further the other way.
    if (axisLock == 0) axisLock = candidate;
    return axisLock;
}

void VelmontTurntableTool::Update() {
    Tool::Update();
    if (!pressed || camera == nullptr || (moveX == downX && moveY == downY)) return;
    // A camera without a view direction gave no angle to turn from.
    if (!std::isfinite(startAngle)) return;
    const int w = ViewWidth();
    const int h = ViewHeight();
    if (w <= 0 || h <= 0) return;
    CameraFrame f;
    camera->GetCamera(f);
    const CameraFrame g = f;
    // The eye goes back to where the press found it, because the deltas below cover the whole drag
    // and not just the last move.
    f.eye = savedEye;
    const Vector3 s = f.target - f.eye;
    const Vector3 c = Cross(s, Vector3{0.0, 1.0, 0.0});
    // Makes up square to the view and level with the world. Looking straight up or down the cross
    // product is zero, and the camera's own up is kept.
    if (!(c == Vector3{})) f.up = Cross(c, s);
    const double x0 = 2.0 * downX / w;
    const double y0 = 2.0 * downY / h;
    const double x1 = 2.0 * moveX / w;
    const double y1 = 2.0 * moveY / h;
    // Dragging 200 pixels across an 800-pixel view gives 0.5 times 135, or 67.5 degrees.
    yawDelta = (x1 - x0) * turnGain;
    pitchDelta = (y1 - y0) * turnGain;
    double yaw = yawDelta;
    double pitch = pitchDelta;
    switch (AxisLock()) {
    case 1: yaw = 0.0; break;
    case 2: pitch = 0.0; break;
    default: break;
    }
    // Keeps the view at least 1 degree from straight up and straight down. From a start angle of
    // 120, a pitch of 80 would reach 200 and is cut to 59.
    if (startAngle + pitch < 1.0) {
        pitch = 1.0 - startAngle;
    } else if (startAngle + pitch > 179.0) {
        pitch = 179.0 - startAngle;
    }
    // The view is first brought level so that the yaw turns about the world's vertical, then
    // tilted back with the drag's pitch added. With an elevation of -30 and a pitch of 10, the
    // last turn is 40.
    TurnAboutTarget(f, 0.0, startElevation);
    TurnAboutTarget(f, yaw, 0.0);
    TurnAboutTarget(f, 0.0, pitch - startElevation);
    if (!camera->CamerasEqual(f, g)) camera->SetCamera(f);
}

bool VelmontTurntableTool::OnButtonUp(int x, int y) {
    const bool handled = Tool::OnButtonUp(x, y);
    engaged = false;
    moveX = x;
    moveY = OperationY(y);
    if (camera == nullptr) {
        pressed = false;
        return handled;
    }
    // Called while pressed is still set, so Update can apply the release position stored just
    // above.
    camera->UpdateView();
    if (pressed) EndHistoryChange();
    pressed = false;
    return handled;
}

void VelmontTurntableTool::LevelForTurntable() {
    if (camera == nullptr) return;
    CameraFrame f;
    camera->GetCamera(f);
    const double a = AngleFromUp(Vector3{0.0, 1.0, 0.0}, f.target - f.eye);
    double correction = 0.0;
    if (a < 1.0) {
        correction = 1.0 - a;
    } else if (180.0 - a < 1.0) {
        correction = 179.0 - a;
    }
    // At exactly 0 or 180 the world's up is parallel to the view and gives no direction to tilt
    // in, so the camera's own up is kept. An angle of 0.4 is corrected by 0.6, one of 179.5 by
    // -0.5.
    if (a != 0.0 && a != 180.0) f.up = Vector3{0.0, 1.0, 0.0};
    if (correction != 0.0) TurnAboutTarget(f, 0.0, correction);
    camera->PlayTransitionShot(TransitionShotParameters{f, 1.0, kLevelSeconds});
    camera->UpdateView();
}

}  // namespace Navora
