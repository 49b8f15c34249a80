// The session's ImGui menus and dialogs: the passes that lay them out and act on their
// presses, and the shot properties dialog's harness.
#include "viewer/ui/SessionUi.h"

#include <algorithm>
#include <cwchar>

#include "navora/NavoraStoryboard.h"
#include "viewer/Session.h"

namespace navora::viewer {
namespace {

// The engine's dialog values and the dialog view's model hold the same fields; the names are
// cut to the engine's 255 characters.
Navora::ShotDialogModel ModelOf(const NavoraShotDialog& v) {
    Navora::ShotDialogModel m;
    m.shotName = v.shotName;
    m.sequenceName = v.sequenceName;
    m.motionIndex = v.motionIndex;
    m.transitionKind = v.transitionKind;
    m.transitionDuration = v.transitionDuration;
    m.shotKind = v.shotKind;
    m.anchor = v.anchor;
    m.duration = v.duration;
    m.value1 = v.value1;
    m.value2 = v.value2;
    m.hasOffset = v.hasOffset;
    m.offsetPositive = v.offsetPositive;
    m.offset = v.offset;
    m.flag = v.flag;
    m.angleNegative = v.angleNegative;
    m.angle = v.angle;
    m.angle2Negative = v.angle2Negative;
    m.angle2 = v.angle2;
    return m;
}

void CopyName(const std::wstring& from, wchar_t (&to)[256]) {
    const size_t n = std::min<size_t>(from.size(), 255);
    std::wmemcpy(to, from.data(), n);
    to[n] = L'\0';
}

NavoraShotDialog ValuesOf(const Navora::ShotDialogModel& m) {
    NavoraShotDialog v;
    CopyName(m.shotName, v.shotName);
    CopyName(m.sequenceName, v.sequenceName);
    v.motionIndex = m.motionIndex;
    v.transitionKind = m.transitionKind;
    v.transitionDuration = m.transitionDuration;
    v.shotKind = m.shotKind;
    v.anchor = m.anchor;
    v.duration = m.duration;
    v.value1 = m.value1;
    v.value2 = m.value2;
    v.hasOffset = m.hasOffset;
    v.offsetPositive = m.offsetPositive;
    v.offset = m.offset;
    v.flag = m.flag;
    v.angleNegative = m.angleNegative;
    v.angle = m.angle;
    v.angle2Negative = m.angle2Negative;
    v.angle2 = m.angle2;
    return v;
}

}  // namespace

void Session::FollowEngineShotDialog() {
    ui::SessionUi& s = *uiState;
    INavoraEngine* e = engine;
    const bool shown = e != nullptr && NavoraIsShotDialogShown(e);
    int sequence = -1, shot = -1;
    if (shown) NavoraStoryboardGetSelected(e, &sequence, &shot);
    if (shown && (!s.boundToEngine || sequence != s.boundSequence || shot != s.boundShot)) {
        // The engine opened its dialog on a shot (or moved it to another): show its values.
        NavoraShotDialog values;
        if (!NavoraGetShotDialog(e, &values)) return;
        s.boundToEngine = true;
        s.boundSequence = sequence;
        s.boundShot = shot;
        OpenShotDialog(ModelOf(values));
    } else if (!shown && s.boundToEngine) {
        s.boundToEngine = false;
        s.dialog.Close();
        viewWindow.Invalidate();
    }
}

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
    if (s.boundToEngine && engine != nullptr) {
        // OK and Apply hand the edits to the engine's dialog; once the dialog is closed (OK,
        // Cancel or its close box) the engine's closes too, putting its values into the shot.
        if (wrote) {
            const NavoraShotDialog values = ValuesOf(s.dialogModel);
            NavoraSetShotDialog(engine, &values);
        }
        if (!s.dialog.IsOpen()) {
            s.boundToEngine = false;
            NavoraCloseShotDialog(engine);
        }
    }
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
