/*
 * Routes messages to one process-wide sink, held as an atomic pointer that falls back to standard
 * error while null.
 */
#include "platform/system/MessageSink.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace navora::platform::system {

namespace {
std::atomic<MessageSink*> installedSink{nullptr};  // not owned
}  // namespace

void StandardErrorSink::Show(std::string_view caption, std::string_view text, int /*style*/) {
    std::string line;
    line.reserve(caption.size() + text.size() + 3);
    line.append(caption).append(": ").append(text).push_back('\n');
    // One write for the finished line, so that other stdio output cannot land inside it.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

MessageSink& CurrentMessageSink() {
    static StandardErrorSink standardError;
    // Loaded once, so the test and the dereference see the same pointer.
    MessageSink* sink = installedSink.load();
    return sink ? *sink : standardError;
}

void SetMessageSink(MessageSink* sink) { installedSink.store(sink); }

}  // namespace navora::platform::system
