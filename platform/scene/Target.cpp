#include "platform/scene/Target.h"

#include <algorithm>
#include <cstring>

namespace navora::platform::scene {

void Target::Resize(int width, int height) {
    width_ = std::clamp(width, 0, kMaxTargetSide);
    height_ = std::clamp(height, 0, kMaxTargetSide);
    const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    colour_.assign(n, 0u);
    depth_.assign(n, 0.0);
}

void Target::Clear(Rgba8 colour) {
    std::fill(colour_.begin(), colour_.end(), PackRgba(colour));
    std::fill(depth_.begin(), depth_.end(), 0.0);
}

Rgba8 Target::At(int x, int rowFromTop) const {
    if (x < 0 || rowFromTop < 0 || x >= width_ || rowFromTop >= height_)
        return {};
    return UnpackRgba(colour_[static_cast<size_t>(rowFromTop) * width_ + x]);
}

void Target::ReadBack(int x, int y, int w, int h, uint8_t* out) const {
    if (out == nullptr || w <= 0 || h <= 0)
        return;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const Rgba8 c = At(x + col, y + row);
            uint8_t* o = out + (static_cast<size_t>(row) * w + col) * 4;
            o[0] = c.r;
            o[1] = c.g;
            o[2] = c.b;
            o[3] = c.a;
        }
    }
}

}  // namespace navora::platform::scene
