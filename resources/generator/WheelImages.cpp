// The navigation wheel's images 16..99 and 101: for each of the seven kinds its hit image, its
// plain picture (nothing highlighted), one picture per wedge with that wedge highlighted and,
// for the big kinds, the words layer; the first-contact balloon's pictures and hit images; the
// up/down, forward and roll gauges.
//
// Every kind is described once, as a list of areas (ring sectors and discs), and both its hit
// image and its pictures are drawn from that list, so a highlighted wedge covers exactly the
// pixels of its key colour. Hit images are drawn without anti-aliasing: each pixel is one key
// colour or transparent, never a blend of two keys. The pictures share the cube's light, ink,
// accent and line weights.
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Artwork.h"

namespace navora::resgen {

namespace {

constexpr int kBig = 256;       // big kinds: crisp up to the largest big size
constexpr int kMini = 128;      // mini kinds: 64 pixels by default, up to 128 sharp
constexpr int kBalloon = 512;   // the balloon is drawn 512 x 512

// The cube's palette.
const Rgba kInk{0.26, 0.28, 0.31, 1.0};
const Rgba kHalo{1.0, 1.0, 1.0, 0.85};
const Rgba kAccent{0.0, 0.38, 0.75, 1.0};
const Rgba kRim{0.50, 0.52, 0.55, 1.0};
const Rgba kCrease{0.55, 0.57, 0.60, 0.8};

struct Key {
    double r, g, b;
};

enum class Glyph { kNone, kZoom, kOrbit, kPan, kRewind, kCenter, kWalk, kLook, kUpDown, kForward, kClose, kMenu };

// One area of a kind: a ring sector (r0 < r1, angles in degrees counter-clockwise from the
// right, y up) or a disc (r0 < 0: centre at angle a0 and distance r1, radius -r0). Radii are
// fractions of the picture side.
struct Area {
    const char* picture;  // the wedge's highlighted picture, or null (no wedge of its own)
    Key key;
    double r0, r1, a0, a1;
    const char* word;     // Pictures.strings key of its name on the words layer, or null
    Glyph glyph;
    bool disc() const { return r0 < 0; }
};

Area Sector(const char* picture, Key key, double r0, double r1, double a0, double a1, const char* word, Glyph g) {
    return Area{picture, key, r0, r1, a0, a1, word, g};
}
Area Disc(const char* picture, Key key, double angle, double distance, double radius, const char* word, Glyph g) {
    return Area{picture, key, -radius, distance, angle, angle, word, g};
}

struct Kind {
    const char* regions;
    const char* disabled;
    const char* words;  // null for the mini kinds
    int side;
    std::vector<Area> areas;  // painted in order: later areas cover earlier ones
};

// Big kinds: the ring from 0.20 to 0.40 of the side, the hub inside, close and menu buttons
// standing on the rim at the upper and lower right.
constexpr double kHub = 0.20, kRing = 0.40;
constexpr double kButtonDistance = 0.455, kButtonRadius = 0.062;
// Mini kinds: the ring from 0.17 to 0.47, a dead spot in the middle.
constexpr double kMiniHub = 0.17, kMiniRing = 0.47;

const Key kCyan{0, 1, 1}, kDarkGreen{0, 0.5, 0}, kYellow{1, 1, 0}, kBlue{0, 0, 1}, kRed{1, 0, 0},
    kGreen{0, 1, 0}, kPurple{0.5, 0, 0.5}, kNavy{0, 0, 0.5}, kMaroon{0.5, 0, 0}, kGrey{0.5, 0.5, 0.5},
    kMagenta{1, 0, 1}, kOlive{0.5, 0.5, 0}, kBlack{0, 0, 0};

Area Close(const char* picture) { return Disc(picture, kCyan, 45, kButtonDistance, kButtonRadius, nullptr, Glyph::kClose); }
Area Menu(const char* picture, Key key) {
    return Disc(picture, key, -45, kButtonDistance, kButtonRadius, nullptr, Glyph::kMenu);
}

std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    // View object: zoom, centre and rewind round an orbit hub.
    kinds.push_back({"EHRRegions", "EHRDisabled", "EHRWords", kBig,
                     {Sector("EHRZ", kGreen, kHub, kRing, 30, 150, "wheel.zoom", Glyph::kZoom),
                      Sector("EHRC", kBlue, kHub, kRing, 150, 270, "wheel.center", Glyph::kCenter),
                      Sector("EHRR", kYellow, kHub, kRing, 270, 390, "wheel.rewind", Glyph::kRewind),
                      Disc("EHRO", kRed, 0, 0, kHub, "wheel.orbit", Glyph::kOrbit), Close("EHRX"),
                      Menu("EHRM", kDarkGreen)}});
    // Tour building: look, rewind and up/down round a forward hub.
    kinds.push_back({"IHRRegions", "IHRDisabled", "IHRWords", kBig,
                     {Sector("IHRL", kRed, kHub, kRing, 30, 150, "wheel.look", Glyph::kLook),
                      Sector("IHRR", kBlue, kHub, kRing, 150, 270, "wheel.rewind", Glyph::kRewind),
                      Sector("IHRH", kYellow, kHub, kRing, 270, 390, "wheel.updown", Glyph::kUpDown),
                      Disc("IHRF", kGreen, 0, 0, kHub, "wheel.forward", Glyph::kForward), Close("IHRX"),
                      Menu("IHRM", kDarkGreen)}});
    // Full navigation: eight wedges round a neutral hub.
    kinds.push_back({"FHRRegions", "FHRDisabled", "FHRWords", kBig,
                     {Sector("FHRZ", kYellow, kHub, kRing, 67.5, 112.5, "wheel.zoom", Glyph::kZoom),
                      Sector("FHRO", kBlue, kHub, kRing, 22.5, 67.5, "wheel.orbit", Glyph::kOrbit),
                      Sector("FHRP", kGreen, kHub, kRing, -22.5, 22.5, "wheel.pan", Glyph::kPan),
                      Sector("FHRR", kRed, kHub, kRing, -67.5, -22.5, "wheel.rewind", Glyph::kRewind),
                      Sector("FHRH", kDarkGreen, kHub, kRing, 247.5, 292.5, "wheel.updown", Glyph::kUpDown),
                      Sector("FHRW", kMaroon, kHub, kRing, 202.5, 247.5, "wheel.walk", Glyph::kWalk),
                      Sector("FHRL", kNavy, kHub, kRing, 157.5, 202.5, "wheel.look", Glyph::kLook),
                      Sector("FHRC", kGrey, kHub, kRing, 112.5, 157.5, "wheel.center", Glyph::kCenter),
                      Disc(nullptr, kBlack, 0, 0, kHub, nullptr, Glyph::kNone), Close("FHRX"),
                      Menu("FHRM", kPurple)}});
    // Two-dimensional: zoom over pan round a rewind hub.
    kinds.push_back({"DHRREGIONS", "DHRDISABLED", "DHRWORDS", kBig,
                     {Sector("DHRZ", kRed, kHub, kRing, 0, 180, "wheel.zoom", Glyph::kZoom),
                      Sector("DHRP", kGreen, kHub, kRing, 180, 360, "wheel.pan", Glyph::kPan),
                      Disc("DHRR", kBlue, 0, 0, kHub, "wheel.rewind", Glyph::kRewind), Close("DHRX"),
                      Menu("DHRM", kDarkGreen)}});
    // Mini view object.
    kinds.push_back({"MMHRRegions", "MMHRDisabled", nullptr, kMini,
                     {Sector("MMHRZ", kYellow, kMiniHub, kMiniRing, 45, 135, nullptr, Glyph::kZoom),
                      Sector("MMHRO", kBlue, kMiniHub, kMiniRing, 135, 225, nullptr, Glyph::kOrbit),
                      Sector("MMHRP", kGreen, kMiniHub, kMiniRing, 225, 315, nullptr, Glyph::kPan),
                      Sector("MMHRR", kRed, kMiniHub, kMiniRing, -45, 45, nullptr, Glyph::kRewind),
                      Disc(nullptr, kMagenta, 0, 0, kMiniHub, nullptr, Glyph::kNone)}});
    // Mini tour building.
    kinds.push_back({"MM2HRRegions", "MM2HRDisabled", nullptr, kMini,
                     {Sector("MM2HRW", kMaroon, kMiniHub, kMiniRing, 45, 135, nullptr, Glyph::kWalk),
                      Sector("MM2HRL", kNavy, kMiniHub, kMiniRing, 135, 225, nullptr, Glyph::kLook),
                      Sector("MM2HRH", kDarkGreen, kMiniHub, kMiniRing, 225, 315, nullptr, Glyph::kUpDown),
                      Sector("MM2HRR", kRed, kMiniHub, kMiniRing, -45, 45, nullptr, Glyph::kRewind),
                      Disc(nullptr, kPurple, 0, 0, kMiniHub, nullptr, Glyph::kNone)}});
    // Mini full navigation.
    kinds.push_back({"MMEHRREGIONS", "MMEHRDISABLED", nullptr, kMini,
                     {Sector("MMEHRZ", kYellow, kMiniHub, kMiniRing, 67.5, 112.5, nullptr, Glyph::kZoom),
                      Sector("MMEHRR", kRed, kMiniHub, kMiniRing, 22.5, 67.5, nullptr, Glyph::kRewind),
                      Sector("MMEHRP", kGreen, kMiniHub, kMiniRing, -22.5, 22.5, nullptr, Glyph::kPan),
                      Sector("MMEHRC", kOlive, kMiniHub, kMiniRing, -67.5, -22.5, nullptr, Glyph::kCenter),
                      Sector("MMEHRH", kDarkGreen, kMiniHub, kMiniRing, 247.5, 292.5, nullptr, Glyph::kUpDown),
                      Sector("MMEHRW", kMaroon, kMiniHub, kMiniRing, 202.5, 247.5, nullptr, Glyph::kWalk),
                      Sector("MMEHRL", kNavy, kMiniHub, kMiniRing, 157.5, 202.5, nullptr, Glyph::kLook),
                      Sector("MMEHRO", kBlue, kMiniHub, kMiniRing, 112.5, 157.5, nullptr, Glyph::kOrbit),
                      Disc(nullptr, kPurple, 0, 0, kMiniHub, nullptr, Glyph::kNone)}});
    return kinds;
}

double Rad(double degrees) { return degrees * M_PI / 180.0; }

// The picture point at distance r (pixels) and angle a (degrees) from (cx, cy), y up.
void Polar(double cx, double cy, double r, double a, double& x, double& y) {
    x = cx + r * std::cos(Rad(a));
    y = cy - r * std::sin(Rad(a));
}

// The area's path, in a picture of side s whose centre is (cx, cy).
void AreaPath(cairo_t* cr, const Area& a, double s, double cx, double cy) {
    cairo_new_sub_path(cr);
    if (a.disc()) {
        double x, y;
        Polar(cx, cy, a.r1 * s, a.a0, x, y);
        cairo_arc(cr, x, y, -a.r0 * s, 0, 2 * M_PI);
    } else {
        // Counter-clockwise on screen (y up) is clockwise in cairo's y-down space.
        cairo_arc_negative(cr, cx, cy, a.r1 * s, -Rad(a.a0), -Rad(a.a1));
        cairo_arc(cr, cx, cy, a.r0 * s, -Rad(a.a1), -Rad(a.a0));
    }
    cairo_close_path(cr);
}

// Where an area's glyph and word sit. On a named area (the big kinds) the glyph stands above
// the name: `part` is -1 for the name, +1 for the glyph and 0 for an unnamed area's glyph.
void AreaCentre(const Area& a, double s, double cx, double cy, double& x, double& y, int part = 0) {
    if (a.disc()) {
        Polar(cx, cy, a.r1 * s, a.a0, x, y);
    } else {
        Polar(cx, cy, (a.r0 + a.r1) / 2 * s, (a.a0 + a.a1) / 2, x, y);
    }
    if (part > 0) y -= 0.040 * s;
    if (part < 0) y += 0.036 * s;
}

// ---- glyphs: drawn in a box of side g centred on (x, y) ----

void GlyphStroke(cairo_t* cr, const Rgba& ink, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, width * 2.2);
    cairo_stroke_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void GlyphFill(cairo_t* cr, const Rgba& ink) {
    SetColour(cr, ink);
    cairo_fill(cr);
}

// An arrow head with its tip at (x, y) pointing along angle a (radians, cairo space).
void ArrowHead(cairo_t* cr, double x, double y, double a, double size, const Rgba& ink) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - size * std::cos(a - 0.5), y - size * std::sin(a - 0.5));
    cairo_line_to(cr, x - size * std::cos(a + 0.5), y - size * std::sin(a + 0.5));
    cairo_close_path(cr);
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, std::max(1.0, 0.12 * size));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    GlyphFill(cr, ink);
}

