// Clicks, drags, buttons and menus on the cube, and bad input.
//
// Sections: region clicks, drags, roll arrows, transitions and presses beside the cube, compass,
// home and lock, menus, focus lock, bad input.
#include <climits>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "tests/cube/FacetorFixture.h"

namespace Navora::testing {
namespace {

using FacetorInput = FacetorFixture;

// Turns distances measured inward from a corner of the view into view coordinates with y counted
// upward: corner 0 with (92.4, 15) gives (707.6, 585). The frame is built for 800 by 600, so a
// test that clicks through it needs the cube laid out at that size.
Point2 Inward(int corner, double dx, double dy) {
    const CornerFrame c = CornerFrameOf(corner, 800, 600);
    return {c.originX + c.dirX * dx, c.originY + c.dirY * dy};
}

// A region click ends in a view-aligned transition toward that region: flags from its
// direction (+x, -x, +y, -y, +z, -z), 0.5 s, fit and keep upright, the history told before
// (the view after is recorded when the shot ends; FacetorTransitionTest plays it out).
class FacetorRegionClick : public FacetorFixture, public ::testing::WithParamInterface<int> {};

// Looking along the region's own direction brings its patch into view, so the click lands on it.
// The view is copied before the click because the last check compares it with the frame the
// history still holds.
TEST_P(FacetorRegionClick, PlaysViewAlignToTheRegion) {
    const int i = GetParam();
    const Vector3 d = FacetorDirections()[i];
    Look(d, UpFor(d));
    const CameraFrame before = camera.hostCamera;
    Click(Project(RegionPoint(i)));
    ASSERT_EQ(aligns.size(), 1u);
    const ViewAlignShotParameters& a = aligns[0];
    // An axis the direction has no part along leaves both of its flags false. Region 1 points
    // along +x, so its flags are true followed by five times false.
    const std::array<bool, 6> flags{d.x == 1, d.x == -1, d.y == 1, d.y == -1, d.z == 1, d.z == -1};
    EXPECT_EQ(a.axisFlags, flags);
    EXPECT_EQ(a.duration, 0.5);
    EXPECT_TRUE(a.fit);
    EXPECT_TRUE(a.upright);
    EXPECT_FALSE(a.compassMode);
    EXPECT_EQ(a.roll, 0.0);
    EXPECT_EQ(a.heading, 0.0);
    EXPECT_EQ(observer.clicks, (std::vector<int>{i}));
    EXPECT_TRUE(camera.IsShotActive());
    EXPECT_EQ(history.GetPendingFrame().eye, before.eye);
}
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorRegionClick, ::testing::Range(0, kFacetorRegionCount),
                         testing::NumberName("Region"));

// Moves 4 pixels along both axes between press and release, which must still count as a click. The
// straight-line distance is about 5.7 pixels, more than the 5 that start a drag in the drag test
// below, so the threshold has to apply to each axis by itself.
TEST_F(FacetorInput, FourPixelClickOnFrontTellsObserversFirst) {
    // Holds a reference to the fixture's list of started transitions, so that its length can be
    // read at the moment of the callback. A copy would stay empty and prove nothing about the
    // order.
    struct OrderObserver : FacetorObserver {
        OrderObserver(Facetor* c, const std::vector<ViewAlignShotParameters>& a) : FacetorObserver(c), aligns(a) {}
        void OnClicked(int code) override {
            codes.push_back(code);
            shotsWhenTold = aligns.size();
        }
        void OnDragStarted(int) override {}
        void OnDragEnded() override {}
        const std::vector<ViewAlignShotParameters>& aligns;
        std::vector<int> codes;
        // Starts at a count the test does not reach, so a missing callback fails the check for 0
        // instead of passing it.
        size_t shotsWhenTold = 99;
    } order(&cube, aligns);
    cube.AddObserver(&order);
    Look({1.0, 0.3, 0.2});
    const Point2 p = Project(RegionPoint(1));
    MoveTo(p);
    Press();
    MoveTo({p.x + 4, p.y - 4});
    EXPECT_FALSE(cube.IsDragging());
    Release();
    EXPECT_EQ(order.codes, (std::vector<int>{1}));
    EXPECT_EQ(order.shotsWhenTold, 0u);
    ASSERT_EQ(aligns.size(), 1u);
    EXPECT_EQ(aligns[0].axisFlags, (std::array<bool, 6>{true, false, false, false, false, false}));
    EXPECT_EQ(aligns[0].duration, 0.5);
    // The observer is a local that is gone when the test body ends, before the fixture's cube, so
    // it is taken off the list here.
    cube.RemoveObserver(&order);
}

// Without the override a region click asks for an upright view. The override's switch and its
// value are separate fields, and both are set here so that the shot carries false.
TEST_F(FacetorInput, UprightOverrideReplacesKeepUpright) {
    cube.GetParameters().useUprightOverride = true;
    cube.GetParameters().uprightOverrideValue = false;
    Look({1.0, 1.0, 1.0});
    Click(Project(RegionPoint(25)));
    ASSERT_EQ(aligns.size(), 1u);
    EXPECT_FALSE(aligns[0].upright);
}

TEST_F(FacetorInput, FaceArrowClickTurnsTowardItsFace) {
    Look({1.0, 0.0, 0.0});
    // The arrow's pick rectangle spans y from 0.095 to 0.1925 on the front plane, so 0.15 lies
    // inside it and above the face. It can be hit because the view looks straight at Front.
    Click(Project({0.095, 0.15, 0.0}));  // the arrow toward Top
    ASSERT_EQ(aligns.size(), 1u);
    EXPECT_EQ(aligns[0].axisFlags, (std::array<bool, 6>{false, false, true, false, false, false}));
    EXPECT_EQ(observer.clicks, (std::vector<int>{kFacetorHitFirstArrow + 3}));
}

TEST_F(FacetorInput, FivePixelDragOrbitsWithTheCubeSettings) {
    InstallRecordingOperations(camera, motion, 0.0);
    // These three settings start at values the drag does not use, so both the change at its start
    // and the return at its end show up.
    camera.GetParameters().orbitSpeed = 3.0;
    camera.GetParameters().orbitConstrained = false;
    camera.GetParameters().orbitLevel = false;
    Look({1.0, 1.0, 1.0});
    const Point2 p = Project(RegionPoint(25));
    MoveTo(p);
    Press();
    MoveTo({p.x + 5, p.y});
    ASSERT_TRUE(cube.IsDragging());
    EXPECT_EQ(observer.dragsStarted, (std::vector<int>{25}));
    // A reference, so the checks after the release read the values as they are then.
    const ApplicationParameters& ap = camera.GetParameters();
    EXPECT_EQ(ap.orbitSpeed, 10.0);
    EXPECT_TRUE(ap.orbitSnap);
    EXPECT_TRUE(ap.orbitConstrained);  // keep upright
    EXPECT_TRUE(ap.orbitLevel);
    EXPECT_TRUE(ap.orbitUseOrbitAxes);
    EXPECT_TRUE(camera.IsOperationActive(kOrbitOperation));
    // The operation follows the cursor, y counted downward.
    MoveTo({p.x + 20, p.y + 7});
    // Further moves feed the running operation; observers are not told of a second start.
    EXPECT_EQ(observer.dragsStarted.size(), 1u);
    const CursorPosition c = camera.GetOperation(kOrbitOperation)->Cursor();
    EXPECT_EQ(c.x, cursor.first);
    // The fixture's cursor counts rows from the bottom; with a height of 600, row 546 becomes 600
    // - 546 - 1 = 53.
    EXPECT_EQ(c.y, kHeight - cursor.second - 1);
    // The history holds the view the drag started from and waits for the end.
    ASSERT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetPendingFrame().eye, camera.GetCameraFrame().eye);
    // The recording operation does not turn the camera; the host camera moves by hand, as
    // the orbit would have moved it.
    CameraFrame moved = camera.GetCameraFrame();
    moved.eye = moved.eye + Vector3{0.5, 0.0, 0.0};
    // Both copies of the view are moved, so the host camera and the camera's frame agree when the
    // release records the end of the drag.
    camera.hostCamera = moved;
    camera.GetCameraFrame() = moved;
    Release();
    EXPECT_FALSE(cube.IsDragging());
    EXPECT_EQ(observer.dragsEnded, 1);
    ASSERT_EQ(history.GetCount(), 2) << "the view the drag ended on is recorded";
    CameraFrame recorded;
    ASSERT_TRUE(history.GetCurrentFrame(recorded));
    EXPECT_EQ(recorded.eye, moved.eye);
    // The release puts back what the drag replaced: speed 3 and the flags false.
    EXPECT_EQ(ap.orbitSpeed, 3.0);
    EXPECT_FALSE(ap.orbitConstrained);
    EXPECT_FALSE(ap.orbitLevel);
    EXPECT_FALSE(ap.orbitSnap);
    EXPECT_FALSE(ap.orbitUseOrbitAxes);
    EXPECT_FALSE(camera.IsOperationActive(kOrbitOperation));
    // A press that became a drag must not end as a click too.
    EXPECT_TRUE(aligns.empty());
    EXPECT_TRUE(observer.clicks.empty());
}

