#include "platform/system/TimerService.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/system/Clock.h"

namespace navora::platform::system {

namespace {

TimerService* g_current = nullptr;  // not owned; null means the process-wide service

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max()
                                                          : a + b;
}

}  // namespace

uint32_t TimerService::Start(uint64_t intervalMs, Callback callback, bool repeat) {
    if (!callback || timers.size() >= timerCapacity) {
        return 0;
    }
    // Ids are handed out in turn, skipping 0 and any id still in use after a wrap.
    while (nextId == 0 || timers.count(nextId) != 0) {
        ++nextId;
    }
    const uint32_t id = nextId++;
    Timer& timer = timers[id];
    timer.intervalMs = intervalMs;
    timer.dueMs = SaturatingAdd(CurrentClock().NowMs(), intervalMs);
    timer.repeat = repeat;
    timer.callback = std::move(callback);
    return id;
}

bool TimerService::Stop(uint32_t id) { return timers.erase(id) != 0; }

size_t TimerService::Pump() {
    if (pumping) {
        return 0;
    }
    pumping = true;
    const uint64_t now = CurrentClock().NowMs();

    std::vector<std::pair<uint64_t, uint32_t>> due;  // (due time, id)
    for (const auto& [id, timer] : timers) {
        if (timer.dueMs <= now) {
            due.emplace_back(timer.dueMs, id);
        }
    }
    std::sort(due.begin(), due.end());

    size_t fired = 0;
    for (const auto& entry : due) {
        const uint32_t id = entry.second;
        auto it = timers.find(id);
        if (it == timers.end()) {
            continue;  // stopped by an earlier callback of this pump
        }
        // The callback runs from a copy: it may stop its own timer or start others.
        Callback callback = it->second.callback;
        if (it->second.repeat) {
            it->second.dueMs = SaturatingAdd(now, std::max<uint64_t>(it->second.intervalMs, 1));
        } else {
            timers.erase(it);
        }
        callback(id);
        ++fired;
    }
    pumping = false;
    return fired;
}

std::optional<uint64_t> TimerService::NextDueMs() const {
    std::optional<uint64_t> next;
    for (const auto& entry : timers) {
        if (!next || entry.second.dueMs < *next) {
            next = entry.second.dueMs;
        }
    }
    return next;
}

TimerService& CurrentTimerService() {
    static TimerService service;
    return g_current != nullptr ? *g_current : service;
}

TimerService* InstallTimerService(TimerService* service) {
    TimerService* previous = g_current;
    g_current = service;
    return previous;
}

}  // namespace navora::platform::system
