// RegionListener: the behaviour of one region of a TrackMenu (a wedge of the navigation wheel).
// The menu hands it the presses, moves, keys and frame updates of its region; subclasses call
// the base operation first and then navigate. A listener reaches the wheel for its parameters,
// history, pivot ball and kind.
#pragma once

#include <cstdint>

namespace Navora {

class TrackMenu;
class Helmring;

class RegionListener {
public:
    // menu and wheel are not owned; either may be null (the listener then only keeps state).
    explicit RegionListener(TrackMenu* menu = nullptr, Helmring* wheel = nullptr)
        : menu(menu), wheel(wheel) {}
    RegionListener(const RegionListener&) = delete;
    RegionListener& operator=(const RegionListener&) = delete;

    // Virtual operations, slot order.
    virtual bool OnMouseMove(int x, int y);    // 0: stores the cursor; a press becomes a drag
    virtual bool OnButtonDown(int x, int y);   // 1: stores cursor and press; pressed, not dragged
    virtual bool OnButtonUp(int x, int y);     // 2: stores the cursor; not pressed
    virtual bool OnKeyDown(int key);           // 3
    virtual bool OnKeyUp(int key);             // 4
    virtual void Update();                     // 5: once per drawn frame
    virtual void SetLoaded(bool loaded);       // 6: retain or release images and texts
    virtual bool KeepsPress();                 // 7: keep the press when the cursor leaves
    virtual ~RegionListener();                 // 8

    bool IsPressed() const { return pressed; }
    bool WasDragged() const { return dragged; }
    int GetCursorX() const { return cursorX; }
    int GetCursorY() const { return cursorY; }
    int GetPressX() const { return pressX; }
    int GetPressY() const { return pressY; }
    TrackMenu* GetMenu() const { return menu; }
    Helmring* GetWheel() const { return wheel; }

protected:
    // TrackMenu::Show on the listener's menu.
    void ShowWheel(bool show);
    // The y an operation wants: view height − y − 1 with the menu's view height.
    int OperationY(int y) const;
    // The wheel's kind is 0 or 1 (the big view object and tour building wheels).
    bool IsBigViewKind() const;

    TrackMenu* menu = nullptr;  // not owned
    Helmring* wheel = nullptr;  // not owned
    bool pressed = false;
    bool dragged = false;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;
};

// The base behaviour only: default regions and spacers.
class NullRegionListener : public RegionListener {
public:
    using RegionListener::RegionListener;
};

// The close wedge: the menu freezes while held; the release closes the wheel (kind 8).
class CloseRegionListener : public RegionListener {
public:
    using RegionListener::RegionListener;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
};

// The menu wedge: the menu freezes while held; the release opens the host's menu.
class MenuRegionListener : public RegionListener {
public:
    using RegionListener::RegionListener;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
};

}  // namespace Navora
