/*
 * Checks a single tween: its curve, its running state and its copies. Animate sets the range and
 * starts it, and Update adds the clock time since the previous reading to elapsed and returns the
 * value there. A stopped tween reads its end value, whether it ran out, was set by SetValue or was
 * never started.
 */
#include "core/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/ManualClockFixture.h"

namespace Navora {
namespace {

constexpr double kTweenPi = 3.141592653589793;

// The sine ease-in-out written through the identity sin((t - 1/2) pi) = -cos(t pi).
double SmoothReference(double t) { return (1.0 - std::cos(kTweenPi * t)) / 2.0; }

struct TweenCase {
    const char* name;
    int32_t easing;
    double from;
    double to;
    double duration;
    uint64_t advanceMs;  // clock time between Animate and the first Update
    double expected;
    bool runningAfter;
};

// Takes WithParamInterface and not TestWithParam, because the clock fixture already brings the
// gtest Test base. The leading :: is needed too: inside Navora, plain testing means
// Navora::testing.
class TweenCurveTest : public testing::ManualClockTest,
                       public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenCurveTest, FirstUpdateReadsTheCurve) {
    const TweenCase& c = GetParam();
    Tween tween;
    tween.Animate(c.from, c.to, c.duration, c.easing);
    clock.Advance(c.advanceMs);
    EXPECT_NEAR(tween.Update(), c.expected, 1e-12);
    EXPECT_EQ(tween.IsRunning(), c.runningAfter);
}

// For example, LinearQuarter gives 2 + (6 - 2) * 0.25 / 1 = 3, and SmoothQuarter is 500 ms of 2 s,
// so t = 0.25 and the value is about 0.146. With a duration of 0, an elapsed time of 0 does not
// exceed it and reads the start; 1 ms later the tween has ended.
INSTANTIATE_TEST_SUITE_P(
    Curves, TweenCurveTest,
    ::testing::Values(
        // Linear: from + (to - from) * e / d.
        TweenCase{"LinearAtZero", kTweenLinear, 2.0, 6.0, 1.0, 0, 2.0, true},
        TweenCase{"LinearQuarter", kTweenLinear, 2.0, 6.0, 1.0, 250, 3.0, true},
        TweenCase{"LinearMiddle", kTweenLinear, 2.0, 6.0, 1.0, 500, 4.0, true},
        // At exactly the duration the value is `to` and the tween still runs (it stops once
        // the duration is exceeded).
        TweenCase{"LinearAtEnd", kTweenLinear, 2.0, 6.0, 1.0, 1000, 6.0, true},
        TweenCase{"LinearPastEnd", kTweenLinear, 2.0, 6.0, 1.0, 1001, 6.0, false},
        TweenCase{"DurationZeroSameTick", kTweenLinear, 2.0, 6.0, 0.0, 0, 2.0, true},
        TweenCase{"DurationZeroLater", kTweenLinear, 2.0, 6.0, 0.0, 1, 6.0, false},
        TweenCase{"SmoothQuarter", kTweenSmooth, 0.0, 1.0, 2.0, 500, SmoothReference(0.25), true},
        TweenCase{"SmoothMiddle", kTweenSmooth, 0.0, 1.0, 2.0, 1000, 0.5, true},
        TweenCase{"SmoothDescending", kTweenSmooth, 10.0, 0.0, 1.0, 750, 10.0 - 10.0 * SmoothReference(0.75), true},
        // Any easing other than 1 is linear.
        TweenCase{"UnknownEasingIsLinear", 7, 0.0, 8.0, 1.0, 250, 2.0, true}),
    [](const ::testing::TestParamInfo<TweenCase>& info) { return info.param.name; });

using TweenStateTest = testing::ManualClockTest;

TEST_F(TweenStateTest, NeverStartedTweenReadsTo) {
    Tween tween(3.0, 9.0, 1.0, kTweenLinear);
    clock.Advance(500);
    // The 500 ms have no effect, since time counts only for a running tween.
    EXPECT_EQ(tween.Update(), 9.0);
    EXPECT_FALSE(tween.IsRunning());
}

TEST_F(TweenStateTest, ElapsedAccumulatesAcrossUpdates) {
    Tween tween;
    tween.Animate(0.0, 10.0, 1.0, kTweenLinear);
    clock.Advance(200);
    EXPECT_NEAR(tween.Update(), 2.0, 1e-12);
    clock.Advance(300);
    EXPECT_NEAR(tween.Update(), 5.0, 1e-12);  // 0.2 s + 0.3 s of 1 s
    EXPECT_NEAR(tween.elapsed, 0.5, 1e-12);
}

TEST_F(TweenStateTest, SetValueStopsAndHoldsTheValue) {
    Tween tween;
    tween.Animate(0.0, 10.0, 1.0, kTweenLinear);
    clock.Advance(100);
    // The 100 ms that passed are dropped: elapsed returns to 0 and the old range no longer
    // matters.
    tween.SetValue(4.5);
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_EQ(tween.elapsed, 0.0);
    EXPECT_EQ(tween.Update(), 4.5);
}

TEST_F(TweenStateTest, ConfigureDoesNotStartAndStartRestartsFromZero) {
    Tween tween;
    tween.Configure(1.0, 5.0, 1.0, kTweenLinear);
    EXPECT_FALSE(tween.IsRunning());
    tween.Start();
    clock.Advance(500);
    // Half of the 1 s duration: 1 + (5 - 1) * 0.5 = 3.
    EXPECT_NEAR(tween.Update(), 3.0, 1e-12);
    tween.Start();
    EXPECT_NEAR(tween.Update(), 1.0, 1e-12);  // elapsed back to 0
}

TEST(TweenCopyTest, ScaledAndShiftedCopiesChangeOnlyFromAndTo) {
    const Tween tween(2.0, 6.0, 1.5, kTweenSmooth);
    // Scaling multiplies both ends, 2 to 1 and 6 to 3, while duration and easing carry over
    // unchanged.
    const Tween scaled = tween.Scaled(0.5);
    const Tween plus = tween.Plus(3.0);
    const Tween minus = tween.Minus(1.0);
    EXPECT_EQ(scaled.from, 1.0);
    EXPECT_EQ(scaled.to, 3.0);
    EXPECT_EQ(plus.from, 5.0);
    EXPECT_EQ(plus.to, 9.0);
    EXPECT_EQ(minus.from, 1.0);
    EXPECT_EQ(minus.to, 5.0);
    EXPECT_EQ(scaled.duration, 1.5);
    EXPECT_EQ(minus.easing, kTweenSmooth);
    EXPECT_EQ(tween.from, 2.0);  // the original is left alone
}

}  // namespace
}  // namespace Navora
