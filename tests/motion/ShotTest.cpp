#include "core/Shot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Navora {
namespace {

// A shot that runs the common timing over `duration` and writes its progress into eye.x.
class TimedShot : public Shot {
public:
    TimedShot(double duration, double easeSpan) : Shot(ShotKind::kTrack), duration_(duration), easeSpan_(easeSpan) {}
    void Begin(CameraOperations*) override {}
    bool Update(double dt, CameraFrame& frame) override {
        const bool finished = BeginStep(duration_, easeSpan_);
        frame.eye.x = progress;
        return EndStep(dt, finished);
    }

private:
    double duration_;
    double easeSpan_;
};

constexpr double kShotPi = 3.141592653589793;

TEST(ShotTimingTest, FirstUpdateWritesTheStartAndTheLastExactlyTheEnd) {
    TimedShot shot(2.0, 1.0);
    CameraFrame frame;
    EXPECT_TRUE(shot.Update(0.5, frame));
    EXPECT_EQ(frame.eye.x, 0.0);
    EXPECT_EQ(shot.GetElapsed(), 0.5);
    EXPECT_TRUE(shot.Update(0.5, frame));
    EXPECT_NEAR(frame.eye.x, (1.0 - std::cos(kShotPi * 0.25)) / 2.0, 1e-12);  // 0.5 s of 2 s, eased
    EXPECT_TRUE(shot.Update(1.0, frame));
    EXPECT_NEAR(frame.eye.x, 0.5, 1e-12);  // 1 s of 2 s
    EXPECT_FALSE(shot.Update(0.1, frame));  // elapsed 2 s reaches the duration
    EXPECT_EQ(frame.eye.x, 1.0);
    EXPECT_EQ(shot.GetProgress(), 1.0);
}

TEST(ShotTimingTest, EaseSpanCompressesTheCurve) {
    TimedShot shot(4.0, 0.5);
    CameraFrame frame;
    shot.Update(1.0, frame);
    shot.Update(1.0, frame);  // elapsed 1 s: 0.25 of the duration, half of the ease span
    EXPECT_NEAR(frame.eye.x, 0.5, 1e-12);
    shot.Update(1.0, frame);  // elapsed 2 s: past the ease span
    EXPECT_EQ(frame.eye.x, 1.0);
}

struct DurationCase {
    const char* name;
    double duration;
};

class ShotDegenerateDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(ShotDegenerateDurationTest, EndsOnTheFirstUpdateWithTheEndView) {
    TimedShot shot(GetParam().duration, 1.0);
    CameraFrame frame;
    EXPECT_FALSE(shot.Update(0.0, frame));
    EXPECT_EQ(frame.eye.x, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Durations, ShotDegenerateDurationTest,
                         ::testing::Values(DurationCase{"Zero", 0.0}, DurationCase{"Negative", -1.0},
                                           DurationCase{"NotANumber", std::numeric_limits<double>::quiet_NaN()}),
                         [](const ::testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Navora
