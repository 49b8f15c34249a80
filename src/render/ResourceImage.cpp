/*
 * Turns PNG resource bytes into pixels the renderer can use and shares the results between its
 * users. An image id becomes a resource name, the lookup gives that name's bytes, and the decoded
 * B, G, R, A image is then either swapped and flipped into a texture or only swapped into an icon.
 * The cache holds weak pointers in two maps, textures and icon rows, behind one mutex; the
 * callers' shared pointers keep the pixels alive, and the deleter of the last one removes the
 * entry. Icon rows are built from the cached texture, so the texture must be fetched before them.
 */
#include "render/ResourceImage.h"

#include <algorithm>

#include "platform/canvas/Png.h"
#include "render/ImageNames.h"

namespace Navora {

namespace canvas = navora::platform::canvas;

namespace {

// One row of B, G, R, A pixels written as R, G, B, A.
void CopySwapped(const uint8_t* src, uint8_t* dst, size_t pixels) {
    // Bytes 10, 20, 30, 255 come out as 30, 20, 10, 255. The two buffers must not overlap: in
    // place, dst[0] would overwrite the blue byte before dst[2] reads it.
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
    // Calling an empty std::function throws, so a missing lookup is caught here and ends like an
    // id without a name.
    if (name.empty() || !lookup) return std::nullopt;
    return DecodeResourceImage(lookup(name));
}

std::vector<uint8_t> ToTexturePixels(const canvas::ArgbImage& image) {
    if (!image.IsValid()) return {};
    const size_t w = static_cast<size_t>(image.width);
    const size_t rowBytes = w * 4u;
    std::vector<uint8_t> out(image.bytes.size());
    for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
        // With height 3, output rows 0, 1, 2 read source rows 2, 1, 0. The copy relies on the
        // image holding height rows of exactly width * 4 bytes, without padding.
        const size_t from = static_cast<size_t>(image.height) - 1u - y;
        CopySwapped(image.bytes.data() + from * rowBytes, out.data() + y * rowBytes, w);
    }
    return out;
}

std::unique_ptr<PixelIcon2D> MakePixelIcon(const canvas::ArgbImage& image) {
    if (!image.IsValid()) return nullptr;
    // Written straight into the icon's own buffer: icons are made at every attachment.
    auto swapped = std::make_unique_for_overwrite<uint8_t[]>(image.bytes.size());
    // The row order stays, so the whole buffer is swapped as one run of size / 4 pixels.
    CopySwapped(image.bytes.data(), swapped.get(), image.bytes.size() / 4u);
    return std::make_unique<PixelIcon2D>(image.width, image.height, std::move(swapped), 0);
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

std::unique_ptr<PixelIcon2D> MakePixelIcon(const TextureImage& texture) {
    const size_t rowBytes = static_cast<size_t>(texture.width) * 4u;
    // A 2 × 3 texture has 8 bytes a row and must hold exactly 24. The signs are tested first,
    // because a negative width would already have wrapped to a huge rowBytes.
    if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() != rowBytes * static_cast<size_t>(texture.height)) {
        return nullptr;
    }
    // Texture pixels are already R, G, B, A; only the row order differs. The rows are copied
    // once, into the buffer the icon takes over.
    auto rows = std::make_unique_for_overwrite<uint8_t[]>(texture.pixels.size());
    for (size_t y = 0; y < static_cast<size_t>(texture.height); ++y) {
        const size_t from = static_cast<size_t>(texture.height) - 1u - y;
        std::copy_n(texture.pixels.data() + from * rowBytes, rowBytes, rows.get() + y * rowBytes);
    }
    return std::make_unique<PixelIcon2D>(texture.width, texture.height, std::move(rows), 0);
}

// --- the shared cache ----------------------------------------------------------------------

ResourceImageCache::ResourceImageCache() : ResourceImageCache(DecodeTextureImage) {}

ResourceImageCache::ResourceImageCache(Decoder decoder) : state(std::make_shared<State>()) {
    state->decoder = std::move(decoder);
}

std::shared_ptr<const TextureImage> ResourceImageCache::Texture(uint64_t moduleSerial, int imageId,
                                                                const ResourceLookup& lookup) {
    // The lambda runs inside FindOrMake with the mutex held, which is why the counter needs no
    // lock of its own. For the same reason neither the decoder nor the lookup may call back into
    // this cache: the mutex is not recursive. The count goes up before the decode, so failures are
    // counted too, and so is a call without a decoder, which gives null.
    return FindOrMake(&State::entries, Key{moduleSerial, imageId}, [&]() -> std::optional<TextureImage> {
        ++state->decodes;
        return state->decoder ? state->decoder(imageId, lookup) : std::nullopt;
    });
}

std::shared_ptr<const TextureImage> ResourceImageCache::IconRows(uint64_t moduleSerial, int imageId,
                                                                 const ResourceLookup& lookup) {
    {
        // The lock's block must end before Texture is called, since Texture takes the same mutex.
        // An expired entry counts as absent and falls through to a new build.
        std::lock_guard<std::mutex> lock(state->mutex);
        const auto found = state->iconEntries.find(Key{moduleSerial, imageId});
        if (found != state->iconEntries.end()) {
            if (auto held = found->second.lock()) return held;
        }
    }
    // The texture first (its own lock); the icon rows hold it so that it stays shared too.
    const std::shared_ptr<const TextureImage> texture = Texture(moduleSerial, imageId, lookup);
    if (!texture) return nullptr;
    // The mutex was free for a moment since the first search, so another thread may have entered
    // the rows by now; FindOrMake searches again and then returns those without running the
    // lambda. The last argument ties the texture's life to the new rows.
    return FindOrMake(&State::iconEntries, Key{moduleSerial, imageId}, [&]() -> std::optional<TextureImage> {
        const size_t rowBytes = static_cast<size_t>(texture->width) * 4u;
        // The cache accepts decoders other than the default one, so the sizes are checked before
        // the row copies depend on them.
        if (texture->width <= 0 || texture->height <= 0 ||
            texture->pixels.size() != rowBytes * static_cast<size_t>(texture->height)) {
            return std::nullopt;
        }
        TextureImage rows{texture->width, texture->height, std::vector<uint8_t>(texture->pixels.size())};
        for (size_t y = 0; y < static_cast<size_t>(texture->height); ++y) {
            const size_t from = static_cast<size_t>(texture->height) - 1u - y;
            std::copy_n(texture->pixels.data() + from * rowBytes, rowBytes, rows.pixels.data() + y * rowBytes);
        }
        return rows;
    }, texture);
}

std::shared_ptr<const TextureImage> ResourceImageCache::FindOrMake(Entries State::*entries, const Key& key,
                                                                   const std::function<std::optional<TextureImage>()>& make,
                                                                   std::shared_ptr<const void> keep) {
    std::lock_guard<std::mutex> lock(state->mutex);
    // The member pointer selects the texture map or the icon map; the same mutex guards both.
    Entries& map = (*state).*entries;
    const auto found = map.find(key);
    if (found != map.end()) {
        if (auto held = found->second.lock()) return held;
    }
    // Making under the lock keeps two engines attaching at once from decoding the same image
    // twice.
    std::optional<TextureImage> decoded = make();
    // Nothing is entered on failure, so the next request for this key tries again.
    if (!decoded) return nullptr;
    // The last holder's release takes the entry out, unless a newer entry has taken its place.
    std::shared_ptr<State> owner = state;
    // The deleter owns the state, so the mutex and maps it needs still exist after the cache
    // object is gone. It also owns `keep`, which is let go with the deleter object and not under
    // the lock below; releasing a texture for the last time takes this same mutex.
    std::shared_ptr<const TextureImage> texture(new TextureImage(std::move(*decoded)),
                                                [owner, key, entries, keep](const TextureImage* image) {
                                                    {
                                                        // The use count reaches zero before this lock is
                                                        // taken. In between, another thread can find the
                                                        // entry expired and store new pixels under the same
                                                        // key; the expired() test then leaves that live
                                                        // entry alone.
                                                        std::lock_guard<std::mutex> release(owner->mutex);
                                                        Entries& held = (*owner).*entries;
                                                        const auto it = held.find(key);
                                                        if (it != held.end() && it->second.expired()) {
                                                            held.erase(it);
                                                        }
                                                    }
                                                    delete image;
                                                });
    map[key] = texture;
    return texture;
}

size_t ResourceImageCache::Size() const {
    std::lock_guard<std::mutex> lock(state->mutex);
    // Only textures are counted. Icon rows add nothing themselves, but each set keeps its
    // texture's entry alive.
    return state->entries.size();
}

uint64_t ResourceImageCache::DecodeCount() const {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->decodes;
}

ResourceImageCache& ResourceImageCache::Process() {
    // A function-local static is constructed once, on the first call, even when several threads
    // arrive together.
    static ResourceImageCache cache;
    return cache;
}

}  // namespace Navora
