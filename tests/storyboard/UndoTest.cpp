// The undo queue and the storyboard's commands: every edit undone gives back the content
// exactly, redone makes it again, and a new edit after an undo drops the redo tail.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "storyboard/StoryboardCommands.h"
#include "storyboard/StoryboardTestSupport.h"

namespace Navora {
namespace {

using testing::SequenceNames;
using testing::ShotNames;
using testing::Snapshot;

// A command that counts its runs and its destruction.
class CountingCommand : public UndoCommand {
public:
    // Keeps a reference to the log, and the destructor writes to it too. The log must outlive the
    // command, which is why the tests declare it before the queue.
    CountingCommand(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    ~CountingCommand() override { log.push_back("~" + name); }
    void Execute() override { log.push_back("do " + name); }
    void Undo() override { log.push_back("undo " + name); }

private:
    std::vector<std::string>& log;
    std::string name;
};

TEST(UndoQueueTest, UndoAndRedoWalkTheHistoryAndStopAtItsEnds) {
    std::vector<std::string> log;
    UndoQueue queue;
    EXPECT_FALSE(queue.Undo());
    EXPECT_FALSE(queue.Redo());
    // The second argument of Push says whether to run the command now. With false it is entered as
    // already done, so only b shows up in the log.
    queue.Push(std::make_unique<CountingCommand>(log, "a"), false);
    queue.Push(std::make_unique<CountingCommand>(log, "b"), true);
    EXPECT_EQ(log, (std::vector<std::string>{"do b"}));
    EXPECT_TRUE(queue.CanUndo());
    EXPECT_FALSE(queue.CanRedo());
    // Undo goes from the newest command to the oldest, b and then a. The third call finds nothing
    // left, returns false and logs nothing.
    EXPECT_TRUE(queue.Undo());
    EXPECT_TRUE(queue.Undo());
    EXPECT_FALSE(queue.Undo());
    EXPECT_FALSE(queue.CanUndo());
    EXPECT_TRUE(queue.CanRedo());
    // Redo starts with the command undone last, so a comes back first, and it runs Execute for the
    // first time here because its Push did not.
    EXPECT_TRUE(queue.Redo());
    EXPECT_EQ(log, (std::vector<std::string>{"do b", "undo b", "undo a", "do a"}));
}

TEST(UndoQueueTest, APushAfterTwoUndosDiscardsTheUndoneCommands) {
    std::vector<std::string> log;
    UndoQueue queue;
    for (const char* name : {"a", "b", "c"}) queue.Push(std::make_unique<CountingCommand>(log, name), false);
    // Leaves a done and b and c undone. Clearing the log afterwards drops the undo entries, so
    // that what remains is the work of the next Push.
    queue.Undo();
    queue.Undo();
    log.clear();
    queue.Push(std::make_unique<CountingCommand>(log, "d"), false);
    // The undone commands are destroyed during the Push itself, the newest first. The new command
    // is not run, so no "do d" appears.
    EXPECT_EQ(log, (std::vector<std::string>{"~c", "~b"}));
    EXPECT_FALSE(queue.CanRedo());
    EXPECT_FALSE(queue.Redo());
    log.clear();
    // The history is now a and d, so two undos succeed and go straight from d to a.
    EXPECT_TRUE(queue.Undo());
    EXPECT_TRUE(queue.Undo());
    EXPECT_EQ(log, (std::vector<std::string>{"undo d", "undo a"}));
}

TEST(UndoQueueTest, CommandsKnowWhetherTheyAreUndone) {
    std::vector<std::string> log;
    UndoQueue queue;
    auto owned = std::make_unique<CountingCommand>(log, "a");
    // A plain pointer for looking at the command after the queue has taken ownership. It is good
    // only until Clear destroys the command.
    CountingCommand* a = owned.get();
    queue.Push(std::move(owned), false);
    EXPECT_FALSE(a->IsUndone());
    queue.Undo();
    EXPECT_TRUE(a->IsUndone());
    queue.Redo();
    EXPECT_FALSE(a->IsUndone());
    log.clear();
    // Destroys the command without undoing it: the log gets "~a" and no "undo a".
    queue.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"~a"}));
    EXPECT_FALSE(queue.CanUndo());
    EXPECT_FALSE(queue.CanRedo());
}

