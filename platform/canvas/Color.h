// Color: a straight (not premultiplied) colour with 8-bit alpha, red, green and blue.
#pragma once

#include <cstdint>

namespace navora::platform::canvas {

// Components 0..255, given in the order alpha, red, green, blue.
struct Color {
    uint8_t a = 0;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    constexpr Color() = default;
    constexpr Color(uint8_t a_, uint8_t r_, uint8_t g_, uint8_t b_) : a(a_), r(r_), g(g_), b(b_) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kTransparent{0, 0, 0, 0};

// How drawn pixels combine with what is already in the bitmap.
enum class Composite {
    SourceOver,  // blend by the drawn pixel's alpha
    SourceCopy,  // replace, alpha included (anti-aliased edges interpolate)
};

}  // namespace navora::platform::canvas
