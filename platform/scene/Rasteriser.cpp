// Rasteriser: triangle setup and span drawing.
// Sections: fixed point, coverage and texture helpers; frame and batch bookkeeping;
// triangle setup (AddTriangleTo, AddSnappedTriangleTo); spans (Span, SpanFor); rows of one
// primitive (DrawPrim, with single pixels drawn without edge functions); the frame in strips
// across threads (DrawStrips, Finish). The vector lanes are in RasteriserLanes.inc, the
// per-pixel colour arithmetic in RasteriserBlend.h.
#include "platform/scene/Rasteriser.h"

#include "platform/scene/RasteriserBlend.h"
#include "platform/scene/WorkerPool.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace navora::platform::scene {
namespace {

constexpr int kSubBits = 8;
constexpr int kSub = 1 << kSubBits;
// Rows are drawn in strips of 32 (a strip of a 1280-pixel target holds 320 KB of colour and
// depth); strip k belongs to thread k mod the thread count.
constexpr int kStripBits = 5;
// Triangles less than this many pixels across are drawn by stepping edge values in 32 bits.
constexpr int kSmallSide = 64;

inline bool TopLeft(int64_t dx, int64_t dy) {
    return dy < 0 || (dy == 0 && dx > 0);
}

// A triangle's three edge functions E = dx * (py - y0) - dy * (px - x0) at the pixel centre of
// (minX, firstRow), with the top-left rule folded in so that ">= 0" means covered, and how
// much each changes per column and per row.
struct EdgeSteps {
    int64_t start[3];
    int64_t col[3];
    int64_t row[3];
};

template <class P>
EdgeSteps EdgeStepsAt(const P& p, int firstRow) {
    EdgeSteps s;
    const int64_t px = static_cast<int64_t>(p.minX) * kSub + kSub / 2;
    const int64_t py = static_cast<int64_t>(firstRow) * kSub + kSub / 2;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int64_t dx = static_cast<int64_t>(p.fx[j]) - p.fx[i];
        const int64_t dy = static_cast<int64_t>(p.fy[j]) - p.fy[i];
        s.start[i] = dx * (py - p.fy[i]) - dy * (px - p.fx[i]) + (TopLeft(dx, dy) ? 0 : -1);
        s.col[i] = -dy * kSub;
        s.row[i] = dx * kSub;
    }
    return s;
}

// Whether a small triangle (counter-clockwise in fixed point, a box of at most 4 pixel
// centres, so at most 5 pixels across) covers a centre of its box. Differences and
// products stay far inside 32 bits at that size.
template <typename P>
bool CoversAnyCentre(const P& p) {
    // Edge values at the first centre, then stepped by whole pixels.
    const int32_t px = p.minX * kSub + kSub / 2, py = p.minY * kSub + kSub / 2;
    int32_t rowStart[3], colStep[3], rowStep[3];
    for (int i = 0; i < 3; ++i) {
        const int j = i == 2 ? 0 : i + 1;
        const int32_t dx = p.fx[j] - p.fx[i], dy = p.fy[j] - p.fy[i];
        rowStart[i] = dx * (py - p.fy[i]) - dy * (px - p.fx[i]) + (TopLeft(dx, dy) ? 0 : -1);
        colStep[i] = -dy * kSub;
        rowStep[i] = dx * kSub;
    }
    for (int row = p.minY; row <= p.maxY; ++row) {
        int32_t e0 = rowStart[0], e1 = rowStart[1], e2 = rowStart[2];
        for (int col = p.minX; col <= p.maxX; ++col) {
            if ((e0 | e1 | e2) >= 0)
                return true;
            e0 += colStep[0];
            e1 += colStep[1];
            e2 += colStep[2];
        }
        rowStart[0] += rowStep[0];
        rowStart[1] += rowStep[1];
        rowStart[2] += rowStep[2];
    }
    return false;
}

// t - floor(t), without a library call for the usual range.
inline float Wrap01(float t) {
    if (!(t == t))
        return 0.0f;  // NaN
    if (t >= 0.0f && t < 1.0f)
        return t;
    float f;
    if (std::fabs(t) < 2.0e9f) {
        f = static_cast<float>(static_cast<int>(t));
        if (f > t)
            f -= 1.0f;
    } else {
        f = std::floor(t);
    }
    const float w = t - f;
    return w < 1.0f ? w : 0.0f;
}

// Lerp of the four 8-bit channels of two packed texels by t / 256.
inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t t) {
    const uint32_t rb =
        (((a & 0x00ff00ffu) * (256 - t) + (b & 0x00ff00ffu) * t) >> 8) & 0x00ff00ffu;
    const uint32_t ga =
        ((((a >> 8) & 0x00ff00ffu) * (256 - t) + ((b >> 8) & 0x00ff00ffu) * t)) & 0xff00ff00u;
    return rb | ga;
}

inline uint32_t Texel(const TextureView& tex, int x, int y) {
    uint32_t v;
    std::memcpy(&v, tex.rgba + (static_cast<size_t>(y) * tex.width + x) * 4, 4);
    return v;
}

// Bilinear sample with repeat (8-bit weights); returns r, g, b, a in 0..1 in lanes 0..3.
inline __m128 Sample(const TextureView& tex, float u, float v) {
    const float fx = Wrap01(u) * static_cast<float>(tex.width) - 0.5f;
    const float fy = Wrap01(v) * static_cast<float>(tex.height) - 0.5f;
    // fx, fy >= -0.5: shifting by 256 makes truncation a floor.
    const int ix = static_cast<int>(fx * 256.0f + 256.0f) - 256;
    const int iy = static_cast<int>(fy * 256.0f + 256.0f) - 256;
    int x0 = ix >> 8, y0 = iy >> 8;
    const uint32_t tx = static_cast<uint32_t>(ix & 255), ty = static_cast<uint32_t>(iy & 255);
    int x1 = x0 + 1, y1 = y0 + 1;
    if (x0 < 0)
        x0 += tex.width;
    if (y0 < 0)
        y0 += tex.height;
    if (x1 >= tex.width)
        x1 -= tex.width;
    if (y1 >= tex.height)
        y1 -= tex.height;
    x0 = std::clamp(x0, 0, tex.width - 1);
    x1 = std::clamp(x1, 0, tex.width - 1);
    y0 = std::clamp(y0, 0, tex.height - 1);
    y1 = std::clamp(y1, 0, tex.height - 1);
    const uint32_t top = Lerp8(Texel(tex, x0, y0), Texel(tex, x1, y0), tx);
    const uint32_t bottom = Lerp8(Texel(tex, x0, y1), Texel(tex, x1, y1), tx);
    const uint32_t c = Lerp8(top, bottom, ty);
    return _mm_mul_ps(UnpackChannels(c), _mm_set1_ps(1.0f / 255.0f));
}

// Each lane clamped to 0..1 (interpolated colours overshoot a little at pixel centres
// outside their corners' range, as centres near an edge are).
inline __m128 ClampUnit(__m128 c) {
    return _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(1.0f));
}

