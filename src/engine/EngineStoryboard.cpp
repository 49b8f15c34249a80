/*
 * Ties a storyboard widget, its shot editor and its undo queue to the engine. Attach hands the
 * widget the engine's camera, renderer and history and then gives it to the view manager; the
 * destructor undoes this. Edits to an existing shot pass through the queue as commands holding
 * pointers into the board's content, so the queue has to be emptied before that content is
 * replaced or shut down.
 */
#include "engine/EngineStoryboard.h"

#include "engine/NavoraInstance.h"
#include "render/Renderer.h"
#include "storyboard/StoryboardCommands.h"
#include "viewmanager/ViewManager.h"

namespace Navora {

void EngineShotDialogWindow::SetControl(int32_t id, bool shown, bool enabled, const std::wstring* caption) {
    // The first call for an id creates its entry; later calls overwrite the flags.
    Control& c = controls[id];
    c.shown = shown;
    c.enabled = enabled;
    // A null caption keeps the earlier text, so a caller can change the flags alone.
    if (caption != nullptr) c.caption = *caption;
}

const EngineShotDialogWindow::Control* EngineShotDialogWindow::Find(int32_t id) const {
    const auto it = controls.find(id);
    return it != controls.end() ? &it->second : nullptr;
}

// The editor is declared after the board it points to, so it is built later and destroyed earlier.
// Its string callback asks for the renderer at each call, and gives an empty text while there is
// none.
EngineStoryboard::EngineStoryboard(NavoraInstance& owner)
    : engine(owner),
      editor(
          &board, [](CShotPropDlg&) { return std::make_unique<EngineShotDialogWindow>(); },
          [this](int32_t id) {
              std::wstring text;
              if (Renderer* r = engine.GetRenderer()) r->GetString(text, id);
              return text;
          }) {}

EngineStoryboard::~EngineStoryboard() {
    // Only a successful Attach leaves the view manager with a pointer to the board, which must go
    // before the board does.
    if (attached) {
        if (ViewManager* vm = engine.GetViewManager()) {
            vm->SetStoryboard(nullptr);
            vm->Layout();
        }
    }
    // The queue's commands point into the content: they go before it.
    queue.Clear();
    board.Shutdown();
    board.SetUndoQueue(nullptr);
}

bool EngineStoryboard::Attach() {
    ViewManager* vm = engine.GetViewManager();
    if (vm == nullptr || engine.GetRenderer() == nullptr) return false;
    board.SetCameraOperations(&engine.GetCameraOperations());
    board.SetRenderer(engine.GetRenderer());
    board.SetHistory(engine.GetHistory());
    board.SetShotEditor(&editor);
    board.SetUndoQueue(&queue);
    // A failure here leaves `attached` false and the view manager untouched.
    if (!board.Initialize()) return false;
    vm->SetStoryboard(&board);
    attached = true;
    vm->Layout();
    engine.Invalidate();
    return true;
}

EngineShotDialogWindow* EngineStoryboard::DialogWindow() const {
    CShotPropDlg* dialog = editor.GetDialog();
    // The cast holds because the factory given to the editor in the constructor makes this window
    // type.
    return dialog != nullptr ? static_cast<EngineShotDialogWindow*>(dialog->window.get()) : nullptr;
}

StoryboardSequence* EngineStoryboard::SequenceAt(int sequence) const {
    const StoryboardRoot* root = board.GetRoot();
    return root != nullptr ? root->SequenceAt(sequence) : nullptr;
}

StoryboardShot* EngineStoryboard::ShotAt(int sequence, int shot) const {
    const StoryboardSequence* s = SequenceAt(sequence);
    return s != nullptr ? s->ShotAt(shot) : nullptr;
}

StoryboardShot* EngineStoryboard::Record(int sequence) {
    StoryboardRoot* root = board.GetRoot();
    if (root == nullptr || board.IsReadOnly()) return nullptr;
    // Taken before a sequence is added, because the cleanup below compares with the old count.
    // With two sequences, -1 and 2 make a new one, while 0 and 1 record into those that exist.
    const int count = static_cast<int>(root->sequences.size());
    StoryboardSequence* target = nullptr;
    if (sequence == -1 || sequence == count) {
        target = board.NewSequence();
        if (target == nullptr) return nullptr;
        board.SetOpenSequence(target);
    } else {
        target = root->SequenceAt(sequence);
        if (target == nullptr) return nullptr;
    }
    StoryboardShot* shot = board.AddShot(target);
    // A sequence made here for a shot that could not be recorded is not left behind empty.
    if (shot == nullptr && target->shots.empty() && (sequence == -1 || sequence == count)) {
        // The sequence is closed before it is removed, so the board does not keep a removed one
        // open.
        board.SetOpenSequence(nullptr);
        root->Remove(target);
        board.Refresh();
    }
    engine.Invalidate();
    return shot;
}

bool EngineStoryboard::Change(StoryboardSequence* sequence, StoryboardShot* shot, StoryboardShot values) {
    if (sequence == nullptr || shot == nullptr || board.IsReadOnly()) return false;
    // Unchanged values count as success but push no command, which keeps empty steps out of the
    // undo queue.
    if (values == *shot) return true;
    queue.Push(std::make_unique<ChangeShotCommand>(board, sequence, shot, std::move(values)), true);
    engine.Invalidate();
    return true;
}

void EngineStoryboard::Replace(std::unique_ptr<StoryboardRoot> root) {
    // Playback, the editor and the queued commands can all refer to shots of the old root, so they
    // let go before SetRoot replaces it.
    board.StopPlayback();
    editor.SetShot(nullptr, nullptr);
    queue.Clear();
    board.SetRoot(std::move(root));
    // A null or empty root is accepted; there is then no first sequence to open.
    if (StoryboardRoot* r = board.GetRoot(); r != nullptr && !r->sequences.empty()) {
        board.SetOpenSequence(r->sequences.front().get());
    }
    engine.Invalidate();
}

}  // namespace Navora