void DrawGlyph(cairo_t* cr, Glyph glyph, double x, double y, double g, const Rgba& ink) {
    const double w = std::max(1.2, 0.12 * g);  // stroke weight
    const double head = 0.30 * g;               // arrow heads
    cairo_save(cr);
    cairo_new_path(cr);
    switch (glyph) {
        case Glyph::kZoom:
            cairo_arc(cr, x - 0.08 * g, y - 0.08 * g, 0.26 * g, 0, 2 * M_PI);
            cairo_move_to(cr, x + 0.12 * g, y + 0.12 * g);
            cairo_line_to(cr, x + 0.36 * g, y + 0.36 * g);
            GlyphStroke(cr, ink, w);
            cairo_move_to(cr, x + 0.14 * g, y + 0.14 * g);
            cairo_line_to(cr, x + 0.36 * g, y + 0.36 * g);
            SetColour(cr, ink);
            cairo_set_line_width(cr, w * 1.8);
            cairo_stroke(cr);
            break;
        case Glyph::kOrbit: {
            // A body on a tilted orbit, the path's arrow running round it.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, Rad(-20));
            cairo_scale(cr, 1.0, 0.42);
            cairo_arc(cr, 0, 0, 0.42 * g, Rad(20), Rad(330));
            cairo_restore(cr);
            GlyphStroke(cr, ink, w);
            {
                // The head at the open end of the orbit, pointing on along it.
                const double a = Rad(330), c = std::cos(Rad(-20)), sn = std::sin(Rad(-20));
                const double ex = 0.42 * g * std::cos(a), ey = 0.42 * g * 0.42 * std::sin(a);
                const double tx = -std::sin(a), ty = 0.42 * std::cos(a);
                ArrowHead(cr, x + ex * c - ey * sn + 0.06 * g, y + ex * sn + ey * c - 0.02 * g,
                          std::atan2(tx * sn + ty * c, tx * c - ty * sn), head, ink);
            }
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 0.17 * g, 0, 2 * M_PI);
            SetColour(cr, kHalo);
            cairo_set_line_width(cr, w);
            cairo_stroke_preserve(cr);
            GlyphFill(cr, ink);
            break;
        }
        case Glyph::kPan:
            for (int k = 0; k < 4; ++k) {
                const double a = k * M_PI / 2;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + 0.26 * g * std::cos(a), y + 0.26 * g * std::sin(a));
            }
            GlyphStroke(cr, ink, w);
            for (int k = 0; k < 4; ++k) {
                const double a = k * M_PI / 2;
                ArrowHead(cr, x + 0.48 * g * std::cos(a), y + 0.48 * g * std::sin(a), a, head, ink);
            }
            break;
        case Glyph::kRewind:
            cairo_arc(cr, x, y, 0.34 * g, Rad(-60), Rad(200));
            GlyphStroke(cr, ink, w);
            ArrowHead(cr, x + 0.34 * g * std::cos(Rad(-60)) + 0.02 * g, y + 0.34 * g * std::sin(Rad(-60)) - 0.04 * g,
                      Rad(-150), head, ink);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 0.18 * g);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x + 0.13 * g, y + 0.08 * g);
            GlyphStroke(cr, ink, w * 0.9);
            break;
        case Glyph::kCenter:
            cairo_arc(cr, x, y, 0.28 * g, 0, 2 * M_PI);
            GlyphStroke(cr, ink, w);
            for (int k = 0; k < 4; ++k) {
                const double a = k * M_PI / 2;
                cairo_move_to(cr, x + 0.16 * g * std::cos(a), y + 0.16 * g * std::sin(a));
                cairo_line_to(cr, x + 0.44 * g * std::cos(a), y + 0.44 * g * std::sin(a));
            }
            GlyphStroke(cr, ink, w);
            cairo_arc(cr, x, y, 0.07 * g, 0, 2 * M_PI);
            GlyphFill(cr, ink);
            break;
        case Glyph::kWalk:
            // Two footprints, the right one a step ahead.
            for (int foot = 0; foot < 2; ++foot) {
                const double fx = x + (foot ? 0.17 : -0.17) * g;
                const double fy = y + (foot ? -0.16 : 0.08) * g;
                cairo_save(cr);
                cairo_translate(cr, fx, fy);
                cairo_scale(cr, 0.14 * g, 0.22 * g);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                cairo_new_sub_path(cr);
                cairo_arc(cr, fx, fy + 0.32 * g, 0.10 * g, 0, 2 * M_PI);
            }
            SetColour(cr, kHalo);
            cairo_set_line_width(cr, w * 1.2);
            cairo_stroke_preserve(cr);
            GlyphFill(cr, ink);
            break;
        case Glyph::kLook:
            cairo_move_to(cr, x - 0.42 * g, y);
            cairo_curve_to(cr, x - 0.20 * g, y - 0.30 * g, x + 0.20 * g, y - 0.30 * g, x + 0.42 * g, y);
            cairo_curve_to(cr, x + 0.20 * g, y + 0.30 * g, x - 0.20 * g, y + 0.30 * g, x - 0.42 * g, y);
            cairo_close_path(cr);
            GlyphStroke(cr, ink, w);
            cairo_arc(cr, x, y, 0.12 * g, 0, 2 * M_PI);
            GlyphFill(cr, ink);
            break;
        case Glyph::kUpDown:
            cairo_move_to(cr, x, y - 0.24 * g);
            cairo_line_to(cr, x, y + 0.24 * g);
            GlyphStroke(cr, ink, w);
            ArrowHead(cr, x, y - 0.48 * g, -M_PI / 2, head, ink);
            ArrowHead(cr, x, y + 0.48 * g, M_PI / 2, head, ink);
            // The ground the height is measured from.
            cairo_move_to(cr, x - 0.22 * g, y);
            cairo_line_to(cr, x + 0.22 * g, y);
            GlyphStroke(cr, ink, w * 0.8);
            break;
        case Glyph::kForward:
            // The floor running into the distance, an arrow along it.
            PolygonPath(cr, {{x - 0.42 * g, y + 0.40 * g}, {x + 0.42 * g, y + 0.40 * g}, {x + 0.16 * g, y - 0.20 * g},
                             {x - 0.16 * g, y - 0.20 * g}});
            GlyphStroke(cr, ink, w * 0.8);
            cairo_move_to(cr, x, y + 0.28 * g);
            cairo_line_to(cr, x, y - 0.22 * g);
            GlyphStroke(cr, ink, w);
            ArrowHead(cr, x, y - 0.46 * g, -M_PI / 2, head, ink);
            break;
        case Glyph::kClose:
            cairo_move_to(cr, x - 0.22 * g, y - 0.22 * g);
            cairo_line_to(cr, x + 0.22 * g, y + 0.22 * g);
            cairo_move_to(cr, x + 0.22 * g, y - 0.22 * g);
            cairo_line_to(cr, x - 0.22 * g, y + 0.22 * g);
            SetColour(cr, ink);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, w * 1.3);
            cairo_stroke(cr);
            break;
        case Glyph::kMenu:
            PolygonPath(cr, {{x - 0.26 * g, y - 0.12 * g}, {x + 0.26 * g, y - 0.12 * g}, {x, y + 0.20 * g}});
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            SetColour(cr, ink);
            cairo_set_line_width(cr, w * 0.6);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        case Glyph::kNone: break;
    }
    cairo_restore(cr);
}

