// LookAtShot: flies the camera to face a surface point from `distance` along its normal.
#pragma once

#include "core/ShotParameters.h"
#include "core/Vector3.h"
#include "motion/FrameShot.h"

namespace Navora {

// Moves the eye to point + normal * distance while turning the view onto -normal: a yaw about
// the up axis and a pitch, interpolated with the eased progress. The field size blends to what
// the start half angles cover at `distance`. The last frame targets the point exactly. Writes
// only eye, target, up and the field size. Ends on its first Update when there is nothing to
// do; a zero normal ends it without writing the frame.
class LookAtShot final : public FrameShot {
public:
    explicit LookAtShot(const LookAtShotParameters& p) : FrameShot(ShotKind::kLookAt), params(p) {}
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const LookAtShotParameters& Parameters() const { return params; }

private:
    LookAtShotParameters params;
    Vector3 upAxis;            // the up axis in effect at Begin, normalised
    Vector3 eyeShift;          // from the start eye to the end eye
    double yaw = 0.0;          // radians about upAxis
    double pitch = 0.0;        // radians
    double endFieldWidth = 0.0;
    double endFieldHeight = 0.0;
    bool turnUp = false;       // the start view looks along the up axis: yaw the up vector
    bool noNormal = false;     // the normal has no direction: nothing can be faced
};

}  // namespace Navora
