// The drawing routines text icons are built from: truncation, measuring, rounded boxes, centred
// and haloed text, soft boxes, the drop-down arrow and power-of-two padding.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vector3.h"
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/Font.h"

namespace Navora::TextIcons {

using Bitmap = navora::platform::canvas::Bitmap;
using Color = navora::platform::canvas::Color;
using Font = navora::platform::canvas::Font;
using TextSize = navora::platform::canvas::TextSize;

// Copies per pixel of halo around text, and per pixel of glow around a box.
inline constexpr int kTextSpiralSteps = 40;
inline constexpr int kBoxSpiralSteps = 20;

// Texts of n or more characters keep their first n − 3, lose leading and trailing spaces and
// end in "..."; shorter texts stay as they are.
std::wstring Truncate(std::wstring_view text, size_t n);

// The text's bounding box laid out in a 600 × 500 box.
TextSize Measure(std::wstring_view text, const Font& font);
// The bounding box laid out in a box maxWidth wide and 1000 high, widened to at least 128 and
// heightened to at least 24.
TextSize MeasureWrapped(std::wstring_view text, const Font& font, double maxWidth);

// Whole pixels covering a measured length (at least 0).
int PixelsOf(double length);

// The offsets of copies 1..count of a spiral with `steps` copies per turn: copy k lies at angle
// k · 2π / steps, one step s_k = s_(k−1) + (2π / steps) · (0.98 / steps) further on (s_0 = 0), so
// that count = w · steps copies end about 0.98 · w from the start.
std::vector<Point2> SpiralOffsets(int count, int steps);

// Replaces every pixel (source copy).
void Fill(Bitmap& bitmap, Color colour);
// A closed path around the whole bitmap with quarter-circle corners of the radius: filled, or
// outlined with a 1-pixel pen whose right and bottom edges lie one pixel inside.
bool RoundedRect(Bitmap& bitmap, double radius, Color colour, bool fill);
// The text at ((W − w) / 2 + dx, (H − h) / 2 + dy), w × h its size wrapped to the bitmap's width,
// every line centred.
bool CenteredText(Bitmap& bitmap, std::wstring_view text, Color colour, const Font& font, double dx, double dy);

// A bitmap of the measured text size enlarged by haloWidth on every side, filled with
// background; haloWidth × 40 copies of the text in haloColour at spiral offsets plus 0.2 pixel,
// then the text in textColour. Null when the bitmap cannot be made (empty text and no halo).
std::unique_ptr<Bitmap> HaloText(std::wstring_view text, const Font& font, Color textColour, Color background,
                                 int haloWidth, Color haloColour);

// A (width + 2·margin) × (height + 2·margin) bitmap filled with background; glow × 20 copies of
// the rounded box (width × height, radius, colour) at spiral offsets about its place at
// (margin, margin), then the box there.
std::unique_ptr<Bitmap> SoftBox(int width, int height, int glow, int margin, double radius, Color background,
                                Color colour);

// A bitmap filled with background and a triangle from the top edge's ends to the middle of the
// bottom edge, filled and outlined.
std::unique_ptr<Bitmap> Arrow(int width, int height, Color fill, Color outline, Color background);

// The smallest power of two at least n (1 for n ≤ 1); a power of two stays.
int NextPowerOfTwo(int n);
// A transparent bitmap of the next powers of two of the source's sides with the source drawn at
// x = floor(|new width − old width| / 2), y = 0.
std::unique_ptr<Bitmap> PowerOfTwo(const Bitmap& source);

}  // namespace Navora::TextIcons