// A drag that starts on a compass letter hands the orbit the row of the press, whatever the
// cursor's real row, so moving up or down has no effect.
TEST_F(FacetorInput, CompassDragTurnsAboutTheUpAxisOnly) {
    InstallRecordingOperations(camera, motion, 0.0);
    cube.GetParameters().compassShown = true;
    Look({1.0, 1.0, 0.2});
    const Point2 p = Project({0.245, -0.1125, 0.0});  // letter 29
    MoveTo(p);
    ASSERT_EQ(cube.GetHoveredIndex(), 29);
    Press();
    MoveTo({p.x + 10, p.y});
    ASSERT_TRUE(cube.IsDragging());
    EXPECT_FALSE(camera.GetParameters().orbitLevel);
    EXPECT_TRUE(camera.GetParameters().orbitConstrained);
    // The projected point is rounded to a whole pixel before the flip: 492.4 becomes 492, then 600
    // - 492 - 1 = 107.
    const int pressRow = kHeight - static_cast<int>(std::lround(p.y)) - 1;
    // The column stays put while y goes both ways, so a row that followed the cursor would show up
    // here.
    for (int dy : {5, 20, -30}) {
        MoveTo({p.x + 10, p.y + dy});
        EXPECT_EQ(camera.GetOperation(kOrbitOperation)->Cursor().y, pressRow);
    }
    Release();
    EXPECT_EQ(observer.dragsStarted, (std::vector<int>{40}));
}

