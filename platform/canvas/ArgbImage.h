// ArgbImage: plain 32-bit pixels in memory, the form decoded and read-back images take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas/Color.h"

namespace navora::platform::canvas {

// Rows top to bottom, no padding; each pixel is four bytes B, G, R, A with straight alpha
// (the little-endian layout of a 0xAARRGGBB word).
struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;  // width * height * 4

    // True when both sides are positive and the buffer holds exactly their pixels.
    bool IsValid() const {
        return width > 0 && height > 0 &&
               bytes.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    }
    // The pixel at column x, row y (row 0 at the top); transparent outside or when invalid.
    Color At(int x, int y) const {
        if (!IsValid() || x < 0 || y < 0 || x >= width || y >= height) return kTransparent;
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
        return Color{bytes[i + 3], bytes[i + 2], bytes[i + 1], bytes[i]};
    }
    // Writes the pixel at (x, y); false outside or when invalid.
    bool Set(int x, int y, Color c) {
        if (!IsValid() || x < 0 || y < 0 || x >= width || y >= height) return false;
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
        bytes[i] = c.b;
        bytes[i + 1] = c.g;
        bytes[i + 2] = c.r;
        bytes[i + 3] = c.a;
        return true;
    }
};

// Largest side and pixel count any canvas image or bitmap may have; larger requests fail.
inline constexpr int kMaxImageSide = 16384;
inline constexpr size_t kMaxImagePixels = size_t{64} * 1024 * 1024;

// True when a width × height image is allowed (both positive, within the limits above).
inline bool ImageSizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<size_t>(width) * static_cast<size_t>(height) <= kMaxImagePixels;
}

// A transparent image of the given size; an empty (invalid) image when the size is not allowed.
inline ArgbImage MakeImage(int width, int height) {
    ArgbImage image;
    if (!ImageSizeAllowed(width, height)) return image;
    image.width = width;
    image.height = height;
    image.bytes.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    return image;
}

}  // namespace navora::platform::canvas
