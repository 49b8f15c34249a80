// The shot editor's dialog model: loading a shot and applying it back, the controls shown for
// each kind of shot, and the editor's life with its dialog window.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "storyboard/ShotDialog.h"
#include "storyboard/ShotEditorImpl.h"
#include "storyboard/StoryboardTestSupport.h"
#include "support/RecordingRenderer.h"

namespace Navora {
namespace {

using testing::StoryStartView;

// A shot of each motion with only the parameters that motion uses set (the others 0, flag
// false where unused): applying the loaded dialog must give it back unchanged.
struct RoundTripCase {
    // Used as the test's name, so it must be unique and made of letters, digits and underscores.
    std::string name;
    int32_t motion;
    double amount, amount2, extent, angle, angle2;
    bool flag;
};

// Signed values are the hard part: the dialog holds a size and a switch, so -3.0 has to be split
// on loading and joined again on applying. The crane with offset 0.0 checks the case where there
// is nothing to split.
const RoundTripCase kRoundTripCases[] = {
    {"TrackLeft", kMotionTrackLeft, 0, 3.5, 0, 0, 0, true},
    {"TrackRight", kMotionTrackRight, 0, 2.0, 0, 0, 0, false},
    {"ZoomIn", kMotionZoomIn, 8.0, 0, 0, 0, 0, false},
    {"ZoomOut", kMotionZoomOut, 6.0, 0, 0, 0, 0, false},
    {"CraneUpWithNegativeOffset", kMotionCraneUp, 1.5, -3.0, 2.0, 0, 0, true},
    {"CraneDownWithPositiveOffset", kMotionCraneDown, 1.0, 0.75, 4.0, 0, 0, false},
    {"CraneWithoutOffset", kMotionCraneDown, 1.0, 0.0, 4.0, 0, 0, true},
    {"LookNegative", kMotionLook, 0, 0, 0, -45.0, -10.0, false},
    {"OrbitPositive", kMotionOrbit, 0, 0, 0, 60.0, 20.0, false},
    {"PanZoom", kMotionPanZoom, 0.5, 1.0, -2.0, 0, 0, false},
    {"Static", kMotionStatic, 0, 0, 0, 0, 0, false},
    {"Keyframed", kMotionKeyframed, 0, 0, 0, 0, 0, false},
};

// Sets the name, anchor, duration and transition alike for every motion, so that the round trip
// also covers the fields that no motion changes.
StoryboardShot ShotOf(const RoundTripCase& c) {
    StoryboardShot shot(StoryStartView());
    shot.name = L"Walk in";
    shot.motion = c.motion;
    shot.anchor = kAnchorCentre;
    shot.duration = 4.5;
    shot.transitionKind = kFadeThroughWhite;
    shot.transitionDuration = 0.75;
    shot.amount = c.amount;
    shot.amount2 = c.amount2;
    shot.extent = c.extent;
    shot.angle = c.angle;
    shot.angle2 = c.angle2;
    shot.flag = c.flag;
    return shot;
}

class ShotDialogRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ShotDialogRoundTripTest, LoadThenApplyGivesBackTheSameShot) {
    const StoryboardShot original = ShotOf(GetParam());
    StoryboardSequence sequence(L"Opening");
    StoryboardShot shot = original;
    // A dialog that showed another shot before (a crane with an index of its own).
    ShotDialogModel model;
    // Index 4 and 7.0 are leftovers that LoadShot must replace. If the index survived, a pan-zoom
    // or a static shot would be applied as a crane.
    model.motionIndex = 4;
    model.value1 = 7.0;
    LoadShot(model, sequence, shot);
    // With 99.0 in all five parameters, the ones the motion uses must be written back and the
    // unused ones must be set to 0 for the comparison to hold. The motion is left alone, because a
    // pan-zoom has no index from which it could be restored.
    shot.amount = shot.amount2 = shot.extent = shot.angle = shot.angle2 = 99.0;
    // Both names are emptied so that they too have to come back from the model.
    shot.name.clear();
    sequence.name.clear();
    ApplyShot(model, sequence, shot);
    // This comparison decides the test; the single fields after it only make a failure easier to
    // read.
    EXPECT_TRUE(shot == original);
    EXPECT_EQ(sequence.name, L"Opening");
    EXPECT_EQ(shot.motion, original.motion);
    EXPECT_EQ(shot.amount2, original.amount2);
    EXPECT_EQ(shot.angle, original.angle);
}

INSTANTIATE_TEST_SUITE_P(EveryMotion, ShotDialogRoundTripTest, ::testing::ValuesIn(kRoundTripCases),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(ShotDialogTest, MotionIndicesMapBothWays) {
    // The position is the dialog's index and the number is the motion, and the two differ: index 0
    // is motion 2, a zoom in, while index 2 is motion 0. An index must therefore never be stored
    // as a motion without the mapping.
    const std::vector<int32_t> motions = {2, 3, 0, 1, 4, 5, 6, 7};
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(MotionOfIndex(i), motions[static_cast<size_t>(i)]);
        EXPECT_EQ(IndexOfMotion(motions[static_cast<size_t>(i)]), i);
    }
    // Indices outside 0 to 7 give the static motion instead of reading past the list.
    EXPECT_EQ(MotionOfIndex(-1), kMotionStatic);
    EXPECT_EQ(MotionOfIndex(8), kMotionStatic);
    // The mappings are not inverse here: a pan-zoom gives -1, but -1 gives static. Applying must
    // treat -1 as no choice made and keep the shot's motion.
    EXPECT_EQ(IndexOfMotion(kMotionPanZoom), -1);
}

TEST(ShotDialogTest, ACraneOffsetOfMinusThreeIsShownAsThreeNotPositive) {
    StoryboardSequence sequence;
    StoryboardShot crane(StoryStartView());
    crane.motion = kMotionCraneUp;
    // A negative offset is a size plus a switch in the dialog, so -3.0 must turn into 3.0 with
    // offsetPositive off.
    crane.amount2 = -3.0;
    ShotDialogModel model;
    LoadShot(model, sequence, crane);
    EXPECT_EQ(model.offset, 3.0);
    EXPECT_FALSE(model.offsetPositive);
    EXPECT_TRUE(model.hasOffset);
    EXPECT_EQ(model.motionIndex, 4);
}

TEST(ShotDialogTest, ALookAngleOfMinusFortyFiveIsShownAsFortyFiveNegative) {
    StoryboardSequence sequence;
    StoryboardShot look(StoryStartView());
    look.motion = kMotionLook;
    look.angle = -45.0;
    ShotDialogModel model;
    LoadShot(model, sequence, look);
    EXPECT_EQ(model.angle, 45.0);
    EXPECT_TRUE(model.angleNegative);
    // The second angle was not set and must not take over the sign of the first.
    EXPECT_FALSE(model.angle2Negative);
}

TEST(ShotDialogTest, ChangingTheMotionClearsTheParametersTheNewOneDoesNotUse) {
    StoryboardSequence sequence;
    StoryboardShot shot(StoryStartView());
    shot.motion = kMotionCraneUp;
    shot.amount = 1.0;
    shot.amount2 = 2.0;
    shot.extent = 3.0;
    shot.flag = true;
    ShotDialogModel model;
    LoadShot(model, sequence, shot);
    model.motionIndex = 0;  // zoom in, its distance from value 1 (the crane's extent)
    // Applied onto the shot that still holds the crane's values, so stale ones would show: amount
    // goes from 1.0 to 3.0, while amount2, extent and the flag must be cleared.
    ApplyShot(model, sequence, shot);
    EXPECT_EQ(shot.motion, kMotionZoomIn);
    EXPECT_EQ(shot.amount, 3.0);
    EXPECT_EQ(shot.amount2, 0.0);
    EXPECT_EQ(shot.extent, 0.0);
    EXPECT_FALSE(shot.flag);
    // A pan-zoom given a motion index becomes that motion.
    shot.motion = kMotionPanZoom;
    // Loading again is what resets the index from 0 to -1; without it the zoom in chosen above
    // would still stand in the model.
    LoadShot(model, sequence, shot);
    EXPECT_EQ(model.motionIndex, -1);
    // A chosen index takes precedence over the motion the shot already had.
    model.motionIndex = 7;
    model.angle = 30.0;
    ApplyShot(model, sequence, shot);
    EXPECT_EQ(shot.motion, kMotionOrbit);
    EXPECT_EQ(shot.angle, 30.0);
}

// The controls shown for a dialog state, written out by hand from the rules: transition
// controls 1030 1005 1006 1031 unless kind 2; motion controls by shot kind and motion index.
struct ControlsCase {
    std::string name;
    int32_t shotKind;
    int32_t motionIndex;
    int32_t transitionKind;
    // The complete set, so a control shown too many fails the test just as a missing one does.
    std::set<int32_t> shown;
    // Only the listed captions are compared. A caption may be listed for a hidden control, as 1026
    // is for the zoom in, because captions are worked out whether or not the control shows.
    std::map<int32_t, int32_t> captions;  // anchor 0, flags off
};

// Has to stand before the table below, which uses it while it is being initialised; globals of one
// source file are initialised in the order they are written.
const std::set<int32_t> kTransition = {1030, 1005, 1006, 1031};
// The first set is taken by value, so the shared transition set is not changed by the insertion.
std::set<int32_t> With(std::set<int32_t> a, const std::set<int32_t>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The crane rows show the same controls and differ only in captions: 10009 and 10012 going up,
// 10010 and 10011 going down. The static row keeps a motion index of 4 to show that the shot kind
// decides first, which leaves just 1009 and 1027 beside the transition controls.
const ControlsCase kControlsCases[] = {
    {"ZoomInFading", 0, 0, 0, With(kTransition, {1010, 1008, 1009, 1027, 1034, 1012, 1013}),
     {{1009, 10001}, {1027, 10004}, {1034, 10008}, {1026, 10013}}},
    {"TrackRightWithoutFade", 0, 3, 2, {1010, 1008, 1009, 1027, 1034, 1012, 1013, 1036},
     {{1009, 10001}, {1034, 10008}}},
    {"CraneUp", 0, 4, 1,
     With(kTransition, {1010, 1008, 1009, 1027, 1034, 1012, 1013, 1036, 1035, 1014, 1015, 1016, 1017, 1018, 1019}),
     {{1034, 10009}, {1035, 10012}}},
    {"CraneDown", 0, 5, 0,
     With(kTransition, {1010, 1008, 1009, 1027, 1034, 1012, 1013, 1036, 1035, 1014, 1015, 1016, 1017, 1018, 1019}),
     {{1034, 10010}, {1035, 10011}}},
    {"Look", 0, 6, 0, With(kTransition, {1010, 1008, 1009, 1027, 1020, 1021, 1022, 1023, 1024, 1025, 1037, 1038}),
     {{1009, 10001}}},
    {"OrbitWithoutFade", 0, 7, 2, {1010, 1008, 1009, 1027, 1020, 1021, 1022, 1023, 1024, 1025, 1037, 1038}, {}},
    {"MotionWithoutIndex", 0, -1, 0, With(kTransition, {1010, 1008, 1009, 1027}), {{1009, 10001}}},
    {"StaticWithAMotionIndex", 1, 4, 0, With(kTransition, {1009, 1027}), {{1009, 10000}}},
    {"KeyframedWithoutFade", 2, 6, 2, {1026, 1027}, {{1026, 10013}, {1027, 10004}}},
};

class ShotDialogControlsTest : public ::testing::TestWithParam<ControlsCase> {};

TEST_P(ShotDialogControlsTest, ShowsExactlyTheControlsOfTheShotKindMotionAndTransition) {
    ShotDialogModel model;
    model.shotKind = GetParam().shotKind;
    model.motionIndex = GetParam().motionIndex;
    model.transitionKind = GetParam().transitionKind;
    // The offset switch affects only whether controls are enabled, so the expected sets hold for
    // either value.
    model.hasOffset = true;
    std::set<int32_t> shown;
    const auto states = ControlStates(model);
    for (const auto& [id, state] : states) {
        if (state.shown) shown.insert(id);
    }
    EXPECT_EQ(shown, GetParam().shown);
    for (const auto& [id, caption] : GetParam().captions) {
        SCOPED_TRACE(id);
        // Stops before at() would throw for a control the rules do not list.
        ASSERT_EQ(states.count(id), 1u);
        EXPECT_EQ(states.at(id).captionText, caption);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShotDialogControlsTest, ::testing::ValuesIn(kControlsCases),
                         [](const ::testing::TestParamInfo<ControlsCase>& info) { return info.param.name; });

TEST(ShotDialogTest, CaptionsFollowTheAnchorAndTheFlagsAndOffsetControlsTheirSwitch) {
    ShotDialogModel model;
    // Index 4 is a crane up, a motion that shows the offset controls needed at the end of the
    // test.
    model.motionIndex = 4;
    for (int32_t anchor : {0, 1, 2}) {
        model.anchor = anchor;
        // The caption moves with the anchor: 0 gives 10001, 1 gives 10002 and 2 gives 10003.
        EXPECT_EQ(ControlStates(model).at(1009).captionText, 10001 + anchor);
    }
    model.anchor = 7;
    EXPECT_EQ(ControlStates(model).at(1009).captionText, 0) << "other anchors leave the caption";
    // Each flag selects the next caption number, 10005 in place of 10004 for the preview and 10014
    // in place of 10013 for the recording.
    model.previewFlag = true;
    model.recordFlag = true;
    EXPECT_EQ(ControlStates(model).at(1027).captionText, 10005);
    EXPECT_EQ(ControlStates(model).at(1026).captionText, 10014);
    // Without an offset the three controls stay visible and are only disabled, so the layout does
    // not change with the switch.
    model.hasOffset = false;
    for (int32_t id : {1017, 1018, 1019}) {
        EXPECT_TRUE(ControlStates(model).at(id).shown);
        EXPECT_FALSE(ControlStates(model).at(id).enabled);
    }
}

// A host window that keeps what it was told.
class FakeDialogWindow : public ShotDialogWindow {
public:
    bool IsVisible() const override { return visible; }
    void Show(bool v) override { visible = v; }
    // A null caption means that the text stays, so the last one given is kept. The enabled state
    // is ignored here; the parameter named shown hides the member, hence this->.
    void SetControl(int32_t id, bool shown, bool, const std::wstring* caption) override {
        this->shown[id] = shown;
        if (caption != nullptr) captions[id] = *caption;
    }
    bool visible = false;
    std::map<int32_t, bool> shown;
    std::map<int32_t, std::wstring> captions;
};

class ShotEditorImplTest : public testing::StoryboardTest {
protected:
    ShotEditorImplTest() {
        board.SetShotEditor(&impl);
        board.SetRenderer(&renderer);
    }
    ~ShotEditorImplTest() override {
        // Shut down while the editor and the renderer still exist. Both are members of this class
        // and are destroyed before the board, which belongs to the base class; the renderer is
        // then detached so that the board keeps no pointer to a dead object.
        board.Shutdown();
        board.SetRenderer(nullptr);
    }

    testing::RecordingRenderer renderer;
    int windowsMade = 0;
    bool windowFails = false;
    // Not owned: the window belongs to whoever receives it from the factory, and the pointer is
    // good only while that owner keeps it.
    FakeDialogWindow* window = nullptr;
    // Declared last because its factory uses the counter, the switch and the pointer above, which
    // must be alive for as long as the editor is. The text function builds captions from the id,
    // so 10003 arrives as "text 10003" and can be traced to its rule.
    ShotEditorImpl impl{&board,
                        [this](CShotPropDlg&) -> std::unique_ptr<ShotDialogWindow> {
                            // Counted before the failure switch is looked at, so failed attempts
                            // count too.
                            ++windowsMade;
                            if (windowFails) return nullptr;
                            auto w = std::make_unique<FakeDialogWindow>();
                            window = w.get();
                            return w;
                        },
                        [](int32_t id) { return L"text " + std::to_wstring(id); }};
};

TEST_F(ShotEditorImplTest, ARecordedShotOpensInTheDialogWithItsValuesAndCaptions) {
    StoryboardSequence& s = *board.NewSequence();
    // Recording a shot is enough to bring up the dialog; the test makes no call to show it.
    StoryboardShot* shot = board.AddShot(&s);
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(impl.GetDialog(), nullptr);
    EXPECT_TRUE(impl.IsVisible());
    const ShotDialogModel& m = impl.GetDialog()->model;
    EXPECT_EQ(m.shotName, shot->name);
    EXPECT_EQ(m.sequenceName, s.name);
    EXPECT_EQ(m.motionIndex, 0);  // a zoom in
    EXPECT_EQ(m.value1, shot->amount);
    EXPECT_EQ(window->captions[1009], L"text 10003");  // anchor 2, the zoom in's default
    EXPECT_TRUE(window->shown[1034]);
    EXPECT_FALSE(window->shown[1020]);
    // The new caption must reach the window at once, without the shot being loaded again.
    impl.SetPreviewFlag(true);
    EXPECT_EQ(window->captions[1027], L"text 10005");
    // Opening and the later caption change share a single window.
    EXPECT_EQ(windowsMade, 1);
}

TEST_F(ShotEditorImplTest, SelectingAnotherShotWritesTheDialogIntoTheCraneShotFirst) {
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot& crane = Put(s, L"crane", kMotionCraneUp, 3.0);
    crane.extent = 2.0;
    crane.amount = 1.0;
    StoryboardShot& other = Put(s, L"other", kMotionOrbit, 3.0);
    board.SelectShot(&crane);
    ASSERT_NE(impl.GetDialog(), nullptr);
    // A reference to the dialog's own model. The dialog is kept when the selection changes, so the
    // same reference shows the orbit's values at the end.
    ShotDialogModel& m = impl.GetDialog()->model;
    // Stands in for the user's typing: the model is changed but nothing is applied yet.
    m.value1 = 5.0;
    m.hasOffset = true;
    m.offset = 3.0;
    m.offsetPositive = false;
    // The old shot has to be written before the new one is loaded into the same model; in the
    // other order the crane's edits would be overwritten and lost.
    board.SelectShot(&other);
    EXPECT_EQ(crane.extent, 5.0);
    EXPECT_EQ(crane.amount2, -3.0);
    EXPECT_EQ(impl.GetShot(), &other);
    EXPECT_EQ(m.motionIndex, 7);
}

TEST_F(ShotEditorImplTest, ClosingStopsPlaybackAndRendersTheThumbnailAgain) {
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot* shot = board.AddShot(&s);
    ASSERT_TRUE(board.PlayShot(shot));
    // Counted just before closing, since earlier steps may have rendered thumbnails as well; only
    // the increase of one matters.
    const auto thumbnails = std::count(renderer.log.begin(), renderer.log.end(), "RenderThumbnail");
    // Changed in the model alone, so the 9.0 found in the shot below shows that closing applies
    // the dialog.
    impl.GetDialog()->model.duration = 9.0;
    impl.CloseEditor();
    EXPECT_FALSE(board.IsPlaying());
    EXPECT_FALSE(impl.IsVisible());
    EXPECT_EQ(shot->duration, 9.0);
    EXPECT_EQ(std::count(renderer.log.begin(), renderer.log.end(), "RenderThumbnail"), thumbnails + 1);
    // Hiding keeps the dialog.
    EXPECT_NE(impl.GetDialog(), nullptr);
}

TEST_F(ShotEditorImplTest, AWindowThatCannotBeMadeLeavesTheEditorWithoutADialog) {
    windowFails = true;
    // Hiding a dialog that was never made succeeds and must not make one.
    EXPECT_TRUE(impl.Show(false));
    EXPECT_EQ(windowsMade, 0);
    EXPECT_FALSE(impl.Show(true));
    EXPECT_EQ(impl.GetDialog(), nullptr);
    EXPECT_FALSE(impl.IsVisible());
    EXPECT_FALSE(impl.Edit());
    StoryboardSequence& s = *board.NewSequence();
    // The board must go on recording shots when the editor has no window.
    StoryboardShot* shot = board.AddShot(&s);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(impl.GetDialog(), nullptr);
    const StoryboardShot kept = *shot;
    // With no dialog there is no model to exchange values with, so the shot must stay exactly as
    // it was.
    impl.Exchange(true);
    EXPECT_TRUE(*shot == kept);
}

}  // namespace
}  // namespace Navora
