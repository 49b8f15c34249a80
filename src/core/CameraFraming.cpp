/*
 * Computes new camera frames by value from an old one, one framing a sphere and one levelling the
 * view, without touching a camera or shared state.
 */
#include "core/CameraFraming.h"

#include <algorithm>
#include <cmath>

namespace Navora {

std::optional<CameraFrame> FitSphere(const CameraFrame& frame, Vector3 center, double radius) {
    if (!std::isfinite(radius) || !(radius > 0.0)) return std::nullopt;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        return std::nullopt;
    }
    const double sine = std::sin(std::min(frame.halfAngleX, frame.halfAngleY) * kDegToRad);
    if (!std::isfinite(sine) || !(sine > 0.0)) return std::nullopt;
    CameraFrame f = frame;
    const double field = std::min(f.fieldWidth, f.fieldHeight);
    if (field > 0.0) {
        // With a field of 4 by 3 and radius 3, s is 6 / 3 = 2 and the field becomes 8 by 6.
        const double s = 2.0 * radius / field;
        f.fieldWidth *= s;
        f.fieldHeight *= s;
    }
    const Vector3 back = Normalized(f.eye - f.target);
    f.target = center;
    f.pivot = center;
    // With half angles 30 and 45 and radius 2, the eye lands 2 / 0.5 = 4 from the centre.
    f.eye = center + back * (radius / sine);
    return f;
}

CameraFrame LevelFrame(const CameraFrame& frame, Vector3 upAxis) {
    CameraFrame f = frame;
    const Vector3 u = Normalized(upAxis);
    Vector3 d = Normalized(f.target - f.eye);
    if (1.0 - std::fabs(Dot(d, u)) > kLevelVerticalThreshold) {
        // For unit u this double cross product is d minus its part along u.
        d = Normalized(Cross(u, Cross(d, u)));  // the view direction in the horizontal plane
    } else {
        d = Normalized(f.up);
    }
    f.up = u;
    f.target = f.eye + d * Length(frame.target - frame.eye);
    return f;
}

}  // namespace Navora