inline uint8_t ToByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Plane through three values at three points: value at pixel centre (0, 0) and steps.
struct Plane {
    double base, dx, dy;
};
inline Plane MakePlane(const double x[3], const double y[3], double a0, double a1, double a2,
                       double invDet) {
    const double ex1 = x[1] - x[0], ey1 = y[1] - y[0], ex2 = x[2] - x[0], ey2 = y[2] - y[0];
    const double dx = ((a1 - a0) * ey2 - (a2 - a0) * ey1) * invDet;
    const double dy = ((a2 - a0) * ex1 - (a1 - a0) * ex2) * invDet;
    return {a0 + dx * (0.5 - x[0]) + dy * (0.5 - y[0]), dx, dy};
}

// The texture level a triangle samples: the one whose texels come closest to a pixel each,
// from the texture's footprint per pixel at the triangle's centroid (the planes are of w,
// u w and v w, so u = U / W there).
inline int TextureLevel(const TextureView& tex, const double x[3], const double y[3],
                        const Plane& w, const Plane& u, const Plane& v) {
    if (tex.levelCount <= 0)
        return 0;
    const double cx = (x[0] + x[1] + x[2]) / 3.0 - 0.5, cy = (y[0] + y[1] + y[2]) / 3.0 - 0.5;
    const double W = w.base + w.dx * cx + w.dy * cy;
    if (!(std::fabs(W) > 1e-30))
        return 0;
    const double U = u.base + u.dx * cx + u.dy * cy, V = v.base + v.dx * cx + v.dy * cy;
    // d(U / W) = (dU W - U dW) / W^2, in texels.
    const double w2 = W * W;
    const double dudx = (u.dx * W - U * w.dx) / w2 * tex.width;
    const double dvdx = (v.dx * W - V * w.dx) / w2 * tex.height;
    const double dudy = (u.dy * W - U * w.dy) / w2 * tex.width;
    const double dvdy = (v.dy * W - V * w.dy) / w2 * tex.height;
    const double rho2 = std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy);
    if (!(rho2 > 2.0))  // under sqrt(2) texels a pixel: the texture itself
        return 0;
    // Level k has texels 2^k times as large: the nearest in log2 (0.5 log2 rho2 rounded).
    const int level = static_cast<int>(std::floor(0.5 * std::log2(rho2) + 0.5));
    return std::clamp(level, 0, tex.levelCount);
}

// The view of a texture's level (0: the texture itself).
inline const TextureView& LevelView(const TextureView& tex, int level) {
    return level <= 0 || level > tex.levelCount ? tex : tex.levels[level - 1];
}

// What the lane kernels need of a small triangle (under kSmallSide pixels across, so that
// its edge values fit 32 bits): edge values at column minX of row minY and their steps, the
// rows to draw, and the depth plane.
struct SmallTriangle {
    int32_t e[3], colStep[3], rowStep[3];
    int minX, minY, maxY, lastCol;
    double z0, zdx, zdy;
    uint32_t packed;
    bool drawHere;  // flat, opaque and with plain-float depth keys: drawn by the kernel
};
struct RowSpan {
    int row, x0, x1;
};

// Four lanes of SSE2, which every x86-64 processor has.
namespace sse2 {

#define NAVORA_LANES_TARGET
struct L {
    using I = __m128i;
    using F = __m128;
    static constexpr int kWidth = 4;
    static I Set(int v) { return _mm_set1_epi32(v); }
    static I LaneIndex() { return _mm_setr_epi32(0, 1, 2, 3); }
    static I MulLane(int32_t c) { return _mm_setr_epi32(0, c, 2 * c, 3 * c); }
    static I Add(I a, I b) { return _mm_add_epi32(a, b); }
    static I And(I a, I b) { return _mm_and_si128(a, b); }
    static I Or(I a, I b) { return _mm_or_si128(a, b); }
    static I AndNot(I a, I b) { return _mm_andnot_si128(a, b); }  // ~a & b
    static I Gt(I a, I b) { return _mm_cmpgt_epi32(a, b); }
    static I Select(I mask, I a, I b) { return Or(And(mask, a), AndNot(mask, b)); }
    static F AsF(I v) { return _mm_castsi128_ps(v); }
    static I AsI(F v) { return _mm_castps_si128(v); }
    static F GeF(F a, F b) { return _mm_cmpge_ps(a, b); }
    static int Mask(I v) { return _mm_movemask_ps(AsF(v)); }
    static F LoadF(const float* p) { return _mm_loadu_ps(p); }
    static void StoreF(float* p, F v) { _mm_storeu_ps(p, v); }
    static I LoadI(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const I*>(p)); }
    static void StoreI(uint32_t* p, I v) { _mm_storeu_si128(reinterpret_cast<I*>(p), v); }
    // Plain-float keys of z = (z0 + zdx x) + zRow at the lanes' columns x, in doubles.
    static F Keys(I x, double z0, double zdx, double zRow) {
        auto z = [&](__m128i xs) {
            return _mm_cvtpd_ps(_mm_add_pd(
                _mm_add_pd(_mm_set1_pd(z0), _mm_mul_pd(_mm_set1_pd(zdx), _mm_cvtepi32_pd(xs))),
                _mm_set1_pd(zRow)));
        };
        return _mm_movelh_ps(z(x), z(_mm_shuffle_epi32(x, _MM_SHUFFLE(1, 0, 3, 2))));
    }
};

#include "platform/scene/RasteriserLanes.inc"
#undef NAVORA_LANES_TARGET

}  // namespace sse2

// Eight lanes of AVX2, for processors that have it (chosen at run time). AVX2 brings no fused
// multiply-add, so the depths are those of the SSE2 lanes and of the scalar spans.
namespace avx2 {

#define NAVORA_LANES_TARGET __attribute__((target("avx2")))
struct L {
    using I = __m256i;
    using F = __m256;
    static constexpr int kWidth = 8;
    NAVORA_LANES_TARGET static I Set(int v) { return _mm256_set1_epi32(v); }
    NAVORA_LANES_TARGET static I LaneIndex() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    NAVORA_LANES_TARGET static I MulLane(int32_t c) {
        return _mm256_setr_epi32(0, c, 2 * c, 3 * c, 4 * c, 5 * c, 6 * c, 7 * c);
    }
    NAVORA_LANES_TARGET static I Add(I a, I b) { return _mm256_add_epi32(a, b); }
    NAVORA_LANES_TARGET static I And(I a, I b) { return _mm256_and_si256(a, b); }
    NAVORA_LANES_TARGET static I Or(I a, I b) { return _mm256_or_si256(a, b); }
    NAVORA_LANES_TARGET static I AndNot(I a, I b) { return _mm256_andnot_si256(a, b); }
    NAVORA_LANES_TARGET static I Gt(I a, I b) { return _mm256_cmpgt_epi32(a, b); }
    NAVORA_LANES_TARGET static I Select(I mask, I a, I b) { return _mm256_blendv_epi8(b, a, mask); }
    NAVORA_LANES_TARGET static F AsF(I v) { return _mm256_castsi256_ps(v); }
    NAVORA_LANES_TARGET static I AsI(F v) { return _mm256_castps_si256(v); }
    NAVORA_LANES_TARGET static F GeF(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
    NAVORA_LANES_TARGET static int Mask(I v) { return _mm256_movemask_ps(AsF(v)); }
    NAVORA_LANES_TARGET static F LoadF(const float* p) { return _mm256_loadu_ps(p); }
    NAVORA_LANES_TARGET static void StoreF(float* p, F v) { _mm256_storeu_ps(p, v); }
    NAVORA_LANES_TARGET static I LoadI(const uint32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const I*>(p));
    }
    NAVORA_LANES_TARGET static void StoreI(uint32_t* p, I v) {
        _mm256_storeu_si256(reinterpret_cast<I*>(p), v);
    }
    NAVORA_LANES_TARGET static F Keys(I x, double z0, double zdx, double zRow) {
        auto z = [&](__m128i xs) __attribute__((target("avx2"))) {
            return _mm256_cvtpd_ps(_mm256_add_pd(
                _mm256_add_pd(_mm256_set1_pd(z0),
                              _mm256_mul_pd(_mm256_set1_pd(zdx), _mm256_cvtepi32_pd(xs))),
                _mm256_set1_pd(zRow)));
        };
        return _mm256_set_m128(z(_mm256_extracti128_si256(x, 1)), z(_mm256_castsi256_si128(x)));
    }
};

#include "platform/scene/RasteriserLanes.inc"
#undef NAVORA_LANES_TARGET

}  // namespace avx2

