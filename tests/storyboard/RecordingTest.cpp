// Recording shots: default names and parameters, the motion by projection, what the editor
// and the undo queue are told, and observers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "storyboard/StoryboardCommands.h"
#include "storyboard/StoryboardObserver.h"
#include "storyboard/StoryboardTestSupport.h"
#include "support/RecordingRenderer.h"

namespace Navora {
namespace {

using testing::SequenceNames;
using testing::ShotNames;

class RecordingShotsTest : public testing::StoryboardTest {};

// A new shot takes the lowest number whose name no shot in the sequence holds, so renaming frees a
// number just as deleting does. With "Shot #1" renamed to "Opening", the next shot is "Shot #1"
// again although it stands last, behind "Shot #3".
TEST_F(RecordingShotsTest, TheFirstShotIsNumberOneAndAFreedNumberComesBack) {
    StoryboardSequence& s = SequenceWith(3);
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"Shot #1", L"Shot #2", L"Shot #3"}));
    s.ShotAt(0)->name = L"Opening";
    ASSERT_NE(board.AddShot(&s), nullptr);
    EXPECT_EQ(s.ShotAt(3)->name, L"Shot #1");
    // Deleted from the back, because removing index 1 first would move the added shot from index 3
    // to 2. "Opening" and "Shot #3" remain, so the next two shots fill the gaps 1 and 2.
    ASSERT_TRUE(board.DeleteShot(s.ShotAt(3)));
    ASSERT_TRUE(board.DeleteShot(s.ShotAt(1)));  // "Shot #2"
    ASSERT_NE(board.AddShot(&s), nullptr);
    EXPECT_EQ(s.shots.back()->name, L"Shot #1");
    ASSERT_NE(board.AddShot(&s), nullptr);
    EXPECT_EQ(s.shots.back()->name, L"Shot #2");
}

// Names taken in one sequence do not count in another, so both hold a "Shot #1", while the two
// sequences share the root and must differ.
TEST_F(RecordingShotsTest, SequencesAreNumberedWithinTheRootAndShotsWithinTheirSequence) {
    StoryboardSequence& one = SequenceWith(1);
    StoryboardSequence& two = SequenceWith(1);
    EXPECT_EQ(SequenceNames(Root()), (std::vector<std::wstring>{L"Sequence #1", L"Sequence #2"}));
    EXPECT_EQ(one.ShotAt(0)->name, L"Shot #1");
    EXPECT_EQ(two.ShotAt(0)->name, L"Shot #1");
}

// A renderer whose texts 73 and 74 carry another conversion besides "%d".
class PatternRenderer : public testing::RecordingRenderer {
public:
    // Text 74 is the pattern for shot names and 73 the one for sequence names; any other id gives
    // an empty text.
    std::wstring& GetString(std::wstring& out, int textId) override {
        out = textId == 74 ? L"Take %d of %s (100%)" : textId == 73 ? L"Reel %d" : L"";
        return out;
    }
};

// The pattern is plain text with one replacement, not a printf format: "%s" and the lone "%" must
// come through unchanged, since there is no argument to fill them.
TEST_F(RecordingShotsTest, OnlyTheFirstPercentDOfTheModulesTextIsReplaced) {
    PatternRenderer renderer;
    board.SetRenderer(&renderer);
    StoryboardSequence& s = SequenceWith(2);
    EXPECT_EQ(s.name, L"Reel 1");
    EXPECT_EQ(ShotNames(s), (std::vector<std::wstring>{L"Take 1 of %s (100%)", L"Take 2 of %s (100%)"}));
    // The renderer is a local of this test while the board belongs to the fixture and outlives it,
    // so the board has to let go of the renderer before the body ends.
    board.Shutdown();
    board.SetRenderer(nullptr);
}

// Counting up cannot make a pattern without "%d" unique, so the search has to give up and return
// the name even though it is already taken.
TEST(DefaultNameTest, APatternWithoutANumberGivesItselfAndLongNamesAreCut) {
    const std::wstring fixed = L"Shot";
    EXPECT_EQ(DefaultName(fixed, {&fixed}), L"Shot");
    // 300 letters and the digit 7 would make 301 characters; the cut at 255 drops the number as
    // well.
    const std::wstring longPattern = std::wstring(300, L'x') + L"%d";
    EXPECT_EQ(FormatName(longPattern, 7).size(), 255u);
    EXPECT_EQ(FormatName(L"%d-%d", 3), L"3-%d");
}

