/*
 * Builds the rows of the cube's context menu and maps between rows and window pixels. ItemsFor and
 * WheelItems make item lists without touching an open menu; Open stores one list and places it,
 * and ItemAt then works from that position and the fixed row sizes. Close only clears the open
 * flag, so Find and Line still read the last list afterwards.
 */
#include "viewer/ContextMenu.h"

#include <algorithm>

#include "viewer/Axes.h"
#include "viewer/WheelCommands.h"

namespace navora::viewer {

std::vector<MenuItem> ContextMenu::ItemsFor(const MenuState& s) {
    static const char* const kCornerNames[] = {"top right", "bottom right", "top left", "bottom left"};
    static const char* const kSizeNames[] = {"small", "normal", "large"};
    // Corner, size and axis texts name the value a choice moves to, while toggles show the present
    // one: corner 3 reads "Cube to the top right", and up +y with front -z offers "Up axis to -x",
    // since +z is parallel to the front.
    return {
        {MenuAction::kHome, "Home"},
        {MenuAction::kFit, "Fit view"},
        {MenuAction::kStoreHome, "Set current view as home"},
        {MenuAction::kProjection, "Orthographic", true, s.orthographic},
        {MenuAction::kCorner, std::string("Cube to the ") + kCornerNames[NextCorner(s.corner)]},
        {MenuAction::kSize, std::string("Cube size ") + kSizeNames[NextSize(s.sizeIndex)]},
        {MenuAction::kCompass, "Show compass", true, s.compassShown},
        {MenuAction::kLabel, "Show label", true, s.labelShown},
        {MenuAction::kUpAxis, "Up axis to " + AxisName(NextAxis(s.upAxis, s.frontAxis))},
        {MenuAction::kFrontAxis, "Front axis to " + AxisName(NextAxis(s.frontAxis, s.upAxis))},
        {MenuAction::kWheels, "Navigation wheel..."},
    };
}

std::vector<MenuItem> ContextMenu::WheelItems(MenuAction action, int current) {
    std::vector<MenuItem> items;
    for (int kind = 0; kind < kWheelKindCount; ++kind) {
        const int value = action == MenuAction::kBarItem ? BarIdOfWheelKind(kind) : kind;
        items.push_back({action, WheelKindTitle(kind), true, kind == current, value});
    }
    return items;
}

void ContextMenu::Open(int x, int y, std::vector<MenuItem> items, int viewWidth, int viewHeight) {
    menuItems = std::move(items);
    // Kept inside the view where it fits; a view smaller than the menu shows its top left.
    left = std::max(0, std::min(x, viewWidth - kWidth));
    // Height() counts the stored items, so they must be moved in first. Eleven items are 250 high:
    // y 500 in a 600 high view becomes 350.
    top = std::max(0, std::min(y, viewHeight - Height()));
    open = true;
}

int ContextMenu::Find(const std::string& text) const {
    for (int i = 0; i < Count(); ++i) {
        if (menuItems[static_cast<size_t>(i)].text == text) return i;
    }
    return -1;
}

int ContextMenu::ItemAt(int x, int y) const {
    if (!open || x < left || x >= left + kWidth || y < top + kPadding) return -1;
    // Division truncates toward zero, so without the test above a pixel just over the first row
    // would count as item 0.
    const int index = (y - top - kPadding) / kItemHeight;
    return index < Count() ? index : -1;
}

std::string ContextMenu::Line() const {
    std::string line;
    for (const MenuItem& item : menuItems) {
        const char* check = !item.toggle ? "" : item.checked ? "[x] " : "[ ] ";
        line += (line.empty() ? "" : " | ") + std::string(check) + item.text;
    }
    return line;
}

}  // namespace navora::viewer
