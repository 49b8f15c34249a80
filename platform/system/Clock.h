// Clock: the millisecond tick counter the library reads, and the manual clock tests step.
//
//   navora::platform::system::ManualClock clock(1000);
//   navora::platform::system::ScopedClock use(clock);   // Navora::Now() now reads `clock`
//   clock.Advance(250);                                   // a quarter second passes
//
// The process has one current clock (a steady clock unless another is installed). Everything
// runs on the host's UI thread, so the current clock is not locked.
#pragma once

#include <cstdint>

namespace navora::platform::system {

// A source of milliseconds. Only differences between readings carry meaning.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on this clock; never decreases.
    virtual uint64_t NowMs() const = 0;
};

// The system tick counter: milliseconds of std::chrono::steady_clock. 64 bits wide, so it
// does not wrap.
class SteadyClock final : public Clock {
public:
    uint64_t NowMs() const override;
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(uint64_t startMs = 0) : nowMs(startMs) {}
    uint64_t NowMs() const override { return nowMs; }
    // Moves the clock forward by ms milliseconds.
    void Advance(uint64_t ms) { nowMs += ms; }
    // Sets the clock to ms; the caller keeps it from running backwards if that matters to it.
    void Set(uint64_t ms) { nowMs = ms; }

private:
    uint64_t nowMs;
};

// The clock the library reads (a process-wide steady clock unless one is installed).
const Clock& CurrentClock();
// Makes `clock` the current clock (not owned; it must outlive its installation) and returns
// the one it replaces. Null restores the steady clock.
const Clock* InstallClock(const Clock* clock);

// Installs a clock for the guard's lifetime and restores the previous one afterwards.
class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock) : previous(InstallClock(&clock)) {}
    ~ScopedClock() { InstallClock(previous); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* previous;  // not owned
};

}  // namespace navora::platform::system
