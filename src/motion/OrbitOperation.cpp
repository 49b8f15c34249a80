// OrbitOperation: Begin and the two modes of Apply. The snap directions and the magnetic
// response are in OrbitSnapping.cpp.
#include "motion/OrbitOperation.h"

#include <cmath>

#include "core/CameraOperations.h"
#include "motion/CursorDelta.h"
#include "motion/Rotation.h"

namespace Navora {

namespace {

constexpr double kEpsilon = 0.0001;

}  // namespace

// The snapping state is cleared before the null check, so nothing carries over from an earlier
// drag even without a camera. The snap directions are built once here and hold for the whole drag.
void OrbitOperation::Begin(int x, int y, CameraOperations* camera_) {
    Operation::Begin(x, y, camera_);
    yawAngle = yawHoldDrag = pitchAngle = pitchHoldDrag = 0.0;
    yawSnapped = pitchSnapped = false;
    lastSnapDirection = Vector3{};
    if (camera == nullptr) {
        return;
    }
    const ApplicationParameters& p = camera->GetParametersConst();
    startFrame = lastFrame = camera->GetCameraFrame();
    snapEnabled = p.orbitSnap;

    Vector3 upAxis = p.orbitUpAxis;
    if (!p.orbitUseOrbitAxes) {
        camera->GetUpAxis(upAxis);
    }
    if (p.orbitConstrained && p.orbitLevel) {
        LevelStartFrame(upAxis);
    }
    BuildSnapDirections();
}

// Removes the roll of the start camera about the up axis, unless the camera is level already,
// rolled by 90 degrees, or looks along the up axis.
void OrbitOperation::LevelStartFrame(const Vector3& upAxis) {
    const Vector3 e = Normalized(upAxis);
    const Vector3 g = Normalized(startFrame.up);
    const Vector3 l = Normalized(startFrame.target - startFrame.eye);
    const double eg = std::fabs(Dot(e, g));
    const double el = std::fabs(Dot(e, l));
    if (1.0 - eg > kEpsilon && eg > kEpsilon && 1.0 - el > kEpsilon && el > kEpsilon) {
        // The double cross product is the up axis less its part along the view, which is the up
        // vector of a camera without roll. The sign keeps an upside-down camera upside down.
        const Vector3 level = Cross(Cross(l, e), l);
        startFrame.up = Dot(e, g) < 0.0 ? -level : level;
    }
}

void OrbitOperation::Apply(double /*dt*/, CameraFrame& frame) {
    if (camera == nullptr) {
        return;
    }
    // The mode is read on each tick, whereas snapEnabled keeps the value it had at Begin.
    if (camera->GetParametersConst().orbitConstrained) {
        ApplyConstrained(frame);
    } else {
        ApplyFree(frame);
    }
}

// Rebuilds the view from startFrame: yaw about the up axis, then pitch about the yawed horizontal
// right vector. Without snapping the angles follow from the total travel alone. With snapping they
// are sums of SnapStep results, measured against lastFrame, so they depend on the path of the
// drag.
void OrbitOperation::ApplyConstrained(CameraFrame& frame) {
    const ApplicationParameters& p = camera->GetParametersConst();
    double tx = 0.0;
    double ty = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    TravelFraction(*this, startCursor, tx, ty);
    TravelFraction(*this, lastCursor, sx, sy);

    Vector3 front = p.orbitFrontAxis;
    Vector3 axis = p.orbitUpAxis;
    if (!p.orbitUseOrbitAxes) {
        camera->GetFrontAxis(front);
        camera->GetUpAxis(axis);
    }
    const Vector3 side = Cross(front, axis);
    // Removes the part of the up axis that lies along front, so the turning axis is a unit vector
    // perpendicular to front even if the configured pair is not.
    axis = Normalized(Cross(side, front));

    const CameraFrame& s = startFrame;
    Vector3 u = Normalized(s.eye - s.pivot);
    Vector3 v = Normalized(s.eye - s.target);
    Vector3 w = Cross(Normalized(s.target - s.eye), s.up);
    Vector3 up = s.up;
    const double d1 = Length(s.eye - s.pivot);
    const double d2 = Length(s.eye - s.target);

    double snapYaw = 0.0;
    double snapPitch = 0.0;
    if (snapEnabled) {
        const CameraFrame& l = lastFrame;
        const Vector3 c = Normalized(l.target - l.eye);
        const Vector3 e = -Normalized(NearestSnap(c, false));
        // Along the up axis the view has no horizontal part from which to measure a yaw.
        if (std::fabs(std::fabs(Dot(c, axis)) - 1.0) < kEpsilon) {
            // Looking along the up axis: snap the roll of the up vector to a face instead.
            snapYaw = SignedAngle(l.up, -Normalized(NearestSnap(l.up, true)), axis);
        } else {
            // Yaw is the angle between the horizontal parts of view and snap direction; pitch is
            // what remains after that yaw, about the right vector yawed with it. A view at azimuth
            // 40 and 30 degrees below the horizon is 5 degrees of yaw and about 5.3 of pitch from
            // the corner at 45 and 35.3.
            const Vector3 g = c - axis * Dot(axis, c);
            const Vector3 i = e - axis * Dot(axis, e);
            snapYaw = SignedAngle(g, i, axis);
            const Vector3 m = Cross(c, l.up);
            snapPitch = SignedAngle(RotateAbout(c, axis, snapYaw), e, RotateAbout(m, axis, snapYaw));
        }
        if (!(e == lastSnapDirection)) {
            // A new direction at the same height along the axis keeps the pitch hold, as when yaw
            // moves the view from a side face to the edge beside it.
            if (std::fabs(Dot(e, axis) - Dot(lastSnapDirection, axis)) > kEpsilon) {
                pitchSnapped = false;
            }
            lastSnapDirection = e;
        }
    }

    if (!p.orbitLockHorizontal) {
        const double upness = Dot(axis, up);
        // An up vector perpendicular to the axis means looking along it; the second test then
        // picks the view pointing up the axis. Both tests use the start frame, so the turn does
        // not reverse when a drag carries the view over the pole.
        const bool upsideDown = upness < -kEpsilon || (std::fabs(upness) < kEpsilon && Dot(axis, -u) > 0.0);
        if (upsideDown) {
            tx = -tx;
            sx = -sx;
        }
        // SnapStep gives only this tick's turn, hence the sum with yawAngle; the other branch is
        // already the total since Begin. Travel of 0.25 at orbitSpeed 4 is 1 radian, and returning
        // to the start pixel gives 0.
        const double yaw = snapEnabled ? SnapStep(SnapAxis::kHorizontal, snapYaw, sx) + yawAngle : tx * p.orbitSpeed;
        yawAngle = yaw;
        u = RotateAbout(u, axis, yaw);
        v = RotateAbout(v, axis, yaw);
        w = RotateAbout(w, axis, yaw);
        up = RotateAbout(up, axis, yaw);
    }

    if (!p.orbitLockVertical) {
        // Drops the vertical part of the right vector, so a rolled camera still pitches about a
        // horizontal axis.
        const Vector3 h = Normalized(side * Dot(side, w) + front * Dot(front, w));
        const double pitch =
            snapEnabled ? SnapStep(SnapAxis::kVertical, snapPitch, sy) + pitchAngle : ty * p.orbitSpeed;
        pitchAngle = pitch;
        u = Normalized(RotateAbout(u, h, pitch));
        v = Normalized(RotateAbout(v, h, pitch));
        up = Normalized(RotateAbout(up, h, pitch));
    }

    // The start distances are applied again to the turned unit vectors, so orbiting changes
    // neither the eye-pivot nor the eye-target distance.
    frame.eye = s.pivot + u * d1;
    frame.target = frame.eye - v * d2;
    frame.up = up;
    lastFrame = frame;
}

void OrbitOperation::ApplyFree(CameraFrame& frame) {
    const ApplicationParameters& p = camera->GetParametersConst();
    double sx = 0.0;
    double sy = 0.0;
    TravelFraction(*this, lastCursor, sx, sy);

    const CameraFrame& l = lastFrame;
    Vector3 pv = l.pivot - l.eye;
    Vector3 t = l.target - l.eye;
    const Vector3 r = Cross(t, l.up);
    // The up vector made perpendicular to the view; the yaw below turns about this axis, not about
    // the model's.
    Vector3 a = Normalized(Cross(r, t));
    const double d1 = Length(pv);
    const double d2 = Length(t);

    double snapYaw = 0.0;
    double snapPitch = 0.0;
    if (snapEnabled) {
        const Vector3 e = -Normalized(NearestSnap(t, false));
        const Vector3 g = e - a * Dot(a, e);
        snapYaw = SignedAngle(t, g, a);
        snapPitch = SignedAngle(RotateAbout(t, a, snapYaw), e, RotateAbout(r, a, snapYaw));
        // Unlike the constrained mode, a change of snap direction releases both holds, since
        // neither turn here is tied to a fixed axis.
        if (!(e == lastSnapDirection)) {
            pitchSnapped = yawSnapped = false;
            lastSnapDirection = e;
        }
    }

    if (!p.orbitLockHorizontal) {
        const double yaw = snapEnabled ? SnapStep(SnapAxis::kHorizontal, snapYaw, sx) : sx * p.orbitSpeed;
        pv = RotateAbout(pv, a, yaw);
        t = RotateAbout(t, a, yaw);
    }
    if (!p.orbitLockVertical) {
        const double pitch = snapEnabled ? SnapStep(SnapAxis::kVertical, snapPitch, sy) : sy * p.orbitSpeed;
        const Vector3 h = Normalized(r);  // the right vector before the yaw
        // View, pivot offset and up get the same pitch, so up stays perpendicular to the view.
        pv = RotateAbout(pv, h, pitch);
        t = RotateAbout(t, h, pitch);
        a = RotateAbout(a, h, pitch);
    }

    frame.eye = frame.pivot - Normalized(pv) * d1;
    frame.target = frame.eye + Normalized(t) * d2;
    frame.up = Normalized(a);
    lastFrame = frame;
}

}  // namespace Navora
