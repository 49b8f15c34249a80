// Rect2: an axis-aligned rectangle in view pixels (origin bottom left), as centre and half size.
#pragma once

#include "core/Vector3.h"

namespace Navora {

struct Rect2 {
    Point2 center;
    Point2 halfSize;

    constexpr Rect2() = default;
    constexpr Rect2(Point2 c, Point2 h) : center(c), halfSize(h) {}
    constexpr Rect2(double cx, double cy, double hw, double hh) : center(cx, cy), halfSize(hw, hh) {}

    constexpr double Left() const { return center.x - halfSize.x; }
    constexpr double Right() const { return center.x + halfSize.x; }
    constexpr double Bottom() const { return center.y - halfSize.y; }
    constexpr double Top() const { return center.y + halfSize.y; }
    constexpr double Width() const { return 2.0 * halfSize.x; }
    constexpr double Height() const { return 2.0 * halfSize.y; }
    // Inclusive on all four edges.
    constexpr bool Contains(Point2 p) const {
        return p.x >= Left() && p.x <= Right() && p.y >= Bottom() && p.y <= Top();
    }
    friend constexpr bool operator==(const Rect2& a, const Rect2& b) = default;
};

}  // namespace Navora
