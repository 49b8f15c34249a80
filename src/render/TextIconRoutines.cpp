/*
 * Free functions that measure text and draw it, boxes and arrows into bitmaps; they share no state
 * beyond the constants. Measured lengths become whole pixels before a bitmap is created, and a
 * bitmap that cannot be created gives null. Halo and glow work alike: the background is filled,
 * copies of the shape are drawn along a spiral, and the shape itself goes on last at its true
 * place. Padding to powers of two works on a finished bitmap and leaves the source untouched.
 */
#include "render/TextIconRoutines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas/Path.h"
#include "platform/canvas/Utf8.h"

namespace Navora::TextIcons {

namespace canvas = navora::platform::canvas;

namespace {

// Measure and HaloText lay text out in this same box, so a size from Measure agrees with the
// bitmap HaloText makes, apart from its halo.
constexpr double kMeasureWidth = 600.0;
constexpr double kMeasureHeight = 500.0;
constexpr double kWrappedHeight = 1000.0;
constexpr double kMinWrappedWidth = 128.0;
constexpr double kMinWrappedHeight = 24.0;
// Halo copies sit this far beyond their spiral offset.
constexpr double kHaloNudge = 0.2;

std::string Utf8(std::wstring_view text) { return canvas::WideToUtf8(text); }

}  // namespace

std::wstring Truncate(std::wstring_view text, size_t n) {
    // A text of exactly n characters is cut too. "Hello world" with n = 8 keeps "Hello" and
    // becomes "Hello...", 8 characters; with n = 9 it keeps "Hello ", loses the space and gives
    // the same result. For n below 3 nothing is kept and the result is "...", longer than n.
    if (text.size() < n) return std::wstring(text);
    std::wstring_view kept = text.substr(0, n >= 3 ? n - 3 : 0);
    const size_t first = kept.find_first_not_of(L' ');
    // When only spaces were kept, the search gives npos, and substr(npos) would throw; the empty
    // view avoids that.
    kept = first == std::wstring_view::npos ? std::wstring_view() : kept.substr(first);
    const size_t last = kept.find_last_not_of(L' ');
    kept = last == std::wstring_view::npos ? std::wstring_view() : kept.substr(0, last + 1);
    return std::wstring(kept) + L"...";
}

TextSize Measure(std::wstring_view text, const Font& font) {
    return font.Measure(Utf8(text), kMeasureWidth, kMeasureHeight);
}

TextSize MeasureWrapped(std::wstring_view text, const Font& font, double maxWidth) {
    TextSize size = font.Measure(Utf8(text), maxWidth, kWrappedHeight);
    // The minimums apply after wrapping: 90 × 15 becomes 128 × 24. The width returned can
    // therefore exceed a maxWidth below 128.
    size.width = std::max(size.width, kMinWrappedWidth);
    size.height = std::max(size.height, kMinWrappedHeight);
    return size;
}

int PixelsOf(double length) {
    // Written as a negated comparison so that NaN gives 0 as well.
    if (!(length > 0.0)) return 0;
    // A hair over a whole pixel (rounding in the advances) does not earn another pixel.
    return static_cast<int>(std::ceil(length - 1e-6));
}

std::vector<Point2> SpiralOffsets(int count, int steps) {
    std::vector<Point2> out;
    if (count <= 0 || steps <= 0) return out;
    out.reserve(static_cast<size_t>(count));
    const double turn = 2.0 * std::numbers::pi / steps;
    // Step k is k * growth long. Dividing it by the turn angle gives the radius, about k * 0.98 /
    // steps, so each full turn lies 0.98 pixel further out. With 40 steps, copy 40 has a step of
    // about 0.154 and a radius near 0.98.
    const double growth = turn * (0.98 / steps);
    double step = 0.0;
    Point2 at;
    for (int k = 1; k <= count; ++k) {
        const double angle = k * turn;
        step += growth;
        at = at + Point2(step * std::cos(angle), step * std::sin(angle));
        out.push_back(at);
    }
    return out;
}

void Fill(Bitmap& bitmap, Color colour) { bitmap.Clear(colour); }

bool RoundedRect(Bitmap& bitmap, double radius, Color colour, bool fill) {
    const double w = bitmap.Width();
    const double h = bitmap.Height();
    if (fill) return bitmap.FillPath(canvas::Path::RoundedRect(0.0, 0.0, w, h, radius), colour);
    // A 1-pixel pen centred on pixel centres: the left and top edges on pixel 0, the right and
    // bottom edges on the last pixel.
    return bitmap.StrokePath(canvas::Path::RoundedRect(0.5, 0.5, w - 1.0, h - 1.0, radius), colour, 1.0);
}

bool CenteredText(Bitmap& bitmap, std::wstring_view text, Color colour, const Font& font, double dx, double dy) {
    const std::string utf8 = Utf8(text);
    const double w = bitmap.Width();
    // Measuring and drawing get the same width and height arguments so that both break lines
    // alike. In a bitmap 40 high, text 16 high starts at y = 12 + dy; text taller than the bitmap
    // gets a negative start and overhangs equally at top and bottom when dy is 0.
    const TextSize size = font.Measure(utf8, w, 0.0);
    // Every line is centred in the bitmap's width, which puts the block at (W − w) / 2.
    return bitmap.DrawText(utf8, font, colour, dx, (bitmap.Height() - size.height) / 2.0 + dy, w, 0.0);
}

std::unique_ptr<Bitmap> HaloText(std::wstring_view text, const Font& font, Color textColour, Color background,
                                 int haloWidth, Color haloColour) {
    const int halo = std::max(0, haloWidth);
    // Measure's layout, kept to draw every copy from.
    const canvas::TextLayout layout = font.Layout(Utf8(text), kMeasureWidth, kMeasureHeight);
    const int textWidth = PixelsOf(layout.width);
    // A layout 50.3 wide with a halo of 2 gives textWidth 51 and a bitmap 55 wide, with 80 halo
    // copies.
    auto bitmap = Bitmap::Create(textWidth + 2 * halo, PixelsOf(layout.height) + 2 * halo);
    if (!bitmap) return nullptr;
    Fill(*bitmap, background);
    if (halo > 0) {
        for (const Point2& o : SpiralOffsets(halo * kTextSpiralSteps, kTextSpiralSteps)) {
            bitmap->DrawTextLayout(layout, font, haloColour, halo + o.x + kHaloNudge, halo + o.y + kHaloNudge,
                                   textWidth);
        }
    }
    // Drawn last so that the halo copies do not cover it, with the same layout and width as they
    // had, so the lines match.
    bitmap->DrawTextLayout(layout, font, textColour, halo, halo, textWidth);
    return bitmap;
}

std::unique_ptr<Bitmap> SoftBox(int width, int height, int glow, int margin, double radius, Color background,
                                Color colour) {
    if (width <= 0 || height <= 0) return nullptr;
    const int m = std::max(0, margin);
    auto bitmap = Bitmap::Create(width + 2 * m, height + 2 * m);
    if (!bitmap) return nullptr;
    Fill(*bitmap, background);
    if (glow > 0) {
        // A glow of 3 draws 60 copies that reach about 2.94 pixels out. The margin alone makes
        // room for them, so it should be at least as large as the glow.
        for (const Point2& o : SpiralOffsets(glow * kBoxSpiralSteps, kBoxSpiralSteps)) {
            bitmap->FillPath(canvas::Path::RoundedRect(m + o.x, m + o.y, width, height, radius), colour);
        }
    }
    bitmap->FillPath(canvas::Path::RoundedRect(m, m, width, height, radius), colour);
    return bitmap;
}

std::unique_ptr<Bitmap> Arrow(int width, int height, Color fill, Color outline, Color background) {
    auto bitmap = Bitmap::Create(width, height);
    if (!bitmap) return nullptr;
    Fill(*bitmap, background);
    // Corners on pixel centres so that the 1-pixel outline stays inside the bitmap.
    const canvas::PathPoint corners[] = {{0.5, 0.5}, {width - 0.5, 0.5}, {width / 2.0, height - 0.5}};
    const canvas::Path triangle = canvas::Path::Polygon(corners);
    bitmap->FillPath(triangle, fill);
    // The outline follows the fill because half of the pen's width lies over the filled area.
    bitmap->StrokePath(triangle, outline, 1.0);
    return bitmap;
}

int NextPowerOfTwo(int n) {
    // Doubling stops at 2^30, before a further shift could overflow a 32-bit int; a larger n also
    // gets 2^30.
    int p = 1;
    while (p < n && p <= (1 << 29)) p <<= 1;
    return p;
}

std::unique_ptr<Bitmap> PowerOfTwo(const Bitmap& source) {
    const int w = NextPowerOfTwo(source.Width());
    const int h = NextPowerOfTwo(source.Height());
    auto padded = Bitmap::Create(w, h);
    if (!padded) return nullptr;
    // The source is centred across but stays at the top, so extra height is all below it. A width
    // of 100 padded to 128 starts at x = 14, and 101 starts at 13, leaving the odd column on the
    // right.
    const int x = std::abs(w - source.Width()) / 2;
    padded->DrawBitmap(source, x, 0, canvas::Composite::SourceCopy);
    return padded;
}

}  // namespace Navora::TextIcons
