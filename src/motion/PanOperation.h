// PanOperation: moves eye and target sideways so that the scene follows the cursor.
#pragma once

#include "core/Operation.h"

namespace Navora {

// Incremental: each tick moves the camera by the cursor's travel since the previous tick,
// scaled to the size of the view at the pivot's depth and by panSpeed. Up and pivot stay.
class PanOperation : public Operation {
public:
    void Apply(double dt, CameraFrame& frame) override;
};

}  // namespace Navora
