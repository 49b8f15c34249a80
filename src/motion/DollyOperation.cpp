/*
 * Turns cursor travel into one signed step and shifts the whole camera by it.
 */
#include "motion/DollyOperation.h"

#include <cmath>

#include "core/CameraOperations.h"
#include "motion/CursorDelta.h"

namespace Navora {

void DollyOperation::Apply(double /*dt*/, CameraFrame& frame) {
    if (camera == nullptr) {
        return;
    }
    double fx = 0.0;
    double fy = 0.0;
    TravelFraction(*this, lastCursor, fx, fy);
    // The sign is kept: travel of (0.1, -0.3) gives -0.3, a move backward; equal magnitudes take
    // fy.
    const double step = std::fabs(fy) < std::fabs(fx) ? fx : fy;

    const ApplicationParameters& p = camera->GetParametersConst();
    const Vector3 offset = Normalized(frame.target - frame.eye) * (p.sceneScale * step * p.dollySpeed);
    frame.eye += offset;
    frame.target += offset;
}

}  // namespace Navora
