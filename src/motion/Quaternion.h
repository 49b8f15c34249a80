// Quaternion: unit quaternions for turning and interpolating camera orientations.
//
// A plain value with free functions. The rotation sense is the library's one: Rotate(q, v)
// applies the transpose of ToBasis(q), so Rotate(FromAxisAngle(axis, a), v) turns v about the
// axis by a radians clockwise as seen from the tip of the axis (RotateAbout).
//
//   const Quaternion a = OrientationOf(start.eye, start.target, start.up);
//   const Quaternion b = OrientationOf(end.eye, end.target, end.up);
//   const Basis3 o = ToBasis(Slerp(0.5, a, b));   // o.r0 viewing direction, o.r1 true up
#pragma once

#include "core/Vector3.h"

namespace Navora {

struct Quaternion {
    double w = 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend constexpr Quaternion operator+(const Quaternion& a, const Quaternion& b) {
        return {a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Quaternion operator*(const Quaternion& a, double s) {
        return {a.w * s, a.x * s, a.y * s, a.z * s};
    }
    friend constexpr Quaternion operator-(const Quaternion& a) { return {-a.w, -a.x, -a.y, -a.z}; }
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) = default;
};

// The three rows of a 3 x 3 rotation matrix. For a camera orientation: r0 the viewing
// direction, r1 the true up, r2 the right vector.
struct Basis3 {
    Vector3 r0;
    Vector3 r1;
    Vector3 r2;
};

// The four-component dot product.
constexpr double Dot(const Quaternion& a, const Quaternion& b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

// w = cos(angle / 2), (x, y, z) = sin(angle / 2) * axis; angle in radians. The axis is not
// normalised: pass a unit axis.
Quaternion FromAxisAngle(const Vector3& axis, double angleRad);

// The rotation matrix of q, by rows (a true rotation only for a unit q; the zero quaternion
// gives the identity).
Basis3 ToBasis(const Quaternion& q);

// The quaternion whose ToBasis is the rotation matrix with rows r0, r1, r2 (trace method).
// Finite for every finite matrix, also a degenerate one.
Quaternion FromBasis(const Vector3& r0, const Vector3& r1, const Vector3& r2);

// The Hamilton product p * q: ToBasis(Multiply(p, q)) = ToBasis(p) * ToBasis(q).
Quaternion Multiply(const Quaternion& p, const Quaternion& q);

// (w, -x, -y, -z) / |q|^2; all zero for the zero quaternion.
Quaternion Inverse(const Quaternion& q);

// In place: divides by the length when it exceeds 0.00001, otherwise sets all four to 0.
// Returns q.
Quaternion& Normalize(Quaternion& q);
// The normalised copy of q (zero for a length of 0.00001 or less).
inline Quaternion Normalized(Quaternion q) { return Normalize(q); }

// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc: b is negated when
// the two lie in opposite hemispheres, so q and -q interpolate as the same orientation. Falls
// back to a linear blend below an angle of 0.00001 radians. The result is not normalised.
Quaternion Slerp(double t, const Quaternion& a, Quaternion b);

// The turn that takes direction a onto direction b (unit vectors). Opposite vectors get a half
// turn about an axis perpendicular to a; a zero vector gives the identity.
Quaternion FromTo(const Vector3& a, const Vector3& b);

// Applies q to v: the transpose of ToBasis(q) times v.
Vector3 Rotate(const Quaternion& q, const Vector3& v);

// The basis of a camera: r0 := Normalize(target - eye) (viewing direction), r2 :=
// Normalize(Cross(r0, up)) (right), r1 := Normalize(Cross(r2, r0)) (true up). An up parallel
// to the view (or zero) is replaced by a fixed perpendicular of r0, so that the basis stays a
// rotation whose r0 is the viewing direction; a camera without a viewing direction gives zero
// rows.
Basis3 CameraBasis(const Vector3& eye, const Vector3& target, const Vector3& up);

// The orientation of a camera: Normalize(FromBasis) of its CameraBasis. Its ToBasis gives the
// viewing direction (r0) and the true up (r1) back.
Quaternion OrientationOf(const Vector3& eye, const Vector3& target, const Vector3& up);

}  // namespace Navora
