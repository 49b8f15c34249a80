// The window object and the cursor sink of the window mode, on SDL2.
//
//   SdlWindow window(sdlWindow);                  // the SDL window is not owned
//   window.SetMouseMoveHandler([&](WindowPoint p) { session.MouseMove(p.x, p.y); });
//   if (window.TakeInvalidated()) { /* redraw */ }
//   SdlCursorSink cursors(window);
//   cursors.SetCursorImage(picture);              // an SDL colour cursor
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/system/CursorSink.h"
#include "platform/system/Window.h"

namespace navora::viewer {

class SdlWindow final : public navora::platform::system::Window {
public:
    using WindowPoint = navora::platform::system::WindowPoint;
    using WindowRect = navora::platform::system::WindowRect;

    explicit SdlWindow(SDL_Window* window) : sdlWindow(window) {}

    bool IsValid() const override { return sdlWindow != nullptr; }
    bool IsVisible() const override;
    bool IsMinimized() const override;
    WindowRect ClientRect() const override;
    WindowRect ScreenRect() const override;
    WindowPoint ClientOrigin() const override;
    WindowPoint CursorPosition() const override;
    void Invalidate() override { invalidated = true; }
    bool IsMouseMovePending() const override;
    void SendMouseMove(WindowPoint client) override;

    void SetMouseMoveHandler(std::function<void(WindowPoint)> handler) { mouseMoveHandler = std::move(handler); }
    // Whether a repaint was asked for since the last call; clears the request.
    bool TakeInvalidated();
    SDL_Window* Native() const { return sdlWindow; }

private:
    SDL_Window* sdlWindow;  // not owned
    bool invalidated = true;
    std::function<void(WindowPoint)> mouseMoveHandler;
};

class SdlCursorSink final : public navora::platform::system::CursorSink {
public:
    explicit SdlCursorSink(const SdlWindow& window) : viewWindow(window) {}
    ~SdlCursorSink() override;
    SdlCursorSink(const SdlCursorSink&) = delete;
    SdlCursorSink& operator=(const SdlCursorSink&) = delete;

    void SetCursorImage(const navora::platform::system::CursorPicture& picture) override;
    void SetArrowCursor() override;
    void HideCursor() override;
    bool GetCursorPosition(navora::platform::system::WindowPoint& screen) const override;
    bool SetCursorPosition(navora::platform::system::WindowPoint screen) override;
    const navora::platform::system::Window* WindowAtCursor() const override;

private:
    void Show(SDL_Cursor* cursor);

    const SdlWindow& viewWindow;    // not owned
    SDL_Cursor* current = nullptr;  // owned (SDL_FreeCursor); null for the arrow
};

// The Windows virtual-key code of an SDL key, 0 for keys the engine has no code for.
int VirtualKeyForSdl(SDL_Keycode key);

}  // namespace navora::viewer
