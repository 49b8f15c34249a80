// TriangleSieve: drops the projected triangles of a shell that certainly draw nothing (back
// faces when culling, triangles whose box holds no pixel centre, small ones that cover no
// centre) and says what it learnt of the others. Most triangles of a dense model in a small
// picture leave here, several at a time, before any set-up.
#pragma once

#include <cstdint>

#include "platform/scene/PointProjection.h"
#include "platform/scene/Rasteriser.h"

namespace navora::platform::scene {

struct KeptTriangle {
    int32_t face;
    KnownCoverage coverage;
};

// One triangle of points i0, i1, i2 (snapped: two int32 per point; outcode: one per point,
// non-zero for points that need clipping). False when it draws nothing; otherwise `known`
// is what the rasteriser may skip (nothing for a triangle that needs clipping). Culling
// removes triangles counter-clockwise in rows (clockwise on screen).
bool SieveTriangle(const int32_t* snapped, const uint8_t* outcode, int i0, int i1, int i2,
                   bool cull, KnownCoverage& known);

// Triangles [begin, end) of a list of three point indices each, in order: those that may draw
// go to `kept` (room for end - begin entries). Returns how many were kept. Besides what
// SieveTriangle learns, it finds the triangles that cover exactly one pixel centre. The
// snapped x of a point with an outcode must be kClippedSnap (as ProjectPointRange leaves it).
// Eight triangles per step with AVX2 lanes, four with SSE2.
int SieveTriangles(const int32_t* indices, int begin, int end, const int32_t* snapped,
                   const uint8_t* outcode, bool cull, KeptTriangle* kept,
                   LaneWidth width = LaneWidth::kWidest);

}  // namespace navora::platform::scene
