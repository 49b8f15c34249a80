/*
 * Checks that a manual clock reports exactly what it was told, that scoped guards swap the current
 * clock and restore the previous one, and that the steady clock is monotonic.
 */
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include "core/Stopwatch.h"

namespace navora::platform::system {
namespace {

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    ManualClock clock(250);
    EXPECT_EQ(clock.NowMs(), 250u);
    clock.Advance(1750);
    EXPECT_EQ(clock.NowMs(), 2000u);
    clock.Set(40);
    EXPECT_EQ(clock.NowMs(), 40u);
}

TEST(ClockTest, InstalledClockIsWhatNowReadsAndGuardsNest) {
    ManualClock outer(3000);
    ManualClock inner(7500);
    {
        ScopedClock useOuter(outer);
        EXPECT_DOUBLE_EQ(Navora::Now(), 3.0);  // 3000 ms / 1000
        {
            ScopedClock useInner(inner);
            EXPECT_EQ(&CurrentClock(), &inner);
            EXPECT_DOUBLE_EQ(Navora::Now(), 7.5);
        }
        EXPECT_EQ(&CurrentClock(), &outer);
    }
    // Neither local clock may stay installed, or later reads would use a destroyed object.
    EXPECT_NE(&CurrentClock(), &outer);
    EXPECT_NE(&CurrentClock(), &inner);
}

TEST(ClockTest, SteadyClockNeverRunsBackwards) {
    SteadyClock clock;
    const uint64_t first = clock.NowMs();
    const uint64_t second = clock.NowMs();
    // Equal readings pass, since both calls can fall within one millisecond.
    EXPECT_LE(first, second);
}

}  // namespace
}  // namespace navora::platform::system
