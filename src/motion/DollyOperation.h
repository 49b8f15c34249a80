// DollyOperation: moves eye and target together along the viewing direction.
#pragma once

#include "core/Operation.h"

namespace Navora {

// Incremental: the larger of the horizontal and vertical travel since the previous tick (as a
// fraction of the view) times sceneScale and dollySpeed, in world units. Moving right or down
// moves forward.
class DollyOperation : public Operation {
public:
    void Apply(double dt, CameraFrame& frame) override;
};

}  // namespace Navora
