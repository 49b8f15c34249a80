// The resource generator's drawing kit: cairo surfaces rendered to PNG bytes, a few shapes
// shared by the pictures, and the records the emitter writes into a module.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <map>
#include <string>
#include <vector>

namespace navora::resgen {

// One picture of a module: an image or cursor by name, or a bitmap by number.
struct Picture {
    std::string name;  // images and cursors
    int id = -1;       // bitmaps
    int width = 0;
    int height = 0;
    int hotSpotX = 0;  // cursors
    int hotSpotY = 0;
    std::vector<std::uint8_t> png;
};

// Texts a language gives for its pictures (face names, compass letters), by key.
using PictureTexts = std::map<std::string, std::string>;

using Painter = std::function<void(cairo_t*, int width, int height)>;

// Draws on a transparent ARGB surface of the size and encodes it as PNG.
std::vector<std::uint8_t> RenderPng(int width, int height, const Painter& paint);

struct Rgba {
    double r, g, b, a;
};
void SetColour(cairo_t* cr, const Rgba& c);

// A closed polygon path through the points.
void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);

// A rounded rectangle path.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);

// Text centred on (cx, cy) in DejaVu Sans, shrunk to fit maxWidth; size is the largest size.
void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth, bool bold);

// Capitals centred on (cx, cy) in DejaVu Sans Condensed Bold with the given cap height (the
// height of "H"), narrowed (never shrunk) to fit maxWidth.
void CapitalsText(cairo_t* cr, const std::string& text, double cx, double cy, double capHeight, double maxWidth);

// The widget family the navigation bar's and the storyboard's pictures share with the cube's:
// its ink, halo and accent, the cube's lit sides, strokes of about 1.6 px at the shown size.
namespace family {
inline const Rgba kInk{0.26, 0.28, 0.31, 1.0};
inline const Rgba kSoftInk{0.26, 0.28, 0.31, 0.6};
inline const Rgba kHalo{1.0, 1.0, 1.0, 0.85};
inline const Rgba kAccent{0.0, 0.38, 0.75, 1.0};
inline const Rgba kPaper{0.98, 0.98, 0.98, 1.0};
// The cube's lit sides: top brightest, then right, then left.
inline const Rgba kCubeTop{0.93, 0.95, 0.97, 1.0};
inline const Rgba kCubeRight{0.78, 0.82, 0.87, 1.0};
inline const Rgba kCubeLeft{0.64, 0.69, 0.75, 1.0};
inline constexpr double kStroke = 1.6;

// A picture drawn with round joins and caps.
Picture Named(const char* name, int w, int h, const Painter& paint);
// Strokes the current path in ink over a light halo, so that it reads on any background.
void Stroke(cairo_t* cr, const Rgba& ink, double width = kStroke);
// Fills the current path over the halo and outlines it in ink.
void FillAndStroke(cairo_t* cr, const Rgba& fill, const Rgba& ink, double width = kStroke);
void Fill(cairo_t* cr, const Rgba& c);
}  // namespace family

// The pictures of each group.
std::vector<Picture> CubeImages(const PictureTexts& texts);
std::vector<Picture> ToolImages();  // the walk indicator
std::vector<Picture> NavbarImages();
std::vector<Picture> WheelImages(const PictureTexts& texts);  // kinds, balloon, gauges
std::vector<Picture> HistoryImages();  // the timeline's bracket, borders and placeholder
std::vector<Picture> StoryboardImages();  // the strip: panel, tiles, buttons, drop markers
std::vector<Picture> Cursors();
std::vector<Picture> BridgeBitmaps();

}  // namespace navora::resgen
