// Zoom2DOperation: scales the orthographic field of view along one locked drag axis.
#pragma once

#include <cstdint>

#include "core/Operation.h"

namespace Navora {

// Nothing happens until the drag leaves a 10-pixel band (|dx| + |dy| > 10); then the larger
// direction locks and the field scales by 1.005^(pixels along it since the lock). Moving right
// or down enlarges the field (zooms out).
class Zoom2DOperation : public Operation {
public:
    // The axisLock values.
    static constexpr int32_t kUndecided = 0;
    static constexpr int32_t kHorizontal = 1;
    static constexpr int32_t kVertical = 2;

    void Begin(int x, int y, CameraOperations* camera) override;
    void Apply(double dt, CameraFrame& frame) override;

    int32_t AxisLock() const { return axisLock; }

protected:
    double startFieldWidth = 0.0;
    double startFieldHeight = 0.0;
    int32_t axisLock = kUndecided;
    int32_t lockOrigin = 0;  // the cursor coordinate along the locked axis when it locked
};

}  // namespace Navora
