// The process's shared cache of decoded resource images: one decode per (module, image id)
// while anyone holds the pixels, entries gone with their last holder, modules told apart by
// their serial numbers, failures not kept, pixels that outlive the cache object.
#include "render/ResourceImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace Navora {
namespace {

// A decoder that counts its calls and makes a 1 x 1 texture from the first two bytes the lookup
// finds under "picture" and the image id, so that each picture tells where it came from.
struct CountingDecoder {
    std::atomic<int> calls{0};
    bool fail = false;

    ResourceImageCache::Decoder Function() {
        return [this](int imageId, const ResourceLookup& lookup) -> std::optional<TextureImage> {
            ++calls;
            const auto bytes = lookup("picture");
            if (fail || bytes.size() < 2) return std::nullopt;
            return TextureImage{1, 1, {bytes[0], bytes[1], static_cast<uint8_t>(imageId), 255}};
        };
    }
};

// A module stand-in holding the two bytes its pictures are made of.
struct Bytes {
    std::vector<uint8_t> data;
    ResourceLookup Lookup() const {
        return [this](std::string_view) { return std::span<const uint8_t>(data); };
    }
};

class ResourceImageCacheTest : public ::testing::Test {
protected:
    CountingDecoder decoder;
    ResourceImageCache cache{decoder.Function()};
    Bytes english{{10, 20}};
    Bytes german{{30, 40}};
};

TEST_F(ResourceImageCacheTest, OneModuleAndIdIsDecodedOnceForAllHolders) {
    const auto first = cache.Texture(1, 5, english.Lookup());
    const auto second = cache.Texture(1, 5, english.Lookup());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(decoder.calls, 1);
    EXPECT_EQ(cache.DecodeCount(), 1u);
    EXPECT_EQ(cache.Size(), 1u);
    // Another id of the same module is a picture of its own.
    const auto other = cache.Texture(1, 6, english.Lookup());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other.get(), first.get());
    EXPECT_EQ(other->pixels, (std::vector<uint8_t>{10, 20, 6, 255}));
    EXPECT_EQ(cache.Size(), 2u);
}

TEST_F(ResourceImageCacheTest, TheEntryLeavesWithItsLastHolder) {
    auto first = cache.Texture(1, 5, english.Lookup());
    auto second = cache.Texture(1, 5, english.Lookup());
    first.reset();
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(second->pixels, (std::vector<uint8_t>{10, 20, 5, 255}));
    second.reset();
    EXPECT_EQ(cache.Size(), 0u);
    // Asked again, it is decoded again.
    const auto again = cache.Texture(1, 5, english.Lookup());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(decoder.calls, 2);
}

TEST_F(ResourceImageCacheTest, AModuleInPlaceOfAnotherNeverGetsItsPictures) {
    // The English picture is still held when the German module (another serial) asks for the
    // same id: it gets its own.
    const auto englishPicture = cache.Texture(1, 1, english.Lookup());
    const auto germanPicture = cache.Texture(2, 1, german.Lookup());
    ASSERT_NE(englishPicture, nullptr);
    ASSERT_NE(germanPicture, nullptr);
    EXPECT_EQ(englishPicture->pixels, (std::vector<uint8_t>{10, 20, 1, 255}));
    EXPECT_EQ(germanPicture->pixels, (std::vector<uint8_t>{30, 40, 1, 255}));
    EXPECT_EQ(decoder.calls, 2);
    EXPECT_EQ(cache.Size(), 2u);
}

TEST_F(ResourceImageCacheTest, AFailedDecodeIsNotKept) {
    decoder.fail = true;
    EXPECT_EQ(cache.Texture(1, 5, english.Lookup()), nullptr);
    EXPECT_EQ(cache.Size(), 0u);
    decoder.fail = false;
    const auto texture = cache.Texture(1, 5, english.Lookup());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(decoder.calls, 2);
}

TEST_F(ResourceImageCacheTest, ThreadsAskingAtOnceShareOneDecode) {
    constexpr int kThreads = 8;
    std::vector<std::shared_ptr<const TextureImage>> got(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] { got[i] = cache.Texture(3, 9, english.Lookup()); });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(decoder.calls, 1);
    for (const auto& texture : got) EXPECT_EQ(texture.get(), got[0].get());
}

// Icon rows: the texture's rows in the other order, made once for all holders, holding the
// texture while they live and gone with their last holder.
TEST(ResourceImageCacheIcons, IconRowsAreTheTextureUpsideDownSharedAndHoldingIt) {
    int decodes = 0;
    // A 1 x 2 texture: the bottom row (stored first) red, the top row blue.
    ResourceImageCache cache([&decodes](int, const ResourceLookup&) -> std::optional<TextureImage> {
        ++decodes;
        return TextureImage{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};
    });
    const ResourceLookup lookup = [](std::string_view) { return std::span<const uint8_t>(); };
    auto rows = cache.IconRows(1, 7, lookup);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->width, 1);
    EXPECT_EQ(rows->height, 2);
    EXPECT_EQ(rows->pixels, (std::vector<uint8_t>{0, 0, 255, 255, 255, 0, 0, 255}));
    EXPECT_EQ(cache.IconRows(1, 7, lookup).get(), rows.get());
    // The texture stays held by the rows: asking for it decodes nothing more.
    EXPECT_EQ(cache.Texture(1, 7, lookup)->pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(cache.Size(), 1u);
    rows.reset();
    EXPECT_EQ(cache.Size(), 0u);
    ASSERT_NE(cache.IconRows(1, 7, lookup), nullptr);
    EXPECT_EQ(decodes, 2);
}

TEST(ResourceImageCacheIcons, AFailedTextureGivesNoRows) {
    ResourceImageCache cache([](int, const ResourceLookup&) -> std::optional<TextureImage> { return std::nullopt; });
    EXPECT_EQ(cache.IconRows(1, 7, [](std::string_view) { return std::span<const uint8_t>(); }), nullptr);
    EXPECT_EQ(cache.Size(), 0u);
}

TEST(ResourceImageCacheLifetime, PixelsMayOutliveTheCache) {
    CountingDecoder decoder;
    Bytes bytes{{1, 2}};
    auto cache = std::make_unique<ResourceImageCache>(decoder.Function());
    auto texture = cache->Texture(1, 0, bytes.Lookup());
    ASSERT_NE(texture, nullptr);
    cache.reset();
    EXPECT_EQ(texture->pixels, (std::vector<uint8_t>{1, 2, 0, 255}));
    texture.reset();  // the release reaches the cache's state, which it kept alive
}

}  // namespace
}  // namespace Navora
