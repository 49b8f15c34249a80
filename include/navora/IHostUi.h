// IHostUi: the host's user-interface object, which the host implements and hands to the engine
// (INavoraEngine::SetHostUi). The library asks it for a context menu, asks it to replay a mouse
// button event, and reads the title text shown with the cube's label.
//
//   class MyUi : public IHostUi {
//       std::unique_ptr<IHostContextMenu> CreateContextMenu() override { return std::make_unique<MyMenu>(); }
//       bool ReplayMouseEvent(int button, int screenX, int screenY) override { ... }
//       std::wstring GetTitleText() override { return document_.Title(); }
//   };
//
// The host keeps ownership of the object (hence the protected destructor); menus it creates
// belong to the caller, which deletes them after showing them. Every call comes from the host's
// UI thread. The operations are in slot order.
#pragma once

#include <memory>
#include <string>

#include "navora/Export.h"

// A context menu the host built; shown once, then deleted by the library.
class NAVORA_API IHostContextMenu {
public:
    virtual ~IHostContextMenu() = default;
    // Shows the menu with its top-left corner at a screen position and runs it; true when the
    // user chose an entry.
    virtual bool Show(int screenX, int screenY) = 0;
};

// Mouse buttons of ReplayMouseEvent.
inline constexpr int kHostUiRightButton = 0;
inline constexpr int kHostUiLeftButton = 1;
inline constexpr int kHostUiMiddleButton = 2;

class NAVORA_API IHostUi {
public:
    // 0: a new context menu of the view; null when the host has none.
    virtual std::unique_ptr<IHostContextMenu> CreateContextMenu() = 0;
    // 1: replays a press of `button` (kHostUi…Button) at a screen position through the host's
    // own input handling; the result is the host's.
    virtual bool ReplayMouseEvent(int button, int screenX, int screenY) = 0;
    // 2: the document title the cube's label is compared with.
    virtual std::wstring GetTitleText() = 0;

protected:
    IHostUi() = default;
    IHostUi(const IHostUi&) = default;
    IHostUi& operator=(const IHostUi&) = default;
    ~IHostUi() = default;
};
