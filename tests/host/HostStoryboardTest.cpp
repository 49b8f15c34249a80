// The storyboard as a host reaches it through the exported functions, on a real engine:
// recording, reordering, renaming and motions with undo and redo, playback that the engine's
// frames advance, the navigation bar's button, the strip taking the pointer and the keys, the
// busy strip keeping the pointer from the tools, the file, and the shot dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/EngineStoryboard.h"
#include "engine/NavoraInstance.h"
#include "navora/NavoraBar.h"
#include "navora/NavoraStoryboard.h"
#include "navora/NavoraTools.h"
#include "support/RealEngine.h"
#include "storyboard/Storyboard.h"
#include "viewmanager/ViewManager.h"
#include "wheel/Helmring.h"

namespace Navora {
namespace {

using testing::RealEngine;

// Windows virtual-key codes in decimal, 0x2E and 0x1B, as the engine's key handler receives them.
constexpr int kVkDelete = 46;
constexpr int kVkEscape = 27;

// RunFrames as a host runs them, 20 a second.
void RunFrames(RealEngine& rig, double seconds) {
    // Each pass moves the simulated clock by 50 milliseconds, so 0.1 seconds are two frames.
    // Playback depends on this clock, not on how long the test takes.
    for (double t = 0.0; t < seconds; t += 0.05) {
        rig.clock.Advance(50);
        rig.engine.Update(0, false, 0);
        rig.engine.Paint();
    }
}

// Sets eye, target and up vector together, so nothing of the view that playback or an earlier call
// left behind gets into the next recording.
void PutCamera(RealEngine& rig, float x, float y, float z) {
    rig.view.camera.setPosition(x, y, z);
    rig.view.camera.setTarget(0.0f, 0.0f, 0.0f);
    rig.view.camera.setUpVector(0.0f, 1.0f, 0.0f);
}

// Returned as a vector so that two eyes can be compared with ==, which is exact: any movement at
// all counts as a difference.
std::vector<float> Eye(RealEngine& rig) {
    float p[3];
    rig.view.camera.getPosition(p);
    return {p[0], p[1], p[2]};
}

// A failed lookup is recorded with EXPECT because ASSERT needs a function returning void. The test
// then carries on with whatever the struct holds.
NavoraStoryboardShot Shot(INavoraEngine* e, int sequence, int shot) {
    NavoraStoryboardShot s;
    EXPECT_TRUE(NavoraStoryboardGetShot(e, sequence, shot, &s));
    return s;
}

// The start views' eye x of the first sequence's shots, in order: which shot lies where.
std::vector<double> Order(INavoraEngine* e) {
    // The eye's x works as the shot's identity, since the fixture gives each shot a different one.
    // Small whole numbers are exact in float and double, so the tests can compare the lists with
    // ==.
    std::vector<double> xs;
    for (int i = 0; i < NavoraStoryboardShotCount(e, 0); ++i) xs.push_back(Shot(e, 0, i).eye[0]);
    return xs;
}

// Three shots in one sequence, recorded from eyes at x = 1, 2 and 3.
struct Recorded : ::testing::Test {
    RealEngine rig;
    // Declared after the engine rig because it takes its address. Tests pass it to the exported
    // functions and use the rig for frames, mouse and keys.
    INavoraEngine* e = &rig.engine;
    void SetUp() override {
        // Showing creates the storyboard if there is none yet, so no separate attach call is
        // needed.
        ASSERT_TRUE(NavoraShowStoryboard(e, true));
        for (int i = 1; i <= 3; ++i) {
            PutCamera(rig, static_cast<float>(i), 0.0f, 5.0f);
            // Recording into -1 starts a new sequence, and recording into 0 appends to the first.
            // The three shots therefore end up in one sequence, at indices 0, 1 and 2.
            ASSERT_TRUE(NavoraStoryboardRecord(e, i == 1 ? -1 : 0));
        }
        // The tests address shots by index and rely on this order. A fatal failure here keeps the
        // test body from running.
        ASSERT_EQ(Order(e), (std::vector<double>{1, 2, 3}));
    }
};

TEST(HostStoryboard, EveryFunctionIsNeutralWithoutAStoryboard) {
    NavoraInstance detached;
    RealEngine rig;  // attached, but no storyboard asked for
    for (INavoraEngine* e : {static_cast<INavoraEngine*>(nullptr), static_cast<INavoraEngine*>(&detached),
                             static_cast<INavoraEngine*>(&rig.engine)}) {
        EXPECT_FALSE(NavoraIsStoryboardShown(e));
        // No storyboard gives -1, while a storyboard without sequences gives 0, so a host can tell
        // the two apart.
        EXPECT_EQ(NavoraStoryboardSequenceCount(e), -1);
        EXPECT_FALSE(NavoraStoryboardRecord(e, -1));
        EXPECT_FALSE(NavoraStoryboardPlay(e, kNavoraPlayAll, 0, 0, false));
        EXPECT_FALSE(NavoraStoryboardUndo(e));
        EXPECT_EQ(NavoraStoryboardSave(e, nullptr, 0), -1);
        EXPECT_EQ(NavoraStoryboardGetState(e), -1);
        EXPECT_FALSE(NavoraDetachStoryboard(e));
        // Hiding does not create a storyboard as showing does, and reports that there was nothing
        // to hide.
        EXPECT_FALSE(NavoraShowStoryboard(e, false));
        EXPECT_FALSE(NavoraIsShotDialogShown(e));
        char problem[8] = "x";
        EXPECT_FALSE(NavoraStoryboardLoad(e, "{}", 2, problem, sizeof problem));
    }
    EXPECT_FALSE(NavoraAttachStoryboard(&detached));  // no view yet
    // None of the refused calls may have created a storyboard on the attached engine as a side
    // effect.
    EXPECT_EQ(rig.engine.GetViewManager()->GetStoryboard(), nullptr);
}

// Each call has one argument out of range, and the final checks make sure that no refused call
// left a partial change.
TEST_F(Recorded, BadIndicesAreRefusedAndChangeNothing) {
    NavoraStoryboardShot s;
    EXPECT_FALSE(NavoraStoryboardGetShot(e, 0, 3, &s));
    EXPECT_FALSE(NavoraStoryboardGetShot(e, 1, 0, &s));
    // With three shots a target of 4 is past the end. As a target, -1 is accepted and means the
    // end, but as the source in the next call it is refused.
    EXPECT_FALSE(NavoraStoryboardMoveShot(e, 0, 0, 4));
    EXPECT_FALSE(NavoraStoryboardMoveShot(e, 0, -1, 0));
    EXPECT_FALSE(NavoraStoryboardSetShotMotion(e, 0, 0, 11));
    EXPECT_FALSE(NavoraStoryboardRecord(e, 2));  // neither a sequence nor the next one
    s = Shot(e, 0, 0);
    // Comparisons with NaN are false, so a test such as duration < 0 would let it through; it has
    // to be refused explicitly.
    s.duration = std::nan("");
    EXPECT_FALSE(NavoraStoryboardSetShot(e, 0, 0, &s));
    EXPECT_EQ(Order(e), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(NavoraStoryboardSequenceCount(e), 1);
}

// Makes three different edits, takes them back in reverse order, redoes two, and then checks that
// a new edit discards the third.
TEST_F(Recorded, ReorderRenameAndMotionUndoAndRedoInTurn) {
    // Read before the move. Afterwards the order is 3, 1, 2, so this same shot sits at index 1,
    // which is where the rename and its undo are checked.
    const std::wstring firstName = Shot(e, 0, 0).name;
    ASSERT_TRUE(NavoraStoryboardMoveShot(e, 0, 2, 0));  // the third before the first
    EXPECT_EQ(Order(e), (std::vector<double>{3, 1, 2}));
    ASSERT_TRUE(NavoraStoryboardRenameShot(e, 0, 1, L"Front door"));
    EXPECT_STREQ(Shot(e, 0, 1).name, L"Front door");
    ASSERT_TRUE(NavoraStoryboardSetShotMotion(e, 0, 1, kNavoraMotionOrbit));
    EXPECT_EQ(Shot(e, 0, 1).motion, kNavoraMotionOrbit);
    EXPECT_EQ(Shot(e, 0, 1).angle, 45.0);  // the orbit's default

    ASSERT_TRUE(NavoraStoryboardUndo(e));  // the motion
    // Choosing the orbit also set the angle to 45, and one undo must bring back both the motion
    // and the old angle of 0.
    EXPECT_EQ(Shot(e, 0, 1).motion, kNavoraMotionZoomIn);
    EXPECT_EQ(Shot(e, 0, 1).angle, 0.0);
    ASSERT_TRUE(NavoraStoryboardUndo(e));  // the name
    EXPECT_EQ(std::wstring(Shot(e, 0, 1).name), firstName);
    ASSERT_TRUE(NavoraStoryboardUndo(e));  // the move
    EXPECT_EQ(Order(e), (std::vector<double>{1, 2, 3}));
    // Two of the three undone edits return, the move and the name. The motion stays undone, which
    // is why a redo is still available.
    ASSERT_TRUE(NavoraStoryboardRedo(e));
    ASSERT_TRUE(NavoraStoryboardRedo(e));
    EXPECT_EQ(Order(e), (std::vector<double>{3, 1, 2}));
    EXPECT_STREQ(Shot(e, 0, 1).name, L"Front door");
    EXPECT_TRUE(NavoraStoryboardCanRedo(e));
    // A new edit drops what was left to redo.
    ASSERT_TRUE(NavoraStoryboardRenameShot(e, 0, 0, L"Garden"));
    EXPECT_FALSE(NavoraStoryboardCanRedo(e));
    EXPECT_FALSE(NavoraStoryboardRedo(e));
    // The refused redo must not have applied the dropped motion change.
    EXPECT_EQ(Shot(e, 0, 1).motion, kNavoraMotionZoomIn);
}

// Recording is undoable too, one shot per step.
TEST_F(Recorded, UndoingTheRecordingsTakesTheShotsAndLastlyTheSequenceAway) {
    for (int left = 2; left >= 1; --left) {
        ASSERT_TRUE(NavoraStoryboardUndo(e));
        EXPECT_EQ(NavoraStoryboardShotCount(e, 0), left);
    }
    // The first recording made the sequence and its shot in one edit, so this single undo removes
    // both and leaves no empty sequence behind.
    ASSERT_TRUE(NavoraStoryboardUndo(e));
    EXPECT_EQ(NavoraStoryboardSequenceCount(e), 0);
    // The history is now empty. Three redos then rebuild the sequence and its shots in their old
    // order.
    EXPECT_FALSE(NavoraStoryboardUndo(e));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(NavoraStoryboardRedo(e));
    EXPECT_EQ(Order(e), (std::vector<double>{1, 2, 3}));
}

// The test never moves the camera while playing; the engine's updates alone must carry it to the
// last shot.
TEST_F(Recorded, TheEnginesFramesPlayASequenceToItsLastShotsView) {
    // A static motion keeps the camera at the recorded eye, so the final position can be compared
    // with the one the fixture recorded.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(NavoraStoryboardSetShotMotion(e, 0, i, kNavoraMotionStatic));
    // This eye belongs to none of the shots, so ending at (3, 0, 5) can only come from playback.
    PutCamera(rig, 0.0f, 4.0f, 4.0f);
    ASSERT_TRUE(NavoraStoryboardPlay(e, kNavoraPlaySequence, 0, 0, false));
    EXPECT_EQ(NavoraStoryboardGetState(e), kNavoraStoryboardPlaying);
    int s = -1, h = -1;
    ASSERT_TRUE(NavoraStoryboardGetPlaying(e, &s, &h));
    EXPECT_EQ(h, 0);
    RunFrames(rig, 4.0);  // past the first shot's three seconds
    ASSERT_TRUE(NavoraStoryboardGetPlaying(e, &s, &h));
    EXPECT_EQ(h, 1);
    // Eleven simulated seconds have now passed since the start, and playback must have stopped by
    // itself.
    RunFrames(rig, 7.0);
    EXPECT_EQ(NavoraStoryboardGetState(e), kNavoraStoryboardStopped);
    const std::vector<float> eye = Eye(rig);
    EXPECT_NEAR(eye[0], 3.0, 1e-4);
    EXPECT_NEAR(eye[1], 0.0, 1e-4);
    EXPECT_NEAR(eye[2], 5.0, 1e-4);
}

TEST_F(Recorded, PauseResumeAndEscapeStop) {
    ASSERT_TRUE(NavoraStoryboardPlay(e, kNavoraPlayAll, 0, 0, true));
    RunFrames(rig, 1.0);
    ASSERT_TRUE(NavoraStoryboardPause(e));
    EXPECT_EQ(NavoraStoryboardGetState(e), kNavoraStoryboardPaused);
    // Taken after the pause, then compared exactly after another second of frames, so even a
    // slight drift would fail.
    const std::vector<float> paused = Eye(rig);
    RunFrames(rig, 1.0);
    EXPECT_EQ(Eye(rig), paused);  // nothing moves while paused
    ASSERT_TRUE(NavoraStoryboardResume(e));
    RunFrames(rig, 0.5);
    EXPECT_EQ(NavoraStoryboardGetState(e), kNavoraStoryboardPlaying);
    // The key goes through the engine's own key handler, as a host would pass it on, and not
    // through an exported stop function.
    rig.engine.OnKeyDown(kVkEscape, 0, 0);
    EXPECT_EQ(NavoraStoryboardGetState(e), kNavoraStoryboardStopped);
}

// The same key is sent twice, first with the strip hidden and then with it shown, and only the
// second may delete.
TEST_F(Recorded, DeleteKeyRemovesTheSelectedShotOnlyWhileTheStripShows) {
    ASSERT_TRUE(NavoraStoryboardSelectShot(e, 0, 1));
    RunFrames(rig, 0.1);  // the strip lays its tiles out
    ASSERT_TRUE(NavoraShowStoryboard(e, false));
    rig.engine.OnKeyDown(kVkDelete, 0, 0);
    EXPECT_EQ(NavoraStoryboardShotCount(e, 0), 3);
    ASSERT_TRUE(NavoraShowStoryboard(e, true));
    // Selected again, so the deletion does not depend on whether hiding the strip keeps the
    // selection.
    ASSERT_TRUE(NavoraStoryboardSelectShot(e, 0, 1));
    RunFrames(rig, 0.1);
    rig.engine.OnKeyDown(kVkDelete, 0, 0);
    EXPECT_EQ(Order(e), (std::vector<double>{1, 3}));
    // Undo must put the shot back between its neighbours, not at the end.
    ASSERT_TRUE(NavoraStoryboardUndo(e));
    EXPECT_EQ(Order(e), (std::vector<double>{1, 2, 3}));
}

TEST(HostStoryboard, TheBarsButtonOpensAndClosesTheStrip) {
    RealEngine rig;
    INavoraEngine* e = &rig.engine;
    ASSERT_TRUE(NavoraAttachNavigationBar(e, kNavoraBarLinked));
    // Fetches the items anew at each call, since the checked state changes with the strip. A
    // missing button is reported as a failure, so it cannot pass for an unchecked one.
    auto checked = [&] {
        std::vector<NavoraBarItem> items(static_cast<size_t>(NavoraGetNavigationBarItems(e, nullptr, 0)));
        NavoraGetNavigationBarItems(e, items.data(), static_cast<int>(items.size()));
        for (const NavoraBarItem& item : items) {
            if (item.id == kNavoraBarStoryboard) return item.checked;
        }
        ADD_FAILURE() << "no storyboard button";
        return false;
    };
    EXPECT_FALSE(checked());
    // No storyboard exists yet; the first click has to create it as well as show it.
    ASSERT_TRUE(NavoraClickNavigationBarItem(e, kNavoraBarStoryboard));
    EXPECT_TRUE(NavoraIsStoryboardShown(e));
    EXPECT_NE(rig.engine.GetViewManager()->GetStoryboard(), nullptr);
    EXPECT_TRUE(checked());
    ASSERT_TRUE(NavoraClickNavigationBarItem(e, kNavoraBarStoryboard));
    EXPECT_FALSE(NavoraIsStoryboardShown(e));
    EXPECT_FALSE(checked());
}

// Presses and drags on a tile while the orbit tool is selected, then presses above the strip. The
// second press is the control that shows the tool was able to respond all along.
TEST_F(Recorded, APressOnTheStripIsItsOwnAndKeepsTheToolsAndTheWheelAway) {
    // The window and the engine's view get the same size, so mouse pixels and the strip's layout
    // agree.
    rig.view.window.SetClientSize(800, 600);
    rig.engine.SetViewSize(800, 600);
    ASSERT_TRUE(NavoraRegisterTools(e));
    ASSERT_TRUE(NavoraSelectTool(e, kNavoraToolOrbit));
    RunFrames(rig, 0.5);
    double l, t, r, b;
    ASSERT_TRUE(NavoraGetStoryboardBounds(e, &l, &t, &r, &b));
    ViewManager* vm = rig.engine.GetViewManager();
    const Storyboard* board = vm->GetStoryboard();
    ASSERT_FALSE(board->GetShotTiles().empty());
    // The first shot tile's centre, in window pixels.
    const Point2 c = board->GetShotTiles().front().bounds.center;
    // Tile bounds count rows upwards from the bottom and the mouse counts them downwards, so y is
    // flipped: a centre at 80 becomes window row 520.
    const int x = static_cast<int>(c.x), y = 600 - static_cast<int>(c.y);
    EXPECT_GT(x, l);
    EXPECT_LT(x, r);
    EXPECT_GT(y, t);
    EXPECT_LT(y, b);
    rig.engine.OnMouseMove(x, y);
    EXPECT_TRUE(board->IsPointerOverStrip());
    const std::vector<float> before = Eye(rig);
    EXPECT_TRUE(rig.engine.OnLButtonDown(x, y));
    EXPECT_TRUE(board->IsBusy());
    EXPECT_FALSE(vm->IsPointerFree());
    EXPECT_FALSE(vm->MayShowHelmring());
    EXPECT_FALSE(vm->CanUseTempTools());
    // The state is a set of flags. The tool may be selected, but its engaged bit must be clear
    // while the strip holds the press.
    EXPECT_EQ(NavoraGetToolState(e, kNavoraToolOrbit) & kNavoraToolEngaged, 0);
    // Ten moves of 4 pixels upwards make a drag of 40, and the release below comes at the same
    // spot.
    for (int i = 1; i <= 10; ++i) rig.engine.OnMouseMove(x, y - 4 * i);
    rig.engine.OnLButtonUp(x, y - 40);
    RunFrames(rig, 0.5);
    EXPECT_FALSE(board->IsBusy());

    // Above the panel the selected tool has the pointer.
    const int above = static_cast<int>(t) - 60;
    // Guards the chosen row: with too tall a strip it would come near the top edge or leave the
    // view.
    ASSERT_GT(above, 20);
    rig.engine.OnMouseMove(400, above);
    EXPECT_FALSE(board->IsPointerOverStrip());
    EXPECT_TRUE(vm->IsPointerFree());
    // Has to be compared before the next press, which hands the pointer to the orbit tool.
    EXPECT_EQ(Eye(rig), before);  // the drag on the strip did not reach the orbit tool
    rig.engine.OnLButtonDown(400, above);
    EXPECT_NE(NavoraGetToolState(e, kNavoraToolOrbit) & kNavoraToolEngaged, 0);
    rig.engine.OnLButtonUp(400, above);
}

TEST_F(Recorded, SavedTextLoadsBackAndABadOneLeavesEverythingAsItWas) {
    // The name goes beyond ASCII, so the round trip also checks how such characters are written
    // and read.
    ASSERT_TRUE(NavoraStoryboardRenameShot(e, 0, 2, L"Stairs \u00e4\u4e2d"));
    const int size = NavoraStoryboardSave(e, nullptr, 0);
    ASSERT_GT(size, 0);
    std::string text(static_cast<size_t>(size), '\0');
    // A buffer one byte short still returns the full size needed, and the zeros checked next show
    // that not even a part was copied.
    EXPECT_EQ(NavoraStoryboardSave(e, text.data(), size - 1), size);  // too small: nothing written
    EXPECT_EQ(text, std::string(static_cast<size_t>(size), '\0'));
    ASSERT_EQ(NavoraStoryboardSave(e, text.data(), size), size);

    // Moves the first shot to the end, giving 2, 3, 1. The content now differs from the saved
    // text, so a load that did nothing would be noticed.
    ASSERT_TRUE(NavoraStoryboardMoveShot(e, 0, 0, -1));
    char problem[200] = {};
    // Half of the text breaks off inside the document, so it cannot be parsed.
    const std::string cut = text.substr(0, text.size() / 2);
    EXPECT_FALSE(NavoraStoryboardLoad(e, cut.data(), static_cast<int>(cut.size()), problem, sizeof problem));
    EXPECT_NE(std::string(problem).find("not JSON"), std::string::npos) << problem;
    EXPECT_EQ(Order(e), (std::vector<double>{2, 3, 1}));
    // A failed load must keep the undo history as well as the shots.
    EXPECT_TRUE(NavoraStoryboardCanUndo(e));

    ASSERT_TRUE(NavoraStoryboardLoad(e, text.data(), size, problem, sizeof problem));
    EXPECT_EQ(Order(e), (std::vector<double>{1, 2, 3}));
    EXPECT_STREQ(Shot(e, 0, 2).name, L"Stairs \u00e4\u4e2d");
    EXPECT_FALSE(NavoraStoryboardCanUndo(e));  // the loaded content starts a new history
    EXPECT_EQ(NavoraStoryboardOpenSequence(e), 0);
    NavoraStoryboardPlay(e, kNavoraPlayAll, 0, 0, false);
    EXPECT_EQ(NavoraStoryboardGetState(e), kNavoraStoryboardPlaying);
}

// Recording opens the dialog on the new shot by itself. The test reads its fields, changes them
// and follows them into the stored shot.
TEST_F(Recorded, TheDialogShowsTheRecordedShotAndWritesItsEditsBack) {
    EXPECT_TRUE(NavoraIsShotDialogShown(e));
    int s = -1, h = -1;
    ASSERT_TRUE(NavoraStoryboardGetSelected(e, &s, &h));
    EXPECT_EQ(h, 2);  // the last recorded
    NavoraShotDialog d;
    ASSERT_TRUE(NavoraGetShotDialog(e, &d));
    EXPECT_EQ(d.motionIndex, 0);  // a perspective camera records a zoom in
    wchar_t name[64];
    ASSERT_TRUE(NavoraStoryboardGetSequenceName(e, 0, name, 64));
    EXPECT_STREQ(d.sequenceName, name);
    bool shown = false, enabled = false;
    // The zoom shows the distance controls, not the angle ones.
    ASSERT_TRUE(NavoraGetShotDialogControl(e, 1012, &shown, &enabled, nullptr, 0));
    EXPECT_TRUE(shown);
    ASSERT_TRUE(NavoraGetShotDialogControl(e, 1020, &shown, &enabled, nullptr, 0));
    EXPECT_FALSE(shown);

    d.motionIndex = 7;  // orbit
    d.angle = 30.0;
    // The dialog holds the size and the sign apart, the shot holds one signed number: 30 with this
    // flag becomes -30.
    d.angleNegative = true;
    std::wcscpy(d.shotName, L"Round the house");
    ASSERT_TRUE(NavoraSetShotDialog(e, &d));
    // The controls must follow the new motion at once, before the dialog is closed.
    ASSERT_TRUE(NavoraGetShotDialogControl(e, 1020, &shown, &enabled, nullptr, 0));
    EXPECT_TRUE(shown);
    ASSERT_TRUE(NavoraCloseShotDialog(e));
    EXPECT_FALSE(NavoraIsShotDialogShown(e));
    const NavoraStoryboardShot shot = Shot(e, 0, 2);
    EXPECT_EQ(shot.motion, kNavoraMotionOrbit);
    EXPECT_EQ(shot.angle, -30.0);
    EXPECT_STREQ(shot.name, L"Round the house");
}

// The dialog holds its own copy of the shot's fields. The rename has to reach that copy too, or
// moving the selection would write the old name back.
TEST_F(Recorded, ARenameWhileTheDialogEditsTheShotIsNotOverwrittenByIt) {
    ASSERT_TRUE(NavoraIsShotDialogShown(e));  // editing shot 2
    ASSERT_TRUE(NavoraStoryboardRenameShot(e, 0, 2, L"Renamed"));
    ASSERT_TRUE(NavoraStoryboardSelectShot(e, 0, 0));  // the dialog writes shot 2 back
    EXPECT_STREQ(Shot(e, 0, 2).name, L"Renamed");
}

TEST(HostStoryboard, TheOpenStripKeepsTheWheelClearOfTheBottomEdge) {
    RealEngine rig;
    const Helmring* wheel = rig.engine.GetViewManager()->GetHelmring();
    ASSERT_NE(wheel, nullptr);
    const int before = wheel->GetBottomMargin();  // the cube sits top right: nothing to clear
    ASSERT_TRUE(NavoraShowStoryboard(&rig.engine, true));
    // The margin was 0 before the strip opened, as the last check confirms, so this value comes
    // from the strip alone and must go when it is hidden.
    EXPECT_EQ(wheel->GetBottomMargin(), 300);
    ASSERT_TRUE(NavoraShowStoryboard(&rig.engine, false));
    EXPECT_EQ(wheel->GetBottomMargin(), before);
    EXPECT_EQ(before, 0);
}

// A shot is recorded first, so there is content to be dropped on detaching.
TEST(HostStoryboard, DetachingTheEngineTakesTheStoryboardAway) {
    RealEngine rig;
    ASSERT_TRUE(NavoraShowStoryboard(&rig.engine, true));
    ASSERT_TRUE(NavoraStoryboardRecord(&rig.engine, -1));
    rig.engine.Detach();
    // The answer must be -1, no storyboard, and not 0, which would mean an empty one still
    // existed.
    EXPECT_EQ(NavoraStoryboardSequenceCount(&rig.engine), -1);
    EXPECT_EQ(rig.engine.GetStoryboard(), nullptr);
}

}  // namespace
}  // namespace Navora
