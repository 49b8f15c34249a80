// Path: a figure of lines, arcs and curves to fill or outline on a Bitmap.
//
//   Path p = Path::RoundedRect(0, 0, 64, 24, 10);   // pixel edges: (0, 0) is the top-left corner
//   bitmap.FillPath(p, Color{255, 40, 40, 40});
//
// Coordinates are pixels with y down; pixel (i, j) covers [i, i+1] × [j, j+1], so a 1-pixel
// outline along row 0 runs at y = 0.5. Angles are radians, increasing clockwise on screen.
#pragma once

#include <span>
#include <vector>

namespace navora::platform::canvas {

struct PathPoint {
    double x = 0.0;
    double y = 0.0;
};

class Path {
public:
    enum class Op { Move, Line, Curve, Arc, Close };
    // One command; unused values stay 0. Arc: centre (x0, y0), radius x1, angles y1 → x2.
    struct Segment {
        Op op = Op::Move;
        double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    };

    Path& MoveTo(double x, double y);
    Path& LineTo(double x, double y);
    // A cubic Bézier from the current point through the control points to (x, y).
    Path& CurveTo(double cx1, double cy1, double cx2, double cy2, double x, double y);
    // An arc of the circle (cx, cy, radius) from angle a0 to a1, joined to the current figure
    // by a line; a1 < a0 sweeps counter-clockwise.
    Path& Arc(double cx, double cy, double radius, double a0, double a1);
    Path& Close();

    // A closed rectangle with quarter-circle corners; the radius is limited to half the shorter side.
    static Path RoundedRect(double x, double y, double width, double height, double radius);
    static Path Rectangle(double x, double y, double width, double height);
    // A closed polygon through the points (fewer than three points give an empty path).
    static Path Polygon(std::span<const PathPoint> points);
    static Path Circle(double cx, double cy, double radius);

    bool IsEmpty() const { return segments.empty(); }
    // True when every coordinate is finite and every radius non-negative.
    bool IsValid() const;
    const std::vector<Segment>& Segments() const { return segments; }

private:
    std::vector<Segment> segments;
};

}  // namespace navora::platform::canvas
