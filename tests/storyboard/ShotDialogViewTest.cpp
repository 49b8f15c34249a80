// The viewer's shot properties dialog over the dialog model: a shot loaded into it, shown,
// edited by control name or by a click, and applied back; the controls it draws are those the
// model's rules show, enabled as they say.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "storyboard/ShotDialog.h"
#include "storyboard/StoryboardModel.h"
#include "storyboard/StoryboardTestSupport.h"
#include "viewer/ui/ShotDialogView.h"
#include "viewer/ui/UiLayer.h"

namespace Navora {
namespace {

using navora::viewer::ui::DialogButton;
using navora::viewer::ui::ShotDialogView;
using navora::viewer::ui::UiLayer;

// Runs the dialog view without a window: a shot is loaded into the model, the view is opened on
// it, and passes of the UI layer draw the dialog and take its input. Edits stay in the view's own
// copy, seen through Edited(), until a pass handles ok, apply or the close box; that pass returns
// true and the model then holds them. Applied() finally writes the model into a shot, so a test
// can follow a value from shot to control and back. The order matters: load, open, pass, edit,
// pass, apply.
class ShotDialogViewTest : public ::testing::Test {
protected:
    ShotDialogViewTest() { ui.SetViewSize(800, 600); }
    // Opens the view on the shot as the editor loads it; two passes, as a window that fits its
    // contents shows from its second.
    void Open(const StoryboardShot& shot) {
        // The model must hold the shot before the view opens on it, since the view starts its
        // edits from the model's values.
        LoadShot(model, sequence, shot);
        view.Open(model);
        Pass();
        Pass();
    }
    bool Pass() {
        bool wrote = false;
        // Draw's result leaves the callback through the captured local. Draw stands left of the ||
        // so that it runs even when wrote is already true; the other way round a later call would
        // be skipped.
        ui.Pass([&] { wrote = view.Draw(model) || wrote; });
        return wrote;
    }
    // A left click in the middle of the control, one pass per change of the pointer.
    bool Click(const std::string& name) {
        int x = 0, y = 0, w = 0, h = 0;
        // A fatal assertion needs a function returning void, so a missing control is only recorded
        // here and the click still goes on.
        EXPECT_TRUE(view.Where(name, x, y, w, h)) << name;
        // Integer halves are enough to land inside: a control at x 100 with width 51 is clicked at
        // 125.
        ui.MouseMove(x + w / 2, y + h / 2);
        bool wrote = Pass();
        ui.MouseButton(0, true);
        // Pass() comes first so that the pass with the button down is drawn whatever the earlier
        // one returned; the press would otherwise never be seen before the release.
        wrote = Pass() || wrote;
        ui.MouseButton(0, false);
        return Pass() || wrote;
    }
    // Takes the shot by value, so the caller's shot stays as it was. The fixture's sequence is
    // shared, however, and ApplyShot writes to it too.
    StoryboardShot Applied(StoryboardShot shot) {
        ApplyShot(model, sequence, shot);
        return shot;
    }

