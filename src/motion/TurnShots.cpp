/*
 * Turns the stored start frame by angles scaled with the progress, so each Update computes the
 * view afresh and adds nothing to the last one. Begin must first capture that frame and the axes;
 * without it, or with an anchor that AnchorOffset rejects, Update returns false and leaves the
 * frame alone. Where a shot has both yaw and pitch, yaw comes first and the pitch axis is taken
 * from the yawed view.
 */
#include "motion/TurnShots.h"

#include <cmath>

#include "core/CameraOperations.h"
#include "motion/Rotation.h"

namespace Navora {

namespace {

// The displaced turn angle (value * p - value * o) in radians.
double TurnAngle(double degrees, double p, double o) { return (degrees * p - degrees * o) * kDegToRad; }

}  // namespace

void OrbitShot::Begin(CameraOperations* camera) {
    if (TakeStartFrame(camera)) {
        // Turned about with RotateAbout, which needs a unit axis.
        camera->GetUpAxis(upAxis);
        Normalize(upAxis);
    }
}

bool OrbitShot::Update(double dt, CameraFrame& frame) {
    double o = 0.0;
    if (!begun || !AnchorOffset(params.anchor, o)) {
        return false;
    }
    const bool finished = BeginStep(params.duration);
    const CameraFrame& s = startFrame;
    // With yaw = 90 and o = 0.5 the turn runs from -45 to +45 degrees, passing the start view
    // halfway.
    const double yaw = TurnAngle(params.yaw, progress, o);
    const double pitch = TurnAngle(params.pitch, progress, o);
    Vector3 d = s.target - s.eye;
    // Looking along the up axis there is no horizontal turn about it: use the camera's up.
    const Vector3 a = Length(Cross(d, upAxis)) < 0.0001 ? Normalized(s.up) : upAxis;
    d = RotateAbout(d, a, yaw);
    const Vector3 h = Normalized(Cross(d, a));
    frame = s;
    frame.eye = s.target - RotateAbout(d, h, pitch);
    // Up is derived from the turn axis and not from the start up, which takes out any roll
    // relative to that axis.
    frame.up = RotateAbout(a, h, pitch);
    frame.pivot = frame.target;
    return EndStep(dt, finished);
}

void SpinShot::Begin(CameraOperations* camera) {
    if (TakeStartFrame(camera)) {
        camera->GetUpAxis(upAxis);
        Normalize(upAxis);
    }
}

bool SpinShot::Update(double dt, CameraFrame& frame) {
    double o = 0.0;
    // An axis other than 0 or 1 ends the shot before the frame is written.
    if (!begun || !AnchorOffset(params.anchor, o) || (params.axis != 0 && params.axis != 1)) {
        return false;
    }
    const bool finished = BeginStep(params.duration);
    const CameraFrame& s = startFrame;
    const Vector3 view = Normalized(s.target - s.eye);
    const Vector3 axis = params.axis == 0 ? upAxis : Normalized(Cross(view, upAxis));
    frame = s;
    frame.target = s.eye + RotateAbout(view, axis, TurnAngle(params.angle, progress, o));
    frame.up = upAxis;
    frame.pivot = frame.target;
    return EndStep(dt, finished);
}

void LookShot::Begin(CameraOperations* camera) {
    if (TakeStartFrame(camera)) {
        camera->GetFrontAxis(frontAxis);
        camera->GetUpAxis(upAxis);
        sideAxis = Cross(frontAxis, upAxis);
    }
}

bool LookShot::Update(double dt, CameraFrame& frame) {
    double o = 0.0;
    if (!begun || !AnchorOffset(params.anchor, o)) {
        return false;
    }
    const bool finished = BeginStep(params.duration);
    const CameraFrame& s = startFrame;
    Vector3 d = s.target - s.eye;
    Vector3 u = s.up;
    Vector3 r = Cross(d, u);
    double yaw = TurnAngle(params.yaw, progress, o);
    const double pitch = TurnAngle(params.pitch, progress, o);
    // Upside down, or level-up while looking upwards: a yaw to the right turns the other way.
    const double upDot = Dot(upAxis, s.up);
    if (upDot < -0.0001 || (std::fabs(upDot) < 0.0001 && Dot(upAxis, d) > 0.0001)) {
        yaw = -yaw;
    }
    const Vector3 a = Normalized(upAxis);
    d = RotateAbout(d, a, yaw);
    // The right vector takes the same yaw, so that the pitch axis built from it matches the turned
    // view.
    r = Normalized(RotateAbout(r, a, yaw));
    u = RotateAbout(u, a, yaw);
    // Rebuilding the right vector from the front and side axes alone drops its part along the up
    // axis, so a rolled camera still pitches about a level axis.
    const Vector3 m = Normalized(sideAxis * Dot(sideAxis, r) + frontAxis * Dot(frontAxis, r));
    d = RotateAbout(d, m, pitch);
    u = RotateAbout(u, m, pitch);
    frame = s;
    // Eye and pivot stay as in the start frame, and d keeps its start length.
    frame.target = frame.eye + d;
    frame.up = Normalized(u);
    return EndStep(dt, finished);
}

}  // namespace Navora
