#include "motion/LookOperation.h"

#include <cmath>

#include "core/CameraOperations.h"
#include "motion/CursorDelta.h"
#include "motion/Rotation.h"

namespace Navora {

namespace {

constexpr double kEpsilon = 0.0001;

}  // namespace

void LookOperation::Begin(int x, int y, CameraOperations* camera_) {
    Operation::Begin(x, y, camera_);
    if (camera != nullptr)
        startFrame = camera->GetCameraFrame();
}

void LookOperation::Apply(double /*dt*/, CameraFrame& frame) {
    if (camera == nullptr)
        return;
    const ApplicationParameters& p = camera->GetParametersConst();
    double fx = 0.0;
    double fy = 0.0;
    TravelFraction(*this, startCursor, fx, fy);
    if (p.invertLook)
        fy = -fy;

    Vector3 front;
    Vector3 upAxis;
    camera->GetFrontAxis(front);
    camera->GetUpAxis(upAxis);
    const Vector3 side = Cross(front, upAxis);

    Vector3 d = startFrame.target - startFrame.eye;
    Vector3 up = startFrame.up;
    Vector3 right = Cross(d, up);

    // An upside-down camera, or one whose up vector is level while it looks upwards, turns the
    // other way so that the view still follows the cursor.
    double yaw = fx * p.lookSpeed;
    const double upDot = Dot(upAxis, up);
    if (upDot < -kEpsilon || (std::fabs(upDot) < kEpsilon && Dot(upAxis, d) > kEpsilon))
        yaw = -yaw;

    const Vector3 yawAxis = Normalized(upAxis);
    d = RotateAbout(d, yawAxis, yaw);
    right = RotateAbout(right, yawAxis, yaw);
    up = RotateAbout(up, yawAxis, yaw);
    Normalize(right);

    // The pitch axis: the right vector made horizontal.
    const Vector3 pitchAxis = Normalized(side * Dot(side, right) + front * Dot(front, right));
    const double pitch = fy * p.lookSpeed;
    d = RotateAbout(d, pitchAxis, pitch);
    up = RotateAbout(up, pitchAxis, pitch);

    frame.target = frame.eye + d;
    frame.up = Normalized(up);
}

}  // namespace Navora
