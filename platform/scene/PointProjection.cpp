/*
 * Turns a run of 3D points into fixed-point target positions, depths and clip codes.
 * ProjectPointRange picks the lane width and projection kind once per call; a range loop then
 * takes whole groups of two or four points and hands the remainder to ProjectOne. ProjectOne sets
 * the arithmetic that the vector steps must reproduce bit for bit, so a change of grouping,
 * comparison or rounding has to be made in all three. Results go to the entry of the point's own
 * index, not counted from begin, so disjoint ranges can fill the same arrays.
 */
#include "platform/scene/PointProjection.h"

#include <immintrin.h>

#include <cstring>
#include <limits>

#include "platform/scene/Rasteriser.h"

namespace navora::platform::scene {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One point: the reference form. Ortho fixes the projection kind so the loop holds no selects.
template <bool Ortho>
void ProjectOne(const Projection& k, const float* p, int i, const ProjectedPoints& out) {
    const double dx = p[3 * i] - k.ex, dy = p[3 * i + 1] - k.ey, dz = p[3 * i + 2] - k.ez;
    const double ze = dx * k.fx + dy * k.fy + dz * k.fz;
    const double X = (dx * k.rx + dy * k.ry + dz * k.rz) * k.scaleX;
    const double Y = (dx * k.ux + dy * k.uy + dz * k.uz) * k.scaleY;
    // The guard tests below compare X with guardX * W instead of dividing first, so a zero W does
    // no harm. With guardX 2 and W 10, X = 15 passes and X = 25 gets kRight. For a negative W the
    // bounds swap sides: with W = -1, X = 0 gets both kRight and kLeft.
    const double W = Ortho ? 1.0 : ze;
    uint8_t code = 0;
    // A coordinate that is not a number or infinite makes the eye depth one too: such a point
    // counts as outside and is never snapped (no face names it, but every point of a shell is
    // projected).
    if (!(ze >= k.nearZ) || !(ze < kInfinity))
        code |= kNear;
    if (X > k.guardX * W)
        code |= kRight;
    if (X < -k.guardX * W)
        code |= kLeft;
    if (Y > k.guardY * W)
        code |= kTop;
    if (Y < -k.guardY * W)
        code |= kBottom;
    out.outcode[i] = code;
    // The marker in snapped x is all a reader gets besides the code; returning here also keeps the
    // division and the snapping away from points at or behind the eye.
    if (code != 0) {
        out.snapped[2 * i] = kClippedSnap;
        return;
    }
    const double invW = 1.0 / W;
    // Maps X / W from -1..1 to x0..x0 + w: with x0 = 0, w = 200 and X / W = 0.5 the result is 150.
    // The product is evaluated as (0.5 * X) * invW, and the vector steps keep that grouping
    // because another could change the last bit.
    const double xv = k.x0 + k.w * (0.5 + 0.5 * X * invW);
    const double yv = k.y0 + k.h * (0.5 + 0.5 * Y * invW);
    out.depth[i] =
        Ortho ? k.depthConstant + k.depthScale * ze : k.depthConstant + k.depthScale / ze;
    out.invW[i] = Ortho ? 1.0f : static_cast<float>(invW);
    out.snapped[2 * i] = Rasteriser::Snap(static_cast<float>(xv));
    // Viewport y counts up from the bottom and target rows count down from the top, hence the
    // flip: height 100 and yv 30 give 70. The subtraction is done in double and narrowed to float
    // afterwards, as in the vector steps.
    out.snapped[2 * i + 1] = Rasteriser::Snap(static_cast<float>(k.height - yv));
}

// Rasteriser::Snap of four floats: v * 256 rounded half away from zero.
inline __m128i SnapLanes(__m128 v) {
    // The comparison mask removes the sign bit for v >= 0 and leaves it for negative v, so half is
    // 0.5 or -0.5. Truncation then rounds away from zero at a half: v = 0.01 gives 2.56 + 0.5 =
    // 3.06, so 3, and v = -0.01 gives -3.
    const __m128 half = _mm_or_ps(
        _mm_set1_ps(0.5f), _mm_andnot_ps(_mm_cmpge_ps(v, _mm_setzero_ps()), _mm_set1_ps(-0.0f)));
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(256.0f)), half));
}

