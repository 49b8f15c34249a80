// Window: the view window as the library sees it, and BasicWindow, a window kept in memory.
//
// The host hands the library one Window per view (IHostView::GetWindow). The library asks it
// for its rectangles and state, asks it to repaint, and asks it to handle a mouse move now:
//
//   navora::platform::system::BasicWindow window;
//   window.SetClientSize(800, 600);
//   window.SetMouseMoveHandler([&](WindowPoint p) { engine->OnMouseMove(p.x, p.y); });
//   ...                                   // each turn of the host's loop:
//   if (window.TakeInvalidated()) { /* repaint */ }
//
// Coordinates are pixels. Client coordinates have their origin at the top left of the client
// area with y growing downwards; screen coordinates have the same orientation with the origin
// at the top left of the screen. All calls come from the host's UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace navora::platform::system {

struct WindowPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

// A rectangle from (left, top) inclusive to (right, bottom) exclusive.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    friend constexpr bool operator==(const WindowRect&, const WindowRect&) = default;
};

class Window {
public:
    virtual ~Window() = default;

    // Whether the window still exists; the other queries mean nothing once it does not.
    virtual bool IsValid() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsMinimized() const = 0;
    // The client area in client coordinates: (0, 0) to (width, height).
    virtual WindowRect ClientRect() const = 0;
    // The window on the screen, in screen coordinates.
    virtual WindowRect ScreenRect() const = 0;
    // Where the top left of the client area lies on the screen.
    virtual WindowPoint ClientOrigin() const = 0;
    // The system cursor, in client coordinates (it may lie outside the client area).
    virtual WindowPoint CursorPosition() const = 0;

    // Marks the whole client area for repainting; the background is not erased first.
    virtual void Invalidate() = 0;
    // Whether a mouse move from the user is queued for this window and not yet handled.
    virtual bool IsMouseMovePending() const = 0;
    // Has the window handle a mouse move to `client` at once, before the call returns, as if
    // the user had moved the mouse there.
    virtual void SendMouseMove(WindowPoint client) = 0;

    WindowPoint ClientToScreen(WindowPoint client) const {
        const WindowPoint origin = ClientOrigin();
        return {client.x + origin.x, client.y + origin.y};
    }
    WindowPoint ScreenToClient(WindowPoint screen) const {
        const WindowPoint origin = ClientOrigin();
        return {screen.x - origin.x, screen.y - origin.y};
    }
};

// A window whose state the host sets by hand: the headless host's window and the tests'.
// It has no frame, so its screen rectangle is its client area placed at its origin. It
// counts repaint requests and passes sent mouse moves to the host's handler.
class BasicWindow final : public Window {
public:
    using MouseMoveHandler = std::function<void(WindowPoint client)>;

    BasicWindow() = default;
    BasicWindow(int32_t width, int32_t height) { SetClientSize(width, height); }

    bool IsValid() const override { return isValid; }
    bool IsVisible() const override { return isVisible; }
    bool IsMinimized() const override { return isMinimized; }
    WindowRect ClientRect() const override { return {0, 0, clientWidth, clientHeight}; }
    WindowRect ScreenRect() const override;
    WindowPoint ClientOrigin() const override { return clientOrigin; }
    WindowPoint CursorPosition() const override { return cursorPosition; }
    void Invalidate() override;
    bool IsMouseMovePending() const override { return pendingMouseMoves > 0; }
    void SendMouseMove(WindowPoint client) override;

    // Negative sizes count as 0.
    void SetClientSize(int32_t width, int32_t height);
    void SetClientOrigin(WindowPoint screen) { clientOrigin = screen; }
    void SetValid(bool valid) { isValid = valid; }
    void SetVisible(bool visible) { isVisible = visible; }
    void SetMinimized(bool minimized) { isMinimized = minimized; }
    // The host keeps the cursor position current from its own mouse events.
    void SetCursorPosition(WindowPoint client) { cursorPosition = client; }
    // The host says how many user mouse moves it holds queued for the window.
    void SetPendingMouseMoves(int count) { pendingMouseMoves = count < 0 ? 0 : count; }
    // Receives every SendMouseMove; without a handler a sent move is only counted.
    void SetMouseMoveHandler(MouseMoveHandler handler) { mouseMoveHandler = std::move(handler); }

    // Repaint requests so far.
    int InvalidateCount() const { return invalidateCount; }
    // Whether a repaint was requested since the last call; clears the request.
    bool TakeInvalidated();
    // Mouse moves sent so far, and the last one.
    int SentMouseMoveCount() const { return sentMouseMoveCount; }
    WindowPoint LastSentMouseMove() const { return lastSentMouseMove; }

private:
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    WindowPoint clientOrigin;
    WindowPoint cursorPosition;
    bool isValid = true;
    bool isVisible = true;
    bool isMinimized = false;
    bool invalidated = false;
    int invalidateCount = 0;
    int pendingMouseMoves = 0;
    int sentMouseMoveCount = 0;
    WindowPoint lastSentMouseMove;
    MouseMoveHandler mouseMoveHandler;
};

}  // namespace navora::platform::system