// The kernels of the widest lanes the processor has.
struct LaneKernels {
    int width;
    int (*smallRows)(const SmallTriangle&, uint32_t*, float*, int, RowSpan*);
    void (*plainSpan)(uint32_t*, float*, int, int, int, double, double, double, uint32_t);
};
const LaneKernels& Kernels(LaneWidth width) {
    static const LaneKernels baseline{sse2::L::kWidth, sse2::SmallRows, sse2::PlainSpanEntry};
    static const LaneKernels wide{avx2::L::kWidth, avx2::SmallRows, avx2::PlainSpanEntry};
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return hasAvx2 && width == LaneWidth::kWidest ? wide : baseline;
}

}  // namespace

void Rasteriser::Begin(Target* frame, const Rgba8* clear) {
    target = frame;
    clearFrame = clear != nullptr;
    if (clear)
        clearColour = *clear;
    states.clear();
    mainBatch.Clear();
}

bool Rasteriser::SmallMissesEveryCentre(const int32_t fx[3], const int32_t fy[3], int32_t bx0,
                                        int32_t bx1, int32_t by0, int32_t by1) {
    if (bx1 - bx0 >= 16 * kSub || by1 - by0 >= 16 * kSub)
        return false;
    const int minX = (bx0 - kSub / 2 + kSub - 1) >> kSubBits;
    const int maxX = (bx1 - kSub / 2) >> kSubBits;
    const int minY = (by0 - kSub / 2 + kSub - 1) >> kSubBits;
    const int maxY = (by1 - kSub / 2) >> kSubBits;
    if (minX > maxX || minY > maxY)
        return true;
    if ((maxX - minX + 1) * (maxY - minY + 1) > 4)
        return false;
    // Below 16 pixels across every difference is under 2^12 and every product under 2^25.
    const int32_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fx[2] - fx[0]) * (fy[1] - fy[0]);
    if (area == 0)
        return true;
    // Edge i runs from point i to point i + 1. A clockwise triangle is walked backwards: the
    // reversed edge's value is the negated value of the forward one, so edges keep their
    // start point and only flip sign (and their top-left test).
    const int32_t sign = area > 0 ? 1 : -1;
    const int32_t px = minX * kSub + kSub / 2, py = minY * kSub + kSub / 2;
    const int32_t dx0 = (fx[1] - fx[0]) * sign, dy0 = (fy[1] - fy[0]) * sign;
    const int32_t dx1 = (fx[2] - fx[1]) * sign, dy1 = (fy[2] - fy[1]) * sign;
    const int32_t dx2 = (fx[0] - fx[2]) * sign, dy2 = (fy[0] - fy[2]) * sign;
    int32_t e0 = dx0 * (py - fy[0]) - dy0 * (px - fx[0]) - (TopLeft(dx0, dy0) ? 0 : 1);
    int32_t e1 = dx1 * (py - fy[1]) - dy1 * (px - fx[1]) - (TopLeft(dx1, dy1) ? 0 : 1);
    int32_t e2 = dx2 * (py - fy[2]) - dy2 * (px - fx[2]) - (TopLeft(dx2, dy2) ? 0 : 1);
    if ((e0 | e1 | e2) >= 0)
        return false;
    // The other centres (at most three): columns step by -dy, rows by dx, in whole pixels.
    for (int row = minY; row <= maxY; ++row) {
        int32_t c0 = e0, c1 = e1, c2 = e2;
        for (int col = minX; col <= maxX; ++col) {
            if ((c0 | c1 | c2) >= 0)
                return false;
            c0 -= dy0 * kSub;
            c1 -= dy1 * kSub;
            c2 -= dy2 * kSub;
        }
        e0 += dx0 * kSub;
        e1 += dx1 * kSub;
        e2 += dx2 * kSub;
    }
    return true;
}

size_t Rasteriser::PrimitiveCount() const {
    return mainBatch.prims.size();
}

void Rasteriser::Append(Batch& batch) {
    const uint32_t offset = static_cast<uint32_t>(mainBatch.extras.size());
    const uint32_t planeOffset = static_cast<uint32_t>(mainBatch.planes.size());
    mainBatch.planes.insert(mainBatch.planes.end(), batch.planes.begin(), batch.planes.end());
    for (size_t k = 0; k < batch.extras.size(); ++k) batch.extras[k].planeBegin += planeOffset;
    mainBatch.extras.insert(mainBatch.extras.end(), batch.extras.begin(), batch.extras.end());
    mainBatch.prims.reserve(mainBatch.prims.size() + batch.prims.size());
    for (Prim p : batch.prims) {
        if (p.textured || states[p.state].dotted || p.smooth || p.shaded)
            p.extra += offset;
        mainBatch.prims.push_back(p);
    }
    batch.Clear();
}

uint32_t Rasteriser::AddState(const RasterState& state) {
    RasterState s = state;
    const int w = target ? target->Width() : 0, h = target ? target->Height() : 0;
    s.clipX0 = std::clamp(s.clipX0, 0, w);
    s.clipX1 = std::clamp(s.clipX1, 0, w);
    s.clipY0 = std::clamp(s.clipY0, 0, h);
    s.clipY1 = std::clamp(s.clipY1, 0, h);
    if (s.texture.rgba == nullptr || s.texture.width <= 0 || s.texture.height <= 0) {
        s.texture = TextureView{};
    }
    if (!(s.dotPeriod > 0.0f) || !std::isfinite(s.dotPeriod))
        s.dotted = false;
    states.push_back(s);
    return static_cast<uint32_t>(states.size() - 1);
}

void Rasteriser::AddFill(uint32_t state, Rgba8 colour) {
    if (state >= states.size())
        return;
    const RasterState& s = states[state];
    if (s.clipX0 >= s.clipX1 || s.clipY0 >= s.clipY1)
        return;
    Prim p{};
    p.fill = true;
    p.state = state;
    p.packed = PackRgba(colour);
    p.minX = s.clipX0;
    p.maxX = s.clipX1 - 1;
    p.minY = s.clipY0;
    p.maxY = s.clipY1 - 1;
    mainBatch.prims.push_back(p);
}