class StoryboardUndoTest : public testing::StoryboardTest {
protected:
    // Attached before a test makes any content, so every command the board issues ends up in the
    // queue.
    StoryboardUndoTest() { UseQueue(); }
};

// Content for the command table: sequences "one" (shots a, b, c) and "two" (shot d), put in
// without commands.
struct EditCase {
    std::string name;
    // Receives the board and root when the test runs, because each test builds its own content and
    // the table is made before any of it exists.
    std::function<void(Storyboard&, StoryboardRoot&)> edit;
};

// Finds a shot by the text of its name, going through the sequences in order. Returns the first
// match, or null if there is none; the shot stays owned by its sequence.
StoryboardShot* Named(StoryboardRoot& root, const wchar_t* name) {
    for (auto& s : root.sequences) {
        for (auto& shot : s->shots) {
            if (shot->name == name) return shot.get();
        }
    }
    return nullptr;
}

// Each edit must amount to exactly one command, since the tests undo once and then expect an empty
// history. This holds for RecordANewSequence too: NewSequence enters nothing by itself, and
// undoing its first shot takes the sequence away as well. A null target in a move means the end.
const EditCase kEditCases[] = {
    {"RecordAShot", [](Storyboard& b, StoryboardRoot& r) { b.AddShot(r.SequenceAt(0)); }},
    {"RecordANewSequence", [](Storyboard& b, StoryboardRoot&) { b.AddShot(b.NewSequence()); }},
    {"DeleteTheMiddleShot", [](Storyboard& b, StoryboardRoot& r) { b.DeleteShot(Named(r, L"b")); }},
    {"DeleteTheFirstShot", [](Storyboard& b, StoryboardRoot& r) { b.DeleteShot(Named(r, L"a")); }},
    {"DeleteTheOnlyShot", [](Storyboard& b, StoryboardRoot& r) { b.DeleteShot(Named(r, L"d")); }},
    {"MoveALastShotFirst", [](Storyboard& b, StoryboardRoot& r) { b.MoveShot(Named(r, L"c"), Named(r, L"a")); }},
    {"MoveAFirstShotToTheEnd", [](Storyboard& b, StoryboardRoot& r) { b.MoveShot(Named(r, L"a"), nullptr); }},
    {"MoveASequenceFirst", [](Storyboard& b, StoryboardRoot& r) { b.MoveSequence(r.SequenceAt(1), r.SequenceAt(0)); }},
    {"MoveASequenceToTheEnd", [](Storyboard& b, StoryboardRoot& r) { b.MoveSequence(r.SequenceAt(0), nullptr); }},
    {"RenameAShot", [](Storyboard& b, StoryboardRoot& r) {
         // The command takes a full set of values, so the edit starts from a copy of the shot and
         // changes only what it means to change.
         StoryboardShot values = *Named(r, L"b");
         values.name = L"renamed";
         // Pushed with true, because nothing has changed the shot yet; the command does it when it
         // is run.
         b.GetUndoQueue()->Push(std::make_unique<ChangeShotCommand>(b, r.SequenceAt(0), Named(r, L"b"), values), true);
     }},
    {"ChangeEveryPropertyOfAShot", [](Storyboard& b, StoryboardRoot& r) {
         StoryboardShot values = *Named(r, L"d");
         values.motion = kMotionKeyframed;
         // The keyframes copy the start view before its eye is shifted in the next statement, so
         // they keep the old eye while the start view gets the new one.
         values.keyframes = {{values.startView, 0.0}, {values.startView, 2.0}};
         values.startView.eye = values.startView.eye + Vector3(1.0, 2.0, 3.0);
         values.duration = 7.5;
         values.transitionKind = kFadeThroughWhite;
         values.angle = -values.angle;
         b.GetUndoQueue()->Push(std::make_unique<ChangeShotCommand>(b, r.SequenceAt(1), Named(r, L"d"), values), true);
     }},
};

