// Rasteriser: draws screen-space triangles and fills into a Target.
//
// Triangles are set up once (8-bit sub-pixel fixed point, exact top-left fill rule, attribute
// planes) and then drawn span by span: each row's covered span comes from the three edge
// functions solved in integers, so the inner loop only tests depth and shades. Large frames
// are shared between threads by interleaved blocks of rows; every pixel still sees the
// primitives in submission order, so the result does not depend on the thread count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Target.h"

namespace navora::platform::scene {

// A vertex in target pixels: x to the right, y down from the top edge (pixel centres at
// +0.5). depth is reversed (larger is nearer, the test passes on >=); invW is 1 / eye depth
// (1 for orthographic), u and v are texture coordinates, s the pattern distance of a line.
struct RasterVertex {
    float x = 0.0f;
    float y = 0.0f;
    double depth = 0.0;
    float invW = 1.0f;
    float u = 0.0f;
    float v = 0.0f;
    float s = 0.0f;
};

struct TextureView {
    const uint8_t* rgba = nullptr;  // not owned; width * height * 4 bytes, row 0 at v = 0
    int width = 0;
    int height = 0;
};

struct RasterState {
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // [x0, x1) x [y0, y1), rows from the top
    TextureView texture;                                  // rgba null: untextured
    bool dotted = false;
    float dotOn = 2.0f;      // pixels drawn per period
    float dotPeriod = 4.0f;  // pixels
};

class Rasteriser {
public:
    // Starts a frame on the target (not owned; it must outlive Finish).
    void Begin(Target* target);
    uint32_t AddState(const RasterState& state);
    // colour: straight r, g, b, a in 0..1. Triangles of either winding are drawn.
    void AddTriangle(uint32_t state, const RasterVertex& a, const RasterVertex& b,
                     const RasterVertex& c, const float colour[4]);
    // Fills the state's clip rectangle with the colour and resets its depth to the far end.
    void AddFill(uint32_t state, Rgba8 colour);
    // Draws everything added since Begin with up to `threads` threads.
    void Finish(int threads);

    size_t PrimitiveCount() const { return prims_.size(); }

private:
    struct Prim {
        int32_t fx[3], fy[3];  // fixed point, 8 fractional bits
        int32_t minX, minY, maxX, maxY;  // inclusive pixel bounds, clipped
        double z0, zdx, zdy;  // depth plane at pixel (0, 0) centre, per pixel steps
        float colour[4];
        uint32_t packed;
        uint32_t state;
        uint32_t extra;  // index into extras_ (textured or dotted primitives only)
        bool fill;
        bool textured;
        bool opaque;
    };
    // Planes only textured and dotted primitives need, kept apart to keep Prim small.
    struct Extra {
        float w0, wdx, wdy;
        float u0, udx, udy;
        float v0, vdx, vdy;
        float s0, sdx, sdy;
    };

    void DrawRows(int threadIndex, int threadCount);
    void DrawPrim(const Prim& p, int threadIndex, int threadCount);
    template <bool Textured, bool Dotted>
    void Span(const Prim& p, const RasterState& st, int row, int x0, int x1);
    void SpanFor(const Prim& p, const RasterState& st, int row, int x0, int x1);

    Target* target_ = nullptr;  // not owned
    std::vector<RasterState> states_;
    std::vector<Prim> prims_;
    std::vector<Extra> extras_;
};

}  // namespace navora::platform::scene
