// The navigation bar's images 147..170: close, customise, fly-out arrow, grips, more buttons, the
// cube button, the seven wheel kinds of the wheel fly-out, the tool icons hosts may add (look-at,
// orbit, constrained orbit, pan, the zooms) and the storyboard button.
//
// Drawn in the cube's family: the same ink, halo and accent, round joins and caps, strokes of
// about 1.6 px at the size they are shown (32 px icons on 28 px buttons, 8 px marks).
#include <cmath>

#include "Artwork.h"

namespace navora::resgen {

namespace {

using namespace family;

constexpr int kIcon = 32;
constexpr int kMark = 8;

// ---------------------------------------------------------------- small marks (8 x 8)

void CloseMark(cairo_t* cr, int, int) {
    cairo_move_to(cr, 1.5, 1.5);
    cairo_line_to(cr, 6.5, 6.5);
    cairo_move_to(cr, 6.5, 1.5);
    cairo_line_to(cr, 1.5, 6.5);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// A short bar over a small triangle: the bar's menu.
void CustomizeMark(cairo_t* cr, int, int) {
    cairo_rectangle(cr, 1, 1, 6, 1.4);
    Fill(cr, kInk);
    PolygonPath(cr, {{1, 3.6}, {7, 3.6}, {4, 7}});
    Fill(cr, kInk);
}

void FlyoutMark(cairo_t* cr, int, int) {
    PolygonPath(cr, {{1, 2.5}, {7, 2.5}, {4, 6}});
    Fill(cr, kInk);
}

// Two chevrons, pointing right (horizontal bar) or down (vertical bar).
void MoreMark(cairo_t* cr, bool down) {
    for (double o : {0.0, 3.2}) {
        if (down) {
            cairo_move_to(cr, 1.5, 1.2 + o);
            cairo_line_to(cr, 4, 3.4 + o);
            cairo_line_to(cr, 6.5, 1.2 + o);
        } else {
            cairo_move_to(cr, 1.2 + o, 1.5);
            cairo_line_to(cr, 3.4 + o, 4);
            cairo_line_to(cr, 1.2 + o, 6.5);
        }
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

// A row of square dots along the long side, on the pixel grid so they stay crisp.
void Grip(cairo_t* cr, int w, int h) {
    const bool across = h > w;
    const int n = 6;
    const int length = across ? h : w;
    const int thick = across ? w : h;
    for (int k = 0; k < n; ++k) {
        const double t = std::floor((k + 0.5) * length / n) - 1.0;
        const double s = std::floor(thick / 2.0) - 1.0;
        if (across) {
            cairo_rectangle(cr, s, t, 2, 2);
        } else {
            cairo_rectangle(cr, t, s, 2, 2);
        }
    }
    Fill(cr, kSoftInk);
}

// ---------------------------------------------------------------- icons (32 x 32)

// The cube seen from a top-front-right corner, lit like the orientation cube.
void CubeFaces(cairo_t* cr, double cx, double cy, double r) {
    const double h = r * std::sqrt(3.0) / 2.0;
    const double top[][2] = {{cx, cy - r}, {cx + h, cy - r / 2}, {cx, cy}, {cx - h, cy - r / 2}};
    const double left[][2] = {{cx - h, cy - r / 2}, {cx, cy}, {cx, cy + r}, {cx - h, cy + r / 2}};
    const double right[][2] = {{cx, cy}, {cx + h, cy - r / 2}, {cx + h, cy + r / 2}, {cx, cy + r}};
    const std::pair<const double(*)[2], Rgba> faces[] = {{left, kCubeLeft}, {right, kCubeRight}, {top, kCubeTop}};
    for (const auto& [q, colour] : faces) {
        cairo_move_to(cr, q[0][0], q[0][1]);
        for (int k = 1; k < 4; ++k) cairo_line_to(cr, q[k][0], q[k][1]);
        cairo_close_path(cr);
        FillAndStroke(cr, colour, kInk, 1.3);
    }
}

void CubeIcon(cairo_t* cr, int, int) { CubeFaces(cr, 16, 16, 11.5); }

// A wheel: a ring cut into wedges around a hub; mini wheels are smaller and carry the cursor.
struct WheelLook {
    double radius;
    int wedges;
    bool mini;
    char hub;  // 'c' a cube (objects), 'h' a house (buildings), 'a' arrows (2D), 'd' a dot (full)
};

void House(cairo_t* cr, double cx, double cy, double s) {
    PolygonPath(cr, {{cx - s, cy}, {cx, cy - s}, {cx + s, cy}, {cx + 0.7 * s, cy}, {cx + 0.7 * s, cy + s},
                     {cx - 0.7 * s, cy + s}, {cx - 0.7 * s, cy}});
    FillAndStroke(cr, kPaper, kInk, 1.2);
}

void FourArrows(cairo_t* cr, double cx, double cy, double s) {
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        const double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * s, cy + dy * s);
        cairo_move_to(cr, cx + dx * s - dy * 0.4 * s - dx * 0.4 * s, cy + dy * s + dx * 0.4 * s - dy * 0.4 * s);
        cairo_line_to(cr, cx + dx * s, cy + dy * s);
        cairo_line_to(cr, cx + dx * s + dy * 0.4 * s - dx * 0.4 * s, cy + dy * s - dx * 0.4 * s - dy * 0.4 * s);
    }
    Stroke(cr, kInk, 1.2);
}

void CursorArrow(cairo_t* cr, double x, double y) {
    PolygonPath(cr, {{x, y}, {x, y + 10}, {x + 2.6, y + 7.6}, {x + 4.6, y + 11.4}, {x + 6.2, y + 10.6},
                     {x + 4.3, y + 6.9}, {x + 7.6, y + 6.9}});
    FillAndStroke(cr, kPaper, kInk, 1.1);
}

void Wheel(cairo_t* cr, const WheelLook& look) {
    const double cx = look.mini ? 13 : 16, cy = look.mini ? 13 : 16;
    const double r = look.radius, inner = 0.45 * r;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, inner, 2 * M_PI, 0);
    FillAndStroke(cr, kPaper, kInk);
    for (int k = 0; k < look.wedges; ++k) {
        const double a = -M_PI / 2 + (k + 0.5) * 2 * M_PI / look.wedges;
        cairo_move_to(cr, cx + std::cos(a) * inner, cy + std::sin(a) * inner);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    SetColour(cr, kSoftInk);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The top wedge in the accent: the wheel's first tool.
    cairo_new_path(cr);
    const double a0 = -M_PI / 2 - M_PI / look.wedges, a1 = -M_PI / 2 + M_PI / look.wedges;
    cairo_arc(cr, cx, cy, r - 1.6, a0 + 0.12, a1 - 0.12);
    cairo_arc_negative(cr, cx, cy, inner + 1.6, a1 - 0.2, a0 + 0.2);
    cairo_close_path(cr);
    Fill(cr, {kAccent.r, kAccent.g, kAccent.b, 0.8});
    switch (look.hub) {
        case 'c': CubeFaces(cr, cx, cy, 0.34 * r); break;
        case 'h': House(cr, cx, cy - 0.05 * r, 0.3 * r); break;
        case 'a': FourArrows(cr, cx, cy, 0.38 * r); break;
        default:
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, 0.16 * r, 0, 2 * M_PI);
            Fill(cr, kInk);
            break;
    }
    if (look.mini) CursorArrow(cr, 19.5, 17.5);
}

// A magnifier, with what it zooms to drawn by the caller in its lens.
void Magnifier(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx + r * 0.72, cy + r * 0.72);
    cairo_line_to(cr, cx + r * 1.75, cy + r * 1.75);
    Stroke(cr, kInk, 3.0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillAndStroke(cr, kPaper, kInk);
}

void Zoom(cairo_t* cr, int, int) {
    Magnifier(cr, 13, 13, 8);
    cairo_move_to(cr, 9.5, 13);
    cairo_line_to(cr, 16.5, 13);
    cairo_move_to(cr, 13, 9.5);
    cairo_line_to(cr, 13, 16.5);
    Stroke(cr, kInk);
}

void ZoomWindow(cairo_t* cr, int, int) {
    cairo_rectangle(cr, 3.5, 3.5, 17, 13);
    const double dash[] = {2.2, 1.8};
    cairo_set_dash(cr, dash, 2, 0);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    Magnifier(cr, 17, 17, 6);
}

void ZoomSelected(cairo_t* cr, int, int) {
    Magnifier(cr, 13, 13, 8);
    cairo_rectangle(cr, 9.5, 9.5, 7, 7);
    Fill(cr, {kAccent.r, kAccent.g, kAccent.b, 0.85});
}

void ZoomAll(cairo_t* cr, int, int) {
    Magnifier(cr, 13, 13, 8);
    for (int k = 0; k < 4; ++k) {
        const double sx = (k & 1) ? 1 : -1, sy = (k & 2) ? 1 : -1;
        cairo_move_to(cr, 13 + sx * 1.5, 13 + sy * 1.5);
        cairo_line_to(cr, 13 + sx * 4.5, 13 + sy * 4.5);
        cairo_move_to(cr, 13 + sx * 4.5, 13 + sy * 2.5);
        cairo_line_to(cr, 13 + sx * 4.5, 13 + sy * 4.5);
        cairo_line_to(cr, 13 + sx * 2.5, 13 + sy * 4.5);
    }
    Stroke(cr, kInk, 1.2);
}

// An arc about a centre with an arrow head, for the orbits.
void OrbitArc(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0.35 * M_PI, 2.05 * M_PI);
    cairo_restore(cr);
    Stroke(cr, kInk);
    const double a = 2.05 * M_PI;
    const double x = cx + rx * std::cos(a), y = cy + ry * std::sin(a);
    PolygonPath(cr, {{x - 3.2, y - 0.6}, {x + 3.2, y - 0.6}, {x, y + 3.6}});
    FillAndStroke(cr, kInk, kInk, 0.8);
}

void Orbit(cairo_t* cr, int, int) {
    OrbitArc(cr, 16, 16, 12, 7.5);
    cairo_new_path(cr);
    cairo_arc(cr, 16, 16, 3.2, 0, 2 * M_PI);
    Fill(cr, kAccent);
}

// Orbit about a fixed vertical axis.
void OrbitConstrained(cairo_t* cr, int, int) {
    cairo_move_to(cr, 16, 3);
    cairo_line_to(cr, 16, 29);
    const double dash[] = {2.0, 2.0};
    cairo_set_dash(cr, dash, 2, 0);
    SetColour(cr, kAccent);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    OrbitArc(cr, 16, 17, 12, 6);
}

void Pan(cairo_t* cr, int, int) { FourArrows(cr, 16, 16, 12); }

// An eye looking at a target.
void LookAt(cairo_t* cr, int, int) {
    cairo_move_to(cr, 2.5, 16);
    cairo_curve_to(cr, 8, 7, 24, 7, 29.5, 16);
    cairo_curve_to(cr, 24, 25, 8, 25, 2.5, 16);
    cairo_close_path(cr);
    FillAndStroke(cr, kPaper, kInk);
    cairo_new_path(cr);
    cairo_arc(cr, 16, 16, 5, 0, 2 * M_PI);
    Fill(cr, kAccent);
    cairo_new_path(cr);
    cairo_arc(cr, 16, 16, 2, 0, 2 * M_PI);
    Fill(cr, kInk);
}

// A strip of film with three frames.
void Storyboard(cairo_t* cr, int, int) {
    RoundedRectPath(cr, 3.5, 7.5, 25, 17, 2);
    FillAndStroke(cr, kPaper, kInk);
    for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, 6 + k * 7.3, 11, 5.6, 10);
        Fill(cr, k == 1 ? kAccent : kCubeRight);
    }
    for (int k = 0; k < 6; ++k) {
        cairo_rectangle(cr, 5.5 + k * 4, 8.6, 1.8, 1.4);
        cairo_rectangle(cr, 5.5 + k * 4, 22, 1.8, 1.4);
    }
    Fill(cr, kInk);
}

}  // namespace