// Defaults by motion from a start view 10 from its target with a 2.2 x 1.3 field.
struct DefaultsCase {
    std::string name;
    // The motion is the input; the fields after it are the values expected once the defaults are
    // applied, where 9.0 means the motion leaves that parameter alone.
    int32_t motion;
    int32_t anchor;
    double amount, amount2, extent, angle, angle2;
    bool flag;
};

const DefaultsCase kDefaultsCases[] = {
    // amount2 = ceil(2.2) = 3
    {"TrackLeft", kMotionTrackLeft, kAnchorCentre, 9.0, 3.0, 9.0, 9.0, 9.0, false},
    {"TrackRight", kMotionTrackRight, kAnchorCentre, 9.0, 3.0, 9.0, 9.0, 9.0, false},
    // amount = ceil(0.75 * 10) = 8
    {"ZoomIn", kMotionZoomIn, kAnchorEnd, 8.0, 9.0, 9.0, 9.0, 9.0, true},
    {"ZoomOut", kMotionZoomOut, kAnchorStart, 8.0, 9.0, 9.0, 9.0, 9.0, true},
    // extent = ceil(1.3) = 2, amount = 1
    {"CraneUp", kMotionCraneUp, kAnchorStart, 1.0, 0.0, 2.0, 9.0, 9.0, true},
    {"CraneDown", kMotionCraneDown, kAnchorEnd, 1.0, 0.0, 2.0, 9.0, 9.0, true},
    {"Look", kMotionLook, kAnchorStart, 9.0, 9.0, 9.0, 45.0, 0.0, true},
    {"Orbit", kMotionOrbit, kAnchorStart, 9.0, 9.0, 9.0, 45.0, 0.0, true},
    {"PanZoom", kMotionPanZoom, kAnchorStart, 0.5, 0.0, 0.0, 9.0, 9.0, true},
    {"Static", kMotionStatic, kAnchorEnd, 9.0, 9.0, 9.0, 9.0, 9.0, true},
    {"Keyframed", kMotionKeyframed, kAnchorStart, 9.0, 9.0, 9.0, 9.0, 9.0, true},
};

class DefaultShotParametersTest : public ::testing::TestWithParam<DefaultsCase> {};

// Every parameter starts at 9 (anchor 2, flag true), so that those a motion leaves alone show.
TEST_P(DefaultShotParametersTest, GivesTheMotionsDefaultsAndLeavesTheRest) {
    StoryboardShot shot(testing::StoryStartView());
    // Both sizes have a fraction below one half, so rounding up shows: 2.2 must give 3 and 1.3
    // must give 2, where rounding to nearest would give 2 and 1.
    shot.startView.fieldWidth = 2.2;
    shot.startView.fieldHeight = 1.3;
    shot.motion = GetParam().motion;
    shot.anchor = kAnchorEnd;
    shot.amount = shot.amount2 = shot.extent = shot.angle = shot.angle2 = 9.0;
    shot.flag = true;
    ASSERT_TRUE(DefaultShotParameters(shot));
    const DefaultsCase& e = GetParam();
    EXPECT_EQ(shot.anchor, e.anchor);
    // Exact comparison works here because the expected values are whole numbers or 0.5, which a
    // double holds without error.
    EXPECT_EQ(shot.amount, e.amount);
    EXPECT_EQ(shot.amount2, e.amount2);
    EXPECT_EQ(shot.extent, e.extent);
    EXPECT_EQ(shot.angle, e.angle);
    EXPECT_EQ(shot.angle2, e.angle2);
    EXPECT_EQ(shot.flag, e.flag);
    // Not a column of the table, because the same 3 s is expected for every motion, even for
    // Static, which changes nothing else.
    EXPECT_EQ(shot.duration, 3.0);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryMotion, DefaultShotParametersTest, ::testing::ValuesIn(kDefaultsCases),
                         [](const ::testing::TestParamInfo<DefaultsCase>& info) { return info.param.name; });

TEST_F(RecordingShotsTest, APerspectiveCameraRecordsAZoomInAndAnOrthographicOneAPanZoom) {
    // Set before recording, because a shot takes its start view from the host camera as it stands
    // at that moment. The distance of 10 gives the zoom amount ceil(7.5) = 8.
    camera.hostCamera = testing::StoryStartView();
    StoryboardSequence& s = SequenceWith(1);
    const StoryboardShot& zoom = *s.ShotAt(0);
    EXPECT_EQ(zoom.motion, kMotionZoomIn);
    EXPECT_EQ(zoom.anchor, kAnchorEnd);
    EXPECT_EQ(zoom.amount, 8.0);
    EXPECT_TRUE(zoom.startView.eye == camera.hostCamera.eye);
    // Only the projection changes between the two recordings, so it alone decides the different
    // motion.
    camera.hostCamera.projection = kOrthographic;
    const StoryboardShot& pan = *board.AddShot(&s);
    EXPECT_EQ(pan.motion, kMotionPanZoom);
    EXPECT_EQ(pan.amount, 0.5);
}

