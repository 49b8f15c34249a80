// The host wheel widget: settings in and out, activation and showing, the menu position, the
// gating of events, perspective for looking with the arrow keys, the cursor put back after an
// up/down drag, and the host observer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/HelmringWidget.h"
#include "engine/NavoraInstance.h"
#include "platform/scene/Database.h"
#include "render/RendererImpl.h"
#include "support/BindingHarness.h"
#include "support/CaseName.h"
#include "support/RecordingCursorSink.h"

namespace Navora::testing {
namespace {

// The widget over the host's camera binding and a host renderer whose system cursor is a
// recording sink. The view window's client area is 400 x 300 pixels at (100, 50) on the
// screen, so a view position (x, y) is the screen point (100 + x, 350 - y).
class HelmringWidgetTest : public ::testing::Test {
protected:
    // The wheel is built last because its context holds plain pointers to the binding, the
    // renderer, the view and the engine. The engine is not attached here. It is passed in so that
    // tests can read the redraw flags that the wheel raises.
    HelmringWidgetTest() {
        harness.view.window.SetClientSize(400, 300);
        harness.view.window.SetClientOrigin(navora::platform::system::WindowPoint{100, 50});
        // Opening the segment gives the key that the renderer draws under. The close pairs with
        // the open and does not end the key's life.
        viewKey = db.OpenSegment("/view");
        db.CloseSegment();
        renderer.Initialize();
        renderer.AttachScene(0, viewKey, &harness.view);
        renderer.SetViewSize(400, 300);
        wheel = std::make_unique<HelmringWidget>(
            HelmringContext{&harness.binding, &renderer, &harness.view, nullptr, &engine});
        // What the view manager does when it initialises the wheel.
        wheel->SetCameraOperations(&harness.binding);
        wheel->SetRenderer(&renderer);
        wheel->SetViewSize(400, 300);
    }

    // A record with every field away from its default.
    static CHelmringParams Changed() {
        // The indices are chosen inside their tables, so each can be read back. For example, big
        // size 2 is 256 pixels, mini size 0 is 32, and 23 tenths is a walk speed of 2.3.
        CHelmringParams p;
        p.bigWheelSize = 2;
        p.miniWheelSize = 0;
        p.bigWheelScale = 0;
        p.miniWheelScale = 3;
        p.factorTenths = 23;
        p.showMessages = false;
        p.spareFlag = false;
        p.showBalloonAgain = false;
        p.balloonDismissed = true;
        p.invertLook = false;
        p.zoomLimitToFocus = false;
        p.flyConstrainPitch = false;
        p.keepSceneUpright = false;
        p.pivotAtBoundsCenter = false;
        p.familiarBalloon = false;
        return p;
    }

