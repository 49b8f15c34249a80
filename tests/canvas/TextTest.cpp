#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Utf8.h"

namespace nc = navora::platform::canvas;

namespace navora::platform::canvas {

namespace {

nc::Font Dialog(double size = 10.0, nc::FontWeight weight = nc::FontWeight::Regular) {
    auto font = nc::Font::Create("MS Shell Dlg", size, weight);
    EXPECT_TRUE(font.has_value());
    return *font;
}

}  // namespace

TEST(Font, DialogNamesResolveToDejaVuSans) {
    for (const char* name : {"MS Shell Dlg", "MS Shell Dlg 2", "ms shell dlg 2"}) {
        auto regular = nc::Font::Create(name, 10.0, nc::FontWeight::Regular);
        auto bold = nc::Font::Create(name, 10.0, nc::FontWeight::Bold);
        ASSERT_TRUE(regular.has_value()) << name;
        ASSERT_TRUE(bold.has_value()) << name;
        EXPECT_EQ(regular->Family(), "DejaVu Sans");
        EXPECT_EQ(bold->Weight(), nc::FontWeight::Bold);
        // Bold strokes are wider, so the same text advances further.
        EXPECT_GT(bold->Advance("Navigation"), regular->Advance("Navigation")) << name;
    }
}

TEST(Font, BadRequestsGiveNoFont) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(nc::Font::Create("", 10.0, nc::FontWeight::Regular).has_value());
    EXPECT_FALSE(nc::Font::Create("MS Shell Dlg", 0.0, nc::FontWeight::Regular).has_value());
    EXPECT_FALSE(nc::Font::Create("MS Shell Dlg", -3.0, nc::FontWeight::Regular).has_value());
    EXPECT_FALSE(nc::Font::Create("MS Shell Dlg", nan, nc::FontWeight::Regular).has_value());
    EXPECT_FALSE(nc::Font::Create("MS Shell Dlg", 5000.0, nc::FontWeight::Regular).has_value());
    // No other family is silently put in place of one that is not installed.
    EXPECT_FALSE(nc::Font::Create("No Such Family 7Q", 10.0, nc::FontWeight::Regular).has_value());
}

TEST(Font, SizeScalesMetrics) {
    const nc::Font small = Dialog(10.0);
    const nc::Font large = Dialog(20.0);
    EXPECT_GT(small.LineHeight(), 10.0);  // ascent plus descent exceed the em
    EXPECT_NEAR(large.LineHeight() / small.LineHeight(), 2.0, 0.15);
    EXPECT_NEAR(large.Advance("Front") / small.Advance("Front"), 2.0, 0.2);
}

TEST(Font, EmptyTextMeasuresNothing) {
    const nc::TextSize size = Dialog().Measure("", 600, 500);
    EXPECT_EQ(size.width, 0.0);
    EXPECT_EQ(size.height, 0.0);
}

TEST(Font, OneLineWhenItFits) {
    const nc::Font font = Dialog();
    const nc::TextLayout layout = font.Layout("Top Front", 600, 500);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.width, font.Advance("Top Front"));
    EXPECT_DOUBLE_EQ(layout.height, font.LineHeight());
}

TEST(Font, WrapsAtTheLastSpaceThatFits) {
    const nc::Font font = Dialog();
    // A box wider than either word but narrower than both with the space between.
    const double box = font.Advance("Front Right") - 1.0;
    ASSERT_GT(box, font.Advance("Right"));
    const nc::TextLayout layout = font.Layout("Front Right", box, 0);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].text, "Front");
    EXPECT_EQ(layout.lines[1].text, "Right");
    EXPECT_DOUBLE_EQ(layout.height, 2.0 * font.LineHeight());
    EXPECT_DOUBLE_EQ(layout.width, std::max(font.Advance("Front"), font.Advance("Right")));
}

TEST(Font, BreaksAWordWiderThanTheBox) {
    const nc::Font font = Dialog();
    const double box = font.Advance("WWW") + 0.5;
    const nc::TextLayout layout = font.Layout("WWWWWWW", box, 0);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].text, "WWW");
    EXPECT_EQ(layout.lines[1].text, "WWW");
    EXPECT_EQ(layout.lines[2].text, "W");
    for (const nc::TextLine& line : layout.lines) EXPECT_LE(line.width, box);
    // Even a box narrower than one character keeps one character per line.
    EXPECT_EQ(font.Layout("WW", 1.0, 0).lines.size(), 2u);
}