TEST_F(FacetorInput, NoDragWhenDragOrbitIsOff) {
    cube.GetParameters().dragOrbitEnabled = false;
    Look({1.0, 1.0, 1.0});
    const Point2 p = Project(RegionPoint(25));
    MoveTo(p);
    Press();
    // Thirty pixels is well beyond the 5 that start a drag elsewhere, so it is the setting that
    // holds the drag back.
    MoveTo({p.x + 30, p.y});
    EXPECT_FALSE(cube.IsDragging());
    EXPECT_TRUE(observer.dragsStarted.empty());
}

struct RollCase {
    const char* name;
    int corner;
    int button;
    double roll;  // the arrows image mirrors with the corner
};
// Mirroring the arrows across one axis reverses their turning sense, and mirroring across both
// restores it. So button 0 gives 90 at corner 0, -90 at corners 1 and 2, and 90 again at corner 3.
const RollCase kRollCases[] = {
    {"TopRightCounterClockwise", 0, 0, 90},  {"TopRightClockwise", 0, 1, -90},
    {"BottomRightCounterClockwise", 1, 0, -90}, {"BottomRightClockwise", 1, 1, 90},
    {"TopLeftCounterClockwise", 2, 0, -90},  {"TopLeftClockwise", 2, 1, 90},
    {"BottomLeftCounterClockwise", 3, 0, 90}, {"BottomLeftClockwise", 3, 1, -90},
};

class FacetorRoll : public FacetorFixture, public ::testing::WithParamInterface<RollCase> {};

