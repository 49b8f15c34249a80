// ContextMenu: the viewer's own context menu, which the cube asks for (menu button, right
// click): its items, where it is open and the rows they lie in. The session opens it where
// the engine asks; ui::MenuView draws it with ImGui in these rows and reports the item a
// press chose, whose action the session runs.
//
//   ContextMenu menu;
//   menu.Open(x, y, ContextMenu::ItemsFor(state), 800, 600);
//   int index = menu.ItemAt(px, py);   // -1 outside the items
//   MenuAction chosen = menu.Item(index).action;  menu.Close();
#pragma once

#include <string>
#include <vector>


namespace navora::viewer {

enum class MenuAction {
    kHome, kFit, kStoreHome, kProjection, kCorner, kSize, kCompass, kLabel, kUpAxis, kFrontAxis,
    kWheels,      // opens the menu of the wheel kinds
    kWheel,       // opens the wheel of kind `value` at the mouse
    kBarItem,     // clicks the navigation bar's item `value` (a fly-out wheel, an overflowed item)
    kBarHidden,   // shows or hides the navigation bar's item `value`
};

struct MenuItem {
    MenuAction action = MenuAction::kHome;
    std::string text;
    bool toggle = false;   // a setting turned on and off, drawn with a check mark while on
    bool checked = false;
    int value = 0;  // what kWheel, kBarItem and kBarHidden act on
};

// What the items' texts depend on.
struct MenuState {
    bool orthographic = false;
    int corner = 0;     // 0 top right, 1 bottom right, 2 top left, 3 bottom left
    int sizeIndex = 1;  // 0 small, 1 normal, 2 large
    bool compassShown = true;
    bool labelShown = false;
    int upAxis = 2;      // the document's axes, Axes.h codes (+y)
    int frontAxis = -3;  // (-z)
};

class ContextMenu {
public:
    static constexpr int kItemHeight = 22;
    static constexpr int kWidth = 220;
    static constexpr int kPadding = 4;
    static constexpr int kCheckColumn = 24;  // left of the texts, where toggles show their check

    // The items in their order, with texts that say what choosing them does now.
    static std::vector<MenuItem> ItemsFor(const MenuState& state);
    // The seven wheel kinds; `action` kWheel (their values the kinds) or kBarItem (their values
    // the navigation bar's wheel ids); `current` (a kind, 8 for none) is checked.
    static std::vector<MenuItem> WheelItems(MenuAction action, int current);
    // The corner and size index a choice of kCorner or kSize moves to.
    static int NextCorner(int corner) { return (corner >= 0 && corner < 3) ? corner + 1 : 0; }
    static int NextSize(int sizeIndex) { return (sizeIndex >= 0 && sizeIndex < 2) ? sizeIndex + 1 : 0; }

    // Opens at (x, y), window pixels of the top-left corner, moved inside a view of
    // viewWidth x viewHeight where it fits.
    void Open(int x, int y, std::vector<MenuItem> items, int viewWidth, int viewHeight);
    void Close() { open = false; }
    bool IsOpen() const { return open; }

    int Count() const { return static_cast<int>(menuItems.size()); }
    const MenuItem& Item(int index) const { return menuItems[static_cast<size_t>(index)]; }
    // The index of the item whose text is `text` (case as written), else -1.
    int Find(const std::string& text) const;
    // The item under a window pixel, -1 outside the open menu.
    int ItemAt(int x, int y) const;
    // The items' texts joined by " | ", toggles marked "[x] " while on and "[ ] " while off.
    std::string Line() const;
    int Left() const { return left; }
    int Top() const { return top; }
    int Height() const { return Count() * kItemHeight + 2 * kPadding; }

private:
    bool open = false;
    int left = 0;
    int top = 0;
    std::vector<MenuItem> menuItems;
};

}  // namespace navora::viewer