TEST_F(RecordingShotsTest, ANewShotIsShownAndOpensInTheEditor) {
    StoryboardSequence& s = SequenceWith(1);
    StoryboardShot* second = board.AddShot(&s);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(board.GetShownShot(&s), second);
    EXPECT_EQ(editor.GetShot(), second);
    EXPECT_EQ(editor.GetSequence(), &s);
    EXPECT_TRUE(editor.visible);
    // Selecting the second shot wrote the editor's values back into the first.
    EXPECT_EQ(editor.applied, 1);
}

TEST_F(RecordingShotsTest, NothingIsRecordedWithoutASequenceCameraOrEditor) {
    EXPECT_EQ(board.AddShot(nullptr), nullptr);
    StoryboardSequence& s = *board.NewSequence();
    board.SetShotEditor(nullptr);
    EXPECT_EQ(board.AddShot(&s), nullptr);
    // The editor goes back before the camera is taken away, so that the next refusal can only come
    // from the missing camera.
    board.SetShotEditor(&editor);
    board.SetCameraOperations(nullptr);
    EXPECT_EQ(board.AddShot(&s), nullptr);
    EXPECT_TRUE(s.shots.empty());
    board.SetCameraOperations(&camera);
}

// The first shot of a sequence is undone with its sequence, later ones alone.
TEST_F(RecordingShotsTest, RecordingPushesAnAddSequenceForTheFirstShotAndAnAddShotAfter) {
    UseQueue();
    StoryboardSequence* s = board.NewSequence();
    ASSERT_NE(board.AddShot(s), nullptr);
    // One entry covers both the new sequence and its first shot, so a single undo cannot leave an
    // empty sequence behind.
    EXPECT_EQ(queue.Count(), 1u);
    ASSERT_NE(board.AddShot(s), nullptr);
    EXPECT_EQ(queue.Count(), 2u);
    // Undo runs newest first: this one takes back the second shot and keeps the sequence, the next
    // removes the sequence together with its first shot.
    ASSERT_TRUE(queue.Undo());
    EXPECT_EQ(Root().sequences.size(), 1u);
    EXPECT_EQ(s->shots.size(), 1u);
    ASSERT_TRUE(queue.Undo());
    EXPECT_TRUE(Root().sequences.empty());
}

// An observer that logs what it is told.
class LogObserver : public StoryboardObserver {
public:
    using StoryboardObserver::StoryboardObserver;
    void OnShown(bool) override { log.push_back("shown"); }
    void OnHidden() override { log.push_back("hidden"); }
    void OnUnusedNotification(int) override { log.push_back("3"); }
    void OnAction(int code) override { log.push_back("action " + std::to_string(code)); }
    void OnShotAdded() override { log.push_back("added"); }
    void OnPlayAll(StoryboardRoot*) override { log.push_back("all"); }
    void OnPlaySequence(StoryboardSequence*) override { log.push_back("sequence"); }
    void OnPlayShot(StoryboardShot*) override { log.push_back("shot"); }
    void OnUnusedNotification2(int, int) override { log.push_back("9"); }
    void OnGoToShot(StoryboardShot*) override { log.push_back("goto"); }
    // One entry per call, in the order told; arguments are dropped except the code of OnAction.
    std::vector<std::string> log;
};

TEST_F(RecordingShotsTest, ObserversHearRecordingPlaybackAndJumps) {
    LogObserver observer(&board);
    ASSERT_TRUE(board.AddObserver(&observer));
    EXPECT_FALSE(board.AddObserver(nullptr));
    // Recording one shot into a new sequence logs a single "added"; the sequence itself is not
    // announced.
    StoryboardSequence& s = SequenceWith(1);
    board.PlayShot(s.ShotAt(0));
    // Playing a sequence or everything logs only that request, with no extra "shot" for the shots
    // it starts, and replacing the running playback logs nothing either.
    board.PlaySequence(&s);
    board.PlayAll(&Root());
    board.GoToShot(s.ShotAt(0));
    // The play after this must leave no second "shot" in the log, which shows that a removed
    // observer is no longer told.
    board.RemoveObserver(&observer);
    board.PlayShot(s.ShotAt(0));
    EXPECT_EQ(observer.log, (std::vector<std::string>{"added", "shot", "sequence", "all", "goto"}));
}

}  // namespace
}  // namespace Navora
