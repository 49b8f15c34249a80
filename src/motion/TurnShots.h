// The shots that turn the camera: orbit (about the target), spin and look (in place).
//
// As with the move shots, the record comes in at construction, the start frame S and the axes
// in effect at Begin, and the turn is displaced by (p - o) times its angle from S. Angles in
// the records are degrees.
#pragma once

#include "core/ShotParameters.h"
#include "core/Vector3.h"
#include "motion/FrameShot.h"

namespace Navora {

// Orbits the eye about the start target by `yaw` about the up axis and `pitch` about the
// camera's right; the camera ends level. A start view along the up axis orbits about the
// camera's own up vector instead.
class OrbitShot final : public FrameShot {
public:
    explicit OrbitShot(const OrbitShotParameters& p) : FrameShot(ShotKind::kOrbit), params(p) {}
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const OrbitShotParameters& Parameters() const { return params; }

private:
    OrbitShotParameters params;
    Vector3 upAxis;  // the up axis in effect at Begin, normalised
};

// Turns the viewing direction in place by `angle` about the up axis (axis 0) or the right
// axis (axis 1); the target ends one unit in front of the eye.
class SpinShot final : public FrameShot {
public:
    explicit SpinShot(const SpinShotParameters& p) : FrameShot(ShotKind::kSpin), params(p) {}
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const SpinShotParameters& Parameters() const { return params; }

private:
    SpinShotParameters params;
    Vector3 upAxis;  // the up axis in effect at Begin, normalised
};

// Looks around in place: `yaw` about the up axis, `pitch` about the level right axis. The yaw
// turns the other way for an upside-down camera.
class LookShot final : public FrameShot {
public:
    explicit LookShot(const LookShotParameters& p) : FrameShot(ShotKind::kLook), params(p) {}
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const LookShotParameters& Parameters() const { return params; }

private:
    LookShotParameters params;
    Vector3 frontAxis;  // the axes in effect at Begin
    Vector3 upAxis;
    Vector3 sideAxis;  // Cross(frontAxis, upAxis)
};

}  // namespace Navora
