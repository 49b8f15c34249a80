// The session's ImGui menus and dialogs: the passes that lay them out and act on their
// presses, and the shot properties dialog's harness.
#include "viewer/ui/SessionUi.h"

#include "viewer/Session.h"

namespace navora::viewer {

void Session::UiPass() {
    ui::SessionUi& s = *uiState;
    ui::MenuOutcome outcome;
    bool wrote = false;
    s.layer.Pass([&] {
        if (s.dialog.IsOpen()) wrote = s.dialog.Draw(s.dialogModel);
        // Last, so that it lies over the dialog.
        outcome = s.menuView.Draw(menu);
    });
    if (wrote) ++s.dialogWrites;
    // The editor's part: a preview or a recording starts or stops, which its flags tell.
    switch (s.dialog.LastPress()) {
    case ui::DialogButton::kPreview: s.dialogModel.previewFlag = !s.dialogModel.previewFlag; break;
    case ui::DialogButton::kRecord: s.dialogModel.recordFlag = !s.dialogModel.recordFlag; break;
    default: break;
    }
    if (s.dialog.LastPress() != ui::DialogButton::kNone) {
        s.dialog.SetFlags(s.dialogModel.previewFlag, s.dialogModel.recordFlag);
        viewWindow.Invalidate();
    }
    if (outcome.chosen >= 0) {
        ChooseMenu(outcome.chosen);
    } else if (outcome.dismissed) {
        CloseMenu();
    }
}

void Session::Text(const std::string& utf8) {
    uiState->layer.Text(utf8);
    if (uiState->dialog.IsOpen()) {
        UiPass();
        viewWindow.Invalidate();
    }
}

void Session::OpenShotDialog(const Navora::ShotDialogModel& model) {
    uiState->dialogModel = model;
    uiState->dialog.Open(model);
    // A window that fits its contents measures them in its first pass and shows from the next.
    UiPass();
    UiPass();
    viewWindow.Invalidate();
}

ui::ShotDialogView& Session::ShotDialog() { return uiState->dialog; }

const Navora::ShotDialogModel& Session::ShotDialogValues() const { return uiState->dialogModel; }

int Session::ShotDialogWrites() const { return uiState->dialogWrites; }

void Session::SetShotDialogFlags(bool preview, bool record) {
    uiState->dialogModel.previewFlag = preview;
    uiState->dialogModel.recordFlag = record;
    uiState->dialog.SetFlags(preview, record);
    viewWindow.Invalidate();
}

}  // namespace navora::viewer