// ---- kinds ----

void PaintHit(cairo_t* cr, const Kind& kind, double s, double cx, double cy) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (const Area& a : kind.areas) {
        AreaPath(cr, a, s, cx, cy);
        cairo_set_source_rgb(cr, a.key.r, a.key.g, a.key.b);
        cairo_fill(cr);
    }
}

// The body of an area, plain or highlighted.
void AreaBody(cairo_t* cr, const Area& a, double s, double cx, double cy, bool highlighted, bool big) {
    const double ring = a.disc() ? (a.r1 == 0 ? -a.r0 : 0) : a.r1;  // hub discs shade from the centre
    cairo_pattern_t* g;
    if (a.disc() && a.r1 > 0) {
        double x, y;
        Polar(cx, cy, a.r1 * s, a.a0, x, y);
        g = cairo_pattern_create_radial(x - 0.3 * (-a.r0) * s, y - 0.3 * (-a.r0) * s, 0, x, y, -a.r0 * s);
    } else {
        g = cairo_pattern_create_radial(cx, cy - 0.06 * s, 0, cx, cy, (ring > 0 ? ring : kRing) * s * 1.05);
    }
    if (highlighted) {
        cairo_pattern_add_color_stop_rgb(g, 0.0, 0.86, 0.93, 0.99);
        cairo_pattern_add_color_stop_rgb(g, 1.0, 0.62, 0.78, 0.93);
    } else if (a.disc() && a.r1 == 0) {
        // The hub: a raised, lighter cap.
        cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 1.0, 1.0);
        cairo_pattern_add_color_stop_rgb(g, 1.0, 0.90, 0.91, 0.92);
    } else if (a.disc()) {
        cairo_pattern_add_color_stop_rgb(g, 0.0, 0.99, 0.99, 0.99);
        cairo_pattern_add_color_stop_rgb(g, 1.0, 0.86, 0.87, 0.89);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0.0, big ? 0.97 : 0.96, 0.97, 0.98);
        cairo_pattern_add_color_stop_rgb(g, 0.55, 0.93, 0.93, 0.94);
        cairo_pattern_add_color_stop_rgb(g, 1.0, 0.80, 0.81, 0.83);
    }
    AreaPath(cr, a, s, cx, cy);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A lit area's accent outline, kept inside the area so that the neighbours stay as they are.
