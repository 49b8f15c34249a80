// SnapDirections: the 26 standard view directions (6 faces, 12 edges, 8 corners) of an axis
// basis, and the one nearest a viewing direction.
#pragma once

#include <array>

#include "core/Vector3.h"

namespace Navora {

struct SnapDirections {
    static constexpr int kCount = 26;
    static constexpr int kFaceCount = 6;

    // In axis coordinates, in this order: the six faces (+-1 on x, then y, then z, minus
    // first); the twelve edges (for j = 0, 1, 2 components j and (j + 1) mod 3 set to (-1, -1),
    // (-1, +1), (+1, -1), (+1, +1), the third 0); the eight corners (each component -1 or +1, x
    // varying slowest). Axis coordinates (a, b, c) become front * a + up * b + side * c; edge
    // and corner directions keep their length sqrt 2 or sqrt 3.
    static SnapDirections FromBasis(const Vector3& front, const Vector3& up, const Vector3& side);

    // Among the faces (facesOnly) or all 26, the direction d that maximises
    // Dot(-Normalize(d), v); the first wins a tie. Returned unnormalised: -d is the viewing
    // direction that looks at the centre from d.
    Vector3 Nearest(const Vector3& v, bool facesOnly) const;

    std::array<Vector3, kCount> directions;
};

}  // namespace Navora
