// CallLog: the record of every call made to a database, for tests to read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace navora::platform::scene {

struct CallRecord {
    std::string call;       // "OpenSegment", "SetVisibility", ...
    std::string arguments;  // the arguments as text
    bool noOp = false;      // the call changed nothing (over-closing, a missing segment, ...)
};

class CallLog {
public:
    // When more than `limit` records pile up (a long-running host), the older half is dropped.
    explicit CallLog(size_t limit = 1u << 16) : limit_(limit < 2 ? 2 : limit) {}

    void Add(std::string_view call, std::string arguments, bool noOp = false) {
        if (!enabled_)
            return;
        if (records_.size() >= limit_) {
            records_.erase(records_.begin(),
                           records_.begin() + static_cast<std::ptrdiff_t>(limit_ / 2));
        }
        records_.push_back({std::string(call), std::move(arguments), noOp});
    }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Callers test this before they build the arguments' text.
    bool Enabled() const { return enabled_; }
    void Clear() { records_.clear(); }
    const std::vector<CallRecord>& Records() const { return records_; }

    // How many records name the call (and, when given, carry exactly these arguments).
    size_t Count(std::string_view call) const {
        size_t n = 0;
        for (const CallRecord& r : records_) n += r.call == call ? 1 : 0;
        return n;
    }
    size_t Count(std::string_view call, std::string_view arguments) const {
        size_t n = 0;
        for (const CallRecord& r : records_)
            n += r.call == call && r.arguments == arguments ? 1 : 0;
        return n;
    }
    size_t NoOpCount(std::string_view call) const {
        size_t n = 0;
        for (const CallRecord& r : records_) n += r.call == call && r.noOp ? 1 : 0;
        return n;
    }

private:
    std::vector<CallRecord> records_;
    size_t limit_;
    bool enabled_ = true;
};

}  // namespace navora::platform::scene
