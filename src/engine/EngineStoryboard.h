// EngineStoryboard: the storyboard a host asked the engine for, with its shot editor and undo
// queue. The strip is handed to the view manager, which routes the pointer and keys to it, lays
// it out above the bottom edge and draws it (advancing playback) every frame.
//
//   auto story = std::make_unique<EngineStoryboard>(engine);
//   if (story->Attach()) story->Board().ShowStrip(true);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "storyboard/ShotEditorImpl.h"
#include "storyboard/StoryBoardWidget.h"
#include "storyboard/UndoQueue.h"

namespace Navora {

class NavoraInstance;

// The shot dialog's window as the engine keeps it for its host: whether it shows, and the state
// of every control the dialog decided on. The host draws it from these.
class EngineShotDialogWindow final : public ShotDialogWindow {
public:
    struct Control {
        bool shown = false;
        bool enabled = true;
        std::wstring caption;
    };
    bool IsVisible() const override { return visible; }
    void Show(bool v) override { visible = v; }
    void SetControl(int32_t id, bool shown, bool enabled, const std::wstring* caption) override;
    // Null for a control the dialog never set.
    const Control* Find(int32_t id) const;

private:
    bool visible = false;
    std::map<int32_t, Control> controls;
};

class EngineStoryboard final {
public:
    explicit EngineStoryboard(NavoraInstance& engine);
    ~EngineStoryboard();
    EngineStoryboard(const EngineStoryboard&) = delete;
    EngineStoryboard& operator=(const EngineStoryboard&) = delete;

    // Gives the storyboard the engine's camera, renderer and history, initialises it (one empty
    // root, the strip hidden) and hands it to the view manager. False without a view manager
    // or renderer.
    bool Attach();
    StoryBoardWidget& Board() { return board; }
    const StoryBoardWidget& Board() const { return board; }
    ShotEditorImpl& Editor() { return editor; }
    UndoQueue& Queue() { return queue; }
    // The dialog's window, null before the dialog was first shown.
    EngineShotDialogWindow* DialogWindow() const;

    // The shot at (sequence, shot) of the root, null when there is none.
    StoryboardShot* ShotAt(int sequence, int shot) const;
    StoryboardSequence* SequenceAt(int sequence) const;
    // Records the camera into the sequence; a new sequence (opened) for an index equal to the
    // count or -1. Null when nothing was recorded.
    StoryboardShot* Record(int sequence);
    // Replaces the shot's values undoably.
    bool Change(StoryboardSequence* sequence, StoryboardShot* shot, StoryboardShot values);
    // Everything replaced by the root: playback stops, the edited shot goes, undo and redo are
    // emptied (their commands point into the old content).
    void Replace(std::unique_ptr<StoryboardRoot> root);

private:
    NavoraInstance& engine;
    UndoQueue queue;
    StoryBoardWidget board;
    ShotEditorImpl editor;
    bool attached = false;
};

}  // namespace Navora
