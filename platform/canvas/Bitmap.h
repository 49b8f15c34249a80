// Bitmap: a 32-bit ARGB drawing surface (cairo image surface) with anti-aliased paths, text and
// compositing of other bitmaps.
//
//   auto bmp = Bitmap::Create(128, 32);                       // transparent
//   bmp->FillPath(Path::RoundedRect(0, 0, 128, 32, 10), Color{50, 255, 255, 255});
//   bmp->StrokePath(Path::RoundedRect(0.5, 0.5, 127, 31, 10), Color{128, 0, 0, 0});
//   bmp->DrawText("Front", *font, Color{255, 0, 0, 0}, 0, 8, 128, 16);
//   ArgbImage pixels = bmp->ToImage();                        // straight B, G, R, A rows
//
// Coordinates are pixels, y down, as in Path.h. Every drawing call returns false and leaves the
// bitmap untouched on bad input (an invalid path, a non-finite position or size).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/ArgbImage.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Path.h"

struct _cairo_surface;

namespace navora::platform::canvas {

// A colour ramp for fills: linear from (x0, y0) to (x1, y1), or radial from the circle
// (x0, y0, r0) to the circle (x1, y1, r1). Stops at offsets 0..1 in increasing order; colour
// before the first stop and after the last is that stop's.
struct Gradient {
    enum class Kind { Linear, Radial };
    struct Stop {
        double offset = 0.0;
        Color color;
    };
    Kind kind = Kind::Linear;
    double x0 = 0.0, y0 = 0.0, r0 = 0.0;
    double x1 = 0.0, y1 = 0.0, r1 = 0.0;
    std::vector<Stop> stops;

    // True with at least one stop, finite values, offsets in 0..1 and radii not negative.
    bool IsValid() const;
};

class Bitmap {
public:
    // A transparent bitmap; null when the size is not allowed (ImageSizeAllowed).
    static std::unique_ptr<Bitmap> Create(int width, int height);
    // A bitmap holding the image's pixels; null for an invalid image.
    static std::unique_ptr<Bitmap> FromImage(const ArgbImage& image);

    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const { return pixelWidth; }
    int Height() const { return pixelHeight; }

    // Replaces every pixel by the colour (source copy).
    void Clear(Color color);

    // Fills the path (non-zero winding), anti-aliased.
    bool FillPath(const Path& path, Color color, Composite mode = Composite::SourceOver);
    // Fills the path with a gradient; false for an invalid path or gradient.
    bool FillPathGradient(const Path& path, const Gradient& gradient, Composite mode = Composite::SourceOver);
    // Outlines the path with a pen of the given width (1 for a hairline of one pixel).
    bool StrokePath(const Path& path, Color color, double penWidth = 1.0, Composite mode = Composite::SourceOver);

    // Draws the whole of src with its top-left corner at (x, y), faded by opacity (0..1).
    bool DrawBitmap(const Bitmap& src, double x, double y, Composite mode = Composite::SourceOver,
                    double opacity = 1.0);
    // Draws src scaled into the rectangle (x, y, width, height) with bilinear filtering.
    bool DrawBitmapScaled(const Bitmap& src, double x, double y, double width, double height,
                          double opacity = 1.0);

    // Draws UTF-8 text laid out by font.Layout(text, layoutWidth, layoutHeight) in the box whose
    // top-left corner is (x, y): every line centred horizontally in the box, the first line at
    // its top. Source over, grey anti-aliasing.
    bool DrawText(std::string_view utf8, const Font& font, Color color, double x, double y,
                  double layoutWidth, double layoutHeight);
    // Draws lines laid out before (font.Layout) the same way, centred in a box boxWidth wide
    // (the layout's own width when boxWidth is not positive); for text drawn many times.
    bool DrawTextLayout(const TextLayout& layout, const Font& font, Color color, double x, double y,
                        double boxWidth);

    // The pixels with straight alpha, rows top down (what a read lock of a 32-bit ARGB bitmap
    // gives).
    ArgbImage ToImage() const;
    // One pixel with straight alpha; transparent outside the bitmap.
    Color PixelAt(int x, int y) const;
    // Writes the bitmap as a PNG file; false on failure.
    bool WritePng(const std::string& path) const;

private:
    Bitmap(_cairo_surface* surface, int width, int height);

    _cairo_surface* cairoSurface = nullptr;  // owned
    int pixelWidth = 0;
    int pixelHeight = 0;
};

}  // namespace navora::platform::canvas
