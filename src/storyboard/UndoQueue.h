// UndoQueue: a linear undo and redo history of commands. Commands before the cursor are done;
// the one at the cursor and those after it are undone and can be redone. A new command drops
// the redo tail.
//
//   UndoQueue queue;
//   queue.Push(std::make_unique<DeleteShotCommand>(board, sequence, shot), true);  // deletes it
//   queue.Undo();   // the shot is back where it was
//   queue.Redo();
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Navora {

class UndoCommand {
public:
    UndoCommand() = default;
    UndoCommand(const UndoCommand&) = delete;
    UndoCommand& operator=(const UndoCommand&) = delete;
    virtual ~UndoCommand() = default;  // 0
    virtual void Execute() = 0;        // 1
    virtual void Redo() { Execute(); }  // 2
    virtual void Undo() = 0;           // 3

    bool IsUndone() const { return undone; }
    void SetUndone(bool u) { undone = u; }

private:
    bool undone = false;
};

class UndoQueue {
public:
    UndoQueue() = default;
    UndoQueue(const UndoQueue&) = delete;
    UndoQueue& operator=(const UndoQueue&) = delete;
    virtual ~UndoQueue();                                                 // 0: Clear
    virtual bool Undo();                                                  // 1
    virtual bool Redo();                                                  // 2
    virtual bool CanUndo() const { return cursor > 0; }                   // 3
    virtual bool CanRedo() const { return cursor < commands.size(); }     // 4
    // Drops the redo tail, appends the command (the queue owns it from here) and runs it when
    // execute is set (false when the edit has been made already).
    virtual void Push(std::unique_ptr<UndoCommand> command, bool execute);  // 5
    virtual void Clear();                                                 // 6

    size_t Count() const { return commands.size(); }
    size_t Cursor() const { return cursor; }

private:
    std::vector<std::unique_ptr<UndoCommand>> commands;
    size_t cursor = 0;
};

}  // namespace Navora
