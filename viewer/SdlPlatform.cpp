/*
 * Answers the platform layer's questions about window, cursor and keys with SDL2 calls. Window
 * size, position and mouse state are asked from SDL each time; only the repaint request and the
 * mouse handler are stored. Cursor images are turned into SDL cursors and go through one function,
 * which activates the new one before freeing the old. The cursor sink keeps a reference to the
 * window, so the window must outlive it.
 */
#include "viewer/SdlPlatform.h"

#include "viewer/Keys.h"

namespace navora::viewer {

using navora::platform::system::CursorPicture;
using navora::platform::system::WindowPoint;
using navora::platform::system::WindowRect;

// --- window ------------------------------------------------------------------------------

bool SdlWindow::IsVisible() const { return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN) != 0; }

bool SdlWindow::IsMinimized() const { return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_MINIMIZED) != 0; }

WindowRect SdlWindow::ClientRect() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    // The corner is (0, 0), so right and bottom equal width and height; ScreenRect relies on this.
    return {0, 0, w, h};
}

WindowRect SdlWindow::ScreenRect() const {
    const WindowPoint origin = ClientOrigin();
    const WindowRect client = ClientRect();
    // An 800 by 600 window at (100, 50) gives {100, 50, 900, 650}.
    return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

WindowPoint SdlWindow::ClientOrigin() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    return {x, y};
}

WindowPoint SdlWindow::CursorPosition() const {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return ScreenToClient({x, y});
}

bool SdlWindow::IsMouseMovePending() const {
    // SDL_PeepEvents looks only at the queue, so new input must be pumped in first. Peeking
    // without an array just counts the events and leaves them queued.
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) > 0;
}

void SdlWindow::SendMouseMove(WindowPoint client) {
    // Calling an empty std::function would throw, so a move without a handler is dropped.
    if (mouseMoveHandler) mouseMoveHandler(client);
}

bool SdlWindow::TakeInvalidated() {
    // The flag starts out true, so the first call asks for a paint; several requests between two
    // calls merge into one.
    const bool was = invalidated;
    invalidated = false;
    return was;
}

// --- cursors -----------------------------------------------------------------------------

SdlCursorSink::~SdlCursorSink() {
    // Switches to the default cursor first so that the one being freed is no longer in use.
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (current != nullptr) SDL_FreeCursor(current);
}

// Takes ownership of cursor; null means the arrow. The default cursor is never stored in current,
// so it isn't freed here.
void SdlCursorSink::Show(SDL_Cursor* cursor) {
    SDL_SetCursor(cursor != nullptr ? cursor : SDL_GetDefaultCursor());
    // Undoes an earlier HideCursor.
    SDL_ShowCursor(SDL_ENABLE);
    if (current != nullptr) SDL_FreeCursor(current);
    current = cursor;
}

void SdlCursorSink::SetCursorImage(const CursorPicture& picture) {
    if (!picture.IsValid()) return;
    // SDL copies the pixels into the cursor, so the surface may go at once.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32, picture.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    // A hot spot outside the picture falls back to 0, as SDL refuses to create such a cursor: with
    // width 32, x = 32 becomes 0.
    const int hx = picture.hotSpotX < 0 || picture.hotSpotX >= picture.width ? 0 : picture.hotSpotX;
    const int hy = picture.hotSpotY < 0 || picture.hotSpotY >= picture.height ? 0 : picture.hotSpotY;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hx, hy);
    SDL_FreeSurface(surface);
    // If creation fails, the previous cursor stays in place and owned.
    if (cursor != nullptr) Show(cursor);
}

void SdlCursorSink::SetArrowCursor() { Show(nullptr); }

void SdlCursorSink::HideCursor() { SDL_ShowCursor(SDL_DISABLE); }

bool SdlCursorSink::GetCursorPosition(WindowPoint& screen) const {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    screen = {x, y};
    return true;
}

bool SdlCursorSink::SetCursorPosition(WindowPoint screen) {
    const bool moved = SDL_WarpMouseGlobal(screen.x, screen.y) == 0;
    // Motion still queued from before the jump would be read against the new position (a
    // walk's wrap would count it a second time); the jump brings a motion event of its own.
    if (moved) SDL_FlushEvent(SDL_MOUSEMOTION);
    return moved;
}

const navora::platform::system::Window* SdlCursorSink::WindowAtCursor() const {
    // Null when the mouse is over another window.
    return SDL_GetMouseFocus() == viewWindow.Native() ? &viewWindow : nullptr;
}

// --- keys --------------------------------------------------------------------------------

int VirtualKeyForSdl(SDL_Keycode key) {
    // SDL letter codes are lower-case ASCII while virtual keys use capitals: SDLK_c gives 'A' + 2,
    // which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    switch (key) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: return kVkShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return kVkControl;
    case SDLK_SPACE: return kVkSpace;
    case SDLK_UP: return kVkUp;
    case SDLK_DOWN: return kVkDown;
    case SDLK_LEFT: return kVkLeft;
    case SDLK_RIGHT: return kVkRight;
    case SDLK_PLUS: case SDLK_EQUALS: return kVkPlus;  // '=' carries '+' on most layouts
    case SDLK_KP_PLUS: return kVkAdd;
    case SDLK_ESCAPE: return kVkEscape;
    default: return 0;
    }
}

}  // namespace navora::viewer
