// ViewAlignShot: the animated turn to a standard view (a cube face, edge or corner, or a
// compass direction), optionally framing the focus sphere.
#pragma once

#include "core/CameraFrame.h"
#include "core/ShotParameters.h"
#include "motion/FrameShot.h"
#include "motion/Quaternion.h"

namespace Navora {

// Begin works out the end view: it looks from the direction the axis flags (or the compass
// direction) name, with an up vector from the model axes that follows the current camera roll
// unless `upright`; top and bottom views take the horizontal axis nearest the former viewing
// direction as up. `roll` (about the end viewing direction) and `heading` (about its up) turn
// the end orientation further. With `fit` the end view frames the focus sphere.
// Update slerps the orientation and blends the distance, the target (with fit) or the pivot
// (without), the half angles and the field size; the projection fields are left alone.
class ViewAlignShot final : public FrameShot {
public:
    explicit ViewAlignShot(const ViewAlignShotParameters& p) : FrameShot(ShotKind::kViewAlign), params(p) {}
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const ViewAlignShotParameters& Parameters() const { return params; }
    // The view the shot ends on (valid after Begin).
    const CameraFrame& EndFrame() const { return endFrame; }

private:
    ViewAlignShotParameters params;
    CameraFrame endFrame;
    Quaternion startOrientation;
    Quaternion endOrientation;
    double startDistance = 0.0;
    double endDistance = 0.0;
    // No direction to look from: no axis flags (or flags that cancel) and a camera with no
    // view direction. The shot ends without writing the frame.
    bool noDirection = false;
};

}  // namespace Navora
