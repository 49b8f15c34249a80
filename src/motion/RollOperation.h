// RollOperation: turns the camera about its viewing axis through the pivot.
#pragma once

#include "core/CameraFrame.h"
#include "core/Operation.h"

namespace Navora {

// Absolute from the start camera: a drag across the full view width turns by orbitSpeed
// radians (clockwise seen from behind the eye for a drag to the right).
class RollOperation : public Operation {
public:
    void Begin(int x, int y, CameraOperations* camera) override;
    void Apply(double dt, CameraFrame& frame) override;

    double RollAngle() const { return rollAngle; }

protected:
    CameraFrame startFrame;
    double rollAngle = 0.0;  // radians since the start
};

}  // namespace Navora
