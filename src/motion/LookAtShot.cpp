/*
 * Splits the turn from the start view to the reversed normal into a yaw about the up axis followed
 * by a pitch, then replays both in proportion to the progress. Begin works out the angles, the eye
 * shift and the end field size; Update applies them to the untouched start direction in the same
 * order. The two must agree on the axes, because a pitch measured about one axis and applied about
 * another would miss the point.
 */
#include "motion/LookAtShot.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"
#include "motion/Rotation.h"

namespace Navora {

namespace {

constexpr double kPi = 3.141592653589793;

// Whether unit vectors a and b are parallel or opposite (their angle within 0.0001 of 0 or
// pi). Clamped, since acos of a dot product a rounding step above 1 is not a number.
bool ParallelOrOpposite(const Vector3& a, const Vector3& b) {
    const double angle = std::fabs(std::acos(std::clamp(Dot(a, b), -1.0, 1.0)));
    return angle <= 0.0001 || std::fabs(angle - kPi) <= 0.0001;
}

}  // namespace

void LookAtShot::Begin(CameraOperations* camera) {
    if (!TakeStartFrame(camera)) {
        return;
    }
    CameraFrame& s = startFrame;
    Normalize(s.up);
    camera->GetUpAxis(upAxis);
    Normalize(upAxis);
    const Vector3 n = Normalized(params.normal);
    noNormal = Length(n) == 0.0;
    turnUp = false;
    yaw = 0.0;
    eyeShift = (params.point + n * params.distance) - s.eye;

    const Vector3 d0 = Normalized(s.target - s.eye);
    const Vector3 d1 = -n;
    Vector3 c = Normalized(Cross(d1, upAxis));
    // The parts of both directions square to the up axis are their headings; the yaw is measured
    // between these. A start view along x and an end view along y, with up along z, are a quarter
    // turn apart and leave no pitch.
    const Vector3 f = d0 - upAxis * Dot(d0, upAxis);
    Vector3 l = d1 - upAxis * Dot(d1, upAxis);
    Vector3 m = d0;
    if (ParallelOrOpposite(d1, upAxis)) {
        // Facing straight up or down: the pitch axis comes from the start direction.
        c = Normalized(Cross(d0, upAxis));
    } else if (ParallelOrOpposite(d0, upAxis)) {
        // A view along the up axis has no heading, so the up vector supplies it. Looking down, the
        // camera's top points to where it would face once level; looking up, it points the
        // opposite way, hence the reversal. The yaw leaves such a view direction unchanged, so m
        // stays d0.
        if (Dot(d0, upAxis) >= 0.0) {
            l = -l;
        }
        yaw = SignedAngle(s.up, l, upAxis);
        turnUp = true;
    } else {
        yaw = SignedAngle(f, l, upAxis);
        m = Normalized(RotateAbout(d0, upAxis, yaw));
    }
    pitch = SignedAngle(m, d1, c);
    // A half angle of 45 degrees at distance 10 gives a width of 1 * 2 * 10 = 20.
    endFieldWidth = std::tan(s.halfAngleX * kDegToRad) * 2.0 * params.distance;
    endFieldHeight = std::tan(s.halfAngleY * kDegToRad) * 2.0 * params.distance;
    if (Length(eyeShift) < 0.0001 && std::fabs(yaw) < 0.0001 && std::fabs(pitch) < 0.0001) {
        elapsed = params.duration;
    }
}

bool LookAtShot::Update(double dt, CameraFrame& frame) {
    if (!begun || noNormal) {
        return false;
    }
    const bool finished = BeginStep(params.duration);
    const CameraFrame& s = startFrame;
    const double p = progress;
    const Vector3 d = s.target - s.eye;
    frame.eye = s.eye + eyeShift * p;
    const double yawNow = yaw * p;
    const double pitchNow = pitch * p;
    if (turnUp) {
        const Vector3 u = RotateAbout(s.up, upAxis, yawNow);
        // The pitch axis comes from the yawed up vector here, since the view direction is parallel
        // to upAxis and their cross product would vanish.
        const Vector3 axis = Normalized(Cross(d, u));
        frame.up = Normalized(RotateAbout(u, axis, pitchNow));
        frame.target = frame.eye + Normalized(RotateAbout(RotateAbout(d, upAxis, yawNow), axis, pitchNow));
    } else {
        const Vector3 turned = RotateAbout(d, upAxis, yawNow);
        const Vector3 axis = Normalized(Cross(turned, upAxis));
        frame.target = frame.eye + Normalized(RotateAbout(turned, axis, pitchNow));
        frame.up = RotateAbout(RotateAbout(s.up, upAxis, yawNow), axis, pitchNow);
    }
    if (Length(frame.target - frame.eye) < 0.0001) {
        frame.target = frame.eye - params.normal;
    }
    // Before this the target sits one unit ahead of the eye, whatever the distance to the point.
    if (p == 1.0) {
        frame.target = params.point;
    }
    frame.fieldWidth = s.fieldWidth + (endFieldWidth - s.fieldWidth) * p;
    frame.fieldHeight = s.fieldHeight + (endFieldHeight - s.fieldHeight) * p;
    return EndStep(dt, finished);
}

}  // namespace Navora
