/*
 * Checks Ramp01 and Smooth01 in two ways: against a table of expected values, and by the shape of
 * Smooth01 across its whole range. Each table row sends one x with its bounds through both
 * functions, so its two expected values must belong to the same input.
 */
#include "core/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Navora {
namespace {

constexpr double kPi = 3.141592653589793;

struct EasingCase {
    const char* name;
    double x;
    double lo;
    double hi;
    double ramp;    // (x - lo) / (hi - lo), clamped
    double smooth;  // (1 - cos(pi * ramp)) / 2, the same curve through another identity
};

class EasingCurveTest : public ::testing::TestWithParam<EasingCase> {};

TEST_P(EasingCurveTest, MatchesTheClampedCurves) {
    const EasingCase& c = GetParam();
    EXPECT_NEAR(Ramp01(c.x, c.lo, c.hi), c.ramp, 1e-12);
    EXPECT_NEAR(Smooth01(c.x, c.lo, c.hi), c.smooth, 1e-12);
}

// Each row's name becomes part of its test's name, so it must be unique. Quarter: 0.5 / 2 gives a
// ramp of 0.25, and (1 - 0.7071) / 2 a smooth value of about 0.1464.
INSTANTIATE_TEST_SUITE_P(
    Bounds, EasingCurveTest,
    ::testing::Values(EasingCase{"BelowLo", -1.0, 0.0, 2.0, 0.0, 0.0},
                      EasingCase{"AtLo", 0.0, 0.0, 2.0, 0.0, 0.0},
                      EasingCase{"Quarter", 0.5, 0.0, 2.0, 0.25, (1.0 - std::cos(kPi * 0.25)) / 2.0},
                      EasingCase{"Middle", 3.0, 2.0, 4.0, 0.5, 0.5},
                      EasingCase{"AtHi", 4.0, 2.0, 4.0, 1.0, 1.0},
                      EasingCase{"AboveHi", 9.0, 2.0, 4.0, 1.0, 1.0},
                      // Equal bounds: a step at lo, with no division by zero.
                      EasingCase{"EqualBoundsBelow", 0.9, 1.0, 1.0, 0.0, 0.0},
                      EasingCase{"EqualBoundsAbove", 1.1, 1.0, 1.0, 1.0, 1.0}),
    [](const ::testing::TestParamInfo<EasingCase>& info) { return info.param.name; });

TEST(EasingPropertyTest, SmoothIsMonotonicAndMirrorSymmetric) {
    double previous = 0.0;
    for (int i = 0; i <= 100; ++i) {
        const double x = i / 100.0;
        const double s = Smooth01(x, 0.0, 1.0);
        // Equal neighbours pass, so a flat stretch is allowed but a drop is not.
        EXPECT_GE(s, previous);
        EXPECT_NEAR(s + Smooth01(1.0 - x, 0.0, 1.0), 1.0, 1e-12);
        previous = s;
    }
}

}  // namespace
}  // namespace Navora