class StoryboardCommandTest : public StoryboardUndoTest, public ::testing::WithParamInterface<EditCase> {
protected:
    // The queue is already attached here, but neither NewSequence nor Put enters a command, so the
    // history is empty when a test begins. The different angles make the shots of the first
    // sequence differ in value as well as in name.
    StoryboardCommandTest() {
        StoryboardSequence& one = *board.NewSequence();
        one.name = L"one";
        StoryboardSequence& two = *board.NewSequence();
        two.name = L"two";
        Put(one, L"a").angle = 10.0;
        Put(one, L"b").angle = 20.0;
        Put(one, L"c").angle = 30.0;
        Put(two, L"d", kMotionOrbit, 2.0);
    }
};

TEST_P(StoryboardCommandTest, UndoRestoresTheContentExactlyAndRedoRemakesTheEdit) {
    // Snapshots compare addresses as well as values, so undo and redo have to bring back the very
    // same objects; equal copies would fail.
    const auto before = Snapshot(Root());
    GetParam().edit(board, Root());
    const auto after = Snapshot(Root());
    // Guards against an edit that does nothing, for which all the comparisons below would hold
    // trivially.
    ASSERT_NE(after, before) << "the edit changed nothing";
    ASSERT_TRUE(queue.CanUndo());
    ASSERT_TRUE(queue.Undo());
    EXPECT_EQ(Snapshot(Root()), before);
    ASSERT_TRUE(queue.Redo());
    EXPECT_EQ(Snapshot(Root()), after);
    // A second undo shows that the redo left the command fit to be undone again.
    ASSERT_TRUE(queue.Undo());
    EXPECT_EQ(Snapshot(Root()), before);
    EXPECT_FALSE(queue.CanUndo());
}

TEST_P(StoryboardCommandTest, AnEditAfterAnUndoDropsTheRedoTail) {
    GetParam().edit(board, Root());
    ASSERT_TRUE(queue.Undo());
    // The undo has put the second sequence back with its shot d, whatever the edit was, so there
    // is a sequence to record into.
    ASSERT_NE(board.AddShot(Root().SequenceAt(1)), nullptr);
    EXPECT_FALSE(queue.CanRedo());
    const auto withNewShot = Snapshot(Root());
    // Takes back the recording. Had the dropped edit stayed in the history, there would still be
    // something to undo after this.
    ASSERT_TRUE(queue.Undo());
    EXPECT_FALSE(queue.CanUndo()) << "the undone edit is still in the history";
    // The recording itself can still be redone, and with the same shot object, as the snapshot
    // compares addresses.
    ASSERT_TRUE(queue.Redo());
    EXPECT_EQ(Snapshot(Root()), withNewShot);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, StoryboardCommandTest, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST_F(StoryboardUndoTest, TheSecondOfThreeShotsComesBackInSecondPlace) {
    StoryboardSequence& s = *board.NewSequence();
    Put(s, L"a");
    StoryboardShot& b = Put(s, L"b");
    Put(s, L"c");
    // The reference stays good after this, because the command keeps the deleted shot alive.
    ASSERT_TRUE(board.DeleteShot(&b));
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"a", L"c"}));
    ASSERT_TRUE(queue.Undo());
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    // The address shows that the original shot has come back rather than a copy of it.
    EXPECT_EQ(s.ShotAt(1), &b);
}