// Points i and i + 1 in the two lanes of SSE2 doubles, operation for operation as ProjectOne
// (no fused multiply-add: the baseline target has none). Results of points with an outcode
// are written too; they are never read.
template <bool Ortho>
inline __attribute__((always_inline)) void ProjectTwo(const Projection& k, const float* p, int i,
                                                      const ProjectedPoints& out) {
    // x0 y0 z0 x1 and y1 z1, regrouped as (x0, x1) and (y0, y1, z0, z1).
    const float* a = p + 3 * static_cast<size_t>(i);
    const __m128 first = _mm_loadu_ps(a);
    // Loads just two floats, so the pair reads six in all and never runs past the last point of
    // the array.
    const __m128 second = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(a + 4)));
    const __m128 xs = _mm_shuffle_ps(first, first, _MM_SHUFFLE(3, 3, 3, 0));
    // The shuffle gives y0 z0 z0 x1; interleaving its low half with y1 z1 gives y0 y1 z0 z1. The
    // conversions below take the low two lanes, so movehl first brings the z pair down.
    const __m128 yz =
        _mm_unpacklo_ps(_mm_shuffle_ps(first, first, _MM_SHUFFLE(3, 2, 2, 1)), second);
    const __m128d dx = _mm_sub_pd(_mm_cvtps_pd(xs), _mm_set1_pd(k.ex));
    const __m128d dy = _mm_sub_pd(_mm_cvtps_pd(yz), _mm_set1_pd(k.ey));
    const __m128d dz = _mm_sub_pd(_mm_cvtps_pd(_mm_movehl_ps(yz, yz)), _mm_set1_pd(k.ez));
    auto dot = [&](double x, double y, double z) {
        // Adds x and y first, then z, the order ProjectOne uses; floating-point addition is not
        // associative.
        return _mm_add_pd(
            _mm_add_pd(_mm_mul_pd(dx, _mm_set1_pd(x)), _mm_mul_pd(dy, _mm_set1_pd(y))),
            _mm_mul_pd(dz, _mm_set1_pd(z)));
    };
    const __m128d ze = dot(k.fx, k.fy, k.fz);
    const __m128d X = _mm_mul_pd(dot(k.rx, k.ry, k.rz), _mm_set1_pd(k.scaleX));
    const __m128d Y = _mm_mul_pd(dot(k.ux, k.uy, k.uz), _mm_set1_pd(k.scaleY));
    const __m128d W = Ortho ? _mm_set1_pd(1.0) : ze;
    const __m128d gx = _mm_mul_pd(_mm_set1_pd(k.guardX), W);
    const __m128d gy = _mm_mul_pd(_mm_set1_pd(k.guardY), W);
    const __m128d ngx = _mm_mul_pd(_mm_set1_pd(-k.guardX), W);
    const __m128d ngy = _mm_mul_pd(_mm_set1_pd(-k.guardY), W);
    // Outcode bits in the low byte of each 64-bit lane.
    auto bit = [](__m128d mask, int value) {
        return _mm_and_si128(_mm_castpd_si128(mask), _mm_set1_epi64x(value));
    };
    // The negated comparisons cmpnge and cmpnlt are true for a NaN, matching the !(...) tests of
    // ProjectOne. Plain cmplt and cmpge would be false there and let such a point through without
    // kNear.
    const __m128i code = _mm_or_si128(
        _mm_or_si128(
            _mm_or_si128(bit(_mm_or_pd(_mm_cmpnge_pd(ze, _mm_set1_pd(k.nearZ)), _mm_cmpnlt_pd(ze, _mm_set1_pd(kInfinity))), kNear),
                         bit(_mm_cmpgt_pd(X, gx), kRight)),
            _mm_or_si128(bit(_mm_cmplt_pd(X, ngx), kLeft), bit(_mm_cmpgt_pd(Y, gy), kTop))),
        bit(_mm_cmplt_pd(Y, ngy), kBottom));
    out.outcode[i] = static_cast<uint8_t>(_mm_cvtsi128_si32(code));
    // 16-bit word 4 is the low word of the upper lane, where the second point's code lies.
    out.outcode[i + 1] = static_cast<uint8_t>(_mm_extract_epi16(code, 4));
    // Computed for both lanes whatever their codes; a zero W yields an infinity or NaN here, and
    // the lane's snapped x is replaced by the marker below.
    const __m128d invW = _mm_div_pd(_mm_set1_pd(1.0), W);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d xv = _mm_add_pd(
        _mm_set1_pd(k.x0),
        _mm_mul_pd(_mm_set1_pd(k.w), _mm_add_pd(half, _mm_mul_pd(_mm_mul_pd(half, X), invW))));
    const __m128d yv = _mm_add_pd(
        _mm_set1_pd(k.y0),
        _mm_mul_pd(_mm_set1_pd(k.h), _mm_add_pd(half, _mm_mul_pd(_mm_mul_pd(half, Y), invW))));
    const __m128d depth =
        Ortho ? _mm_add_pd(_mm_set1_pd(k.depthConstant), _mm_mul_pd(_mm_set1_pd(k.depthScale), ze))
              : _mm_add_pd(_mm_set1_pd(k.depthConstant), _mm_div_pd(_mm_set1_pd(k.depthScale), ze));
    _mm_storeu_pd(out.depth + i, depth);
    const __m128 invWf = Ortho ? _mm_set1_ps(1.0f) : _mm_cvtpd_ps(invW);
    // Stores two floats only, leaving the entry of point i + 2 untouched.
    _mm_storel_pi(reinterpret_cast<__m64*>(out.invW + i), invWf);
    // Lanes 0 and 1 all ones for a point with an outcode.
    const __m128i codes = _mm_shuffle_epi32(code, _MM_SHUFFLE(3, 1, 2, 0));
    const __m128i clippedLanes =
        _mm_andnot_si128(_mm_cmpeq_epi32(codes, _mm_setzero_si128()), _mm_set1_epi32(-1));
    // SSE2 has no blend instruction, so the marker is merged by masks: and-not keeps the snapped
    // value of unclipped lanes, and puts kClippedSnap in the others.
    const __m128i sx = _mm_or_si128(_mm_andnot_si128(clippedLanes, SnapLanes(_mm_cvtpd_ps(xv))),
                                    _mm_and_si128(clippedLanes, _mm_set1_epi32(kClippedSnap)));
    const __m128i sy = SnapLanes(_mm_cvtpd_ps(_mm_sub_pd(_mm_set1_pd(k.height), yv)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out.snapped + 2 * static_cast<size_t>(i)),
                     _mm_unpacklo_epi32(sx, sy));
}

