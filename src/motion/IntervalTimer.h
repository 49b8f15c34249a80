// IntervalTimer: a one-shot or repeating timer with a virtual callback.
//
//   class BlinkTimer : public Navora::IntervalTimer {
//       void OnTimer() override { /* redraw */ }
//   };
//   blink.Start(0.5, true);   // fires from the host's TimerService::Pump every 0.5 s
//
// Timers run on the current platform timer service; a process-wide registry maps the
// service's timer ids to the timers' registration records.
#pragma once

#include <cstdint>
#include <memory>

namespace Navora {

class IntervalTimer {
public:
    IntervalTimer();
    // Stops the timer and deletes its record.
    virtual ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    // Called when the timer fires; a one-shot timer is already stopped, so it may start again.
    virtual void OnTimer() = 0;

    // Stops the timer if it runs, then asks the timer service for a timer of seconds * 1000
    // milliseconds (truncated). False when the service refuses, or for a negative or
    // non-finite interval; the timer then stays stopped.
    bool Start(double seconds, bool repeat);
    // Stops the timer; a stopped timer never calls back.
    void Stop();
    bool IsRunning() const;

    // The registration record: what the registry maps a timer id to.
    struct Record;

private:
    std::unique_ptr<Record> timerRecord;  // owned; created by the constructor
};

}  // namespace Navora
