/*
 * Draws pictures with cairo and encodes them as PNG bytes in memory. RenderPng owns the surface
 * and context and lends the context to a painter. The path helpers only add to the current path,
 * which Stroke, FillAndStroke or Fill then paint and clear. Colour, line width and font stay
 * changed on the context afterwards.
 */
#include "Artwork.h"

#include <algorithm>
#include <cmath>

namespace navora::resgen {

namespace {

// Cairo delivers the PNG in pieces, so each call appends to the vector passed as closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> RenderPng(int width, int height, const Painter& paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    paint(cr, width, height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> png;
    // A failure may come after some pieces were written; clearing makes an empty vector the sign
    // of failure instead of a truncated PNG.
    if (cairo_surface_write_to_png_stream(surface, AppendBytes, &png) != CAIRO_STATUS_SUCCESS) png.clear();
    cairo_surface_destroy(surface);
    return png;
}

void SetColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    // The new sub-path has no current point, so the first cairo_line_to acts as a move and no line
    // leads in from an earlier shape.
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // At most half the shorter side: a 20 by 10 box with radius 8 gets 5, so its short ends become
    // half circles.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Clockwise from the top right corner; cairo_arc itself draws the straight edge from the
    // previous arc's end.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Text 120 wide at size 20 with maxWidth 60 drops to size 10, and is measured again for the
    // centring.
    if (ext.width > maxWidth && ext.width > 0) {
        cairo_set_font_size(cr, size * maxWidth / ext.width);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    // The bearings lead from the text origin to its ink box, so the ink is centred, not the
    // baseline.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_show_text(cr, text.c_str());
}

void CapitalsText(cairo_t* cr, const std::string& text, double cx, double cy, double capHeight, double maxWidth) {
    cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Cap height scales with the font size: measure it once at size 100.
    cairo_set_font_size(cr, 100.0);
    cairo_text_extents_t h;
    cairo_text_extents(cr, "H", &h);
    if (!(h.height > 0))
        return;
    // If "H" is 73 high at size 100, a capHeight of 14.6 gives size 20.
    cairo_set_font_size(cr, 100.0 * capHeight / h.height);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    const double narrow = ext.width > maxWidth && ext.width > 0 ? maxWidth / ext.width : 1.0;
    cairo_save(cr);
    // Moving the origin to the centre first keeps the text centred when only its x axis is
    // narrowed.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, narrow, 1.0);
    cairo_move_to(cr, -ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

namespace family {

Picture Named(const char* name, int w, int h, const Painter& paint) {
    Picture p;
    p.name = name;
    p.width = w;
    p.height = h;
    p.png = RenderPng(w, h, [&](cairo_t* cr, int pw, int ph) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        paint(cr, pw, ph);
    });
    return p;
}

void Stroke(cairo_t* cr, const Rgba& ink, double width) {
    SetColour(cr, kHalo);
    // The halo is 1.6 wider than the ink, so 0.8 shows on each side.
    cairo_set_line_width(cr, width + 1.6);
    cairo_stroke_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The order matters: the fill covers the halo's inner half, and the ink goes last over the fill's
// edge.
void FillAndStroke(cairo_t* cr, const Rgba& fill, const Rgba& ink, double width) {
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, width + 1.6);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Fill(cairo_t* cr, const Rgba& c) {
    SetColour(cr, c);
    cairo_fill(cr);
}

}  // namespace family

}  // namespace navora::resgen