// The roll buttons can be hit while the face arrows show, which takes an aligned view, the cursor
// on the cube and a Draw. Hence the order: corner, layout, view, cursor, Draw, then the click.
TEST_P(FacetorRoll, QuarterTurnByCorner) {
    cube.GetParameters().corner = GetParam().corner;
    cube.SetViewSize(kWidth, kHeight);
    Look({0.0, 0.0, -1.0});  // straight at Right
    MoveTo(cube.GetCubeViewport().center);
    cube.Draw();
    ASSERT_TRUE(cube.AreFaceArrowsShown());
    const bool first = GetParam().button == 0;
    // Button 0 lies along the horizontal edge and button 1 along the vertical one, so the two
    // distances swap. For corner 0 they give (770, 592) and (792, 570).
    Click(Inward(GetParam().corner, first ? 30.0 : 8.0, first ? 8.0 : 30.0));
    ASSERT_EQ(aligns.size(), 1u);
    EXPECT_EQ(aligns[0].roll, GetParam().roll);
    // The shot stays on Right (-z), the face already in view; the roll alone turns it.
    EXPECT_EQ(aligns[0].axisFlags, (std::array<bool, 6>{false, false, false, false, false, true}));
    EXPECT_EQ(observer.clicks, (std::vector<int>{kFacetorHitFirstButton + GetParam().button}));
}
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorRoll, ::testing::ValuesIn(kRollCases), CaseName());

TEST_F(FacetorInput, ClickDuringTransitionDoesNothing) {
    Look({1.0, 1.0, 1.0});
    const Point2 p = Project(RegionPoint(25));
    Click(p);
    ASSERT_EQ(aligns.size(), 1u);
    ASSERT_TRUE(camera.IsShotActive());
    MoveTo(Project(RegionPoint(3)));
    // Called directly rather than through Press and Release, so that the returned false, which
    // says the event was not taken, can be checked.
    EXPECT_FALSE(cube.OnButtonDown(cursor.first, cursor.second));
    EXPECT_FALSE(cube.OnButtonUp(cursor.first, cursor.second));
    EXPECT_EQ(aligns.size(), 1u);
    EXPECT_EQ(observer.clicks.size(), 1u);
}

TEST_F(FacetorInput, PressBesideTheCubeIsNotTaken) {
    Look({1.0, 1.0, 1.0});
    MoveTo({300.0, 300.0});
    EXPECT_FALSE(cube.OnButtonDown(300, 300));
    EXPECT_FALSE(cube.OnButtonUp(300, 300));
    EXPECT_TRUE(aligns.empty());
    EXPECT_TRUE(observer.clicks.empty());
}

TEST_F(FacetorInput, CompassLetterTurnsToItsSide) {
    cube.GetParameters().compassShown = true;
    cube.GetParameters().northAngle = 30.0f;
    Look({1.0, 1.0, 0.2});
    // Letter 29, (0, 0, -1), turned by 30 + 90 degrees clockwise seen from above, which is the
    // right-hand turn by t = -120 degrees: (x, z) -> (x cos t + z sin t, -x sin t + z cos t).
    const double t = -120.0 * kDegToRad;
    // With sin t = -0.866 and cos t = -0.5 this is about (0.212, -0.1125, 0.1225).
    const Vector3 at{-std::sin(t) * 0.245, -0.1125, -std::cos(t) * 0.245};
    Click(Project(at));
    ASSERT_EQ(aligns.size(), 1u);
    const ViewAlignShotParameters& a = aligns[0];
    EXPECT_TRUE(a.compassMode);
    EXPECT_TRUE(a.upright);
    // The shot gets the letter's direction before any turning; the turn travels apart from it as
    // the heading, 30 + 90 = 120.
    EXPECT_EQ(a.direction, (Vector3{0.0, 0.0, -1.0}));
    EXPECT_EQ(a.up, (Vector3{0.0, 1.0, 0.0}));
    EXPECT_EQ(a.front, (Vector3{1.0, 0.0, 0.0}));
    EXPECT_DOUBLE_EQ(a.heading, 120.0);
    EXPECT_EQ(observer.clicks, (std::vector<int>{40}));
}

TEST_F(FacetorInput, HomeButtonPlaysTheHomeTransition) {
    Look({1.0, 1.0, 1.0});
    camera.GetParameters().homeView.eye = {3.0, 4.0, 5.0};
    // Home sits 0.77 and 0.125 sides from the corner; with a side of 120 that is 92.4 and 15
    // pixels.
    Click(Inward(0, 92.4, 15.0));
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0].view.eye, (Vector3{3.0, 4.0, 5.0}));
    EXPECT_EQ(transitions[0].easeSpan, 1.0);
    EXPECT_EQ(transitions[0].duration, 0.5);
    EXPECT_EQ(observer.clicks, (std::vector<int>{kFacetorHitFirstButton + kFacetorHome}));
}

