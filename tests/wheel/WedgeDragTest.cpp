// Each wedge's drag moves the camera as its operation says and ends settled, with the wheel
// back and the history told; clicks play their shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "render/ImageNames.h"
#include "support/CaseName.h"
#include "tools/LookMoveTool.h"
#include "tools/OrbitTool.h"
#include "tools/PivotBall.h"
#include "tools/WalkTool.h"
#include "tools/ZoomTool.h"
#include "wheel/GaugeWedges.h"
#include "wheel/RewindWedge.h"
#include "wheel/ToolWedges.h"
#include "wheel/WheelFixture.h"

namespace Navora::testing {
namespace {

// Drives a wheel by mouse and key events and checks what reaches the camera, the renderer and the
// observer. A test opens a wheel kind, turns a wedge's key colour into a view position, presses
// there, lets frames pass and releases. Time moves by the manual clock alone, so animations,
// timers and shots advance as far as the frames or clock steps a test runs. Values that exist
// while the button is held are captured in a callback half-way through the drag, since the release
// restores parameters and shows the wheel again. Tests that end in the settled check must copy the
// camera after opening and before pressing.
Vector3 Direction(const CameraFrame& f) { return Normalized(f.target - f.eye); }

// In radians, 0 to pi. Rounding can push the dot product of two unit vectors just past 1, where
// acos gives NaN and the comparisons would fail, hence the clamp. Near 1 acos magnifies errors: a
// dot product off by 1e-16 already gives about 1.5e-8, so the tests allow 1e-6 for "did not turn".
double AngleBetween(const Vector3& a, const Vector3& b) {
    return std::acos(std::clamp(Dot(Normalized(a), Normalized(b)), -1.0, 1.0));
}

// Compares addresses, not contents: an icon counts as drawn when that very object was handed to
// the renderer.
bool Contains(const std::vector<const void*>& drawn, const void* icon) {
    return std::find(drawn.begin(), drawn.end(), icon) != drawn.end();
}

// Adds to the wheel bench a drag with a half-way callback and the checks shared by the drags that
// must leave camera, wheel and history at rest.
class WedgeDrag : public WheelTest {
protected:
    // Press at the sector of `key`, move by (dx, dy) over `steps` frames (calling `during`
    // half-way), release and let a few frames pass.
    void DragWith(const Vector3& key, int dx, int dy, int steps, const std::function<void()>& during) {
        // The cursor moves over the wedge before the press, as a real mouse would, so the wheel
        // can make it the active region first.
        Hover(key);
        const Point2 p = PointOf(key);
        const int x = static_cast<int>(std::lround(p.x));
        const int y = static_cast<int>(std::lround(p.y));
        wheel.OnButtonDown(x, y);
        Frame();
        // With steps 0 the loop is skipped, so nothing divides by zero, and the press and release
        // on one pixel make a click.
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing keeps the integer steps even and lands the last one
            // exactly on the release point: dx 70 in 10 steps gives 7, 14, up to 70.
            wheel.OnMouseMove(x + dx * i / steps, y + dy * i / steps);
            Frame();
            // Runs after that step's frame has been drawn, so the callback sees the drag's effect:
            // step 5 of 10. With fewer than two steps it is not called, because i starts at 1
            // while steps / 2 is 0.
            if (i == steps / 2 && during) during();
        }
        // Released at the full offset, then two frames give the wheel time to react before a test
        // looks at it.
        wheel.OnButtonUp(x + dx, y + dy);
        Frame();
        Frame();
    }

    // Call it after the release. It compares the history with `start`, so a test that forgets to
    // renew `start` after Open compares against the view at construction.
    void ExpectSettled() {
        EXPECT_FALSE(camera.IsOperationActive(11)) << "an operation still runs";
        EXPECT_TRUE(IsFiniteFrame(camera.hostCamera));
        EXPECT_TRUE(Menu().IsShown()) << "the wheel came back";
        // The history was given the view the drag started from.
        EXPECT_LT(Length(wheel.GetHistory()->GetPendingFrame().eye - start.eye), 1e-9);
    }

    static bool IsFiniteFrame(const CameraFrame& f) {
        return std::isfinite(f.eye.x) && std::isfinite(f.eye.y) && std::isfinite(f.eye.z) && std::isfinite(f.target.x) &&
               std::isfinite(f.target.y) && std::isfinite(f.target.z) && std::isfinite(f.up.x);
    }

