// The orientation cube's images 0..15: face map, face names, edge marker, shadow, compass
// disc and letters, home, lock, menu and roll-arrow buttons with their highlighted variants.
//
// Texture strips are read bottom-up (tile 0 is the bottom tile of the picture), as the cube
// addresses them by texture v.
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "Artwork.h"

namespace navora::resgen {

namespace {

constexpr int kTile = 256;           // face tiles: crisp up to the large cube (170 px)
constexpr int kCompass = 256;
constexpr int kLetterTile = 64;
constexpr int kButton = 32;          // buttons are drawn at 0.12..0.14 of the side (<= 24 px)
constexpr int kArrows = 128;         // roll arrows: 0.5 of the side (<= 85 px)

// Face half size / (face half size + bevel width) with the default cube: 0.06 / 0.095.
constexpr double kFlatFraction = 0.06 / 0.095;
// Face names: cap height and greatest width, as fractions of the tile.
constexpr double kFaceCapHeight = 0.2;
constexpr double kFaceTextWidth = 0.84;

const Rgba kInk{0.26, 0.28, 0.31, 1.0};
const Rgba kHalo{1.0, 1.0, 1.0, 0.85};
const Rgba kAccent{0.0, 0.38, 0.75, 1.0};
const Rgba kHoverFill{0.71, 0.84, 0.95, 1.0};

// The six tiles bottom-up, and whether the tile's picture is turned half round. The cube maps
// each face onto its tile so that a picture drawn plainly reads the right way from outside
// (where a face's axes would mirror it, the cube runs its u backwards). The cube runs the Top
// tile's v toward the Front, so its name is drawn turned to read upright with the Front at the
// bottom, as the cube is usually seen.
struct FaceTile {
    const char* key;
    bool turned;
};
constexpr FaceTile kFaceTiles[6] = {{"face.top", true},   {"face.bottom", false}, {"face.right", false},
                                    {"face.left", false}, {"face.back", false},   {"face.front", false}};

// Runs paint for tile k of a vertical strip of square tiles of side t, in tile coordinates.
void InTile(cairo_t* cr, int k, int tiles, int t, const std::function<void()>& paint, bool turned = false) {
    cairo_save(cr);
    cairo_translate(cr, 0, (tiles - 1 - k) * t);
    if (turned) {
        cairo_translate(cr, t, t);
        cairo_scale(cr, -1, -1);
    }
    cairo_rectangle(cr, 0, 0, t, t);
    cairo_clip(cr);
    paint();
    cairo_restore(cr);
}

void BevelSide(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
               double gx0, double gy0, double gx1, double gy1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(gx0, gy0, gx1, gy1);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 0.80, 0.81, 0.83);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.95, 0.95, 0.96);
    PolygonPath(cr, {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void FaceMapTile(cairo_t* cr) {
    const double t = kTile;
    const double m = t * (1.0 - kFlatFraction) / 2.0;  // bevel band width in pixels
    // Bevel: each side darker towards the cube's outline.
    BevelSide(cr, 0, 0, t, 0, t - m, m, m, m, 0, 0, 0, m);
    BevelSide(cr, 0, t, t, t, t - m, t - m, m, t - m, 0, t, 0, t - m);
    BevelSide(cr, 0, 0, 0, t, m, t - m, m, m, 0, 0, m, 0);
    BevelSide(cr, t, 0, t, t, t - m, t - m, t - m, m, t, 0, t - m, 0);
    // Flat centre: nearly white with a soft falloff.
    cairo_pattern_t* g = cairo_pattern_create_radial(t / 2, t / 2, 0, t / 2, t / 2, t / 2);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.95, 0.95, 0.96);
    cairo_rectangle(cr, m, m, t - 2 * m, t - 2 * m);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Crease between flat face and bevel, and the outer rim.
    cairo_set_line_width(cr, 2.0);
    cairo_set_source_rgba(cr, 0.55, 0.57, 0.60, 0.55);
    cairo_rectangle(cr, m, m, t - 2 * m, t - 2 * m);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.0);
    cairo_set_source_rgba(cr, 0.50, 0.52, 0.55, 0.8);
    cairo_rectangle(cr, 1.5, 1.5, t - 3, t - 3);
    cairo_stroke(cr);
}

std::vector<std::uint8_t> FaceStrip(const std::function<void(cairo_t*, int)>& tile) {
    return RenderPng(kTile, 6 * kTile, [&](cairo_t* cr, int, int) {
        for (int k = 0; k < 6; ++k) {
            InTile(cr, k, 6, kTile, [&] { tile(cr, k); }, kFaceTiles[k].turned);
        }
    });
}

std::string TextOf(const PictureTexts& texts, const std::string& key) {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
}

void CompassDisc(cairo_t* cr, bool highlighted) {
    const double c = kCompass / 2.0;
    const double outer = 0.94 * c, inner = 0.64 * c;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, inner, c, c, outer);
    if (highlighted) {
        cairo_pattern_add_color_stop_rgba(g, 0.0, 0.80, 0.89, 0.97, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1.0, 0.62, 0.78, 0.93, 0.95);
    } else {
        cairo_pattern_add_color_stop_rgba(g, 0.0, 0.93, 0.93, 0.94, 0.92);
        cairo_pattern_add_color_stop_rgba(g, 1.0, 0.80, 0.81, 0.83, 0.92);
    }
    cairo_arc(cr, c, c, outer, 0, 2 * M_PI);
    cairo_arc_negative(cr, c, c, inner, 2 * M_PI, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Ticks at the ring's 28 pick directions (the (a, b) pairs with 1 <= |a|, |b| <= 3).
    const Rgba tick = highlighted ? kAccent : Rgba{0.45, 0.47, 0.50, 0.9};
    SetColour(cr, tick);
    cairo_set_line_width(cr, 2.0);
    for (int a = -3; a <= 3; ++a) {
        for (int b = -3; b <= 3; ++b) {
            if (a == 0 || b == 0 || std::gcd(a, b) != 1) continue;
            const double angle = std::atan2(b, a);
            const double r0 = 0.86 * c, r1 = 0.92 * c;
            cairo_move_to(cr, c + r0 * std::cos(angle), c + r0 * std::sin(angle));
            cairo_line_to(cr, c + r1 * std::cos(angle), c + r1 * std::sin(angle));
        }
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, highlighted ? kAccent : Rgba{0.50, 0.52, 0.55, 1.0});
    cairo_arc(cr, c, c, outer - 1.25, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.55, 0.57, 0.60, 0.8);
    cairo_arc(cr, c, c, inner + 0.75, 0, 2 * M_PI);
    cairo_stroke(cr);
}

// Strokes the current path twice: a light halo for dark scenes, then the ink.
void HaloStroke(cairo_t* cr, const Rgba& ink, double width) {
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, width + 2.0);
    cairo_stroke_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Fills the current path over a light halo and outlines it in ink.
void FillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& ink, double width) {
    SetColour(cr, kHalo);
    cairo_set_line_width(cr, width + 2.0);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A button's body fill and ink, normal or highlighted.
struct ButtonPaint {
    Rgba fill, ink;
};
ButtonPaint PaintOf(bool highlighted) {
    return highlighted ? ButtonPaint{kHoverFill, kAccent} : ButtonPaint{{0.98, 0.98, 0.98, 1.0}, kInk};
}

// Fills the current path in the ink.
void InkFill(cairo_t* cr, const Rgba& ink) {
    SetColour(cr, ink);
    cairo_fill(cr);
}

void Home(cairo_t* cr, bool highlighted) {
    const auto [fill, ink] = PaintOf(highlighted);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    PolygonPath(cr, {{4, 15.5}, {16, 4.5}, {28, 15.5}, {24.5, 15.5}, {24.5, 27.5}, {7.5, 27.5}, {7.5, 15.5}});
    FillAndOutline(cr, fill, ink, 1.8);
    cairo_rectangle(cr, 13.5, 19.5, 5, 8);
    InkFill(cr, ink);
}

void Lock(cairo_t* cr, bool highlighted) {
    const auto [fill, ink] = PaintOf(highlighted);
    cairo_new_path(cr);
    cairo_arc(cr, 16, 13, 6, M_PI, 2 * M_PI);
    cairo_line_to(cr, 22, 15);
    cairo_move_to(cr, 10, 15);
    cairo_line_to(cr, 10, 13);
    HaloStroke(cr, ink, 2.6);
    RoundedRectPath(cr, 7.5, 14.5, 17, 13, 2.5);
    FillAndOutline(cr, fill, ink, 1.8);
    cairo_arc(cr, 16, 20, 2, 0, 2 * M_PI);
    cairo_rectangle(cr, 15.2, 20, 1.6, 4);
    InkFill(cr, ink);
}

void Menu(cairo_t* cr, bool highlighted) {
    const auto [fill, ink] = PaintOf(highlighted);
    RoundedRectPath(cr, 4.5, 6.5, 23, 19, 4);
    FillAndOutline(cr, fill, ink, 1.6);
    PolygonPath(cr, {{10, 13}, {22, 13}, {16, 20}});
    InkFill(cr, ink);
}

// The face arrows' look, which the roll arrows share: the face colour outlined in the
// outline colour one pixel wide, as the cube draws its face arrows in the scene (the image is
// shown at half the cube side, 60 px of its 128 on the normal cube: 128 / 60 image pixels
// make one on screen). Highlighted: the hover colour outlined in the accent colour.
const Rgba kArrowFill{0.89, 0.89, 0.89, 1.0};
const Rgba kArrowLine{0.44, 0.44, 0.44, 1.0};
constexpr double kArrowLineWidth = kArrows / 60.0;

// One roll arrow: a band along an arc about the view corner (texture origin, bottom left of
// the picture) from angle a0 to a1 (degrees, counter-clockwise from the corner's horizontal
// edge), with its head at a1; filled and outlined as one shape.
void RollArrow(cairo_t* cr, double a0, double a1, bool highlighted) {
    const double s = kArrows;
    const double r = 0.62 * s;
    const double band = 0.04 * s, head = 0.1 * s;  // half widths of the shaft and the head
    auto point = [&](double deg, double radius) {
        const double a = deg * M_PI / 180.0;
        return std::pair<double, double>{radius * std::cos(a), s - radius * std::sin(a)};
    };
    const double dir = a1 > a0 ? 1.0 : -1.0;
    const double shaftEnd = a1 - dir * 11.0;
    std::vector<std::pair<double, double>> outline;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) outline.push_back(point(a0 + (shaftEnd - a0) * i / steps, r + band));
    outline.push_back(point(shaftEnd, r + head));
    outline.push_back(point(a1, r));
    outline.push_back(point(shaftEnd, r - head));
    for (int i = steps; i >= 0; --i) outline.push_back(point(a0 + (shaftEnd - a0) * i / steps, r - band));
    cairo_new_path(cr);
    for (size_t i = 0; i < outline.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, outline[i].first, outline[i].second);
        } else {
            cairo_line_to(cr, outline[i].first, outline[i].second);
        }
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, highlighted ? kHoverFill : kArrowFill);
    cairo_fill_preserve(cr);
    SetColour(cr, highlighted ? kAccent : kArrowLine);
    cairo_set_line_width(cr, kArrowLineWidth);
    cairo_stroke(cr);
}

