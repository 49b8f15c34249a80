// Target: an RGBA colour buffer with a depth buffer, the surface the rasteriser draws into.
// Rows are stored top row first; pixels are 32 bits holding the bytes R, G, B, A in memory
// order.
//
// Depth is reversed (r = 1 - depth, larger is nearer) and kept as one 32-bit float key per
// pixel (DepthKey): a float order that follows r, with its precision where pictures need it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace navora::platform::scene {

// Sides above this are clamped; it keeps fixed-point raster coordinates in range.
inline constexpr int kMaxTargetSide = 8192;

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

inline uint32_t PackRgba(Rgba8 c) {
    return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) |
           (static_cast<uint32_t>(c.b) << 16) | (static_cast<uint32_t>(c.a) << 24);
}
inline Rgba8 UnpackRgba(uint32_t p) {
    return {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16),
            static_cast<uint8_t>(p >> 24)};
}

// The depth key of a reversed depth r: a float that orders as r does (a key is >= another
// when its r is, and equal keys mean r agrees to the key's precision), compared as a float.
//
// A plain float of r would spend its precision near r = 0 only, where a model's depths lie
// (r = near / eye depth), and keep about 6e-8 near r = 1, where overlays are layered in
// slices 5e-6 wide from r = 0.99 up, each holding its geometry within some 1e-9. So keys are
// made in three parts, each above the one before in float order:
//   r < 0.5: float(r) itself;
//   0.5 <= r < kDepthKeyAnchor: r in steps of 2^-24 above 0.5f (no layering happens there);
//   r >= kDepthKeyAnchor: the bits of float(r - anchor) above those, so that the precision
//   grows towards the anchor (about 1e-12 where the second slice starts).
// Far (r = 0) is key 0.
inline constexpr double kDepthKeyAnchor = 0.99;
inline constexpr uint32_t kDepthKeyMiddle = 0x3f000000u;             // the bits of 0.5f
inline constexpr uint32_t kDepthKeyUpper = kDepthKeyMiddle + (1u << 23);  // after the steps
inline float DepthKey(double r) {
    const float lower = static_cast<float>(r);
    if (!(lower >= 0.5f))
        return lower;
    const double t = r - kDepthKeyAnchor;
    uint32_t key;
    if (t < 0.0) {
        // t + 0.5 in [0.01, 0.5): at most 2^23 steps.
        key = kDepthKeyMiddle + static_cast<uint32_t>((t + 0.5) * 16777216.0);
    } else {
        // Keys saturate above r = anchor + 0.5, beyond any depth range.
        const float ft = static_cast<float>(t < 0.5 ? t : 0.5);
        uint32_t bits;
        std::memcpy(&bits, &ft, 4);
        key = kDepthKeyUpper + bits;
    }
    float out;
    std::memcpy(&out, &key, 4);
    return out;
}

// n copies of a 32-bit value, in vector stores (AVX2 where present, else SSE2).
void FillWords(uint32_t* out, size_t n, uint32_t value);

class Target {
public:
    Target() = default;
    // Negative sizes become 0; sides are clamped to kMaxTargetSide.
    Target(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }

    // Fills every pixel with the colour and resets depth to the far end.
    void Clear(Rgba8 colour) { ClearRows(0, height, colour); }
    // The same for rows [begin, end) (counted from the top; clamped to the target).
    void ClearRows(int begin, int end, Rgba8 colour);

    uint32_t* Pixels() { return colour.data(); }
    const uint32_t* Pixels() const { return colour.data(); }
    // Depth keys (DepthKey of the reversed depth), 0 at the far end.
    float* Depth() { return depth.data(); }
    const float* Depth() const { return depth.data(); }

    // The pixel at column x, row y counted from the top; transparent black outside.
    Rgba8 At(int x, int rowFromTop) const;
    // The pixel at view position (x, y), origin at the bottom left.
    Rgba8 AtView(int x, int y) const { return At(x, height - 1 - y); }

    // Copies the rectangle (x, y counted from the top-left) as R,G,B,A bytes, top row
    // first; parts outside the target read as 0. `out` holds w * h * 4 bytes.
    void ReadBack(int x, int y, int w, int h, uint8_t* out) const;

private:
    int width = 0;
    int height = 0;
    std::vector<uint32_t> colour;
    std::vector<float> depth;
};

}  // namespace navora::platform::scene
