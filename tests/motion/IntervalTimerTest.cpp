/*
 * Drives IntervalTimer on a manual clock and a timer service that the fixture owns, so no test
 * sleeps in real time. Time moves only through Wait, which advances the clock and then pumps the
 * service, and callbacks are expected during that pump. CountingTimer records what happens in
 * OnTimer and can run a hook there, which lets tests stop, delete or restart timers in the middle
 * of a pump.
 */
#include "motion/IntervalTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/system/Clock.h"
#include "platform/system/TimerService.h"

namespace Navora {
namespace {

namespace system = navora::platform::system;

class CountingTimer : public IntervalTimer {
public:
    void OnTimer() override {
        ++fired;
        runningInside = IsRunning();
        if (onTimer) {
            // Runs after the counting, so a hook that reads fired sees the current call included.
            onTimer();
        }
    }
    int fired = 0;
    bool runningInside = false;
    std::function<void()> onTimer;
};

// Members are built from top to bottom and destroyed in reverse, so each scoped guard goes away
// before the clock or service it was given. Keep that order.
class IntervalTimerTest : public ::testing::Test {
protected:
    system::ManualClock clock{50000};
    system::ScopedClock useClock{clock};
    system::TimerService service;
    system::ScopedTimerService useService{service};

    // Makes one advance and one pump, however long the wait. Tests that count repeats therefore
    // call it once per interval.
    void Wait(uint64_t ms) {
        clock.Advance(ms);
        service.Pump();
    }
};

TEST_F(IntervalTimerTest, OneShotFiresOnceAndIsStoppedInsideOnTimer) {
    CountingTimer timer;
    ASSERT_TRUE(timer.Start(0.25, false));
    EXPECT_TRUE(timer.IsRunning());
    Wait(249);
    EXPECT_EQ(timer.fired, 0);
    Wait(1);
    EXPECT_EQ(timer.fired, 1);
    EXPECT_FALSE(timer.runningInside);
    Wait(1000);
    EXPECT_EQ(timer.fired, 1);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

TEST_F(IntervalTimerTest, RepeatingTimerFiresEveryIntervalAndRunsInsideOnTimer) {
    CountingTimer timer;
    ASSERT_TRUE(timer.Start(0.5, true));
    Wait(500);
    Wait(500);
    Wait(500);
    EXPECT_EQ(timer.fired, 3);
    EXPECT_TRUE(timer.runningInside);
}

TEST_F(IntervalTimerTest, StoppedTimerNeverCallsBack) {
    CountingTimer timer;
    ASSERT_TRUE(timer.Start(0.1, true));
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    Wait(1000);
    EXPECT_EQ(timer.fired, 0);
}

TEST_F(IntervalTimerTest, TimerStoppedFromAnotherTimersCallbackInTheSamePumpNeverCallsBack) {
    CountingTimer first;
    CountingTimer second;
    first.onTimer = [&] { second.Stop(); };
    ASSERT_TRUE(first.Start(0.1, false));
    ASSERT_TRUE(second.Start(0.2, false));
    Wait(300);  // both due; the first fires first
    EXPECT_EQ(first.fired, 1);
    EXPECT_EQ(second.fired, 0);
}

TEST_F(IntervalTimerTest, TimerDeletedWhilePendingNeverCallsBack) {
    auto doomed = std::make_unique<CountingTimer>();
    CountingTimer killer;
    // Deletes the other timer while the pump that finds both due is still running. The service
    // must not touch the deleted timer afterwards, either in this pump or in the later one.
    killer.onTimer = [&] { doomed.reset(); };
    ASSERT_TRUE(killer.Start(0.1, false));
    ASSERT_TRUE(doomed->Start(0.2, true));
    Wait(300);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(service.ActiveCount(), 0u);
    Wait(300);
}

TEST_F(IntervalTimerTest, OneShotMayRestartItselfFromOnTimer) {
    CountingTimer timer;
    timer.onTimer = [&] {
        // The count already includes the current call, so calls 1 and 2 restart the timer and call
        // 3 leaves it stopped. The five waits below leave two spare to show that no fourth call
        // comes.
        if (timer.fired < 3) {
            timer.Start(0.1, false);
        }
    };
    ASSERT_TRUE(timer.Start(0.1, false));
    for (int i = 0; i < 5; ++i) {
        Wait(100);
    }
    EXPECT_EQ(timer.fired, 3);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(IntervalTimerTest, StartTruncatesToMillisecondsAndRestarts) {
    CountingTimer timer;
    ASSERT_TRUE(timer.Start(10.0, false));
    ASSERT_TRUE(timer.Start(0.0999, false));  // replaces the first: 99.9 ms truncates to 99
    EXPECT_EQ(service.ActiveCount(), 1u);
    // Tells truncation from rounding: an interval rounded up to 100 ms would not have fired yet.
    Wait(99);
    EXPECT_EQ(timer.fired, 1);
}

TEST_F(IntervalTimerTest, RefusedStartLeavesTheTimerStopped) {
    CountingTimer timer;
    service.SetCapacity(0);
    EXPECT_FALSE(timer.Start(0.1, true));
    EXPECT_FALSE(timer.IsRunning());
    // With room for timers again, the refusals below can only come from the interval itself.
    service.SetCapacity(10);
    EXPECT_FALSE(timer.Start(-1.0, true));
    EXPECT_FALSE(timer.Start(std::numeric_limits<double>::quiet_NaN(), true));
    EXPECT_FALSE(timer.Start(std::numeric_limits<double>::infinity(), true));
    EXPECT_FALSE(timer.IsRunning());
    Wait(1000);
    EXPECT_EQ(timer.fired, 0);
}

}  // namespace
}  // namespace Navora
