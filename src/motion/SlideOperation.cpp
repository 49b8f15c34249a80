/*
 * Shifts eye, target and pivot by one common offset on each Apply, starting from the incoming
 * frame, so the camera keeps travelling while the cursor stays displaced and its orientation is
 * kept.
 */
#include "motion/SlideOperation.h"

#include "core/CameraOperations.h"
#include "motion/CursorDelta.h"

namespace Navora {

void SlideOperation::Begin(int x, int y, CameraOperations* camera_) {
    Operation::Begin(x, y, camera_);
    if (camera != nullptr)
        startFrame = camera->GetCameraFrame();
}

void SlideOperation::Apply(double dt, CameraFrame& frame) {
    if (camera == nullptr)
        return;
    double fx = 0.0;
    double fy = 0.0;
    TravelFraction(*this, startCursor, fx, fy);
    // Negated because the sideways vector below points left.
    fx = -dt * fx;
    fy = dt * fy;

    Vector3 d = frame.target - frame.eye;
    Vector3 left = Cross(frame.up, d);
    Normalize(left);
    Normalize(d);

    const Vector3 offset = (d * fy + left * fx) * camera->GetParametersConst().slideSpeed;
    frame.eye += offset;
    frame.target += offset;
    frame.pivot += offset;
}

}  // namespace Navora
