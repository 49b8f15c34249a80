/*
 * Builds the 26 directions in axis coordinates, maps them through the given basis, and answers
 * nearest-direction queries by a linear scan that relies on the faces being stored first.
 */
#include "motion/SnapDirections.h"

namespace Navora {

SnapDirections SnapDirections::FromBasis(const Vector3& front, const Vector3& up, const Vector3& side) {
    std::array<std::array<double, 3>, kCount> local{};
    int n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (double sign : {-1.0, 1.0}) {
            local[n] = {0.0, 0.0, 0.0};
            local[n][axis] = sign;
            ++n;
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (double a : {-1.0, 1.0}) {
            for (double b : {-1.0, 1.0}) {
                local[n] = {0.0, 0.0, 0.0};
                // The modulo wraps the last pair round: j = 2 sets components 2 and 0.
                local[n][j] = a;
                local[n][(j + 1) % 3] = b;
                ++n;
            }
        }
    }
    for (double x : {-1.0, 1.0}) {
        for (double y : {-1.0, 1.0}) {
            for (double z : {-1.0, 1.0}) {
                local[n] = {x, y, z};
                ++n;
            }
        }
    }
    SnapDirections snap;
    for (int i = 0; i < kCount; ++i) {
        snap.directions[i] = front * local[i][0] + up * local[i][1] + side * local[i][2];
    }
    return snap;
}

Vector3 SnapDirections::Nearest(const Vector3& v, bool facesOnly) const {
    const int count = facesOnly ? kFaceCount : kCount;
    int best = 0;
    double bestDot = Dot(-Normalized(directions[0]), v);
    for (int i = 1; i < count; ++i) {
        // Unit length is needed for a fair comparison: on unit axes v = (-0.9, -0.3, -0.3) scores
        // 0.9 against face (1, 0, 0) and 0.87 against corner (1, 1, 1), which would score 1.5
        // unnormalised and win.
        const double d = Dot(-Normalized(directions[i]), v);
        if (d > bestDot) {
            bestDot = d;
            best = i;
        }
    }
    return directions[best];
}

}  // namespace Navora
