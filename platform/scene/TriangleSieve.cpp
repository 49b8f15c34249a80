#include "platform/scene/TriangleSieve.h"

#include <emmintrin.h>

#include "platform/scene/PointProjection.h"

namespace navora::platform::scene {
namespace {

// Fixed point: 8 fractional bits. Below kSmall (16 pixels) in both directions every
// coordinate difference within a triangle's box is under 2^12, so a product of two is under
// 2^24 and exact in a float (SSE2 has no 32-bit integer product); the difference of two exact
// products is rounded correctly, which keeps its sign. Areas and edge values of small
// triangles are therefore exact.
constexpr float kSmall = 16.0f * 256.0f;

inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

inline __m128 Lanes(const __m128i v) {
    return _mm_castsi128_ps(v);
}

}  // namespace

bool SieveTriangle(const int32_t* snapped, const uint8_t* outcode, int i0, int i1, int i2,
                   bool cull, KnownCoverage& known) {
    known = {};
    if ((outcode[i0] | outcode[i1] | outcode[i2]) != 0)
        return true;  // clipped later; nothing known
    const int32_t* s0 = &snapped[2 * static_cast<size_t>(i0)];
    const int32_t* s1 = &snapped[2 * static_cast<size_t>(i1)];
    const int32_t* s2 = &snapped[2 * static_cast<size_t>(i2)];
    // The snapped winding decides, exactly as the rasteriser will see it (clockwise in
    // rows = counter-clockwise on screen = front).
    if (cull) {
        const int64_t area = int64_t{s1[0] - s0[0]} * (s2[1] - s0[1]) -
                             int64_t{s2[0] - s0[0]} * (s1[1] - s0[1]);
        if (area >= 0)
            return false;
    }
    const int32_t fx[3] = {s0[0], s1[0], s2[0]};
    const int32_t fy[3] = {s0[1], s1[1], s2[1]};
    if (Rasteriser::MissesEveryCentre(fx, fy))
        return false;
    known.kind = KnownCoverage::kSomeCentre;
    return true;
}

// Four triangles per step, one per lane. A lane with a point that needs clipping, or a box
// 16 pixels or more across, is left to SieveTriangle. For the others the box's first centre
// and its count of centres come from shifts; boxes of at most four centres have those
// centres tested: position k of a box nx centres wide is column k mod nx, row k / nx, so
// from one position to the next the edge values step by a column (or by a row when nx is
// 1, and by a row less a column from position 1 to 2 when nx is 2).
int SieveTriangles(const int32_t* indices, int begin, int end, const int32_t* snapped,
                   const uint8_t* outcode, bool cull, KeptTriangle* kept) {
    int count = 0;
    int f = begin;
    auto one = [&](int face) {
        const int32_t* t = indices + 3 * static_cast<size_t>(face);
        KnownCoverage known;
        if (SieveTriangle(snapped, outcode, t[0], t[1], t[2], cull, known))
            kept[count++] = {face, known};
    };
    const __m128 zero = _mm_setzero_ps();
    const __m128i zeroI = _mm_setzero_si128();
    const __m128i one32 = _mm_set1_epi32(1);
    for (; f + 4 <= end; f += 4) {
        const int32_t* t = indices + 3 * static_cast<size_t>(f);
        // Gather x and y of point k of the four triangles into lanes.
        __m128i X[3], Y[3];
        for (int k = 0; k < 3; ++k) {
            auto pair = [&](int j) {
                return _mm_loadl_epi64(
                    reinterpret_cast<const __m128i*>(snapped + 2 * static_cast<size_t>(t[3 * j + k])));
            };
            const __m128 a = Lanes(_mm_unpacklo_epi64(pair(0), pair(1)));
            const __m128 b = Lanes(_mm_unpacklo_epi64(pair(2), pair(3)));
            X[k] = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
            Y[k] = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
        }
        const __m128i clippedX = _mm_set1_epi32(kClippedSnap);
        const int clipped = _mm_movemask_ps(Lanes(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi32(X[0], clippedX), _mm_cmpeq_epi32(X[1], clippedX)),
            _mm_cmpeq_epi32(X[2], clippedX))));
        // Offsets from point 0 (exact in floats for the small lanes, which alone are used).
        const __m128i ix1 = _mm_sub_epi32(X[1], X[0]), ix2 = _mm_sub_epi32(X[2], X[0]);
        const __m128i iy1 = _mm_sub_epi32(Y[1], Y[0]), iy2 = _mm_sub_epi32(Y[2], Y[0]);
        const __m128 dx1 = _mm_cvtepi32_ps(ix1), dx2 = _mm_cvtepi32_ps(ix2);
        const __m128 dy1 = _mm_cvtepi32_ps(iy1), dy2 = _mm_cvtepi32_ps(iy2);
        const __m128 loX = _mm_min_ps(zero, _mm_min_ps(dx1, dx2));
        const __m128 hiX = _mm_max_ps(zero, _mm_max_ps(dx1, dx2));
        const __m128 loY = _mm_min_ps(zero, _mm_min_ps(dy1, dy2));
        const __m128 hiY = _mm_max_ps(zero, _mm_max_ps(dy1, dy2));
        const __m128 small = _mm_and_ps(_mm_cmplt_ps(_mm_sub_ps(hiX, loX), _mm_set1_ps(kSmall)),
                                        _mm_cmplt_ps(_mm_sub_ps(hiY, loY), _mm_set1_ps(kSmall)));
        const int fast = _mm_movemask_ps(small) & ~clipped;
        if (fast == 0) {
            for (int j = 0; j < 4; ++j) one(f + j);
            continue;
        }
        const __m128 area = _mm_sub_ps(_mm_mul_ps(dx1, dy2), _mm_mul_ps(dx2, dy1));
        const __m128 front = cull ? _mm_cmplt_ps(area, zero) : _mm_cmpneq_ps(area, zero);
        // First and last centre columns (rows) in the box: (i + 0.5) * 256 in [lo, hi].
        const __m128i firstX =
            _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(X[0], _mm_cvttps_epi32(loX)), _mm_set1_epi32(127)), 8);
        const __m128i lastX =
            _mm_srai_epi32(_mm_sub_epi32(_mm_add_epi32(X[0], _mm_cvttps_epi32(hiX)), _mm_set1_epi32(128)), 8);
        const __m128i firstY =
            _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(Y[0], _mm_cvttps_epi32(loY)), _mm_set1_epi32(127)), 8);
        const __m128i lastY =
            _mm_srai_epi32(_mm_sub_epi32(_mm_add_epi32(Y[0], _mm_cvttps_epi32(hiY)), _mm_set1_epi32(128)), 8);
        const __m128i nx = _mm_add_epi32(_mm_sub_epi32(lastX, firstX), one32);
        const __m128i ny = _mm_add_epi32(_mm_sub_epi32(lastY, firstY), one32);
        const __m128 centres = _mm_mul_ps(_mm_cvtepi32_ps(nx), _mm_cvtepi32_ps(ny));
        const __m128 some = _mm_and_ps(front, _mm_and_ps(Lanes(_mm_cmpgt_epi32(nx, zeroI)),
                                                        Lanes(_mm_cmpgt_epi32(ny, zeroI))));
        const __m128 few = _mm_and_ps(some, _mm_cmple_ps(centres, _mm_set1_ps(4.0f)));
        const int someMask = _mm_movemask_ps(some) & fast;
        if (someMask == 0 && fast == 15)
            continue;  // the usual group: back faces and boxes between centres
        const int fewMask = _mm_movemask_ps(few) & someMask;
        // Lanes with at most four centres: how many are covered, and at which positions.
        __m128i hits = zeroI;
        int at[4] = {0, 0, 0, 0};
        if (fewMask != 0) {
            // Edges i -> i + 1 from point i, turned to run counter-clockwise in rows.
            const __m128i flip = _mm_castps_si128(_mm_cmplt_ps(area, zero));
            auto turned = [&](__m128i v) { return _mm_sub_epi32(_mm_xor_si128(v, flip), flip); };
            const __m128i ex[3] = {turned(ix1), turned(_mm_sub_epi32(ix2, ix1)),
                                   turned(_mm_sub_epi32(zeroI, ix2))};
            const __m128i ey[3] = {turned(iy1), turned(_mm_sub_epi32(iy2, iy1)),
                                   turned(_mm_sub_epi32(zeroI, iy2))};
            const __m128i centreX = _mm_add_epi32(_mm_slli_epi32(firstX, 8), _mm_set1_epi32(128));
            const __m128i centreY = _mm_add_epi32(_mm_slli_epi32(firstY, 8), _mm_set1_epi32(128));
            const __m128i w1 = _mm_cmpeq_epi32(nx, one32);
            const __m128i w2 = _mm_cmpeq_epi32(nx, _mm_set1_epi32(2));
            // Edge values at position 0, biased by the top-left rule so that >= 0 means
            // inside; the step to the next position.
            __m128i value[3], step1[3], step2[3];
            for (int e = 0; e < 3; ++e) {
                const __m128 fx = _mm_cvtepi32_ps(ex[e]), fy = _mm_cvtepi32_ps(ey[e]);
                const __m128i px = _mm_sub_epi32(centreX, X[e]), py = _mm_sub_epi32(centreY, Y[e]);
                const __m128i a = _mm_cvttps_epi32(_mm_mul_ps(fx, _mm_cvtepi32_ps(py)));
                const __m128i b = _mm_cvttps_epi32(_mm_mul_ps(fy, _mm_cvtepi32_ps(px)));
                const __m128i topLeft = _mm_or_si128(
                    _mm_cmplt_epi32(ey[e], zeroI),
                    _mm_and_si128(_mm_cmpeq_epi32(ey[e], zeroI), _mm_cmpgt_epi32(ex[e], zeroI)));
                value[e] = _mm_sub_epi32(_mm_sub_epi32(a, b), _mm_andnot_si128(topLeft, one32));
                const __m128i column = _mm_sub_epi32(zeroI, _mm_slli_epi32(ey[e], 8));
                const __m128i row = _mm_slli_epi32(ex[e], 8);
                step1[e] = Select(w1, row, column);
                step2[e] = Select(w2, _mm_sub_epi32(row, column), step1[e]);
            }
            for (int k = 0; k < 4; ++k) {
                const __m128 valid = _mm_and_ps(few, _mm_cmpgt_ps(centres, _mm_set1_ps(float(k))));
                if (_mm_movemask_ps(valid) == 0)
                    break;
                if (k > 0) {
                    for (int e = 0; e < 3; ++e)
                        value[e] = _mm_add_epi32(value[e], k == 2 ? step2[e] : step1[e]);
                }
                const __m128i outside = _mm_or_si128(_mm_or_si128(value[0], value[1]), value[2]);
                const __m128i hit = _mm_andnot_si128(_mm_srai_epi32(outside, 31), _mm_castps_si128(valid));
                hits = _mm_sub_epi32(hits, hit);
                at[k] = _mm_movemask_ps(Lanes(hit));
            }
        }
        // Kept: more than four centres (untested), or some of the few covered. Covering one
        // centre only, that pixel is all the triangle draws.
        const int coveredMask = _mm_movemask_ps(Lanes(_mm_cmpgt_epi32(hits, zeroI)));
        const int oneMask = _mm_movemask_ps(Lanes(_mm_cmpeq_epi32(hits, one32))) & fewMask;
        const int keptMask = someMask & (~fewMask | coveredMask);
        alignas(16) int32_t firstCol[4], firstRow[4], width[4];
        if (oneMask != 0) {
            _mm_store_si128(reinterpret_cast<__m128i*>(firstCol), firstX);
            _mm_store_si128(reinterpret_cast<__m128i*>(firstRow), firstY);
            _mm_store_si128(reinterpret_cast<__m128i*>(width), nx);
        }
        // In face order: kept fast lanes, and the others decided one at a time.
        for (int lanes = keptMask | (~fast & 15); lanes != 0; lanes &= lanes - 1) {
            const int j = __builtin_ctz(static_cast<unsigned>(lanes));
            if (!(fast >> j & 1)) {
                one(f + j);
                continue;
            }
            KnownCoverage known;
            known.kind = KnownCoverage::kSomeCentre;
            if (oneMask >> j & 1) {
                int k = 0;
                while (!(at[k] >> j & 1)) ++k;
                known.kind = KnownCoverage::kOnePixel;
                known.x = firstCol[j] + k % width[j];
                known.y = firstRow[j] + k / width[j];
            }
            kept[count++] = {f + j, known};
        }
    }
    for (; f < end; ++f) one(f);
    return count;
}

}  // namespace navora::platform::scene
