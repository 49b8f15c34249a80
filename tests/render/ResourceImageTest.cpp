/*
 * Checks the way from a resource module's PNG bytes to texture pixels and to a pixel icon. An
 * image id is turned into a resource name, a lookup over an in-memory map finds the bytes under
 * it, and the decoders make the picture from them. The texture stores its rows bottom up and the
 * icon top down, so the tests compare single pixels of one small drawn image, and also check that
 * an icon made from a texture equals the one decoded directly. The failure cases send bad ids,
 * bytes or lookups through both decoders and expect an empty result from each.
 */
#include "render/ResourceImage.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Png.h"
#include "render/ImageNames.h"

namespace nc = navora::platform::canvas;

namespace {

// The four pixels of the test image, rows top down, as (a, r, g, b).
constexpr nc::Color kTopLeft{255, 250, 10, 20};
// The four colours differ from each other in red, in green and in blue, so a swapped row, column
// or channel cannot pass unnoticed.
constexpr nc::Color kTopRight{255, 30, 240, 40};
constexpr nc::Color kBottomLeft{255, 50, 60, 230};
constexpr nc::Color kBottomRight{255, 70, 80, 90};

// A 2 × 2 PNG drawn through the canvas: each pixel a filled 1 × 1 square.
std::vector<uint8_t> CornersPng() {
    auto bmp = nc::Bitmap::Create(2, 2);
    EXPECT_NE(bmp, nullptr);
    // The squares lie on whole pixel borders, so each fill covers exactly one pixel; y grows
    // downwards here.
    bmp->FillPath(nc::Path::Rectangle(0, 0, 1, 1), kTopLeft, nc::Composite::SourceCopy);
    bmp->FillPath(nc::Path::Rectangle(1, 0, 1, 1), kTopRight, nc::Composite::SourceCopy);
    bmp->FillPath(nc::Path::Rectangle(0, 1, 1, 1), kBottomLeft, nc::Composite::SourceCopy);
    bmp->FillPath(nc::Path::Rectangle(1, 1, 1, 1), kBottomRight, nc::Composite::SourceCopy);
    return nc::EncodePng(bmp->ToImage());
}

// A resource module stand-in: named entries, a lookup that finds them.
struct Module {
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::vector<uint8_t>, std::less<>> entries;
    Navora::ResourceLookup Lookup() const {
        // The lookup holds a pointer to this Module and returns views into its vectors, so the
        // Module must outlive it and the entry must not change while a span is in use.
        return [this](std::string_view name) -> std::span<const uint8_t> {
            const auto it = entries.find(name);
            return it == entries.end() ? std::span<const uint8_t>() : std::span<const uint8_t>(it->second);
        };
    }
};

std::array<uint8_t, 4> Rgba(nc::Color c) { return {c.r, c.g, c.b, c.a}; }

// The index counts pixels, not bytes: index 2 reads bytes 8 to 11. It must be below pixels.size()
// / 4, which is why the tests assert the size first.
std::array<uint8_t, 4> PixelAt(const std::vector<uint8_t>& pixels, size_t index) {
    return {pixels[index * 4], pixels[index * 4 + 1], pixels[index * 4 + 2], pixels[index * 4 + 3]};
}

}  // namespace

TEST(ResourceImage, TextureRowsRunBottomUpInRgbaOrder) {
    Module module;
    module.entries["FThome"] = CornersPng();
    const auto texture = Navora::DecodeTextureImage(7, module.Lookup());  // 7 is "FThome"
    ASSERT_TRUE(texture.has_value());
    ASSERT_EQ(texture->width, 2);
    ASSERT_EQ(texture->height, 2);
    ASSERT_EQ(texture->pixels.size(), 16u);
    // The first texture row is the image's bottom row.
    EXPECT_EQ(PixelAt(texture->pixels, 0), Rgba(kBottomLeft));
    EXPECT_EQ(PixelAt(texture->pixels, 1), Rgba(kBottomRight));
    // With two pixels to a row, index 2 starts the second stored row, the image's top.
    EXPECT_EQ(PixelAt(texture->pixels, 2), Rgba(kTopLeft));
    EXPECT_EQ(PixelAt(texture->pixels, 3), Rgba(kTopRight));
}