// A move is undone by putting the element before the one that followed it just before the move.
// Undos run from the newest, so that successor is in its old place again by the time it is needed.
// For example, d b a c becomes a d b c, because a was followed by d.
TEST_F(StoryboardUndoTest, AMoveGoesBackBeforeItsFormerSuccessorAfterOtherMoves) {
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot& a = Put(s, L"a");
    StoryboardShot& b = Put(s, L"b");
    StoryboardShot& c = Put(s, L"c");
    StoryboardShot& d = Put(s, L"d");
    // b (followed by c) goes to the end, then c (followed by d) too: c now lies after b.
    ASSERT_TRUE(board.MoveShot(&b, nullptr));
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"a", L"c", L"d", L"b"}));
    ASSERT_TRUE(board.MoveShot(&c, nullptr));
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"a", L"d", L"b", L"c"}));
    // Then a (followed by d) goes before c, and is put back before d.
    ASSERT_TRUE(board.MoveShot(&a, &c));
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"d", L"b", L"a", L"c"}));
    ASSERT_TRUE(queue.Undo());
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"a", L"d", L"b", L"c"}));
    ASSERT_TRUE(queue.Undo());  // c before d
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"a", L"c", L"d", L"b"}));
    ASSERT_TRUE(queue.Undo());  // b before c
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
    // Redone in order they land where they did.
    queue.Redo();
    queue.Redo();
    queue.Redo();
    // The steps are b to the end, c to the end and a before c: a c d b, then a d b c, then d b a
    // c. A redo that failed would show in this order.
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"d", L"b", L"a", L"c"}));
}

TEST_F(StoryboardUndoTest, AMoveOfTheLastElementGoesBackToTheEnd) {
    StoryboardSequence& one = *board.NewSequence();
    StoryboardSequence& two = *board.NewSequence();
    StoryboardSequence& three = *board.NewSequence();
    Put(one, L"a");
    Put(two, L"b");
    Put(three, L"c");
    // Gives three one two, so two is now the last and has no successor, just as three had none
    // before this move.
    ASSERT_TRUE(board.MoveSequence(&three, &one));
    ASSERT_TRUE(board.MoveSequence(&two, &three));  // two three one
    EXPECT_EQ(Root().SequenceAt(0), &two);
    // Both undos return an element to the end: first two, giving three one two, then three, giving
    // one two three.
    queue.Undo();
    queue.Undo();
    EXPECT_EQ(Root().SequenceAt(0), &one);
    EXPECT_EQ(Root().SequenceAt(1), &two);
    EXPECT_EQ(Root().SequenceAt(2), &three);
}

TEST_F(StoryboardUndoTest, AMoveOntoItselfOrAnotherSequencesShotIsRefusedAndLosesNothing) {
    StoryboardSequence& one = *board.NewSequence();
    StoryboardSequence& two = *board.NewSequence();
    StoryboardShot& a = Put(one, L"a");
    StoryboardShot& b = Put(two, L"b");
    const auto before = Snapshot(Root());
    EXPECT_FALSE(board.MoveShot(&a, &a));
    EXPECT_FALSE(board.MoveShot(&a, &b));
    EXPECT_FALSE(board.MoveSequence(&one, &one));
    EXPECT_EQ(Snapshot(Root()), before);
    // A refused move must not enter a command either, or the user would get an undo step that does
    // nothing.
    EXPECT_FALSE(queue.CanUndo());
    // The model's own move keeps the element when the target is not in the list.
    EXPECT_TRUE(one.Move(&a, &b));
    // Move returned true although the order stands, so its result does not mean that something
    // moved. The board's MoveShot refuses the same pair with false.
    EXPECT_EQ(one.ShotAt(0), &a);
}

// The deleted shot is held by the command while the deletion is done; clearing the queue
// then frees it (a leak here fails the sanitizer run). Undone, it lies in the storyboard and
// clearing leaves it there.
TEST_F(StoryboardUndoTest, ClearingTheQueueFreesADoneDeletionAndKeepsAnUndoneOne) {
    StoryboardSequence& s = *board.NewSequence();
    Put(s, L"a");
    StoryboardShot& b = Put(s, L"b");
    StoryboardShot& c = Put(s, L"c");
    ASSERT_TRUE(board.DeleteShot(&b));
    // From here on b refers to a freed shot and must not be touched, so the check below goes by
    // the names that are left.
    queue.Clear();
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"a", L"c"}));
    ASSERT_TRUE(board.DeleteShot(&c));
    ASSERT_TRUE(queue.Undo());
    // After the undo the sequence owns c again, so destroying the command must leave the shot
    // alone. Reading its name below relies on that.
    queue.Clear();
    ASSERT_EQ(s.ShotAt(1), &c);
    EXPECT_EQ(c.name, L"c");
}

