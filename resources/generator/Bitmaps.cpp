// The host-side bitmaps 120..122 of "NavoraBridgeRes": 16 x 16 glyphs for the host's own
// menus and buttons (orientation cube, navigation wheel, storyboard).
#include <cmath>

#include "Artwork.h"

namespace navora::resgen {

namespace {

// Draws three small glyphs with cairo and returns them as pictures. The drawing functions work
// directly in pixel coordinates on a 16-pixel square and know nothing of ids or encoding. Bitmap
// runs one of them through RenderPng and attaches the id, a name made from it and the size;
// BridgeBitmaps decides which drawing gets which id.
constexpr int kSize = 16;

void Cube(cairo_t* cr) {
    const double top[4][2] = {{8, 1.5}, {14, 4.5}, {8, 7.5}, {2, 4.5}};
    const double left[4][2] = {{2, 4.5}, {8, 7.5}, {8, 14.5}, {2, 11.5}};
    const double right[4][2] = {{8, 7.5}, {14, 4.5}, {14, 11.5}, {8, 14.5}};
    const struct {
        const double (*quad)[2];
        // Scales one bluish base colour: 0.95 gives about (0.71, 0.81, 0.95), so the faces darken
        // from top to left to right.
        double shade;
    } faces[] = {{top, 0.95}, {left, 0.78}, {right, 0.62}};
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto& f : faces) {
        cairo_move_to(cr, f.quad[0][0], f.quad[0][1]);
        for (int i = 1; i < 4; ++i) cairo_line_to(cr, f.quad[i][0], f.quad[i][1]);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, f.shade * 0.75, f.shade * 0.85, f.shade);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.25, 0.35);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

void Wheel(cairo_t* cr) {
    cairo_arc(cr, 8, 8, 7, 0, 2 * M_PI);
    // Runs the inner circle backwards so that cairo's default winding rule leaves the hub
    // unfilled.
    cairo_arc_negative(cr, 8, 8, 3, 2 * M_PI, 0);
    cairo_set_source_rgb(cr, 0.75, 0.82, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.25, 0.35);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        cairo_move_to(cr, 8 + 3 * std::cos(a), 8 + 3 * std::sin(a));
        cairo_line_to(cr, 8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
    }
    // Strokes the four spokes together in the rim's colour and width, which are still set.
    cairo_stroke(cr);
}

void Film(cairo_t* cr) {
    cairo_rectangle(cr, 1.5, 3.5, 13, 9);
    cairo_set_source_rgb(cr, 0.25, 0.28, 0.33);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int i = 0; i < 4; ++i) {
        // The holes are painted white, not cut out. The last spans 12.1 to 13.7, inside the
        // strip's right edge at 14.5.
        cairo_rectangle(cr, 2.5 + i * 3.2, 4.2, 1.6, 1.2);
        cairo_rectangle(cr, 2.5 + i * 3.2, 10.6, 1.6, 1.2);
    }
    cairo_fill(cr);
    cairo_rectangle(cr, 3, 6.2, 4.5, 3.6);
    cairo_rectangle(cr, 8.5, 6.2, 4.5, 3.6);
    cairo_set_source_rgb(cr, 0.72, 0.84, 0.96);
    cairo_fill(cr);
}

Picture Bitmap(int id, void (*draw)(cairo_t*)) {
    Picture p;
    p.id = id;
    p.name = "bitmap" + std::to_string(id);
    p.width = kSize;
    p.height = kSize;
    p.png = RenderPng(kSize, kSize, [&](cairo_t* cr, int, int) { draw(cr); });
    return p;
}

}  // namespace

std::vector<Picture> BridgeBitmaps() { return {Bitmap(120, Cube), Bitmap(121, Wheel), Bitmap(122, Film)}; }

}  // namespace navora::resgen