    // The base class members are built first, so the camera exists here. This copy dates from
    // before SetUp, which is why the tests take it again.
    CameraFrame start = camera.hostCamera;
};

TEST_F(WedgeDrag, OrbitTurnsAboutThePivotAndHidesTheWheelWhileHeld) {
    Open(0);
    start = camera.hostCamera;
    // Starts false so that a callback that never ran fails the test as well.
    bool hiddenWhileHeld = false;
    DragWith(Vector3(1.0, 0.0, 0.0), 120, 0, 10, [&] { hiddenWhileHeld = !Menu().IsShown(); });
    EXPECT_TRUE(hiddenWhileHeld);
    const CameraFrame& f = camera.hostCamera;
    EXPECT_GT(AngleBetween(Direction(f), Direction(start)), 0.1);
    // An orbit keeps the eye's distance from the pivot.
    EXPECT_NEAR(Length(f.eye - f.pivot), Length(start.eye - start.pivot), 1e-6);
    ExpectSettled();
    // The hint drawn below the cursor goes with the release.
    auto* orbit = dynamic_cast<OrbitRegionListener*>(Menu().GetRegion(4)->listener);
    // The cast gives null when the region holds another kind of listener. The fatal check stops
    // the test before the pointer is used.
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->Orbit()->GetCursorIcon(), nullptr);
}

// The full navigation wheel's orbit has a hint (its Shift rolls); the view object wheel's has none.
TEST_F(WedgeDrag, OrbitHintFollowsTheCursorWhileHeld) {
    Open(2);
    auto* orbit = dynamic_cast<OrbitRegionListener*>(Menu().GetRegion(3)->listener);
    ASSERT_NE(orbit, nullptr);
    DynamicIcon2D* hint = nullptr;
    // Sampled at step 3 of 6 with the cursor 30 pixels along. The icon must be the very one the
    // renderer holds for the listener's text id.
    DragWith(Vector3(0.0, 0.0, 1.0), 60, 0, 6, [&] { hint = orbit->Orbit()->GetCursorIcon(); });
    EXPECT_NE(hint, nullptr);
    EXPECT_EQ(hint, renderer.FindTextIcon(orbit->GetHintTextId()));
}

TEST_F(WedgeDrag, ZoomDolliesTheEyeTowardThePivot) {
    Open(0);
    start = camera.hostCamera;
    DragWith(Vector3(0.0, 1.0, 0.0), 0, 80, 10, nullptr);  // dragging up zooms in
    const CameraFrame& f = camera.hostCamera;
    // The half unit of margin asks for a real approach and not a rounding change. The distance is
    // taken to the pivot as it was at the start, so a moved pivot cannot fake it.
    EXPECT_LT(Length(f.eye - start.pivot), Length(start.eye - start.pivot) - 0.5);
    // Along the line from the eye to the pivot: the view direction does not turn.
    EXPECT_LT(AngleBetween(Direction(f), Direction(start)), 1e-6);
    ExpectSettled();
}

// Both components of the drag are non-zero, so sideways and vertical motion are tested together:
// the eye must move while the view direction stays.
TEST_F(WedgeDrag, PanTranslatesWithoutTurning) {
    Open(2);
    start = camera.hostCamera;
    DragWith(Vector3(0.0, 1.0, 0.0), 90, 40, 10, nullptr);
    const CameraFrame& f = camera.hostCamera;
    EXPECT_GT(Length(f.eye - start.eye), 0.1);
    EXPECT_LT(AngleBetween(Direction(f), Direction(start)), 1e-6);
    // The eye moves across the view, not along it.
    EXPECT_NEAR(Dot(f.eye - start.eye, Direction(start)), 0.0, 1e-6);
    ExpectSettled();
}

// One row of the look table: a wheel kind and the key colour of its look wedge. The colour must be
// among that kind's keys in KindImages, or SectorOf returns -1 and PointOf records a failure.
struct LookCase {
    const char* name;
    int kind;
    Vector3 key;
};

const LookCase kLooks[] = {
    {"TourLook", 1, {1.0, 0.0, 0.0}},
    {"FullLookMove", 2, {0.0, 0.0, 0.5}},
    {"MiniTourLookMove", 5, {0.0, 0.0, 0.5}},
};

// Joins the drag bench with a table row, so one test body runs for each wheel that has a row in
// kLooks.
class LookDrag : public WedgeDrag, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookDrag, TurnsTheViewAboutTheEye) {
    Open(GetParam().kind);
    start = camera.hostCamera;
    DragWith(GetParam().key, 70, 30, 10, nullptr);
    const CameraFrame& f = camera.hostCamera;
    // The eye must stay put to 1e-9 while the view direction turns by more than 0.05 radians,
    // which tells a look from an orbit, where the eye travels.
    EXPECT_LT(Length(f.eye - start.eye), 1e-9);
    EXPECT_GT(AngleBetween(Direction(f), Direction(start)), 0.05);
    ExpectSettled();
}

INSTANTIATE_TEST_SUITE_P(Table, LookDrag, ::testing::ValuesIn(kLooks), CaseName());

