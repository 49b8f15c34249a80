// LookOperation: turns the view about the eye by the cursor's travel since the drag began.
#pragma once

#include "core/CameraFrame.h"
#include "core/Operation.h"

namespace Navora {

// Absolute from the start camera: horizontal travel turns about the up axis in effect (by
// lookSpeed radians per view width), vertical travel about the camera's right vector made
// horizontal (per view height; inverted with invertLook). The eye is the one of the frame
// handed in, so looking works while another operation moves the eye.
class LookOperation : public Operation {
public:
    void Begin(int x, int y, CameraOperations* camera) override;
    void Apply(double dt, CameraFrame& frame) override;

    const CameraFrame& StartFrame() const { return startFrame; }

protected:
    CameraFrame startFrame;
};

}  // namespace Navora
