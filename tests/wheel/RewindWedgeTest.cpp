// The rewind wedge as a sequence of frames: the hold and the drag that open the timeline, the
// scrub that moves the camera live, the release that keeps the chosen view, the click that
// steps back and flashes the timeline, and the hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "history/RewindHistoryFixture.h"
#include "motion/TransitionShots.h"
#include "render/ImageNames.h"
#include "support/CaseName.h"
#include "wheel/RewindWedge.h"
#include "wheel/WheelFixture.h"

namespace Navora::testing {
namespace {

// The rewind wedge's key colour on the view object wheel (kind 0) and on the mini view object
// wheel (kind 4).
const Vector3 kRewindKey{1.0, 1.0, 0.0};
const Vector3 kMiniRewindKey{1.0, 0.0, 0.0};

// A view from distance 10 and height 3 at `degrees` about the vertical, looking at the origin
// (slightly down, so that levelling has a vertical to keep), level, then rolled by `roll`
// degrees about its line of sight.
CameraFrame TiltedView(double degrees, double roll = 0.0) {
    const double a = degrees * kDegToRad;
    CameraFrame f = OrbitView(degrees);
    f.eye = {10.0 * std::sin(a), 3.0, 10.0 * std::cos(a)};
    const Vector3 view = Normalized(f.target - f.eye);
    const Vector3 level = Normalized(Vector3{0.0, 1.0, 0.0} - view * view.y);
    const Vector3 right = Cross(view, level);
    const double r = roll * kDegToRad;
    f.up = level * std::cos(r) + right * std::sin(r);
    return f;
}

// The angle in degrees between two directions.
double Degrees(const Vector3& a, const Vector3& b) {
    return std::acos(std::clamp(Dot(Normalized(a), Normalized(b)), -1.0, 1.0)) / kDegToRad;
}

class RewindWedge : public WheelTest {
protected:
    // Opens `kind`, records views 0, 10, ... degrees (the newest current) and hovers the wedge.
    void OpenWith(int kind, int views, double roll = 0.0, double wheelY = kAtY) {
        Open(kind);
        wheel.MoveTo(Point2(kAtX, wheelY));
        for (int i = 0; i < views; ++i) History().Append(TiltedView(10.0 * i, roll), nullptr);
        Hover(kind == 4 ? kMiniRewindKey : kRewindKey);
        press = PointOf(kind == 4 ? kMiniRewindKey : kRewindKey);
        px = static_cast<int>(std::lround(press.x));
        py = static_cast<int>(std::lround(press.y));
    }
    RewindHistory& History() { return *wheel.GetHistory(); }
    RewindRegionListener* Listener() { return dynamic_cast<RewindRegionListener*>(Menu().GetActiveRegion().listener); }
    const RewindEntry& Entry(int i) { return History().GetEntries()[static_cast<size_t>(i)]; }
    bool Drawn(const void* icon) const {
        return std::find(renderer.drawnIcons.begin(), renderer.drawnIcons.end(), icon) != renderer.drawnIcons.end();
    }
    // A press on the wedge held for `ms`, one frame at a time.
    void PressAndHold(int ms) {
        wheel.OnButtonDown(px, py);
        for (int t = 0; t < ms; t += 10) Frame(10);
    }