std::vector<Picture> NavbarImages() {
    std::vector<Picture> out;
    out.push_back(Named("NAVBARCLOSE", kMark, kMark, CloseMark));
    out.push_back(Named("NAVBARCUSTOMIZE", kMark, kMark, CustomizeMark));
    out.push_back(Named("NAVBARFLYOUT", kMark, kMark, FlyoutMark));
    out.push_back(Named("NAVBARGRIPHORIZONTAL", 4, kIcon, Grip));
    out.push_back(Named("NAVBARGRIPVERTICAL", kIcon, 4, Grip));
    out.push_back(Named("NAVBARMOREHORIZONTAL", kMark, kMark, [](cairo_t* cr, int, int) { MoreMark(cr, false); }));
    out.push_back(Named("NAVBARMOREVERTICAL", kMark, kMark, [](cairo_t* cr, int, int) { MoreMark(cr, true); }));
    out.push_back(Named("NAVBARFACETOR", kIcon, kIcon, CubeIcon));
    const struct {
        const char* name;
        WheelLook look;
    } wheels[] = {
        {"NAVBARFULLNAV", {13.5, 8, false, 'd'}},     {"NAVBARMINIFULLNAV", {10.5, 8, true, 'd'}},
        {"NAVBARMINIOBJECT", {10.5, 4, true, 'c'}},   {"NAVBARMINIBUILDING", {10.5, 4, true, 'h'}},
        {"NAVBAREASYOBJECT", {13.5, 4, false, 'c'}},  {"NAVBAREASYBUILDING", {13.5, 4, false, 'h'}},
        {"NAVBAR2DWHEEL", {13.5, 3, false, 'a'}},
    };
    for (const auto& w : wheels) {
        const WheelLook look = w.look;
        out.push_back(Named(w.name, kIcon, kIcon, [look](cairo_t* cr, int, int) { Wheel(cr, look); }));
    }
    out.push_back(Named("NAVBARLOOKAT", kIcon, kIcon, LookAt));
    out.push_back(Named("NAVBARORBIT", kIcon, kIcon, Orbit));
    out.push_back(Named("NAVBARORBITCON", kIcon, kIcon, OrbitConstrained));
    out.push_back(Named("NAVBARPAN", kIcon, kIcon, Pan));
    out.push_back(Named("NAVBARZOOM", kIcon, kIcon, Zoom));
    out.push_back(Named("NAVBARZOOMWIN", kIcon, kIcon, ZoomWindow));
    out.push_back(Named("NAVBARZOOMSEL", kIcon, kIcon, ZoomSelected));
    out.push_back(Named("NAVBARZOOMALL", kIcon, kIcon, ZoomAll));
    out.push_back(Named("NAVBARPICTRAIL", kIcon, kIcon, Storyboard));
    return out;
}

}  // namespace navora::resgen
