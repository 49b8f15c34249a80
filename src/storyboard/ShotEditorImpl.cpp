/*
 * Runs the shot editor through a dialog that is created the first time it is shown; before that,
 * Exchange and the flag setters do nothing. Values pass between shot and window through the
 * dialog's model, and UpdateControls pushes the model's control states to the window.
 */
#include "storyboard/ShotEditorImpl.h"

#include "storyboard/StoryboardModel.h"

namespace Navora {

ShotEditorImpl::ShotEditorImpl(Storyboard* board, WindowFactory factory, TextSource texts)
    : ShotEditor(board), makeWindow(std::move(factory)), text(std::move(texts)) {}

ShotEditorImpl::~ShotEditorImpl() {
    // The factory was given a reference to the dialog, so the window goes while the dialog and its
    // model still exist.
    if (dialog) dialog->window.reset();
    dialog.reset();
}

bool ShotEditorImpl::IsVisible() { return dialog && dialog->window && dialog->window->IsVisible(); }

void ShotEditorImpl::SetPreviewFlag(bool on) {
    if (!dialog) return;
    dialog->model.previewFlag = on;
    UpdateControls();
}

void ShotEditorImpl::SetRecordFlag(bool on) {
    if (!dialog) return;
    dialog->model.recordFlag = on;
    UpdateControls();
}

bool ShotEditorImpl::Show(bool visible) {
    if (!visible && !dialog) return true;
    if (!dialog) {
        dialog = std::make_unique<CShotPropDlg>(*this);
        if (makeWindow) dialog->window = makeWindow(*dialog);
        if (!dialog->window) {
            // Dropping the half-made dialog lets the next Show try the factory again.
            dialog.reset();
            return false;
        }
        // The shot handed over before the dialog existed could not be loaded then.
        if (shot != nullptr && sequence != nullptr) Exchange(false);
    }
    // From here on the result is the former visibility, so false does not by itself mean failure.
    const bool was = dialog->window->IsVisible();
    dialog->window->Show(visible);
    return was;
}

void ShotEditorImpl::Exchange(bool apply) {
    if (!dialog || shot == nullptr || sequence == nullptr) return;
    if (apply) {
        ApplyShot(dialog->model, *sequence, *shot);
    } else {
        LoadShot(dialog->model, *sequence, *shot);
        UpdateControls();
    }
}

// The shot stays held, so Edit can show it again.
void ShotEditorImpl::CloseEditor() {
    EndEditing();
    Show(false);
}

void ShotEditorImpl::UpdateControls() {
    if (!dialog || !dialog->window) return;
    for (const auto& [id, state] : ControlStates(dialog->model)) {
        // Without a caption id or a text source the window gets null and keeps its caption.
        if (state.captionText != 0 && text) {
            const std::wstring caption = text(state.captionText);
            dialog->window->SetControl(id, state.shown, state.enabled, &caption);
        } else {
            dialog->window->SetControl(id, state.shown, state.enabled, nullptr);
        }
    }
}

}  // namespace Navora
