// The 24 named cursors of the cursor table, 32 x 32 with their hot spots: white shapes with a
// dark outline so that they read on light and dark scenes alike.
#include <cmath>

#include "Artwork.h"

namespace navora::resgen {

namespace {

// Draws the cursor pictures with cairo; Cursor encodes each drawing and adds its name, size and
// hot spot. Many shapes go through two helpers, FillOutline for areas and OutlinedLine for lines.
// Both end in cairo_stroke, which empties the path, so the next shape starts without a line
// joining it to the last. Within a cursor later shapes cover earlier ones, so the drawing order
// matters.
constexpr int kSize = 32;
const Rgba kFill{1, 1, 1, 1};
const Rgba kLine{0, 0, 0, 1};

// Uses up the current path. The outline is centred on the edge, so half its width lies outside the
// shape: 0.6 pixels at the default.
void FillOutline(cairo_t* cr, double width = 1.2) {
    SetColour(cr, kFill);
    cairo_fill_preserve(cr);
    SetColour(cr, kLine);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Strokes the path thick in black, then thinner in white: a white line with a dark edge.
void OutlinedLine(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, kLine);
    // The extra 2.4 leaves 1.2 pixels of black on either side of the white.
    cairo_set_line_width(cr, width + 2.4);
    cairo_stroke_preserve(cr);
    SetColour(cr, kFill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Pointer(cairo_t* cr) {
    // The tip at (1.5, 1.5) is the middle of pixel (1, 1), the hot spot given in Cursors.
    PolygonPath(cr, {{1.5, 1.5}, {1.5, 22}, {6.5, 17.5}, {10, 25.5}, {13.5, 24}, {10, 16.5}, {16.5, 16.5}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    FillOutline(cr);
}

// A filled triangular arrow head at (x, y) pointing along angle (radians, y down).
void Head(cairo_t* cr, double x, double y, double angle, double size) {
    const double c = std::cos(angle), s = std::sin(angle);
    cairo_move_to(cr, x + c * size, y + s * size);
    // The base corners lie 0.6 of the size behind (x, y) and 0.8 to either side. At angle 0 and
    // size 4 the tip is at x + 4 and the corners are at x - 2.4, y + 3.2 and y - 3.2.
    cairo_line_to(cr, x - c * size * 0.6 - s * size * 0.8, y - s * size * 0.6 + c * size * 0.8);
    cairo_line_to(cr, x - c * size * 0.6 + s * size * 0.8, y - s * size * 0.6 - c * size * 0.8);
    cairo_close_path(cr);
    FillOutline(cr, 1.0);
}

void Orbit(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 16, 16, 10, M_PI * 0.15, M_PI * 0.85);
    OutlinedLine(cr, 2.2);
    cairo_new_path(cr);
    cairo_arc(cr, 16, 16, 10, M_PI * 1.15, M_PI * 1.85);
    OutlinedLine(cr, 2.2);
    // Each head sits at the end of its arc. With y down, angles grow clockwise, so a quarter turn
    // more gives the tangent and both heads point clockwise.
    Head(cr, 16 + 10 * std::cos(M_PI * 0.85), 16 + 10 * std::sin(M_PI * 0.85), M_PI * 0.85 + M_PI / 2, 4.5);
    Head(cr, 16 + 10 * std::cos(M_PI * 1.85), 16 + 10 * std::sin(M_PI * 1.85), M_PI * 1.85 + M_PI / 2, 4.5);
    cairo_arc(cr, 16, 16, 2.5, 0, 2 * M_PI);
    FillOutline(cr, 1.0);
}

void Zoom(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 19, 19);
    cairo_line_to(cr, 28, 28);
    OutlinedLine(cr, 3.5);
    // Drawn after the handle so that the ring covers the handle's inner end. The lens centre is
    // the hot spot.
    cairo_arc(cr, 12, 12, 8.5, 0, 2 * M_PI);
    SetColour(cr, {1, 1, 1, 0.6});
    cairo_fill_preserve(cr);
    OutlinedLine(cr, 2.0);
    cairo_move_to(cr, 8, 12);
    cairo_line_to(cr, 16, 12);
    cairo_move_to(cr, 12, 8);
    cairo_line_to(cr, 12, 16);
    SetColour(cr, kLine);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void Hand(cairo_t* cr) {
    // Palm and four fingers as rounded bars, thumb to the left.
    const double fingers[4][3] = {{10.5, 6, 15}, {14, 3.5, 15}, {17.5, 4, 15}, {21, 7, 15}};
    for (const auto& f : fingers) {
        // A row holds the centre x, the top and a lower y. The extra 6 takes each bar down to y =
        // 21, where the palm, painted last, hides its end.
        RoundedRectPath(cr, f[0] - 1.8, f[1], 3.6, f[2] - f[1] + 6, 1.8);
        FillOutline(cr, 1.1);
    }
    PolygonPath(cr, {{5, 15}, {9, 13}, {12, 18}});
    FillOutline(cr, 1.1);
    RoundedRectPath(cr, 8.5, 13, 14.5, 13, 4.5);
    FillOutline(cr, 1.1);
}

void Eye(cairo_t* cr) {
    cairo_move_to(cr, 3, 16);
    cairo_curve_to(cr, 9, 7, 23, 7, 29, 16);
    cairo_curve_to(cr, 23, 25, 9, 25, 3, 16);
    cairo_close_path(cr);
    FillOutline(cr, 1.4);
    cairo_arc(cr, 16, 16, 4.5, 0, 2 * M_PI);
    SetColour(cr, kLine);
    cairo_fill(cr);
    cairo_arc(cr, 14.5, 14.5, 1.3, 0, 2 * M_PI);
    SetColour(cr, kFill);
    cairo_fill(cr);
}

void LookAt(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    // Scaling between the two translations keeps (16, 16) fixed. The eye's corners move from 13 to
    // 9.1 pixels off centre, clear of the ticks that start at 11.
    cairo_scale(cr, 0.7, 0.7);
    cairo_translate(cr, -16, -16);
    Eye(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(cr, 16 + 11 * std::cos(a), 16 + 11 * std::sin(a));
        cairo_line_to(cr, 16 + 15 * std::cos(a), 16 + 15 * std::sin(a));
    }
    OutlinedLine(cr, 1.6);
    cairo_new_path(cr);
    cairo_arc(cr, 16, 16, 12.5, 0, 2 * M_PI);
    SetColour(cr, kLine);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Foot(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 2.6, 4.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before the stroke takes the scale off the pen but keeps the path, so the outline
    // is equally wide all round the ellipse.
    cairo_restore(cr);
    FillOutline(cr, 1.1);
    cairo_save(cr);
    cairo_translate(cr, x, y + 6.2);
    cairo_scale(cr, 2.0, 1.6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillOutline(cr, 1.1);
}

// Footprints, and for a direction (dx, dy) one arrow (two when fast) at the rim.
void Walk(cairo_t* cr, int dx, int dy, bool fast) {
    Foot(cr, 12.5, 11);
    Foot(cr, 19.5, 15);
    // Without this return atan2(0, 0) would give 0 and add an arrow to the right.
    if (dx == 0 && dy == 0) return;
    // Going through the angle puts diagonals at the same radius as straight directions: (1, -1)
    // gives -45 degrees and a head at about (24.8, 7.2).
    const double angle = std::atan2(dy, dx);
    const double c = std::cos(angle), s = std::sin(angle);
    Head(cr, 16 + c * 12.5, 16 + s * 12.5, angle, 4.0);
    if (fast) Head(cr, 16 + c * 7.5, 16 + s * 7.5, angle, 4.0);
}

void Invalid(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 16, 16, 10, 0, 2 * M_PI);
    // 7.07 is 10 * cos(45 degrees), so the bar ends on the circle; the move keeps it a separate
    // subpath.
    cairo_move_to(cr, 16 + 7.07, 16 - 7.07);
    cairo_line_to(cr, 16 - 7.07, 16 + 7.07);
    SetColour(cr, kLine);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    cairo_set_line_width(cr, 2.8);
    cairo_stroke(cr);
}

Picture Cursor(const char* name, int hotX, int hotY, const Painter& paint) {
    Picture p;
    p.name = name;
    p.width = kSize;
    p.height = kSize;
    p.hotSpotX = hotX;
    p.hotSpotY = hotY;
    p.png = RenderPng(kSize, kSize, paint);
    return p;
}

}  // namespace

std::vector<Picture> Cursors() {
    std::vector<Picture> out;
    out.push_back(Cursor("HROrbit", 16, 16, [](cairo_t* cr, int, int) { Orbit(cr); }));
    out.push_back(Cursor("HRZoom", 12, 12, [](cairo_t* cr, int, int) { Zoom(cr); }));
    out.push_back(Cursor("HRPan", 16, 16, [](cairo_t* cr, int, int) { Hand(cr); }));
    out.push_back(Cursor("HRLook", 16, 16, [](cairo_t* cr, int, int) { Eye(cr); }));
    out.push_back(Cursor("HRLookAt", 16, 16, [](cairo_t* cr, int, int) { LookAt(cr); }));
    // Walk directions, y down: forward is up on the screen, right is right.
    const struct {
        const char* slow;
        const char* fast;
        int dx, dy;
    } walks[] = {{"HRWalkF", "HRWalkFastF", 0, -1},  {"HRWalkB", "HRWalkFastB", 0, 1},
                 {"HRWalkR", "HRWalkFastR", 1, 0},   {"HRWalkL", "HRWalkFastL", -1, 0},
                 {"HRWalkFR", "HRWalkFastFR", 1, -1}, {"HRWalkFL", "HRWalkFastFL", -1, -1},
                 {"HRWalkBR", "HRWalkFastBR", 1, 1}, {"HRWalkBL", "HRWalkFastBL", -1, 1}};
    out.push_back(Cursor("HRWalk", 16, 16, [](cairo_t* cr, int, int) { Walk(cr, 0, 0, false); }));
    for (const auto& w : walks) {
        out.push_back(Cursor(w.slow, 16, 16, [&](cairo_t* cr, int, int) { Walk(cr, w.dx, w.dy, false); }));
    }
    // A second pass over the same rows lists the fast variants after all the slow ones, with the
    // same directions.
    for (const auto& w : walks) {
        out.push_back(Cursor(w.fast, 16, 16, [&](cairo_t* cr, int, int) { Walk(cr, w.dx, w.dy, true); }));
    }
    out.push_back(Cursor("HRInvalidArea", 16, 16, [](cairo_t* cr, int, int) { Invalid(cr); }));
    out.push_back(Cursor("FTPointer", 1, 1, [](cairo_t* cr, int, int) { Pointer(cr); }));
    return out;
}

}  // namespace navora::resgen
