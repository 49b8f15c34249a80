/*
 * Converts camera directions to quaternions and back, and combines and interpolates them.
 * OrientationOf builds an orthonormal basis with CameraBasis, passes its rows to FromBasis and
 * normalises the result; Slerp can then blend two such orientations, and ToBasis returns the view
 * vectors. Rotate uses the transpose of ToBasis, which fixes the sense of turn that FromAxisAngle
 * and FromTo must agree with.
 */
#include "motion/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Navora {

// A quarter turn about z gives w = z = 0.707, and Rotate then takes (1, 0, 0) to (0, -1, 0).
Quaternion FromAxisAngle(const Vector3& axis, double angleRad) {
    const double s = std::sin(angleRad / 2.0);
    return {std::cos(angleRad / 2.0), axis.x * s, axis.y * s, axis.z * s};
}

Basis3 ToBasis(const Quaternion& q) {
    const double w = q.w;
    const double x = q.x;
    const double y = q.y;
    const double z = q.z;
    return {
        {1.0 - 2.0 * (y * y + z * z), 2.0 * (x * y - w * z), 2.0 * (x * z + w * y)},
        {2.0 * (x * y + w * z), 1.0 - 2.0 * (x * x + z * z), 2.0 * (y * z - w * x)},
        {2.0 * (x * z - w * y), 2.0 * (y * z + w * x), 1.0 - 2.0 * (x * x + y * y)},
    };
}

Quaternion FromBasis(const Vector3& r0, const Vector3& r1, const Vector3& r2) {
    const double m[3][3] = {{r0.x, r0.y, r0.z}, {r1.x, r1.y, r1.z}, {r2.x, r2.y, r2.z}};
    const double trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    if (trace > 0.0) {
        // For a rotation matrix s is 2w, and each difference of mirrored elements is 4w times a
        // component, which k reduces to that component. The identity has trace 3, so s is 2 and w
        // is 1.
        const double s = std::sqrt(trace + 1.0);
        const double k = 0.5 / s;
        q.w = s / 2.0;
        q.x = (m[2][1] - m[1][2]) * k;
        q.y = (m[0][2] - m[2][0]) * k;
        q.z = (m[1][0] - m[0][1]) * k;
        return q;
    }
    int i = 0;
    if (m[1][1] > m[0][0]) {
        i = 1;
    }
    if (m[2][2] > m[i][i]) {
        i = 2;
    }
    // j and l follow i cyclically, which keeps the signs of the differences for w right. A half
    // turn about z has the diagonal (-1, -1, 1): i is 2, s is 2, z becomes 1 and w 0.
    const int j = (i + 1) % 3;
    const int l = (j + 1) % 3;
    // With the largest diagonal element first and a trace of at most 0 the radicand is at
    // least 1, so s never vanishes.
    const double s = std::sqrt(m[i][i] - m[j][j] - m[l][l] + 1.0);
    const double k = 0.5 / s;
    double v[3];
    v[i] = s / 2.0;
    v[j] = (m[j][i] + m[i][j]) * k;
    v[l] = (m[l][i] + m[i][l]) * k;
    q.w = (m[l][j] - m[j][l]) * k;
    q.x = v[0];
    q.y = v[1];
    q.z = v[2];
    return q;
}

// The order matters: because Rotate applies the transpose, Rotate(Multiply(p, q), v) turns v by p
// first and then by q.
Quaternion Multiply(const Quaternion& p, const Quaternion& q) {
    return {
        p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z,
        p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
        p.w * q.y + p.y * q.w + p.z * q.x - p.x * q.z,
        p.w * q.z + p.z * q.w + p.x * q.y - p.y * q.x,
    };
}

Quaternion Inverse(const Quaternion& q) {
    const double n = Dot(q, q);
    if (n == 0.0) {
        return {0.0, 0.0, 0.0, 0.0};
    }
    return {q.w / n, -q.x / n, -q.y / n, -q.z / n};
}

Quaternion& Normalize(Quaternion& q) {
    const double length = std::sqrt(Dot(q, q));
    if (length > 0.00001) {
        q = q * (1.0 / length);
    } else {
        q = {0.0, 0.0, 0.0, 0.0};
    }
    return q;
}

Quaternion Slerp(double t, const Quaternion& a, Quaternion b) {
    // Rounding can push the dot product of unit quaternions just past 1, where acos would give
    // NaN.
    double c = std::clamp(Dot(a, b), -1.0, 1.0);
    if (c < 0.0) {
        c = -c;
        b = -b;
    }
    const double theta = std::acos(c);
    // Near zero the division by sin(theta) breaks down. The sign flip above keeps theta at or
    // below 90 degrees, so the sine does not vanish at the far end.
    if (std::fabs(theta) >= 0.00001) {
        const double s = std::sin(theta);
        return a * (std::sin((1.0 - t) * theta) / s) + b * (std::sin(t * theta) / s);
    }
    return a * (1.0 - t) + b * t;
}

Quaternion FromTo(const Vector3& a, const Vector3& b) {
    const Vector3 h = Normalized(a + b);
    const double w = Dot(a, h);
    if (w != 0.0) {
        // Half the angle lies between a and h. The product is h x a, not a x h, to suit Rotate's
        // transpose: from (1, 0, 0) to (0, 1, 0) it gives w = 0.707 and z = -0.707.
        const Vector3 v = Cross(h, a);
        return {w, v.x, v.y, v.z};
    }
    // Opposite vectors: a half turn about an axis perpendicular to a.
    if (std::fabs(a.y) <= std::fabs(a.x)) {
        // The chosen pair includes the larger of x and y, so n is zero only when a is the zero
        // vector.
        const double n = std::sqrt(a.x * a.x + a.z * a.z);
        if (n > 0.0) {
            return {0.0, -a.z / n, 0.0, a.x / n};
        }
    } else {
        const double n = std::sqrt(a.y * a.y + a.z * a.z);
        if (n > 0.0) {
            return {0.0, 0.0, a.z / n, -a.y / n};
        }
    }
    return {};  // a is the zero vector: no turn
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    const Basis3 m = ToBasis(q);
    // The transpose times v: the rows of the matrix are the columns here.
    return m.r0 * v.x + m.r1 * v.y + m.r2 * v.z;
}

Basis3 CameraBasis(const Vector3& eye, const Vector3& target, const Vector3& up) {
    Basis3 b;
    b.r0 = Normalized(target - eye);
    b.r2 = Normalized(Cross(b.r0, up));
    if (Length(b.r2) == 0.0) {
        // Without a right vector the rows are no rotation and the orientation built from them
        // would not look along r0.
        b.r2 = Normalized(Cross(b.r0, AnyPerpendicular(b.r0)));
    }
    // In this order r0 x r1 = r2, so the rows form a rotation and not a mirror image, as FromBasis
    // needs.
    b.r1 = Normalized(Cross(b.r2, b.r0));
    return b;
}

Quaternion OrientationOf(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // With eye and target equal the rows are zero; FromBasis then gives x = 0.5 and the rest 0,
    // which normalises to (0, 1, 0, 0), not to the identity.
    const Basis3 b = CameraBasis(eye, target, up);
    return Normalized(FromBasis(b.r0, b.r1, b.r2));
}

}  // namespace Navora