// Written out without DragWith because the cursor has to be held at an offset from the walk's own
// centre, which is read after the press.
TEST_F(WedgeDrag, WalkMovesForwardAndShowsItsHintsInTurn) {
    Open(2);
    start = camera.hostCamera;
    auto* walk = dynamic_cast<WalkRegionListener*>(Menu().GetRegion(10)->listener);
    ASSERT_NE(walk, nullptr);
    Hover(Vector3(0.5, 0.0, 0.0));
    const Point2 p = PointOf(Vector3(0.5, 0.0, 0.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    Frame();
    EXPECT_EQ(walk->Walk()->GetHistoryInterval(), 5.0);
    // At rest in the dead zone: the first hint.
    EXPECT_EQ(walk->Walk()->GetLabelIcon(), renderer.FindTextIcon(34));
    const Point2 centre = walk->Walk()->WalkCentre();
    // 60 frames of 20 ms make 1.2 s, longer than the 0.8 s fade of the first hint, and give the
    // walk time to cover ground.
    for (int i = 0; i < 60; ++i) {
        wheel.OnMouseMove(static_cast<int>(centre.x), static_cast<int>(centre.y) + 150);
        Frame(20);
    }
    // Walking: the first hint faded out (0.8 s) and the second took its place.
    EXPECT_EQ(walk->Walk()->GetLabelIcon(), renderer.FindTextIcon(38));
    EXPECT_FALSE(walk->FirstHintPending());
    wheel.OnButtonUp(static_cast<int>(centre.x), static_cast<int>(centre.y) + 150);
    Frame();
    const CameraFrame& f = camera.hostCamera;
    // Projecting the movement on the starting view direction gives the distance walked forward.
    // Sideways motion adds nothing, and a backward walk would be negative.
    EXPECT_GT(Dot(f.eye - start.eye, Direction(start)), 0.01) << "the walk went forward";
    EXPECT_TRUE(walk->FirstHintPending()) << "armed again for the next walk";
    ExpectSettled();
}

TEST_F(WedgeDrag, WalkSpeedKeyRaisesAStepPerPressAndEasesBackOnRelease) {
    Open(2);
    Hover(Vector3(0.5, 0.0, 0.0));
    const Point2 p = PointOf(Vector3(0.5, 0.0, 0.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    Frame();
    // Two key-downs with no key-up between them, as a held key sends; each one raises the speed a
    // step.
    wheel.OnKeyDown(11);
    wheel.OnKeyDown(11);  // an auto-repeat
    // 1.0 → ceil(12.5 − 0.1) / 10 = 1.3 → ceil(16.25 − 0.1) / 10 = 1.7
    EXPECT_NEAR(wheel.GetParameters().walkSpeed, 1.7, 1e-9);
    // The wheel keeps the plain value while the camera keeps an animated one, and Update reads
    // that at the current clock time. Both must have arrived at 1.7.
    EXPECT_NEAR(camera.GetParameters().walkSpeed.Update(), 1.7, 1e-9);
    wheel.OnKeyUp(11);
    // The wheel's own value drops back at once; the easing happens in the camera's copy alone.
    EXPECT_NEAR(wheel.GetParameters().walkSpeed, 1.0, 1e-12);
    clock.Advance(250);
    // Linear from 1.7 to 1.0 over 0.5 s: half-way at 0.25 s.
    EXPECT_NEAR(camera.GetParameters().walkSpeed.Update(), 1.35, 1e-6);
    // 250 + 300 = 550 ms is past the 0.5 s ramp, so the value must rest at 1.0 and not run on
    // below it.
    clock.Advance(300);
    EXPECT_NEAR(camera.GetParameters().walkSpeed.Update(), 1.0, 1e-9);
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
}

TEST_F(WedgeDrag, UpDownChangesTheHeightInsideItsRangeAndDrawsTheGauge) {
    Open(1);
    start = camera.hostCamera;
    auto* height = dynamic_cast<HeightRegionListener*>(Menu().GetRegion(5)->listener);
    ASSERT_NE(height, nullptr);
    bool gaugeDrawn = false;
    // Cleared after opening so that the gauge can only be found among icons drawn during the drag.
    renderer.drawnIcons.clear();
    DragWith(Vector3(1.0, 1.0, 0.0), 0, 60, 10, [&] { gaugeDrawn = Contains(renderer.drawnIcons, &height->Gauge()); });
    EXPECT_TRUE(gaugeDrawn);
    const CameraFrame& f = camera.hostCamera;
    EXPECT_GT(f.eye.y, start.eye.y + 0.01) << "dragging up raises the eye";
    // The height drag moves the eye along y alone, so x and z must keep their values.
    EXPECT_NEAR(f.eye.x, start.eye.x, 1e-9);
    EXPECT_NEAR(f.eye.z, start.eye.z, 1e-9);
    // The range is the focus sphere's extent along the up axis (radius 1 about the origin).
    EXPECT_LE(f.eye.y, camera.GetParameters().focusCenter.y + camera.GetParameters().focusRadius + 1e-9);
    ExpectSettled();
}

TEST_F(WedgeDrag, UpDownGoesNoHigherThanTheTopWhateverTheDrag) {
    Open(1);
    DragWith(Vector3(1.0, 1.0, 0.0), 0, 2000, 40, nullptr);
    const double top = camera.GetParameters().focusCenter.y + camera.GetParameters().focusRadius;
    EXPECT_LE(camera.hostCamera.eye.y, top + 1e-9);
    // The lower bound proves that the drag was long enough to reach the top. Without it, a drag
    // that stopped short would pass the upper bound and show nothing about the limit.
    EXPECT_GT(camera.hostCamera.eye.y, top - 1e-6);
}

TEST_F(WedgeDrag, ForwardDragMovesTowardThePickedPointWithItsGauge) {
    Open(1);
    // The pick result must be set before the press, because the press is what casts the ray into
    // the scene.
    renderer.sceneHit = true;
    renderer.sceneHitPoint = Vector3(0.0, 0.0, 0.0);
    start = camera.hostCamera;
    auto* forward = dynamic_cast<ForwardRegionListener*>(Menu().GetRegion(3)->listener);
    ASSERT_NE(forward, nullptr);
    bool gaugeDrawn = false;
    double progress = 0.0;
    renderer.drawnIcons.clear();
    DragWith(Vector3(0.0, 1.0, 0.0), 0, 80, 10, [&] {
        gaugeDrawn = Contains(renderer.drawnIcons, &forward->Gauge()) && Contains(renderer.drawnIcons, &forward->Handle());
        progress = forward->Progress();
    });
    EXPECT_TRUE(gaugeDrawn);
    EXPECT_GT(progress, 0.0);
    const CameraFrame& f = camera.hostCamera;
    // The picked point is the origin, so the eye's length is its distance to that point: it starts
    // at 10 and must end below 9.5.
    EXPECT_LT(Length(f.eye), Length(start.eye) - 0.5);
    EXPECT_LT(AngleBetween(Direction(f), Direction(start)), 1e-6);
    // The press's parameters went back at the release.
    EXPECT_EQ(camera.GetParameters().zoomOutDeadZone, 0);
    EXPECT_EQ(camera.GetParameters().zoomPushThreshold, 50);
    ExpectSettled();
}

TEST_F(WedgeDrag, ForwardClickOnTheModelZoomsOneThirdTowardIt) {
    Open(1);
    renderer.sceneHit = true;
    renderer.sceneHitPoint = Vector3(0.0, 0.0, 0.0);
    DragWith(Vector3(0.0, 1.0, 0.0), 0, 0, 0, nullptr);
    // A press and release without movement starts exactly one shot. It has barely begun here, so
    // the 40 frames of 20 ms that follow, 0.8 s, carry it to its end.
    ASSERT_EQ(camera.shotsStarted.size(), 1u);
    for (int i = 0; i < 40; ++i) Frame(20);
    // 10 units from the picked point, a third of the way: 20 / 3 left.
    EXPECT_NEAR(Length(camera.hostCamera.eye), 20.0 / 3.0, 1e-3);
    EXPECT_TRUE(Menu().IsShown());
}

TEST_F(WedgeDrag, ForwardClickOnEmptySpaceChangesNothing) {
    Open(1);
    renderer.sceneHit = false;
    start = camera.hostCamera;
    DragWith(Vector3(0.0, 1.0, 0.0), 0, 0, 0, nullptr);
    // Half a second of frames would reveal a shot or an operation that started late.
    for (int i = 0; i < 10; ++i) Frame(50);
    EXPECT_TRUE(camera.shotsStarted.empty());
    EXPECT_LT(Length(camera.hostCamera.eye - start.eye), 1e-12);
    EXPECT_EQ(camera.GetParameters().zoomOutDeadZone, 0);
}

TEST_F(WedgeDrag, CenterClickCentresTheViewOnThePickedPoint) {
    Open(0);
    renderer.sceneHit = true;
    const Vector3 point(1.0, 0.5, 0.0);
    renderer.sceneHitPoint = point;
    start = camera.hostCamera;
    auto* center = dynamic_cast<CenterRegionListener*>(Menu().GetRegion(3)->listener);
    ASSERT_NE(center, nullptr);
    DragWith(Vector3(0.0, 0.0, 1.0), 0, 0, 0, nullptr);
    ASSERT_EQ(camera.shotsStarted.size(), 1u);
    EXPECT_TRUE(center->IsAnimating());
    EXPECT_FALSE(Menu().IsShown()) << "hidden while the shot runs";
    for (int i = 0; i < 40; ++i) Frame(20);
    const CameraFrame& f = camera.hostCamera;
    // The view now targets the picked point, to within the 0.01 under which the camera
    // operations leave the host camera unwritten.
    EXPECT_LT(Length(f.target - point), 0.01);
    // The cross product of two unit vectors has the length of the sine of their angle. A target up
    // to 0.01 off at distance d can tilt the view by about 0.01 / d, so at distance 10 the bound
    // is 0.001.
    EXPECT_LT(Length(Cross(Direction(f), Normalized(point - f.eye))), 0.01 / Length(point - f.eye));
    EXPECT_FALSE(center->IsAnimating());
    EXPECT_TRUE(Menu().IsShown());
    EXPECT_FALSE(wheel.GetPivotBall()->IsVisible());
}

TEST_F(WedgeDrag, CenterPressOutsideTheViewNeverCentres) {
    Open(0);
    renderer.sceneHit = true;
    renderer.sceneHitPoint = Vector3(1.0, 0.5, 0.0);
    // The wheel sits at (400, 300); a view of 350 × 250 leaves the centre wedge outside it.
    wheel.SetViewSize(350, 250);
    // The view size is held by the wheel and by the camera's parameters, so both are shrunk to
    // keep them in agreement.
    camera.GetParameters().viewWidth = 350;
    camera.GetParameters().viewHeight = 250;
    // Guards the premise. This key is sector 3 of 6, its middle at 210 degrees, so its x is 400 −
    // 0.244 × the wheel's width: 351.2 for a width of 200. A wider wheel would bring the wedge
    // into the view.
    ASSERT_GT(PointOf(Vector3(0.0, 0.0, 1.0)).x, 350.0);
    DragWith(Vector3(0.0, 0.0, 1.0), 0, 0, 0, nullptr);
    EXPECT_TRUE(camera.shotsStarted.empty());
}

TEST_F(WedgeDrag, RollTurnsTheUpVectorAboutTheLineOfSight) {
    Open(2);
    wheel.GetParameters().keepSceneUpright = false;
    start = camera.hostCamera;
    Hover(Vector3(0.0, 0.0, 1.0));
    // The same sector serves several regions of this wheel: region 3, the orbit, without a key,
    // region 5 with key 0 and region 4 with key 1. The key must therefore go down before the press
    // and stay down through the drag.
    wheel.OnKeyDown(0);
    ASSERT_EQ(Menu().GetActiveRegion().listener, Menu().GetRegion(5)->listener);
    auto* roll = dynamic_cast<RollRegionListener*>(Menu().GetRegion(5)->listener);
    bool dialDrawn = false;
    renderer.drawnIcons.clear();
    renderer.quads.clear();
    DragWith(Vector3(0.0, 0.0, 1.0), 100, 0, 10, [&] { dialDrawn = Contains(renderer.drawnIcons, &roll->Dial()); });
    wheel.OnKeyUp(0);
    EXPECT_TRUE(dialDrawn);
    // The list was emptied before the drag, so its last quad comes from the drag, and the check
    // keeps back() off an empty vector.
    ASSERT_FALSE(renderer.quads.empty());
    EXPECT_FLOAT_EQ(renderer.quads.back().material.opacity, 0.75f);
    EXPECT_EQ(renderer.quads.back().material.style, 5);
    const CameraFrame& f = camera.hostCamera;
    // A roll leaves the line of sight alone and turns the up vector around it, so the two angles
    // are checked against opposite bounds.
    EXPECT_LT(AngleBetween(Direction(f), Direction(start)), 1e-6);
    EXPECT_GT(AngleBetween(f.up, start.up), 0.05);
    ExpectSettled();
}

TEST_F(WedgeDrag, PivotPickMovesThePivotToThePickedPoint) {
    Open(2);
    renderer.sceneHit = true;
    renderer.sceneHitPoint = Vector3(0.25, -0.5, 1.0);
    Hover(Vector3(0.0, 0.0, 1.0));
    wheel.OnKeyDown(1);
    ASSERT_EQ(Menu().GetActiveRegion().listener, Menu().GetRegion(4)->listener);
    const Point2 p = PointOf(Vector3(0.0, 0.0, 1.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_TRUE(wheel.GetPivotBall()->IsVisible());
    EXPECT_EQ(wheel.GetPivotBall()->GetLabelTextId(), 41);
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    wheel.OnKeyUp(1);
    // No frame has run since the press, so the pivot is put in place by the mouse events
    // themselves and not by a later camera tick.
    EXPECT_LT(Length(camera.hostCamera.pivot - Vector3(0.25, -0.5, 1.0)), 1e-12);
    EXPECT_FALSE(wheel.GetPivotBall()->IsVisible());
}

TEST_F(WedgeDrag, PivotPickOnNothingShowsTheInvalidAreaCursor) {
    Open(2);
    renderer.sceneHit = false;
    Hover(Vector3(0.0, 0.0, 1.0));
    wheel.OnKeyDown(1);
    const Point2 p = PointOf(Vector3(0.0, 0.0, 1.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    Frame();
    EXPECT_EQ(renderer.GetCursor(), kCursorInvalidArea);
    EXPECT_FALSE(wheel.GetPivotBall()->IsVisible());
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
}

TEST_F(WedgeDrag, ShiftPressOnTheFullZoomStartsAWindowZoomAndAClickZoomsAStep) {
    Open(2);
    Hover(Vector3(1.0, 1.0, 0.0));
    // Fetched before Shift goes down. The mode checks below read this same listener, which changes
    // mode instead of giving way to another one.
    auto* zoom = dynamic_cast<ZoomRegionListener*>(Menu().GetActiveRegion().listener);
    ASSERT_NE(zoom, nullptr);
    wheel.OnKeyDown(0);
    const Point2 p = PointOf(Vector3(1.0, 1.0, 0.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(zoom->GetMode(), 1);
    EXPECT_EQ(Menu().GetActiveRegion().hintIcon, renderer.FindTextIcon(56));
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    // No rectangle was spanned: a click zoom instead.
    EXPECT_EQ(zoom->GetMode(), 0);
    EXPECT_EQ(camera.shotsStarted.size(), 1u);
    wheel.OnKeyUp(0);
}

TEST_F(WedgeDrag, PressWhileTheZoomStepStillRunsIsSwallowed) {
    Open(0);
    DragWith(Vector3(0.0, 1.0, 0.0), 0, 0, 0, nullptr);  // a click: one zoom step, busy
    ASSERT_EQ(camera.shotsStarted.size(), 1u);
    auto* zoom = dynamic_cast<ZoomRegionListener*>(Menu().GetRegion(5)->listener);
    ASSERT_NE(zoom, nullptr);
    // The second press means something only while the first step still runs; with the zoom idle it
    // would be an ordinary click and start a second shot.
    ASSERT_TRUE(zoom->Zoom()->IsBusy());
    const Point2 p = PointOf(Vector3(0.0, 1.0, 0.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(camera.shotsStarted.size(), 1u);
    for (int i = 0; i < 60; ++i) Frame(20);
    EXPECT_FALSE(zoom->Zoom()->IsBusy());
    EXPECT_FALSE(camera.IsShotActive());
    EXPECT_TRUE(Menu().IsShown());
}

TEST_F(WedgeDrag, OrbitPressedWhileAShotRunsEndsSettled) {
    Open(0);
    CenterShotParameters shot;
    shot.point = Vector3(2.0, 0.0, 0.0);
    shot.easeSpan = 1.0;
    shot.duration = 1.0;
    ASSERT_TRUE(camera.PlayCenterShot(shot));
    // One frame puts the shot under way before the orbit's press. The 80 frames after the drag add
    // 1.6 s for what is left of either to finish.
    Frame();
    DragWith(Vector3(1.0, 0.0, 0.0), 80, 0, 8, nullptr);
    for (int i = 0; i < 80; ++i) Frame(20);
    EXPECT_FALSE(camera.IsShotActive());
    EXPECT_FALSE(camera.IsOperationActive(11));
    EXPECT_TRUE(IsFiniteFrame(camera.hostCamera));
    EXPECT_TRUE(Menu().IsShown());
}

TEST_F(WedgeDrag, RewindClickOnAnEmptyHistoryPlaysNothingAndSaysSo) {
    Open(0);
    auto* rewind = dynamic_cast<RewindRegionListener*>(Menu().GetRegion(2)->listener);
    ASSERT_NE(rewind, nullptr);
    renderer.drawnIcons.clear();
    DragWith(Vector3(1.0, 1.0, 0.0), 0, 0, 0, nullptr);
    EXPECT_TRUE(camera.shotsStarted.empty());
    EXPECT_FALSE(rewind->SteppedBack());
    // The wheel's notice stays until a timer runs out. Frame pumps the timer service, so the timer
    // can expire only as the loop below advances the clock by 0.8 s.
    EXPECT_TRUE(rewind->IsHideTimerRunning());
    EXPECT_TRUE(Contains(renderer.drawnIcons, renderer.FindTextIcon(33)));
    for (int i = 0; i < 40; ++i) Frame(20);
    EXPECT_FALSE(rewind->IsHideTimerRunning());
    EXPECT_TRUE(Menu().IsShown());
}

TEST_F(WedgeDrag, CloseWedgeClosesTheWheelAtTheRelease) {
    Open(0);
    Hover(Vector3(0.0, 1.0, 1.0));
    const Point2 p = PointOf(Vector3(0.0, 1.0, 1.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    // The press freezes the menu but leaves the wheel's kind as it was; the closing, its
    // notification and the click code come with the release.
    EXPECT_TRUE(Menu().IsFrozen());
    EXPECT_EQ(wheel.GetKind(), 0);
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(wheel.GetKind(), kHelmringClosed);
    EXPECT_EQ(observer.closed, 1);
    EXPECT_EQ(observer.clicks, std::vector<int>{kWedgeClose});
}

TEST_F(WedgeDrag, MenuWedgeAsksTheHostForItsMenu) {
    Open(3);
    Hover(Vector3(0.0, 0.5, 0.0));
    const Point2 p = PointOf(Vector3(0.0, 0.5, 0.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    // Press and release together must send the host one mouse event, and the menu must not stay
    // frozen afterwards.
    EXPECT_EQ(renderer.mouseEvents, std::vector<int>{3});
    EXPECT_FALSE(Menu().IsFrozen());
}

}  // namespace
}  // namespace Navora::testing

namespace Navora::testing {
namespace {

TEST_F(WedgeDrag, UpDownGaugeHandlesSitAtTheLevelsAboveTheCursor) {
    Open(1);
    auto* height = dynamic_cast<HeightRegionListener*>(Menu().GetRegion(5)->listener);
    ASSERT_NE(height, nullptr);
    double startOffset = -1.0;
    double handleOffset = -1.0;
    // The eye starts at height 0 in the range -1..1 of the focus sphere: level 0.5, the start
    // handle on the gauge's centre. A long drag up reaches the top, level 1: 86 × 0.5 above it.
    DragWith(Vector3(1.0, 1.0, 0.0), 0, 3000, 30, [&] {
        // Measured from the gauge's centre, so the offsets do not depend on where the cursor has
        // got to; it is 1500 pixels up by this step, 15 of 30.
        startOffset = height->StartHandle().GetRect().center.y - height->Gauge().GetRect().center.y;
        handleOffset = height->Handle().GetRect().center.y - height->Gauge().GetRect().center.y;
    });
    // The start level is given as a height on the -1..1 range, here 0, not as the fraction 0.5 of
    // that range.
    EXPECT_NEAR(height->GetStartLevel(), 0.0, 1e-9);
    EXPECT_NEAR(startOffset, 0.0, 1e-9);
    EXPECT_NEAR(handleOffset, 43.0, 1e-6);
    EXPECT_DOUBLE_EQ(height->Gauge().GetWidth(), 128.0);
    EXPECT_DOUBLE_EQ(height->Handle().GetWidth(), 32.0);
}

TEST_F(WedgeDrag, ForwardLimitsTheWayBackToTheSceneBehindTheEye) {
    Open(1);
    renderer.sceneHit = true;
    renderer.sceneHitPoint = Vector3(0.0, 0.0, 0.0);
    double limit = 0.0;
    double deadZone = 0.0;
    // The stand-in scene answers the origin for the reversed ray too: 10 units from the eye
    // along the view.
    DragWith(Vector3(0.0, 1.0, 0.0), 0, 20, 4, [&] {
        // Read while the button is held, because the release sets the dead zone back to 0.
        limit = camera.GetParameters().zoomOutLimit;
        deadZone = camera.GetParameters().zoomOutDeadZone;
    });
    EXPECT_NEAR(limit, 10.0, 1e-9);
    EXPECT_EQ(deadZone, 200);
}

TEST_F(WedgeDrag, ForwardWithoutSceneBehindStopsWhereTheFocusFillsTheView) {
    Open(1);
    renderer.sceneHit = true;
    renderer.sceneHitPoint = Vector3(0.0, 0.0, 0.0);
    camera.GetParameters().focusRadius = 5.0;
    // Only the forward ray hits: the first pick of the press.
    double limit = 0.0;
    Hover(Vector3(0.0, 1.0, 0.0));
    const Point2 p = PointOf(Vector3(0.0, 1.0, 0.0));
    // The renderer takes one answer from the front for each pick: the forward ray hits, the
    // reversed one misses. Set after the hover so that a pick made by moving the cursor could not
    // use them up.
    renderer.pickAnswers = {true, false};
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    // Taken between press and release, while the press's parameters are in force.
    limit = camera.GetParameters().zoomOutLimit;
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    // d = 2 · 5 / tan 30° = 17.3205; the focus centre lies 10 deep: 7.3205 to go back.
    EXPECT_NEAR(limit, 10.0 / std::tan(30.0 * kDegToRad) - 10.0, 1e-9);
}

TEST_F(WedgeDrag, RollTickPointsAlongTheStartingUpOnTheDial) {
    Open(2);
    wheel.GetParameters().keepSceneUpright = false;
    Hover(Vector3(0.0, 0.0, 1.0));
    wheel.OnKeyDown(0);
    auto* roll = dynamic_cast<RollRegionListener*>(Menu().GetRegion(5)->listener);
    ASSERT_NE(roll, nullptr);
    std::vector<float> tick;
    Point2 dial;
    CameraFrame during;
    DragWith(Vector3(0.0, 0.0, 1.0), 100, 0, 10, [&] {
        // A fatal check inside the lambda leaves the lambda, not the test. The tick then stays
        // empty, and the size check further down ends the test.
        ASSERT_FALSE(renderer.quads.empty());
        tick = renderer.quads.back().vertices;
        dial = roll->Dial().GetRect().center;
        during = camera.GetCameraFrame();
    });
    wheel.OnKeyUp(0);
    // The pivot (the origin) is on the view axis: the dial sits at the view's centre.
    EXPECT_EQ(dial, Point2(400, 300));
    // Four corners of three floats each: x and y of the outer corners are at 0, 1 and 3, 4, and
    // those of an inner corner at 6, 7.
    ASSERT_EQ(tick.size(), 12u);
    // Outer corners 45.5 along k and 1.5 across: sqrt(1.5² + 45.5²) from the centre.
    EXPECT_NEAR(std::hypot(tick[0] - 400.0, tick[1] - 300.0), std::hypot(1.5, 45.5), 1e-3);
    EXPECT_NEAR(std::hypot(tick[6] - 400.0, tick[7] - 300.0), std::hypot(1.5, 39.5), 1e-3);
    // k is the starting up (+y) seen in the rolled view: its angle from the view's up is the
    // roll angle so far.
    const Vector3 view = Normalized(during.target - during.eye);
    // For the starting view, -z with up +y, this gives right = +x, and the next line gives up = +y
    // again, now square to the view.
    const Vector3 right = Normalized(Cross(view, during.up));
    const Vector3 up = Cross(right, view);
    const double kx = Dot(Vector3(0.0, 1.0, 0.0), right);
    const double ky = Dot(Vector3(0.0, 1.0, 0.0), up);
    // Averaging the two outer corners cancels their 1.5 to either side and leaves the point 45.5
    // out along k. Subtracting the dial's centre makes it a direction.
    const double midX = (tick[0] + tick[3]) / 2.0 - 400.0;
    const double midY = (tick[1] + tick[4]) / 2.0 - 300.0;
    EXPECT_NEAR(std::atan2(midY, midX), std::atan2(ky, kx), 1e-4);
    // Without a roll kx would be 0 and a tick fixed upright would pass the angle check; this rules
    // that out.
    EXPECT_GT(std::fabs(kx), 0.01) << "the view did roll";
}

TEST_F(WedgeDrag, ShiftOnTheLookWedgeSwitchesToLookAt) {
    Open(2);
    Hover(Vector3(0.0, 0.0, 0.5));
    auto* look = dynamic_cast<LookMoveRegionListener*>(Menu().GetActiveRegion().listener);
    ASSERT_NE(look, nullptr);
    wheel.OnKeyDown(0);
    const Point2 p = PointOf(Vector3(0.0, 0.0, 0.5));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(look->GetMode(), 1);
    EXPECT_EQ(Menu().GetActiveRegion().cursorId, kCursorLookAt);
    EXPECT_EQ(Menu().GetActiveRegion().hintIcon, renderer.FindTextIcon(57));
    EXPECT_FALSE(Menu().GetActiveRegion().wrapHint);
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    wheel.OnKeyUp(0);
    Frame();
    EXPECT_TRUE(Menu().IsShown());
    // Without Shift, or with look-at on Shift turned off, the look and move mode.
    wheel.GetParameters().lookAtWithShift = false;
    // Shift is held here too, so the mode 0 checked below comes from the parameter and not from a
    // missing key.
    wheel.OnKeyDown(0);
    Hover(Vector3(0.0, 0.0, 0.5));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(look->GetMode(), 0);
    EXPECT_EQ(Menu().GetActiveRegion().cursorId, kCursorLook);
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    wheel.OnKeyUp(0);
}

TEST_F(WedgeDrag, WalkPutsTheCursorBackWhereShiftSavedIt) {
    Open(2);
    Hover(Vector3(0.5, 0.0, 0.0));
    // Tapping Shift makes the menu save the cursor position. The second hover and the cleared list
    // then ensure that the last recorded position was set by the press.
    wheel.OnKeyDown(0);
    wheel.OnKeyUp(0);
    const int savedX = Menu().GetCursorX();
    const int savedY = Menu().GetCursorY();
    Hover(Vector3(0.5, 0.0, 0.0));
    const Point2 p = PointOf(Vector3(0.5, 0.0, 0.0));
    renderer.cursorPositions.clear();
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    ASSERT_FALSE(renderer.cursorPositions.empty());
    EXPECT_EQ(renderer.cursorPositions.back(), std::make_pair(savedX, savedY));
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
}

}  // namespace
}  // namespace Navora::testing