template <bool Ortho>
void ProjectRange(const Projection& view, const float* p, int begin, int end,
                  const ProjectedPoints& where) {
    // Local copies: the stores of the loop cannot reach them, so the constants stay in
    // registers instead of being loaded again for every pair.
    const Projection k = view;
    const ProjectedPoints out = where;
    int i = begin;
    // Takes pairs while two points remain: for points 0 to 6 the steps start at 0, 2 and 4, and
    // ProjectOne does point 6. An empty range runs neither loop.
    for (; i + 2 <= end; i += 2) ProjectTwo<Ortho>(k, p, i, out);
    for (; i < end; ++i) ProjectOne<Ortho>(k, p, i, out);
}

// The same four points at a time in AVX doubles, for processors with AVX2 (chosen at run
// time). AVX2 brings no fused multiply-add, so the operations stay those of ProjectOne.
#define NAVORA_WIDE __attribute__((target("avx2")))

// Same order of additions as the dot lambda of ProjectTwo, for the same bits.
NAVORA_WIDE inline __m256d Dot4(__m256d dx, __m256d dy, __m256d dz, double x, double y, double z) {
    return _mm256_add_pd(
        _mm256_add_pd(_mm256_mul_pd(dx, _mm256_set1_pd(x)), _mm256_mul_pd(dy, _mm256_set1_pd(y))),
        _mm256_mul_pd(dz, _mm256_set1_pd(z)));
}