TEST(Font, LineBreaksAndHeightLimit) {
    const nc::Font font = Dialog();
    EXPECT_EQ(font.Layout("a\nb\r\nc\rd", 600, 0).lines.size(), 4u);
    EXPECT_EQ(font.Layout("a\n\nb", 600, 0).lines.size(), 3u);  // an empty line still counts
    // A box 1.5 lines high keeps the two lines that start inside it and is only that high.
    const nc::TextLayout cut = font.Layout("a\nb\nc", 600, 1.5 * font.LineHeight());
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(cut.height, 1.5 * font.LineHeight());
}

TEST(Font, TrailingSpacesDoNotCount) {
    const nc::Font font = Dialog();
    EXPECT_DOUBLE_EQ(font.Measure("Home   ", 600, 500).width, font.Advance("Home"));
}

TEST(Font, MalformedUtf8StillMeasures) {
    const nc::Font font = Dialog();
    const char bad[] = {'A', static_cast<char>(0xC3), static_cast<char>(0x28), 'B', '\t', 0x01, 0};
    const nc::TextSize size = font.Measure(bad, 600, 500);
    EXPECT_GT(size.width, font.Advance("AB"));
    EXPECT_DOUBLE_EQ(size.height, font.LineHeight());
}

TEST(Text, DrawsCentredInItsBox) {
    const nc::Font font = Dialog(14.0, nc::FontWeight::Bold);
    auto bmp = nc::Bitmap::Create(120, 30);
    ASSERT_NE(bmp, nullptr);
    ASSERT_TRUE(bmp->DrawText("Top", font, nc::Color{255, 0, 0, 0}, 0, 0, 120, 30));
    // The inked columns sit around the box's centre, within a pixel of symmetric.
    int left = -1, right = -1, inked = 0;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < 30; ++y) {
            if (bmp->PixelAt(x, y).a > 0) {
                if (left < 0) left = x;
                right = x;
                ++inked;
                break;
            }
        }
    }
    ASSERT_GT(inked, 0);
    EXPECT_NEAR((left + right) / 2.0, 60.0, 2.0);
    EXPECT_LE(right - left + 1, static_cast<int>(std::ceil(font.Advance("Top"))) + 1);
}

TEST(Text, NonFiniteBoxIsRefused) {
    auto bmp = nc::Bitmap::Create(10, 10);
    ASSERT_NE(bmp, nullptr);
    EXPECT_FALSE(bmp->DrawText("x", Dialog(), nc::Color{255, 0, 0, 0}, std::nan(""), 0, 10, 10));
}

TEST(Utf8, RoundTripsAndReplacesMalformedBytes) {
    const std::u32string text = U"Vorne \u00DC\u20AC\U0001F600";
    EXPECT_EQ(nc::DecodeUtf8(nc::EncodeUtf8(text)), text);
    EXPECT_EQ(nc::WideToUtf8(L"Oben \u00E4"), "Oben \xC3\xA4");
    // An overlong slash, a lone continuation byte and a truncated sequence: one U+FFFD each.
    EXPECT_EQ(nc::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(nc::DecodeUtf8("\x80"), std::u32string(1, 0xFFFD));
    EXPECT_EQ(nc::DecodeUtf8("a\xE2\x82"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(nc::EncodeUtf8(std::u32string(1, 0xD800)), "\xEF\xBF\xBD");
}

TEST(Font, OverlongTextIsCutBeforeLayout) {
    const nc::Font font = Dialog();
    // 10000 characters without a space in a box narrower than one: one character per line, and
    // only the first 8192 characters are laid out.
    const nc::TextLayout layout = font.Layout(std::string(10000, 'x'), 1.0, 0);
    EXPECT_EQ(layout.lines.size(), 8192u);
    EXPECT_DOUBLE_EQ(layout.width, font.Advance("x"));
}

TEST(Font, RunWidthIsTheSumOfItsCharacters) {
    // Glyphs are placed at their own whole-pixel advances, so widths add up exactly.
    const nc::Font font = Dialog();
    EXPECT_DOUBLE_EQ(font.Advance("Top"), font.Advance("T") + font.Advance("o") + font.Advance("p"));
    EXPECT_EQ(font.Advance("Top"), std::round(font.Advance("Top")));
}

}  // namespace navora::platform::canvas