    UiLayer ui;
    ShotDialogView view;
    ShotDialogModel model;
    StoryboardSequence sequence{L"Opening"};
};

struct DialogMotionCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    int32_t motion;
    // The sign carries a direction that the dialog shows apart from the size: an amount2 of -3.0
    // on a crane is an offset of 3.0 with its positive switch off.
    double amount, amount2, extent, angle, angle2;
    bool flag;
};

// Gives the fields common to all motions fixed values, such as a duration of 4.5 where a new shot
// has 3.0, so that a comparison of whole shots covers them as well.
StoryboardShot ShotOf(const DialogMotionCase& c) {
    StoryboardShot shot(testing::StoryStartView());
    shot.name = L"Hall";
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

// Adds only the parameter interface, because the fixture already derives from ::testing::Test and
// TestWithParam would bring in that base a second time.
class ShotDialogViewRoundTrip : public ShotDialogViewTest, public ::testing::WithParamInterface<DialogMotionCase> {};

// Shown and confirmed without an edit, every kind of shot comes back as the model alone gives
// it back: the view changes nothing it was not told to.
TEST_P(ShotDialogViewRoundTrip, OkWithoutEditsAppliesTheShotAsLoaded) {
    const StoryboardShot shot = ShotOf(GetParam());
    // The reference goes through LoadShot and ApplyShot with no view between them, so a difference
    // found below can only come from the view.
    ShotDialogModel direct;
    LoadShot(direct, sequence, shot);
    StoryboardShot reference = shot;
    ApplyShot(direct, sequence, reference);
    Open(shot);
    ASSERT_EQ(view.Press("ok"), "");
    // Press only returns an empty text for a button it accepts; the write to the model is reported
    // by the pass that follows.
    EXPECT_TRUE(Pass());
    EXPECT_FALSE(view.IsOpen());
    EXPECT_TRUE(model == direct);
    EXPECT_TRUE(Applied(shot) == reference);
}

// PanZoom has no entry in the motion list, so it passes through the dialog with index -1 and must
// still come back as a pan-zoom.
INSTANTIATE_TEST_SUITE_P(EveryMotion, ShotDialogViewRoundTrip,
                         ::testing::Values(DialogMotionCase{"TrackLeft", kMotionTrackLeft, 0, 3.5, 0, 0, 0, true},
                                           DialogMotionCase{"ZoomOut", kMotionZoomOut, 6.0, 0, 0, 0, 0, false},
                                           DialogMotionCase{"CraneUp", kMotionCraneUp, 1.5, -3.0, 2.0, 0, 0, true},
                                           DialogMotionCase{"Look", kMotionLook, 0, 0, 0, -45.0, -10.0, false},
                                           DialogMotionCase{"Orbit", kMotionOrbit, 0, 0, 0, 60.0, 20.0, false},
                                           DialogMotionCase{"PanZoom", kMotionPanZoom, 0.5, 1.0, -2.0, 0, 0, false},
                                           DialogMotionCase{"Static", kMotionStatic, 0, 0, 0, 0, 0, false},
                                           DialogMotionCase{"Keyframed", kMotionKeyframed, 0, 0, 0, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotDialogViewTest, ACraneOffsetOfMinusThreeIsEditedAsThreeAndFlippedByTheSwitch) {
    Open(ShotOf({"Crane", kMotionCraneUp, 1.5, -3.0, 2.0, 0, 0, true}));
    EXPECT_EQ(view.Edited().offset, 3.0);
    EXPECT_FALSE(view.Edited().offsetPositive);
    EXPECT_TRUE(view.Edited().hasOffset);
    // Only the switch is turned, the 3.0 is never typed again: the loaded -3.0 must come back as
    // +3.0.
    ASSERT_EQ(view.Set("offsetpositive", "on"), "");
    ASSERT_EQ(view.Set("value1", "2.25"), "");
    EXPECT_TRUE(Click("ok"));
    // The target starts with zeros in every parameter, so the 3.0, 2.25 and 1.5 checked below must
    // have come out of the model.
    const StoryboardShot applied = Applied(ShotOf({"Crane", kMotionCraneUp, 0, 0, 0, 0, 0, false}));
    EXPECT_EQ(applied.amount2, 3.0);
    EXPECT_EQ(applied.extent, 2.25);  // value 1 of a crane is its extent
    EXPECT_EQ(applied.amount, 1.5);
}

TEST_F(ShotDialogViewTest, ALookAngleOfMinusFortyFiveKeepsItsSignWhenTheMagnitudeIsEdited) {
    Open(ShotOf({"Look", kMotionLook, 0, 0, 0, -45.0, 10.0, false}));
    EXPECT_EQ(view.Edited().angle, 45.0);
    EXPECT_TRUE(view.Edited().angleNegative);
    // Only the size is typed. The negative switch set by loading -45 stays on, so 30 is applied as
    // -30.
    ASSERT_EQ(view.Set("angle", "30"), "");
    // The second angle goes the other way: its size of 10 is kept and the switch alone turns it
    // into -10.
    ASSERT_EQ(view.Set("angle2negative", "on"), "");
    ASSERT_EQ(view.Press("ok"), "");
    EXPECT_TRUE(Pass());
    const StoryboardShot applied = Applied(ShotOf({"Look", kMotionLook, 0, 0, 0, 0, 0, false}));
    EXPECT_EQ(applied.angle, -30.0);
    EXPECT_EQ(applied.angle2, -10.0);
}

TEST_F(ShotDialogViewTest, CancelDropsTheEditsApplyKeepsTheDialogOpenTheCloseBoxWritesBack) {
    Open(StoryboardShot(testing::StoryStartView()));
    const ShotDialogModel loaded = model;
    ASSERT_EQ(view.Set("duration", "7.5"), "");
    // False means that none of the click's three passes wrote to the model; the edited 7.5 existed
    // only in the view.
    EXPECT_FALSE(Click("cancel"));
    EXPECT_FALSE(view.IsOpen());
    EXPECT_TRUE(model == loaded);

    // Opening again starts from the unchanged model, so the cancelled duration does not return
    // with the name edit.
    view.Open(model);
    Pass();
    ASSERT_EQ(view.Set("name", "Tür"), "");
    EXPECT_TRUE(Click("apply"));
    EXPECT_TRUE(view.IsOpen());
    EXPECT_EQ(model.shotName, L"Tür");
    EXPECT_EQ(view.LastPress(), DialogButton::kApply);  // a button acts on the release

    // The dialog is still open after apply, so this second edit starts from the applied state and
    // is written by the close box, which unlike cancel keeps it.
    ASSERT_EQ(view.Set("duration", "2"), "");
    EXPECT_TRUE(Click("close"));
    EXPECT_FALSE(view.IsOpen());
    EXPECT_EQ(view.LastPress(), DialogButton::kClose);
    EXPECT_EQ(model.duration, 2.0);
}

// Typed as the window passes its text input and keys: a click into the field, characters,
// a backspace, then OK.
TEST_F(ShotDialogViewTest, TextTypedIntoTheNameFieldBecomesTheShotsName) {
    Open(StoryboardShot(testing::StoryStartView()));
    // The click gives the field the focus; the text sent afterwards goes to the focused control.
    Click("name");
    ui.Text("Hallé");
    Pass();
    // This character is there only to be taken away by the backspace, which proves that the key
    // reaches the field after the text did.
    ui.Text("x");
    Pass();
    constexpr int kBackspace = 0x08;
    ui.Key(kBackspace, true);
    Pass();
    // Press and release go into separate passes, so that each pass sees one change of the key.
    ui.Key(kBackspace, false);
    Pass();
    EXPECT_EQ(view.Edited().shotName, L"Hallé");
    EXPECT_TRUE(Click("ok"));
    // Applied to a default shot, so the name can only come from the dialog.
    EXPECT_EQ(Applied(StoryboardShot()).name, L"Hallé");
}

TEST_F(ShotDialogViewTest, RefusesUnknownControlsValuesThatDoNotFitAndHiddenControls) {
    Open(StoryboardShot(testing::StoryStartView()));  // a still view: no motion controls
    // Set and Press return an empty text on success and the reason when they refuse.
    EXPECT_NE(view.Set("speed", "1"), "");
    EXPECT_NE(view.Set("duration", "3,5"), "");
    EXPECT_NE(view.Set("anchor", "3"), "");
    EXPECT_NE(view.Set("value1", "2"), "");
    EXPECT_NE(view.Press("record"), "");  // keyframed shots only
    EXPECT_EQ(view.Edited().duration, 3.0);
    EXPECT_EQ(view.Edited().anchor, 0);
    // The shot kind has to change first, since the motion list is hidden for a still view and a
    // hidden control takes no value.
    ASSERT_EQ(view.Set("shotkind", "0"), "");
    ASSERT_EQ(view.Set("motion", "0"), "");
    EXPECT_EQ(view.Set("value1", "2"), "");
    // A zoom in shows value 1 but no offset. Motion 5, a crane down, shows the offset yet keeps it
    // disabled until hasoffset is on, hence the two different messages.
    EXPECT_EQ(view.Set("offset", "1"), "offset is hidden now");
    ASSERT_EQ(view.Set("motion", "5"), "");
    EXPECT_EQ(view.Set("offset", "1"), "offset is disabled now");
    ASSERT_EQ(view.Set("hasoffset", "on"), "");
    EXPECT_EQ(view.Set("offset", "1"), "");
}

// Which of the dialog's values each control group of the rules stands for.
const std::map<std::string, int32_t> kControlOf = {
    {"motion", 1008},  {"duration", 1009},       {"value1", 1012},         {"flag", 1036},
    {"value2", 1014},  {"hasoffset", 1016},      {"offset", 1017},         {"offsetpositive", 1019},
    {"angle", 1020},   {"anglenegative", 1022},  {"angle2", 1023},         {"angle2negative", 1025},
    {"preview", 1027}, {"record", 1026},         {"transitionduration", 1005}};

struct StateCase {
    const char* name;
    // A motion index of -1 means none chosen, and a transition kind of 2 hides the transition's
    // own controls.
    int32_t shotKind, motionIndex, transitionKind;
    bool hasOffset;
};

class ShotDialogViewControls : public ShotDialogViewTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ShotDialogViewControls, DrawsAndEnablesWhatTheRulesShowAndEnable) {
    const StateCase c = GetParam();
    // The model is filled directly instead of through LoadShot, so that a still kind with a motion
    // index of 4 can be drawn too.
    model.shotKind = c.shotKind;
    model.motionIndex = c.motionIndex;
    model.transitionKind = c.transitionKind;
    model.hasOffset = c.hasOffset;
    view.Open(model);
    Pass();
    const auto states = NavoraShotDialogControls(model);
    // The spaces at both ends let the first and last control match as whole words. The search for
    // " offset(disabled) " then cannot hit the end of "hasoffset(disabled)".
    const std::string line = " " + view.ControlsLine() + " ";
    for (const auto& [name, id] : kControlOf) {
        SCOPED_TRACE(name);
        // The rules must list hidden controls as well; the at() calls below would throw for an id
        // that is absent.
        ASSERT_EQ(states.count(id), 1u);
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_EQ(view.Where(name, x, y, w, h), states.at(id).shown);
        const bool disabled = line.find(" " + name + "(disabled) ") != std::string::npos;
        // A hidden control must not be listed as disabled either: the mark is expected only for
        // one that is shown and not enabled.
        EXPECT_EQ(disabled, states.at(id).shown && !states.at(id).enabled);
    }
    // Always there: the names, the kind, the anchor, the transition and the buttons.
    for (const char* name : {"name", "sequence", "shotkind", "anchor", "transition", "ok", "cancel", "apply"}) {
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(view.Where(name, x, y, w, h)) << name;
    }
}

// The two crane rows differ in the offset switch, so the offset controls are met once enabled and
// once shown but disabled. Static and Keyframed carry a motion index that must have no effect on
// what is drawn.
INSTANTIATE_TEST_SUITE_P(Table, ShotDialogViewControls,
                         ::testing::Values(StateCase{"ZoomIn", 0, 0, 0, false}, StateCase{"TrackRightNoFade", 0, 3, 2, false},
                                           StateCase{"CraneUpWithOffset", 0, 4, 1, true},
                                           StateCase{"CraneDownWithoutOffset", 0, 5, 0, false},
                                           StateCase{"Look", 0, 6, 0, false}, StateCase{"OrbitNoFade", 0, 7, 2, false},
                                           StateCase{"NoMotionChosen", 0, -1, 0, false},
                                           StateCase{"Static", 1, 4, 0, false}, StateCase{"Keyframed", 2, 6, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Navora
