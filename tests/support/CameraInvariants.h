// CameraInvariants: what every camera the library hands the host must satisfy, as a fault
// text (empty when the camera is sound):
//   - every value finite;
//   - the eye at least the minimum distance from the target: focusRadius * 0.0025 for a
//     perspective camera, 0.0001 for any (less only by the rounding of the coordinates to
//     floats: half an ulp of the largest, per axis);
//   - an up vector that is not zero and not along the view.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CameraOperationsImpl.h"
#include "core/Vector3.h"
#include "navora/Q3DCamera.h"

namespace Navora::testing {

inline std::string CameraFault(const Q3DCamera& c, double focusRadius) {
    float eye[3], target[3], up[3], field[2];
    c.getPosition(eye);
    c.getTarget(target);
    c.getUpVector(up);
    c.getField(field);
    for (float f : {eye[0], eye[1], eye[2], target[0], target[1], target[2], up[0], up[1], up[2], field[0], field[1]}) {
        if (!std::isfinite(f)) return "a value that is not finite";
    }
    const Vector3 e(eye[0], eye[1], eye[2]), t(target[0], target[1], target[2]), u(up[0], up[1], up[2]);
    const double d = Length(t - e);
    double least = CameraOperationsImpl::kEyeOnTarget;
    if (c.getProjection() != kQ3DOrthographic) {
        least = std::max(least, focusRadius * CameraOperationsImpl::kMinimumDistanceFactor);
    }
    const double magnitude =
        std::max({std::fabs(e.x), std::fabs(e.y), std::fabs(e.z), std::fabs(t.x), std::fabs(t.y), std::fabs(t.z)});
    const double rounding = 2.0 * magnitude * 1.2e-7;  // float epsilon 1.19e-7, over the two ends
    if (!(d >= least * (1.0 - 1e-6) - rounding) || d <= 0.0) {
        return "the eye " + std::to_string(d) + " from the target, less than " + std::to_string(least);
    }
    const double upLength = Length(u);
    if (!(upLength > 0.0)) return "a zero up vector";
    if (Length(Cross(u, t - e)) <= 1e-6 * upLength * d) return "an up vector along the view";
    return {};
}

}  // namespace Navora::testing
