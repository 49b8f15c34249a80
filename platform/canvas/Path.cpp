/*
 * Records drawing commands as a flat list of segments in call order, leaving arcs and curves as
 * parameters. The builder methods return the path itself so that calls chain, and the shape
 * functions assemble closed figures from them. Values are not checked while recording; IsValid
 * inspects the finished list instead.
 */
#include "platform/canvas/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace navora::platform::canvas {

Path& Path::MoveTo(double x, double y) {
    segments.push_back({Op::Move, x, y});
    return *this;
}

Path& Path::LineTo(double x, double y) {
    segments.push_back({Op::Line, x, y});
    return *this;
}

Path& Path::CurveTo(double cx1, double cy1, double cx2, double cy2, double x, double y) {
    segments.push_back({Op::Curve, cx1, cy1, cx2, cy2, x, y});
    return *this;
}

Path& Path::Arc(double cx, double cy, double radius, double a0, double a1) {
    segments.push_back({Op::Arc, cx, cy, radius, a0, a1, 0.0});
    return *this;
}

Path& Path::Close() {
    segments.push_back({Op::Close});
    return *this;
}

Path Path::RoundedRect(double x, double y, double width, double height, double radius) {
    // The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when it lies
    // below the lower one. A 64 × 24 box with radius 20 gets 12.
    const double r = std::clamp(radius, 0.0, std::max(0.0, std::min(width, height) / 2.0));
    constexpr double kPi = std::numbers::pi;
    Path p;
    if (r <= 0.0) return Rectangle(x, y, width, height);
    // Clockwise on screen from the top-left corner's arc.
    p.Arc(x + r, y + r, r, kPi, 1.5 * kPi);
    // The straight sides are not recorded: each comes from the line that joins an arc to the
    // previous one, and Close adds the left side.
    p.Arc(x + width - r, y + r, r, 1.5 * kPi, 2.0 * kPi);
    p.Arc(x + width - r, y + height - r, r, 0.0, 0.5 * kPi);
    p.Arc(x + r, y + height - r, r, 0.5 * kPi, kPi);
    p.Close();
    return p;
}

Path Path::Rectangle(double x, double y, double width, double height) {
    Path p;
    p.MoveTo(x, y).LineTo(x + width, y).LineTo(x + width, y + height).LineTo(x, y + height).Close();
    return p;
}

Path Path::Polygon(std::span<const PathPoint> points) {
    Path p;
    if (points.size() < 3) return p;
    p.MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) p.LineTo(points[i].x, points[i].y);
    p.Close();
    return p;
}

Path Path::Circle(double cx, double cy, double radius) {
    Path p;
    // Starts at the arc's angle 0, so the joining line has no length.
    p.MoveTo(cx + radius, cy);
    p.Arc(cx, cy, radius, 0.0, 2.0 * std::numbers::pi);
    p.Close();
    return p;
}

bool Path::IsValid() const {
    for (const Segment& s : segments) {
        // Unused values are 0, so all six can be tested whatever the command.
        for (double v : {s.x0, s.y0, s.x1, s.y1, s.x2, s.y2}) {
            if (!std::isfinite(v)) return false;
        }
        if (s.op == Op::Arc && s.x1 < 0.0) return false;
    }
    return true;
}

}  // namespace navora::platform::canvas
