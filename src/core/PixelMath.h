// Safe conversion of computed pixel values to int: NaN counts as 0 and infinities and huge
// values are clamped to the int range, so no conversion is undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Navora {

// Truncates toward zero like a plain cast, within the int range.
inline int32_t ToPixel(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kMax = static_cast<double>(std::numeric_limits<int32_t>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<int32_t>::min());
    if (v >= kMax) return std::numeric_limits<int32_t>::max();
    if (v <= kMin) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Rounds up, within the int range.
inline int32_t CeilPixel(double v) { return ToPixel(std::ceil(v)); }

}  // namespace Navora
