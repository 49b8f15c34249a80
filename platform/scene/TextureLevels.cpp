// TextureLevels: halving with alpha-weighted means.
#include "platform/scene/TextureLevels.h"

#include <algorithm>

namespace navora::platform::scene {

// Each pass shrinks the level before it, not the source, until both sides are 1: 5 x 3 gives 3 x
// 2, 2 x 1 and 1 x 1. A null image, a non-positive size or a 1 x 1 image yields no levels. Only
// the pointer to the source is kept.
std::shared_ptr<const TextureLevels> MakeTextureLevels(const uint8_t* rgba, int width, int height) {
    auto out = std::make_shared<TextureLevels>();
    out->source = rgba;
    out->width = width;
    out->height = height;
    if (rgba == nullptr || width <= 0 || height <= 0)
        return out;
    const uint8_t* src = rgba;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        const int nw = (w + 1) / 2, nh = (h + 1) / 2;
        std::vector<uint8_t> level(static_cast<size_t>(nw) * nh * 4);
        for (int y = 0; y < nh; ++y) {
            // On an odd side the last index has no partner, so it is paired with itself: with h =
            // 5, y = 2 reads row 4 twice.
            const int y0 = 2 * y, y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < nw; ++x) {
                const int x0 = 2 * x, x1 = std::min(2 * x + 1, w - 1);
                const uint8_t* t[4] = {src + (static_cast<size_t>(y0) * w + x0) * 4,
                                       src + (static_cast<size_t>(y0) * w + x1) * 4,
                                       src + (static_cast<size_t>(y1) * w + x0) * 4,
                                       src + (static_cast<size_t>(y1) * w + x1) * 4};
                uint32_t alpha = 0, sum[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
                for (const uint8_t* p : t) {
                    alpha += p[3];
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += p[c] * p[3];
                        plain[c] += p[c];
                    }
                }
                uint8_t* d = level.data() + (static_cast<size_t>(y) * nw + x) * 4;
                for (int c = 0; c < 3; ++c) {
                    // Fully transparent texels keep the plain mean (nothing weighs them).
                    d[c] = static_cast<uint8_t>(alpha > 0 ? (sum[c] + alpha / 2) / alpha
                                                          : (plain[c] + 2) / 4);
                }
                d[3] = static_cast<uint8_t>((alpha + 2) / 4);
            }
        }
        out->pixels.push_back(std::move(level));
        // Growing `pixels` moves the inner vectors without moving their buffers, so this pointer
        // and the earlier views stay valid.
        src = out->pixels.back().data();
        w = nw, h = nh;
        out->views.push_back({src, w, h, nullptr, 0});
    }
    return out;
}

}  // namespace navora::platform::scene
