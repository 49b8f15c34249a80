#include "render/ResourceImage.h"


#include "platform/canvas/Png.h"
#include "render/ImageNames.h"

namespace Navora {

namespace canvas = navora::platform::canvas;

namespace {

// One row of B, G, R, A pixels written as R, G, B, A.
void CopySwapped(const uint8_t* src, uint8_t* dst, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, src += 4, dst += 4) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
        dst[3] = src[3];
    }
}

}  // namespace

std::optional<canvas::ArgbImage> DecodeResourceImage(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    auto image = canvas::DecodePng(bytes.data(), bytes.size());
    if (!image || !image->IsValid()) return std::nullopt;
    return image;
}

std::optional<canvas::ArgbImage> DecodeImageResource(int imageId, const ResourceLookup& lookup) {
    const std::string_view name = ImageResourceName(imageId);
    if (name.empty() || !lookup) return std::nullopt;
    return DecodeResourceImage(lookup(name));
}

std::vector<uint8_t> ToTexturePixels(const canvas::ArgbImage& image) {
    if (!image.IsValid()) return {};
    const size_t w = static_cast<size_t>(image.width);
    const size_t rowBytes = w * 4u;
    std::vector<uint8_t> out(image.bytes.size());
    for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
        const size_t from = static_cast<size_t>(image.height) - 1u - y;
        CopySwapped(image.bytes.data() + from * rowBytes, out.data() + y * rowBytes, w);
    }
    return out;
}

std::unique_ptr<PixelIcon2D> MakePixelIcon(const canvas::ArgbImage& image) {
    if (!image.IsValid()) return nullptr;
    std::vector<uint8_t> swapped(image.bytes.size());
    CopySwapped(image.bytes.data(), swapped.data(), image.bytes.size() / 4u);
    return std::make_unique<PixelIcon2D>(image.width, image.height, swapped.data(), 0);
}

std::optional<TextureImage> DecodeTextureImage(int imageId, const ResourceLookup& lookup) {
    const auto image = DecodeImageResource(imageId, lookup);
    if (!image) return std::nullopt;
    return TextureImage{image->width, image->height, ToTexturePixels(*image)};
}

std::unique_ptr<PixelIcon2D> DecodePixelIcon(int imageId, const ResourceLookup& lookup) {
    const auto image = DecodeImageResource(imageId, lookup);
    return image ? MakePixelIcon(*image) : nullptr;
}

}  // namespace Navora
