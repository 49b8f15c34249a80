// Resource image bytes through the decode path the renderer takes: the bytes of an entry
// decoded as a texture and as a pixel icon. Whatever the bytes, a decoded image must hold
// exactly width * height pixels.
#include <cstdlib>
#include <span>

#include "render/ImageNames.h"
#include "render/ResourceImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const Navora::ResourceLookup lookup = [bytes](std::string_view) { return bytes; };
    if (const auto texture = Navora::DecodeTextureImage(0, lookup)) {
        if (texture->width <= 0 || texture->height <= 0 ||
            texture->pixels.size() != static_cast<size_t>(texture->width) * texture->height * 4) {
            std::abort();
        }
    }
    (void)Navora::DecodePixelIcon(1, lookup);
    return 0;
}
