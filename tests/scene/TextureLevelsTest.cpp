// Minified textures: the levels are alpha-weighted halvings, and a texture drawn several times
// smaller than it is shows each pixel's mean over the texels it covers (a thin stroke keeps
// its share of the pixel instead of falling between lookups), while one drawn at its own
// size still shows its texels one for one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Rasteriser.h"
#include "platform/scene/TextureLevels.h"
#include "platform/scene/WorkerPool.h"

namespace navora::platform::scene {
namespace {

TEST(TextureLevelsTest, HalvingWeighsColoursByAlpha) {
    // One opaque red texel among three transparent black ones.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto levels = MakeTextureLevels(rgba.data(), 2, 2);
    ASSERT_EQ(levels->views.size(), 1u);
    const uint8_t* t = levels->views[0].rgba;
    EXPECT_EQ(t[0], 255);  // the colour of what is there, not darkened by empty texels
    EXPECT_EQ(t[1], 0);
    EXPECT_EQ(t[3], 64);  // a quarter covered: round(255 / 4)
}

TEST(TextureLevelsTest, OddSidesRoundUpDownToOne) {
    const std::vector<uint8_t> rgba(5 * 3 * 4, 200);
    const auto levels = MakeTextureLevels(rgba.data(), 5, 3);
    // 5 x 3 -> 3 x 2 -> 2 x 1 -> 1 x 1.
    ASSERT_EQ(levels->views.size(), 3u);
    EXPECT_EQ(levels->views[0].width, 3);
    EXPECT_EQ(levels->views[0].height, 2);
    EXPECT_EQ(levels->views[2].width, 1);
    EXPECT_EQ(levels->views[2].height, 1);
    EXPECT_EQ(levels->views[2].rgba[0], 200);
}

struct MinifyCase {
    std::string name;
    int drawnSide;  // pixels the 128-texel texture is drawn on
};

class MinifyTest : public ::testing::TestWithParam<MinifyCase> {};

// White with a black stroke one texel wide in every eighth column.
std::vector<uint8_t> Stripes(int side) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; x += 8) {
            uint8_t* t = &rgba[(static_cast<size_t>(y) * side + x) * 4];
            t[0] = t[1] = t[2] = 0;
        }
    }
    return rgba;
}

TEST_P(MinifyTest, PixelsShowTheMeanOfTheirTexels) {
    constexpr int kTexture = 128;
    const int side = GetParam().drawnSide;
    const std::vector<uint8_t> rgba = Stripes(kTexture);
    const auto levels = MakeTextureLevels(rgba.data(), kTexture, kTexture);
    Target target(side, side);
    Rasteriser raster;
    const Rgba8 grey{90, 90, 90, 255};
    raster.Begin(&target, &grey);
    RasterState st;
    st.clipX1 = side, st.clipY1 = side;
    st.texture = {rgba.data(), kTexture, kTexture, levels->views.data(),
                  static_cast<int>(levels->views.size())};
    const uint32_t state = raster.AddState(st);
    auto corner = [&](float x, float y) {
        RasterVertex v;
        v.x = x * side, v.y = y * side, v.u = x, v.v = y, v.depth = 0.25;
        return v;
    };
    const float white[4] = {1, 1, 1, 1};
    raster.AddTriangle(state, corner(0, 0), corner(1, 0), corner(1, 1), white);
    raster.AddTriangle(state, corner(0, 0), corner(1, 1), corner(0, 1), white);
    WorkerPool pool(1);
    raster.Finish(pool);
    // The reference: the mean of the texels under each pixel, by counting.
    const int per = kTexture / side;
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            double sum = 0.0;
            for (int ty = row * per; ty < (row + 1) * per; ++ty)
                for (int tx = col * per; tx < (col + 1) * per; ++tx)
                    sum += rgba[(static_cast<size_t>(ty) * kTexture + tx) * 4];
            const double mean = sum / (per * per);
            ASSERT_NEAR(target.At(col, row).r, mean, 2.0) << "pixel " << col << ", " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MinifyTest,
                         ::testing::Values(MinifyCase{"own_size", 128}, MinifyCase{"half", 64},
                                           MinifyCase{"eighth", 16}, MinifyCase{"sixteenth", 8}),
                         [](const ::testing::TestParamInfo<MinifyCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace navora::platform::scene
