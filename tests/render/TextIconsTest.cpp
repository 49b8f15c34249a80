#include "render/TextIcons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/canvas/Utf8.h"
#include "render/TextIconRoutines.h"

namespace ti = Navora::TextIcons;
namespace nc = navora::platform::canvas;

namespace Navora {

namespace {

nc::Font FontOf(const char* family, double size, nc::FontWeight weight) {
    auto font = nc::Font::Create(family, size, weight);
    EXPECT_TRUE(font.has_value());
    return *font;
}

struct Size {
    int width;
    int height;
};

// The size each style's construction gives, computed from the text's measured box alone.
Size ExpectedSize(int style, const std::wstring& text, const std::wstring& title) {
    const auto px = [](double v) { return ti::PixelsOf(v); };
    switch (style) {
        case 0: {  // MeasureWrapped at 128, 4 more above and below
            const auto m = ti::MeasureWrapped(text, FontOf("MS Shell Dlg", 10, nc::FontWeight::Regular), 128);
            return {px(m.width), px(m.height) + 8};
        }
        case 1: {  // MeasureWrapped at 256, 4 more each way
            const auto m = ti::MeasureWrapped(text, FontOf("MS Shell Dlg 2", 14, nc::FontWeight::Bold), 256);
            return {px(m.width) + 4, px(m.height) + 4};
        }
        case 2: {  // Measure, 10 more each way
            const auto m = ti::Measure(text, FontOf("MS Shell Dlg 2", 13, nc::FontWeight::Bold));
            return {px(m.width) + 10, px(m.height) + 10};
        }
        case 3: {  // MeasureWrapped at 128 as it is
            const auto m = ti::MeasureWrapped(text, FontOf("MS Shell Dlg 2", 11, nc::FontWeight::Bold), 128);
            return {px(m.width), px(m.height)};
        }
        case 4: return {128, 128};
        case 5: {  // halo text (+1 each side) + 15 wide, at least 5 high, in a soft box with margin 2
            const auto m = ti::Measure(ti::Truncate(text, 14), FontOf("MS Shell Dlg", 10, nc::FontWeight::Regular));
            return {px(m.width) + 2 + 15 + 4, std::max(px(m.height) + 2, 5) + 4};
        }
        case 6: {  // the style-5 label above a title line (8 px, halo 1), 2 apart
            const Size label = ExpectedSize(5, text, L"");
            const auto m = ti::Measure(ti::Truncate(title, 19), FontOf("MS Shell Dlg", 8, nc::FontWeight::Regular));
            const Size t{px(m.width) + 2, px(m.height) + 2};
            return {std::max(label.width, t.width), label.height + 2 + t.height};
        }
        default: return {0, 0};
    }
}

struct StyleCase {
    const char* name;
    int style;
    std::wstring text;
    std::wstring title;
};

class TextIconStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(TextIconStyle, SizeFollowsItsConstruction) {
    const StyleCase& c = GetParam();
    const Size expected = ExpectedSize(c.style, c.text, c.title);
    for (bool highlighted : {false, true}) {
        auto bmp = Navora::DrawTextIcon(c.style, c.text, highlighted, c.title);
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(bmp->Width(), expected.width);
        EXPECT_EQ(bmp->Height(), expected.height);
    }
}

TEST_P(TextIconStyle, ImageIsPaddedToPowersOfTwoAroundTheDrawing) {
    const StyleCase& c = GetParam();
    auto bmp = Navora::DrawTextIcon(c.style, c.text, false, c.title);
    const auto image = Navora::TextIconImage(c.style, c.text, false, c.title);
    ASSERT_NE(bmp, nullptr);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, ti::NextPowerOfTwo(bmp->Width()));
    EXPECT_EQ(image->height, ti::NextPowerOfTwo(bmp->Height()));
    // The drawing sits at x = floor((W − w) / 2), y = 0, pixel for pixel.
    const int x0 = (image->width - bmp->Width()) / 2;
    const nc::ArgbImage drawn = bmp->ToImage();
    int inked = 0;
    for (int y = 0; y < bmp->Height(); ++y) {
        for (int x = 0; x < bmp->Width(); ++x) {
            ASSERT_EQ(image->At(x0 + x, y), drawn.At(x, y)) << x << "," << y;
            inked += drawn.At(x, y).a > 0;
        }
    }
    EXPECT_GT(inked, 0);
    for (int x = 0; x < x0; ++x) EXPECT_EQ(image->At(x, 0), nc::kTransparent);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, TextIconStyle,
    ::testing::Values(StyleCase{"NoteOneWord", 0, L"Orbit", L""},
                      StyleCase{"NoteWrapped", 0, L"Click and drag to orbit the model around the pivot", L""},
                      StyleCase{"NoteLines", 0, L"one\ntwo\nthree", L""},
                      StyleCase{"Banner", 1, L"Orbit", L""},
                      StyleCase{"BannerWrapped", 1, L"Release the mouse button to return to the full wheel", L""},
                      StyleCase{"Caption", 2, L"Walk Speed: 3", L""},
                      StyleCase{"Green", 3, L"Center", L""},
                      StyleCase{"Halo", 4, L"Look", L""},
                      StyleCase{"DropDownShort", 5, L"Top", L""},
                      StyleCase{"DropDownFourteen", 5, L"Front and Left", L""},
                      StyleCase{"TitledLongTitle", 6, L"Front", L"A rather long document title"},
                      StyleCase{"TitledLongLabel", 6, L"Bottom Back Right", L"Doc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextIconStyles, OneWordNoteIsAtLeast128By32) {
    auto bmp = Navora::DrawTextIcon(0, L"X", false);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->Width(), 128);  // the wrapped minimum 128 × 24, 4 more above and below
    EXPECT_EQ(bmp->Height(), 32);
}

TEST(TextIconStyles, DropDownOfFourteenCharactersShowsElevenAndDots) {
    // Style 5 is exactly as wide as its truncated text needs: 14 characters measure as
    // "Front and L..." (the first 11 and the dots).
    const Size fourteen = ExpectedSize(5, L"Front and Left", L"");
    auto bmp = Navora::DrawTextIcon(5, L"Front and Left", false);
    auto cut = Navora::DrawTextIcon(5, L"Front and L...", false);
    ASSERT_NE(bmp, nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(bmp->Width(), fourteen.width);
    EXPECT_EQ(bmp->Width(), cut->Width());
    EXPECT_EQ(bmp->ToImage().bytes, cut->ToImage().bytes);
    // Thirteen stay whole.
    auto whole = Navora::DrawTextIcon(5, L"Front and Lef", false);
    auto truncatedLooking = Navora::DrawTextIcon(5, L"Front and L...", false);
    ASSERT_NE(whole, nullptr);
    EXPECT_NE(whole->ToImage().bytes, truncatedLooking->ToImage().bytes);
}

TEST(TextIconStyles, BackgroundsAndColoursByPixel) {
    // Style 1's corner shows the grey backdrop (128, 128, 128, 128) where no text reaches.
    auto banner = Navora::DrawTextIcon(1, L"Orbit", false);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->PixelAt(0, 0), (nc::Color{128, 128, 128, 128}));
    // Style 0's corner lies outside the radius-10 rounding; its middle edge carries the rim.
    auto note = Navora::DrawTextIcon(0, L"X", false);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->PixelAt(0, 0).a, 0);
    // Column 0 carries the rim (128) over the faint fill (50): 1 − (1 − 128/255)(1 − 50/255) → 153.
    EXPECT_NEAR(note->PixelAt(0, 16).a, 153, 2);
    EXPECT_EQ(note->PixelAt(2, 16).a, 50);  // inside: the fill alone
    // Style 4 leaves its upper part and its lowest 27 rows transparent.
    auto halo = Navora::DrawTextIcon(4, L"Look", false);
    ASSERT_NE(halo, nullptr);
    for (int x = 0; x < 128; x += 7) {
        EXPECT_EQ(halo->PixelAt(x, 10).a, 0);
        EXPECT_EQ(halo->PixelAt(x, 127 - 26).a, 0);
    }
    // Highlighting changes styles 5 and 6 only.
    for (int style = 0; style <= 6; ++style) {
        auto plain = Navora::DrawTextIcon(style, L"Front", false, L"Title");
        auto lit = Navora::DrawTextIcon(style, L"Front", true, L"Title");
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(lit, nullptr);
        EXPECT_EQ(plain->ToImage().bytes != lit->ToImage().bytes, style >= 5) << "style " << style;
    }
}

TEST(TextIconStyles, UnknownStylesDrawNothing) {
    for (int style : {-1, 7, 100}) {
        EXPECT_EQ(Navora::DrawTextIcon(style, L"Front", false), nullptr);
        EXPECT_FALSE(Navora::TextIconImage(style, L"Front", false).has_value());
    }
}

TEST(MeasureLabelHeight, TruncatedMeasuredPlusMargins) {
    const nc::Font font = FontOf("MS Shell Dlg", 8, nc::FontWeight::Regular);
    for (const std::wstring text : {L"Front", L"A label of more than nineteen characters", L""}) {
        // Measured height + 1 above and below, truncated, + 2.
        const auto m = ti::Measure(ti::Truncate(text, 19), font);
        EXPECT_EQ(Navora::MeasureLabelHeight(text), static_cast<int>(m.height + 2.0) + 2);
    }
    EXPECT_EQ(Navora::MeasureLabelHeight(L""), 4);  // empty text measures 0 × 0: (0 + 2) + 2
}

}  // namespace

}  // namespace Navora
