// The storyboard strip's images 102..146: the panel and the open sequence's backdrop, the tile
// frames (normal, highlighted, selected) of sequence and shot tiles, the new-sequence and
// new-shot tiles, the tiles' play, pause and go-to buttons, the player bar's buttons and the
// drop markers. None carries words, so both languages share them.
//
// Drawn in the cube's family: the same ink, halo and accent, round joins and caps, strokes of
// about 1.6 px at the size they are shown. Tile images cover the whole tile; their buttons sit
// where the strip tests for them: on a 128 px sequence tile a circle of radius 10 at (+47, +46)
// from the centre (play) and at (+47, -30) (go-to), on a 64 px shot tile radius 8 at (+20, +20)
// and (+20, -4); y upward there, downward here.
#include <cmath>

#include "Artwork.h"

namespace navora::resgen {

namespace {

using namespace family;

const Rgba kAccentWash{0.0, 0.38, 0.75, 0.18};

constexpr double kPi = 3.14159265358979323846;

// A vertical wash from the cube's top side to its right side: the light from above.
void LitFill(cairo_t* cr, double y0, double y1, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, kCubeTop.r, kCubeTop.g, kCubeTop.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, kCubeRight.r, kCubeRight.g, kCubeRight.b, alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// ---------------------------------------------------------------- panel and backdrop

// The strip's panel: a rounded translucent sheet holding the shot row (top), the sequence row
// and the player bar along the top edge.
void Panel(cairo_t* cr, int w, int h) {
    RoundedRectPath(cr, 1.5, 1.5, w - 3.0, h - 3.0, 10.0);
    LitFill(cr, 0, h, 0.78);
    Stroke(cr, kSoftInk, 1.2);
    // The player bar's groove along the top.
    RoundedRectPath(cr, 80.5, 4.5, 110.0, 18.0, 9.0);
    SetColour(cr, {kCubeLeft.r, kCubeLeft.g, kCubeLeft.b, 0.35});
    cairo_fill(cr);
    // A thin rule between the shot row and the sequence row.
    cairo_move_to(cr, 12, 112.5);
    cairo_line_to(cr, w - 12, 112.5);
    SetColour(cr, {kInk.r, kInk.g, kInk.b, 0.18});
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// Behind the open sequence: a tab that rises from its tile (lower left: the tile lies at 4..132
// across, 122..250 down, where the strip centres this picture) and widens under the sequence's
// shot row (36..116 down), so that the shots read as the open sequence's own. The player bar
// above the shot row stays clear of it.
void Backdrop(cairo_t* cr, int w, int h) {
    const double left = 1.5, right = w - 1.5, top = 36.5, band = 118.5, neck = 138.5, bottom = h - 2.5;
    const double r = 10.0, inner = 6.0;
    cairo_new_path(cr);
    cairo_arc(cr, left + r, top + r, r, M_PI, 1.5 * M_PI);
    cairo_arc(cr, right - r, top + r, r, 1.5 * M_PI, 2.0 * M_PI);
    cairo_arc(cr, right - r, band - r, r, 0.0, 0.5 * M_PI);
    // The concave corner where the band meets the neck.
    cairo_arc_negative(cr, neck + inner, band + inner, inner, 1.5 * M_PI, M_PI);
    cairo_arc(cr, neck - r, bottom - r, r, 0.0, 0.5 * M_PI);
    cairo_arc(cr, left + r, bottom - r, r, 0.5 * M_PI, M_PI);
    cairo_close_path(cr);
    SetColour(cr, kAccentWash);
    cairo_fill_preserve(cr);
    SetColour(cr, {kAccent.r, kAccent.g, kAccent.b, 0.45});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- tiles

enum class Frame { kNormal, kHighlighted, kSelected, kSelectedHighlighted };

// A tile's frame: a rounded border around the thumbnail's place, with a strip for the label
// below it. Highlighted: accent ink; selected: a thicker accent border with a wash.
void TileFrame(cairo_t* cr, int w, int h, Frame f) {
    const double s = w / 128.0;
    const double inset = 2.5 * s;
    const bool selected = f == Frame::kSelected || f == Frame::kSelectedHighlighted;
    const bool lit = f == Frame::kHighlighted || f == Frame::kSelectedHighlighted;
    RoundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, 7.0 * s);
    if (selected) {
        SetColour(cr, kAccentWash);
        cairo_fill_preserve(cr);
    }
    Stroke(cr, lit || selected ? kAccent : kSoftInk, selected ? kStroke + 1.0 : kStroke);
    // The label strip at the bottom (the thumbnail is moved up by 9.5 of 128).
    cairo_rectangle(cr, inset + 2 * s, h - 19.0 * s, w - 2 * inset - 4 * s, 15.0 * s);
    SetColour(cr, {kPaper.r, kPaper.g, kPaper.b, lit ? 0.9 : 0.7});
    cairo_fill(cr);
}

// The tile that records a new sequence or shot: a dashed frame round a plus on a cube.
void NewTile(cairo_t* cr, int w, int h, bool lit) {
    const double s = w / 128.0;
    const double inset = 2.5 * s;
    RoundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, 7.0 * s);
    SetColour(cr, {kPaper.r, kPaper.g, kPaper.b, lit ? 0.75 : 0.45});
    cairo_fill_preserve(cr);
    const double dash[] = {5.0 * s, 4.0 * s};
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, lit ? kAccent : kSoftInk);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double cx = w / 2.0, cy = h / 2.0 - 6.0 * s, r = 22.0 * s;
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    Stroke(cr, lit ? kAccent : kInk, std::max(kStroke, 4.0 * s));
}

// A round button: a disc lit from above with the glyph in ink, accent while highlighted.
void ButtonDisc(cairo_t* cr, double cx, double cy, double r, bool lit) {
    cairo_arc(cr, cx, cy, r - 0.8, 0, 2 * kPi);
    LitFill(cr, cy - r, cy + r, 1.0);
    Stroke(cr, lit ? kAccent : kInk, 1.2);
}

void PlayGlyph(cairo_t* cr, double cx, double cy, double r, const Rgba& ink) {
    PolygonPath(cr, {{cx - 0.35 * r, cy - 0.5 * r}, {cx - 0.35 * r, cy + 0.5 * r}, {cx + 0.55 * r, cy}});
    Fill(cr, ink);
}

void PauseGlyph(cairo_t* cr, double cx, double cy, double r, const Rgba& ink) {
    cairo_rectangle(cr, cx - 0.45 * r, cy - 0.5 * r, 0.3 * r, r);
    cairo_rectangle(cr, cx + 0.15 * r, cy - 0.5 * r, 0.3 * r, r);
    Fill(cr, ink);
}

// Go to: a target's ring and centre dot.
void TargetGlyph(cairo_t* cr, double cx, double cy, double r, const Rgba& ink) {
    cairo_arc(cr, cx, cy, 0.5 * r, 0, 2 * kPi);
    SetColour(cr, ink);
    cairo_set_line_width(cr, std::max(1.0, 0.16 * r));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 0.16 * r, 0, 2 * kPi);
    Fill(cr, ink);
}

enum class Glyph { kPlay, kPause, kTarget };

// A tile-sized image holding one button at its hot spot.
void TileButton(cairo_t* cr, int w, bool sequence, Glyph glyph, bool lit) {
    const double c = w / 2.0;
    const double dx = sequence ? 47.0 : 20.0;
    const double dy = glyph == Glyph::kTarget ? (sequence ? -30.0 : -4.0) : (sequence ? 46.0 : 20.0);
    const double r = sequence ? 10.0 : 8.0;
    const double cx = c + dx, cy = c - dy;
    ButtonDisc(cr, cx, cy, r, lit);
    const Rgba& ink = lit ? kAccent : kInk;
    if (glyph == Glyph::kPlay) PlayGlyph(cr, cx, cy, r, ink);
    if (glyph == Glyph::kPause) PauseGlyph(cr, cx, cy, r, ink);
    if (glyph == Glyph::kTarget) TargetGlyph(cr, cx, cy, r, ink);
}

// The open sequence's mark: a small folder tab over the tile's top edge.
void SequenceOpen(cairo_t* cr, int w, int) {
    PolygonPath(cr, {{w / 2.0 - 20, 8}, {w / 2.0 + 20, 8}, {w / 2.0 + 12, 1.5}, {w / 2.0 - 12, 1.5}});
    SetColour(cr, kAccent);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- player bar (16 x 16)

enum class State { kNormal, kHighlighted, kPressed };

void PlayerButton(cairo_t* cr, State state, const std::function<void(const Rgba&)>& glyph) {
    cairo_arc(cr, 8, 8, 7.2, 0, 2 * kPi);
    if (state == State::kPressed) {
        SetColour(cr, kCubeLeft);
        cairo_fill_preserve(cr);
    } else {
        LitFill(cr, 1, 15, 1.0);
    }
    SetColour(cr, state == State::kHighlighted ? kAccent : kSoftInk);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    glyph(state == State::kNormal ? kInk : state == State::kHighlighted ? kAccent : kPaper);
}

void CloseGlyph(cairo_t* cr, const Rgba& ink) {
    cairo_move_to(cr, 5.5, 5.5);
    cairo_line_to(cr, 10.5, 10.5);
    cairo_move_to(cr, 10.5, 5.5);
    cairo_line_to(cr, 5.5, 10.5);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void StopGlyph(cairo_t* cr, const Rgba& ink) {
    cairo_rectangle(cr, 5.2, 5.2, 5.6, 5.6);
    Fill(cr, ink);
}

// A loop: a ring with an arrowhead; crossed out when looping is off.
void LoopGlyph(cairo_t* cr, const Rgba& ink, bool on) {
    cairo_arc(cr, 8, 8, 3.6, 0.35 * kPi, 1.95 * kPi);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    PolygonPath(cr, {{11.9, 5.4}, {11.9, 8.9}, {9.0, 7.6}});
    Fill(cr, ink);
    if (!on) {
        cairo_move_to(cr, 4.0, 12.0);
        cairo_line_to(cr, 12.0, 4.0);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
}

// ---------------------------------------------------------------- drop markers

// Where a dragged tile will land: an accent bar with round ends.
void DropBar(cairo_t* cr, int w, int h) {
    cairo_move_to(cr, w / 2.0, 4);
    cairo_line_to(cr, w / 2.0, h - 4.0);
    Stroke(cr, kAccent, 3.0);
}

}  // namespace

std::vector<Picture> StoryboardImages() {
    std::vector<Picture> out;
    const struct {
        const char* name;
        Frame frame;
    } frames[] = {{"PTBORDERNORMAL", Frame::kNormal},
                  {"PTBORDERHIGHLIGHTED", Frame::kHighlighted},
                  {"PTBORDERSELECTED", Frame::kSelected},
                  {"PTBORDERSELECTEDHIGHLIGHTED", Frame::kSelectedHighlighted}};
    for (const auto& f : frames) {
        const Frame frame = f.frame;
        out.push_back(Named(f.name, 128, 128, [frame](cairo_t* cr, int w, int h) { TileFrame(cr, w, h, frame); }));
    }
    out.push_back(Named("PTNEWSLIDENORMAL", 128, 128, [](cairo_t* cr, int w, int h) { NewTile(cr, w, h, false); }));
    out.push_back(Named("PTNEWSLIDEHLIGHTED", 128, 128, [](cairo_t* cr, int w, int h) { NewTile(cr, w, h, true); }));
    const struct {
        const char* name;
        Frame frame;
    } smallFrames[] = {{"PTSMALLBORDERNORMAL", Frame::kNormal},
                       {"PTSMALLBORDERHIGHLIGHTED", Frame::kHighlighted},
                       {"PTSMALLBORDERSELECTED", Frame::kSelected},
                       {"PTSMALLBORDERSELECTEDHIGHLIGHTED", Frame::kSelectedHighlighted}};
    for (const auto& f : smallFrames) {
        const Frame frame = f.frame;
        out.push_back(Named(f.name, 64, 64, [frame](cairo_t* cr, int w, int h) { TileFrame(cr, w, h, frame); }));
    }
    out.push_back(Named("PTSMALLNEWSLIDENORMAL", 64, 64, [](cairo_t* cr, int w, int h) { NewTile(cr, w, h, false); }));
    out.push_back(Named("PTSMALLNEWSLIDEHLIGHTED", 64, 64, [](cairo_t* cr, int w, int h) { NewTile(cr, w, h, true); }));
    out.push_back(Named("PTTITLETALL", 512, 256, Panel));
    out.push_back(Named("PTTITLESHORT", 256, 256, Backdrop));
    out.push_back(Named("PTSEQUENCEOPEN", 128, 128, SequenceOpen));
    const struct {
        const char* name;
        bool sequence;
        Glyph glyph;
        bool lit;
    } buttons[] = {
        {"PTSHOTTARGET", false, Glyph::kTarget, false},     {"PTSHOTTARGETHIGHLIGHT", false, Glyph::kTarget, true},
        {"PTSHOTPAUSE", false, Glyph::kPause, false},       {"PTSHOTPAUSEHIGHLIGHT", false, Glyph::kPause, true},
        {"PTSHOTPLAY", false, Glyph::kPlay, false},         {"PTSHOTPLAYHIGHLIGHT", false, Glyph::kPlay, true},
        {"PTSEQUENCETARGET", true, Glyph::kTarget, false},  {"PTSEQUENCETARGETHIGHLIGHT", true, Glyph::kTarget, true},
        {"PTSEQUENCEPAUSE", true, Glyph::kPause, false},    {"PTSEQUENCEPAUSEHIGHLIGHT", true, Glyph::kPause, true},
        {"PTSEQUENCEPLAY", true, Glyph::kPlay, false},      {"PTSEQUENCEPLAYHIGHLIGHT", true, Glyph::kPlay, true},
    };
    for (const auto& b : buttons) {
        const auto button = b;
        const int size = b.sequence ? 128 : 64;
        out.push_back(Named(b.name, size, size, [button](cairo_t* cr, int w, int) {
            TileButton(cr, w, button.sequence, button.glyph, button.lit);
        }));
    }
    const struct {
        const char* name;
        State state;
        int glyph;  // 0 close, 1 pause, 2 play, 3 loop, 4 no loop, 5 stop
    } player[] = {
        {"PTCLOSEBUTTON", State::kNormal, 0},      {"PTCLOSEBUTTONHIGHTLIGHT", State::kHighlighted, 0},
        {"PTCLOSEBUTTONPRESS", State::kPressed, 0}, {"PTPAUSEBUTTON", State::kNormal, 1},
        {"PTPAUSEBUTTONHIGHTLIGHT", State::kHighlighted, 1}, {"PTPAUSEBUTTONPRESS", State::kPressed, 1},
        {"PTPLAYBUTTON", State::kNormal, 2},       {"PTPLAYBUTTONHIGHTLIGHT", State::kHighlighted, 2},
        {"PTPLAYBUTTONPRESS", State::kPressed, 2}, {"PTLOOPBUTTON", State::kNormal, 3},
        {"PTLOOPBUTTONHIGHTLIGHT", State::kHighlighted, 3}, {"PTNOLOOPBUTTON", State::kNormal, 4},
        {"PTNOLOOPBUTTONHIGHLIGHT", State::kHighlighted, 4}, {"PTSTOPBUTTON", State::kNormal, 5},
        {"PTSTOPBUTTONHIGHTLIGHT", State::kHighlighted, 5}, {"PTSTOPBUTTONPRESS", State::kPressed, 5},
    };
    for (const auto& p : player) {
        const auto entry = p;
        out.push_back(Named(p.name, 16, 16, [entry](cairo_t* cr, int, int) {
            PlayerButton(cr, entry.state, [&](const Rgba& ink) {
                switch (entry.glyph) {
                    case 0: CloseGlyph(cr, ink); break;
                    case 1: PauseGlyph(cr, 8, 8, 7, ink); break;
                    case 2: PlayGlyph(cr, 8.5, 8, 7, ink); break;
                    case 3: LoopGlyph(cr, ink, true); break;
                    case 4: LoopGlyph(cr, ink, false); break;
                    default: StopGlyph(cr, ink); break;
                }
            });
        }));
    }
    out.push_back(Named("PTSHOTBAR", 8, 128, DropBar));
    out.push_back(Named("PTSEQUENCEBAR", 8, 256, DropBar));
    return out;
}

}  // namespace navora::resgen