void InnerOutline(cairo_t* cr, const Area& a, double s, double cx, double cy, double line) {
    cairo_save(cr);
    AreaPath(cr, a, s, cx, cy);
    cairo_clip_preserve(cr);
    SetColour(cr, kAccent);
    cairo_set_line_width(cr, 2.4 * line);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The whole wheel with `highlight` (an index into the areas, or -1) lit.
void PaintKind(cairo_t* cr, const Kind& kind, double s, double cx, double cy, int highlight) {
    const bool big = kind.words != nullptr;
    const double outer = (big ? kRing : kMiniRing) * s;
    const double line = s / (big ? 128.0 : 64.0);  // 1 pixel at the default size
    // A soft shadow under the ring.
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy + 0.6 * line, outer + (6 - i) * 0.35 * line, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.035);
        cairo_fill(cr);
    }
    // Bodies in painting order, so that discs cover the ring as in the hit image.
    for (std::size_t i = 0; i < kind.areas.size(); ++i) {
        AreaBody(cr, kind.areas[i], s, cx, cy, static_cast<int>(i) == highlight, big);
        if (kind.areas[i].disc() && kind.areas[i].r1 > 0) {
            // Buttons: a rim of their own.
            AreaPath(cr, kind.areas[i], s, cx, cy);
            SetColour(cr, static_cast<int>(i) == highlight ? kAccent : kRim);
            cairo_set_line_width(cr, 1.2 * line);
            cairo_stroke(cr);
        }
        if (i + 1 < kind.areas.size() && kind.areas[i + 1].disc() && !kind.areas[i].disc()) {
            // Last sector: the separators and the rim go under the discs.
            for (const Area& a : kind.areas) {
                if (a.disc()) continue;
                double x0, y0, x1, y1;
                Polar(cx, cy, a.r0 * s, a.a0, x0, y0);
                Polar(cx, cy, a.r1 * s, a.a0, x1, y1);
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
            }
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_set_line_width(cr, 1.0 * line);
            cairo_stroke(cr);
            // The highlighted sector's outline in the accent, inside its own area only.
            if (highlight >= 0 && !kind.areas[highlight].disc()) InnerOutline(cr, kind.areas[highlight], s, cx, cy, line);
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, outer - 0.6 * line, 0, 2 * M_PI);
            SetColour(cr, kRim);
            cairo_set_line_width(cr, 1.2 * line);
            cairo_stroke(cr);
        }
    }
    // The hub's crease, or its outline when it is lit.
    for (std::size_t i = 0; i < kind.areas.size(); ++i) {
        const Area& a = kind.areas[i];
        if (!a.disc() || a.r1 != 0) continue;
        if (static_cast<int>(i) == highlight) {
            InnerOutline(cr, a, s, cx, cy, line);
            continue;
        }
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, -a.r0 * s - 0.5 * line, 0, 2 * M_PI);
        SetColour(cr, kCrease);
        cairo_set_line_width(cr, 1.0 * line);
        cairo_stroke(cr);
    }
    for (std::size_t i = 0; i < kind.areas.size(); ++i) {
        const Area& a = kind.areas[i];
        if (a.glyph == Glyph::kNone) continue;
        const bool lit = static_cast<int>(i) == highlight;
        const bool button = a.glyph == Glyph::kClose || a.glyph == Glyph::kMenu;
        double x, y;
        AreaCentre(a, s, cx, cy, x, y, big && !button ? 1 : 0);
        const double g = button ? -a.r0 * s * 1.2 : (big ? 0.085 : 0.20) * s;
        DrawGlyph(cr, a.glyph, x, y, g, lit ? kAccent : kInk);
    }
}