    Point2 press;
    int px = 0;
    int py = 0;
};

TEST_F(RewindWedge, AHoldOpensTheTimelineUnderThePressAfterAQuarterSecond) {
    OpenWith(0, 3);
    wheel.OnButtonDown(px, py);
    ASSERT_NE(Listener(), nullptr);
    EXPECT_FALSE(Menu().IsShown()) << "the wheel hides while the wedge is held";
    Frame(240);
    EXPECT_FALSE(History().IsTimelineShown());
    EXPECT_TRUE(Listener()->IsShowTimerRunning());
    Frame(20);
    ASSERT_TRUE(History().IsTimelineShown());
    EXPECT_FALSE(Listener()->IsShowTimerRunning());
    // The current (newest) view sits under the press, the older ones one pitch apart to its left.
    EXPECT_EQ(Entry(2).position, Point2(px, py));
    EXPECT_EQ(Entry(1).position, Point2(px - 68, py));
    EXPECT_EQ(History().GetBracketPosition(), Point2(px, py));
    EXPECT_FALSE(Menu().IsShown());
}

struct EarlyMove {
    const char* name;
    int dx;
    int dy;
    bool opens;
};
// Failure messages name the row.
inline void PrintTo(const EarlyMove& c, std::ostream* os) { *os << c.name; }
// More than 3 pixels on either axis opens the timeline before the quarter second is up.
const EarlyMove kEarlyMoves[] = {
    {"ThreeLeftWaits", -3, 0, false},
    {"ThreeUpAndRightWaits", 3, 3, false},
    {"FourLeftOpens", -4, 0, true},
    {"FourDownOpens", 0, -4, true},
    {"FourRightOpens", 4, 1, true},
};

class RewindEarlyMove : public RewindWedge, public ::testing::WithParamInterface<EarlyMove> {};

TEST_P(RewindEarlyMove, OpensOnlyBeyondThreePixels) {
    const EarlyMove& c = GetParam();
    OpenWith(0, 3);
    wheel.OnButtonDown(px, py);
    Frame(16);
    wheel.OnMouseMove(px + c.dx, py + c.dy);
    EXPECT_EQ(History().IsTimelineShown(), c.opens);
    EXPECT_EQ(Listener()->IsShowTimerRunning(), !c.opens);
    if (c.opens) {
        // Laid out at the press, not at the moved cursor.
        EXPECT_EQ(Entry(2).position, Point2(px, py));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RewindEarlyMove, ::testing::ValuesIn(kEarlyMoves), CaseName());

TEST_F(RewindWedge, ScrubbingMovesTheCameraAlongTheBlendLive) {
    OpenWith(0, 3);
    PressAndHold(300);
    ASSERT_TRUE(History().IsTimelineShown());
    const int writes = camera.setCameraCount;
    // Half a pitch left of the newest view: halfway between the views at 10 and 20 degrees.
    // They are one turn of 10 degrees about the vertical apart at one distance, so the slerp's
    // halfway view is the turn of 5 degrees: the view at 15 degrees.
    wheel.OnMouseMove(px - 34, py);
    EXPECT_GT(camera.setCameraCount, writes);
    EXPECT_NEAR(Entry(1).weight, 0.5, 1e-12);
    EXPECT_NEAR(Length(camera.hostCamera.eye - TiltedView(15).eye), 0.0, 1e-9);
    EXPECT_NEAR(Length(camera.hostCamera.up - TiltedView(15).up), 0.0, 1e-9);
    EXPECT_NEAR(Length(camera.hostCamera.target), 0.0, 1e-12);
    // A pitch and a half: caught on nothing, between the views at 0 and 10 degrees.
    wheel.OnMouseMove(px - 102, py);
    EXPECT_NEAR(Length(camera.hostCamera.eye - TiltedView(5).eye), 0.0, 1e-9);
    // Every frame draws the open strip: the bracket, then each of the three views (no
    // thumbnails from this renderer: the placeholder) under its two borders.
    renderer.log.clear();
    Frame();
    EXPECT_GE(renderer.CountOf("DrawResourceIcon"), 1 + 3 * 3);
}

struct ReleaseCase {
    const char* name;
    bool keepUpright;
    double roll;       // of every recorded view, degrees
    bool levelShot;    // the release plays the levelling transition
};
// Failure messages name the row.
inline void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }
const ReleaseCase kReleases[] = {
    {"KeptUprightLevels", true, 20.0, true},
    {"NotKeptUprightStaysRolled", false, 20.0, false},
};

class RewindRelease : public RewindWedge, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(RewindRelease, KeepsTheChosenViewAndPutsTheCursorOnItsThumbnail) {
    const ReleaseCase& c = GetParam();
    wheel.GetParameters().keepSceneUpright = c.keepUpright;
    OpenWith(0, 4, c.roll);
    PressAndHold(300);
    // Onto the view at 10 degrees, two pitches left of the newest, where the bracket snaps.
    wheel.OnMouseMove(px - 70, py);
    wheel.OnMouseMove(px - 138, py);
    ASSERT_EQ(History().GetScrubIndex(), 1);
    const Point2 chosen = Entry(1).position;
    ASSERT_EQ(chosen, Point2(px - 136, py));
    renderer.cursorPositions.clear();
    camera.shotsStarted.clear();
    wheel.OnButtonUp(px - 138, py);
    EXPECT_FALSE(History().IsTimelineShown());
    EXPECT_EQ(History().GetCurrentIndex(), 1);
    ASSERT_EQ(renderer.cursorPositions.size(), 1u);
    EXPECT_EQ(renderer.cursorPositions[0], std::make_pair(px - 136, py));
    EXPECT_TRUE(Menu().IsShown());
    EXPECT_EQ(camera.shotsStarted.size(), c.levelShot ? 1u : 0u);
    // The camera stays on the chosen view; a level shot turns it upright from there in half
    // a second, without its roll.
    EXPECT_NEAR(Length(camera.hostCamera.eye - TiltedView(10).eye), 0.0, 1e-9);
    if (c.levelShot) {
        const auto* shot = dynamic_cast<const TransitionShot*>(camera.GetShot());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->Parameters().duration, 0.5);
        EXPECT_NEAR(Length(shot->Parameters().view.eye - TiltedView(10).eye), 0.0, 1e-9);
        EXPECT_NEAR(Degrees(shot->Parameters().view.up, TiltedView(10).up), 0.0, 1e-6);
    } else {
        EXPECT_NEAR(Degrees(camera.hostCamera.up, TiltedView(10).up), c.roll, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RewindRelease, ::testing::ValuesIn(kReleases), CaseName());

TEST_F(RewindWedge, AHoldReleasedWithoutADragKeepsTheViewAndTheCursor) {
    OpenWith(0, 3);
    PressAndHold(300);
    ASSERT_TRUE(History().IsTimelineShown());
    const CameraFrame before = camera.hostCamera;
    wheel.OnButtonUp(px, py);
    EXPECT_FALSE(History().IsTimelineShown());
    EXPECT_EQ(History().GetCurrentIndex(), 2);
    EXPECT_TRUE(renderer.cursorPositions.empty());
    EXPECT_TRUE(camera.shotsStarted.empty());
    EXPECT_EQ(camera.hostCamera.eye, before.eye);
    EXPECT_TRUE(Menu().IsShown());
}

TEST_F(RewindWedge, AClickStepsBackUprightAndFlashesTheTimelineForHalfASecond) {
    OpenWith(0, 3, 20.0);
    wheel.OnButtonDown(px, py);
    Frame(16);
    wheel.OnButtonUp(px, py);
    RewindRegionListener* rewind = Listener();
    ASSERT_NE(rewind, nullptr);
    EXPECT_TRUE(rewind->SteppedBack());
    EXPECT_EQ(History().GetCurrentIndex(), 1);
    ASSERT_EQ(camera.shotsStarted.size(), 1u);
    // A half-second transition to the view at 10 degrees with its roll taken out.
    const auto* shot = dynamic_cast<const TransitionShot*>(camera.GetShot());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Parameters().duration, 0.5);
    EXPECT_EQ(shot->Parameters().easeSpan, 1.0);
    EXPECT_NEAR(Length(shot->Parameters().view.eye - TiltedView(10).eye), 0.0, 1e-9);
    EXPECT_NEAR(Degrees(shot->Parameters().view.up, TiltedView(10).up), 0.0, 1e-6);
    EXPECT_TRUE(History().IsTimelineShown());
    EXPECT_TRUE(rewind->IsHideTimerRunning());
    EXPECT_FALSE(Menu().IsShown());
    // The flash does not scrub.
    wheel.OnMouseMove(px - 40, py);
    EXPECT_EQ(Entry(1).weight, 1.0);
    Frame(480);
    EXPECT_TRUE(History().IsTimelineShown());
    Frame(40);
    EXPECT_FALSE(History().IsTimelineShown());
    EXPECT_TRUE(Menu().IsShown());
}

struct HintCase {
    const char* name;
    int kind;
    bool showRewindHint;
    double wheelY;  // where the wheel stands
    bool drawn;
    double dy;      // hint centre minus the current thumbnail's
};
// Failure messages name the row.
inline void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
const HintCase kHints[] = {
    {"BelowTheThumbnail", 4, true, 300.0, true, -76.0},
    {"AboveAThumbnailNearTheBottom", 4, true, 40.0, true, 76.0},
    {"BigWheelsShowItWhateverTheSetting", 0, false, 300.0, true, -76.0},
    {"MiniWheelWithTheHintOff", 4, false, 300.0, false, 0.0},
};

class RewindHint : public RewindWedge, public ::testing::WithParamInterface<HintCase> {};

TEST_P(RewindHint, FollowsTheCurrentThumbnailWhileTheStripIsOpen) {
    const HintCase& c = GetParam();
    wheel.GetParameters().showRewindHint = c.showRewindHint;
    OpenWith(c.kind, 3, 0.0, c.wheelY);
    ASSERT_EQ(py < 76, c.dy > 0.0) << "the wedge lies on the expected side of y = 76";
    PressAndHold(300);
    ASSERT_TRUE(History().IsTimelineShown());
    wheel.OnMouseMove(px - 40, py);  // the strip stays, the current thumbnail with it
    renderer.drawnIcons.clear();
    Frame();
    DynamicIcon2D* hint = renderer.FindTextIcon(RewindRegionListener::kHintTextId);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(Drawn(hint), c.drawn);
    if (c.drawn) {
        const Point2 current = Entry(History().GetCurrentIndex()).position;
        EXPECT_EQ(hint->GetRect().center, Point2(current.x, current.y + c.dy));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RewindHint, ::testing::ValuesIn(kHints), CaseName());

TEST_F(RewindWedge, NoHintWhileAClickFlashesTheStrip) {
    OpenWith(0, 3);
    wheel.OnButtonDown(px, py);
    Frame(16);
    wheel.OnButtonUp(px, py);
    renderer.drawnIcons.clear();
    Frame();
    EXPECT_TRUE(History().IsTimelineShown());
    EXPECT_FALSE(Drawn(renderer.FindTextIcon(RewindRegionListener::kHintTextId)));
}

TEST_F(RewindWedge, ClearingWhileScrubbingLeavesNothingToChoose) {
    OpenWith(0, 3);
    PressAndHold(300);
    wheel.OnMouseMove(px - 34, py);
    const CameraFrame before = camera.hostCamera;
    History().Clear();
    wheel.OnMouseMove(px - 80, py);
    EXPECT_EQ(camera.hostCamera.eye, before.eye) << "nothing left to blend";
    renderer.drawnIcons.clear();
    Frame();
    EXPECT_TRUE(Drawn(renderer.FindTextIcon(RewindRegionListener::kEmptyTextId)));
    wheel.OnButtonUp(px - 80, py);
    EXPECT_FALSE(History().IsTimelineShown());
    EXPECT_TRUE(renderer.cursorPositions.empty());
    EXPECT_TRUE(Menu().IsShown());
}

TEST_F(RewindWedge, RemovingOldViewsWaitsUntilTheStripCloses) {
    OpenWith(0, 4);
    PressAndHold(300);
    EXPECT_EQ(History().RemoveOldest(2), 0);
    wheel.OnMouseMove(px - 70, py);
    wheel.OnButtonUp(px - 70, py);
    EXPECT_EQ(History().GetCurrentIndex(), 2);
    EXPECT_EQ(History().RemoveOldest(2), 2);
    EXPECT_EQ(History().GetCurrentIndex(), 0);
    CameraFrame f;
    ASSERT_TRUE(History().GetCurrentFrame(f));
    EXPECT_EQ(f.eye, TiltedView(20).eye);
}

TEST_F(RewindWedge, LoadingRetainsTheTimelinesPicturesAndBothTexts) {
    OpenWith(0, 1);
    RewindRegionListener* rewind = Listener();
    ASSERT_NE(rewind, nullptr);
    ASSERT_NE(rewind->Hint(), nullptr) << "a shown menu has its regions loaded";
    ASSERT_NE(rewind->EmptyMessage(), nullptr);
    for (const char* name : {"HRborderI", "HRborderA", "HRbracket", "HRbracketS", "HRrewind"}) {
        EXPECT_GE(renderer.GetResourceUseCount(ImageIdOfName(name)), 1) << name;
    }
    const int bracketUses = renderer.GetResourceUseCount(ImageIdOfName("HRbracket"));
    rewind->SetLoaded(false);
    EXPECT_EQ(rewind->Hint(), nullptr);
    EXPECT_EQ(renderer.GetResourceUseCount(ImageIdOfName("HRbracket")), bracketUses - 1);
    rewind->SetLoaded(false);  // twice changes nothing more
    EXPECT_EQ(renderer.GetResourceUseCount(ImageIdOfName("HRbracket")), bracketUses - 1);
}

}  // namespace
}  // namespace Navora::testing
