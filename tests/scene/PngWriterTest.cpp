/*
 * Writes rendered and hand-made images with WritePng and checks the results. The round trip draws
 * a half-red target, saves it, decodes the file through ReadPng and compares each byte with the
 * target's own ReadBack, so both must agree on row order and channel order. The second test
 * expects false for input that cannot be written.
 */
#include "platform/scene/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"

namespace navora::platform::scene {
namespace {

// Reads a PNG back as RGBA with libpng's simplified interface.
bool ReadPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
    png_image image{};
    // libpng rejects the struct unless the version is set before the read begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    // PNG_IMAGE_SIZE depends on the format, so that is set first; 48 x 32 RGBA needs 6144 bytes.
    rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

TEST(PngWriter, RoundTripsATargetTopRowFirst) {
    Database db;
    testing::Open2D(db, 48, 32);
    testing::Quad(db, 0, 16, 48, 32, 0, testing::FaceColour(1, 0, 0));  // upper half red
    Target t(48, 32);
    db.UpdateDisplay(db.FindSegment("/view"), t);
    const std::string path = ::testing::TempDir() + "scene_png_roundtrip.png";
    ASSERT_TRUE(WritePng(path, t));
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(ReadPng(path, w, h, px));
    ASSERT_EQ(w, 48);
    ASSERT_EQ(h, 32);
    std::vector<uint8_t> expected(48 * 32 * 4);
    t.ReadBack(0, 0, 48, 32, expected.data());
    EXPECT_TRUE(px == expected);
    // The file's first row is the picture's top: red.
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    // Green tells white from red here, as red is 255 in both.
    EXPECT_EQ(px[(31 * 48) * 4 + 1], 255);  // bottom row: white background
}

TEST(PngWriter, RefusesEmptyImagesAndUnwritablePaths) {
    const uint8_t px[4] = {1, 2, 3, 4};
    // The pixel pointer is valid, so only the zero width can cause the refusal.
    EXPECT_FALSE(WritePng(::testing::TempDir() + "empty.png", 0, 1, px));
    EXPECT_FALSE(WritePng(::testing::TempDir() + "null.png", 1, 1, nullptr));
    EXPECT_FALSE(WritePng("/nonexistent-directory/x.png", 1, 1, px));
    EXPECT_FALSE(WritePng(::testing::TempDir() + "t.png", Target(0, 0)));
}

}  // namespace
}  // namespace navora::platform::scene
