// Rasteriser: draws screen-space triangles and fills into a Target.
//
// Triangles are set up once (8-bit sub-pixel fixed point, exact top-left fill rule, attribute
// planes) and then drawn span by span: each row's covered span comes from the three edge
// functions in integers (small triangles test a vector lane's worth of columns at a time and
// draw flat opaque spans in the same pass; large ones solve each row), so the inner loop
// only tests depth and shades. The frame is drawn in strips of rows, each cleared just before
// its primitives are drawn, and large frames are shared between threads by interleaved
// strips; every pixel still sees the primitives in submission order, so the result does not
// depend on the thread count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/PointProjection.h"
#include "platform/scene/Target.h"
#include "platform/scene/TextureLevels.h"

namespace navora::platform::scene {

class WorkerPool;

// What a caller already knows of the pixel centres a snapped triangle covers.
struct KnownCoverage {
    enum Kind : uint8_t {
        kUnknown,     // nothing: the triangle is tested as usual
        kSomeCentre,  // Rasteriser::MissesEveryCentre is false: the test is not repeated
        kOnePixel,    // exactly one centre, that of pixel (x, y) counted from the top left
    };
    Kind kind = kUnknown;
    int32_t x = 0, y = 0;
};

// A vertex in target pixels: x to the right, y down from the top edge (pixel centres at
// +0.5). depth is reversed (larger is nearer, the test passes on >=); invW is 1 / eye depth
// (1 for orthographic), u and v are texture coordinates, s the pattern distance of a line;
// r, g, b, a the vertex colour, read only for states with vertexColours.
struct RasterVertex {
    float x = 0.0f;
    float y = 0.0f;
    double depth = 0.0;
    float invW = 1.0f;
    float u = 0.0f;
    float v = 0.0f;
    float s = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

struct RasterState {
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // [x0, x1) x [y0, y1), rows from the top
    TextureView texture;                                 // rgba null: untextured
    bool dotted = false;
    // Triangles of this state may have anti-aliased edges (see AddSnappedTriangleTo).
    bool antiAlias = false;
    // Triangles of this state blend their vertices' colours across them (times the colour
    // they are added with), linearly in screen space.
    bool vertexColours = false;
    float dotOn = 2.0f;      // pixels drawn per period
    float dotPeriod = 4.0f;  // pixels
};

class Rasteriser {
public:
    // Starts a frame on the target (not owned; it must outlive Finish). With a clear colour,
    // Finish first clears every pixel to it and resets depth to the far end, strip by strip
    // just before drawing the strip.
    void Begin(Target* frame, const Rgba8* clear = nullptr);
    uint32_t AddState(const RasterState& state);
    class Batch;
    // colour: straight r, g, b, a in 0..1. Triangles of either winding are drawn.
    void AddTriangle(uint32_t state, const RasterVertex& a, const RasterVertex& b,
                     const RasterVertex& c, const float colour[4]) {
        AddTriangleTo(mainBatch, state, a, b, c, colour);
    }
    // The same into a batch of its own; distinct batches may be filled from several threads
    // at once (no state may be added meanwhile). Append adds a batch's triangles in order.
    void AddTriangleTo(Batch& batch, uint32_t state, const RasterVertex& a, const RasterVertex& b,
                       const RasterVertex& c, const float colour[4]) const;
    // The same with the positions already snapped (Snap of x and y): dense meshes snap each
    // point once instead of once per triangle. A triangle known to cover one pixel only is
    // kept as that pixel: its depth (and texture) planes are the usual ones, but it is drawn
    // without edge functions.
    void AddSnappedTriangleTo(Batch& batch, uint32_t state, const int32_t fx[3],
                              const int32_t fy[3], const RasterVertex& a, const RasterVertex& b,
                              const RasterVertex& c, const float colour[4],
                              KnownCoverage known = {}) const;
    // A convex polygon of n corners (3 .. kMaxSmoothCorners, either winding) for a state
    // with antiAlias. smoothEdges bit i marks the edge from corner i to corner i + 1 (mod n)
    // as anti-aliased: pixels such edges cross are drawn with their exact area coverage (the
    // colour's alpha times the fraction of the pixel square inside the polygon's smooth
    // edges). The other edges, and the diagonals the polygon is drawn in, keep the
    // pixel-centre rule, so that polygons sharing them meet without seams. Without
    // antiAlias this is a plain fan of triangles.
    static constexpr int kMaxSmoothCorners = 16;
    void AddSmoothPolygon(uint32_t state, const RasterVertex* corners, int n, const float colour[4],
                          uint32_t smoothEdges);
    // A position in 8-bit sub-pixel fixed point; |v| must stay below kSnapLimit.
    static int32_t Snap(float v) {
        return static_cast<int32_t>(v * 256.0f + (v >= 0.0f ? 0.5f : -0.5f));
    }
    static constexpr float kSnapLimit = static_cast<float>(1 << 22);
    // True when a small snapped triangle (a box of at most 4 pixel centres) certainly
    // covers no pixel centre; false when it covers one or is too large to tell cheaply.
    // Inline so that the usual answer (a box between pixel centres) costs a few compares.
    static bool MissesEveryCentre(const int32_t fx[3], const int32_t fy[3]) {
        return BoxHoldsNoCentre(fx, fy) || CentresMissed(fx, fy);
    }
    // The two halves of MissesEveryCentre: the box holds no pixel centre; or (for a box
    // that holds one) the triangle certainly covers none of them.
    static bool BoxHoldsNoCentre(const int32_t fx[3], const int32_t fy[3]) {
        const int32_t bx0 = Min3(fx[0], fx[1], fx[2]), bx1 = Max3(fx[0], fx[1], fx[2]);
        const int32_t by0 = Min3(fy[0], fy[1], fy[2]), by1 = Max3(fy[0], fy[1], fy[2]);
        // First and last centre columns (rows) inside the box: (i + 0.5) * 256 in [b0, b1].
        return ((bx0 + 127) >> 8) > ((bx1 - 128) >> 8) || ((by0 + 127) >> 8) > ((by1 - 128) >> 8);
    }
    static bool CentresMissed(const int32_t fx[3], const int32_t fy[3]) {
        return SmallMissesEveryCentre(fx, fy, Min3(fx[0], fx[1], fx[2]),
                                      Max3(fx[0], fx[1], fx[2]), Min3(fy[0], fy[1], fy[2]),
                                      Max3(fy[0], fy[1], fy[2]));
    }
    void Append(Batch& batch);
    // The batch AddTriangle fills (for the first of several threads filling batches).
    Batch& MainBatch() { return mainBatch; }
    // Fills the state's clip rectangle with the colour and resets its depth to the far end.
    void AddFill(uint32_t state, Rgba8 colour);
    // Draws everything added since Begin, sharing rows between the pool's threads.
    void Finish(WorkerPool& pool);

