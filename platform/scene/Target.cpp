/*
 * Allocates, clears and reads back two parallel arrays, colour and depth, both indexed by row *
 * width + column. Resize sets the dimensions and array lengths together, and the other methods
 * bound their indices by those dimensions. ClearRows fills colour through FillWords, which picks a
 * vector width for the processor, while ReadBack takes each pixel through At and so inherits its
 * bounds check.
 */
#include "platform/scene/Target.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace navora::platform::scene {
namespace {

void FillWordsBaseline(uint32_t* out, size_t n, uint32_t value) {
    size_t i = 0;
    // Scalar stores up to a 16-byte boundary, then four vector stores a step.
    for (; i < n && (reinterpret_cast<uintptr_t>(out + i) & 15) != 0; ++i) out[i] = value;
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 16 <= n; i += 16) {
        __m128i* p = reinterpret_cast<__m128i*>(out + i);
        _mm_store_si128(p, v);
        _mm_store_si128(p + 1, v);
        _mm_store_si128(p + 2, v);
        _mm_store_si128(p + 3, v);
    }
    for (; i + 4 <= n; i += 4) _mm_store_si128(reinterpret_cast<__m128i*>(out + i), v);
    for (; i < n; ++i) out[i] = value;
}

// Built with AVX2 whatever the build flags, so it may run only after the processor check in
// FillWords.
__attribute__((target("avx2"))) void FillWordsWide(uint32_t* out, size_t n, uint32_t value) {
    size_t i = 0;
    // The aligned stores below fault off a 32-byte boundary, so up to seven words go singly first.
    for (; i < n && (reinterpret_cast<uintptr_t>(out + i) & 31) != 0; ++i) out[i] = value;
    const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
    for (; i + 32 <= n; i += 32) {
        __m256i* p = reinterpret_cast<__m256i*>(out + i);
        _mm256_store_si256(p, v);
        _mm256_store_si256(p + 1, v);
        _mm256_store_si256(p + 2, v);
        _mm256_store_si256(p + 3, v);
    }
    // From an aligned start, 45 words split into 32 above, 8 here and 5 singly.
    for (; i + 8 <= n; i += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(out + i), v);
    for (; i < n; ++i) out[i] = value;
}

}  // namespace

void FillWords(uint32_t* out, size_t n, uint32_t value) {
    // Queried once, on the first call; later calls reuse the answer.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2)
        FillWordsWide(out, n, value);
    else
        FillWordsBaseline(out, n, value);
}

void Target::Resize(int w, int h) {
    width = std::clamp(w, 0, kMaxTargetSide);
    height = std::clamp(h, 0, kMaxTargetSide);
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    colour.assign(n, 0u);
    depth.assign(n, 0.0f);
}

void Target::ClearRows(int begin, int end, Rgba8 c) {
    begin = std::clamp(begin, 0, height);
    // Uses the clamped begin as lower bound, so a reversed range becomes empty: with height 100,
    // [90, 120) gives 90 to 100 and [50, 20) gives nothing.
    end = std::clamp(end, begin, height);
    const size_t first = static_cast<size_t>(begin) * width;
    const size_t n = static_cast<size_t>(end - begin) * width;
    if (n == 0)
        return;
    FillWords(colour.data() + first, n, PackRgba(c));
    // The far key is 0.0f: all bits clear.
    std::memset(depth.data() + first, 0, n * sizeof(float));
}

Rgba8 Target::At(int x, int rowFromTop) const {
    if (x < 0 || rowFromTop < 0 || x >= width || rowFromTop >= height)
        return {};
    return UnpackRgba(colour[static_cast<size_t>(rowFromTop) * width + x]);
}

void Target::ReadBack(int x, int y, int w, int h, uint8_t* out) const {
    if (out == nullptr || w <= 0 || h <= 0)
        return;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const Rgba8 c = At(x + col, y + row);
            // Output rows are packed w pixels wide, independent of the target's width.
            uint8_t* o = out + (static_cast<size_t>(row) * w + col) * 4;
            o[0] = c.r;
            o[1] = c.g;
            o[2] = c.b;
            o[3] = c.a;
        }
    }
}

}  // namespace navora::platform::scene
