// Material: what the renderer draws quads and edges with.
#pragma once

#include <cstdint>

namespace Navora {

// Image id that stands for "no image" throughout the library.
inline constexpr int32_t kNoImage = 172;

struct Material {
    float red = 1.0f;  // 0..1
    float green = 1.0f;
    float blue = 1.0f;
    float opacity = 1.0f;  // 0..1; transparency is 1 - opacity
    // Image id for faces (172 or negative: untextured); for the edge styles 2 selects a dotted line.
    int32_t textureId = kNoImage;
    int32_t style = 0;
    float edgeWeight = 1.0f;  // line weight for the edge styles
};

}  // namespace Navora
