// The storyboard's undoable edits: adding, deleting, moving and changing a shot or a sequence. A command
// that takes an element out of the storyboard holds it (and frees it with itself) for as long
// as it is out, so nothing is freed twice or lost whichever way the queue ends.
#pragma once

#include <memory>

#include "storyboard/StoryboardModel.h"
#include "storyboard/UndoQueue.h"

namespace Navora {

class Storyboard;

class StoryboardUndoCommand : public UndoCommand {
public:
    explicit StoryboardUndoCommand(Storyboard& board) : storyboard(board) {}

protected:
    // Drops the shot from the shot editor when the editor holds it (or one of the sequence's).
    void ReleaseEditedShot(const StoryboardShot* shot);
    void ReleaseEditedShot(const StoryboardSequence* sequence);
    // The strip's tiles are dropped and laid out again.
    void Refresh();
    // Stops playback and hands the shot to the editor as the one its sequence shows.
    void SelectShot(StoryboardShot* shot);

    Storyboard& storyboard;
};

// The shot was appended to the sequence (recorded): undo takes it out again.
class AddShotCommand final : public StoryboardUndoCommand {
public:
    AddShotCommand(Storyboard& board, StoryboardSequence* sequence, StoryboardShot* shot);
    void Execute() override;
    void Undo() override;

private:
    StoryboardSequence* sequence;
    StoryboardShot* shot;
    std::unique_ptr<StoryboardShot> held;  // while undone
};

// The sequence was appended to the root (its first shot recorded): undo takes it out.
class AddSequenceCommand final : public StoryboardUndoCommand {
public:
    AddSequenceCommand(Storyboard& board, StoryboardRoot* root, StoryboardSequence* sequence);
    void Execute() override;
    void Undo() override;

private:
    StoryboardRoot* root;
    StoryboardSequence* sequence;
    std::unique_ptr<StoryboardSequence> held;
};

class DeleteShotCommand final : public StoryboardUndoCommand {
public:
    DeleteShotCommand(Storyboard& board, StoryboardSequence* sequence, StoryboardShot* shot);
    void Execute() override;
    void Undo() override;

private:
    StoryboardSequence* sequence;
    StoryboardShot* shot;
    int index;
    std::unique_ptr<StoryboardShot> held;  // while done
};

class DeleteSequenceCommand final : public StoryboardUndoCommand {
public:
    DeleteSequenceCommand(Storyboard& board, StoryboardRoot* root, StoryboardSequence* sequence);
    void Execute() override;
    void Undo() override;

private:
    StoryboardRoot* root;
    StoryboardSequence* sequence;
    int index;
    std::unique_ptr<StoryboardSequence> held;
};

// Moves the shot before the target (to the end without one); undo puts it back before the shot
// that followed it (at the end when it was last).
class MoveShotCommand final : public StoryboardUndoCommand {
public:
    MoveShotCommand(Storyboard& board, StoryboardSequence* sequence, StoryboardShot* shot, StoryboardShot* target);
    void Execute() override;
    void Undo() override;

private:
    StoryboardSequence* sequence;
    StoryboardShot* shot;
    StoryboardShot* target;
    StoryboardShot* formerSuccessor;
};

class MoveSequenceCommand final : public StoryboardUndoCommand {
public:
    MoveSequenceCommand(Storyboard& board, StoryboardRoot* root, StoryboardSequence* sequence, StoryboardSequence* target);
    void Execute() override;
    void Undo() override;

private:
    StoryboardRoot* root;
    StoryboardSequence* sequence;
    StoryboardSequence* target;
    StoryboardSequence* formerSuccessor;
};

// The shot's properties (its name, motion and parameters, start view, keyframes) replaced by
// others; undo puts the former ones back. The shot stays the same object, so tiles and the
// editor keep pointing at it; an editor holding it shows the values in force.
class ChangeShotCommand final : public StoryboardUndoCommand {
public:
    ChangeShotCommand(Storyboard& board, StoryboardSequence* sequence, StoryboardShot* shot, StoryboardShot changed);
    void Execute() override;
    void Undo() override;

private:
    void Put(const StoryboardShot& values);

    StoryboardSequence* sequence;
    StoryboardShot* shot;
    StoryboardShot before;
    StoryboardShot after;
};

}  // namespace Navora
