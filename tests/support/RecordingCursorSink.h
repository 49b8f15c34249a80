// RecordingCursorSink: a system cursor held in memory. It keeps every call as a line of text
// and answers position and window queries from fields the test sets.
#pragma once

#include <string>
#include <vector>

#include "platform/system/CursorSink.h"

namespace Navora::testing {

class RecordingCursorSink : public navora::platform::system::CursorSink {
public:
    // Answers.
    navora::platform::system::WindowPoint position{0, 0};  // screen coordinates
    bool positionReadable = true;
    bool moveAllowed = true;
    const navora::platform::system::Window* windowAtCursor = nullptr;

    // What the library did: "image WxH hot X,Y", "arrow", "hide", "move X,Y".
    std::vector<std::string> calls;
    navora::platform::system::CursorPicture lastPicture;

    void SetCursorImage(const navora::platform::system::CursorPicture& picture) override {
        lastPicture = picture;
        calls.push_back("image " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + " hot " +
                        std::to_string(picture.hotSpotX) + "," + std::to_string(picture.hotSpotY));
    }
    void SetArrowCursor() override { calls.push_back("arrow"); }
    void HideCursor() override { calls.push_back("hide"); }
    bool GetCursorPosition(navora::platform::system::WindowPoint& screen) const override {
        if (!positionReadable) return false;
        screen = position;
        return true;
    }
    bool SetCursorPosition(navora::platform::system::WindowPoint screen) override {
        calls.push_back("move " + std::to_string(screen.x) + "," + std::to_string(screen.y));
        if (moveAllowed) position = screen;
        return moveAllowed;
    }
    const navora::platform::system::Window* WindowAtCursor() const override { return windowAtCursor; }
};

}  // namespace Navora::testing
