/*
 * Rolls the camera about the viewing axis it had at Begin, recomputing the whole turn from the
 * stored start frame on each Apply so that rounding does not build up.
 */
#include "motion/RollOperation.h"

#include "core/CameraOperations.h"
#include "motion/CursorDelta.h"
#include "motion/Rotation.h"

namespace Navora {

void RollOperation::Begin(int x, int y, CameraOperations* camera_) {
    Operation::Begin(x, y, camera_);
    rollAngle = 0.0;
    if (camera != nullptr)
        startFrame = camera->GetCameraFrame();
}

void RollOperation::Apply(double /*dt*/, CameraFrame& frame) {
    if (camera == nullptr)
        return;
    double fx = 0.0;
    double fy = 0.0;
    TravelFraction(*this, startCursor, fx, fy);
    rollAngle = fx * camera->GetParametersConst().orbitSpeed;

    const CameraFrame& s = startFrame;
    const Vector3 axis = Normalized(s.target - s.eye);
    frame.up = RotateAbout(s.up, axis, rollAngle);
    // Eye and target share one turn about the pivot, which keeps their distance.
    frame.target = s.pivot + RotateAbout(s.target - s.pivot, axis, rollAngle);
    frame.eye = s.pivot + RotateAbout(s.eye - s.pivot, axis, rollAngle);
}

}  // namespace Navora
