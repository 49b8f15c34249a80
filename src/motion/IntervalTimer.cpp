#include "motion/IntervalTimer.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/system/TimerService.h"

namespace Navora {

namespace system = navora::platform::system;

struct IntervalTimer::Record {
    IntervalTimer* owner = nullptr;  // not owned
    bool repeat = false;
    uint32_t timerId = 0;                     // 0 when not running
    system::TimerService* service = nullptr;  // not owned; the service the timer runs on
};

namespace {

// The process-wide registry of running timers: timer id -> record (not owned). Keyed by the
// service as well, since tests may run timers on services of their own.
struct RegistryKey {
    const system::TimerService* service;
    uint32_t id;
    bool operator==(const RegistryKey&) const = default;
};
struct RegistryKeyHash {
    size_t operator()(const RegistryKey& k) const {
        return std::hash<const void*>()(k.service) ^ (static_cast<size_t>(k.id) * 0x9E3779B97F4A7C15ull);
    }
};

std::unordered_map<RegistryKey, IntervalTimer::Record*, RegistryKeyHash>& Registry() {
    static std::unordered_map<RegistryKey, IntervalTimer::Record*, RegistryKeyHash> registry;
    return registry;
}

void Unregister(IntervalTimer::Record& record) {
    if (record.timerId == 0) {
        return;
    }
    record.service->Stop(record.timerId);
    Registry().erase({record.service, record.timerId});
    record.timerId = 0;
}

// The timer callback: the service calls it with the id of the timer that fired.
void OnSystemTimer(system::TimerService* service, uint32_t id) {
    auto it = Registry().find({service, id});
    if (it == Registry().end()) {
        return;
    }
    IntervalTimer::Record& record = *it->second;
    if (!record.repeat) {
        Unregister(record);
    }
    if (record.owner != nullptr) {
        record.owner->OnTimer();
    }
}

}  // namespace

IntervalTimer::IntervalTimer() : timerRecord(std::make_unique<Record>()) { timerRecord->owner = this; }

IntervalTimer::~IntervalTimer() { Stop(); }

bool IntervalTimer::Start(double seconds, bool repeat) {
    Stop();
    timerRecord->repeat = repeat;
    if (!std::isfinite(seconds) || seconds < 0.0) {
        return false;
    }
    const double ms = seconds * 1000.0;
    const uint64_t intervalMs = ms >= 9.2e18 ? std::numeric_limits<int64_t>::max()
                                             : static_cast<uint64_t>(static_cast<int64_t>(ms));
    system::TimerService* service = &system::CurrentTimerService();
    const uint32_t id =
        service->Start(intervalMs, [service](uint32_t fired) { OnSystemTimer(service, fired); });
    if (id == 0) {
        return false;
    }
    timerRecord->timerId = id;
    timerRecord->service = service;
    Registry()[{service, id}] = timerRecord.get();
    return true;
}

void IntervalTimer::Stop() { Unregister(*timerRecord); }

bool IntervalTimer::IsRunning() const { return timerRecord != nullptr && timerRecord->timerId != 0; }

}  // namespace Navora