TEST(ResourceImage, PixelIconKeepsRowsAndSwapsBytes) {
    Module module;
    module.entries["FTcompass"] = CornersPng();
    const auto icon = Navora::DecodePixelIcon(4, module.Lookup());  // 4 is "FTcompass"
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->GetPixelWidth(), 2);
    ASSERT_EQ(icon->GetPixelHeight(), 2);
    EXPECT_EQ(icon->GetChannelOrder(), 0);
    // 2 × 2 pixels of 4 bytes make 16; the size asserts above must hold before the raw pointer is
    // read this far.
    const std::vector<uint8_t> pixels(icon->GetPixels(), icon->GetPixels() + 16);
    EXPECT_EQ(PixelAt(pixels, 0), Rgba(kTopLeft));
    EXPECT_EQ(PixelAt(pixels, 1), Rgba(kTopRight));
    EXPECT_EQ(PixelAt(pixels, 2), Rgba(kBottomLeft));
    EXPECT_EQ(PixelAt(pixels, 3), Rgba(kBottomRight));

    // Read back through the hit test: the top-left pixel at the rectangle's top-left corner
    // (u 0 → column 0, v 0 → row 0), in red, green, blue.
    icon->SetRect(Navora::Rect2(1, 1, 1, 1));
    // The rectangle has its centre at (1, 1) and half sizes of 1, so it spans 0 to 2 both ways
    // and, with y upwards, (0, 2) is its top-left corner.
    Navora::Vector3 colour;
    ASSERT_TRUE(icon->GetPixelColor({0.0, 2.0}, colour));
    EXPECT_EQ(colour, Navora::Vector3(kTopLeft.r / 255.0, kTopLeft.g / 255.0, kTopLeft.b / 255.0));
}

TEST(ResourceImage, PixelIconFromTheTextureEqualsTheOneDecodedDirectly) {
    Module module;
    module.entries["FTcompass"] = CornersPng();
    const auto direct = Navora::DecodePixelIcon(4, module.Lookup());
    const auto texture = Navora::DecodeTextureImage(4, module.Lookup());
    ASSERT_NE(direct, nullptr);
    ASSERT_TRUE(texture.has_value());
    // The texture's rows are bottom up, so this conversion has to turn them over again to match
    // the direct icon byte for byte.
    const auto fromTexture = Navora::MakePixelIcon(*texture);
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_EQ(fromTexture->GetPixelWidth(), 2);
    EXPECT_EQ(fromTexture->GetPixelHeight(), 2);
    EXPECT_EQ(fromTexture->GetChannelOrder(), 0);
    EXPECT_EQ(std::vector<uint8_t>(fromTexture->GetPixels(), fromTexture->GetPixels() + 16),
              std::vector<uint8_t>(direct->GetPixels(), direct->GetPixels() + 16));
    // A texture whose pixels do not fill its size gives no icon.
    Navora::TextureImage cut = *texture;
    // 12 bytes are three pixels, while width and height still promise four.
    cut.pixels.resize(12);
    EXPECT_EQ(Navora::MakePixelIcon(cut), nullptr);
}

// Ways a load fails: each gives nothing, never a crash.
struct FailureCase {
    const char* name;
    int imageId;
    std::vector<uint8_t> bytes;  // stored under the id's name when the name exists
    bool withLookup;
};

class ResourceImageFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ResourceImageFailure, GivesNothing) {
    const FailureCase& c = GetParam();
    Module module;
    const std::string_view name = Navora::ImageResourceName(c.imageId);
    // An id without a name stores nothing, and neither does a case without bytes, so the lookup
    // then finds no entry.
    if (!name.empty() && !c.bytes.empty()) module.entries[std::string(name)] = c.bytes;
    const Navora::ResourceLookup lookup = c.withLookup ? module.Lookup() : Navora::ResourceLookup();
    EXPECT_FALSE(Navora::DecodeTextureImage(c.imageId, lookup).has_value());
    EXPECT_EQ(Navora::DecodePixelIcon(c.imageId, lookup), nullptr);
}

std::vector<uint8_t> Truncated() {
    std::vector<uint8_t> png = CornersPng();
    // Half the file keeps the PNG signature but loses the closing IEND chunk.
    png.resize(png.size() / 2);
    return png;
}

std::vector<uint8_t> Corrupted() {
    std::vector<uint8_t> png = CornersPng();
    // The signature takes 8 bytes, the chunk's length and type 4 each and the width bytes 16 to
    // 19, so byte 20 is the top byte of the height: 0 becomes 0xFF.
    png[20] ^= 0xFF;  // inside the IHDR chunk, which its CRC then no longer matches
    return png;
}

// The cases with odd ids carry a valid PNG, so only the id can make them fail. The names become
// test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceImageFailure,
    ::testing::Values(FailureCase{"MissingEntry", 0, {}, true},
                      FailureCase{"NoLookup", 0, CornersPng(), false},
                      FailureCase{"Truncated", 1, Truncated(), true},
                      FailureCase{"Corrupted", 2, Corrupted(), true},
                      FailureCase{"NotAnImage", 3, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, true},
                      FailureCase{"NegativeId", -1, CornersPng(), true},
                      FailureCase{"Id171", 171, CornersPng(), true},
                      FailureCase{"NoImageId172", 172, CornersPng(), true},
                      FailureCase{"Id173", 173, CornersPng(), true},
                      FailureCase{"FarId", 100000, CornersPng(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each stage reports failure in its own return type: an empty vector, a null icon, an empty
// optional.
TEST(ResourceImage, InvalidImagesConvertToNothing) {
    EXPECT_TRUE(Navora::ToTexturePixels(nc::ArgbImage{}).empty());
    EXPECT_EQ(Navora::MakePixelIcon(nc::ArgbImage{}), nullptr);
    EXPECT_FALSE(Navora::DecodeResourceImage({}).has_value());
}