NAVORA_WIDE inline __m256i CodeBit(__m256d mask, int value) {
    return _mm256_and_si256(_mm256_castpd_si256(mask), _mm256_set1_epi64x(value));
}

template <bool Ortho>
NAVORA_WIDE inline __attribute__((always_inline)) void ProjectFour(const Projection& k,
                                                                   const float* p, int i,
                                                                   const ProjectedPoints& out) {
    const float* a = p + 3 * static_cast<size_t>(i);
    // Collects one component of four points, three floats apart: c = 2 reads a[2], a[5], a[8] and
    // a[11], the last being the final float of the fourth point.
    auto lanes = [a](int c) { return _mm_setr_ps(a[c], a[c + 3], a[c + 6], a[c + 9]); };
    const __m256d dx = _mm256_sub_pd(_mm256_cvtps_pd(lanes(0)), _mm256_set1_pd(k.ex));
    const __m256d dy = _mm256_sub_pd(_mm256_cvtps_pd(lanes(1)), _mm256_set1_pd(k.ey));
    const __m256d dz = _mm256_sub_pd(_mm256_cvtps_pd(lanes(2)), _mm256_set1_pd(k.ez));
    const __m256d ze = Dot4(dx, dy, dz, k.fx, k.fy, k.fz);
    const __m256d X = _mm256_mul_pd(Dot4(dx, dy, dz, k.rx, k.ry, k.rz), _mm256_set1_pd(k.scaleX));
    const __m256d Y = _mm256_mul_pd(Dot4(dx, dy, dz, k.ux, k.uy, k.uz), _mm256_set1_pd(k.scaleY));
    const __m256d W = Ortho ? _mm256_set1_pd(1.0) : ze;
    const __m256d gx = _mm256_mul_pd(_mm256_set1_pd(k.guardX), W);
    const __m256d gy = _mm256_mul_pd(_mm256_set1_pd(k.guardY), W);
    const __m256d ngx = _mm256_mul_pd(_mm256_set1_pd(-k.guardX), W);
    const __m256d ngy = _mm256_mul_pd(_mm256_set1_pd(-k.guardY), W);
    // The _UQ predicates are true for a NaN and the _OQ ones false, which gives the same codes as
    // ProjectOne for coordinates that are not numbers.
    const __m256i code64 = _mm256_or_si256(
        _mm256_or_si256(
            _mm256_or_si256(CodeBit(_mm256_or_pd(_mm256_cmp_pd(ze, _mm256_set1_pd(k.nearZ), _CMP_NGE_UQ),
                                                          _mm256_cmp_pd(ze, _mm256_set1_pd(kInfinity), _CMP_NLT_UQ)),
                                            kNear),
                            CodeBit(_mm256_cmp_pd(X, gx, _CMP_GT_OQ), kRight)),
            _mm256_or_si256(CodeBit(_mm256_cmp_pd(X, ngx, _CMP_LT_OQ), kLeft),
                            CodeBit(_mm256_cmp_pd(Y, gy, _CMP_GT_OQ), kTop))),
        CodeBit(_mm256_cmp_pd(Y, ngy, _CMP_LT_OQ), kBottom));
    // The four codes as 32-bit lanes, then as bytes.
    const __m128i codes = _mm256_castsi256_si128(
        _mm256_permutevar8x32_epi32(code64, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7)));
    const __m128i zero = _mm_setzero_si128();
    // Narrows 32-bit lanes to 16 bits and then to bytes, in point order. The saturation of the
    // packs changes nothing, since all five outcode bits together make 31. The memcpy writes
    // exactly four entries.
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packus_epi32(codes, zero), zero));
    std::memcpy(out.outcode + i, &bytes, 4);
    const __m256d invW = _mm256_div_pd(_mm256_set1_pd(1.0), W);
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d xv = _mm256_add_pd(
        _mm256_set1_pd(k.x0),
        _mm256_mul_pd(_mm256_set1_pd(k.w),
                      _mm256_add_pd(half, _mm256_mul_pd(_mm256_mul_pd(half, X), invW))));
    const __m256d yv = _mm256_add_pd(
        _mm256_set1_pd(k.y0),
        _mm256_mul_pd(_mm256_set1_pd(k.h),
                      _mm256_add_pd(half, _mm256_mul_pd(_mm256_mul_pd(half, Y), invW))));
    const __m256d depth = Ortho ? _mm256_add_pd(_mm256_set1_pd(k.depthConstant),
                                                _mm256_mul_pd(_mm256_set1_pd(k.depthScale), ze))
                                : _mm256_add_pd(_mm256_set1_pd(k.depthConstant),
                                                _mm256_div_pd(_mm256_set1_pd(k.depthScale), ze));
    _mm256_storeu_pd(out.depth + i, depth);
    _mm_storeu_ps(out.invW + i, Ortho ? _mm_set1_ps(1.0f) : _mm256_cvtpd_ps(invW));
    const __m128i clippedLanes = _mm_andnot_si128(_mm_cmpeq_epi32(codes, zero), _mm_set1_epi32(-1));
    const __m128i sx =
        _mm_blendv_epi8(SnapLanes(_mm256_cvtpd_ps(xv)), _mm_set1_epi32(kClippedSnap), clippedLanes);
    const __m128i sy = SnapLanes(_mm256_cvtpd_ps(_mm256_sub_pd(_mm256_set1_pd(k.height), yv)));
    int32_t* s = out.snapped + 2 * static_cast<size_t>(i);
    // Interleaving gives x0 y0 x1 y1 from the low halves and x2 y2 x3 y3 from the high ones, the
    // pair layout of snapped.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s), _mm_unpacklo_epi32(sx, sy));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s + 4), _mm_unpackhi_epi32(sx, sy));
}