void Rasteriser::AddTriangleTo(Batch& batch, uint32_t state, const RasterVertex& a,
                               const RasterVertex& b, const RasterVertex& c,
                               const float colour[4]) const {
    const RasterVertex* v[3] = {&a, &b, &c};
    int32_t fx[3], fy[3];
    for (int i = 0; i < 3; ++i) {
        if (!(std::fabs(v[i]->x) < kSnapLimit) || !(std::fabs(v[i]->y) < kSnapLimit))
            return;
        fx[i] = Snap(v[i]->x);
        fy[i] = Snap(v[i]->y);
    }
    AddSnappedTriangleTo(batch, state, fx, fy, a, b, c, colour);
}

void Rasteriser::AddSmoothPolygon(uint32_t state, const RasterVertex* corners, int n,
                                  const float colour[4], uint32_t smoothEdges) {
    if (n < 3 || n > kMaxSmoothCorners || state >= states.size())
        return;
    int32_t fx[kMaxSmoothCorners], fy[kMaxSmoothCorners];
    for (int i = 0; i < n; ++i) {
        if (!(std::fabs(corners[i].x) < kSnapLimit) || !(std::fabs(corners[i].y) < kSnapLimit))
            return;
        fx[i] = Snap(corners[i].x);
        fy[i] = Snap(corners[i].y);
    }
    const bool smooth = states[state].antiAlias && (smoothEdges & ((1u << n) - 1)) != 0;
    uint32_t planeBegin = 0, planeCount = 0;
    if (smooth) {
        // The polygon's winding in fixed point (twice its signed area) orients the planes.
        int64_t area2 = 0;
        for (int i = 0; i < n; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            area2 += static_cast<int64_t>(fx[i]) * fy[j] - static_cast<int64_t>(fx[j]) * fy[i];
        }
        if (area2 == 0)
            return;
        const double sign = area2 > 0 ? 1.0 : -1.0;
        planeBegin = static_cast<uint32_t>(mainBatch.planes.size());
        for (int i = 0; i < n; ++i) {
            if (!(smoothEdges & (1u << i)))
                continue;
            const int j = i + 1 == n ? 0 : i + 1;
            const double xi = fx[i] * (1.0 / kSub), yi = fy[i] * (1.0 / kSub);
            const double dx = (fx[j] - fx[i]) * (1.0 / kSub), dy = (fy[j] - fy[i]) * (1.0 / kSub);
            // E = dx (y - yi) - dy (x - xi): >= 0 inside for a positive fixed-point area.
            mainBatch.planes.push_back({-dy * sign, dx * sign, (dy * xi - dx * yi) * sign});
            ++planeCount;
        }
    }
    for (int k = 1; k + 1 < n; ++k) {
        const int32_t tx[3] = {fx[0], fx[k], fx[k + 1]}, ty[3] = {fy[0], fy[k], fy[k + 1]};
        if (!smooth) {
            AddTriangleImpl<false>(mainBatch, state, tx, ty, corners[0], corners[k], corners[k + 1],
                                   colour, {}, 0, 0, 0);
            continue;
        }
        // Edge 0 -> k is a diagonal but for k = 1, k -> k + 1 is the polygon's edge k, and
        // k + 1 -> 0 a diagonal but for the last triangle. Diagonals and the polygon's
        // edges that are not smooth are drawn by the centre rule.
        uint8_t hard = 0;
        if (k != 1 || !(smoothEdges & 1u))
            hard |= 1;
        if (!(smoothEdges & (1u << k)))
            hard |= 2;
        if (k + 2 != n || !(smoothEdges & (1u << (n - 1))))
            hard |= 4;
        AddTriangleImpl<true>(mainBatch, state, tx, ty, corners[0], corners[k], corners[k + 1],
                              colour, {}, hard, planeBegin, planeCount);
    }
}

void Rasteriser::AddSnappedTriangleTo(Batch& batch, uint32_t state, const int32_t fx[3],
                                      const int32_t fy[3], const RasterVertex& a,
                                      const RasterVertex& b, const RasterVertex& c,
                                      const float colour[4], KnownCoverage known) const {
    AddTriangleImpl<false>(batch, state, fx, fy, a, b, c, colour, known, 0, 0, 0);
}

