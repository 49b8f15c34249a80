// SessionUi: what a session keeps for its ImGui menus and dialogs: the ImGui layer, the view
// of the context menu, and the shot properties dialog with the values it edits. The test
// harness opens the dialog on the values of a new shot; the storyboard opens it on a shot.
#pragma once

#include "navora/NavoraShotDialog.h"
#include "viewer/ui/MenuView.h"
#include "viewer/ui/ShotDialogView.h"
#include "viewer/ui/UiLayer.h"

namespace navora::viewer::ui {

struct SessionUi {
    UiLayer layer;
    MenuView menuView;
    ShotDialogView dialog;
    Navora::ShotDialogModel dialogModel;  // what OK and Apply wrote last
    int dialogWrites = 0;                 // how often they did
    bool dialogPress = false;             // a press went to the dialog; its release goes there too
    // The dialog shows the engine's shot properties dialog (the storyboard's selected shot):
    // which shot, and that OK, Apply and closing go back to the engine.
    bool boundToEngine = false;
    int boundSequence = -1;
    int boundShot = -1;
};

}  // namespace navora::viewer::ui