TEST_F(StoryboardUndoTest, UndoingTheFirstRecordedShotOfASequenceRemovesTheSequence) {
    StoryboardSequence* s = board.NewSequence();
    ASSERT_NE(board.AddShot(s), nullptr);
    ASSERT_NE(board.AddShot(s), nullptr);
    // Takes back only the second recording, so the sequence stays with one shot. The next undo
    // reaches the first recording, and the sequence goes with it.
    queue.Undo();
    EXPECT_EQ(s->shots.size(), 1u);
    EXPECT_EQ(Root().sequences.size(), 1u);
    queue.Undo();
    EXPECT_TRUE(Root().sequences.empty());
    EXPECT_EQ(editor.GetShot(), nullptr);
    ASSERT_TRUE(queue.Redo());
    ASSERT_EQ(Root().sequences.size(), 1u);
    // The same object returns, so the command must have kept the removed sequence alive, and s may
    // be used again.
    EXPECT_EQ(Root().SequenceAt(0), s);
    // The redo selects the sequence's only shot for editing.
    EXPECT_EQ(editor.GetShot(), s->ShotAt(0));
    EXPECT_EQ(editor.GetSequence(), s);
    EXPECT_TRUE(editor.visible);
}

TEST_F(StoryboardUndoTest, UndoingTheDeletionOfAnEditedShotHadDroppedItFromTheEditor) {
    StoryboardSequence& s = SequenceWith(2);
    StoryboardShot* second = s.ShotAt(1);
    // SequenceWith records its shots, and recording selects the new one, so the editor holds the
    // last shot without a call to SelectShot.
    ASSERT_EQ(editor.GetShot(), second);
    ASSERT_TRUE(board.DeleteShot(second));
    // The editor and the sequence's shown shot both let go of the deleted shot; otherwise they
    // would point to something no longer in the storyboard.
    EXPECT_EQ(editor.GetShot(), nullptr);
    EXPECT_EQ(board.GetShownShot(&s), nullptr);
    EXPECT_GE(editor.applied, 1) << "the edit was not written back before the shot went";
}

TEST_F(StoryboardUndoTest, WithoutAQueueDeletingTheOnlyShotDeletesTheSequence) {
    // Detached before the shots are recorded, so that neither the recordings nor the deletions
    // reach the queue. The queue object itself lives on in the fixture and is checked at the end.
    board.SetUndoQueue(nullptr);
    StoryboardSequence& one = SequenceWith(1);
    StoryboardSequence& two = SequenceWith(2);
    two.name = L"two";
    // Removes the sequence along with its only shot, and with no command to hold it, the reference
    // one must not be used afterwards.
    ASSERT_TRUE(board.DeleteShot(one.ShotAt(0)));
    EXPECT_EQ(SequenceNames(Root()), (std::vector<std::wstring>{L"two"}));
    ASSERT_TRUE(board.DeleteShot(two.ShotAt(0)));
    // This sequence had two shots, so only the deleted one goes and the sequence stays.
    EXPECT_EQ(two.shots.size(), 1u);
    EXPECT_FALSE(queue.CanUndo());
}

TEST_F(StoryboardUndoTest, ReadOnlyRefusesEveryEdit) {
    // The content is built before read-only is switched on, because SequenceWith needs the very
    // calls that are refused afterwards.
    StoryboardSequence& s = SequenceWith(2);
    const auto before = Snapshot(Root());
    board.SetReadOnly(true);
    EXPECT_EQ(board.AddShot(&s), nullptr);
    EXPECT_EQ(board.NewSequence(), nullptr);
    EXPECT_FALSE(board.DeleteShot(s.ShotAt(0)));
    // Moving the second shot before the first would change the order, so it is read-only that
    // refuses it and not the rule against moving a shot onto itself.
    EXPECT_FALSE(board.MoveShot(s.ShotAt(1), s.ShotAt(0)));
    EXPECT_EQ(Snapshot(Root()), before);
}

}  // namespace
}  // namespace Navora