template <bool Smooth>
__attribute__((always_inline)) inline void Rasteriser::AddTriangleImpl(
    Batch& batch, uint32_t state, const int32_t fx[3], const int32_t fy[3], const RasterVertex& a,
    const RasterVertex& b, const RasterVertex& c, const float colour[4], KnownCoverage known,
    uint8_t hard, uint32_t planeBegin, uint32_t planeCount) const {
    if (state >= states.size() || !(colour[3] > 0.0f))
        return;
    const RasterState& st = states[state];
    const RasterVertex* v[3] = {&a, &b, &c};
    Prim p;
    for (int i = 0; i < 3; ++i) {
        p.fx[i] = fx[i];
        p.fy[i] = fy[i];
    }
    p.smooth = Smooth && planeCount != 0;
    if (Smooth)
        known = {};
    // Pixel bounds: centres (i + 0.5) inside the fixed-point bounding box. Most triangles
    // of a dense model in a small target cover no centre and leave here.
    const int32_t bx0 = std::min({p.fx[0], p.fx[1], p.fx[2]});
    const int32_t bx1 = std::max({p.fx[0], p.fx[1], p.fx[2]});
    const int32_t by0 = std::min({p.fy[0], p.fy[1], p.fy[2]});
    const int32_t by1 = std::max({p.fy[0], p.fy[1], p.fy[2]});
    if (Smooth && p.smooth) {
        // Every pixel whose square the box overlaps, and a pixel more: a pixel crossed by
        // the polygon's edges belongs to the triangle that holds its centre, which may lie
        // just outside the triangle itself.
        p.minX = std::max(st.clipX0, (bx0 >> kSubBits) - 1);
        p.maxX = std::min(st.clipX1 - 1, ((bx1 - 1) >> kSubBits) + 1);
        p.minY = std::max(st.clipY0, (by0 >> kSubBits) - 1);
        p.maxY = std::min(st.clipY1 - 1, ((by1 - 1) >> kSubBits) + 1);
    } else {
        p.minX = std::max(st.clipX0, (bx0 - kSub / 2 + kSub - 1) >> kSubBits);
        p.maxX = std::min(st.clipX1 - 1, (bx1 - kSub / 2) >> kSubBits);
        p.minY = std::max(st.clipY0, (by0 - kSub / 2 + kSub - 1) >> kSubBits);
        p.maxY = std::min(st.clipY1 - 1, (by1 - kSub / 2) >> kSubBits);
    }
    if (p.minX > p.maxX || p.minY > p.maxY)
        return;
    int64_t area = static_cast<int64_t>(p.fx[1] - p.fx[0]) * (p.fy[2] - p.fy[0]) -
                   static_cast<int64_t>(p.fx[2] - p.fx[0]) * (p.fy[1] - p.fy[0]);
    if (area == 0)
        return;
    if (area < 0) {
        std::swap(p.fx[1], p.fx[2]);
        std::swap(p.fy[1], p.fy[2]);
        std::swap(v[1], v[2]);
        // Edges 0 -> 1 and 2 -> 0 trade places (walked backwards); 1 -> 2 stays edge 1.
        if (Smooth)
            hard = static_cast<uint8_t>((hard & 2) | ((hard & 1) << 2) | ((hard >> 2) & 1));
    }
    // A triangle whose box holds only a few pixel centres is tested at those centres now:
    // most small triangles of a dense model cover none and need no setup at all.
    // (A centre outside the clip rectangle may have passed the caller's test: such a
    // primitive covers no pixel of it and draws nothing.)
    p.single = known.kind == KnownCoverage::kOnePixel;
    if (p.single) {
        if (known.x < p.minX || known.x > p.maxX || known.y < p.minY || known.y > p.maxY)
            return;  // the one pixel lies outside the clip rectangle
        p.minX = p.maxX = known.x;
        p.minY = p.maxY = known.y;
    } else if (!Smooth && known.kind == KnownCoverage::kUnknown &&
               (p.maxX - p.minX + 1) * (p.maxY - p.minY + 1) <= 4 && bx1 - bx0 < 16 * kSub &&
               by1 - by0 < 16 * kSub && !CoversAnyCentre(p)) {
        return;
    }
    if (!std::isfinite(v[0]->depth) || !std::isfinite(v[1]->depth) || !std::isfinite(v[2]->depth)) {
        return;
    }
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = p.fx[i] * (1.0 / kSub);
        y[i] = p.fy[i] * (1.0 / kSub);
    }
    const double invDet = 1.0 / ((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]));
    const Plane z = MakePlane(x, y, v[0]->depth, v[1]->depth, v[2]->depth, invDet);
    p.z0 = z.base;
    p.zdx = z.dx;
    p.zdy = z.dy;
    p.textured = st.texture.rgba != nullptr;
    p.shaded = st.vertexColours;
    p.extra = 0;
    if (p.textured || st.dotted || p.shaded || (Smooth && p.smooth)) {
        Extra e{};
        e.planeBegin = planeBegin, e.planeCount = planeCount, e.hard = hard;
        if (p.textured) {
            const Plane w = MakePlane(x, y, v[0]->invW, v[1]->invW, v[2]->invW, invDet);
            const Plane u = MakePlane(x, y, v[0]->u * v[0]->invW, v[1]->u * v[1]->invW,
                                      v[2]->u * v[2]->invW, invDet);
            const Plane vv = MakePlane(x, y, v[0]->v * v[0]->invW, v[1]->v * v[1]->invW,
                                       v[2]->v * v[2]->invW, invDet);
            e.w0 = float(w.base), e.wdx = float(w.dx), e.wdy = float(w.dy);
            e.u0 = float(u.base), e.udx = float(u.dx), e.udy = float(u.dy);
            e.v0 = float(vv.base), e.vdx = float(vv.dx), e.vdy = float(vv.dy);
            e.level = static_cast<uint8_t>(TextureLevel(st.texture, x, y, w, u, vv));
        }
        if (st.dotted) {
            const Plane s = MakePlane(x, y, v[0]->s, v[1]->s, v[2]->s, invDet);
            e.s0 = float(s.base), e.sdx = float(s.dx), e.sdy = float(s.dy);
        }
        if (p.shaded) {
            // The colour planes through the corners' colours times the triangle's own. (A
            // corner may lie a little outside 0..1, extrapolated past the end of a line:
            // the pixels clamp what they get.)
            const float* corner[3] = {&v[0]->r, &v[1]->r, &v[2]->r};
            auto at = [&](int i, int k) {
                return std::isfinite(corner[i][k]) ? std::clamp(corner[i][k], -1.0f, 2.0f) : 1.0f;
            };
            for (int k = 0; k < 4; ++k) {
                const float scale = std::clamp(colour[k], 0.0f, 1.0f);
                const Plane c =
                    MakePlane(x, y, at(0, k) * scale, at(1, k) * scale, at(2, k) * scale, invDet);
                e.c0[k] = float(c.base), e.cdx[k] = float(c.dx), e.cdy[k] = float(c.dy);
            }
        }
        p.extra = static_cast<uint32_t>(batch.extras.size());
        batch.extras.push_back(e);
    }
    for (int k = 0; k < 4; ++k) p.colour[k] = std::clamp(colour[k], 0.0f, 1.0f);
    p.packed = PackRgba({ToByte(p.colour[0]), ToByte(p.colour[1]), ToByte(p.colour[2]), 255});
    p.opaque = p.colour[3] >= 1.0f && !p.textured && !p.shaded;
    // Depths inside the triangle lie between those of its corners (up to rounding).
    p.lowerKeys = std::max({v[0]->depth, v[1]->depth, v[2]->depth}) < 0.49;
    p.state = state;
    p.fill = false;
    batch.prims.push_back(p);
}

template <bool Textured, bool Dotted>
void Rasteriser::Span(const Prim& p, const RasterState& st, int row, int x0, int x1) {
    const int width = target->Width();
    uint32_t* colour = target->Pixels() + static_cast<size_t>(row) * width;
    float* depth = target->Depth() + static_cast<size_t>(row) * width;
    const double zdx = p.zdx;
    double z = p.z0 + p.zdx * x0 + p.zdy * row;
    if (!Textured && !Dotted && p.opaque) {
        const uint32_t packed = p.packed;
        for (int x = x0; x <= x1; ++x, z += zdx) {
            const float key = DepthKey(z);
            if (key >= depth[x]) {
                depth[x] = key;
                colour[x] = packed;
            }
        }
        return;
    }
    if (!Textured && !Dotted && !p.shaded && p.zdx == 0.0 && p.zdy == 0.0) {
        // Flat and translucent at one depth (the 2D overlay's quads): one key, and the
        // source term of the blend made once.
        const float key = DepthKey(z);
        const SourceOver blend = MakeSourceOver(_mm_loadu_ps(p.colour));
        for (int x = x0; x <= x1; ++x) {
            if (key >= depth[x]) {
                depth[x] = key;
                colour[x] = BlendOver(blend, colour[x]);
            }
        }
        return;
    }
    // Only textured, dotted and shaded primitives have planes in the extras.
    static const Extra kNoExtra{};
    const bool shaded = p.shaded;
    const Extra& e = (Textured || Dotted || shaded) ? mainBatch.extras[p.extra] : kNoExtra;
    const __m128 flat = _mm_loadu_ps(p.colour);
    // Shaded: the colour at the span's start, stepped a pixel at a time.
    __m128 shade = flat, shadeStep = _mm_setzero_ps();
    if (shaded) {
        shade = _mm_add_ps(_mm_loadu_ps(e.c0),
                           _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(e.cdx), _mm_set1_ps(float(x0))),
                                      _mm_mul_ps(_mm_loadu_ps(e.cdy), _mm_set1_ps(float(row)))));
        shadeStep = _mm_loadu_ps(e.cdx);
    }
    const TextureView& texture = LevelView(st.texture, Textured ? e.level : 0);
    float w = 0, u = 0, v = 0, s = 0;
    if (Textured) {
        w = e.w0 + e.wdx * x0 + e.wdy * row;
        u = e.u0 + e.udx * x0 + e.udy * row;
        v = e.v0 + e.vdx * x0 + e.vdy * row;
    }
    if (Dotted)
        s = e.s0 + e.sdx * x0 + e.sdy * row;
    // Along a row the depth (and 1 / w) change by zdx (wdx) a pixel: where that is 0, key
    // and reciprocal are those of the span's start for every pixel.
    const bool depthAlongRow = p.zdx != 0.0;
    float key = DepthKey(z);
    const bool wAlongRow = Textured && e.wdx != 0.0f;
    float invW = Textured && w != 0.0f ? 1.0f / w : 0.0f;
    for (int x = x0; x <= x1; ++x) {
        if (depthAlongRow)
            key = DepthKey(z);
        bool draw = key >= depth[x];
        if (Dotted && draw) {
            const float phase = s - std::floor(s / st.dotPeriod) * st.dotPeriod;
            draw = phase < st.dotOn;
        }
        if (draw) {
            __m128 c = shaded ? ClampUnit(shade) : flat;
            if (Textured) {
                if (wAlongRow)
                    invW = w != 0.0f ? 1.0f / w : 0.0f;
                c = _mm_mul_ps(c, Sample(texture, u * invW, v * invW));
            }
            const float a = _mm_cvtss_f32(_mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3)));
            if (a > 0.0f) {
                depth[x] = key;
                colour[x] = a >= 1.0f ? PackOpaque(c) : BlendOver(c, colour[x]);
            }
        }
        z += zdx;
        if (shaded)
            shade = _mm_add_ps(shade, shadeStep);
        if (Textured) {
            w += e.wdx;
            u += e.udx;
            v += e.vdx;
        }
        if (Dotted)
            s += e.sdx;
    }
}

