/*
 * Holds the process-wide clock pointer and falls back to one shared steady clock while it is null.
 */
#include "platform/system/Clock.h"

#include <chrono>

namespace navora::platform::system {

namespace {

const Clock& SystemClock() {
    static const SteadyClock clock;
    return clock;
}

const Clock* g_current = nullptr;  // not owned; null means the steady clock

}  // namespace

uint64_t SteadyClock::NowMs() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

const Clock& CurrentClock() { return g_current != nullptr ? *g_current : SystemClock(); }

const Clock* InstallClock(const Clock* clock) {
    // May be null when nothing was installed; passing that null back later restores the steady
    // clock, so nested installations unwind in reverse order.
    const Clock* previous = g_current;
    g_current = clock;
    return previous;
}

}  // namespace navora::platform::system
