/*
 * Draws a short text into a bitmap in one of seven looks and hands it out as an image padded for
 * use as a texture. DrawTextIcon picks a drawing function by style number; each function makes its
 * font, measures or renders the text, and then composes its layers from the bottom up. Failure
 * travels as a null pointer: a font or bitmap that cannot be made ends the drawing, and
 * TextIconImage turns the null into std::nullopt. Style 6 is built on the finished bitmap of style
 * 5, so a change to DrawDropDown shows in both. Nothing is kept between calls.
 */
#include "render/TextIcons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "render/TextIconRoutines.h"

namespace Navora {

namespace canvas = navora::platform::canvas;
using TextIcons::Bitmap;
using TextIcons::Color;
using TextIcons::Font;

namespace {

// Components run alpha, red, green, blue, so the first number is the opacity: kBlack is opaque and
// kClear is fully transparent.
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kBlack{255, 0, 0, 0};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGreyBackdrop{128, 128, 128, 128};

// Characters kept of a label and of a title before they are cut with "...".
constexpr size_t kLabelLength = 14;
// Shared by the title drawn in style 6 and by MeasureLabelHeight, so that the measured text is cut
// the same way as the drawn one.
constexpr size_t kTitleLength = 19;
constexpr int kLabelHeightWithoutFont = 14;

// The optional is empty when the font cannot be made. The drawing functions then return null,
// while MeasureLabelHeight falls back to a fixed height.
std::optional<Font> DialogFont(double size) {
    return Font::Create("MS Shell Dlg", size, canvas::FontWeight::Regular);
}
std::optional<Font> DialogFont2Bold(double size) {
    return Font::Create("MS Shell Dlg 2", size, canvas::FontWeight::Bold);
}

// Style 0: a faint rounded box with a dark rim and black text, at least 128 × 32.
std::unique_ptr<Bitmap> DrawNote(std::wstring_view text) {
    const auto font = DialogFont(10.0);
    if (!font) return nullptr;
    const auto size = TextIcons::MeasureWrapped(text, *font, 128.0);
    // The 8 extra rows give the centred text room inside the box: a text 24 pixels high gets a
    // bitmap 32 high.
    auto bmp = Bitmap::Create(TextIcons::PixelsOf(size.width), TextIcons::PixelsOf(size.height) + 8);
    if (!bmp) return nullptr;
    // The fill comes first, then the rim, then the text, because later layers cover earlier ones.
    TextIcons::RoundedRect(*bmp, 10.0, Color{50, 255, 255, 255}, true);
    TextIcons::RoundedRect(*bmp, 10.0, Color{128, 0, 0, 0}, false);
    TextIcons::CenteredText(*bmp, text, kBlack, *font, 0.0, 0.0);
    return bmp;
}

// Styles 1 and 2: white bold text on a half-transparent grey box with a margin around it.
std::unique_ptr<Bitmap> DrawOnGrey(std::wstring_view text, double fontSize, bool wrapped, int margin) {
    const auto font = DialogFont2Bold(fontSize);
    if (!font) return nullptr;
    const auto m = wrapped ? TextIcons::MeasureWrapped(text, *font, 256.0) : TextIcons::Measure(text, *font);
    // The margin is the total for both sides, so a margin of 10 leaves 5 pixels on each.
    const int w = TextIcons::PixelsOf(m.width) + margin;
    const int textHeight = TextIcons::PixelsOf(m.height);
    auto bmp = Bitmap::Create(w, textHeight + margin);
    // As wide as the final bitmap but only as high as the text, so centring in it also centres the
    // text across the box.
    auto label = Bitmap::Create(w, textHeight);
    if (!bmp || !label) return nullptr;
    TextIcons::Fill(*bmp, kGreyBackdrop);
    TextIcons::CenteredText(*label, text, kWhite, *font, 0.0, 0.0);
    // With margin 10 and a text 20 high, the bitmap is 30 high and the label starts at row 5,
    // leaving 5 rows above and below.
    bmp->DrawBitmap(*label, 0.0, margin / 2);
    return bmp;
}

// Style 3: light green bold text, no box.
std::unique_ptr<Bitmap> DrawGreen(std::wstring_view text) {
    const auto font = DialogFont2Bold(11.0);
    if (!font) return nullptr;
    const auto size = TextIcons::MeasureWrapped(text, *font, 128.0);
    auto bmp = Bitmap::Create(TextIcons::PixelsOf(size.width), TextIcons::PixelsOf(size.height));
    if (!bmp) return nullptr;
    TextIcons::CenteredText(*bmp, text, Color{255, 128, 255, 128}, *font, 0.0, 0.0);
    return bmp;
}

// Style 4: black text with a faint white halo, centred in a 128 × 128 square, 27 pixels above
// its bottom.
std::unique_ptr<Bitmap> DrawHaloSquare(std::wstring_view text) {
    const auto font = DialogFont2Bold(10.0);
    if (!font) return nullptr;
    auto bmp = Bitmap::Create(128, 128);
    auto halo = TextIcons::HaloText(text, *font, kBlack, kClear, 3, Color{8, 255, 255, 255});
    if (!bmp || !halo) return nullptr;
    // A halo 51 wide lands at 38. floor matters when the text is wider than the square: 151 gives
    // -11.5 and so -12, where the cast alone would give -11.
    const int x = static_cast<int>(std::floor((128 - halo->Width()) / 2.0));
    // A halo 20 high starts at row 128 - 20 - 27 = 81, so the text grows upwards from a fixed
    // lower edge.
    bmp->DrawBitmap(*halo, x, 128 - halo->Height() - 27);
    return bmp;
}

// Style 5: the label text and a drop-down arrow on a soft light box.
std::unique_ptr<Bitmap> DrawDropDown(std::wstring_view label, bool highlighted) {
    const auto font = DialogFont(10.0);
    if (!font) return nullptr;
    const std::wstring text = TextIcons::Truncate(label, kLabelLength);
    auto image = TextIcons::HaloText(text, *font, Color{255, 64, 64, 64}, kClear, 1,
                                     highlighted ? Color{16, 245, 194, 51} : kClear);
    auto arrow = highlighted ? TextIcons::Arrow(9, 5, Color{255, 102, 120, 153}, Color{255, 245, 194, 51}, kClear)
                             : TextIcons::Arrow(9, 5, Color{255, 218, 223, 233}, Color{255, 163, 171, 181}, kClear);
    if (!image || !arrow) return nullptr;
    const int textWidth = image->Width();
    // At least the arrow's height, so its vertical offset below cannot turn negative.
    const int innerHeight = std::max(image->Height(), 5);
    // The 15 extra pixels are a gap of 3, the arrow's 9 and 3 after it. For a text 60 wide the
    // inner width is 75, and the arrow runs from 2 + 60 + 3 = 65 to 74.
    auto box = TextIcons::SoftBox(textWidth + 15, innerHeight, 2, 2, 4.0, kClear, Color{14, 218, 223, 233});
    if (!box) return nullptr;
    box->DrawBitmap(*arrow, 2 + textWidth + 3, (innerHeight - 5) / 2 + 2);
    box->DrawBitmap(*image, 2, 2);
    return box;
}

// Style 6: a style-5 label with a small light title on a dark soft box under it.
std::unique_ptr<Bitmap> DrawTitledLabel(std::wstring_view label, std::wstring_view title, bool highlighted) {
    const auto font = DialogFont(8.0);
    if (!font) return nullptr;
    const std::wstring titleText = TextIcons::Truncate(title, kTitleLength);
    // The highlight goes to the label alone; the title looks the same either way.
    auto top = DrawDropDown(label, highlighted);
    auto titleImage = TextIcons::HaloText(titleText, *font, Color{255, 218, 223, 233}, kClear, 1, kClear);
    if (!top || !titleImage) return nullptr;
    auto box = TextIcons::SoftBox(titleImage->Width(), titleImage->Height(), 1, 2, 3.0, kClear,
                                  Color{16, 64, 64, 64});
    const int width = std::max(titleImage->Width(), top->Width());
    // Leaves a gap of 2 rows between the label and the title.
    const int titleTop = top->Height() + 2;
    auto bmp = Bitmap::Create(width, titleImage->Height() + titleTop);
    if (!box || !bmp) return nullptr;
    // The narrower of the two is centred, its offset rounded up.
    const int labelX = (width - top->Width() + 1) / 2;
    // For a width of 100 and a title 75 wide this is (25 + 1) / 2 = 13; the wider part gets (0 +
    // 1) / 2 = 0.
    const int titleX = (width - titleImage->Width() + 1) / 2;
    bmp->DrawBitmap(*top, labelX, 0);
    // The box's margin lies around the title, so its rounded body sits under the text.
    bmp->DrawBitmap(*box, titleX - 2, titleTop - 2);
    bmp->DrawBitmap(*titleImage, titleX, titleTop);
    return bmp;
}

}  // namespace

std::unique_ptr<Bitmap> DrawTextIcon(int style, std::wstring_view text, bool highlighted, std::wstring_view title) {
    switch (style) {
        case kTextStyleNote: return DrawNote(text);
        // Banner and caption share one function: the banner wraps at 256, while the caption is
        // measured without a wrapping width and has the larger margin.
        case kTextStyleBanner: return DrawOnGrey(text, 14.0, true, 4);
        case kTextStyleCaption: return DrawOnGrey(text, 13.0, false, 10);
        case kTextStyleGreen: return DrawGreen(text);
        case kTextStyleHalo: return DrawHaloSquare(text);
        case kTextStyleDropDown: return DrawDropDown(text, highlighted);
        case kTextStyleTitledLabel: return DrawTitledLabel(text, title, highlighted);
        default: return nullptr;
    }
}

std::optional<canvas::ArgbImage> TextIconImage(int style, std::wstring_view text, bool highlighted,
                                               std::wstring_view title) {
    auto bmp = DrawTextIcon(style, text, highlighted, title);
    if (!bmp) return std::nullopt;
    auto padded = TextIcons::PowerOfTwo(*bmp);
    if (!padded) return std::nullopt;
    // Reading the pixels back can fail even after drawing succeeded, hence the separate check.
    canvas::ArgbImage image = padded->ToImage();
    if (!image.IsValid()) return std::nullopt;
    return image;
}

int MeasureLabelHeight(std::wstring_view text) {
    const auto font = DialogFont(8.0);
    if (!font) return kLabelHeightWithoutFont;
    // A measured height of 11.3 becomes 13.3, is cut to 13 and returned as 15. The font and the
    // cut match the title of style 6.
    const auto size = TextIcons::Measure(TextIcons::Truncate(text, kTitleLength), *font);
    return static_cast<int>(size.height + 2.0) + 2;
}

}  // namespace Navora
