// Helpers for the scene tests: a 2D overlay set up the way the overlay renderer opens one,
// quads in pixel units, and pixel counting over regions.
#pragma once

#include <cstdio>
#include <string>

#include "platform/scene/Database.h"
#include "platform/scene/Target.h"

namespace navora::platform::scene::testing {

inline Vector3 V(double x, double y, double z) {
    return Vector3(x, y, z);
}

// Opens "/view/2d" with a camera that maps one unit to one pixel, origin at the lower left
// of a w x h viewport (eye at z = 0 looking down -z), and no back-plane culling.
inline void Open2D(Database& db, double w, double h, const char* path = "/view/2d") {
    db.OpenSegment(path);
    db.SetCamera(V(w / 2, h / 2, 0.0), V(w / 2, h / 2, -1.0), V(0.0, 1.0, 0.0), w, h,
                 "orthographic");
    db.SetHeuristics("no backplane cull");
}

// A quad from (x0, y0) to (x1, y1) at height z, counter-clockwise from the lower left, in an
// anonymous child with its own colour and visibility "off, faces = on". Returns the shell.
inline Key Quad(Database& db, double x0, double y0, double x1, double y1, double z,
                const std::string& colour, const char* depthRange = nullptr) {
    db.OpenSegment("");
    const float p[12] = {float(x0), float(y0), float(z), float(x1), float(y0), float(z),
                         float(x1), float(y1), float(z), float(x0), float(y1), float(z)};
    const int faces[5] = {4, 0, 1, 2, 3};
    const Key shell = db.InsertShell(4, p, 5, faces);
    db.SetColor(colour);
    db.SetVisibility("off, faces = on");
    if (depthRange)
        db.SetRenderingOptions(depthRange);
    db.CloseSegment();
    return shell;
}

// "faces = (diffuse = (R = r G = g B = b), transmission = (R = t G = t B = t))", as the
// face colour routine writes it.
inline std::string FaceColour(double r, double g, double b, double t = 0.0) {
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        "faces = (diffuse = (R = %f G = %f B = %f), transmission = (R = %f G = %f B = %f))", r, g,
        b, t, t, t);
    return buf;
}

inline bool Near(Rgba8 c, int r, int g, int b, int tolerance = 2) {
    auto close = [tolerance](int a, int e) { return a >= e - tolerance && a <= e + tolerance; };
    return close(c.r, r) && close(c.g, g) && close(c.b, b);
}

// Pixels (view coordinates, origin bottom left) in [x0, x1) x [y0, y1) near the colour.
inline int CountView(const Target& t, int x0, int y0, int x1, int y1, int r, int g, int b,
                     int tolerance = 2) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += Near(t.AtView(x, y), r, g, b, tolerance) ? 1 : 0;
    }
    return n;
}

inline int CountAll(const Target& t, int r, int g, int b, int tolerance = 2) {
    return CountView(t, 0, 0, t.Width(), t.Height(), r, g, b, tolerance);
}

}  // namespace navora::platform::scene::testing
