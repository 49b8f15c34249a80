// The timeline's pictures in every language's module: the bracket leaves the thumbnail's square
// clear and is grey (blue once snapped), the borders frame a clear middle (grey inactive, blue
// active), and the placeholder is an opaque panel with the rewind sign in ink.
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/system/ResourceModule.h"
#include "render/ResourceImage.h"
#include "support/BuiltModules.h"

namespace navora::platform::system {
namespace {

using Navora::testing::BuiltLibraryDir;
using Navora::testing::BuiltModule;

class HistoryImages : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
        res = ResourceModule::Open(BuiltModule(GetParam(), "NavoraRes"));
        ASSERT_TRUE(res);
    }
    std::unique_ptr<ResourceModule> res;
};

bool IsBlue(const canvas::Color& p) { return p.b > p.r + 80; }
bool IsGrey(const canvas::Color& p) { return std::abs(p.b - p.r) < 30 && p.r < 200; }

// The most opaque pixel of row y between x0 and x1, inclusive.
canvas::Color Strongest(const canvas::ArgbImage& image, int y, int x0, int x1) {
    canvas::Color best = image.At(x0, y);
    for (int x = x0; x <= x1; ++x) {
        const auto p = image.At(x, y);
        // Ink over halo: the darkest of the opaque ones.
        if (p.a > 200 && (best.a <= 200 || p.r + p.g + p.b < best.r + best.g + best.b)) best = p;
    }
    return best;
}

TEST_P(HistoryImages, BracketsFrameAClearThumbnailSquare) {
    for (const auto& [name, snapped] : {std::pair{"HRbracket", false}, std::pair{"HRbracketS", true}}) {
        const auto image = Navora::DecodeResourceImage(res->FindImage(name));
        ASSERT_TRUE(image && image->IsValid()) << name;
        ASSERT_EQ(image->width, 128) << name;
        ASSERT_EQ(image->height, 128) << name;
        // The 64-pixel thumbnail sits in the middle (32..96) and shows through.
        for (int x : {34, 64, 94}) {
            for (int y : {34, 64, 94}) EXPECT_LT(image->At(x, y).a, 16) << name << " " << x << "," << y;
        }
        // The corner brackets stand just outside it, left and right of the centre row.
        const auto left = Strongest(*image, 64, 20, 31);
        const auto right = Strongest(*image, 64, 97, 108);
        ASSERT_GT(left.a, 200) << name;
        ASSERT_GT(right.a, 200) << name;
        EXPECT_EQ(IsBlue(left), snapped) << name;
        EXPECT_EQ(IsGrey(left), !snapped) << name;
        EXPECT_LT(image->At(2, 2).a, 16) << name;
    }
}

TEST_P(HistoryImages, BordersFrameAClearMiddle) {
    for (const auto& [name, active] : {std::pair{"HRborderI", false}, std::pair{"HRborderA", true}}) {
        const auto image = Navora::DecodeResourceImage(res->FindImage(name));
        ASSERT_TRUE(image && image->IsValid()) << name;
        ASSERT_EQ(image->width, 64) << name;
        ASSERT_EQ(image->height, 64) << name;
        EXPECT_LT(image->At(32, 32).a, 16) << name;
        EXPECT_LT(image->At(10, 50).a, 16) << name;
        const auto edge = Strongest(*image, 32, 0, 5);
        ASSERT_GT(edge.a, 200) << name;
        EXPECT_EQ(IsBlue(edge), active) << name;
        EXPECT_EQ(IsGrey(edge), !active) << name;
    }
}

TEST_P(HistoryImages, PlaceholderIsAPanelWithTheSignInInk) {
    const auto image = Navora::DecodeResourceImage(res->FindImage("HRrewind"));
    ASSERT_TRUE(image && image->IsValid());
    ASSERT_EQ(image->width, 64);
    ASSERT_EQ(image->height, 64);
    // Light and opaque between the edge and the sign, dark ink at the centre dot.
    const auto panel = image->At(8, 32);
    EXPECT_GT(panel.a, 240);
    EXPECT_GT(panel.r + panel.g + panel.b, 3 * 180);
    const auto dot = image->At(32, 32);
    EXPECT_GT(dot.a, 240);
    EXPECT_LT(dot.r + dot.g + dot.b, 3 * 120);
}

INSTANTIATE_TEST_SUITE_P(Languages, HistoryImages, ::testing::Values("en-US", "de-DE"),
                         [](const auto& info) { return std::string(info.param).replace(2, 1, ""); });

}  // namespace
}  // namespace navora::platform::system
