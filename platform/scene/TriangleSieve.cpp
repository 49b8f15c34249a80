/*
 * Decides which projected triangles may draw, working on snapped integer coordinates.
 * SieveTriangle is the scalar test, and SieveOne wraps it to append one survivor to the output
 * list. The lane code is included twice, once per namespace, and each copy takes its register
 * width and operations from the L defined just before it. SieveTriangles picks between the two
 * copies at run time. Both load their points through GatherFour, which the AVX2 side calls twice.
 */
#include "platform/scene/TriangleSieve.h"

#include <immintrin.h>

#include "platform/scene/PointProjection.h"

namespace navora::platform::scene {
namespace {

// Fixed point: 8 fractional bits. Below kSmall (16 pixels) in both directions every
// coordinate difference within a triangle's box is under 2^12, so a product of two is under
// 2^24 and exact in a float (SSE2 has no 32-bit integer product); the difference of two exact
// products is rounded correctly, which keeps its sign. Areas and edge values of small
// triangles are therefore exact.
constexpr float kSmall = 16.0f * 256.0f;

// x of point k of the four triangles t[0..2], t[3..5] ... in lanes; y into `y`.
inline __m128i GatherFour(const int32_t* t, const int32_t* snapped, int k, __m128i& y) {
    // Loads the x and y of one point as 8 bytes. After the unpacking, `a` holds x0 y0 x1 y1 and
    // `b` holds x2 y2 x3 y3, so the odd lanes are the y values and the even lanes the x values.
    // The casts to float only give access to the two-source shuffle and leave the bits as they
    // are.
    auto pair = [&](int j) {
        return _mm_loadl_epi64(
            reinterpret_cast<const __m128i*>(snapped + 2 * static_cast<size_t>(t[3 * j + k])));
    };
    const __m128 a = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0), pair(1)));
    const __m128 b = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(2), pair(3)));
    y = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
}

}  // namespace

// The order of the tests matters: `known` is cleared first so that no early return leaves old
// knowledge behind, and outcodes come before any use of the coordinates, because a point that
// needs clipping has no usable snapped position.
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
        // The products are formed in 64 bits, but the differences in 32, so those must fit an
        // int32. The points (0, 0), (0, 256), (256, 0) give 0 * 0 - 256 * 256 = -65536, a front
        // face that is kept.
        const int64_t area =
            int64_t{s1[0] - s0[0]} * (s2[1] - s0[1]) - int64_t{s2[0] - s0[0]} * (s1[1] - s0[1]);
        // Zero counts as a back face, so culling also drops triangles that snapped to a line or a
        // point.
        if (area >= 0)
            return false;
    }
    const int32_t fx[3] = {s0[0], s1[0], s2[0]};
    const int32_t fy[3] = {s0[1], s1[1], s2[1]};
    if (Rasteriser::MissesEveryCentre(fx, fy))
        return false;
    // This is the claim for each unclipped survivor here; a triangle covering exactly one centre
    // is not singled out by the scalar test.
    known.kind = KnownCoverage::kSomeCentre;
    return true;
}

