// CursorSink: the system cursor of the host's desktop, as the library drives it.
//
// The renderer hands the sink the cursor picture to show (or none), moves the pointer and asks
// where it is and which of the host's windows lies under it. The viewer implements the sink on
// its window system; tests record the calls.
//
//   CursorPicture orbit{32, 32, pixels, 15, 15};
//   sink.SetCursorImage(orbit);            // shown at once
//   sink.HideCursor();                     // no cursor over the window
//   WindowPoint p;
//   if (sink.GetCursorPosition(p)) { ... } // screen coordinates
//
// All calls come from the host's UI thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/system/Window.h"

namespace navora::platform::system {

// A colour cursor: width × height pixels of the bytes R, G, B, A, top row first, and the pixel
// the pointer acts at (from the top-left corner).
struct CursorPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    int hotSpotX = 0;
    int hotSpotY = 0;

    bool IsValid() const {
        return width > 0 && height > 0 &&
               rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    }
};

class CursorSink {
public:
    virtual ~CursorSink() = default;

    // Shows the picture as the cursor (the picture is copied if kept).
    virtual void SetCursorImage(const CursorPicture& picture) = 0;
    // Shows the system's normal arrow.
    virtual void SetArrowCursor() = 0;
    // Shows no cursor until the next SetCursorImage or SetArrowCursor.
    virtual void HideCursor() = 0;
    // The pointer in screen coordinates; false (and `screen` untouched) when it cannot be read.
    virtual bool GetCursorPosition(WindowPoint& screen) const = 0;
    // Moves the pointer to a screen position; false when the system refused.
    virtual bool SetCursorPosition(WindowPoint screen) = 0;
    // The host window under the pointer, or null when none of the host's windows is there.
    virtual const Window* WindowAtCursor() const = 0;
};

}  // namespace navora::platform::system
