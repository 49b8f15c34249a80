/*
 * Shifts eye and target by one offset in the view plane, leaving direction and distance unchanged.
 */
#include "motion/PanOperation.h"

#include <cmath>

#include "core/CameraOperations.h"
#include "motion/CursorDelta.h"

namespace Navora {

void PanOperation::Apply(double /*dt*/, CameraFrame& frame) {
    if (camera == nullptr) {
        return;
    }
    double fx = 0.0;
    double fy = 0.0;
    TravelFraction(*this, lastCursor, fx, fy);

    Vector3 d = frame.target - frame.eye;
    Vector3 u = frame.up;
    // Positive fx moves the camera left, so the scene moves right on screen.
    Vector3 l = Cross(u, d);  // to the left of the view
    u = Cross(d, l);
    Normalize(l);
    Normalize(u);
    Normalize(d);

    const double depth = Dot(d, frame.pivot - frame.eye);
    double width = frame.fieldWidth;
    double height = frame.fieldHeight;
    if (frame.projection != kOrthographic) {
        // Width of the view at the pivot's depth: a half angle of 45 degrees at depth 10 gives 20,
        // so a tenth of the view is 2 units before panSpeed.
        width = std::tan(frame.halfAngleX * kDegToRad) * 2.0 * depth;
        height = std::tan(frame.halfAngleY * kDegToRad) * 2.0 * depth;
    }

    const double speed = camera->GetParametersConst().panSpeed;
    const Vector3 offset = (l * (fx * width) + u * (fy * height)) * speed;
    frame.target += offset;
    frame.eye += offset;
}

}  // namespace Navora
