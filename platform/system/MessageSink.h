// The message sink: where the library's only user-visible message (a message box with caption,
// text and style) goes. Standard error by default; the host may install its own.
#pragma once

#include <string_view>

namespace navora::platform::system {

// Message box styles as the library passes them: OK button with the exclamation icon.
inline constexpr int kMessageStyleExclamation = 48;

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows one message; returns when the user has seen it (a dialog) or at once (a log).
    virtual void Show(std::string_view caption, std::string_view text, int style) = 0;
};

// Writes "caption: text" as one line to standard error.
class StandardErrorSink final : public MessageSink {
public:
    void Show(std::string_view caption, std::string_view text, int style) override;
};

// The process's sink: the installed one, else a StandardErrorSink.
MessageSink& CurrentMessageSink();
// Installs sink (not owned; it must outlive its installation); null restores standard error.
void SetMessageSink(MessageSink* sink);

}  // namespace navora::platform::system
