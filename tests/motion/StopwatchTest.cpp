/*
 * Times steps on a manually advanced clock: Restart marks the start, and Update writes the seconds
 * since that mark to delta and adds them to total. A step is therefore timed by one Restart and
 * one Update.
 */
#include "core/Stopwatch.h"

#include <gtest/gtest.h>

#include "support/ManualClockFixture.h"

namespace Navora {
namespace {

using StopwatchTest = testing::ManualClockTest;

TEST_F(StopwatchTest, UpdateBeforeAnyRestartYieldsZeroDelta) {
    Stopwatch watch;
    clock.Advance(5000);
    watch.Update();
    EXPECT_EQ(watch.delta, 0.0);
    EXPECT_EQ(watch.now, 0.0);
    EXPECT_EQ(watch.total, 0.0);
}

TEST_F(StopwatchTest, MeasuresStepsInSecondsAndSumsThem) {
    Stopwatch watch;
    watch.Restart();
    EXPECT_DOUBLE_EQ(watch.start, kStartMs / 1000.0);
    clock.Advance(250);
    watch.Update();
    EXPECT_NEAR(watch.delta, 0.25, 1e-9);
    watch.Restart();
    clock.Advance(40);
    watch.Update();
    EXPECT_NEAR(watch.delta, 0.04, 1e-9);
    // The second Restart moves the mark but keeps the running total: 0.25 s + 0.04 s = 0.29 s.
    EXPECT_NEAR(watch.total, 0.29, 1e-9);
}

TEST_F(StopwatchTest, UpdateDoesNotMoveStart) {
    Stopwatch watch;
    watch.Restart();
    clock.Advance(100);
    watch.Update();
    clock.Advance(100);
    watch.Update();  // measured from the same start: 0.2 s
    EXPECT_NEAR(watch.delta, 0.2, 1e-9);
    // The updates add 0.1 s and then 0.2 s, so total counts the first 100 ms twice.
    EXPECT_NEAR(watch.total, 0.3, 1e-9);
}

TEST_F(StopwatchTest, ResetClearsEverything) {
    Stopwatch watch;
    watch.Restart();
    clock.Advance(100);
    watch.Update();
    watch.Reset();
    EXPECT_EQ(watch.total, 0.0);
    EXPECT_EQ(watch.delta, 0.0);
    EXPECT_EQ(watch.start, 0.0);
    EXPECT_EQ(watch.now, 0.0);
}

}  // namespace
}  // namespace Navora
