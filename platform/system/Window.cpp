#include "platform/system/Window.h"

#include <utility>

namespace navora::platform::system {

WindowRect BasicWindow::ScreenRect() const {
    return {origin_.x, origin_.y, origin_.x + width_, origin_.y + height_};
}

void BasicWindow::Invalidate() {
    invalidated_ = true;
    ++invalidateCount_;
}

void BasicWindow::SendMouseMove(WindowPoint client) {
    ++sentMouseMoveCount_;
    lastSentMouseMove_ = client;
    if (mouseMoveHandler_) {
        // A copy, so that the handler may replace itself while it runs.
        const MouseMoveHandler handler = mouseMoveHandler_;
        handler(client);
    }
}

void BasicWindow::SetClientSize(int32_t width, int32_t height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
}

bool BasicWindow::TakeInvalidated() {
    return std::exchange(invalidated_, false);
}

}  // namespace navora::platform::system
