// PointProjection: projects and snaps the points of a shell for one view, two or four at a
// time.
//
// Every point gets an outcode (near plane and guard band); a point without one also gets its
// buffer depth, 1 / eye depth and its position snapped to 8-bit sub-pixel fixed point. The
// vector forms (two points in SSE2 lanes, four in AVX2 lanes) perform the same operations in
// the same order as the one-point form, so all give the same bits: only the number of
// points per step differs.
#pragma once

#include <climits>
#include <cstdint>

namespace navora::platform::scene {

enum Outcode : uint8_t { kNear = 1, kRight = 2, kLeft = 4, kTop = 8, kBottom = 16 };

// The per-point constants of one view and depth slice, copied out of the view.
struct Projection {
    double ex, ey, ez;                          // eye
    double rx, ry, rz, ux, uy, uz, fx, fy, fz;  // right, up, forward
    double scaleX, scaleY, guardX, guardY, nearZ;
    double x0, y0, w, h, height;       // viewport in view pixels (origin bottom left), target rows
    double depthConstant, depthScale;  // depth = constant + scale / ze (or * ze when ortho)
    bool orthographic;
};

// The snapped x of a point with an outcode (no point inside the guard band snaps to it).
inline constexpr int32_t kClippedSnap = INT32_MIN;

// Where the results go, one entry per point (two int32 per point in snapped). A point with
// an outcode gets snapped x = kClippedSnap; its other entries are left undefined.
struct ProjectedPoints {
    double* depth;
    float* invW;  // 1 for orthographic views
    int32_t* snapped;
    uint8_t* outcode;
};

// How many lanes the vector steps take: the widest the processor has (AVX2 where present),
// or the SSE2 baseline regardless. Both give the same answers.
enum class LaneWidth { kWidest, kBaseline };

// Projects points [begin, end) of `points` (x, y, z each).
void ProjectPointRange(const Projection& k, const float* points, int begin, int end,
                       const ProjectedPoints& out, LaneWidth width = LaneWidth::kWidest);

}  // namespace navora::platform::scene
