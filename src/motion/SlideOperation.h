// SlideOperation: moves the camera in its own horizontal plane at a speed set by the cursor's
// offset from the start point (the look-move tool's arrow keys drive it).
#pragma once

#include "core/CameraFrame.h"
#include "core/Operation.h"

namespace Navora {

// A velocity, not a drag: each tick moves eye, target and pivot by dt times the offset as a
// view fraction times slideSpeed. An offset to the right moves right; a downward offset
// (positive y) moves forward along the viewing direction.
class SlideOperation : public Operation {
public:
    void Begin(int x, int y, CameraOperations* camera) override;
    void Apply(double dt, CameraFrame& frame) override;

protected:
    CameraFrame startFrame;
};

}  // namespace Navora