void Rasteriser::SpanFor(const Prim& p, const RasterState& st, int row, int x0, int x1) {
    if (p.textured) {
        if (st.dotted)
            Span<true, true>(p, st, row, x0, x1);
        else
            Span<true, false>(p, st, row, x0, x1);
    } else {
        if (st.dotted)
            Span<false, true>(p, st, row, x0, x1);
        else
            Span<false, false>(p, st, row, x0, x1);
    }
}

namespace {

// The integer columns k in [0, last] with value + step k >= 0 (values exact in 64 bits):
// narrows [kmin, kmax] to them.
inline void NarrowToNonNegative(int64_t value, int64_t step, int64_t last, int64_t& kmin,
                                int64_t& kmax) {
    if (step > 0) {
        if (value < 0)  // first k with value + step k >= 0: ceil(-value / step)
            kmin = std::max(kmin, (-value + step - 1) / step);
    } else if (step < 0) {
        if (value < 0)
            kmax = -1;
        else  // last k: floor(value / -step)
            kmax = std::min(kmax, value / -step);
    } else if (value < 0) {
        kmax = -1;
    }
    (void)last;
}

// The integer x with a x + k >= 0 (inclusive) or > 0 (strict) narrow [x0, x1].
inline void NarrowLinear(double a, double k, bool strict, int& x0, int& x1) {
    if (a == 0.0) {
        if (strict ? !(k > 0.0) : !(k >= 0.0))
            x1 = x0 - 1;
        return;
    }
    const double t = -k / a;  // the boundary
    if (!(std::fabs(t) < 1.0e9)) {
        // Far outside any target: the whole row is on one side.
        const bool inside = (a > 0.0) == (t < 0.0);
        if (!inside)
            x1 = x0 - 1;
        return;
    }
    if (a > 0.0) {
        const double f = std::floor(t);
        const int first = static_cast<int>(strict ? f + 1.0 : std::ceil(t));
        x0 = std::max(x0, first);
    } else {
        const double c = std::ceil(t);
        const int lastX = static_cast<int>(strict ? c - 1.0 : std::floor(t));
        x1 = std::min(x1, lastX);
    }
}

// Area of the unit square [0, 1]^2 where every a u + b v + c >= 0 holds (n half-planes),
// by clipping the square polygon.
float SquareCoverage(const double* a, const double* b, const double* c, int n) {
    // Each clip adds at most one corner: 4 + n in all.
    double px[4 + Rasteriser::kMaxSmoothCorners] = {0.0, 1.0, 1.0, 0.0};
    double py[4 + Rasteriser::kMaxSmoothCorners] = {0.0, 0.0, 1.0, 1.0};
    double qx[4 + Rasteriser::kMaxSmoothCorners], qy[4 + Rasteriser::kMaxSmoothCorners];
    int m = 4;
    for (int i = 0; i < n && m > 0; ++i) {
        int k = 0;
        for (int j = 0; j < m; ++j) {
            const int jn = j + 1 == m ? 0 : j + 1;
            const double dj = a[i] * px[j] + b[i] * py[j] + c[i];
            const double dn = a[i] * px[jn] + b[i] * py[jn] + c[i];
            if (dj >= 0.0) {
                qx[k] = px[j], qy[k] = py[j], ++k;
            }
            if ((dj >= 0.0) != (dn >= 0.0)) {
                const double t = dj / (dj - dn);
                qx[k] = px[j] + (px[jn] - px[j]) * t;
                qy[k] = py[j] + (py[jn] - py[j]) * t;
                ++k;
            }
        }
        m = k;
        for (int j = 0; j < m; ++j) px[j] = qx[j], py[j] = qy[j];
    }
    double area = 0.0;
    for (int j = 0; j < m; ++j) {
        const int jn = j + 1 == m ? 0 : j + 1;
        area += px[j] * py[jn] - px[jn] * py[j];
    }
    return static_cast<float>(std::clamp(0.5 * std::fabs(area), 0.0, 1.0));
}

// Area of the unit square where a u + b v + c >= 0, in closed form: with the square turned
// so that a, b >= 0, the part below the line a u + b v = t (t = -c) is
// (R(t) - R(t - a) - R(t - b) + R(t - a - b)) / (2 a b), R(x) = max(x, 0)^2.
float HalfPlaneCoverage(double a, double b, double c) {
    if (a < 0.0)
        c += a, a = -a;
    if (b < 0.0)
        c += b, b = -b;
    if (a < b)
        std::swap(a, b);
    const double t = -c;
    double below;
    if (a <= 0.0) {
        below = t > 0.0 ? 1.0 : 0.0;
    } else if (b <= 1.0e-6 * a) {
        below = std::clamp(t / a, 0.0, 1.0);  // an edge along v: the area is linear in t
    } else {
        auto r = [](double x) { return x > 0.0 ? x * x : 0.0; };
        below = (r(t) - r(t - a) - r(t - b) + r(t - a - b)) / (2.0 * a * b);
    }
    return static_cast<float>(std::clamp(1.0 - below, 0.0, 1.0));
}

}  // namespace

