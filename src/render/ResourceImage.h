// Decoding resource images: PNG bytes from the resource module become texture pixels or a
// PixelIcon2D. Decoded textures are shared by every renderer of the process through
// ResourceImageCache, so that each image is decoded once however many engines show it.
//
//   auto texture = DecodeTextureImage(imageId, lookup);   // lookup: resource name → bytes
//   if (texture) DefineTexture(imageId, texture->pixels.data(), texture->width, texture->height);
//
//   auto shared = ResourceImageCache::Process().Texture(module.Serial(), imageId, lookup);
//   // the same pixels for every caller while any of them holds them
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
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

// LoadPixelIcon's icon made from texture pixels (its rows the other way round). Null for an
// empty texture.
std::unique_ptr<PixelIcon2D> MakePixelIcon(const TextureImage& texture);

// Decoded textures, one per (resource module, image id), shared by all their users. An entry
// lives as long as someone holds its pixels and leaves the cache when the last holder lets go;
// pixels are never changed once decoded. Modules are told apart by a number that no other
// module of the process has (ResourceModule::Serial), so that a module loaded in place of
// another (a language change) never meets the pictures of the one before. Thread-safe.
class ResourceImageCache {
public:
    // Turns an image id into texture pixels; DecodeTextureImage unless a test gives another.
    using Decoder = std::function<std::optional<TextureImage>(int imageId, const ResourceLookup& lookup)>;

    ResourceImageCache();
    explicit ResourceImageCache(Decoder decoder);
    ResourceImageCache(const ResourceImageCache&) = delete;
    ResourceImageCache& operator=(const ResourceImageCache&) = delete;

    // The texture of the image id in module `moduleSerial`: the held pixels when someone holds
    // them, else decoded now (through lookup) and held by the caller. Null when the decode
    // fails; a failure is not remembered.
    std::shared_ptr<const TextureImage> Texture(uint64_t moduleSerial, int imageId, const ResourceLookup& lookup);
    // The same picture laid out as LoadPixelIcon's icons read it (rows top down), made once from
    // Texture's pixels and shared the same way (it holds the texture while it lives). Null when
    // the texture is.
    std::shared_ptr<const TextureImage> IconRows(uint64_t moduleSerial, int imageId, const ResourceLookup& lookup);

    // Entries whose pixels someone holds.
    size_t Size() const;
    // Decodes made so far (successful or not).
    uint64_t DecodeCount() const;

    // The cache of this process, the one the renderers use.
    static ResourceImageCache& Process();

private:
    using Key = std::pair<uint64_t, int>;
    struct State {
        mutable std::mutex mutex;
        std::map<Key, std::weak_ptr<const TextureImage>> entries;
        std::map<Key, std::weak_ptr<const TextureImage>> iconEntries;  // IconRows
        uint64_t decodes = 0;
        Decoder decoder;
    };
    // Pixels may outlive the cache object (a scene freed after it): they hold the state.
    std::shared_ptr<State> state;

    // Held pixels of `key` in `entries` (under the lock), else what make gives, entered; the
    // pixels made hold `keep` while they live.
    using Entries = std::map<Key, std::weak_ptr<const TextureImage>>;
    std::shared_ptr<const TextureImage> FindOrMake(Entries State::*entries, const Key& key,
                                                   const std::function<std::optional<TextureImage>()>& make,
                                                   std::shared_ptr<const void> keep = nullptr);
};

}  // namespace Navora
