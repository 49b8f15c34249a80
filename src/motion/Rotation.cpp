#include "motion/Rotation.h"

#include <algorithm>
#include <cmath>

namespace Navora {

namespace {

constexpr double kRadToDeg = 1.0 / kDegToRad;
constexpr double kEpsilon = 0.0001;

}  // namespace

Vector3 RotateAbout(const Vector3& v, const Vector3& axis, double angle) {
    // The rotation quaternion of the axis, deliberately not normalised.
    const double w = std::cos(angle * 0.5);
    const double s = std::sin(angle * 0.5);
    const double x = axis.x * s;
    const double y = axis.y * s;
    const double z = axis.z * s;

    // Rows of its rotation matrix R (counter-clockwise); the result is R^T * v, which turns the
    // other way.
    const double r00 = 1.0 - 2.0 * (y * y + z * z);
    const double r01 = 2.0 * (x * y - z * w);
    const double r02 = 2.0 * (x * z + y * w);
    const double r10 = 2.0 * (x * y + z * w);
    const double r11 = 1.0 - 2.0 * (x * x + z * z);
    const double r12 = 2.0 * (y * z - x * w);
    const double r20 = 2.0 * (x * z - y * w);
    const double r21 = 2.0 * (y * z + x * w);
    const double r22 = 1.0 - 2.0 * (x * x + y * y);

    return {r00 * v.x + r10 * v.y + r20 * v.z,
            r01 * v.x + r11 * v.y + r21 * v.z,
            r02 * v.x + r12 * v.y + r22 * v.z};
}

double SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Rounding can put the dot product of two unit vectors just outside [-1, 1], where acos
    // has no value.
    const double c = std::clamp(Dot(Normalized(from), Normalized(to)), -1.0, 1.0);
    const Vector3 n = Normalized(Cross(from, to));
    if (Length(n) < kEpsilon) {
        return c > 0.0 ? 0.0 : 180.0 * kDegToRad;
    }
    const Vector3 a = Dot(n, Normalized(axis)) > 0.0 ? n : -n;
    const double s = Dot(Normalized(RotateAbout(to, a, 90.0 * kDegToRad)), from);

    double theta = std::acos(c) * kRadToDeg;
    if (std::fabs(theta - 90.0) < kEpsilon) {
        theta = 90.0;
    }
    const double cs = c * s;
    if ((theta < 90.0 && cs > 0.0) || (theta > 90.0 && cs < 0.0) || (theta == 90.0 && s > 0.0)) {
        theta = -theta;
    }
    return theta * kDegToRad;
}

}  // namespace Navora