    size_t PrimitiveCount() const;

    // Which vector lanes draw the spans (AVX2 where present, or the SSE2 baseline); both
    // give the same pictures.
    void SetLaneWidth(LaneWidth width) { laneWidth = width; }

private:
    static int32_t Min3(int32_t a, int32_t b, int32_t c) {
        const int32_t m = a < b ? a : b;
        return m < c ? m : c;
    }
    static int32_t Max3(int32_t a, int32_t b, int32_t c) {
        const int32_t m = a > b ? a : b;
        return m > c ? m : c;
    }
    // hard: for smooth primitives, bit i marks edge i -> i + 1 as drawn by the centre rule;
    // planes [planeBegin, planeBegin + planeCount) of the batch are the smooth edges.
    // (Smooth false: the plain triangles of AddSnappedTriangleTo, which pay nothing for the
    // smooth ones.)
    template <bool Smooth>
    void AddTriangleImpl(Batch& batch, uint32_t state, const int32_t fx[3], const int32_t fy[3],
                         const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                         const float colour[4], KnownCoverage known, uint8_t hard,
                         uint32_t planeBegin, uint32_t planeCount) const;
    // MissesEveryCentre for a box that holds at least one centre.
    static bool SmallMissesEveryCentre(const int32_t fx[3], const int32_t fy[3], int32_t bx0,
                                       int32_t bx1, int32_t by0, int32_t by1);

    struct Prim {
        int32_t fx[3], fy[3];            // fixed point, 8 fractional bits
        int32_t minX, minY, maxX, maxY;  // inclusive pixel bounds, clipped
        double z0, zdx, zdy;             // depth plane at pixel (0, 0) centre, per pixel steps
        float colour[4];
        uint32_t packed;
        uint32_t state;
        uint32_t extra;  // index into its batch's extras (textured or dotted primitives only)
        bool fill;
        bool textured;
        bool opaque;
        bool single;     // covers the one pixel (minX, minY) and nothing else
        bool lowerKeys;  // every depth below 0.5: its depth keys are plain floats
        bool smooth;     // anti-aliased: hard edges and smooth planes in its extra
        bool shaded;     // vertex colours: colour planes in its extra
    };
    // Planes only textured, dotted, anti-aliased and shaded primitives need, kept apart to
    // keep Prim small.
    struct Extra {
        float w0, wdx, wdy;
        float u0, udx, udy;
        float v0, vdx, vdy;
        float s0, sdx, sdy;
        uint32_t planeBegin, planeCount;  // smooth primitives: their smooth edges
        uint8_t hard;                     // smooth primitives: edges drawn by the centre rule
        uint8_t level;                    // textured: the texture level sampled (0: itself)
        float c0[4], cdx[4], cdy[4];      // shaded: r, g, b, a planes
    };
    // A smooth edge: a x + b y + c >= 0 inside, in pixels.
    struct SmoothPlane {
        double a, b, c;
    };

public:
    // Aligned so that batches filled by different threads never share a cache line.
    class alignas(64) Batch {
    public:
        void Clear() {
            prims.clear();
            extras.clear();
            planes.clear();
        }

    private:
        friend class Rasteriser;
        std::vector<Prim> prims;
        std::vector<Extra> extras;
        std::vector<SmoothPlane> planes;
    };

private:
    // Strips threadIndex, threadIndex + threadCount, ... (cleared first when asked).
    void DrawStrips(int threadIndex, int threadCount);
    std::vector<std::vector<uint32_t>> strips;  // per strip of rows: the primitives touching it
    // The rows of the primitive in [rowBegin, rowEnd).
    void DrawPrim(const Prim& p, int rowBegin, int rowEnd);
    template <bool Textured, bool Dotted>
    void Span(const Prim& p, const RasterState& st, int row, int x0, int x1);
    void SpanFor(const Prim& p, const RasterState& st, int row, int x0, int x1);
    // Rows of a primitive with anti-aliased edges: whole pixels by SpanFor, the pixels its
    // smooth edges cross with their area coverage.
    void DrawSmooth(const Prim& p, const RasterState& st, int firstRow, int lastRow);
    void CoveragePixel(const Prim& p, const RasterState& st, int row, int x, float coverage);

    Target* target = nullptr;  // not owned
    std::vector<RasterState> states;
    Batch mainBatch;  // everything added since Begin, in order
    LaneWidth laneWidth = LaneWidth::kWidest;
    bool clearFrame = false;
    Rgba8 clearColour;
};

}  // namespace navora::platform::scene