// With the focus locked, the lock button takes the place of home and home moves outward, so the
// point that played the home transition above now hits the lock.
TEST_F(FacetorInput, LockButtonUnlocks) {
    Look({1.0, 1.0, 1.0});
    camera.GetParameters().focusLocked = true;
    Click(Inward(0, 92.4, 15.0));
    EXPECT_FALSE(camera.GetParameters().focusLocked);
    EXPECT_TRUE(transitions.empty());
}

// A renderer whose host menu looks at the cube while it is up.
class MenuRenderer : public RecordingRenderer {
public:
    std::function<void()> whileMenuUp;
    // The hook runs before this call returns, so the cube is still in the middle of asking for its
    // menu. The base class then records the event.
    bool SendMouseEvent(int kind) override {
        if (whileMenuUp) whileMenuUp();
        return RecordingRenderer::SendMouseEvent(kind);
    }
};

TEST(FacetorMenu, RightClickBesideAndOnTheCube) {
    FakeCameraOperations camera;
    MenuRenderer renderer;
    Facetor cube;
    cube.SetCameraOperations(&camera)->SetRenderer(&renderer);
    cube.GetParameters().sizeMode = kFacetorSizeNormal;
    cube.SetViewSize(800, 600);
    // SetCursorPosition counts y from the top, unlike OnButtonDown.
    cube.SetCursorPosition(300, 300);
    cube.OnRightButtonUp();
    EXPECT_TRUE(renderer.mouseEvents.empty());

    // The cube's centre; the fake camera looks down -z, at the Left face.
    cube.SetCursorPosition(746, 600 - 546 - 1);
    ASSERT_EQ(cube.GetHoveredIndex(), 5);
    // Stays at 99 if the hook does not run, so the check for -1 cannot pass by accident.
    int hoveredDuringMenu = 99;
    renderer.whileMenuUp = [&] {
        // The same point hit region 5 a moment ago, so -1 shows that hit testing is held off while
        // the menu is up.
        cube.SetCursorPosition(746, 600 - 546 - 1);
        hoveredDuringMenu = cube.GetHoveredIndex();
    };
    cube.OnRightButtonUp();
    EXPECT_EQ(renderer.mouseEvents, (std::vector<int>{4}));
    EXPECT_EQ(hoveredDuringMenu, -1);
    renderer.whileMenuUp = nullptr;
    cube.UpdateHover(false);
    EXPECT_EQ(cube.GetHoveredIndex(), 5);  // hover works again after the menu
}

TEST_F(FacetorInput, MenuButtonAsksForTheMenu) {
    Look({1.0, 1.0, 1.0});
    // The menu button has home's two distances swapped. It sends the same mouse event as a right
    // click on the cube, and observers hear of the click as well.
    Click(Inward(0, 15.0, 92.4));
    EXPECT_EQ(renderer.mouseEvents, (std::vector<int>{4}));
    EXPECT_EQ(observer.clicks, (std::vector<int>{kFacetorHitFirstButton + kFacetorMenu}));
}

TEST_F(FacetorInput, NoRightClickMenuWhileAShotRuns) {
    Look({1.0, 1.0, 1.0});
    Click(Project(RegionPoint(25)));
    MoveTo(Project(RegionPoint(3)));
    // The click above started a transition that is still running, so the right click over the cube
    // sends nothing.
    cube.OnRightButtonUp();
    EXPECT_TRUE(renderer.mouseEvents.empty());
}

TEST_F(FacetorInput, FocusLockSetsTheFocusSphere) {
    camera.GetParameters().pivotRadius = 2.0;
    camera.GetParameters().pivotPoint = {1.0, 2.0, 3.0};
    // The method flips the state: the first call turns the lock on and copies the pivot's centre
    // and radius to the focus sphere, and the same call again turns it off.
    cube.ToggleFocusLock(true);
    EXPECT_TRUE(camera.GetParameters().focusLocked);
    EXPECT_EQ(camera.GetParameters().focusRadius, 2.0);
    EXPECT_EQ(camera.GetParameters().focusCenter, (Vector3{1.0, 2.0, 3.0}));
    cube.ToggleFocusLock(true);  // no pivot: the focus sphere goes back to the home sphere
    EXPECT_FALSE(camera.GetParameters().focusLocked);
    EXPECT_EQ(camera.GetParameters().focusRadius, camera.GetParameters().homeRadius);
}

