// The walk tool's indicator, drawn around the walk centre as large as the dead zone: a ring
// with four ticks pointing inwards, grey while the tool waits ("HRwalkI") and blue while it
// walks ("HRwalkA"). A white halo keeps it readable on dark and light scenes alike.
#include <cmath>

#include "Artwork.h"

namespace navora::resgen {

namespace {

constexpr int kIndicator = 64;  // drawn at twice the default margin of 30 pixels, about 60

void Indicator(cairo_t* cr, int size, const Rgba& ink) {
    const double c = size / 2.0;
    const double radius = 0.40 * size;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        // First the halo, then the ink over it.
        if (pass == 0) {
            cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.85);
            cairo_set_line_width(cr, 0.11 * size);
        } else {
            SetColour(cr, ink);
            cairo_set_line_width(cr, 0.055 * size);
        }
        cairo_new_path(cr);
        cairo_arc(cr, c, c, radius, 0.0, 2.0 * M_PI);
        cairo_stroke(cr);
        for (int k = 0; k < 4; ++k) {
            const double a = k * M_PI / 2.0;
            cairo_move_to(cr, c + std::cos(a) * radius, c + std::sin(a) * radius);
            cairo_line_to(cr, c + std::cos(a) * 0.22 * size, c + std::sin(a) * 0.22 * size);
            cairo_stroke(cr);
        }
    }
    // The centre the walk steers from.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 0.05 * size, 0.0, 2.0 * M_PI);
    SetColour(cr, ink);
    cairo_fill(cr);
}

Picture IndicatorPicture(const char* name, const Rgba& ink) {
    Picture p;
    p.name = name;
    p.width = p.height = kIndicator;
    p.png = RenderPng(kIndicator, kIndicator, [&](cairo_t* cr, int w, int) { Indicator(cr, w, ink); });
    return p;
}

}  // namespace

std::vector<Picture> ToolImages() {
    return {IndicatorPicture("HRwalkI", {0.45, 0.47, 0.50, 1.0}), IndicatorPicture("HRwalkA", {0.0, 0.38, 0.75, 1.0})};
}

}  // namespace navora::resgen
