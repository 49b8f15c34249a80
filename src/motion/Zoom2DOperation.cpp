#include "motion/Zoom2DOperation.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/CameraOperations.h"

namespace Navora {

namespace {

constexpr int64_t kDeadBand = 10;  // pixels, |dx| + |dy|
// The factor per pixel, held in single precision (1.0049999952316284).
constexpr double kFieldBase = static_cast<double>(1.005f);

}  // namespace

void Zoom2DOperation::Begin(int x, int y, CameraOperations* camera_) {
    Operation::Begin(x, y, camera_);
    axisLock = kUndecided;
    lockOrigin = 0;
    if (camera == nullptr) {
        return;
    }
    const CameraFrame& frame = camera->GetCameraFrame();
    startFieldWidth = frame.fieldWidth;
    startFieldHeight = frame.fieldHeight;
}

void Zoom2DOperation::Apply(double /*dt*/, CameraFrame& frame) {
    if (axisLock == kUndecided) {
        const int64_t dx = static_cast<int64_t>(cursor.x) - startCursor.x;
        const int64_t dy = static_cast<int64_t>(cursor.y) - startCursor.y;
        if (std::llabs(dx) + std::llabs(dy) <= kDeadBand) {
            return;
        }
        const bool horizontal = std::llabs(dy) < std::llabs(dx);
        axisLock = horizontal ? kHorizontal : kVertical;
        lockOrigin = horizontal ? cursor.x : cursor.y;
    }
    const int32_t c = axisLock == kHorizontal ? cursor.x : cursor.y;
    const double k = std::pow(kFieldBase, static_cast<double>(c) - lockOrigin);
    // A drag across most of the int range would scale the field to zero or infinity.
    if (!(k > 0.0) || !(k < std::numeric_limits<double>::max())) {
        return;
    }
    frame.fieldWidth = startFieldWidth * k;
    frame.fieldHeight = startFieldHeight * k;
}

}  // namespace Navora
