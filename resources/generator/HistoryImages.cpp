// The camera history's timeline: the bracket over the strip of thumbnails ("HRbracket", and
// "HRbracketS" in the accent colour while it has snapped onto a thumbnail), the frames laid
// over each thumbnail (grey "HRborderI" fading into blue "HRborderA" as an entry gains weight)
// and the picture shown until a thumbnail has been rendered ("HRrewind").
//
// Drawn in the cube's family: its ink, halo and accent, its line weights, light from the top.
#include <cmath>

#include "Artwork.h"

namespace navora::resgen {

namespace {

constexpr int kBracket = 128;  // drawn 128 x 128 centred on the bracket position
constexpr int kThumb = 64;     // the wheel's thumbnail side; the borders are drawn at it

// The cube's palette.
const Rgba kInk{0.26, 0.28, 0.31, 1.0};
const Rgba kHalo{1.0, 1.0, 1.0, 0.85};
const Rgba kAccent{0.0, 0.38, 0.75, 1.0};
const Rgba kHoverFill{0.71, 0.84, 0.95, 1.0};

// Strokes the current path over a light halo, so that it reads on dark and light scenes.
void HaloStroke(cairo_t* cr, const Rgba& ink, double width) {
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, width + 2.0);
    cairo_stroke_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Two corner brackets left and right of the thumbnail in the middle, with a pointer above and
// below marking the scrub point. The thumbnail's square stays clear so the views show through.
void Bracket(cairo_t* cr, const Rgba& ink) {
    const double c = kBracket / 2.0;
    const double half = kThumb / 2.0 + 5.0;  // just outside the thumbnail
    const double arm = 9.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int side : {-1, 1}) {
        const double x = c + side * half;
        cairo_new_path(cr);
        cairo_move_to(cr, x - side * arm, c - half);
        cairo_line_to(cr, x, c - half);
        cairo_line_to(cr, x, c + half);
        cairo_line_to(cr, x - side * arm, c + half);
        HaloStroke(cr, ink, 2.6);
    }
    // The pointers: small triangles on the centre line, tips toward the thumbnail.
    for (int side : {-1, 1}) {
        const double tip = c + side * (half + 3.0);
        const double base = c + side * (half + 13.0);
        PolygonPath(cr, {{c, tip}, {c - 7.0, base}, {c + 7.0, base}});
        SetColour(cr, kHalo);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke_preserve(cr);
        SetColour(cr, ink);
        cairo_fill(cr);
    }
}

// A frame just inside the thumbnail's edge, its middle clear. The active frame is heavier and
// lit from the top like the cube's highlighted buttons.
void Border(cairo_t* cr, bool active) {
    const double inset = active ? 2.0 : 1.5;
    RoundedRectPath(cr, inset, inset, kThumb - 2.0 * inset, kThumb - 2.0 * inset, 4.0);
    if (!active) {
        HaloStroke(cr, kInk, 1.8);
        return;
    }
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, kThumb);
    cairo_pattern_add_color_stop_rgba(light, 0.0, 0.30, 0.58, 0.90, 1.0);
    cairo_pattern_add_color_stop_rgba(light, 1.0, kAccent.r, kAccent.g, kAccent.b, 1.0);
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, 5.4);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, light);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);
    cairo_pattern_destroy(light);
}

// The placeholder: a light panel, lit from the top, with the rewind sign (an arrow turning
// back round a circle) in ink.
void Placeholder(cairo_t* cr) {
    const double s = kThumb;
    RoundedRectPath(cr, 1.5, 1.5, s - 3.0, s - 3.0, 4.0);
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgba(light, 0.0, 0.98, 0.98, 0.98, 1.0);
    cairo_pattern_add_color_stop_rgba(light, 1.0, kHoverFill.r, kHoverFill.g, kHoverFill.b, 1.0);
    cairo_set_source(cr, light);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(light);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);

    const double c = s / 2.0;
    const double r = 0.26 * s;
    // From the top, counter-clockwise most of the way round, the head at the top again.
    const double a0 = -M_PI / 2.0 + 0.55;
    const double a1 = -M_PI / 2.0 + 2.0 * M_PI - 0.35;
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, a0, a1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    const double hx = c + r * std::cos(a0);
    const double hy = c + r * std::sin(a0);
    // The head points along the arc's start, against the direction of drawing: backwards.
    const double tx = std::sin(a0);
    const double ty = -std::cos(a0);
    PolygonPath(cr, {{hx + tx * 9.0, hy + ty * 9.0},
                     {hx - ty * 6.5, hy + tx * 6.5},
                     {hx + ty * 6.5, hy - tx * 6.5}});
    SetColour(cr, kInk);
    cairo_fill(cr);
    // The centre: a small dot, the view.
    cairo_arc(cr, c, c, 3.0, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
}

Picture Make(const char* name, int side, const Painter& paint) {
    Picture p;
    p.name = name;
    p.width = p.height = side;
    p.png = RenderPng(side, side, paint);
    return p;
}

}  // namespace

std::vector<Picture> HistoryImages() {
    std::vector<Picture> out;
    out.push_back(Make("HRbracket", kBracket, [](cairo_t* cr, int, int) { Bracket(cr, kInk); }));
    out.push_back(Make("HRbracketS", kBracket, [](cairo_t* cr, int, int) { Bracket(cr, kAccent); }));
    out.push_back(Make("HRborderI", kThumb, [](cairo_t* cr, int, int) { Border(cr, false); }));
    out.push_back(Make("HRborderA", kThumb, [](cairo_t* cr, int, int) { Border(cr, true); }));
    out.push_back(Make("HRrewind", kThumb, [](cairo_t* cr, int, int) { Placeholder(cr); }));
    return out;
}

}  // namespace navora::resgen
