#include "motion/Rotation.h"

#include <algorithm>
#include <cmath>

#include "motion/Quaternion.h"

namespace Navora {

Vector3 RotateAbout(const Vector3& v, const Vector3& axis, double angleRad) {
    return Rotate(FromAxisAngle(axis, angleRad), v);
}

double SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Clamped: the dot product of two unit vectors may exceed 1 by a rounding step, and acos
    // of that is not a number.
    const double c = std::clamp(Dot(Normalized(from), Normalized(to)), -1.0, 1.0);
    const Vector3 n = Normalized(Cross(from, to));
    if (Length(n) < 0.0001) {
        return c > 0.0 ? 0.0 : 180.0 * kDegToRad;
    }
    const Vector3 a = Dot(n, Normalized(axis)) > 0.0 ? n : -n;
    const double s = Dot(Normalized(RotateAbout(to, a, 90.0 * kDegToRad)), from);
    constexpr double kRadToDeg = 1.0 / kDegToRad;
    double theta = std::acos(c) * kRadToDeg;
    if (std::fabs(theta - 90.0) <= 0.0001) {
        theta = 90.0;
    }
    if ((theta < 90.0 && c * s > 0.0) || (theta > 90.0 && c * s < 0.0) || (theta == 90.0 && s > 0.0)) {
        theta = -theta;
    }
    return theta * kDegToRad;
}

}  // namespace Navora