std::string TextOf(const PictureTexts& texts, const char* key) {
    if (key == nullptr) return {};
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
}

// The words layer of a big kind: each wedge's name, under its glyph.
void PaintWords(cairo_t* cr, const Kind& kind, double s, double cx, double cy, const PictureTexts& texts) {
    for (const Area& a : kind.areas) {
        const std::string word = TextOf(texts, a.word);
        if (word.empty()) continue;
        double x, y;
        AreaCentre(a, s, cx, cy, x, y, -1);
        // The widest a name may be: the hub's diameter, or the sector's chord at its middle.
        const double mid = (a.r0 + a.r1) / 2 * s;
        // A sector lying on its side is as wide as the ring is deep.
        const double side = std::fabs(std::cos(Rad((a.a0 + a.a1) / 2)));
        const double span = a.disc() ? 1.6 * -a.r0 * s
                                     : std::min(2 * mid * std::sin(Rad(std::min(a.a1 - a.a0, 150.0) / 2)) * 0.86,
                                                (a.r1 - a.r0) * s * (side > 0.9 ? 0.82 : 1.5));
        cairo_save(cr);
        SetColour(cr, kInk);
        CapitalsText(cr, word, x, y, 0.046 * s, span);
        cairo_restore(cr);
    }
}

Picture Named(std::string name, int w, int h, std::vector<std::uint8_t> png) {
    Picture p;
    p.name = std::move(name);
    p.width = w;
    p.height = h;
    p.png = std::move(png);
    return p;
}

void AddKind(std::vector<Picture>& out, const Kind& kind, const PictureTexts& texts) {
    const int s = kind.side;
    out.push_back(Named(kind.regions, s, s, RenderPng(s, s, [&](cairo_t* cr, int, int) {
        PaintHit(cr, kind, s, s / 2.0, s / 2.0);
    })));
    out.push_back(Named(kind.disabled, s, s, RenderPng(s, s, [&](cairo_t* cr, int, int) {
        PaintKind(cr, kind, s, s / 2.0, s / 2.0, -1);
    })));
    if (kind.words != nullptr) {
        out.push_back(Named(kind.words, s, s, RenderPng(s, s, [&](cairo_t* cr, int, int) {
            PaintWords(cr, kind, s, s / 2.0, s / 2.0, texts);
        })));
    }
    for (std::size_t i = 0; i < kind.areas.size(); ++i) {
        if (kind.areas[i].picture == nullptr) continue;
        out.push_back(Named(kind.areas[i].picture, s, s, RenderPng(s, s, [&](cairo_t* cr, int, int) {
            PaintKind(cr, kind, s, s / 2.0, s / 2.0, static_cast<int>(i));
        })));
    }
}

