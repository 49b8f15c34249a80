#include "render/TextIconRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace ti = Navora::TextIcons;
namespace nc = navora::platform::canvas;

namespace Navora {

namespace {

nc::Font DialogFont(double size) {
    auto font = nc::Font::Create("MS Shell Dlg", size, nc::FontWeight::Regular);
    EXPECT_TRUE(font.has_value());
    return *font;
}

struct TruncateCase {
    const char* name;
    std::wstring text;
    size_t n;
    std::wstring expected;
};

class Truncate : public ::testing::TestWithParam<TruncateCase> {};

TEST_P(Truncate, KeepsNMinusThreeCharacters) {
    EXPECT_EQ(ti::Truncate(GetParam().text, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Truncate,
    ::testing::Values(TruncateCase{"Thirteen", L"ABCDEFGHIJKLM", 14, L"ABCDEFGHIJKLM"},
                      // 14 characters reach the limit: the first 11 and "...".
                      TruncateCase{"Fourteen", L"ABCDEFGHIJKLMN", 14, L"ABCDEFGHIJK..."},
                      TruncateCase{"Fifteen", L"ABCDEFGHIJKLMNO", 14, L"ABCDEFGHIJK..."},
                      // The 11 kept are "  Front vie" and "Top front  ": spaces at their ends go.
                      TruncateCase{"LeadingSpaces", L"  Front view label", 14, L"Front vie..."},
                      TruncateCase{"TrailingSpaceOfCut", L"Top front  and more", 14, L"Top front..."},
                      TruncateCase{"TitleAt19", L"0123456789012345678", 19, L"0123456789012345..."},
                      TruncateCase{"TitleAt18", L"012345678901234567", 19, L"012345678901234567"},
                      TruncateCase{"Empty", L"", 14, L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextIconMeasure, WrappedHasTheMinimumBox) {
    const nc::Font font = DialogFont(10.0);
    const nc::TextSize one = ti::MeasureWrapped(L"X", font, 128.0);
    EXPECT_EQ(one.width, 128.0);
    EXPECT_EQ(one.height, 24.0);
    const nc::TextSize none = ti::MeasureWrapped(L"", font, 128.0);
    EXPECT_EQ(none.width, 128.0);
    EXPECT_EQ(none.height, 24.0);
    // Four lines outgrow the minimum height: four line heights.
    const nc::TextSize four = ti::MeasureWrapped(L"a\nb\nc\nd", font, 128.0);
    EXPECT_DOUBLE_EQ(four.height, 4.0 * font.LineHeight());
    // A long text wraps at the width given.
    const std::wstring longText = L"Drag to orbit the camera around the pivot point of the model";
    EXPECT_LE(ti::MeasureWrapped(longText, font, 128.0).width, 128.0);
    EXPECT_GT(ti::MeasureWrapped(longText, font, 128.0).height, font.LineHeight());
    // Measure keeps no minimum and wraps only at 600.
    const nc::TextSize plain = ti::Measure(L"X", font);
    EXPECT_DOUBLE_EQ(plain.width, font.Advance("X"));
    EXPECT_DOUBLE_EQ(plain.height, font.LineHeight());
    EXPECT_DOUBLE_EQ(ti::Measure(longText, font).height, font.LineHeight());
}

TEST(TextIconSpiral, FirstStepAndEndDistance) {
    // Copy 1 by hand: angle 2π/N, step (2π/N)(0.98/N).
    for (int n : {ti::kTextSpiralSteps, ti::kBoxSpiralSteps}) {
        const double a = 2.0 * std::numbers::pi / n;
        const double s = a * 0.98 / n;
        const auto offsets = ti::SpiralOffsets(3 * n, n);
        ASSERT_EQ(offsets.size(), static_cast<size_t>(3 * n));
        EXPECT_NEAR(offsets[0].x, s * std::cos(a), 1e-12);
        EXPECT_NEAR(offsets[0].y, s * std::sin(a), 1e-12);
        // Copy 2: the first offset plus twice the step at twice the angle.
        EXPECT_NEAR(offsets[1].x, offsets[0].x + 2 * s * std::cos(2 * a), 1e-12);
        // w · N copies end about 0.98 · w from the start (a circle of N steps of length s_k has
        // radius s_k·N/2π, and s grows by 0.98 · 2π/N per turn).
        for (int w = 1; w <= 3; ++w) {
            const Navora::Point2 end = offsets[static_cast<size_t>(w * n - 1)];
            EXPECT_NEAR(std::hypot(end.x, end.y), 0.98 * w, 0.01 * w) << "N " << n << " w " << w;
        }
    }
    EXPECT_TRUE(ti::SpiralOffsets(0, 40).empty());
    EXPECT_TRUE(ti::SpiralOffsets(5, 0).empty());
}

struct PowerCase {
    int n;
    int expected;
};

class NextPowerOfTwo : public ::testing::TestWithParam<PowerCase> {};

TEST_P(NextPowerOfTwo, RoundsUpAndKeepsPowers) { EXPECT_EQ(ti::NextPowerOfTwo(GetParam().n), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Table, NextPowerOfTwo,
                         ::testing::Values(PowerCase{0, 1}, PowerCase{1, 1}, PowerCase{2, 2}, PowerCase{3, 4},
                                           PowerCase{24, 32}, PowerCase{32, 32}, PowerCase{128, 128},
                                           PowerCase{129, 256}, PowerCase{1000, 1024}),
                         [](const auto& info) { return "Of" + std::to_string(info.param.n); });

TEST(TextIconPowerOfTwo, PadsRightAndBelowWithTheSourceCentredAcross) {
    auto source = nc::Bitmap::Create(5, 3);
    ASSERT_NE(source, nullptr);
    source->Clear(nc::Color{255, 10, 20, 30});
    auto padded = ti::PowerOfTwo(*source);
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->Width(), 8);
    EXPECT_EQ(padded->Height(), 4);
    // x = floor((8 − 5) / 2) = 1, y = 0: columns 1..5 and rows 0..2 hold the source.
    EXPECT_EQ(padded->PixelAt(0, 0), nc::kTransparent);
    EXPECT_EQ(padded->PixelAt(1, 0), (nc::Color{255, 10, 20, 30}));
    EXPECT_EQ(padded->PixelAt(5, 2), (nc::Color{255, 10, 20, 30}));
    EXPECT_EQ(padded->PixelAt(6, 0), nc::kTransparent);
    EXPECT_EQ(padded->PixelAt(3, 3), nc::kTransparent);
    auto square = nc::Bitmap::Create(16, 16);
    ASSERT_NE(square, nullptr);
    auto same = ti::PowerOfTwo(*square);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->Width(), 16);
    EXPECT_EQ(same->Height(), 16);
}

TEST(TextIconRoundedRect, FilledCoversTheBodyAndOutlineRunsOnTheBorder) {
    auto filled = nc::Bitmap::Create(40, 24);
    auto outlined = nc::Bitmap::Create(40, 24);
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(outlined, nullptr);
    ASSERT_TRUE(ti::RoundedRect(*filled, 10.0, nc::Color{50, 255, 255, 255}, true));
    ASSERT_TRUE(ti::RoundedRect(*outlined, 10.0, nc::Color{128, 0, 0, 0}, false));
    EXPECT_EQ(filled->PixelAt(20, 12), (nc::Color{50, 255, 255, 255}));
    EXPECT_EQ(filled->PixelAt(0, 0).a, 0);  // outside the corner arc
    // The outline's straight parts lie on the first and last pixel rows and columns.
    for (auto [x, y] : {std::pair{20, 0}, std::pair{20, 23}, std::pair{0, 12}, std::pair{39, 12}}) {
        EXPECT_EQ(outlined->PixelAt(x, y), (nc::Color{128, 0, 0, 0})) << x << "," << y;
    }
    EXPECT_EQ(outlined->PixelAt(20, 12), nc::kTransparent);
    EXPECT_EQ(outlined->PixelAt(20, 1), nc::kTransparent);
}

TEST(TextIconSoftBox, SizeAndGlowBuildUp) {
    const nc::Color colour{14, 218, 223, 233};
    auto box = ti::SoftBox(30, 10, 2, 2, 4.0, nc::kTransparent, colour);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Width(), 34);   // 30 + 2 · 2
    EXPECT_EQ(box->Height(), 14);  // 10 + 2 · 2
    // The centre lies under all 2 · 20 glow copies and the box: 41 layers of alpha 14/255,
    // 1 − (1 − 14/255)^41 = 0.901 → 230, within the 8-bit rounding of 41 blends.
    const int alpha = box->PixelAt(17, 7).a;
    EXPECT_NEAR(alpha, 230, 6);
    // Without glow, one layer.
    auto plain = ti::SoftBox(30, 10, 0, 2, 4.0, nc::kTransparent, colour);
    ASSERT_NE(plain, nullptr);
    // Bitmaps store premultiplied colour, so a faint pixel keeps its alpha exactly and its colour
    // to within what alpha 14 can carry: channel · 14/255 within one step.
    const nc::Color centre = plain->PixelAt(17, 7);
    EXPECT_EQ(centre.a, colour.a);
    EXPECT_NEAR(centre.r * 14 / 255.0, colour.r * 14 / 255.0, 1.0);
    EXPECT_NEAR(centre.b * 14 / 255.0, colour.b * 14 / 255.0, 1.0);
    EXPECT_EQ(plain->PixelAt(0, 0), nc::kTransparent);  // the margin stays background
    EXPECT_EQ(ti::SoftBox(0, 10, 1, 2, 4.0, nc::kTransparent, colour), nullptr);
}

TEST(TextIconArrow, TriangleFromTheTopCornersToTheBottomMiddle) {
    const nc::Color fill{255, 218, 223, 233};
    const nc::Color outline{255, 163, 171, 181};
    const nc::Color background{255, 1, 2, 3};
    auto arrow = ti::Arrow(9, 5, fill, outline, background);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Width(), 9);
    EXPECT_EQ(arrow->Height(), 5);
    EXPECT_EQ(arrow->PixelAt(4, 0), outline);     // the top edge is outlined
    EXPECT_EQ(arrow->PixelAt(4, 2), fill);        // the body is filled
    EXPECT_EQ(arrow->PixelAt(0, 4), background);  // the lower corners stay background
    EXPECT_EQ(arrow->PixelAt(8, 4), background);
}

TEST(TextIconHaloText, SizeGrowsByTheHaloAndBackgroundFills) {
    const nc::Font font = DialogFont(10.0);
    const nc::TextSize m = ti::Measure(L"Home", font);
    const nc::Color background{255, 9, 8, 7};
    auto halo = ti::HaloText(L"Home", font, nc::Color{255, 0, 0, 0}, background, 3, nc::Color{255, 255, 255, 255});
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->Width(), ti::PixelsOf(m.width) + 6);
    EXPECT_EQ(halo->Height(), ti::PixelsOf(m.height) + 6);
    EXPECT_EQ(halo->PixelAt(0, 0), background);
    // An opaque white halo spreads the text's ink: more pixels turn white than text covers.
    auto bare = ti::HaloText(L"Home", font, nc::Color{255, 0, 0, 0}, background, 0, nc::Color{255, 255, 255, 255});
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Width(), ti::PixelsOf(m.width));
    int changedWithHalo = 0, changedBare = 0;
    for (int y = 0; y < halo->Height(); ++y) {
        for (int x = 0; x < halo->Width(); ++x) changedWithHalo += halo->PixelAt(x, y) != background;
    }
    for (int y = 0; y < bare->Height(); ++y) {
        for (int x = 0; x < bare->Width(); ++x) changedBare += bare->PixelAt(x, y) != background;
    }
    EXPECT_GT(changedWithHalo, changedBare);
    EXPECT_EQ(ti::HaloText(L"", font, nc::Color{255, 0, 0, 0}, background, 0, background), nullptr);
}

}  // namespace

}  // namespace Navora
