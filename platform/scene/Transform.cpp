/*
 * Handles affine maps with the 3 x 3 part and the offset kept apart. ApplyDirection is the bare
 * matrix product and ApplyPoint adds the offset; Compose and Invert use them to find the offsets
 * of their results. Invert refuses maps by their Determinant, while ApplyToWindingNormal needs no
 * inverse and so takes singular maps too.
 */
#include "platform/scene/Transform.h"

#include <cmath>

namespace navora::platform::scene {

bool AffineTransform::IsIdentity() const {
    static const AffineTransform identity;
    // The comparison is exact, so a product that is off by one rounding step does not count as the
    // identity.
    for (int i = 0; i < 9; ++i) {
        if (linear[i] != identity.linear[i])
            return false;
    }
    return offset == Vector3();
}

AffineTransform Compose(const AffineTransform& outer, const AffineTransform& inner) {
    AffineTransform out;
    const double* a = outer.linear;
    const double* b = inner.linear;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.linear[3 * r + c] =
                a[3 * r] * b[c] + a[3 * r + 1] * b[3 + c] + a[3 * r + 2] * b[6 + c];
        }
    }
    // outer(inner(0)) is the combined offset, as the inner one must itself pass through the outer
    // linear part.
    out.offset = ApplyPoint(outer, inner.offset);
    return out;
}

Vector3 ApplyDirection(const AffineTransform& t, const Vector3& d) {
    const double* m = t.linear;
    return {m[0] * d.x + m[1] * d.y + m[2] * d.z, m[3] * d.x + m[4] * d.y + m[5] * d.z,
            m[6] * d.x + m[7] * d.y + m[8] * d.z};
}

Vector3 ApplyPoint(const AffineTransform& t, const Vector3& p) {
    return ApplyDirection(t, p) + t.offset;
}

double Determinant(const AffineTransform& t) {
    const double* m = t.linear;
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

Vector3 ApplyToWindingNormal(const AffineTransform& t, const Vector3& n) {
    // The rows of the cofactor matrix are cross products of the linear part's columns.
    const double* m = t.linear;
    const Vector3 c0(m[0], m[3], m[6]), c1(m[1], m[4], m[7]), c2(m[2], m[5], m[8]);
    const Vector3 r0 = Cross(c1, c2), r1 = Cross(c2, c0), r2 = Cross(c0, c1);
    // cof(M) = det(M) M^-T; its columns are r0, r1, r2.
    return r0 * n.x + r1 * n.y + r2 * n.z;
}

bool Invert(const AffineTransform& t, AffineTransform& out) {
    const double det = Determinant(t);
    double size = 0.0;
    for (double v : t.linear) size = std::fmax(size, std::fabs(v));
    // The determinant grows with the cube of the entries, so the limit does too: a uniform scale
    // of 1e-5 passes (1e-15 against 1e-27), while diag(1, 1, 1e-13) fails. The strict comparison
    // also rejects the all-zero matrix.
    if (!std::isfinite(det) || !(std::fabs(det) > 1e-12 * size * size * size))
        return false;
    const double* m = t.linear;
    AffineTransform inv;
    const double k = 1.0 / det;
    // These are the cofactors transposed, divided by the determinant.
    inv.linear[0] = (m[4] * m[8] - m[5] * m[7]) * k;
    inv.linear[1] = (m[2] * m[7] - m[1] * m[8]) * k;
    inv.linear[2] = (m[1] * m[5] - m[2] * m[4]) * k;
    inv.linear[3] = (m[5] * m[6] - m[3] * m[8]) * k;
    inv.linear[4] = (m[0] * m[8] - m[2] * m[6]) * k;
    inv.linear[5] = (m[2] * m[3] - m[0] * m[5]) * k;
    inv.linear[6] = (m[3] * m[7] - m[4] * m[6]) * k;
    inv.linear[7] = (m[1] * m[6] - m[0] * m[7]) * k;
    inv.linear[8] = (m[0] * m[4] - m[1] * m[3]) * k;
    // Solving world = M * local + offset for local gives the offset -M^-1 * offset.
    inv.offset = ApplyDirection(inv, t.offset) * -1.0;
    if (!std::isfinite(inv.offset.x) || !std::isfinite(inv.offset.y) ||
        !std::isfinite(inv.offset.z))
        return false;
    // Written only after the last read of `t`, so both arguments may be the same object.
    out = inv;
    return true;
}

}  // namespace navora::platform::scene
