// The rasteriser's colour arithmetic in SSE2 lanes against the one-channel-at-a-time formula
// it stands for: byte(v) = (uint8) (clamp(v, 0, 1) * 255 + 0.5) of c for an opaque colour,
// and of c a + d / 255 (1 - a) (alpha: a + d / 255 (1 - a)) over a destination byte d. The
// lanes must give the same bytes bit for bit, for every destination byte and a table of
// colours and alphas.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/RasteriserBlend.h"
#include "platform/scene/Target.h"

namespace navora::platform::scene {
namespace {

uint8_t ByteOf(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

uint32_t OverByFormula(const float c[4], uint32_t under) {
    const Rgba8 d = UnpackRgba(under);
    const float a = c[3], k = 1.0f / 255.0f;
    return PackRgba({ByteOf(c[0] * a + d.r * k * (1 - a)), ByteOf(c[1] * a + d.g * k * (1 - a)),
                     ByteOf(c[2] * a + d.b * k * (1 - a)), ByteOf(a + d.a * k * (1 - a))});
}

struct ColourCase {
    const char* name;
    float r, g, b;
};

class LaneBlend : public ::testing::TestWithParam<ColourCase> {};

// Alphas from the edges of the open interval, round byte values and values that fall on a
// half step of 1/255 (where rounding decides).
const float kAlphas[] = {1e-6f,         1.0f / 255.0f, 0.2f,          0.5f, 127.5f / 255.0f,
                         0.8f,          0.999f,        254.0f / 255.0f, 0.99999994f};

TEST_P(LaneBlend, SourceOverMatchesTheFormulaForEveryDestinationByte) {
    const ColourCase& c = GetParam();
    int wrong = 0;
    for (const float a : kAlphas) {
        const float colour[4] = {c.r, c.g, c.b, a};
        const __m128 lanes = _mm_loadu_ps(colour);
        const SourceOver made = MakeSourceOver(lanes);
        for (int d = 0; d < 256; ++d) {
            // Each channel a different byte, so that lanes cannot be swapped unnoticed.
            const uint32_t under = PackRgba({static_cast<uint8_t>(d), static_cast<uint8_t>(255 - d),
                                             static_cast<uint8_t>((d * 37) & 255),
                                             static_cast<uint8_t>((d * 101 + 7) & 255)});
            const uint32_t expected = OverByFormula(colour, under);
            wrong += BlendOver(lanes, under) != expected;
            wrong += BlendOver(made, under) != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_P(LaneBlend, OpaqueMatchesTheFormula) {
    const ColourCase& c = GetParam();
    const float colour[4] = {c.r, c.g, c.b, 1.0f};
    const uint32_t expected = PackRgba({ByteOf(c.r), ByteOf(c.g), ByteOf(c.b), 255});
    EXPECT_EQ(PackOpaque(_mm_loadu_ps(colour)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, LaneBlend,
    ::testing::Values(ColourCase{"Black", 0.0f, 0.0f, 0.0f}, ColourCase{"White", 1.0f, 1.0f, 1.0f},
                      ColourCase{"Primaries", 1.0f, 0.0f, 0.5f},
                      ColourCase{"HalfSteps", 0.5f / 255.0f, 127.5f / 255.0f, 254.5f / 255.0f},
                      ColourCase{"Lit", 0.8f * 0.37f, 0.7f * 0.37f, 0.4f * 0.37f},
                      ColourCase{"OutOfRange", -0.25f, 1.5f, 1.0000001f},
                      ColourCase{"Tiny", 1e-7f, 2e-3f, 0.999999f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LaneBlend, UnpackAndPackRoundTripEveryByte) {
    for (int v = 0; v < 256; ++v) {
        const uint32_t p = PackRgba({static_cast<uint8_t>(v), static_cast<uint8_t>(255 - v),
                                     static_cast<uint8_t>(v ^ 0x5a), static_cast<uint8_t>(v / 2)});
        const __m128 unit = _mm_mul_ps(UnpackChannels(p), _mm_set1_ps(1.0f / 255.0f));
        ASSERT_EQ(PackChannels(unit), p) << v;
    }
}

}  // namespace
}  // namespace navora::platform::scene
