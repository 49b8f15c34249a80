// The walk tool (walk centre, indicator, cursor, "cannot walk" label, history entries) and the
// look-at tool (surface pick hooks, the look-at shot's point, normal and distance).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/NavKey.h"
#include "motion/FlyOperation.h"
#include "motion/LookAtShot.h"
#include "tools/LookAtTool.h"
#include "tools/ToolFixture.h"
#include "tools/WalkTool.h"

namespace Navora {
namespace {

using testing::ToolTest;

// --- walk ---------------------------------------------------------------------------------

class WalkToolTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        Equip(tool);
        // The mode is set through a temporary object, which works only because fast mode is shared
        // between the instances. Clearing it before and after each test keeps a walk made fast by
        // the plus key from speeding up the next one.
        FlyOperation().SetFastMode(false);
    }
    void TearDown() override { FlyOperation().SetFastMode(false); }
    // One drawn frame: the camera ticks, then the tool updates.
    void DrawnFrame(uint64_t ms) {
        Frame(ms);
        // The update comes after the tick, so the tool draws and records the camera as this frame
        // has moved it.
        tool.Update();
    }

    WalkTool tool;
    DynamicIcon2D cannotWalk{5001};
};

// 800 x 600: the centre is (400, 120) in view pixels, row 600 - 120 - 1 = 479 for the operation.
TEST_F(WalkToolTest, ThePressPutsTheCursorOnTheWalkCentre) {
    ASSERT_TRUE(tool.OnButtonDown(10, 500));
    ASSERT_TRUE(tool.IsWalking());
    ASSERT_FALSE(renderer.cursorPositions.empty());
    // The press was at (10, 500). Steering is measured from the walk centre, so without this jump
    // the walk would start with a large offset.
    EXPECT_EQ(renderer.cursorPositions.back(), (std::pair<int, int>{400, 120}));
    ASSERT_TRUE(camera.IsOperationActive(kFlyOperation));
    EXPECT_EQ((CursorPosition{400, 479}), camera.GetOperation(kFlyOperation)->StartCursor());
    // The press itself does not move the camera.
    DrawnFrame(0);
    // The frame before passes no time. This one gives the walk 100 ms to move in, so an unchanged
    // eye shows that the centre means standing still.
    DrawnFrame(100);
    EXPECT_EQ(camera.hostCamera.eye, (Vector3{0.0, 0.0, 10.0}));
}

struct IndicatorCase {
    const char* name;
    // Offset of the cursor from the walk centre. (29, -29) is about 41 pixels away and still
    // opaque, so the dead zone is a square checked per axis and not a circle of radius 30. An
    // offset of exactly 30 is already outside.
    int dx;
    int dy;
    double opacity;
};

class WalkIndicatorTest : public WalkToolTest,
                          public ::testing::WithParamInterface<IndicatorCase> {};

TEST_P(WalkIndicatorTest, TheIndicatorIsOpaqueOnlyInsideTheDeadZone) {
    const IndicatorCase& c = GetParam();
    ASSERT_TRUE(tool.OnButtonDown(400, 120));
    tool.OnMouseMove(400 + c.dx, 120 + c.dy);
    DrawnFrame(16);
    ResourceIcon2D& active = tool.GetIndicator(true);
    ASSERT_FALSE(renderer.drawnIcons.empty());
    EXPECT_EQ(renderer.drawnIcons.back(), static_cast<const void*>(&active));
    EXPECT_EQ(active.GetImageId(), 94);
    EXPECT_DOUBLE_EQ(active.GetOpacity(), c.opacity);
    // The indicator stays on the walk centre while the cursor moves away; only its opacity answers
    // the offset.
    EXPECT_EQ(active.GetRect().center, (Point2{400.0, 120.0}));
    EXPECT_DOUBLE_EQ(active.GetWidth(), 60.0);  // two margins of 30 pixels
    EXPECT_DOUBLE_EQ(active.GetHeight(), 60.0);
    EXPECT_EQ(renderer.openOverlays, 0);
}

