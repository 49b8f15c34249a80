// ShotEditorImpl: the shot editor that shows the edited shot's properties in a modeless
// dialog, CShotPropDlg, and copies them between the dialog's ShotDialogModel and the shot.
// The window itself comes from the host (a ShotDialogWindow built from dialog template 160);
// its captions are texts of the resource module.
//
//   ShotEditorImpl editor(&board, [](CShotPropDlg&) { return MakeHostWindow(); },
//                         [&](int id) { return module.Text(id); });
//   board.SetShotEditor(&editor);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "storyboard/ShotDialog.h"
#include "storyboard/ShotEditor.h"

namespace Navora {

// The dialog's window as the host builds it.
class ShotDialogWindow {
public:
    virtual ~ShotDialogWindow() = default;
    virtual bool IsVisible() const = 0;
    virtual void Show(bool visible) = 0;
    // A control shown or hidden, enabled or not, with a new caption (null: unchanged).
    virtual void SetControl(int32_t id, bool shown, bool enabled, const std::wstring* caption) = 0;
};

class ShotEditorImpl;

// The shot properties dialog: its values and its window.
class CShotPropDlg {
public:
    explicit CShotPropDlg(ShotEditorImpl& owner) : editor(owner) {}
    ShotEditorImpl& GetEditor() const { return editor; }

    ShotDialogModel model;
    std::unique_ptr<ShotDialogWindow> window;

private:
    ShotEditorImpl& editor;
};

class ShotEditorImpl final : public ShotEditor {
public:
    // Builds the window of a new dialog; null when it cannot be created.
    using WindowFactory = std::function<std::unique_ptr<ShotDialogWindow>(CShotPropDlg&)>;
    // A text of the resource module by id (empty when it has none).
    using TextSource = std::function<std::wstring(int32_t)>;

    ShotEditorImpl(Storyboard* board, WindowFactory factory, TextSource texts);
    ~ShotEditorImpl() override;

    bool IsVisible() override;
    void SetPreviewFlag(bool on) override;
    void SetRecordFlag(bool on) override;
    bool Show(bool visible) override;
    void Exchange(bool apply) override;

    // The dialog's close box or its close command: the edit is written back, then hidden.
    void CloseEditor();
    // The dialog, null before it was first shown; its model for the host's controls.
    CShotPropDlg* GetDialog() const { return dialog.get(); }
    // Shows, hides, enables and captions the controls for the dialog's values.
    void UpdateControls();

private:
    WindowFactory makeWindow;
    TextSource text;
    std::unique_ptr<CShotPropDlg> dialog;
};

}  // namespace Navora
