// A manual clock installed for one test; time only moves when the test advances it.
#pragma once

#include <gtest/gtest.h>

#include "platform/system/Clock.h"

namespace Navora::testing {

class ManualClockTest : public ::testing::Test {
protected:
    // Starts well away from 0: a stopwatch restarted at clock time 0 counts as never started.
    static constexpr uint64_t kStartMs = 1000000;

    navora::platform::system::ManualClock clock{kStartMs};
    navora::platform::system::ScopedClock useClock{clock};
};

}  // namespace Navora::testing
