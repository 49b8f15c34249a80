// Per-pixel colour arithmetic of the rasteriser in SSE2 lanes, one channel a lane (r, g, b, a
// in lanes 0..3). The operations are those of the one-channel-at-a-time form, in the same
// order and without fused multiply-adds, so every result is bit for bit that form's:
//   opaque:      byte(c)                                      (alpha 255)
//   source over: byte(c a + d / 255 (1 - a)) for r, g, b and byte(a + d / 255 (1 - a)),
// with d the destination byte and byte(v) = (uint8) (clamp(v, 0, 1) * 255 + 0.5).
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace navora::platform::scene {

// The four channels of a packed pixel as floats 0..255.
inline __m128 UnpackChannels(uint32_t pixel) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(pixel));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

// byte(v) of each lane, packed R, G, B, A. A lane that is not a number gives 0, as the
// scalar conversion of its clamped value does.
inline uint32_t PackChannels(__m128 v) {
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i i = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)),
                                                  _mm_set1_ps(0.5f)));
    const __m128i words = _mm_packs_epi32(i, i);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

// A colour of alpha >= 1 over anything.
inline uint32_t PackOpaque(__m128 colour) {
    return PackChannels(colour) | 0xff000000u;
}

// The parts of a source-over blend fixed by the colour (straight r, g, b, a; 0 < a < 1, a in
// lane 3): the source term (c a, c a, c a, a) and the weight 1 - a of what lies under it.
struct SourceOver {
    __m128 source;
    __m128 keep;
};
inline SourceOver MakeSourceOver(__m128 colour) {
    const __m128 a = _mm_shuffle_ps(colour, colour, _MM_SHUFFLE(3, 3, 3, 3));
    // (a, a, a, 1): lane 3 of the source term is a itself.
    const __m128 weight = _mm_castsi128_ps(
        _mm_or_si128(_mm_and_si128(_mm_castps_si128(a), _mm_setr_epi32(-1, -1, -1, 0)),
                     _mm_setr_epi32(0, 0, 0, 0x3f800000)));
    return {_mm_mul_ps(colour, weight), _mm_sub_ps(_mm_set1_ps(1.0f), a)};
}
inline uint32_t BlendOver(const SourceOver& s, uint32_t under) {
    const __m128 below =
        _mm_mul_ps(_mm_mul_ps(UnpackChannels(under), _mm_set1_ps(1.0f / 255.0f)), s.keep);
    return PackChannels(_mm_add_ps(s.source, below));
}

// Colour over the packed pixel `under`.
inline uint32_t BlendOver(__m128 colour, uint32_t under) {
    return BlendOver(MakeSourceOver(colour), under);
}

}  // namespace navora::platform::scene
