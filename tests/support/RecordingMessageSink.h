// A message sink that keeps every message it is shown, for tests of the library's messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/MessageSink.h"

namespace navora::platform::system::testing {

struct ShownMessage {
    std::string caption;
    std::string text;
    int style = 0;
};

class RecordingMessageSink final : public MessageSink {
public:
    void Show(std::string_view caption, std::string_view text, int style) override {
        messages.push_back({std::string(caption), std::string(text), style});
    }
    std::vector<ShownMessage> messages;
};

}  // namespace navora::platform::system::testing