// ---- the first-contact balloon ----
//
// A badge at the bottom (the wheel in use) and, above it, a panel: a title bar, two tabs
// (the familiar wheels and the new ones) and the wheels of the set as tiles. Both sets share
// the badge, the panel, the title and the tabs; the familiar set has four tiles (the full
// navigation wheel and the three mini wheels), the new set two (view object, tour building).

struct Box {
    Key key;
    double x, y, w, h, radius;
    const char* caption;  // Pictures.strings key, or null
    int kind;             // the wheel kind a tile shows, or -1
};

constexpr double kBadgeX = 256, kBadgeY = 452, kBadgeR = 40;
const Box kPanel{kNavy, 28, 20, 456, 376, 18, nullptr, -1};
const Box kTitle{kCyan, 28, 20, 456, 56, 18, "balloon.title", -1};
const Box kFamiliarTab{kMaroon, 44, 88, 208, 36, 8, "balloon.familiar", -1};
const Box kNewTab{kDarkGreen, 260, 88, 208, 36, 8, "balloon.new", -1};

std::vector<Box> Tiles(bool familiar) {
    if (familiar) {
        return {{kBlue, 44, 136, 208, 120, 10, "balloon.lw", 2},
                {kMagenta, 260, 136, 208, 120, 10, "balloon.fn", 6},
                {kYellow, 44, 266, 208, 120, 10, "balloon.vo", 4},
                {kGreen, 260, 266, 208, 120, 10, "balloon.tb", 5}};
    }
    return {{kOlive, 44, 136, 208, 250, 10, "balloon.newvo", 0}, {kPurple, 260, 136, 208, 250, 10, "balloon.newtb", 1}};
}

void BoxPath(cairo_t* cr, const Box& b) { RoundedRectPath(cr, b.x, b.y, b.w, b.h, b.radius); }

void PanelPath(cairo_t* cr) {
    BoxPath(cr, kPanel);
    // The pointer down to the badge.
    const double bottom = kPanel.y + kPanel.h;
    PolygonPath(cr, {{kBadgeX - 22, bottom - 1}, {kBadgeX + 22, bottom - 1}, {kBadgeX, bottom + 18}});
}

void BadgePath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, kBadgeX, kBadgeY, kBadgeR, 0, 2 * M_PI);
}

void PaintBalloonHit(cairo_t* cr, bool familiar) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    auto fill = [&](const Key& k) {
        cairo_set_source_rgb(cr, k.r, k.g, k.b);
        cairo_fill(cr);
    };
    PanelPath(cr);
    fill(kPanel.key);
    // The title bar: the panel's top, square where it meets the rest.
    cairo_save(cr);
    cairo_rectangle(cr, kTitle.x, kTitle.y, kTitle.w, kTitle.h);
    cairo_clip(cr);
    BoxPath(cr, kPanel);
    fill(kTitle.key);
    cairo_restore(cr);
    for (const Box* b : {&kFamiliarTab, &kNewTab}) {
        BoxPath(cr, *b);
        fill(b->key);
    }
    for (const Box& b : Tiles(familiar)) {
        BoxPath(cr, b);
        fill(b.key);
    }
    BadgePath(cr);
    fill(kRed);
}

// A wheel kind's picture, with its words, drawn into a square of side `side` centred on
// (x, y).
// A lit thumbnail lights its hub when the hub is a wedge of its own.
void WheelThumbnail(cairo_t* cr, int kind, double x, double y, double side, const PictureTexts& texts,
                    bool lit = false) {
    const std::vector<Kind> kinds = Kinds();
    int hub = -1;
    for (std::size_t i = 0; i < kinds[kind].areas.size(); ++i) {
        const Area& a = kinds[kind].areas[i];
        if (lit && a.disc() && a.r1 == 0 && a.picture != nullptr) hub = static_cast<int>(i);
    }
    cairo_save(cr);
    cairo_translate(cr, x - side / 2, y - side / 2);
    PaintKind(cr, kinds[kind], side, side / 2, side / 2, hub);
    if (kinds[kind].words != nullptr && side >= 96) PaintWords(cr, kinds[kind], side, side / 2, side / 2, texts);
    cairo_restore(cr);
}

void BalloonText(cairo_t* cr, const PictureTexts& texts, const char* key, double x, double y, double size,
                 double width, bool bold, const Rgba& ink) {
    SetColour(cr, ink);
    CentredText(cr, TextOf(texts, key), x, y, size, width, bold);
}

