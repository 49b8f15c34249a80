// ClosestViewAlignShot: a continuous pull of the camera toward the nearest standard view.
#pragma once

#include "core/Shot.h"
#include "core/ShotParameters.h"
#include "core/Vector3.h"
#include "motion/SnapDirections.h"

namespace Navora {

// Every Update turns the frame it is given toward the nearest of the 26 standard viewing
// directions (about the pivot) and its up toward the nearest face direction, by weights that
// grow as the view comes within `tolerance` (in 1 - cos terms) of them: smoothly with `soft`,
// else all at once inside 0.2 * tolerance. With `keepUpright` the up is then levelled to the
// snap up axis. It never ends by itself: another shot or StopShot replaces it.
class ClosestViewAlignShot final : public Shot {
public:
    explicit ClosestViewAlignShot(const ClosestViewAlignShotParameters& p)
        : Shot(ShotKind::kClosestViewAlign), params(p) {}
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const ClosestViewAlignShotParameters& Parameters() const { return params; }

private:
    ClosestViewAlignShotParameters params;
    SnapDirections snap;
    Vector3 snapFront;
    Vector3 snapUp;
    Vector3 snapSide;
    bool begun = false;
};

}  // namespace Navora
