// TextureLevels: the smaller copies of a texture that minified drawing samples from.
//
// Level k + 1 halves level k in each direction (odd sides round up), every texel the
// alpha-weighted mean of the (up to) four it covers, so that transparent texels lend no
// colour to their neighbours. A texture drawn n times smaller than it is samples the level
// closest to that size, where a stroke of a texel or two still shows instead of falling
// between the lookups.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace navora::platform::scene {

struct TextureView {
    const uint8_t* rgba = nullptr;  // not owned; width * height * 4 bytes, row 0 at v = 0
    int width = 0;
    int height = 0;
    // Levels 1, 2, ... (not owned; null when the texture has none).
    const TextureView* levels = nullptr;
    int levelCount = 0;
};

struct TextureLevels {
    // The pixels and views of levels 1 .. down to a side of 1, for the source they were
    // made from.
    const uint8_t* source = nullptr;
    int width = 0, height = 0;
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<TextureView> views;
};

// The levels of an RGBA image of the given size.
std::shared_ptr<const TextureLevels> MakeTextureLevels(const uint8_t* rgba, int width, int height);

}  // namespace navora::platform::scene
