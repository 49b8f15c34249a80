// Decoding resource images: PNG bytes from the resource module become texture pixels or a
// PixelIcon2D.
//
//   auto texture = DecodeTextureImage(imageId, lookup);   // lookup: resource name → bytes
//   if (texture) DefineTexture(imageId, texture->pixels.data(), texture->width, texture->height);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/canvas/ArgbImage.h"
#include "render/Icons.h"

namespace Navora {

// Finds the bytes of a "DATA" resource by name; an empty span when there is no such entry.
using ResourceLookup = std::function<std::span<const uint8_t>(std::string_view name)>;

// Pixels ready for a texture: rows bottom-up, each pixel R, G, B, A.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

// Decodes image bytes; std::nullopt for empty, corrupt or truncated data and for a zero size.
std::optional<navora::platform::canvas::ArgbImage> DecodeResourceImage(std::span<const uint8_t> bytes);

// The image's bytes of the entry an image id names (ImageNames.h), decoded; std::nullopt for ids
// outside 0..170, a missing lookup or entry, or a failed decode.
std::optional<navora::platform::canvas::ArgbImage> DecodeImageResource(int imageId, const ResourceLookup& lookup);

// Texture order: rows copied from the last to the first, bytes 0 and 2 of every pixel swapped
// (B, G, R, A becomes R, G, B, A). Empty for an invalid image.
std::vector<uint8_t> ToTexturePixels(const navora::platform::canvas::ArgbImage& image);

// LoadPixelIcon's order: rows as they are, bytes 0 and 2 swapped, channel order 0. Null for an
// invalid image. The caller owns the icon.
std::unique_ptr<PixelIcon2D> MakePixelIcon(const navora::platform::canvas::ArgbImage& image);

// The two loads the renderer makes of an image id: a texture, or an icon kept in memory.
std::optional<TextureImage> DecodeTextureImage(int imageId, const ResourceLookup& lookup);
std::unique_ptr<PixelIcon2D> DecodePixelIcon(int imageId, const ResourceLookup& lookup);

}  // namespace Navora