    BindingHarness harness;
    navora::platform::scene::Database db;
    navora::platform::scene::Key viewKey = 0;
    RecordingCursorSink cursors;
    // It is given the addresses of the database and the cursor sink, so both must be declared
    // before it and so outlive it.
    RendererImpl renderer{RendererServices{&db, &cursors, nullptr, nullptr}};
    NavoraInstance engine;
    std::unique_ptr<HelmringWidget> wheel;  // goes first
};

// ---- settings ----

TEST_F(HelmringWidgetTest, EveryWheelFieldReadsBackAndTheOthersAreLeftAlone) {
    const CHelmringParams in = Changed();
    // Applying does two things: it converts the fields that the wheel understands into its own
    // parameters, and it keeps the whole record as the host gave it. The checks look at both.
    wheel->ApplyParams(in);
    const HelmringParameters& p = wheel->GetParameters();
    EXPECT_EQ(p.bigSize, 256);
    EXPECT_EQ(p.miniSize, 32);
    EXPECT_EQ(p.bigOpacity, 0.5);
    EXPECT_EQ(p.miniOpacity, 3.0);
    EXPECT_EQ(p.walkSpeed, 2.3);
    EXPECT_FALSE(p.showMessages);
    EXPECT_FALSE(p.keptFlag);
    EXPECT_FALSE(p.showBalloonAgain);
    EXPECT_FALSE(p.lookInvert);
    EXPECT_FALSE(p.zoomLimitToFocus);
    EXPECT_FALSE(p.keepSceneUpright);
    EXPECT_FALSE(p.familiarBalloon);
    // The whole record is kept, the fields that are not the wheel's included.
    EXPECT_FALSE(wheel->GetHostParams().flyConstrainPitch);
    EXPECT_FALSE(wheel->GetHostParams().pivotAtBoundsCenter);
    EXPECT_TRUE(wheel->GetHostParams().balloonDismissed);

    CHelmringParams out;  // defaults: flyConstrainPitch and pivotAtBoundsCenter true
    wheel->GetParams(out);
    EXPECT_EQ(out.bigWheelSize, in.bigWheelSize);
    EXPECT_EQ(out.miniWheelSize, in.miniWheelSize);
    EXPECT_EQ(out.bigWheelScale, in.bigWheelScale);
    EXPECT_EQ(out.miniWheelScale, in.miniWheelScale);
    EXPECT_EQ(out.factorTenths, in.factorTenths);
    EXPECT_EQ(out.showMessages, in.showMessages);
    EXPECT_EQ(out.spareFlag, in.spareFlag);
    EXPECT_EQ(out.showBalloonAgain, in.showBalloonAgain);
    EXPECT_EQ(out.invertLook, in.invertLook);
    EXPECT_EQ(out.zoomLimitToFocus, in.zoomLimitToFocus);
    EXPECT_EQ(out.keepSceneUpright, in.keepSceneUpright);
    EXPECT_EQ(out.familiarBalloon, in.familiarBalloon);
    // Read from the observer, which saw no balloon dismissed: the applied value does not count.
    EXPECT_FALSE(out.balloonDismissed);
    // Both went in as false but stay true in this record, because reading back does not touch
    // fields that belong to the camera.
    EXPECT_TRUE(out.flyConstrainPitch);
    EXPECT_TRUE(out.pivotAtBoundsCenter);
}

// The wheel starts with both Shift variants on. Applying any host record turns them off, even one
// left entirely at its defaults.
TEST_F(HelmringWidgetTest, EveryHostRecordTurnsTheShiftVariantsOff) {
    ASSERT_TRUE(wheel->GetParameters().lookAtWithShift);
    ASSERT_TRUE(wheel->GetParameters().rectangleZoomWithShift);
    wheel->ApplyParams(CHelmringParams());
    EXPECT_FALSE(wheel->GetParameters().lookAtWithShift);
    EXPECT_FALSE(wheel->GetParameters().rectangleZoomWithShift);
}

TEST_F(HelmringWidgetTest, ADismissedBalloonReadsBack) {
    // The observer is told directly, as if the user had closed the balloon, because the read-back
    // takes its answer from there.
    wheel->GetHostObserver()->OnBalloonDismissed();
    CHelmringParams out;
    wheel->GetParams(out);
    EXPECT_TRUE(out.balloonDismissed);
}

// One index field of the host record, the wheel value it gives, and the read-back of a wheel
// value. Each case starts from wheel values outside every table (sizes 100, opacities 0.75).
enum class Field { kBigSize, kMiniSize, kBigScale, kMiniScale };

// Returns a reference so that the same helper can set the index under test and later read the
// result from another record.
int& IndexField(CHelmringParams& p, Field f) {
    switch (f) {
        case Field::kBigSize: return p.bigWheelSize;
        case Field::kMiniSize: return p.miniWheelSize;
        case Field::kBigScale: return p.bigWheelScale;
        case Field::kMiniScale: return p.miniWheelScale;
    }
    // Reached only by a value outside the enumeration. It gives every path a return.
    return p.bigWheelSize;
}

// Sizes and opacities are both returned as double so that one column of the table can hold either.
double WheelValue(const HelmringParameters& p, Field f) {
    switch (f) {
        case Field::kBigSize: return p.bigSize;
        case Field::kMiniSize: return p.miniSize;
        case Field::kBigScale: return p.bigOpacity;
        case Field::kMiniScale: return p.miniOpacity;
    }
    return 0.0;
}

// The name comes first because it becomes part of the name of the generated test.
struct IndexCase {
    const char* name;
    Field field;
    int index;
    double value;   // the wheel's value after applying the index
    int readBack;   // the index read back into a record holding -7
};

class HelmringIndexCases : public HelmringWidgetTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(HelmringIndexCases, MapToTheWheelAndBack) {
    const IndexCase& c = GetParam();
    HelmringParameters& p = wheel->GetParameters();
    // Neither 100 nor 0.75 is in a table. If the index is refused, the value stays as it is and
    // has no index to read back.
    p.bigSize = p.miniSize = 100;
    p.bigOpacity = p.miniOpacity = 0.75;
    CHelmringParams in;
    // Only the field under test moves the wheel: the others are out of their tables.
    in.bigWheelSize = in.miniWheelSize = in.bigWheelScale = in.miniWheelScale = 9;
    IndexField(in, c.field) = c.index;
    wheel->ApplyParams(in);
    EXPECT_EQ(WheelValue(p, c.field), c.value);
    CHelmringParams out;
    // The marker -7 is not a valid index. Finding it afterwards means that reading back left the
    // field alone.
    out.bigWheelSize = out.miniWheelSize = out.bigWheelScale = out.miniWheelScale = -7;
    wheel->GetParams(out);
    EXPECT_EQ(IndexField(out, c.field), c.readBack);
}

// Big sizes double from 64 over indices 0 to 2, mini sizes double from 32 over 0 to 3, and the
// scales are 0.5, 1, 2 and 3. Index 3 is therefore valid for a mini size but not for a big one. An
// index outside its table changes nothing, unlike the cube's indices, which fall back to a fixed
// value.
const IndexCase kIndexCases[] = {
    {"BigSize0", Field::kBigSize, 0, 64, 0},
    {"BigSize1", Field::kBigSize, 1, 128, 1},
    {"BigSize2", Field::kBigSize, 2, 256, 2},
    {"BigSize3KeepsTheSize", Field::kBigSize, 3, 100, -7},
    {"BigSizeMinus1KeepsTheSize", Field::kBigSize, -1, 100, -7},
    {"MiniSize0", Field::kMiniSize, 0, 32, 0},
    {"MiniSize1", Field::kMiniSize, 1, 64, 1},
    {"MiniSize2", Field::kMiniSize, 2, 128, 2},
    {"MiniSize3", Field::kMiniSize, 3, 256, 3},
    {"MiniSize4KeepsTheSize", Field::kMiniSize, 4, 100, -7},
    {"BigScale0", Field::kBigScale, 0, 0.5, 0},
    {"BigScale1", Field::kBigScale, 1, 1.0, 1},
    {"BigScale2", Field::kBigScale, 2, 2.0, 2},
    {"BigScale3", Field::kBigScale, 3, 3.0, 3},
    {"BigScale4KeepsTheOpacity", Field::kBigScale, 4, 0.75, -7},
    {"MiniScale0", Field::kMiniScale, 0, 0.5, 0},
    {"MiniScale3", Field::kMiniScale, 3, 3.0, 3},
    {"MiniScaleMinus1KeepsTheOpacity", Field::kMiniScale, -1, 0.75, -7},
};
INSTANTIATE_TEST_SUITE_P(Wheel, HelmringIndexCases, ::testing::ValuesIn(kIndexCases), CaseName());

struct ScaleReadCase {
    const char* name;
    double opacity;
    int readBack;  // into a record holding -7
};

class HelmringScaleReadCases : public HelmringWidgetTest, public ::testing::WithParamInterface<ScaleReadCase> {};

// Scales are stored as floating point, so the read-back accepts a value close to a table entry and
// not just an equal one. Big and mini must use the same tolerance.
TEST_P(HelmringScaleReadCases, ReadBackWithinTheTolerance) {
    const ScaleReadCase& c = GetParam();
    wheel->GetParameters().bigOpacity = c.opacity;
    wheel->GetParameters().miniOpacity = c.opacity;
    CHelmringParams out;
    out.bigWheelScale = out.miniWheelScale = -7;
    wheel->GetParams(out);
    EXPECT_EQ(out.bigWheelScale, c.readBack);
    EXPECT_EQ(out.miniWheelScale, c.readBack);
}

// 1.000009 is 0.000009 away from 1 and still reads as index 1, while 1.00002 is 0.00002 away and
// matches nothing. Values on both sides of an entry are tried, and a value without a match leaves
// the marker.
const ScaleReadCase kScaleReadCases[] = {
    {"JustAboveOne", 1.000009, 1},
    {"JustBelowTwo", 1.999991, 2},
    {"PastTheToleranceOfOne", 1.00002, -7},
    {"PastTheToleranceOfThree", 2.99998, -7},
    {"Zero", 0.0, -7},
};
INSTANTIATE_TEST_SUITE_P(Wheel, HelmringScaleReadCases, ::testing::ValuesIn(kScaleReadCases), CaseName());

TEST_F(HelmringWidgetTest, WalkSpeedIsTenthsAndReadsBackTruncated) {
    CHelmringParams in;
    in.factorTenths = 15;
    wheel->ApplyParams(in);
    EXPECT_EQ(wheel->GetParameters().walkSpeed, 1.5);
    // 1.55 is 15.5 tenths, which reads back as 15: the half is cut off, not rounded up.
    wheel->GetParameters().walkSpeed = 1.55;
    CHelmringParams out;
    wheel->GetParams(out);
    EXPECT_EQ(out.factorTenths, 15);
    // Every whole number of tenths the host may give comes back as it went in.
    for (int tenths = 0; tenths <= 500; ++tenths) {
        in.factorTenths = tenths;
        wheel->ApplyParams(in);
        wheel->GetParams(out);
        ASSERT_EQ(out.factorTenths, tenths);
    }
}

// Applying settings before the first show changes the wheel's own values but not the camera's,
// whose walk speed stays at 1.0. Once the wheel is active, a new record goes through at once, so
// 25 tenths gives 2.5.
TEST_F(HelmringWidgetTest, SettingsReachTheCameraOnlyOnceTheWheelIsActive) {
    Tween& walkSpeed = harness.binding.GetParameters().walkSpeed;
    CHelmringParams in;
    in.factorTenths = 30;
    wheel->ApplyParams(in);
    EXPECT_EQ(walkSpeed.Update(), 1.0);
    // Showing the closed kind activates the wheel without opening it, which is what several tests
    // below use to get a wheel that is active but closed.
    wheel->Show(true, kHelmringClosed);
    ASSERT_TRUE(wheel->IsActivated());
    in.factorTenths = 25;
    wheel->ApplyParams(in);
    EXPECT_EQ(walkSpeed.Update(), 2.5);
}

// ---- showing ----

TEST_F(HelmringWidgetTest, BeforeTheFirstShowEveryEventIsUnhandledAndHidingChangesNothing) {
    // A hide does not activate the wheel, whatever kind comes with it. Until it is activated it
    // must let every event pass and tell the host nothing.
    wheel->Show(false, 2);
    EXPECT_FALSE(wheel->IsActivated());
    EXPECT_EQ(wheel->GetKind(), kHelmringClosed);
    EXPECT_FALSE(wheel->OnMouseMove(5, 5));
    EXPECT_FALSE(wheel->OnButtonDown(5, 5));
    EXPECT_FALSE(wheel->OnButtonUp(5, 5));
    EXPECT_FALSE(wheel->OnKeyDown(NavKey::kShift));
    EXPECT_FALSE(wheel->OnKeyUp(NavKey::kShift));
    EXPECT_EQ(harness.view.helmringKindChanges, 0);
    EXPECT_EQ(harness.view.helmringCloses, 0);
}

TEST_F(HelmringWidgetTest, ShowingTheSameKindTwiceSwitchesOnce) {
    wheel->Show(true, 2);
    wheel->Show(true, 2);
    EXPECT_EQ(wheel->GetKind(), 2);
    // The host hears of a change of kind, not of each call: the repeated show is silent, and the
    // switch to kind 5 is the second report.
    EXPECT_EQ(harness.view.helmringKindChanges, 1);
    wheel->Show(true, 5);
    EXPECT_EQ(wheel->GetKind(), 5);
    EXPECT_EQ(harness.view.helmringKindChanges, 2);
}

// The arguments of the second Show call, the one expected to close the wheel.
struct CloseCase {
    const char* name;
    bool show;
    int kind;
};

class HelmringCloseCases : public HelmringWidgetTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(HelmringCloseCases, CloseAnOpenWheel) {
    wheel->Show(true, 3);
    wheel->Show(GetParam().show, GetParam().kind);
    EXPECT_EQ(wheel->GetKind(), kHelmringClosed);
    EXPECT_EQ(harness.view.helmringCloses, 1);
    // Remembered for reopening: the wheel key brings back kind 3.
    wheel->Show(true, 3);
    EXPECT_EQ(wheel->GetKind(), 3);
}

// There are two ways to close: hiding, where the kind does not matter, and showing a kind that is
// no open wheel, such as 7, -1 or the closed kind itself.
const CloseCase kCloseCases[] = {
    {"HideWithAKind", false, 3},
    {"HideWithClosed", false, kHelmringClosed},
    {"ShowKind7", true, 7},
    {"ShowKindMinus1", true, -1},
    {"ShowClosed", true, kHelmringClosed},
};
INSTANTIATE_TEST_SUITE_P(Wheel, HelmringCloseCases, ::testing::ValuesIn(kCloseCases), CaseName());

// px and py are the whole pixels that the host should be given for the menu centre (x, y).
struct PositionCase {
    const char* name;
    double x, y;
    int px, py;  // floor(v + 0.5)
};

class HelmringPositionCases : public HelmringWidgetTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(HelmringPositionCases, IsTheMenuCentreRoundedToThePixel) {
    const PositionCase& c = GetParam();
    // The wheel is moved while closed. The place must be remembered, because it is where the menu
    // appears when the wheel opens.
    wheel->MoveTo(Point2(c.x, c.y));
    int x = -1, y = -1;
    EXPECT_FALSE(wheel->GetPosition(x, y));  // closed: no menu
    // A refused query must leave the caller's value alone.
    EXPECT_EQ(x, -1);
    wheel->Show(true, 2);
    ASSERT_TRUE(wheel->GetPosition(x, y));
    EXPECT_EQ(x, c.px);
    EXPECT_EQ(y, c.py);
}

// Halves go up, not away from zero: -3.5 gives floor(-3.0), which is -3, and -0.5 gives 0.
// Rounding away from zero would give -4 and -1, and the wheel would shift by a pixel on one side
// of the origin.
const PositionCase kPositionCases[] = {
    {"Whole", 120.0, 80.0, 120, 80},
    {"HalvesRoundUp", 10.5, 20.5, 11, 21},
    {"NegativeHalvesRoundUp", -3.5, -0.5, -3, 0},
    {"JustBelowHalf", 2.49, 7.499, 2, 7},
};
INSTANTIATE_TEST_SUITE_P(Wheel, HelmringPositionCases, ::testing::ValuesIn(kPositionCases), CaseName());

// ---- events ----

TEST_F(HelmringWidgetTest, AReleaseWhosePressCameWhileClosedIsNotTheWheels) {
    // The wheel is active here, so these events get past the activation check. They are refused
    // because it is closed and has no press of its own.
    wheel->Show(true, kHelmringClosed);
    EXPECT_FALSE(wheel->OnButtonDown(10, 10));
    EXPECT_FALSE(wheel->OnMouseMove(12, 10));  // no press remembered
    EXPECT_FALSE(wheel->OnButtonUp(12, 10));
}

TEST_F(HelmringWidgetTest, APressOnTheOpenWheelHoldsTheMovesUntilItsRelease) {
    wheel->Show(true, 2);
    wheel->OnButtonDown(10, 20);
    // The move counts as handled because the wheel took the press at (10, 20). After the release
    // below, the same kind of move goes unhandled again.
    EXPECT_TRUE(wheel->OnMouseMove(30, 20));
    wheel->OnButtonUp(30, 20);
    EXPECT_FALSE(wheel->OnMouseMove(31, 20));
    // The release was taken: a second one is not the wheel's.
    EXPECT_FALSE(wheel->OnButtonUp(31, 20));
}

TEST_F(HelmringWidgetTest, AZoomDragHoldsTheMoveAtItsPressPoint) {
    wheel->Show(true, 2);
    wheel->OnButtonDown(10, 20);
    harness.BeginStillOperation(kZoomOperation);
    // During a zoom the press point itself is the exception: a move reported exactly there is not
    // handled, while one a single pixel away is.
    EXPECT_FALSE(wheel->OnMouseMove(10, 20));
    EXPECT_TRUE(wheel->OnMouseMove(10, 21));
}

TEST_F(HelmringWidgetTest, AnOpenWheelHandlesEveryKeyAClosedOneOnlyItsToggle) {
    wheel->Show(true, 2);
    ASSERT_TRUE(wheel->IsOpen());
    // Walks through the key codes from 0 up to kOther, so a key added within that range is covered
    // without changing the test.
    for (int key = 0; key <= NavKey::kOther; ++key) {
        if (key == NavKey::kSpaceChord) continue;  // its release would close the wheel
        EXPECT_TRUE(wheel->OnKeyDown(key)) << key;
        EXPECT_TRUE(wheel->OnKeyUp(key)) << key;
    }
    // Closed (but active), the other keys go on to the selected tool.
    wheel->Show(true, kHelmringClosed);
    ASSERT_FALSE(wheel->IsOpen());
    for (int key = 0; key <= NavKey::kOther; ++key) {
        if (key == NavKey::kSpaceChord) continue;
        EXPECT_FALSE(wheel->OnKeyDown(key)) << key;
        EXPECT_FALSE(wheel->OnKeyUp(key)) << key;
    }
    // Tried last, and just the press: the toggle has to work on a closed wheel, since it is the
    // key that opens it.
    EXPECT_TRUE(wheel->OnKeyDown(NavKey::kSpaceChord));
}

// A row gives the wheel's kind, whether a look is running, the key pressed, and whether the camera
// should end up in perspective.
struct LookCase {
    const char* name;
    int kind;
    bool looking;
    int key;
    bool perspective;  // the host camera afterwards
};

class HelmringLookCases : public HelmringWidgetTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(HelmringLookCases, ArrowKeysLookInPerspective) {
    const LookCase& c = GetParam();
    // Every case starts from an orthographic camera, so finding perspective afterwards means that
    // the key press switched it.
    harness.view.camera.setProjection(kQ3DOrthographic);
    wheel->Show(true, c.kind);
    if (c.looking) harness.BeginStillOperation(kLookOperation);
    wheel->OnKeyDown(c.key);
    EXPECT_EQ(harness.view.camera.getProjection() == kQ3DPerspective, c.perspective);
}

// Three things must hold together for the switch: a look is running, the key is an arrow, and the
// kind is not 0 or 1. The closed wheel switches too, so the rule does not depend on the wheel
// being open. The last two rows each break one condition and stay orthographic.
const LookCase kLookCases[] = {
    {"FullNavigationUp", 2, true, NavKey::kUp, true},
    {"MiniTourLeft", 5, true, NavKey::kLeft, true},
    {"TwoDimensionalRight", 3, true, NavKey::kRight, true},
    {"ClosedDown", kHelmringClosed, true, NavKey::kDown, true},
    {"ViewObjectStaysOrthographic", 0, true, NavKey::kUp, false},
    {"TourBuildingStaysOrthographic", 1, true, NavKey::kUp, false},
    {"NotLooking", 2, false, NavKey::kUp, false},
    {"ShiftIsNoArrow", 2, true, NavKey::kShift, false},
};
INSTANTIATE_TEST_SUITE_P(Wheel, HelmringLookCases, ::testing::ValuesIn(kLookCases), CaseName());

TEST_F(HelmringWidgetTest, ShiftDuringAWalkRedrawsTheWidgets) {
    wheel->Show(true, 2);
    wheel->OnKeyDown(NavKey::kShift);
    // Shift alone, with no walk running, must not ask for a redraw. This also shows that the flag
    // was clear before the part that matters.
    EXPECT_EQ(engine.GetRedrawFlags() & kRedrawWidgets, 0);
    const int repaints = harness.view.RedrawRequests();
    harness.BeginStillOperation(kFlyOperation);
    wheel->OnKeyDown(NavKey::kShift);
    EXPECT_EQ(engine.GetRedrawFlags() & kRedrawWidgets, kRedrawWidgets);
    // The test asks for more repaints than before, not for an exact number, so extra requests do
    // no harm.
    EXPECT_GT(harness.view.RedrawRequests(), repaints);
}

TEST_F(HelmringWidgetTest, ReleasingShiftDuringUpDownPutsTheCursorBackNowAndAfterTheNextMove) {
    wheel->Show(true, 2);
    cursors.position = {150, 250};  // view (50, 100)
    // Pressing Shift notes where the cursor is, screen (150, 250). That is the point it has to
    // return to.
    wheel->OnKeyDown(NavKey::kShift);
    harness.BeginStillOperation(kHeightOperation);
    cursors.position = {180, 200};  // the drag carried it on
    // The release moves the cursor back straight away and leaves one more move owed. The next
    // mouse move may still carry the old drag position, here view (80, 150), which is screen (180,
    // 200), so the cursor is put back once more after it.
    wheel->OnKeyUp(NavKey::kShift);
    EXPECT_EQ(cursors.calls, (std::vector<std::string>{"move 150,250"}));
    wheel->OnMouseMove(80, 150);
    // The second move must not pull the cursor back again, or the user could not move it away. Two
    // calls in all are expected.
    wheel->OnMouseMove(81, 150);
    EXPECT_EQ(cursors.calls, (std::vector<std::string>{"move 150,250", "move 150,250"}));
}

TEST_F(HelmringWidgetTest, ReleasingShiftWithoutUpDownLeavesTheCursor) {
    wheel->Show(true, 2);
    wheel->OnKeyDown(NavKey::kShift);
    // The same steps with a walk in place of the up/down drag: nothing was noted for return, so
    // neither the release nor the next move touches the cursor.
    harness.BeginStillOperation(kFlyOperation);
    wheel->OnKeyUp(NavKey::kShift);
    wheel->OnMouseMove(80, 150);
    EXPECT_TRUE(cursors.calls.empty());
}

// ---- the host observer ----

TEST(CHelmringObserverImpl, TellsTheHostAboutKindsClosingAndDragsOnce) {
    TestHostView host;
    // The wheel pointer is null, so these notifications must work from the host alone.
    CHelmringObserverImpl observer(nullptr, &host);
    observer.OnKindChanged(4);
    observer.OnClosed();
    observer.OnWedgeDragStarted(5);
    // A second start while dragging is swallowed, and so is the second end below. The host sees
    // busy go on once and off once.
    observer.OnWedgeDragStarted(5);
    EXPECT_TRUE(observer.IsDragging());
    observer.OnWedgeDragEnded();
    observer.OnWedgeDragEnded();
    // Clicks, keys and the balloon's own events are not the host's business.
    observer.OnWedgeClicked(7);
    observer.OnKeyDown(0);
    observer.OnKeyUp(0);
    observer.OnBalloonChoice(2);
    observer.OnBalloonExpanded();
    observer.OnBalloonCollapsed();
    EXPECT_EQ(host.helmringKindChanges, 1);
    EXPECT_EQ(host.helmringCloses, 1);
    EXPECT_EQ(host.busyCalls, (std::vector<bool>{true, false}));
    // Choosing, expanding and collapsing are not a dismissal. Only the event that follows sets the
    // flag.
    EXPECT_FALSE(observer.WasBalloonDismissed());
    observer.OnBalloonDismissed();
    EXPECT_TRUE(observer.WasBalloonDismissed());
}

TEST(CHelmringObserverImpl, WithoutAHostOnlyRemembersTheDismissedBalloon) {
    CHelmringObserverImpl observer(nullptr, nullptr);
    observer.OnWedgeDragStarted(5);
    // With nobody to tell, a drag is not tracked. The dismissed balloon is still remembered,
    // because the settings read it back from here.
    EXPECT_FALSE(observer.IsDragging());
    observer.OnBalloonDismissed();
    EXPECT_TRUE(observer.WasBalloonDismissed());
}

}  // namespace
}  // namespace Navora::testing