void Rasteriser::CoveragePixel(const Prim& p, const RasterState& st, int row, int x,
                               float coverage) {
    const int width = target->Width();
    uint32_t* colour = target->Pixels() + static_cast<size_t>(row) * width + x;
    float* depth = target->Depth() + static_cast<size_t>(row) * width + x;
    const float key = DepthKey(p.z0 + p.zdx * x + p.zdy * row);
    if (!(key >= *depth))
        return;
    __m128 c = _mm_loadu_ps(p.colour);
    if (p.shaded) {
        const Extra& e = mainBatch.extras[p.extra];
        c = ClampUnit(
            _mm_add_ps(_mm_loadu_ps(e.c0),
                       _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(e.cdx), _mm_set1_ps(float(x))),
                                  _mm_mul_ps(_mm_loadu_ps(e.cdy), _mm_set1_ps(float(row))))));
    }
    if (p.textured) {
        const Extra& e = mainBatch.extras[p.extra];
        const float w = e.w0 + e.wdx * x + e.wdy * row;
        const float invW = w != 0.0f ? 1.0f / w : 0.0f;
        const float u = (e.u0 + e.udx * x + e.udy * row) * invW;
        const float v = (e.v0 + e.vdx * x + e.vdy * row) * invW;
        c = _mm_mul_ps(c, Sample(LevelView(st.texture, e.level), u, v));
    }
    // Alpha times coverage; the colour stays straight.
    c = _mm_mul_ps(c, _mm_setr_ps(1.0f, 1.0f, 1.0f, coverage));
    const float a = _mm_cvtss_f32(_mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3)));
    if (!(a > 0.0f))
        return;
    // A pixel mostly covered hides what lies behind it, as a whole one does.
    if (coverage >= 0.5f)
        *depth = key;
    *colour = a >= 1.0f ? PackOpaque(c) : BlendOver(c, *colour);
}

void Rasteriser::DrawSmooth(const Prim& p, const RasterState& st, int firstRow, int lastRow) {
    const Extra& ex = mainBatch.extras[p.extra];
    const SmoothPlane* planes = mainBatch.planes.data() + ex.planeBegin;
    const int count = static_cast<int>(std::min<uint32_t>(ex.planeCount, kMaxSmoothCorners));
    // The centre rule of the hard edges in exact integers, as DrawPrim has it.
    EdgeSteps hard = EdgeStepsAt(p, firstRow);
    int64_t* hardRow = hard.start;
    const int64_t* hardCol = hard.col;
    const int64_t* hardStep = hard.row;
    const int64_t last = p.maxX - p.minX;
    double a[kMaxSmoothCorners], b[kMaxSmoothCorners], c[kMaxSmoothCorners];
    for (int row = firstRow; row <= lastRow; ++row) {
        int64_t kmin = 0, kmax = last;
        for (int i = 0; i < 3; ++i) {
            if (ex.hard & (1 << i))
                NarrowToNonNegative(hardRow[i], hardCol[i], last, kmin, kmax);
            hardRow[i] += hardStep[i];
        }
        if (kmin > kmax)
            continue;
        // Columns whose square reaches inside every smooth edge (t0 .. t1), and those whose
        // square lies inside all of them (i0 .. i1).
        int t0 = p.minX + static_cast<int>(kmin), t1 = p.minX + static_cast<int>(kmax);
        int i0 = t0, i1 = t1;
        for (int i = 0; i < count; ++i) {
            const SmoothPlane& q = planes[i];
            const double k = q.b * row + q.c;
            NarrowLinear(q.a, k + std::max(0.0, q.a) + std::max(0.0, q.b), true, t0, t1);
            NarrowLinear(q.a, k + std::min(0.0, q.a) + std::min(0.0, q.b), false, i0, i1);
        }
        if (t0 > t1)
            continue;
        i0 = std::max(i0, t0), i1 = std::min(i1, t1);
        auto partial = [&](int from, int to) {
            for (int x = from; x <= to; ++x) {
                // Only the edges that cross the square clip it; most pixels have one.
                int n = 0;
                bool outside = false;
                for (int i = 0; i < count; ++i) {
                    const SmoothPlane& q = planes[i];
                    const double corner = q.a * x + q.b * row + q.c;  // at (x, row)
                    const double lo = corner + std::min(0.0, q.a) + std::min(0.0, q.b);
                    if (lo >= 0.0)
                        continue;
                    const double hi = corner + std::max(0.0, q.a) + std::max(0.0, q.b);
                    if (hi <= 0.0) {
                        outside = true;
                        break;
                    }
                    a[n] = q.a, b[n] = q.b, c[n] = corner;
                    ++n;
                }
                if (outside)
                    continue;
                const float coverage = n == 0   ? 1.0f
                                       : n == 1 ? HalfPlaneCoverage(a[0], b[0], c[0])
                                                : SquareCoverage(a, b, c, n);
                if (coverage > 0.0f)
                    CoveragePixel(p, st, row, x, coverage);
            }
        };
        if (i0 > i1) {
            partial(t0, t1);
        } else {
            partial(t0, i0 - 1);
            SpanFor(p, st, row, i0, i1);
            partial(i1 + 1, t1);
        }
    }
}

