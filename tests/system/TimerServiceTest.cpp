/*
 * Drives a TimerService by hand: a test starts timers, advances a manual clock and calls Pump,
 * which runs the callbacks that are due and returns how many ran. Advancing the clock fires
 * nothing by itself. The clock starts at 10000 ms, so a timer of 500 ms is due at 10500. Several
 * tests call back into the service from a running callback, to fix what Stop, Start, IsActive and
 * Pump do in the middle of a pump.
 */
#include "platform/system/TimerService.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/system/Clock.h"

namespace navora::platform::system {
namespace {

// Member order matters: the clock must exist before ScopedClock refers to it, and it is destroyed
// after both the scope and the timers.
class TimerServiceTest : public ::testing::Test {
protected:
    ManualClock clock{10000};
    ScopedClock useClock{clock};
    TimerService timers;
    std::vector<uint32_t> fired;

    // The callback keeps a pointer to the fixture and appends its id, so the vector shows the
    // order of calls as well as their number.
    TimerService::Callback Record() {
        return [this](uint32_t id) { fired.push_back(id); };
    }
};

TEST_F(TimerServiceTest, FiresOnlyWhenPumpedAfterItsInterval) {
    const uint32_t id = timers.Start(500, Record(), /*repeat=*/false);
    ASSERT_NE(id, 0u);
    clock.Advance(499);
    EXPECT_EQ(timers.Pump(), 0u);
    clock.Advance(1);
    EXPECT_EQ(timers.Pump(), 1u);
    // Ten times the interval passes, yet the one-shot timer stays at its single firing.
    clock.Advance(5000);
    timers.Pump();
    EXPECT_EQ(fired, std::vector<uint32_t>({id}));
    EXPECT_FALSE(timers.IsActive(id));
}

TEST_F(TimerServiceTest, RepeatingTimerIsRearmedFromThePumpTime) {
    const uint32_t id = timers.Start(100, Record());
    clock.Advance(100);
    timers.Pump();  // fires at 10100, next due 10200
    clock.Advance(150);
    timers.Pump();  // 10250: fires, next due 10350 (once per pump, however late)
    clock.Advance(99);
    timers.Pump();  // 10349: not yet
    clock.Advance(1);
    timers.Pump();  // 10350
    EXPECT_EQ(fired, std::vector<uint32_t>({id, id, id}));
    // The last pump ran at 10350, so the next due time is 10350 + 100.
    EXPECT_EQ(timers.NextDueMs(), std::optional<uint64_t>(10450));
}

TEST_F(TimerServiceTest, OneShotTimerIsGoneBeforeItsCallbackRuns) {
    bool activeInside = true;
    uint32_t id = 0;
    // The callback captures id by reference because Start has not returned it yet; it is read only
    // during Pump, when it is set. The flag starts as true, so a callback that never ran would
    // fail the test.
    id = timers.Start(10, [&](uint32_t) { activeInside = timers.IsActive(id); }, false);
    clock.Advance(10);
    timers.Pump();
    EXPECT_FALSE(activeInside);
}

TEST_F(TimerServiceTest, DueTimersFireInOrderOfDueTime) {
    const uint32_t late = timers.Start(300, Record(), false);
    const uint32_t early = timers.Start(100, Record(), false);
    const uint32_t middle = timers.Start(200, Record(), false);
    clock.Advance(1000);
    EXPECT_EQ(timers.Pump(), 3u);
    EXPECT_EQ(fired, std::vector<uint32_t>({early, middle, late}));
}

TEST_F(TimerServiceTest, TimerStoppedByAnEarlierCallbackInTheSamePumpNeverCallsBack) {
    uint32_t victim = 0;
    const uint32_t killer = timers.Start(100, [&](uint32_t id) {
        fired.push_back(id);
        // The victim is already due at 10200 with the clock at 10500, yet Stop still finds it
        // active. Pump must therefore honour stops made after it began.
        EXPECT_TRUE(timers.Stop(victim));
    });
    victim = timers.Start(200, Record());
    clock.Advance(500);  // both due; the killer is due first
    timers.Pump();
    EXPECT_EQ(fired, std::vector<uint32_t>({killer}));
    EXPECT_FALSE(timers.IsActive(victim));
}

TEST_F(TimerServiceTest, TimerStartedByACallbackWaitsForALaterPump) {
    uint32_t child = 0;
    // An interval of 0 makes the child due at once, at 10100, but the running pump leaves it
    // alone. The second Pump fires it without any advance of the clock.
    timers.Start(100, [&](uint32_t) { child = timers.Start(0, Record(), false); }, false);
    clock.Advance(100);
    timers.Pump();
    EXPECT_TRUE(fired.empty());
    timers.Pump();
    EXPECT_EQ(fired, std::vector<uint32_t>({child}));
}

TEST_F(TimerServiceTest, PumpFromInsideACallbackDoesNothing) {
    // Starts at a value Pump would not return here, so the 0 checked below proves that the nested
    // call took place.
    size_t nested = 99;
    timers.Start(10, [&](uint32_t) { nested = timers.Pump(); });
    timers.Start(10, Record());
    clock.Advance(10);
    EXPECT_EQ(timers.Pump(), 2u);
    EXPECT_EQ(nested, 0u);
    // Two callbacks ran, but only the second one records its id.
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerServiceTest, RefusesWithoutCallbackOrWhenFull) {
    // Id 0 means that no timer was started, so a valid timer never has it.
    EXPECT_EQ(timers.Start(10, TimerService::Callback{}), 0u);
    timers.SetCapacity(1);
    EXPECT_NE(timers.Start(10, Record()), 0u);
    EXPECT_EQ(timers.Start(10, Record()), 0u);
    EXPECT_EQ(timers.ActiveCount(), 1u);
}

TEST_F(TimerServiceTest, StopOfUnknownIdIsRefusedAndIdsAreDistinct) {
    const uint32_t a = timers.Start(10, Record());
    const uint32_t b = timers.Start(10, Record());
    EXPECT_NE(a, b);
    EXPECT_FALSE(timers.Stop(0));
    EXPECT_FALSE(timers.Stop(a + b + 1000));
    EXPECT_TRUE(timers.Stop(a));
    EXPECT_FALSE(timers.Stop(a));
    // With a stopped, b alone sets the next due time: 10000 + 10.
    EXPECT_EQ(timers.NextDueMs(), std::optional<uint64_t>(10010));
    EXPECT_TRUE(timers.Stop(b));
    EXPECT_EQ(timers.NextDueMs(), std::nullopt);
}

}  // namespace
}  // namespace navora::platform::system