// ---- bad input ----

TEST_F(FacetorInput, ZeroAndTinyViewsExtremeCursorsNoCrash) {
    Look({1.0, 1.0, 1.0});
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{50, 40}, std::pair{1, 100000}}) {
        cube.SetViewSize(w, h);
        // A billion lies far outside these views but still leaves an int room for the 50 pixels
        // added below.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{-1000000000, 1000000000}, std::pair{w / 2, h / 2}}) {
            cube.OnMouseMove(x, y);
            cube.SetCursorPosition(x, 0);
            cube.Draw();
            cube.OnButtonDown(x, y);
            // Fifty pixels is beyond the drag threshold, so a press that was taken can become a
            // drag, which the release must end.
            cube.OnMouseMove(x + 50, y + 50);
            cube.OnButtonUp(x + 50, y + 50);
            cube.OnRightButtonUp();
        }
    }
    EXPECT_EQ(renderer.openOverlays, 0);
    EXPECT_FALSE(cube.IsDragging());
}

// A north angle that is not a number counts as 0. That leaves letter 29 at its own 90 degrees, in
// front of the Front face, and makes the heading 0 + 90 = 90.
TEST_F(FacetorInput, NotANumberNorthAngleDrawsFiniteGeometry) {
    cube.GetParameters().compassShown = true;
    cube.GetParameters().northAngle = std::nanf("");
    Look({1.0, 1.0, 0.2});
    MoveTo(Project({0.245, -0.1125, 0.0}));
    EXPECT_EQ(cube.GetHoveredIndex(), 29);  // read as north 0
    renderer.quads.clear();
    cube.Draw();
    for (const auto& q : renderer.quads) {
        for (float v : q.vertices) ASSERT_TRUE(std::isfinite(v));
    }
    Press();
    Release();
    ASSERT_EQ(aligns.size(), 1u);
    EXPECT_EQ(aligns[0].heading, 90.0);
}

TEST_F(FacetorInput, CameraWithoutDirectionOrNotANumber) {
    // With eye and target equal, the view direction has length zero and cannot be normalized.
    camera.hostCamera.eye = camera.hostCamera.target;
    // The centre of the cube's viewport, where a usable camera would give a hit.
    MoveTo({746.0, 546.0});
    renderer.quads.clear();
    cube.Draw();
    EXPECT_TRUE(renderer.quads.empty());
    EXPECT_EQ(cube.GetHoveredIndex(), -1);
    EXPECT_EQ(cube.GetCurrentRegion(), -1);
    camera.hostCamera.eye = {std::nan(""), 0.0, 0.0};
    MoveTo({746.0, 546.0});
    cube.Draw();
    EXPECT_TRUE(renderer.quads.empty());
    Press();
    Release();
    EXPECT_TRUE(aligns.empty());
}

TEST(FacetorDetached, EverythingIsNeutralWithoutCameraOrRenderer) {
    Facetor cube;
    cube.SetViewSize(800, 600);
    cube.SetCursorPosition(746, 53);
    cube.Draw();
    // The same point as the cursor position above, now counted from the bottom: 600 - 546 - 1 =
    // 53.
    EXPECT_FALSE(cube.OnButtonDown(746, 546));
    EXPECT_FALSE(cube.OnMouseMove(760, 546));
    EXPECT_FALSE(cube.OnButtonUp(760, 546));
    cube.OnRightButtonUp();
    EXPECT_FALSE(cube.ShowLabelMenu());
    cube.GoHome();
    cube.ToggleFocusLock(true);
    cube.RecordViewBefore();
    cube.RecordViewAfter();
    cube.SetLabelText(L"x", true);
    EXPECT_EQ(cube.GetHoveredIndex(), -1);
    // Attached to a camera but no renderer: no hit test, no draw, no crash.
    FakeCameraOperations camera;
    // The current region comes from the camera alone, so it is known here, while the hit test also
    // needs the renderer.
    cube.SetCameraOperations(&camera);
    cube.SetCursorPosition(746, 53);
    cube.Draw();
    EXPECT_EQ(cube.GetHoveredIndex(), -1);
    EXPECT_EQ(cube.GetCurrentRegion(), 5);  // the fake camera looks down -z: Left
}

}  // namespace
}  // namespace Navora::testing