// The balloon: collapsed (only the badge) or open with `lit` (a tile index, or -1) highlighted.
void PaintBalloon(cairo_t* cr, bool familiar, bool open, int lit, const PictureTexts& texts) {
    if (open) {
        // A soft shadow, then the panel.
        for (int i = 0; i < 5; ++i) {
            RoundedRectPath(cr, kPanel.x - 5 + i, kPanel.y - 3 + i + 2, kPanel.w + 10 - 2 * i, kPanel.h + 10 - 2 * i,
                            kPanel.radius + 5 - i);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.04);
            cairo_fill(cr);
        }
        PanelPath(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, kPanel.y, 0, kPanel.y + kPanel.h);
        cairo_pattern_add_color_stop_rgba(g, 0.0, 0.99, 0.99, 0.99, 0.97);
        cairo_pattern_add_color_stop_rgba(g, 1.0, 0.92, 0.93, 0.94, 0.97);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        SetColour(cr, kRim);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        // Title bar.
        cairo_save(cr);
        cairo_rectangle(cr, kTitle.x, kTitle.y, kTitle.w, kTitle.h);
        cairo_clip(cr);
        BoxPath(cr, kPanel);
        cairo_pattern_t* t = cairo_pattern_create_linear(0, kTitle.y, 0, kTitle.y + kTitle.h);
        cairo_pattern_add_color_stop_rgb(t, 0.0, 0.18, 0.47, 0.82);
        cairo_pattern_add_color_stop_rgb(t, 1.0, 0.0, 0.38, 0.75);
        cairo_set_source(cr, t);
        cairo_fill(cr);
        cairo_pattern_destroy(t);
        cairo_restore(cr);
        BoxPath(cr, kPanel);
        SetColour(cr, kRim);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        BalloonText(cr, texts, kTitle.caption, kTitle.x + kTitle.w / 2, kTitle.y + kTitle.h / 2 + 1, 22,
                    kTitle.w - 40, true, {1, 1, 1, 1});
        // Tabs: the set shown is the selected one.
        for (const Box* b : {&kFamiliarTab, &kNewTab}) {
            const bool selected = (b == &kFamiliarTab) == familiar;
            BoxPath(cr, *b);
            SetColour(cr, selected ? Rgba{0.71, 0.84, 0.95, 1.0} : Rgba{0.96, 0.96, 0.97, 1.0});
            cairo_fill_preserve(cr);
            SetColour(cr, selected ? kAccent : kRim);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            BalloonText(cr, texts, b->caption, b->x + b->w / 2, b->y + b->h / 2, 16, b->w - 20, selected,
                        selected ? kAccent : kInk);
        }
        const std::vector<Box> tiles = Tiles(familiar);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const Box& b = tiles[i];
            const bool on = static_cast<int>(i) == lit;
            BoxPath(cr, b);
            SetColour(cr, on ? Rgba{0.80, 0.89, 0.97, 1.0} : Rgba{1.0, 1.0, 1.0, 1.0});
            cairo_fill_preserve(cr);
            SetColour(cr, on ? kAccent : Rgba{0.75, 0.76, 0.78, 1.0});
            cairo_set_line_width(cr, on ? 2.5 : 1.5);
            cairo_stroke(cr);
            const double thumb = b.h > 200 ? 180 : 84;
            WheelThumbnail(cr, b.kind, b.x + b.w / 2, b.y + (b.h - 24) / 2 + 2, thumb, texts, on);
            BalloonText(cr, texts, b.caption, b.x + b.w / 2, b.y + b.h - 14, 14, b.w - 16, on, on ? kAccent : kInk);
        }
    }
    // The badge: the wheel this set starts with.
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, kBadgeX, kBadgeY + 2, kBadgeR + 4 - i, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.05);
        cairo_fill(cr);
    }
    BadgePath(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(kBadgeX, kBadgeY - 12, 0, kBadgeX, kBadgeY, kBadgeR);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.86, 0.87, 0.89);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, open ? kAccent : kRim);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    WheelThumbnail(cr, familiar ? 2 : 0, kBadgeX, kBadgeY, 2 * kBadgeR - 4, texts);
}

// ---- gauges ----

// The up/down gauge, drawn 128 x 128 around the cursor: a vertical scale whose handles run
// 43 pixels either side of the centre (the lowest and highest eye heights).
void HeightGauge(cairo_t* cr, int side) {
    const double c = side / 2.0;
    const double half = 43.0 * side / 128.0, w = 7.0 * side / 128.0;
    RoundedRectPath(cr, c - w, c - half - w, 2 * w, 2 * half + 2 * w, w);
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(c - w, 0, c + w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.80, 0.81, 0.83, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.96, 0.96, 0.97, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.80, 0.81, 0.83, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, kRim);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Ticks every eighth of the range, longer at the ends and the middle.
    for (int k = 0; k <= 8; ++k) {
        const double y = c - half + k * half / 4;
        const double len = (k % 4 == 0 ? 6.0 : 3.5) * side / 128.0;
        cairo_move_to(cr, c + w + 2, y);
        cairo_line_to(cr, c + w + 2 + len, y);
        cairo_move_to(cr, c - w - 2, y);
        cairo_line_to(cr, c - w - 2 - len, y);
    }
    GlyphStroke(cr, kInk, 1.5);
    // Arrows beyond the ends: up and down.
    const double gap = 11.0 * side / 128.0;
    ArrowHead(cr, c, c - half - w - gap, -M_PI / 2, 10.0 * side / 128.0, kInk);
    ArrowHead(cr, c, c + half + w + gap, M_PI / 2, 10.0 * side / 128.0, kInk);
}

// A handle of the up/down gauge: a pill across the scale, grey where the drag started, blue
// where the eye is now.
void HeightHandle(cairo_t* cr, int side, bool active) {
    const double c = side / 2.0;
    RoundedRectPath(cr, 3, c - 5, side - 6, 10, 5);
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke_preserve(cr);
    SetColour(cr, active ? Rgba{0.25, 0.55, 0.90, 1.0} : Rgba{0.72, 0.73, 0.75, 1.0});
    cairo_fill_preserve(cr);
    SetColour(cr, active ? kAccent : kRim);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The forward gauge, drawn 128 x 256 with its centre 22 pixels below the press point: a floor
// running from the press point (70 wide) 66 pixels up to the picked surface (18 wide), along
// which the handle shrinks as the camera closes in.
void ForwardGauge(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    const double base = h / 2.0 - 22.0, top = base - 66.0;
    PolygonPath(cr, {{cx - 35, base}, {cx + 35, base}, {cx + 9, top}, {cx - 9, top}});
    cairo_pattern_t* g = cairo_pattern_create_linear(0, base, 0, top);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.93, 0.93, 0.94, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.80, 0.81, 0.83, 0.85);
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, kRim);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Rungs where the handle passes a quarter of the way.
    for (int k = 1; k < 4; ++k) {
        const double t = k / 4.0, y = base - 66.0 * t, half = ((1 - t) * 70 + t * 18) / 2;
        cairo_move_to(cr, cx - half, y);
        cairo_line_to(cr, cx + half, y);
    }
    cairo_set_source_rgba(cr, 0.50, 0.52, 0.55, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The surface the camera closes in on.
    DrawGlyph(cr, Glyph::kCenter, cx, top - 14, 22, kAccent);
}

