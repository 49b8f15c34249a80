/*
 * Carries out and reverses the storyboard's edits, each command changing the model through raw
 * pointers and then having the storyboard lay out its strip or renew the shot's icons. Elements
 * taken out move into the command's held pointer and go back as the same object, so pointers kept
 * by other commands in the queue stay valid. Positions and former neighbours are captured at
 * construction, so a command must be built before its edit is made, except for the adding
 * commands, which are built after it. Execute and Undo are meant to alternate, each starting from
 * the state the other left.
 */
#include "storyboard/StoryboardCommands.h"

#include "storyboard/ShotEditor.h"
#include "storyboard/Storyboard.h"

namespace Navora {

// ---------------------------------------------------------------- shared helpers

void StoryboardUndoCommand::ReleaseEditedShot(const StoryboardShot* shot) {
    ShotEditor* editor = storyboard.GetShotEditor();
    if (editor != nullptr && editor->GetShot() == shot) editor->SetShot(nullptr, nullptr);
}

// Tests membership through the sequence's own shots, so it works for whichever of them the editor
// holds.
void StoryboardUndoCommand::ReleaseEditedShot(const StoryboardSequence* sequence) {
    ShotEditor* editor = storyboard.GetShotEditor();
    if (editor == nullptr || editor->GetShot() == nullptr || sequence == nullptr) return;
    if (sequence->IndexOf(editor->GetShot()) >= 0) editor->SetShot(nullptr, nullptr);
}

void StoryboardUndoCommand::Refresh() { storyboard.Refresh(); }

void StoryboardUndoCommand::SelectShot(StoryboardShot* shot) { storyboard.SelectShot(shot); }

// ---------------------------------------------------------------- adding

AddShotCommand::AddShotCommand(Storyboard& board, StoryboardSequence* s, StoryboardShot* h)
    : StoryboardUndoCommand(board), sequence(s), shot(h) {}

void AddShotCommand::Execute() {
    // On the first run held is empty because the shot is already in the sequence; only a redo has
    // something to append.
    if (held) sequence->Append(std::move(held));
    Refresh();
    SelectShot(shot);
}

void AddShotCommand::Undo() {
    // The editor lets go first, so it does not keep showing a shot that is no longer in the
    // storyboard.
    ReleaseEditedShot(shot);
    held = sequence->Remove(shot);
    Refresh();
}

AddSequenceCommand::AddSequenceCommand(Storyboard& board, StoryboardRoot* r, StoryboardSequence* s)
    : StoryboardUndoCommand(board), root(r), sequence(s) {}

void AddSequenceCommand::Execute() {
    if (held) root->Append(std::move(held));
    Refresh();
    // Only a sequence with exactly one shot has it selected; the test also keeps front() from
    // being called on an empty list.
    if (sequence->shots.size() == 1) SelectShot(sequence->shots.front().get());
}

void AddSequenceCommand::Undo() {
    ReleaseEditedShot(sequence);
    held = root->Remove(sequence);
    Refresh();
}

// ---------------------------------------------------------------- deleting

DeleteShotCommand::DeleteShotCommand(Storyboard& board, StoryboardSequence* s, StoryboardShot* h)
    : StoryboardUndoCommand(board), sequence(s), shot(h), index(s->IndexOf(h)) {}

void DeleteShotCommand::Execute() {
    ReleaseEditedShot(shot);
    held = sequence->Remove(shot);
    Refresh();
}

void DeleteShotCommand::Undo() {
    // The index dates from before the removal: B taken from A, B, C had index 1, and inserting at
    // 1 in A, C restores the order.
    if (held) sequence->Insert(index, std::move(held));
    Refresh();
}

DeleteSequenceCommand::DeleteSequenceCommand(Storyboard& board, StoryboardRoot* r, StoryboardSequence* s)
    : StoryboardUndoCommand(board), root(r), sequence(s), index(r->IndexOf(s)) {}

void DeleteSequenceCommand::Execute() {
    ReleaseEditedShot(sequence);
    held = root->Remove(sequence);
    Refresh();
}

void DeleteSequenceCommand::Undo() {
    if (held) root->Insert(index, std::move(held));
    Refresh();
}

// ---------------------------------------------------------------- moving

MoveShotCommand::MoveShotCommand(Storyboard& board, StoryboardSequence* s, StoryboardShot* h, StoryboardShot* t)
    : StoryboardUndoCommand(board), sequence(s), shot(h), target(t), formerSuccessor(s->ShotAt(s->IndexOf(h) + 1)) {}

void MoveShotCommand::Execute() {
    sequence->Move(shot, target);
    Refresh();
}

void MoveShotCommand::Undo() {
    // For A, B, C with A moved to the end, the former successor is B, so moving A before B gives
    // A, B, C again.
    sequence->Move(shot, formerSuccessor);
    Refresh();
}

MoveSequenceCommand::MoveSequenceCommand(Storyboard& board, StoryboardRoot* r, StoryboardSequence* s,
                                         StoryboardSequence* t)
    : StoryboardUndoCommand(board),
      root(r),
      sequence(s),
      target(t),
      formerSuccessor(r->SequenceAt(r->IndexOf(s) + 1)) {}

void MoveSequenceCommand::Execute() {
    root->Move(sequence, target);
    Refresh();
}

void MoveSequenceCommand::Undo() {
    root->Move(sequence, formerSuccessor);
    Refresh();
}

// ---------------------------------------------------------------- changing

ChangeShotCommand::ChangeShotCommand(Storyboard& board, StoryboardSequence* s, StoryboardShot* h, StoryboardShot changed)
    : StoryboardUndoCommand(board), sequence(s), shot(h), before(*h), after(std::move(changed)) {}

void ChangeShotCommand::Execute() { Put(after); }

void ChangeShotCommand::Undo() { Put(before); }

void ChangeShotCommand::Put(const StoryboardShot& values) {
    // Playback stops before the values change, as it may be running on this very shot.
    storyboard.StopPlayback();
    *shot = values;
    // An open dialog shows the shot anew; else it would write its old values back later.
    ShotEditor* editor = storyboard.GetShotEditor();
    if (editor != nullptr && editor->GetShot() == shot) editor->Exchange(false);
    storyboard.RestoreShotIcons(sequence, shot);
}

}  // namespace Navora
