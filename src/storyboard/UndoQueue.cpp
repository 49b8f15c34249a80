#include "storyboard/UndoQueue.h"

namespace Navora {

UndoQueue::~UndoQueue() { Clear(); }

bool UndoQueue::Undo() {
    if (cursor == 0) return false;
    --cursor;
    UndoCommand& c = *commands[cursor];
    c.Undo();
    c.SetUndone(true);
    return true;
}

bool UndoQueue::Redo() {
    if (cursor >= commands.size()) return false;
    UndoCommand& c = *commands[cursor];
    c.Redo();
    c.SetUndone(false);
    ++cursor;
    return true;
}

void UndoQueue::Push(std::unique_ptr<UndoCommand> command, bool execute) {
    if (!command) return;
    // Newest first, as they were undone.
    while (commands.size() > cursor) commands.pop_back();
    commands.push_back(std::move(command));
    cursor = commands.size();
    if (execute) commands.back()->Execute();
}

void UndoQueue::Clear() {
    // Each command's destructor frees what it owns at this moment.
    while (!commands.empty()) commands.pop_back();
    cursor = 0;
}

}  // namespace Navora
