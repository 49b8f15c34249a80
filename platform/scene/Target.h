// Target: an RGBA colour buffer with a depth buffer, the surface the rasteriser draws into.
// Rows are stored top row first; pixels are 32 bits holding the bytes R, G, B, A in memory
// order. Depth is stored reversed (1 - depth, larger is nearer) so that float precision is
// spent near the viewer.
#pragma once

#include <cstdint>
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

class Target {
public:
    Target() = default;
    // Negative sizes become 0; sides are clamped to kMaxTargetSide.
    Target(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Fills every pixel with the colour and resets depth to the far end.
    void Clear(Rgba8 colour);

    uint32_t* Pixels() { return colour_.data(); }
    const uint32_t* Pixels() const { return colour_.data(); }
    double* Depth() { return depth_.data(); }
    const double* Depth() const { return depth_.data(); }

    // The pixel at column x, row y counted from the top; transparent black outside.
    Rgba8 At(int x, int rowFromTop) const;
    // The pixel at view position (x, y), origin at the bottom left.
    Rgba8 AtView(int x, int y) const { return At(x, height_ - 1 - y); }

    // Copies the rectangle (x, y counted from the top-left) as R,G,B,A bytes, top row
    // first; parts outside the target read as 0. `out` holds w * h * 4 bytes.
    void ReadBack(int x, int y, int w, int h, uint8_t* out) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> colour_;
    std::vector<double> depth_;
};

}  // namespace navora::platform::scene
