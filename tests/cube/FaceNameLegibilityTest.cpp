// The face names read at a glance on the normal cube: in every language built, each name of
// the face-text picture stands at least 9 pixels high on screen when its face is seen face
// on. The height on screen is the picture's ink height (rows with texels at least half
// opaque) times the pixels a texel covers there: the tile spans the face from -h to +h, and
// the fixture's projection of those two points gives the face's width on screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/ResourceModule.h"
#include "render/ResourceImage.h"
#include "support/BuiltModules.h"
#include "tests/cube/FacetorFixture.h"

namespace Navora::testing {
namespace {

using navora::platform::system::ResourceModule;

constexpr int kFaceTextImage = 1;  // "FTfacetext": six square tiles, one above the other
constexpr double kHalfSide = 0.095;  // the cube's half side (face and bevel)
constexpr double kLeastCapHeight = 9.0;

class FaceNameLegibility : public FacetorFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(FaceNameLegibility, EveryNameIsAtLeastNinePixelsHigh) {
    // Face on from the front, at the normal size (the fixture's).
    Look({0.0, 0.0, 1.0});
    const Point2 left = Project({-kHalfSide, 0.0, kHalfSide});
    const Point2 right = Project({kHalfSide, 0.0, kHalfSide});
    const double faceWidth = right.x - left.x;
    ASSERT_GT(faceWidth, 20.0) << "the face on screen";

    const auto module = ResourceModule::Open(BuiltModule(GetParam(), "NavoraRes"));
    ASSERT_NE(module, nullptr);
    const auto texture = DecodeTextureImage(kFaceTextImage, [&](std::string_view name) { return module->FindImage(name); });
    ASSERT_TRUE(texture.has_value());
    const int tile = texture->width;
    ASSERT_EQ(texture->height, 6 * tile);
    const double pixelsPerTexel = faceWidth / tile;
    for (int k = 0; k < 6; ++k) {
        int top = -1, bottom = -1;
        for (int y = 0; y < tile; ++y) {
            const uint8_t* row = &texture->pixels[(static_cast<size_t>(k) * tile + y) * tile * 4];
            bool ink = false;
            for (int x = 0; x < tile && !ink; ++x) ink = row[4 * x + 3] >= 128;
            if (ink) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
        ASSERT_GE(top, 0) << "tile " << k << " holds no name";
        const double onScreen = (bottom - top + 1) * pixelsPerTexel;
        EXPECT_GE(onScreen, kLeastCapHeight) << "tile " << k << ": " << bottom - top + 1 << " texels, face "
                                             << faceWidth << " px wide";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FaceNameLegibility, ::testing::Values("en-US", "de-DE"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace Navora::testing
