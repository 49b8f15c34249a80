// Ramp01 and Smooth01: the library's clamped easing curves between two bounds.
#pragma once

#include <cmath>

namespace Navora {

// 0 at or below lo, 1 at or above hi, (x - lo) / (hi - lo) in between.
inline double Ramp01(double x, double lo, double hi) {
    if (x <= lo) {
        return 0.0;
    }
    if (x >= hi) {
        return 1.0;
    }
    return (x - lo) / (hi - lo);
}

// 0 at or below lo, 1 at or above hi, the sine ease-in-out (sin((r - 0.5) pi) + 1) / 2 of
// r = (x - lo) / (hi - lo) in between.
inline double Smooth01(double x, double lo, double hi) {
    if (x <= lo) {
        return 0.0;
    }
    if (x >= hi) {
        return 1.0;
    }
    constexpr double kPi = 3.141592653589793;
    return (std::sin(((x - lo) / (hi - lo) - 0.5) * kPi) + 1.0) / 2.0;
}

}  // namespace Navora