INSTANTIATE_TEST_SUITE_P(Cursor, WalkIndicatorTest,
                         ::testing::Values(IndicatorCase{"AtTheCentre", 0, 0, 1.0},
                                           IndicatorCase{"InsideTheMargin", 29, -29, 1.0},
                                           IndicatorCase{"OnTheMargin", 30, 0, 0.4},
                                           IndicatorCase{"Beyond", 0, 200, 0.4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The renderer holds the two indicator images only while the tool is engaged: counted and
// loaded at the press (a second press counts nothing more), given back and unloaded at the
// release.
TEST_F(WalkToolTest, TheIndicatorImagesAreLoadedFromThePressToTheRelease) {
    for (int id : {93, 94}) {
        EXPECT_FALSE(renderer.IsResourceLoaded(id)) << id;
    }
    ASSERT_TRUE(tool.OnButtonDown(400, 120));
    ASSERT_TRUE(tool.OnButtonDown(400, 120));
    for (int id : {93, 94}) {
        EXPECT_TRUE(renderer.IsResourceLoaded(id)) << id;
        // Two presses must leave a count of 1. With a count of 2 the single release below would
        // not bring it back to 0, and the images would stay loaded.
        EXPECT_EQ(renderer.GetResourceUseCount(id), 1) << id;
    }
    DrawnFrame(16);
    ASSERT_TRUE(tool.OnButtonUp(400, 120));
    for (int id : {93, 94}) {
        EXPECT_FALSE(renderer.IsResourceLoaded(id)) << id;
        EXPECT_EQ(renderer.GetResourceUseCount(id), 0) << id;
        // Exactly one unload per image, so the release does not give back more than the press
        // took.
        EXPECT_EQ(std::count(renderer.unloadedImages.begin(), renderer.unloadedImages.end(), id), 1) << id;
    }
}

TEST_F(WalkToolTest, TheCursorFollowsTheSteeringAndThePlusKey) {
    ASSERT_TRUE(tool.OnButtonDown(400, 120));
    tool.OnMouseMove(400 + 100, 120 + 100);  // right and above: forward and right
    DrawnFrame(16);
    // Both offsets, 100 and 100, lie outside the 30-pixel dead zone, so the cursor shows both
    // directions at once.
    EXPECT_EQ(renderer.GetCursor(), kCursorWalkFR);
    // The plus key changes the speed but not the direction: the cursor becomes the fast form of
    // the same forward-right shape.
    EXPECT_TRUE(tool.OnKeyDown(NavKey::kPlus));
    DrawnFrame(16);
    EXPECT_EQ(renderer.GetCursor(), kCursorWalkFastFR);
    EXPECT_TRUE(tool.OnKeyUp(NavKey::kPlus));
    // Back on the centre neither axis passes the margin, so the direction goes and the plain walk
    // cursor returns.
    tool.OnMouseMove(400, 120);
    DrawnFrame(16);
    EXPECT_EQ(renderer.GetCursor(), kCursorWalk);
}

TEST_F(WalkToolTest, UpAndDownReachTheFlyOperation) {
    // Above the 0.01 the library's own camera comparison still takes for the same view.
    camera.GetParameters().flyMinStep = 0.05;
    ASSERT_TRUE(tool.OnButtonDown(400, 120));
    EXPECT_TRUE(tool.OnKeyDown(NavKey::kUp));
    EXPECT_TRUE(camera.GetOperation(kFlyOperation)->UpKeyDown());
    // A tick moves by at least flyMinStep even when no time has passed, so this frame and the next
    // give 0.05 + 0.05 = 0.1 along y.
    DrawnFrame(0);
    DrawnFrame(16);
    EXPECT_NEAR(0.1, camera.hostCamera.eye.y, 1e-12);  // two ticks of flyMinStep
    EXPECT_TRUE(tool.OnKeyUp(NavKey::kUp));
    EXPECT_FALSE(camera.GetOperation(kFlyOperation)->UpKeyDown());
}

TEST_F(WalkToolTest, AViewThatCannotTurnPerspectiveShowsTheCannotWalkLabel) {
    tool.SetIcons(nullptr, &cannotWalk, nullptr);
    camera.hostCamera.projection = kOrthographic;
    camera.GetParameters().allowPerspectiveSwitch = false;
    // The press reports false but still engages the tool. That keeps the label and the faded
    // indicator on screen until the release.
    EXPECT_FALSE(tool.OnButtonDown(400, 120));
    EXPECT_TRUE(tool.IsEngaged());
    EXPECT_FALSE(tool.IsWalking());
    EXPECT_FALSE(camera.IsOperationActive(kFlyOperation));
    EXPECT_EQ(tool.GetLabelIcon(), &cannotWalk);
    tool.OnMouseMove(400, 400);
    DrawnFrame(16);
    // The idle indicator, faded, and the label.
    EXPECT_DOUBLE_EQ(tool.GetIndicator(false).GetOpacity(), 0.4);
    // The cursor is 280 pixels above the centre, yet it keeps the plain shape: without a running
    // fly operation there is nothing to steer.
    EXPECT_EQ(renderer.GetCursor(), kCursorWalk);
    EXPECT_EQ(camera.hostCamera.projection, kOrthographic);
    ASSERT_TRUE(tool.OnButtonUp(400, 400));

    // Once the view may switch, the walk starts and the label goes.
    camera.GetParameters().allowPerspectiveSwitch = true;
    ASSERT_TRUE(tool.OnButtonDown(400, 120));
    EXPECT_TRUE(tool.IsWalking());
    EXPECT_EQ(tool.GetLabelIcon(), nullptr);
    // No frame runs between the press and this check, so the press itself writes the perspective
    // projection to the host camera.
    EXPECT_EQ(camera.hostCamera.projection, kPerspective);
}

struct HistoryCase {
    const char* name;
    // Seconds between two entries. Values below 1, here 0 and 0.5, add no entries during the walk.
    double interval;
    // With an interval of 2 s the entries fall at 2 s and 4 s, and 4 s is frame 4 / 0.25 = 16.
    int lastEntryFrame;  // frame (of 250 ms) whose camera the history holds as "before"; 0: the
                         // press
    int entriesWalking;  // the start view plus one per interval passed
    // For 2 s the release adds the view at 5 s, giving 4. For 1 s the fifth entry falls on frame
    // 20, which is the end view, so the count stays at 6.
    int entriesAfter;    // plus the end view, unless an interval entry has just recorded it
};

class WalkHistoryTest : public WalkToolTest, public ::testing::WithParamInterface<HistoryCase> {};

// Five seconds of walking forward in frames of a quarter second (exact in binary, so the
// watch reaches whole seconds exactly). Each entry during the walk closes the previous one and
// opens the next with the frame of that moment.
TEST_P(WalkHistoryTest, EntriesWhileWalkingComeOncePerInterval) {
    const HistoryCase& c = GetParam();
    tool.SetHistoryInterval(c.interval);
    ASSERT_TRUE(tool.OnButtonDown(400, 120));
    // Index 0 is the eye at the press and index i the eye after i frames of 250 ms, so
    // lastEntryFrame can be used directly as an index.
    std::vector<Vector3> eyes{camera.GetCameraFrame().eye};
    tool.OnMouseMove(400, 120 + 200);
    // Starts the walk's clock with no time passed. Its eye is not stored, which keeps index and
    // elapsed time in step.
    DrawnFrame(0);
    for (int i = 1; i <= 20; ++i) {
        DrawnFrame(250);
        eyes.push_back(camera.GetCameraFrame().eye);
    }
    // If the camera stood still, the stored eyes would be equal and the comparisons below would
    // hold for a wrong frame too.
    ASSERT_GT(Length(eyes.back() - eyes.front()), 1.0);  // the walk went somewhere
    EXPECT_EQ(history.GetPendingFrame().eye, eyes[c.lastEntryFrame]);
    EXPECT_EQ(history.GetCount(), c.entriesWalking);
    ASSERT_TRUE(tool.OnButtonUp(400, 320));
    EXPECT_FALSE(camera.IsOperationActive(kFlyOperation));
    EXPECT_EQ(history.GetCount(), c.entriesAfter);
    CameraFrame last;
    ASSERT_TRUE(history.GetCurrentFrame(last));
    EXPECT_EQ(last.eye, eyes.back());
}

INSTANTIATE_TEST_SUITE_P(Intervals, WalkHistoryTest,
                         ::testing::Values(HistoryCase{"NoInterval", 0.0, 0, 1, 2},
                                           HistoryCase{"BelowASecond", 0.5, 0, 1, 2},
                                           HistoryCase{"TwoSeconds", 2.0, 16, 3, 4},
                                           HistoryCase{"OneSecond", 1.0, 20, 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- look-at ------------------------------------------------------------------------------

// A renderer that answers surface picks with one point and normal.
class SurfaceRenderer : public testing::RecordingRenderer {
public:
    bool BeginSurfacePick(bool highlight) override {
        log.push_back("BeginSurfacePick");
        highlightRequests.push_back(highlight);
        // Setting `picking` to false makes the renderer refuse, which stands for a host without
        // surface picking.
        return picking;
    }
    bool PickSurface(Point2 cursor, Vector3& point, Vector3& normal) override {
        log.push_back("PickSurface");
        surfacePicks.push_back(cursor);
        // A miss is still logged and its cursor recorded, but point and normal keep the values the
        // caller passed in.
        if (!surfaceHit)
            return false;
        point = surfacePoint;
        normal = surfaceNormal;
        return true;
    }
    bool EndSurfacePick() override {
        log.push_back("EndSurfacePick");
        return true;
    }

    bool picking = true;
    bool surfaceHit = true;
    Vector3 surfacePoint{3.0, 0.0, 0.0};
    Vector3 surfaceNormal{0.0, 0.0, 1.0};
    std::vector<bool> highlightRequests;
    std::vector<Point2> surfacePicks;
};

class LookAtToolTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        Equip(tool);
        // This must follow Equip, which hands out the fixture's plain renderer. Tool and ball have
        // to share the one that answers surface picks.
        tool.SetRenderer(&surfaces);
        ball.SetRenderer(&surfaces);
        // Larger than the distance from the eye to the picked point, about 10.44, so the scene
        // radius does not cut the distance unless a case lowers it.
        camera.GetParameters().sceneRadius = 100.0;
        // Records the parameters and still builds the real shot, so one fixture serves tests of
        // the request and tests of the flight.
        camera.GetMotionFactory().lookAt = [this](const LookAtShotParameters& p) {
            shots.push_back(p);
            return std::make_unique<LookAtShot>(p);
        };
    }
    // Press, move and release share one point, so the click contains no drag.
    void Click(int x, int y) {
        tool.OnButtonDown(x, y);
        tool.OnMouseMove(x, y);
        tool.OnButtonUp(x, y);
    }

    SurfaceRenderer surfaces;
    LookAtTool tool;
    std::vector<LookAtShotParameters> shots;
};

struct FaceCase {
    const char* name;
    Vector3 normal;  // the picked surface's normal at (3, 0, 0); the eye is at (0, 0, 10)
    bool faceViewer;
    // The direction from the point to the eye is (-3, 0, 10). The normal (1, 0, 0) gives a dot
    // product of -3, so it faces away and is turned to (-1, 0, 0); the normal (-1, 0, 0) gives 3
    // and is kept.
    Vector3 expected;
};

class LookAtFaceTest : public LookAtToolTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(LookAtFaceTest, TheShotFacesTheSideTheToolChooses) {
    const FaceCase& c = GetParam();
    surfaces.surfaceNormal = c.normal;
    // Facing the viewer is on by default, so only the cases without it need a call.
    if (!c.faceViewer)
        tool.FaceViewerOff();
    Click(200, 300);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].point, (Vector3{3.0, 0.0, 0.0}));
    EXPECT_EQ(shots[0].normal, c.expected);
    EXPECT_DOUBLE_EQ(shots[0].distance, std::sqrt(109.0));  // |(3, 0, 0) - (0, 0, 10)|
    EXPECT_DOUBLE_EQ(shots[0].duration, 0.75);
    EXPECT_TRUE(tool.IsBusy());
    // No frame has run since the click: the pivot reaches the host camera at the release, before
    // the shot has moved anything.
    EXPECT_EQ(camera.hostCamera.pivot, (Vector3{3.0, 0.0, 0.0}));
}

INSTANTIATE_TEST_SUITE_P(
    Normals, LookAtFaceTest,
    ::testing::Values(
        FaceCase{"TowardTheViewer", {0.0, 0.0, 1.0}, true, {0.0, 0.0, 1.0}},
        FaceCase{"AwayIsTurnedAround", {0.0, 0.0, -1.0}, true, {0.0, 0.0, 1.0}},
        FaceCase{"AwayKeptWithoutFaceViewer", {0.0, 0.0, -1.0}, false, {0.0, 0.0, -1.0}},
        FaceCase{"SidewaysTowardTheViewer", {-1.0, 0.0, 0.0}, true, {-1.0, 0.0, 0.0}},
        FaceCase{"SidewaysAwayIsTurnedAround", {1.0, 0.0, 0.0}, true, {-1.0, 0.0, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DistanceCase {
    const char* name;
    bool lookAtOption;  // obstacle limiting, taken at the press
    // The point (3, 0, 4) lies 4 units from the picked point along the normal. The view stops at
    // nine tenths of that, 3.6, and so stays in front of the obstacle.
    bool obstacle;      // the scene pick along the normal hits 4 units out
    // An upper limit on the distance: 2.5 cuts the 10.44 to 2.5, while 100 leaves it alone.
    double sceneRadius;
    double expected;
};

class LookAtDistanceTest : public LookAtToolTest,
                           public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(LookAtDistanceTest, TheDistanceIsCutByObstaclesAndTheSceneRadius) {
    const DistanceCase& c = GetParam();
    camera.GetParameters().lookAtOption = c.lookAtOption;
    camera.GetParameters().sceneRadius = c.sceneRadius;
    // The scene pick is separate from the surface pick: it answers only the search for an
    // obstacle, while the clicked point still comes from PickSurface.
    surfaces.sceneHit = c.obstacle;
    surfaces.sceneHitPoint = {3.0, 0.0, 4.0};
    Click(200, 300);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_DOUBLE_EQ(shots[0].distance, c.expected);
    EXPECT_EQ(tool.GetLimitByObstacles(), c.lookAtOption);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LookAtDistanceTest,
    ::testing::Values(DistanceCase{"Free", false, true, 100.0, std::sqrt(109.0)},
                      DistanceCase{"ObstacleIgnored", false, true, 100.0, std::sqrt(109.0)},
                      DistanceCase{"ObstacleCuts", true, true, 100.0, 0.9 * 4.0},
                      DistanceCase{"NothingInTheWay", true, false, 100.0, std::sqrt(109.0)},
                      DistanceCase{"SceneRadius", false, false, 2.5, 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookAtToolTest, TheShotEndsWithOneHistoryEntryAndTheHooksClosed) {
    const CameraFrame before = camera.GetCameraFrame();
    Click(200, 300);
    ASSERT_TRUE(tool.IsBusy());
    EXPECT_TRUE(ball.IsVisible());
    // The history entry is opened with the view from before the click, so going back skips the
    // flight.
    EXPECT_EQ(history.GetPendingFrame().eye, before.eye);
    // The surface pick stays open while the shot plays and is closed only after it.
    EXPECT_EQ(surfaces.CountOf("EndSurfacePick"), 0);
    // At most 100 frames of 20 ms, 2 s for a shot of 0.75 s. The bound turns a shot that does not
    // end into a failed assertion instead of an endless loop.
    for (int i = 0; i < 100 && camera.GetShot() != nullptr; ++i) {
        Frame(20);
        tool.Update();
    }
    ASSERT_EQ(camera.GetShot(), nullptr);
    tool.Update();
    EXPECT_FALSE(tool.IsBusy());
    EXPECT_FALSE(ball.IsVisible());
    // The tool has updated again since the shot went away, and the pick is still closed only once.
    EXPECT_EQ(surfaces.CountOf("EndSurfacePick"), 1);
    // The shot flew the eye out along the normal from the point.
    EXPECT_NEAR(0.0, Length(camera.hostCamera.eye - Vector3{3.0, 0.0, std::sqrt(109.0)}), 1e-6);
}

TEST_F(LookAtToolTest, HighlightingPicksWhileTheButtonIsHeld) {
    tool.OnButtonDown(100, 100);
    ASSERT_TRUE(tool.IsEngaged());
    EXPECT_EQ(surfaces.highlightRequests, (std::vector<bool>{true}));
    tool.OnMouseMove(120, 140);
    // One pick after a press and a move: the press opens the pick, and the move is what asks for a
    // surface.
    ASSERT_EQ(surfaces.surfacePicks.size(), 1u);
    EXPECT_EQ(surfaces.surfacePicks[0], (Point2{120.0, 140.0}));
    // Cancel closes the pick at once, without waiting for the button to be released.
    tool.OnKeyDown(NavKey::kCancel);
    EXPECT_FALSE(tool.IsEngaged());
    EXPECT_EQ(surfaces.CountOf("EndSurfacePick"), 1);

    // Without highlighting the press still opens the pick, now with false, but moves no longer ask
    // for a surface, so the count below stays at 1.
    tool.HighlightOff();
    tool.OnButtonDown(100, 100);
    EXPECT_EQ(surfaces.highlightRequests, (std::vector<bool>{true, false}));
    tool.OnMouseMove(120, 140);
    EXPECT_EQ(surfaces.surfacePicks.size(), 1u);
}

TEST_F(LookAtToolTest, AClickOnEmptySpacePlaysNoShotAndClosesThePick) {
    surfaces.surfaceHit = false;
    Click(200, 300);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(tool.IsBusy());
    EXPECT_FALSE(tool.IsEngaged());
    // With no shot to wait for, the pick is closed by the end of the click itself.
    EXPECT_EQ(surfaces.CountOf("EndSurfacePick"), 1);
}

TEST_F(LookAtToolTest, WithoutSurfacePickingTheToolNeverEngages) {
    // The refusal comes at the press, so the tool does not engage, and the move and release that
    // follow ask for no surface.
    surfaces.picking = false;
    Click(200, 300);
    EXPECT_FALSE(tool.IsEngaged());
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(surfaces.CountOf("PickSurface"), 0);
}

}  // namespace
}  // namespace Navora
