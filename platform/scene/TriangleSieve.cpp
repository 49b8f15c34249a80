#include "platform/scene/TriangleSieve.h"

#include <emmintrin.h>

namespace navora::platform::scene {
namespace {

// Fixed point: 8 fractional bits. Below kSmall (16 pixels) in both directions every
// coordinate difference within a triangle's box is under 2^12, so a product of two is under
// 2^24 and exact in a float; the difference of two exact products is rounded correctly,
// which keeps its sign. Edge values and areas of small triangles are therefore decided
// exactly in SSE2 floats.
constexpr float kSmall = 16.0f * 256.0f;

inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

inline __m128 Lanes(const __m128i v) {
    return _mm_castsi128_ps(v);
}

// Whether a centre at offsets (px, py) from an edge's start lies inside the edge's half
// plane, with the top-left rule for centres on it.
inline __m128 Inside(__m128 ex, __m128 ey, __m128 topLeft, __m128 px, __m128 py) {
    const __m128 e = _mm_sub_ps(_mm_mul_ps(ex, py), _mm_mul_ps(ey, px));
    const __m128 zero = _mm_setzero_ps();
    return _mm_or_ps(_mm_cmpgt_ps(e, zero), _mm_and_ps(_mm_cmpeq_ps(e, zero), topLeft));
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
// centres tested (position k of a box nx centres wide is column k mod nx, row k / nx).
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
    for (; f + 4 <= end; f += 4) {
        const int32_t* t = indices + 3 * static_cast<size_t>(f);
        int clipped = 0;
        for (int j = 0; j < 4; ++j)
            clipped |= ((outcode[t[3 * j]] | outcode[t[3 * j + 1]] | outcode[t[3 * j + 2]]) != 0)
                       << j;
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
        // Offsets from point 0 (exact in floats for the small lanes, which alone are used).
        const __m128 dx1 = _mm_cvtepi32_ps(_mm_sub_epi32(X[1], X[0]));
        const __m128 dx2 = _mm_cvtepi32_ps(_mm_sub_epi32(X[2], X[0]));
        const __m128 dy1 = _mm_cvtepi32_ps(_mm_sub_epi32(Y[1], Y[0]));
        const __m128 dy2 = _mm_cvtepi32_ps(_mm_sub_epi32(Y[2], Y[0]));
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
        const __m128i one32 = _mm_set1_epi32(1);
        const __m128i nx = _mm_add_epi32(_mm_sub_epi32(lastX, firstX), one32);
        const __m128i ny = _mm_add_epi32(_mm_sub_epi32(lastY, firstY), one32);
        const __m128 centres = _mm_mul_ps(_mm_cvtepi32_ps(nx), _mm_cvtepi32_ps(ny));
        const __m128 some = _mm_and_ps(front, _mm_and_ps(Lanes(_mm_cmpgt_epi32(nx, _mm_setzero_si128())),
                                                        Lanes(_mm_cmpgt_epi32(ny, _mm_setzero_si128()))));
        const __m128 few = _mm_and_ps(some, _mm_cmple_ps(centres, _mm_set1_ps(4.0f)));
        const int someMask = _mm_movemask_ps(some), fewMask = _mm_movemask_ps(few) & fast;
        int covered[4] = {0, 0, 0, 0};
        alignas(16) int32_t ox[4][4], oy[4][4], cx[4], cy[4];
        if (fewMask != 0) {
            // Edges i -> i + 1, turned to run counter-clockwise in rows.
            const __m128 sign = _mm_or_ps(_mm_set1_ps(1.0f), _mm_and_ps(_mm_cmplt_ps(area, zero),
                                                                       _mm_set1_ps(-0.0f)));
            const __m128 ex[3] = {_mm_mul_ps(dx1, sign), _mm_mul_ps(_mm_sub_ps(dx2, dx1), sign),
                                  _mm_mul_ps(_mm_sub_ps(zero, dx2), sign)};
            const __m128 ey[3] = {_mm_mul_ps(dy1, sign), _mm_mul_ps(_mm_sub_ps(dy2, dy1), sign),
                                  _mm_mul_ps(_mm_sub_ps(zero, dy2), sign)};
            __m128 topLeft[3], px[3], py[3];
            const __m128i centreX = _mm_add_epi32(_mm_slli_epi32(firstX, 8), _mm_set1_epi32(128));
            const __m128i centreY = _mm_add_epi32(_mm_slli_epi32(firstY, 8), _mm_set1_epi32(128));
            for (int e = 0; e < 3; ++e) {
                topLeft[e] = _mm_or_ps(_mm_cmplt_ps(ey[e], zero),
                                       _mm_and_ps(_mm_cmpeq_ps(ey[e], zero), _mm_cmpgt_ps(ex[e], zero)));
                px[e] = _mm_cvtepi32_ps(_mm_sub_epi32(centreX, X[e]));
                py[e] = _mm_cvtepi32_ps(_mm_sub_epi32(centreY, Y[e]));
            }
            // Offsets of positions 1 to 3 by box width: 1 wide (0, k); 2 wide (1, 0),
            // (0, 1), (1, 1); wider (k, 0).
            const __m128i w1 = _mm_cmpeq_epi32(nx, one32);
            const __m128i w2 = _mm_cmpeq_epi32(nx, _mm_set1_epi32(2));
            const __m128i zeroI = _mm_setzero_si128();
            const __m128i offX[4] = {zeroI, Select(w1, zeroI, one32),
                                     Select(_mm_or_si128(w1, w2), zeroI, _mm_set1_epi32(2)),
                                     Select(w1, zeroI, Select(w2, one32, _mm_set1_epi32(3)))};
            const __m128i offY[4] = {zeroI, Select(w1, one32, zeroI),
                                     Select(w1, _mm_set1_epi32(2), Select(w2, one32, zeroI)),
                                     Select(w1, _mm_set1_epi32(3), Select(w2, one32, zeroI))};
            for (int k = 0; k < 4; ++k) {
                const __m128 valid = _mm_and_ps(few, _mm_cmpgt_ps(centres, _mm_set1_ps(float(k))));
                if (_mm_movemask_ps(valid) == 0)
                    break;
                const __m128 sx = _mm_cvtepi32_ps(_mm_slli_epi32(offX[k], 8));
                const __m128 sy = _mm_cvtepi32_ps(_mm_slli_epi32(offY[k], 8));
                __m128 in = valid;
                for (int e = 0; e < 3; ++e)
                    in = _mm_and_ps(in, Inside(ex[e], ey[e], topLeft[e], _mm_add_ps(px[e], sx),
                                               _mm_add_ps(py[e], sy)));
                covered[k] = _mm_movemask_ps(in);
                _mm_store_si128(reinterpret_cast<__m128i*>(ox[k]), offX[k]);
                _mm_store_si128(reinterpret_cast<__m128i*>(oy[k]), offY[k]);
            }
            _mm_store_si128(reinterpret_cast<__m128i*>(cx), firstX);
            _mm_store_si128(reinterpret_cast<__m128i*>(cy), firstY);
        }
        for (int j = 0; j < 4; ++j) {
            const int bit = 1 << j;
            if (!(fast & bit)) {
                one(f + j);
            } else if (someMask & bit) {
                KnownCoverage known;
                known.kind = KnownCoverage::kSomeCentre;
                if (fewMask & bit) {
                    int hits = 0, last = 0;
                    for (int k = 0; k < 4; ++k) {
                        if (covered[k] & bit) {
                            ++hits;
                            last = k;
                        }
                    }
                    if (hits == 0)
                        continue;
                    // Covering one centre only: that pixel is all the triangle draws.
                    if (hits == 1) {
                        known.kind = KnownCoverage::kOnePixel;
                        known.x = cx[j] + ox[last][j];
                        known.y = cy[j] + oy[last][j];
                    }
                }
                kept[count++] = {f + j, known};
            }
        }
    }
    for (; f < end; ++f) one(f);
    return count;
}

}  // namespace navora::platform::scene