void Rasteriser::DrawPrim(const Prim& p, int rowBegin, int rowEnd) {
    const RasterState& st = states[p.state];
    const int width = target->Width();
    // The primitive's rows inside the window.
    const int firstRow = std::max(p.minY, rowBegin), lastRow = std::min(p.maxY, rowEnd - 1);
    if (firstRow > lastRow)
        return;
    if (p.fill) {
        for (int row = firstRow; row <= lastRow; ++row) {
            uint32_t* colour = target->Pixels() + static_cast<size_t>(row) * width;
            float* depth = target->Depth() + static_cast<size_t>(row) * width;
            FillWords(colour + p.minX, p.maxX + 1 - p.minX, p.packed);
            std::fill(depth + p.minX, depth + p.maxX + 1, 0.0f);
        }
        return;
    }
    if (p.smooth) {
        DrawSmooth(p, st, firstRow, lastRow);
        return;
    }
    const bool plain = p.opaque && !p.textured && !st.dotted;
    // Vector lanes take flat opaque spans whose keys are plain floats, in rows wide enough.
    const LaneKernels& kernels = Kernels(laneWidth);
    const bool lanes = plain && p.lowerKeys && width >= kernels.width;
    auto span = [&](int row, int x0, int x1) {
        if (plain) {
            // The common case inline: flat, opaque, untextured, solid.
            uint32_t* colour = target->Pixels() + static_cast<size_t>(row) * width;
            float* depth = target->Depth() + static_cast<size_t>(row) * width;
            const uint32_t packed = p.packed;
            const double zdx = p.zdx;
            // The next row's span starts near this one: fetch its depth while this row is
            // drawn (rows lie a whole buffer line apart, beyond what hardware prefetch follows).
            if (row < lastRow)
                __builtin_prefetch(depth + width + x0);
            // (A span of one pixel, as of most triangles of a thumbnail, is cheaper alone.)
            if (lanes && x1 > x0) {
                kernels.plainSpan(colour, depth, width, x0, x1, p.z0, p.zdx, p.zdy * row,
                                  packed);
                return;
            }
            double z = p.z0 + p.zdx * x0 + p.zdy * row;
            for (int x = x0; x <= x1; ++x, z += zdx) {
                const float key = DepthKey(z);
                if (key >= depth[x]) {
                    depth[x] = key;
                    colour[x] = packed;
                }
            }
        } else {
            SpanFor(p, st, row, x0, x1);
        }
    };
    // A triangle known to cover one pixel: that pixel's span, no edge functions.
    if (p.single) {
        span(p.minY, p.minX, p.minX);
        return;
    }
    // Edge functions E = dx * (py - ya) - dy * (px - xa) at pixel centres, biased by the
    // top-left rule so that ">= 0" means covered; e[i] is E at (minX, row), stepped by
    // rowStep per row and by colStep per column, starting at the window's first row.
    EdgeSteps edges = EdgeStepsAt(p, firstRow);
    int64_t* e = edges.start;
    const int64_t* colStep = edges.col;
    const int64_t* rowStep = edges.row;
    const int64_t last = p.maxX - p.minX;
    const int32_t extentX = Max3(p.fx[0], p.fx[1], p.fx[2]) - Min3(p.fx[0], p.fx[1], p.fx[2]);
    const int32_t extentY = Max3(p.fy[0], p.fy[1], p.fy[2]) - Min3(p.fy[0], p.fy[1], p.fy[2]);
    if (extentX < (kSmallSide << kSubBits) && extentY < (kSmallSide << kSubBits)) {
        // A small triangle: every edge value in its box fits 32 bits (differences below
        // 2^14, so products below 2^29). In rows as wide as the lanes, each row's covered
        // centres come from the edge values of a lane's worth of columns at a time; flat
        // opaque spans are drawn there and then, the others come back as spans.
        if (width >= kernels.width) {
            SmallTriangle t;
            for (int i = 0; i < 3; ++i) {
                t.e[i] = static_cast<int32_t>(e[i]);
                t.colStep[i] = static_cast<int32_t>(colStep[i]);
                t.rowStep[i] = static_cast<int32_t>(rowStep[i]);
            }
            t.minX = p.minX, t.minY = firstRow, t.maxY = lastRow;
            t.lastCol = static_cast<int>(last);
            t.z0 = p.z0, t.zdx = p.zdx, t.zdy = p.zdy;
            t.packed = p.packed;
            t.drawHere = lanes;
            RowSpan spans[kSmallSide + 2];
            const int n =
                kernels.smallRows(t, target->Pixels(), target->Depth(), width, spans);
            for (int i = 0; i < n; ++i) span(spans[i].row, spans[i].x0, spans[i].x1);
            return;
        }
        // Narrower rows: each row's span is solved exactly by integer division, only for
        // the edges that end it inside the box.
        int32_t ev[3], cs[3], rs[3];
        for (int i = 0; i < 3; ++i) {
            ev[i] = static_cast<int32_t>(e[i]);
            cs[i] = static_cast<int32_t>(colStep[i]);
            rs[i] = static_cast<int32_t>(rowStep[i]);
        }
        const int32_t lastCol = static_cast<int32_t>(last);
        for (int row = firstRow; row <= lastRow; ++row) {
            int32_t kmin = 0, kmax = lastCol;
            for (int i = 0; i < 3; ++i) {
                const int32_t v = ev[i], a = cs[i];
                if (a > 0) {
                    if (v < 0)  // first k with v + a k >= 0: ceil(-v / a)
                        kmin = std::max(kmin, (a - 1 - v) / a);
                } else if (a < 0) {
                    if (v < 0)
                        kmax = -1;
                    else if (v + a * lastCol < 0)  // last k with v + a k >= 0: floor(v / -a)
                        kmax = std::min(kmax, v / -a);
                } else if (v < 0) {
                    kmax = -1;
                }
            }
            if (kmin <= kmax)
                span(row, p.minX + kmin, p.minX + kmax);
            for (int i = 0; i < 3; ++i) ev[i] += rs[i];
        }
        return;
    }
    double inverse[3];
    for (int i = 0; i < 3; ++i)
        inverse[i] = colStep[i] != 0 ? 1.0 / static_cast<double>(colStep[i]) : 0.0;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Solve each edge for the columns k with e + colStep * k >= 0: a quotient from
        // the reciprocal (truncated; both are non-negative), then an exact correction.
        int64_t kmin = 0, kmax = last;
        for (int i = 0; i < 3 && kmin <= kmax; ++i) {
            const int64_t e0 = e[i], a = colStep[i];
            if (a > 0) {
                if (e0 < 0) {
                    int64_t k = static_cast<int64_t>(static_cast<double>(-e0) * inverse[i]);
                    while (e0 + a * k < 0) ++k;
                    while (k > 0 && e0 + a * (k - 1) >= 0) --k;
                    kmin = std::max(kmin, k);
                }
            } else if (a < 0) {
                if (e0 < 0) {
                    kmax = -1;
                } else {
                    int64_t k = static_cast<int64_t>(static_cast<double>(e0) * -inverse[i]);
                    while (k > 0 && e0 + a * k < 0) --k;
                    while (k < last && e0 + a * (k + 1) >= 0) ++k;
                    kmax = std::min(kmax, k);
                }
            } else if (e0 < 0) {
                kmax = -1;
            }
        }
        if (kmin <= kmax)
            span(row, p.minX + static_cast<int>(kmin), p.minX + static_cast<int>(kmax));
        for (int i = 0; i < 3; ++i) e[i] += rowStep[i];
    }
}

void Rasteriser::DrawStrips(int threadIndex, int threadCount) {
    const int height = target->Height();
    for (int strip = threadIndex; strip < static_cast<int>(strips.size()); strip += threadCount) {
        const int begin = strip << kStripBits, end = std::min(height, (strip + 1) << kStripBits);
        if (clearFrame)
            target->ClearRows(begin, end, clearColour);
        const std::vector<uint32_t>& list = strips[strip];
        const Prim* prims = mainBatch.prims.data();
        for (size_t k = 0; k < list.size(); ++k) {
            // A strip's primitives are scattered through the list: fetch a few ahead.
            if (k + 4 < list.size()) {
                const char* ahead = reinterpret_cast<const char*>(prims + list[k + 4]);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
            DrawPrim(prims[list[k]], begin, end);
        }
    }
}

void Rasteriser::Finish(WorkerPool& pool) {
    if (target == nullptr || target->Width() == 0 || target->Height() == 0) {
        mainBatch.Clear();
        return;
    }
    const bool large = target->Width() * target->Height() >= 512 * 512;
    if (!large && (pool.Threads() == 1 || mainBatch.prims.size() < 256)) {
        // A small frame stays in the cache as a whole: no strips.
        if (clearFrame)
            target->Clear(clearColour);
        for (const Prim& p : mainBatch.prims) DrawPrim(p, 0, target->Height());
        mainBatch.Clear();
        clearFrame = false;
        return;
    }
    // Bin: each strip of rows lists the primitives that touch it, in order. A strip's
    // colour and depth stay in the cache while everything of it is drawn, the clear first.
    const int count = (target->Height() + (1 << kStripBits) - 1) >> kStripBits;
    strips.resize(static_cast<size_t>(count));
    for (auto& strip : strips) strip.clear();
    for (uint32_t i = 0; i < mainBatch.prims.size(); ++i) {
        const Prim& p = mainBatch.prims[i];
        const int b0 = p.minY >> kStripBits, b1 = p.maxY >> kStripBits;
        for (int b = b0; b <= b1; ++b) strips[b].push_back(i);
    }
    int threads = std::min(pool.Threads(), count);
    // Small frames with little to draw are not worth the hand-over.
    if (mainBatch.prims.size() < 256 && !(clearFrame && large))
        threads = 1;
    if (threads == 1)
        DrawStrips(0, 1);
    else
        pool.Run(threads, [this, threads](int t) { DrawStrips(t, threads); });
    mainBatch.Clear();
    clearFrame = false;
}

}  // namespace navora::platform::scene
