// MenuView: the viewer's context menu (and the navigation bar's menus, which use the same
// items) drawn with ImGui at the place and in the layout ContextMenu gives: one row of
// ContextMenu::kItemHeight per item under a padding, toggles with a check mark in the check
// column. A left or right press on an item chooses it; any press outside closes the menu.
//
//   MenuView view;
//   ui.Pass([&] { outcome = view.Draw(menu); });
//   if (outcome.chosen >= 0) session.ChooseMenu(outcome.chosen);
#pragma once

#include "viewer/ContextMenu.h"

namespace navora::viewer::ui {

struct MenuOutcome {
    int chosen = -1;       // the item pressed in this pass, -1 for none
    bool dismissed = false;  // a press outside the menu or with the middle button
    int hovered = -1;      // the item under the pointer
};

class MenuView {
public:
    // Lays out the open menu (nothing when closed) and reports the presses of this pass.
    MenuOutcome Draw(const ContextMenu& menu) const;
};

}  // namespace navora::viewer::ui
