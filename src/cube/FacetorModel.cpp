/*
 * Supplies the fixed tables and small calculations behind the orientation cube. One direction
 * table is built on first use, and its order is shared by the region names, the header's index
 * constants and ClosestRegion, so an index means the same in each. The frame and corner functions
 * keep no state and replace unusable input with a default.
 */
#include "cube/FacetorModel.h"

#include <cmath>
#include <limits>

namespace Navora {

namespace {

std::array<Vector3, kFacetorDirectionCount> BuildDirections() {
    std::array<Vector3, kFacetorDirectionCount> d{};
    int n = 0;
    auto axis = [](int a, double s) {
        Vector3 v;
        (a == 0 ? v.x : a == 1 ? v.y : v.z) = s;
        return v;
    };
    // Faces axis by axis, negative side first.
    for (int a = 0; a < 3; ++a) {
        for (double s : {-1.0, 1.0}) d[n++] = axis(a, s);
    }
    // Edges by axis pairs (x,y), (y,z), (z,x): first axis outer, second inner.
    for (int a = 0; a < 3; ++a) {
        // Wraps for the third pair: a = 2 gives b = 0, so z is the outer axis and x the inner.
        const int b = (a + 1) % 3;
        for (double s : {-1.0, 1.0}) {
            for (double t : {-1.0, 1.0}) d[n++] = axis(a, s) + axis(b, t);
        }
    }
    // Corners by x, then y, then z.
    for (double x : {-1.0, 1.0}) {
        for (double y : {-1.0, 1.0}) {
            for (double z : {-1.0, 1.0}) d[n++] = Vector3{x, y, z};
        }
    }
    // Pairs are (x, z). The first four land on the letter indices 26..29 and the other 28 on the
    // ring indices 30..57, so reordering them renumbers both.
    static constexpr double kCompass[32][2] = {
        {1, 0},   {-1, 0},  {0, 1},   {0, -1},  {1, -3},  {1, -2},  {2, -3},  {1, -1},
        {3, -2},  {2, -1},  {3, -1},  {3, 1},   {2, 1},   {3, 2},   {1, 1},   {2, 3},
        {1, 2},   {1, 3},   {-1, 3},  {-1, 2},  {-2, 3},  {-1, 1},  {-3, 2},  {-2, 1},
        {-3, 1},  {-3, -1}, {-2, -1}, {-3, -2}, {-1, -1}, {-2, -3}, {-1, -2}, {-1, -3}};
    for (const auto& ab : kCompass) d[n++] = Normalized(Vector3{ab[0], 0.0, ab[1]});
    return d;
}

// Must follow the order of BuildDirections: index 10 is (0, -1, -1), and as -y is Bottom and -z is
// Right, it is "Right Bottom".
constexpr const wchar_t* kRegionNames[kFacetorRegionCount] = {
    L"Back",           L"Front",          L"Bottom",           L"Top",
    L"Right",          L"Left",           L"Back Bottom",      L"Back Top",
    L"Front Bottom",   L"Front Top",      L"Right Bottom",     L"Left Bottom",
    L"Right Top",      L"Left Top",       L"Back Right",       L"Front Right",
    L"Back Left",      L"Front Left",     L"Back Right Bottom", L"Back Left Bottom",
    L"Back Right Top", L"Back Left Top",  L"Front Right Bottom", L"Front Left Bottom",
    L"Front Right Top", L"Front Left Top"};

}  // namespace

const std::array<Vector3, kFacetorDirectionCount>& FacetorDirections() {
    static const std::array<Vector3, kFacetorDirectionCount> directions = BuildDirections();
    return directions;
}

const wchar_t* FacetorRegionName(int region) {
    if (region < 0 || region >= kFacetorRegionCount) return nullptr;
    return kRegionNames[region];
}

// The up axis need not be perpendicular to the front: front (1,0,0) with up (1,1,0) gives side
// (0,0,1) and a corrected up of (0,1,0).
CubeFrame CubeFrame::FromAxes(const Vector3& frontAxis, const Vector3& upAxis) {
    CubeFrame f;
    const Vector3 front = Normalized(frontAxis);
    const Vector3 side = Normalized(Cross(front, Normalized(upAxis)));
    const Vector3 up = Normalized(Cross(side, front));
    // A zero, parallel or non-finite pair has no frame; the identity keeps the cube usable.
    if (!(Length(front) > 0.5 && Length(side) > 0.5 && Length(up) > 0.5)) return f;
    f.front = front;
    f.up = up;
    f.side = side;
    return f;
}

int ValidCorner(int corner) { return corner >= 0 && corner <= 3 ? corner : 0; }

CornerFrame CornerFrameOf(int corner, int viewWidth, int viewHeight) {
    const double w = viewWidth;
    const double h = viewHeight;
    switch (ValidCorner(corner)) {
        case 1: return {w, 0.0, -1.0, 1.0};
        case 2: return {0.0, h, 1.0, -1.0};
        case 3: return {0.0, 0.0, 1.0, 1.0};
        default: return {w, h, -1.0, -1.0};
    }
}

// Halfway between a and b gives 0.5; with a = 0 and b = 1, t = 0.25 gives about 0.146. When a
// equals b the two early returns catch every number, so the division never sees zero.
double SoftStep(double t, double a, double b) {
    if (t <= a) return 0.0;
    if (t >= b) return 1.0;
    return (std::sin(((t - a) / (b - a) - 0.5) * M_PI) + 1.0) / 2.0;
}

int ClosestRegion(const Vector3& towardEye, double& alignment) {
    const auto& d = FacetorDirections();
    int best = -1;
    double bestDot = -std::numeric_limits<float>::max();
    for (int i = 0; i < kFacetorRegionCount; ++i) {
        // Without normalising, the longer edge and corner vectors would win too often: toward
        // (0.98, 0.20, 0) the Front Top edge would score 1.18 against 0.98 for Front, but
        // normalised it scores 0.83.
        const double dot = Dot(Normalized(d[i]), towardEye);
        // A NaN direction fails every comparison, leaving -1 as the result, for which
        // FacetorRegionName gives null.
        if (dot > bestDot) {
            bestDot = dot;
            best = i;
        }
    }
    alignment = bestDot;
    return best;
}

}  // namespace Navora