namespace {

// `count` is the next free slot of `kept`. A rejected face leaves both unchanged, so the list has
// no gaps.
inline void SieveOne(const int32_t* indices, int face, const int32_t* snapped,
                     const uint8_t* outcode, bool cull, KeptTriangle* kept, int& count) {
    const int32_t* t = indices + 3 * static_cast<size_t>(face);
    KnownCoverage known;
    if (SieveTriangle(snapped, outcode, t[0], t[1], t[2], cull, known))
        kept[count++] = {face, known};
}

// Four lanes of SSE2, which every x86-64 processor has.
namespace sse2 {

// The operations the included lane code is written against. The L in avx2 offers the same names
// with the same meaning, so a change to one must be mirrored in the other.
struct L {
    using I = __m128i;
    using F = __m128;
    static constexpr int kWidth = 4;
    static I Gather(const int32_t* t, const int32_t* snapped, int k, I& y) {
        return GatherFour(t, snapped, k, y);
    }
    static I Set(int v) { return _mm_set1_epi32(v); }
    static F SetF(float v) { return _mm_set1_ps(v); }
    static I Add(I a, I b) { return _mm_add_epi32(a, b); }
    static I Sub(I a, I b) { return _mm_sub_epi32(a, b); }
    static I And(I a, I b) { return _mm_and_si128(a, b); }
    static I Or(I a, I b) { return _mm_or_si128(a, b); }
    static I AndNot(I a, I b) { return _mm_andnot_si128(a, b); }  // ~a & b
    static I Eq(I a, I b) { return _mm_cmpeq_epi32(a, b); }
    static I Gt(I a, I b) { return _mm_cmpgt_epi32(a, b); }
    // SSE2 has no blend instruction, so this merges bit by bit; each lane of the mask must be all
    // ones or all zeros, as the comparisons produce.
    static I Select(I mask, I a, I b) { return Or(And(mask, a), AndNot(mask, b)); }
    // `flip` is 0 or -1 per lane. With -1, the xor gives ~v and subtracting -1 adds one: 5 becomes
    // -6, then -5. With 0, v passes unchanged.
    static I Turn(I v, I flip) { return Sub(_mm_xor_si128(v, flip), flip); }  // -v where flip
    // The shift is arithmetic, so it rounds down for negative values as well: -1 becomes -1, not
    // 0. With 8 fractional bits this yields the whole pixel at or below.
    static I Shr8(I v) { return _mm_srai_epi32(v, 8); }
    static I Shl8(I v) { return _mm_slli_epi32(v, 8); }
    static F ToF(I v) { return _mm_cvtepi32_ps(v); }
    // Truncates towards zero, unlike Shr8, which rounds down.
    static I ToI(F v) { return _mm_cvttps_epi32(v); }
    static F AsF(I v) { return _mm_castsi128_ps(v); }
    static I AsI(F v) { return _mm_castps_si128(v); }
    static F SubF(F a, F b) { return _mm_sub_ps(a, b); }
    static F MulF(F a, F b) { return _mm_mul_ps(a, b); }
    static F Min(F a, F b) { return _mm_min_ps(a, b); }
    static F Max(F a, F b) { return _mm_max_ps(a, b); }
    static F AndF(F a, F b) { return _mm_and_ps(a, b); }
    static F LtF(F a, F b) { return _mm_cmplt_ps(a, b); }
    static F LeF(F a, F b) { return _mm_cmple_ps(a, b); }
    static F NeF(F a, F b) { return _mm_cmpneq_ps(a, b); }
    // One bit per lane, lane 0 lowest, taken from the sign bit; comparison results therefore read
    // as true or false.
    static int Mask(F v) { return _mm_movemask_ps(v); }
    static int Mask(I v) { return _mm_movemask_ps(AsF(v)); }
    // An aligned store: `out` must lie on a 16-byte boundary.
    static void Store(int32_t* out, I v) { _mm_store_si128(reinterpret_cast<I*>(out), v); }
};

#define NAVORA_LANES_TARGET
#include "platform/scene/TriangleSieveLanes.inc"
#undef NAVORA_LANES_TARGET

}  // namespace sse2

// Eight lanes of AVX2, for processors that have it (chosen at run time).
namespace avx2 {

// Lets these functions use AVX2 while the rest of the file is compiled for the baseline processor.
// The macro stays defined through the include below so that the lane code can carry the same
// attribute; for SSE2 it is empty.
#define NAVORA_LANES_TARGET __attribute__((target("avx2")))
struct L {
    using I = __m256i;
    using F = __m256;
    static constexpr int kWidth = 8;
    NAVORA_LANES_TARGET static I Gather(const int32_t* t, const int32_t* snapped, int k, I& y) {
        __m128i y0, y1;
        const __m128i x0 = GatherFour(t, snapped, k, y0);
        // Four triangles of three indices each lie before the second half, hence 12.
        const __m128i x1 = GatherFour(t + 12, snapped, k, y1);
        // The high half comes first in this call, so triangles 0 to 3 end up in the low lanes, in
        // list order.
        y = _mm256_set_m128i(y1, y0);
        return _mm256_set_m128i(x1, x0);
    }
    NAVORA_LANES_TARGET static I Set(int v) { return _mm256_set1_epi32(v); }
    NAVORA_LANES_TARGET static F SetF(float v) { return _mm256_set1_ps(v); }
    NAVORA_LANES_TARGET static I Add(I a, I b) { return _mm256_add_epi32(a, b); }
    NAVORA_LANES_TARGET static I Sub(I a, I b) { return _mm256_sub_epi32(a, b); }
    NAVORA_LANES_TARGET static I And(I a, I b) { return _mm256_and_si256(a, b); }
    NAVORA_LANES_TARGET static I Or(I a, I b) { return _mm256_or_si256(a, b); }
    NAVORA_LANES_TARGET static I AndNot(I a, I b) { return _mm256_andnot_si256(a, b); }
    NAVORA_LANES_TARGET static I Eq(I a, I b) { return _mm256_cmpeq_epi32(a, b); }
    NAVORA_LANES_TARGET static I Gt(I a, I b) { return _mm256_cmpgt_epi32(a, b); }
    // blendv takes the value for a clear mask first, hence b before a. It chooses by the top bit
    // of each byte, which whole-lane masks satisfy.
    NAVORA_LANES_TARGET static I Select(I mask, I a, I b) { return _mm256_blendv_epi8(b, a, mask); }
    NAVORA_LANES_TARGET static I Turn(I v, I flip) { return Sub(_mm256_xor_si256(v, flip), flip); }
    NAVORA_LANES_TARGET static I Shr8(I v) { return _mm256_srai_epi32(v, 8); }
    NAVORA_LANES_TARGET static I Shl8(I v) { return _mm256_slli_epi32(v, 8); }
    NAVORA_LANES_TARGET static F ToF(I v) { return _mm256_cvtepi32_ps(v); }
    NAVORA_LANES_TARGET static I ToI(F v) { return _mm256_cvttps_epi32(v); }
    NAVORA_LANES_TARGET static F AsF(I v) { return _mm256_castsi256_ps(v); }
    NAVORA_LANES_TARGET static I AsI(F v) { return _mm256_castps_si256(v); }
    NAVORA_LANES_TARGET static F SubF(F a, F b) { return _mm256_sub_ps(a, b); }
    NAVORA_LANES_TARGET static F MulF(F a, F b) { return _mm256_mul_ps(a, b); }
    NAVORA_LANES_TARGET static F Min(F a, F b) { return _mm256_min_ps(a, b); }
    NAVORA_LANES_TARGET static F Max(F a, F b) { return _mm256_max_ps(a, b); }
    NAVORA_LANES_TARGET static F AndF(F a, F b) { return _mm256_and_ps(a, b); }
    NAVORA_LANES_TARGET static F LtF(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
    NAVORA_LANES_TARGET static F LeF(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LE_OQ); }
    // Unordered, so a NaN counts as unequal, as with _mm_cmpneq_ps; the ordered LtF and LeF are
    // false for a NaN.
    NAVORA_LANES_TARGET static F NeF(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_NEQ_UQ); }
    NAVORA_LANES_TARGET static int Mask(F v) { return _mm256_movemask_ps(v); }
    NAVORA_LANES_TARGET static int Mask(I v) { return _mm256_movemask_ps(AsF(v)); }
    // Here `out` needs a 32-byte boundary, twice that of the SSE2 version.
    NAVORA_LANES_TARGET static void Store(int32_t* out, I v) {
        _mm256_store_si256(reinterpret_cast<I*>(out), v);
    }
};

#include "platform/scene/TriangleSieveLanes.inc"
#undef NAVORA_LANES_TARGET

}  // namespace avx2

}  // namespace

int SieveTriangles(const int32_t* indices, int begin, int end, const int32_t* snapped,
                   const uint8_t* outcode, bool cull, KeptTriangle* kept, LaneWidth width) {
    // The processor is asked once, on the first call. AVX2 code must not be reached without this
    // check, so kWidest falls back to SSE2 where it is lacking.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return hasAvx2 && width == LaneWidth::kWidest
               ? avx2::SieveLanes(indices, begin, end, snapped, outcode, cull, kept)
               : sse2::SieveLanes(indices, begin, end, snapped, outcode, cull, kept);
}

}  // namespace navora::platform::scene
