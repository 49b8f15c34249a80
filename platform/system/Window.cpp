/*
 * Holds the window state in memory and turns repaint and mouse-move requests into a flag, counters
 * and a handler call. Several Invalidate calls before one TakeInvalidated collapse into a single
 * repaint, though each is counted.
 */
#include "platform/system/Window.h"

#include <utility>

namespace navora::platform::system {

WindowRect BasicWindow::ScreenRect() const {
    return {clientOrigin.x, clientOrigin.y, clientOrigin.x + clientWidth, clientOrigin.y + clientHeight};
}

void BasicWindow::Invalidate() {
    invalidated = true;
    ++invalidateCount;
}

// The count and position are stored first, so the handler already sees this move as the last one.
void BasicWindow::SendMouseMove(WindowPoint client) {
    ++sentMouseMoveCount;
    lastSentMouseMove = client;
    if (mouseMoveHandler) {
        // A copy, so that the handler may replace itself while it runs.
        const MouseMoveHandler handler = mouseMoveHandler;
        handler(client);
    }
}

void BasicWindow::SetClientSize(int32_t width, int32_t height) {
    clientWidth = width < 0 ? 0 : width;
    clientHeight = height < 0 ? 0 : height;
}

bool BasicWindow::TakeInvalidated() {
    return std::exchange(invalidated, false);
}

}  // namespace navora::platform::system