// Button 0 lives in the triangle on the horizontal edge, button 1 in its mirror image.
std::vector<std::uint8_t> RollArrows(int highlightedButton) {
    return RenderPng(kArrows, kArrows, [&](cairo_t* cr, int, int) {
        RollArrow(cr, 38.0, 9.0, highlightedButton == 0);
        RollArrow(cr, 52.0, 81.0, highlightedButton == 1);
    });
}

Picture Named(const char* name, int w, int h, std::vector<std::uint8_t> png) {
    Picture p;
    p.name = name;
    p.width = w;
    p.height = h;
    p.png = std::move(png);
    return p;
}

}  // namespace

std::vector<Picture> CubeImages(const PictureTexts& texts) {
    std::vector<Picture> out;
    out.push_back(Named("FTfacemap", kTile, 6 * kTile, FaceStrip([](cairo_t* cr, int) { FaceMapTile(cr); })));
    out.push_back(Named("FTfacetext", kTile, 6 * kTile, FaceStrip([&](cairo_t* cr, int k) {
        // White ink: the cube draws the tile in its (dark) face-text colour over the light
        // face. Capitals a fifth of the tile high, so that they stand about 10 pixels on the
        // normal cube seen face on; names too long for the tile at that height are narrowed
        // rather than made smaller.
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        CapitalsText(cr, TextOf(texts, kFaceTiles[k].key), kTile / 2.0, kTile / 2.0, kFaceCapHeight * kTile,
                     kFaceTextWidth * kTile);
    })));
    out.push_back(Named("FTedge", 32, 32, RenderPng(32, 32, [](cairo_t* cr, int w, int h) {
        // The dotted outline's marker: white dots on a 4-pixel pitch.
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        for (int y = 0; y < h; y += 4)
            for (int x = 0; x < w; x += 4) cairo_rectangle(cr, x, y, 2, 2);
        cairo_fill(cr);
    })));
    out.push_back(Named("FTshadow", 128, 128, RenderPng(128, 128, [](cairo_t* cr, int w, int) {
        // Soft square: stacked translucent rounded squares (the cube covers the inner 60 %).
        for (int i = 0; i < 32; ++i) {
            const double inset = 1.0 + i * 1.5;
            RoundedRectPath(cr, inset, inset, w - 2 * inset, w - 2 * inset, 24.0 - i * 0.5);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.036);
            cairo_fill(cr);
        }
    })));
    out.push_back(Named("FTcompass", kCompass, kCompass,
                        RenderPng(kCompass, kCompass, [](cairo_t* cr, int, int) { CompassDisc(cr, false); })));
    out.push_back(Named("FTcompassS", kCompass, kCompass,
                        RenderPng(kCompass, kCompass, [](cairo_t* cr, int, int) { CompassDisc(cr, true); })));
    out.push_back(Named("FTcompasstext", kLetterTile, 4 * kLetterTile,
                        RenderPng(kLetterTile, 4 * kLetterTile, [&](cairo_t* cr, int, int) {
        const char* keys[4] = {"compass.north", "compass.south", "compass.west", "compass.east"};
        for (int k = 0; k < 4; ++k) {
            InTile(cr, k, 4, kLetterTile, [&] {
                cairo_set_source_rgba(cr, 1, 1, 1, 1);
                CentredText(cr, TextOf(texts, keys[k]), kLetterTile / 2.0, kLetterTile / 2.0, 0.72 * kLetterTile,
                            0.86 * kLetterTile, true);
            });
        }
    })));
    const struct {
        const char* name;
        void (*draw)(cairo_t*, bool);
        bool highlighted;
    } buttons[] = {{"FThome", Home, false}, {"FThomeS", Home, true},     {"FTlock", Lock, false},
                   {"FTlockS", Lock, true}, {"FTcontext", Menu, false}, {"FTcontextS", Menu, true}};
    for (const auto& b : buttons) {
        out.push_back(Named(b.name, kButton, kButton,
                            RenderPng(kButton, kButton, [&](cairo_t* cr, int, int) { b.draw(cr, b.highlighted); })));
    }
    out.push_back(Named("FTarrows", kArrows, kArrows, RollArrows(-1)));
    out.push_back(Named("FTarrowsS0", kArrows, kArrows, RollArrows(0)));
    out.push_back(Named("FTarrowsS1", kArrows, kArrows, RollArrows(1)));
    return out;
}

}  // namespace navora::resgen