// The forward gauge's handle: a frame, drawn as large as the view still is.
void ForwardHandle(cairo_t* cr, int side) {
    RoundedRectPath(cr, 3, 3, side - 6, side - 6, side / 8.0);
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 0.0, 0.38, 0.75, 0.12);
    cairo_fill_preserve(cr);
    SetColour(cr, kAccent);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

// The roll gauge, drawn 128 x 128 around the pivot: a dial whose band holds the tick of the
// starting up direction (39.5 to 45.5 pixels out), with arrows round both ways.
void RollGauge(cairo_t* cr, int side) {
    const double c = side / 2.0, k = side / 128.0;
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 49 * k, 0, 2 * M_PI);
    cairo_arc_negative(cr, c, c, 36 * k, 2 * M_PI, 0);
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 36 * k, c, c, 49 * k);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.80, 0.81, 0.83, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.96, 0.96, 0.97, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.80, 0.81, 0.83, 0.75);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (double r : {49.0 * k - 0.75, 36.0 * k + 0.75}) {
        cairo_new_path(cr);
        cairo_arc(cr, c, c, r, 0, 2 * M_PI);
        SetColour(cr, kRim);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (int d = 0; d < 360; d += 30) {
        double x0, y0, x1, y1;
        Polar(c, c, (d % 90 == 0 ? 38.5 : 40.5) * k, d, x0, y0);
        Polar(c, c, (d % 90 == 0 ? 46.5 : 44.5) * k, d, x1, y1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    cairo_set_source_rgba(cr, 0.45, 0.47, 0.50, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Two arrows inside the dial, turning either way from the top.
    for (int dir : {-1, 1}) {
        cairo_new_path(cr);
        const double a0 = Rad(-90 + dir * 14), a1 = Rad(-90 + dir * 62);
        if (dir > 0) cairo_arc(cr, c, c, 28 * k, a0, a1); else cairo_arc_negative(cr, c, c, 28 * k, a0, a1);
        GlyphStroke(cr, kAccent, 2.2 * k);
        const double tip = Rad(-90 + dir * 74);
        ArrowHead(cr, c + 28 * k * std::cos(tip), c + 28 * k * std::sin(tip), tip + dir * M_PI / 2, 8 * k, kAccent);
    }
}

// Every text the wheel's pictures draw; a language lacking one of them is refused.
bool HasEveryText(const PictureTexts& texts) {
    std::vector<const char*> keys;
    for (const Kind& kind : Kinds()) {
        for (const Area& a : kind.areas) {
            if (a.word != nullptr) keys.push_back(a.word);
        }
    }
    for (const Box* b : {&kTitle, &kFamiliarTab, &kNewTab}) keys.push_back(b->caption);
    for (bool familiar : {true, false}) {
        for (const Box& b : Tiles(familiar)) keys.push_back(b.caption);
    }
    bool all = true;
    for (const char* key : keys) {
        if (!TextOf(texts, key).empty()) continue;
        std::cerr << "navora_resgen: Pictures.strings: " << key << " is missing\n";
        all = false;
    }
    return all;
}

}  // namespace

std::vector<Picture> WheelImages(const PictureTexts& texts) {
    std::vector<Picture> out;
    if (!HasEveryText(texts)) {
        // An undrawn picture stops the generator.
        out.push_back(Named("EHRWords", kBig, kBig, {}));
        return out;
    }
    for (const Kind& kind : Kinds()) AddKind(out, kind, texts);
    const struct {
        const char* name;
        bool familiar, open;
        int lit;
    } balloons[] = {{"HRFAMILIARWHEELONLY", true, false, -1}, {"HRFAMILIARDEFAULT", true, true, -1},
                    {"HRFAMILIARVO", true, true, 2},         {"HRFAMILIARTB", true, true, 3},
                    {"HRFAMILIARFN", true, true, 1},         {"HRFAMILIARLW", true, true, 0},
                    {"HRNEWWHEELONLY", false, false, -1},    {"HRNEWDEFAULT", false, true, -1},
                    {"HRNEWVO", false, true, 0},             {"HRNEWTB", false, true, 1}};
    for (const auto& b : balloons) {
        out.push_back(Named(b.name, kBalloon, kBalloon, RenderPng(kBalloon, kBalloon, [&](cairo_t* cr, int, int) {
            PaintBalloon(cr, b.familiar, b.open, b.lit, texts);
        })));
    }
    for (bool familiar : {true, false}) {
        out.push_back(Named(familiar ? "HRFAMILIARREGIONS" : "HRNEWREGIONS", kBalloon, kBalloon,
                            RenderPng(kBalloon, kBalloon, [&](cairo_t* cr, int, int) { PaintBalloonHit(cr, familiar); })));
    }
    out.push_back(Named("HRheight", 128, 128, RenderPng(128, 128, [](cairo_t* cr, int w, int) { HeightGauge(cr, w); })));
    out.push_back(Named("HRheighthandleI", 32, 32,
                        RenderPng(32, 32, [](cairo_t* cr, int w, int) { HeightHandle(cr, w, false); })));
    out.push_back(Named("HRheighthandleA", 32, 32,
                        RenderPng(32, 32, [](cairo_t* cr, int w, int) { HeightHandle(cr, w, true); })));
    out.push_back(Named("HRforward", 128, 256, RenderPng(128, 256, [](cairo_t* cr, int w, int h) { ForwardGauge(cr, w, h); })));
    out.push_back(Named("HRforwardhandle", 64, 64, RenderPng(64, 64, [](cairo_t* cr, int w, int) { ForwardHandle(cr, w); })));
    out.push_back(Named("HRroll", 128, 128, RenderPng(128, 128, [](cairo_t* cr, int w, int) { RollGauge(cr, w); })));
    return out;
}

}  // namespace navora::resgen
