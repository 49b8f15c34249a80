// The wheel as a whole: parameters, kinds opening and closing, the wheel key, the close message,
// observers, the first-contact balloon, and inputs it must survive.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "render/ImageNames.h"
#include "support/CaseName.h"
#include "tools/PivotBall.h"
#include "wheel/WheelFixture.h"

namespace Navora::testing {
namespace {

// Pins the value a host gets for each setting it leaves alone, so changing a default has to be a
// deliberate edit here too. The doubles compared are whole numbers, exact in binary, which is why
// EXPECT_EQ is enough for them.
TEST(HelmringParametersTest, DefaultsAreTheDocumentedOnes) {
    const HelmringParameters p;
    EXPECT_FALSE(p.showBalloonAgain);
    EXPECT_FALSE(p.balloonOpened);
    EXPECT_TRUE(p.familiarBalloon);
    EXPECT_FALSE(p.neverShowBalloon);
    EXPECT_EQ(p.miniSize, 64);
    EXPECT_EQ(p.bigSize, 128);
    EXPECT_EQ(p.bigOpacity, 1.0);
    EXPECT_EQ(p.miniOpacity, 1.0);
    EXPECT_TRUE(p.showMessages);
    EXPECT_TRUE(p.keptFlag);
    EXPECT_TRUE(p.showRewindHint);
    EXPECT_FALSE(p.lookInvert);
    EXPECT_EQ(p.walkSpeed, 1.0);
    EXPECT_FALSE(p.zoomLimitToFocus);
    EXPECT_TRUE(p.keepSceneUpright);
    EXPECT_EQ(p.walkHistoryInterval, 5.0);
    EXPECT_TRUE(p.lookAtWithShift);
    EXPECT_TRUE(p.rectangleZoomWithShift);
}

struct SpeedCase {
    const char* name;
    double from;
    double to;  // by hand: below 0.6 floor((v + 0.1) · 10) / 10, else ceil(12.5 v − 0.1) / 10
};

// Both branches and the clamp are covered. 0.59 gives floor(6.9) / 10 = 0.6, while 0.6 already
// takes the other branch: ceil(7.4) / 10 = 0.8. 45 would give ceil(562.4) / 10 = 56.3 and is cut
// to 50, and 50 stays where it is.
const SpeedCase kSpeeds[] = {
    {"Smallest", 0.05, 0.1},   {"Tenth", 0.1, 0.2},         {"BetweenTenths", 0.35, 0.4},
    {"JustBelowSix", 0.59, 0.6}, {"SixTenths", 0.6, 0.8},   {"One", 1.0, 1.3},
    {"Four", 4.0, 5.0},        {"ClampedAtFifty", 45.0, 50.0}, {"Fifty", 50.0, 50.0},
};

class WalkSpeedStep : public ::testing::TestWithParam<SpeedCase> {};

// Runs on a bare wheel with only a camera attached: no renderer and no Initialize, so the step
// must not depend on either. The second check reads the camera's own parameters, because a step
// that changed only the wheel's copy would leave the walking speed as it was.
TEST_P(WalkSpeedStep, RaisesByOneStepClampedAndReachesTheCamera) {
    FakeCameraOperations camera;
    Helmring wheel;
    wheel.SetCameraOperations(&camera);
    wheel.GetParameters().walkSpeed = GetParam().from;
    wheel.IncreaseWalkSpeed();
    EXPECT_NEAR(wheel.GetParameters().walkSpeed, GetParam().to, 1e-9);
    EXPECT_NEAR(camera.GetParameters().walkSpeed.Update(), GetParam().to, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkSpeedStep, ::testing::ValuesIn(kSpeeds), CaseName());

// Kind 4 is sized by miniSize, so the cursor goes from hidden to arrow when that grows from the
// default 64 to 128. The big kind 2 and the closed wheel must give the arrow as well, otherwise
// the user could be left without a cursor after closing.
TEST_F(WheelTest, MiniSizeBelowTheArrowHidesTheCursorOverTheMiniWheels) {
    Open(4);
    EXPECT_EQ(wheel.GetCursorId(), kCursorNone);
    wheel.GetParameters().miniSize = 128;
    wheel.ApplyParameters();
    EXPECT_EQ(wheel.GetCursorId(), kCursorArrow);
    wheel.SetKind(2);
    EXPECT_EQ(wheel.GetCursorId(), kCursorArrow);
    wheel.SetKind(kHelmringClosed);
    EXPECT_EQ(wheel.GetCursorId(), kCursorArrow);
}

// One ApplyParameters call has to carry the edited fields to the menus, their pictures and the
// camera. Kind 6 is checked although kind 2 is the open one, so sizes must reach kinds that are
// not shown. An opacity of 0.5 is exact in both float and double.
TEST_F(WheelTest, ParametersSizeAndFadeTheKinds) {
    Open(2);
    wheel.GetParameters().bigSize = 200;
    wheel.GetParameters().bigOpacity = 0.5;
    wheel.GetParameters().miniSize = 90;
    wheel.GetParameters().walkSpeed = 2.5;
    wheel.ApplyParameters();
    EXPECT_EQ(wheel.GetMenu(2)->GetWidth(), 200);
    EXPECT_FLOAT_EQ(wheel.GetMenu(2)->GetOpacity(), 0.5f);
    // The opacity has to reach each wedge's picture as well as the menu, or the wedges would stay
    // solid on a faded wheel.
    EXPECT_DOUBLE_EQ(wheel.GetMenu(2)->GetRegion(3)->picture->GetOpacity(), 0.5);
    EXPECT_EQ(wheel.GetMenu(6)->GetWidth(), 90);
    EXPECT_NEAR(camera.GetParameters().walkSpeed.Update(), 2.5, 1e-12);
}

struct BadKind {
    const char* name;
    int kind;
};

// Values just outside the kinds 0 to 6 on both sides, one further out, and the limits of int. None
// of them may equal kHelmringClosed, since setting that value closes the wheel and the test
// expects it to stay open.
const BadKind kBadKinds[] = {{"Minus1", -1}, {"Seven", 7}, {"Nine", 9}, {"IntMax", INT_MAX}, {"IntMin", INT_MIN}};

class KindOutOfRange : public WheelTest, public ::testing::WithParamInterface<BadKind> {};

// Starts from an open kind so that a bad value has something to disturb: the kind, the open state
// and the observer's records must all stay as they were. BuildKind and GetMenu get the same value
// directly, because each has to refuse it without relying on SetKind.
TEST_P(KindOutOfRange, ChangesNothingAndBuildsNothing) {
    Open(5);
    wheel.SetKind(GetParam().kind);
    EXPECT_EQ(wheel.GetKind(), 5);
    EXPECT_TRUE(wheel.IsOpen());
    EXPECT_TRUE(observer.kinds.empty());
    EXPECT_EQ(observer.closed, 0);
    EXPECT_FALSE(wheel.BuildKind(GetParam().kind));
    EXPECT_EQ(wheel.GetMenu(GetParam().kind), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, KindOutOfRange, ::testing::ValuesIn(kBadKinds), CaseName());

// Follows a change of kind, a repeat and a close. The observer's list holds just {3} after the
// first change, so the opening done by Open(0) is not counted in it. The last kind survives
// closing, which is what lets the wheel key bring the same kind back.
TEST_F(WheelTest, OpeningAndClosingTellTheObserversAndSwapTheShownMenu) {
    Open(0);
    wheel.SetKind(3);
    EXPECT_FALSE(wheel.GetMenu(0)->IsShown());
    EXPECT_TRUE(wheel.GetMenu(3)->IsShown());
    EXPECT_EQ(observer.kinds, std::vector<int>{3});
    // The new kind opens where the old one was.
    EXPECT_EQ(wheel.GetCenter(), Point2(kAtX, kAtY));
    wheel.SetKind(3);
    EXPECT_EQ(observer.kinds.size(), 1u) << "the same kind again is no change";
    wheel.SetKind(kHelmringClosed);
    EXPECT_EQ(observer.closed, 1);
    EXPECT_FALSE(wheel.IsOpen());
    EXPECT_EQ(wheel.GetKind(), kHelmringClosed);
    EXPECT_EQ(wheel.GetLastKind(), 3);
}

// Sends a full press, drag and release at a spot 30 pixels from the wheel's centre. All three
// calls must return false so the host can use the events itself, and the Frame afterwards gives a
// tool started by mistake its chance to move the camera.
TEST_F(WheelTest, ClosedWheelIgnoresPressesAndLeavesTheCamera) {
    Open(0);
    wheel.SetKind(kHelmringClosed);
    const Point2 p(kAtX + 30, kAtY);
    EXPECT_FALSE(wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y)));
    EXPECT_FALSE(wheel.OnMouseMove(static_cast<int>(p.x) + 50, static_cast<int>(p.y)));
    EXPECT_FALSE(wheel.OnButtonUp(static_cast<int>(p.x) + 50, static_cast<int>(p.y)));
    Frame();
    EXPECT_EQ(camera.setCameraCount, 0);
    EXPECT_TRUE(observer.clicks.empty());
    EXPECT_TRUE(observer.dragStarts.empty());
}

// The move arrives while the wheel is closed, yet its position must be remembered: the key release
// then opens kind 2 at (100, 450) and not at the old centre.
TEST_F(WheelTest, ClosedWheelKeepsFollowingTheCursorAndReopensThere) {
    Open(2);
    wheel.SetKind(kHelmringClosed);
    wheel.OnMouseMove(100, 450);
    wheel.OnKeyUp(2);
    EXPECT_EQ(wheel.GetKind(), 2);
    EXPECT_EQ(wheel.GetCenter(), Point2(100, 450));
}

// With interaction off, hovering a wedge must leave the default region active; comparing listeners
// shows that presses would go there. The frames after the drag and after the release would each
// let a running tool write the camera, so a count of 0 covers both.
TEST_F(WheelTest, InactiveWheelSendsPressesToNoWedge) {
    Open(0);
    wheel.SetInteractive(false);
    Hover(Vector3(1.0, 0.0, 0.0));
    EXPECT_EQ(Menu().GetActiveRegion().listener, Menu().GetDefaultRegion().listener);
    const Point2 p = PointOf(Vector3(1.0, 0.0, 0.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    wheel.OnMouseMove(static_cast<int>(p.x) + 80, static_cast<int>(p.y));
    Frame();
    wheel.OnButtonUp(static_cast<int>(p.x) + 80, static_cast<int>(p.y));
    Frame();
    EXPECT_EQ(camera.setCameraCount, 0);
    EXPECT_TRUE(Menu().IsShown());
}

// Walks the key through its cases in order: pressing does nothing, one release closes, the next
// reopens kind 1 and starts the hot key timer, which has ended 250 ms later. After a wedge has
// been pressed, the same release must leave the wheel open.
TEST_F(WheelTest, WheelKeyClosesAndReopensTheSameKindUnlessAWedgeWasUsed) {
    Open(1);
    EXPECT_TRUE(wheel.OnKeyDown(2));
    EXPECT_EQ(wheel.GetKind(), 1) << "the key acts on its release";
    wheel.OnKeyUp(2);
    EXPECT_EQ(wheel.GetKind(), kHelmringClosed);
    wheel.OnKeyUp(2);
    EXPECT_EQ(wheel.GetKind(), 1);
    EXPECT_TRUE(wheel.IsHotKeyTimerRunning());
    Frame(250);
    EXPECT_FALSE(wheel.IsHotKeyTimerRunning());
    // A wedge pressed since the wheel opened keeps it open.
    Hover(Vector3(0.0, 0.5, 0.0));
    const Point2 p = PointOf(Vector3(0.0, 0.5, 0.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    wheel.OnKeyUp(2);
    EXPECT_EQ(wheel.GetKind(), 1);
}

TEST_F(WheelTest, PinnedMenuStaysOpenOnTheWheelKey) {
    Open(2);
    Menu().SetPinned(true);
    wheel.OnKeyUp(2);
    EXPECT_EQ(wheel.GetKind(), 2);
}

// Checks both sides of the limit: at 2999 ms the message is still drawn, and one more millisecond
// ends it at 3000.
TEST_F(WheelTest, CloseMessageShowsForThreeSecondsWhenMessagesAreOn) {
    Open(2);
    DynamicIcon2D* message = wheel.GetCloseMessage();
    ASSERT_NE(message, nullptr);
    wheel.SetKind(kHelmringClosed);
    EXPECT_TRUE(wheel.IsCloseMessageRunning());
    // Emptied before each frame under test, so the search sees just the icons drawn by that frame.
    renderer.drawnIcons.clear();
    Frame(2999);
    EXPECT_NE(std::find(renderer.drawnIcons.begin(), renderer.drawnIcons.end(), message), renderer.drawnIcons.end());
    const int redraws = camera.updateViewCount;
    // The clock and timers are driven directly here instead of through Frame, so the rise in
    // updateViewCount comes from the timer and not from drawing a frame.
    clock.Advance(1);
    timers.Pump();
    EXPECT_FALSE(wheel.IsCloseMessageRunning());
    EXPECT_GT(camera.updateViewCount, redraws) << "the timer asks for the redraw that removes it";
    renderer.drawnIcons.clear();
    Frame();
    EXPECT_EQ(std::find(renderer.drawnIcons.begin(), renderer.drawnIcons.end(), message), renderer.drawnIcons.end());
}

TEST_F(WheelTest, NoCloseMessageWithMessagesOff) {
    Open(2);
    wheel.GetParameters().showMessages = false;
    wheel.SetKind(kHelmringClosed);
    EXPECT_FALSE(wheel.IsCloseMessageRunning());
}

// One 500 ms step must ask for exactly one redraw. After closing, the count is read anew so that
// redraws caused by the closing itself are left out; the close message's three second timer is not
// due within the next 500 ms either.
TEST_F(WheelTest, TooltipTimerAsksForRedrawsWhileAMenuIsShown) {
    Open(2);
    ASSERT_TRUE(wheel.IsTooltipTimerRunning());
    const int before = camera.updateViewCount;
    clock.Advance(500);
    timers.Pump();
    EXPECT_EQ(camera.updateViewCount, before + 1);
    wheel.SetKind(kHelmringClosed);
    const int closed = camera.updateViewCount;
    clock.Advance(500);
    timers.Pump();
    EXPECT_EQ(camera.updateViewCount, closed);
}

// The first press is released on the spot and counts as a click. The second moves in five steps of
// 10 pixels before its release 50 pixels away: it must report one drag start however many moves
// follow, one drag end, and no further click.
TEST_F(WheelTest, ClickReportsTheWedgeCodeAndADragStartsAndEndsOnce) {
    Open(2);
    Hover(Vector3(0.0, 1.0, 0.0));
    Point2 p = PointOf(Vector3(0.0, 1.0, 0.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(observer.clicks, std::vector<int>{kWedgePan});
    EXPECT_TRUE(observer.dragStarts.empty());
    Frame();
    Hover(Vector3(0.0, 1.0, 0.0));
    p = PointOf(Vector3(0.0, 1.0, 0.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    for (int i = 1; i <= 5; ++i) wheel.OnMouseMove(static_cast<int>(p.x) + 10 * i, static_cast<int>(p.y));
    wheel.OnButtonUp(static_cast<int>(p.x) + 50, static_cast<int>(p.y));
    EXPECT_EQ(observer.dragStarts, std::vector<int>{kWedgePan});
    EXPECT_EQ(observer.dragEnds, 1);
    EXPECT_EQ(observer.clicks.size(), 1u);
}

// Key 3 is passed on both when pressed and when released. Once the wheel is hidden, the same press
// must leave the list at one entry.
TEST_F(WheelTest, KeysReachTheObserversOnlyWhileTheWheelIsShown) {
    Open(2);
    wheel.OnKeyDown(3);
    wheel.OnKeyUp(3);
    EXPECT_EQ(observer.keyDowns, std::vector<int>{3});
    EXPECT_EQ(observer.keyUps, std::vector<int>{3});
    wheel.SetVisible(false);
    wheel.OnKeyDown(3);
    EXPECT_EQ(observer.keyDowns.size(), 1u);
}

// The log is cleared after hiding, so an overlay begun while the wheel was still visible cannot
// count.
TEST_F(WheelTest, HiddenWheelDrawsNothing) {
    Open(2);
    wheel.SetVisible(false);
    renderer.log.clear();
    Frame();
    EXPECT_EQ(renderer.CountOf("BeginOverlay"), 0);
}

struct Extreme {
    const char* name;
    int x;
    int y;
};

// The limits of int make cursor differences overflow if they are taken in int: INT_MIN minus any
// positive number does not fit. Mixed pulls the two axes in opposite directions, and FarNegative
// is far outside the view without being near the limits.
const Extreme kExtremes[] = {
    {"IntMax", INT_MAX, INT_MAX}, {"IntMin", INT_MIN, INT_MIN}, {"Mixed", INT_MIN, INT_MAX}, {"FarNegative", -100000, 5},
};

class ExtremeCursor : public WheelTest, public ::testing::WithParamInterface<Extreme> {};

// Every wedge of the full wheel pressed, dragged to the extreme and released.
TEST_P(ExtremeCursor, EveryWedgeSurvivesAndLeavesAFiniteCamera) {
    Open(2);
    // Makes the scene report a hit, so wedges that look for a point under the cursor find one and
    // go on to use it.
    renderer.sceneHit = true;
    const int x = GetParam().x;
    const int y = GetParam().y;
    for (const Vector3& key : KindImages()[2].keys) {
        // Puts the wheel back before each wedge, since the previous drag to the extreme may have
        // left it elsewhere.
        wheel.MoveTo(Point2(kAtX, kAtY));
        Hover(key);
        const Point2 p = PointOf(key);
        wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
        Frame();
        wheel.OnMouseMove(x, y);
        Frame();
        wheel.OnButtonUp(x, y);
        // Five frames of 200 ms let a full second pass, so motion that continues after the release
        // also runs before the camera is checked.
        for (int i = 0; i < 5; ++i) Frame(200);
        // A wedge may close the wheel; without reopening kind 2, the keys after it would be tried
        // on a closed wheel.
        if (wheel.GetKind() == kHelmringClosed) wheel.SetKind(2);
        const CameraFrame& f = camera.hostCamera;
        EXPECT_TRUE(std::isfinite(f.eye.x) && std::isfinite(f.eye.y) && std::isfinite(f.eye.z)) << key.x << key.y << key.z;
        EXPECT_TRUE(std::isfinite(f.target.x) && std::isfinite(f.target.y) && std::isfinite(f.target.z));
        const Point2 c = wheel.GetCenter();
        EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExtremeCursor, ::testing::ValuesIn(kExtremes), CaseName());

// The whole placement is refused when one coordinate is not finite: y is a valid 10 in both calls,
// yet the centre keeps its old y too. A NaN let through would spread into every position worked
// out from the centre.
TEST_F(WheelTest, NotANumberPlacementIsRefused) {
    Open(2);
    wheel.MoveTo(Point2(std::numeric_limits<double>::quiet_NaN(), 10.0));
    EXPECT_EQ(wheel.GetCenter(), Point2(kAtX, kAtY));
    wheel.MoveTo(Point2(std::numeric_limits<double>::infinity(), 10.0));
    EXPECT_EQ(wheel.GetCenter(), Point2(kAtX, kAtY));
}

// Two kinds are opened and drawn so that there is something to give back. The check that EHRO is
// in use before Release keeps the zero counts afterwards from passing merely because nothing was
// loaded.
TEST_F(WheelTest, ReleaseGivesEveryImageAndTextBack) {
    Open(2);
    Frame();
    wheel.SetKind(0);
    Frame();
    EXPECT_GT(renderer.GetResourceUseCount(ImageIdOfName("EHRO")), 0);
    EXPECT_TRUE(wheel.Release());
    EXPECT_EQ(wheel.GetPivotBall(), nullptr);
    for (const char* name : {"EHRO", "EHRWords", "FHRO", "HRheight", "HRforward", "HRroll", "HRwalkI"}) {
        EXPECT_EQ(renderer.GetResourceUseCount(ImageIdOfName(name)), 0) << name;
    }
    for (int text : {0, 28, 31, 32, 33, 34, 41, 55, 56}) EXPECT_EQ(renderer.GetTextIconUseCount(text), 0) << text;
}

// ---- the first-contact balloon ------------------------------------------------------------

class Balloon : public WheelTest {
protected:
    // The balloon's regions by key colour: a disc of the eleven balloon keys.
    static const std::vector<Vector3>& Keys() {
        // The order matters: a key's index is also its sector in the hit disc, which BalloonPoint
        // relies on.
        static const std::vector<Vector3> keys = {{1.0, 0.0, 0.0}, {0.0, 0.0, 0.5}, {0.0, 1.0, 1.0}, {0.5, 0.0, 0.0},
                                                  {0.0, 0.5, 0.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0}, {1.0, 0.0, 1.0},
                                                  {0.0, 0.0, 1.0}, {0.5, 0.5, 0.0}, {0.5, 0.0, 0.5}};
        return keys;
    }

    // Both hit images are handed over before a test calls Initialize, which fails without them.
    // They share one set of keys, so a point found for a key fits whichever set is shown.
    void SetUp() override {
        WheelTest::SetUp();
        renderer.Give("HRFAMILIARREGIONS", {Keys()});
        renderer.Give("HRNEWREGIONS", {Keys()});
    }

    // Kept apart from SetUp so that a test can first change parameters or remove images;
    // Initialize is where those take effect.
    void Start() {
        ASSERT_TRUE(wheel.Initialize());
        wheel.SetViewSize(kWidth, kHeight);
    }

    // Turns a key into a point inside its sector: (1, 1, 0) is at index 5, the sixth of 11
    // sectors. The key must be in Keys(), as a match is the only thing that ends the search.
    // Centre and width are read from the live hit image, so the point stays right if the balloon
    // moves.
    Point2 BalloonPoint(const Vector3& key) {
        int k = 0;
        while (!TrackMenu::KeysMatch(Keys()[k], key)) ++k;
        const TrackMenu& b = *wheel.GetBalloon();
        return SectorPoint(b.GetHitImage()->GetRect().center, b.GetHitImage()->GetWidth(), k, 11);
    }
    void HoverBalloon(const Vector3& key) {
        const Point2 p = BalloonPoint(key);
        wheel.OnMouseMove(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Hovers first so that the region is already active when the press arrives, as with a real
    // mouse. The point is then worked out again from the hit image as it stands after the hover.
    void ClickBalloon(const Vector3& key) {
        HoverBalloon(key);
        const Point2 p = BalloonPoint(key);
        wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
        wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    int PictureId() { return wheel.GetBalloonPicture()->GetImageId(); }
};

// The picture is 512 wide and centred at 256, so it starts at the view's corner: 256 - 512 / 2 =
// 0. The hit image has its own width, kHitPixels, and must not be resized to the wheel's
// parameters.
TEST_F(Balloon, ShownOnFirstUseAtItsOwnSizeAndPinned) {
    Start();
    ASSERT_NE(wheel.GetBalloon(), nullptr);
    EXPECT_TRUE(wheel.IsShowingMenu());
    EXPECT_TRUE(wheel.GetBalloon()->IsPinned());
    EXPECT_FALSE(wheel.GetBalloon()->IsFixedSize());
    EXPECT_DOUBLE_EQ(wheel.GetBalloon()->GetHitImage()->GetWidth(), kHitPixels);
    EXPECT_EQ(wheel.GetBalloon()->GetRegionCount(), 11u);
    EXPECT_EQ(PictureId(), ImageIdOfName("HRFAMILIARWHEELONLY"));
    EXPECT_EQ(wheel.GetBalloonPicture()->GetRect().center, Point2(256, 256));
    EXPECT_DOUBLE_EQ(wheel.GetBalloonPicture()->GetWidth(), 512.0);
}

// Hovering first expands the balloon and then swaps the picture to match the key. The click
// reports choice 7 and opens kind 4: the choice number and the kind are separate numberings.
// Opening the kind must also dismiss the balloon, once.
TEST_F(Balloon, HoverExpandsAndAnExpandedChoiceOpensItsKindOnce) {
    Start();
    HoverBalloon(Vector3(1.0, 0.0, 0.0));
    EXPECT_TRUE(wheel.IsBalloonExpanded());
    EXPECT_EQ(observer.expanded, 1);
    EXPECT_TRUE(wheel.GetParameters().balloonOpened);
    EXPECT_EQ(PictureId(), ImageIdOfName("HRFAMILIARDEFAULT"));
    HoverBalloon(Vector3(1.0, 1.0, 0.0));
    EXPECT_EQ(PictureId(), ImageIdOfName("HRFAMILIARVO"));
    ClickBalloon(Vector3(1.0, 1.0, 0.0));
    EXPECT_EQ(observer.choices, std::vector<int>{7});
    EXPECT_EQ(wheel.GetKind(), 4);
    EXPECT_EQ(observer.dismissed, 1);
    EXPECT_FALSE(wheel.IsShowingMenu());
    EXPECT_TRUE(observer.clicks.empty()) << "the release after a choice is swallowed";
}

// Both hit images contain every key, so the cursor is still over a real region when the balloon
// collapses. What collapses it is that this key does not belong to the set being shown.
TEST_F(Balloon, OtherColoursCollapseIt) {
    Start();
    HoverBalloon(Vector3(0.0, 0.0, 0.5));
    ASSERT_TRUE(wheel.IsBalloonExpanded());
    HoverBalloon(Vector3(0.5, 0.5, 0.0));  // a key of the other set only
    EXPECT_FALSE(wheel.IsBalloonExpanded());
    EXPECT_EQ(observer.collapsed, 1);
    EXPECT_EQ(PictureId(), ImageIdOfName("HRFAMILIARWHEELONLY"));
}

// Choice 3 changes the set and opens no kind, so the wheel is still closed afterwards. The second
// click then goes through the new set, where (0, 0, 0.5) gives choice 1 and opens kind 0.
TEST_F(Balloon, SwitchingToTheNewSetUsesItsPicturesAndHitImage) {
    Start();
    HoverBalloon(Vector3(1.0, 0.0, 0.0));
    ClickBalloon(Vector3(0.0, 0.5, 0.0));
    EXPECT_EQ(observer.choices, std::vector<int>{3});
    EXPECT_FALSE(wheel.IsBalloonFamiliar());
    EXPECT_EQ(PictureId(), ImageIdOfName("HRNEWDEFAULT"));
    EXPECT_EQ(wheel.GetKind(), kHelmringClosed);
    ClickBalloon(Vector3(0.0, 0.0, 0.5));  // on the new default picture
    EXPECT_EQ(observer.choices, (std::vector<int>{3, 1}));
    EXPECT_EQ(wheel.GetKind(), 0);
}

TEST_F(Balloon, NotShownAgainOnceOpenedUnlessAskedFor) {
    Start();
    HoverBalloon(Vector3(1.0, 0.0, 0.0));
    ClickBalloon(Vector3(1.0, 0.0, 0.0));
    ASSERT_EQ(wheel.GetKind(), 2);
    // A copy of the settings after the balloon was used, given to two fresh wheels as a host would
    // restore saved settings. The first must not even build a balloon; the second differs only in
    // showBalloonAgain and shows it despite balloonOpened.
    const HelmringParameters after = wheel.GetParameters();
    ASSERT_TRUE(after.balloonOpened);
    Helmring next;
    next.SetCameraOperations(&camera);
    next.SetRenderer(&renderer);
    next.GetParameters() = after;
    ASSERT_TRUE(next.Initialize());
    EXPECT_EQ(next.GetBalloon(), nullptr);
    EXPECT_FALSE(next.IsShowingMenu());
    Helmring again;
    again.SetCameraOperations(&camera);
    again.SetRenderer(&renderer);
    again.GetParameters() = after;
    again.GetParameters().showBalloonAgain = true;
    ASSERT_TRUE(again.Initialize());
    EXPECT_TRUE(again.IsShowingMenu());
    // Both extra wheels use the fixture's renderer and camera, so they give their resources back
    // while those still exist.
    again.Release();
    next.Release();
}

// The flag has to be set before Start, because Initialize decides whether the balloon is built.
TEST_F(Balloon, NeverShownWhenTurnedOff) {
    wheel.GetParameters().neverShowBalloon = true;
    Start();
    EXPECT_EQ(wheel.GetBalloon(), nullptr);
}

// The origin is added to the centre at (256, 256): 256 + 10 = 266 and 256 + 20 = 276. Picture and
// hit image must move together, or clicks would land on regions beside the ones drawn.
TEST_F(Balloon, OriginMovesPictureAndMenu) {
    Start();
    wheel.SetBalloonOrigin(10, 20);
    EXPECT_EQ(wheel.GetBalloonPicture()->GetRect().center, Point2(266, 276));
    EXPECT_EQ(wheel.GetBalloon()->GetHitImage()->GetRect().center, Point2(266, 276));
}

// The images are removed before Initialize so that building the balloon fails. The host may still
// send a view size, mouse events and frames after that, here at the point where the balloon's
// centre would have been, and each must cope with there being no menu.
TEST_F(Balloon, MissingBalloonImagesFailTheBuildWithoutACrash) {
    renderer.images.erase(ImageIdOfName("HRFAMILIARREGIONS"));
    renderer.images.erase(ImageIdOfName("HRNEWREGIONS"));
    EXPECT_FALSE(wheel.Initialize());
    wheel.SetViewSize(kWidth, kHeight);
    EXPECT_FALSE(wheel.IsShowingMenu());
    wheel.OnMouseMove(256, 256);
    wheel.OnButtonDown(256, 256);
    wheel.OnButtonUp(256, 256);
    Frame();
}

}  // namespace
}  // namespace Navora::testing