template <bool Ortho>
NAVORA_WIDE void ProjectRangeWide(const Projection& view, const float* p, int begin, int end,
                                  const ProjectedPoints& where) {
    const Projection k = view;
    const ProjectedPoints out = where;
    int i = begin;
    // Up to three points remain for ProjectOne: of points 0 to 6, one step takes 0 to 3 and the
    // second loop takes 4, 5 and 6.
    for (; i + 4 <= end; i += 4) ProjectFour<Ortho>(k, p, i, out);
    for (; i < end; ++i) ProjectOne<Ortho>(k, p, i, out);
}

#undef NAVORA_WIDE

}  // namespace

void ProjectPointRange(const Projection& k, const float* points, int begin, int end,
                       const ProjectedPoints& out, LaneWidth width) {
    // Asked once, on the first call, and kept. The wide loop must not run without this check, as
    // its instructions would fault on a processor lacking AVX2.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    const bool wide = hasAvx2 && width == LaneWidth::kWidest;
    // The projection kind is settled here, outside the loops, by choosing a template instance;
    // both widths need an instance for each kind.
    if (k.orthographic) {
        wide ? ProjectRangeWide<true>(k, points, begin, end, out)
             : ProjectRange<true>(k, points, begin, end, out);
    } else {
        wide ? ProjectRangeWide<false>(k, points, begin, end, out)
             : ProjectRange<false>(k, points, begin, end, out);
    }
}

}  // namespace navora::platform::scene
