/*
 * Draws shapes, gradients, text and other bitmaps onto a cairo ARGB32 image surface and converts
 * its pixels to and from straight-alpha images. Apart from Clear, a drawing call first checks its
 * input, then sets up a short-lived cairo context on the surface and reports that context's final
 * status. Operators, sources and clips therefore end with the call, and only the pixels carry over
 * to the next one. Code that touches pixel memory directly goes through Row and must flush the
 * surface first, and mark it dirty after writing.
 */
#include "platform/canvas/Bitmap.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/canvas/Png.h"

namespace navora::platform::canvas {

namespace {

// Destroying the context drops only its own reference to the surface, which stays alive for the
// Bitmap.
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

cairo_operator_t OperatorOf(Composite mode) {
    return mode == Composite::SourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER;
}

void SetColor(cairo_t* cr, Color c) {
    // The colour goes in with straight alpha because cairo multiplies it itself; using Premultiply
    // here would darken translucent colours twice.
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// Appends the segments to the context's current path. The meaning of a segment's numbers depends
// on its op: for an arc, (x0, y0) is the centre, x1 the radius, and y1 and x2 the start and end
// angles in radians.
void AddPath(cairo_t* cr, const Path& path) {
    for (const Path::Segment& s : path.Segments()) {
        switch (s.op) {
            case Path::Op::Move: cairo_move_to(cr, s.x0, s.y0); break;
            case Path::Op::Line: cairo_line_to(cr, s.x0, s.y0); break;
            case Path::Op::Curve:
                if (!cairo_has_current_point(cr)) cairo_move_to(cr, s.x0, s.y0);
                cairo_curve_to(cr, s.x0, s.y0, s.x1, s.y1, s.x2, s.y2);
                break;
            case Path::Op::Arc:
                // The order of the angles gives the direction. cairo_arc raises a smaller end
                // angle by full turns, so an arc from 0 to -pi/2 would sweep three quarters of a
                // circle instead of one quarter.
                if (s.y1 <= s.x2) {
                    cairo_arc(cr, s.x0, s.y0, s.x1, s.y1, s.x2);
                } else {
                    cairo_arc_negative(cr, s.x0, s.y0, s.x1, s.y1, s.x2);
                }
                break;
            case Path::Op::Close: cairo_close_path(cr); break;
        }
    }
}

// Divides the alpha back out, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
// Alpha 0 holds no colour to recover, and the cap covers a channel larger than its alpha.
uint8_t Unpremultiply(uint8_t c, uint8_t a) {
    if (a == 0) return 0;
    const unsigned v = (static_cast<unsigned>(c) * 255u + a / 2u) / a;
    return static_cast<uint8_t>(v > 255u ? 255u : v);
}

// Rounds to nearest, so 128 at alpha 128 is stored as 64. Low alpha loses precision: 200 at alpha
// 1 is stored as 1 and reads back as 255.
uint8_t Premultiply(uint8_t c, uint8_t a) {
    return static_cast<uint8_t>((static_cast<unsigned>(c) * a + 127u) / 255u);
}

Color FromNative(uint32_t p) {
    const auto a = static_cast<uint8_t>(p >> 24);
    return Color{a, Unpremultiply(static_cast<uint8_t>(p >> 16), a), Unpremultiply(static_cast<uint8_t>(p >> 8), a),
                 Unpremultiply(static_cast<uint8_t>(p), a)};
}

uint32_t ToNative(Color c) {
    return (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(Premultiply(c.r, c.a)) << 16) |
           (static_cast<uint32_t>(Premultiply(c.g, c.a)) << 8) | Premultiply(c.b, c.a);
}

bool Finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Cairo's ARGB32 pixel is a native-endian 0xAARRGGBB word with premultiplied colour.
uint32_t* Row(cairo_surface_t* surface, int y) {
    // The stride counts bytes and may exceed width * 4, so the offset is added before the cast to
    // pixel words.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                       static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};

}  // namespace

bool Gradient::IsValid() const {
    if (stops.empty() || !Finite({x0, y0, r0, x1, y1, r1}) || r0 < 0.0 || r1 < 0.0) return false;
    for (const Stop& s : stops) {
        // Written as a negated range test so that a NaN offset fails too.
        if (!(s.offset >= 0.0 && s.offset <= 1.0)) return false;
    }
    return true;
}

// Takes over the caller's reference to the surface. The sizes must be the surface's own, since the
// pixel loops and bounds checks rely on them.
Bitmap::Bitmap(cairo_surface_t* surface, int width, int height)
    : cairoSurface(surface), pixelWidth(width), pixelHeight(height) {}

Bitmap::~Bitmap() { cairo_surface_destroy(cairoSurface); }

std::unique_ptr<Bitmap> Bitmap::Create(int width, int height) {
    if (!ImageSizeAllowed(width, height)) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed creation through the status of an error surface, not by a null
    // pointer; that surface may be destroyed like any other.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // A new image surface is already cleared to transparent.
    return std::unique_ptr<Bitmap>(new Bitmap(surface, width, height));
}

std::unique_ptr<Bitmap> Bitmap::FromImage(const ArgbImage& image) {
    if (!image.IsValid()) return nullptr;
    std::unique_ptr<Bitmap> bmp = Create(image.width, image.height);
    // A valid image can still exceed the canvas size limits, so Create may refuse it.
    if (!bmp) return nullptr;
    cairo_surface_flush(bmp->cairoSurface);
    for (int y = 0; y < image.height; ++y) {
        uint32_t* row = Row(bmp->cairoSurface, y);
        for (int x = 0; x < image.width; ++x) {
            row[x] = ToNative(image.At(x, y));
        }
    }
    // Tells cairo that the pixels changed behind its back, so that it drops anything it cached
    // from them.
    cairo_surface_mark_dirty(bmp->cairoSurface);
    return bmp;
}

void Bitmap::Clear(Color color) {
    Context cr(cairo_create(cairoSurface));
    // With the default operator a translucent colour would blend with the old pixels, and a
    // transparent one would change nothing.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    SetColor(cr.get(), color);
    cairo_paint(cr.get());
}

bool Bitmap::FillPath(const Path& path, Color color, Composite mode) {
    if (!path.IsValid()) return false;
    Context cr(cairo_create(cairoSurface));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_GOOD);
    cairo_set_operator(cr.get(), OperatorOf(mode));
    cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_WINDING);
    SetColor(cr.get(), color);
    AddPath(cr.get(), path);
    cairo_fill(cr.get());
    // Cairo errors stick to the context, so this one check covers every call made on it above.
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

bool Bitmap::FillPathGradient(const Path& path, const Gradient& gradient, Composite mode) {
    if (!path.IsValid() || !gradient.IsValid()) return false;
    std::unique_ptr<cairo_pattern_t, PatternDeleter> pattern(
        gradient.kind == Gradient::Kind::Radial
            ? cairo_pattern_create_radial(gradient.x0, gradient.y0, gradient.r0, gradient.x1, gradient.y1, gradient.r1)
            : cairo_pattern_create_linear(gradient.x0, gradient.y0, gradient.x1, gradient.y1));
    for (const Gradient::Stop& s : gradient.stops) {
        cairo_pattern_add_color_stop_rgba(pattern.get(), s.offset, s.color.r / 255.0, s.color.g / 255.0,
                                          s.color.b / 255.0, s.color.a / 255.0);
    }
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    Context cr(cairo_create(cairoSurface));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_GOOD);
    cairo_set_operator(cr.get(), OperatorOf(mode));
    // An error in the pattern passes to the context here, so the final status covers the colour
    // stops as well.
    cairo_set_source(cr.get(), pattern.get());
    AddPath(cr.get(), path);
    cairo_fill(cr.get());
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

// The pen is centred on the path: a horizontal line at y = 0.5 with width 1 covers exactly pixel
// row 0, while at y = 1 it would spread over two rows at half strength.
bool Bitmap::StrokePath(const Path& path, Color color, double penWidth, Composite mode) {
    if (!path.IsValid() || !std::isfinite(penWidth) || penWidth <= 0.0) return false;
    Context cr(cairo_create(cairoSurface));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_GOOD);
    cairo_set_operator(cr.get(), OperatorOf(mode));
    cairo_set_line_width(cr.get(), penWidth);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_MITER);
    SetColor(cr.get(), color);
    AddPath(cr.get(), path);
    cairo_stroke(cr.get());
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

bool Bitmap::DrawBitmap(const Bitmap& src, double x, double y, Composite mode, double opacity) {
    // Source and target must be different bitmaps, as both would otherwise share one surface.
    if (!Finite({x, y, opacity}) || &src == this) return false;
    Context cr(cairo_create(cairoSurface));
    cairo_set_operator(cr.get(), OperatorOf(mode));
    cairo_set_source_surface(cr.get(), src.cairoSurface, x, y);
    // Source copy replaces only the area the source covers.
    cairo_rectangle(cr.get(), x, y, src.pixelWidth, src.pixelHeight);
    cairo_clip(cr.get());
    if (opacity >= 1.0) {
        cairo_paint(cr.get());
    } else {
        cairo_paint_with_alpha(cr.get(), opacity > 0.0 ? opacity : 0.0);
    }
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

bool Bitmap::DrawBitmapScaled(const Bitmap& src, double x, double y, double width, double height, double opacity) {
    if (!Finite({x, y, width, height, opacity}) || width <= 0.0 || height <= 0.0 || &src == this) return false;
    Context cr(cairo_create(cairoSurface));
    cairo_translate(cr.get(), x, y);
    // From here on units are source pixels: a 64-pixel-wide source drawn 128 wide gets factor 2,
    // and the rectangle below uses the source's own size.
    cairo_scale(cr.get(), width / src.pixelWidth, height / src.pixelHeight);
    cairo_set_source_surface(cr.get(), src.cairoSurface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    // Without padding, the filter would mix transparent pixels from beyond the source into its
    // borders and fade them. Filter and extend belong to the current source pattern, so they must
    // be set after the source.
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr.get(), 0, 0, src.pixelWidth, src.pixelHeight);
    cairo_clip(cr.get());
    cairo_paint_with_alpha(cr.get(), opacity < 0.0 ? 0.0 : (opacity > 1.0 ? 1.0 : opacity));
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

bool Bitmap::DrawText(std::string_view utf8, const Font& font, Color color, double x, double y,
                      double layoutWidth, double layoutHeight) {
    if (!Finite({x, y, layoutWidth, layoutHeight}) || font.Scaled() == nullptr) return false;
    // The layout width serves twice, for laying out the lines and as the box they are centred in;
    // the height matters only to the layout.
    return DrawTextLayout(font.Layout(utf8, layoutWidth, layoutHeight), font, color, x, y, layoutWidth);
}

bool Bitmap::DrawTextLayout(const TextLayout& layout, const Font& font, Color color, double x, double y,
                            double boxWidth) {
    if (!Finite({x, y, boxWidth}) || font.Scaled() == nullptr) return false;
    const double width = boxWidth > 0.0 ? boxWidth : layout.width;
    Context cr(cairo_create(cairoSurface));
    cairo_set_scaled_font(cr.get(), font.Scaled());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    SetColor(cr.get(), color);
    double top = y;
    for (const TextLine& line : layout.lines) {
        if (!line.text.empty()) {
            cairo_move_to(cr.get(), x + (width - line.width) / 2.0, top + font.Ascent());
            cairo_show_text(cr.get(), line.text.c_str());
        }
        // Empty lines advance too, which keeps blank lines in the text visible.
        top += font.LineHeight();
    }
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

ArgbImage Bitmap::ToImage() const {
    ArgbImage image = MakeImage(pixelWidth, pixelHeight);
    if (!image.IsValid()) return image;
    // Completes pending drawing before the memory is read directly.
    cairo_surface_flush(cairoSurface);
    for (int y = 0; y < pixelHeight; ++y) {
        const uint32_t* row = Row(cairoSurface, y);
        for (int x = 0; x < pixelWidth; ++x) image.Set(x, y, FromNative(row[x]));
    }
    return image;
}

// Flushes and converts for a single pixel; ToImage does one flush for the whole bitmap, which
// suits reading many.
Color Bitmap::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth || y >= pixelHeight) return kTransparent;
    cairo_surface_flush(cairoSurface);
    return FromNative(Row(cairoSurface, y)[x]);
}

bool Bitmap::WritePng(const std::string& path) const { return WritePngFile(ToImage(), path); }

}  // namespace navora::platform::canvas
