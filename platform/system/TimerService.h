// TimerService: windowless timers delivered through the host's event loop.
//
//   TimerService& timers = CurrentTimerService();
//   uint32_t id = timers.Start(500, [](uint32_t) { /* ... */ });   // every 0.5 s
//   ...                       // each turn of the host's loop:
//   timers.Pump();            // fires every timer whose time has passed on the current clock
//   timers.Stop(id);
//
// Nothing fires on its own: a timer calls back only from Pump. A stopped timer never calls
// back, also when it is stopped from inside another timer's callback during the same Pump.
// All calls come from the host's UI thread; nothing is locked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace navora::platform::system {

class TimerService {
public:
    using Callback = std::function<void(uint32_t id)>;

    // Room for as many timers as a process may hold at once by default.
    static constexpr size_t kDefaultCapacity = 10000;

    TimerService() = default;
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    // Starts a timer that fires `intervalMs` milliseconds after now on the current clock, and
    // again every `intervalMs` when `repeat` is set (a one-shot timer is gone before its
    // callback runs). Returns its id, never 0, or 0 when refused: no callback, or the
    // service is full.
    uint32_t Start(uint64_t intervalMs, Callback callback, bool repeat = true);
    // Stops a timer; false when no timer has that id.
    bool Stop(uint32_t id);
    bool IsActive(uint32_t id) const { return timers.count(id) != 0; }
    size_t ActiveCount() const { return timers.size(); }

    // Fires, in order of due time (then of id), every timer due at the current clock time.
    // Each timer fires at most once per Pump; a repeating one is re-armed one interval after
    // the pump time. Timers started by a callback wait for a later Pump. A Pump called from
    // inside a callback does nothing. Returns the number of callbacks made.
    size_t Pump();
    // Clock time (ms) at which the next timer falls due, if any timer runs.
    std::optional<uint64_t> NextDueMs() const;

    // Largest number of timers running at once; Start refuses beyond it.
    void SetCapacity(size_t capacity) { timerCapacity = capacity; }

private:
    struct Timer {
        uint64_t intervalMs = 0;
        uint64_t dueMs = 0;
        bool repeat = true;
        Callback callback;
    };

    std::map<uint32_t, Timer> timers;
    uint32_t nextId = 1;
    size_t timerCapacity = kDefaultCapacity;
    bool pumping = false;
};

// The timer service the library's interval timers use (a process-wide one unless another is
// installed).
TimerService& CurrentTimerService();
// Makes `service` current (not owned; it must outlive its installation and every timer started
// on it) and returns the one it replaces. Null restores the process-wide service.
TimerService* InstallTimerService(TimerService* service);

// Installs a timer service for the guard's lifetime and restores the previous one afterwards.
class ScopedTimerService {
public:
    explicit ScopedTimerService(TimerService& service) : previous(InstallTimerService(&service)) {}
    ~ScopedTimerService() { InstallTimerService(previous); }
    ScopedTimerService(const ScopedTimerService&) = delete;
    ScopedTimerService& operator=(const ScopedTimerService&) = delete;

private:
    TimerService* previous;  // not owned
};

}  // namespace navora::platform::system
