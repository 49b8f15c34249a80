// Layout around the reserved area, the navigation bar under the cube, the framing shots, and
// bad input.
#include <cmath>
#include <limits>
#include <optional>

#include "core/CameraOperations.h"
#include "core/RewindHistory.h"
#include "support/RecordingMotion.h"
#include "viewmanager/ViewManagerFixture.h"

namespace Navora::testing {
namespace {

using Fixture = ViewManagerFixture;

// Automatic cube side in an 800 × 600 view: floor(600 × 0.17) = 102, inside 35..120.
constexpr int kSide = 102;

struct OffsetCase {
    const char* name;
    int corner;
    bool reserved;
    int viewWidth;
    int expectedOffset;
    int sizeMode = kFacetorSizeAutomatic;
};

class CubeOffset : public Fixture, public ::testing::WithParamInterface<OffsetCase> {};

// Reserved area 150 × 40. Top left: moved down by the reserved height whenever the area is on.
// Top right: only when the view beside the area is narrower than the cube (w - 150 < side).
TEST_P(CubeOffset, FollowsTheReservedArea) {
    const OffsetCase& c = GetParam();
    cube.GetParameters().corner = c.corner;
    cube.GetParameters().sizeMode = c.sizeMode;
    vm.SetReservedAreaSize(150, 40);
    vm.SetReservedAreaEnabled(c.reserved);
    vm.SetViewSize(c.viewWidth, 600);
    vm.Layout();
    EXPECT_EQ(cube.GetVerticalOffset(), c.expectedOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CubeOffset,
    ::testing::Values(OffsetCase{"TopLeftReserved", kCornerTopLeft, true, 800, -40},
                      OffsetCase{"TopLeftNotReserved", kCornerTopLeft, false, 800, 0},
                      OffsetCase{"TopRightWideView", kCornerTopRight, true, 800, 0},
                      // Large cube, 170 px: 300 - 150 = 150 < 170.
                      OffsetCase{"TopRightNarrowView", kCornerTopRight, true, 300, -40,
                                 kFacetorSizeLarge},
                      // Automatic side at 300 × 600 is floor(300 × 0.17) = 51: 150 >= 51.
                      OffsetCase{"TopRightNarrowViewSmallCube", kCornerTopRight, true, 300, 0},
                      OffsetCase{"BottomLeftNeverMoves", kCornerBottomLeft, true, 240, 0},
                      OffsetCase{"BottomRightNeverMoves", kCornerBottomRight, true, 800, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(Fixture, CornerToolbarPushesATopRightCubeDown) {
    RecordingToolbar corner;
    corner.SetPosition(kToolbarTopRightCorner);
    corner.Show(true);
    corner.SetGeometry(Rect2(780, 585, 20, 15));  // 40 × 30
    vm.AppendToolbar(&corner);
    vm.Layout();
    EXPECT_EQ(cube.GetVerticalOffset(), -30);
    vm.RemoveToolbar(&corner);
}

TEST_F(Fixture, ReservedAreaChangesLayOutOnlyWhenChanged) {
    EXPECT_TRUE(vm.SetReservedAreaSize(100, 50));
    EXPECT_FALSE(vm.SetReservedAreaSize(100, 50));
    EXPECT_TRUE(vm.SetReservedAreaEnabled(true));
    EXPECT_FALSE(vm.SetReservedAreaEnabled(true));
    EXPECT_TRUE(vm.SetReservedAreaSize(-5, -9));  // negative sizes count as 0
    EXPECT_EQ(vm.GetReservedWidth(), 0);
    EXPECT_EQ(vm.GetReservedHeight(), 0);
}

TEST_F(Fixture, PointerInReservedArea) {
    vm.SetReservedAreaSize(100, 50);
    vm.OnMouseMove(99, 550);
    EXPECT_FALSE(vm.IsPointerInReservedArea());  // not enabled
    vm.SetReservedAreaEnabled(true);
    EXPECT_TRUE(vm.IsPointerInReservedArea());  // x < 100 and y >= 600 - 50
    vm.OnMouseMove(100, 550);
    EXPECT_FALSE(vm.IsPointerInReservedArea());
    vm.OnMouseMove(10, 549);
    EXPECT_FALSE(vm.IsPointerInReservedArea());
    // Entering the area asks for a redraw; staying outside does not.
    const int redraws = camera.updateViewCount;
    vm.OnMouseMove(10, 560);
    EXPECT_EQ(camera.updateViewCount, redraws + 1);
    EXPECT_FALSE(vm.IsPointerFree());
}

TEST_F(Fixture, CubeBoxSitsInTheCubesCorner) {
    // Corner 0, no compass, no label: a 102 × 102 box in the top-right corner.
    Rect2 box = vm.GetCubeBox();
    EXPECT_DOUBLE_EQ(box.center.x, 800 - kSide / 2.0);
    EXPECT_DOUBLE_EQ(box.center.y, 600 - kSide / 2.0);
    EXPECT_DOUBLE_EQ(box.halfSize.x, kSide / 2.0);

    // With the compass: w = trunc(1.4 × 102) = 142, h = 1.425 × 102 = 145.35.
    cube.GetParameters().compassShown = true;
    box = vm.GetCubeBox();
    EXPECT_DOUBLE_EQ(box.Width(), 142.0);
    EXPECT_NEAR(box.Height(), 145.35, 1e-9);

    // Hidden cube: an empty box.
    vm.SetFacetorVisible(false);
    EXPECT_EQ(vm.GetCubeBox(), Rect2());
}

TEST_F(Fixture, LinkedBarIsPlacedUnderTheCube) {
    Toolbar* toolbar = bar.GetToolbar();
    ASSERT_NE(toolbar, nullptr);
    vm.Layout();
    // Corner 0: position 5, offset (0, h - v) = (0, 102), lengths (800, 600 - 102 - 2).
    EXPECT_EQ(toolbar->GetPosition(), kToolbarTopRightCorner);
    EXPECT_EQ(toolbar->GetCornerOffset(), Point2(0, kSide));
    EXPECT_EQ(toolbar->GetMaxHorizontalLength(), 800);
    EXPECT_EQ(toolbar->GetMaxVerticalLength(), 600 - kSide - 2);
    EXPECT_EQ(toolbar->GetCubeCorner(), kCornerTopRight);

    // Bottom left with the reserved area on: position 7, length less the reserved height.
    cube.GetParameters().corner = kCornerBottomLeft;
    vm.SetReservedAreaSize(50, 20);
    vm.SetReservedAreaEnabled(true);
    EXPECT_EQ(toolbar->GetPosition(), kToolbarBottomLeftCorner);
    EXPECT_EQ(toolbar->GetMaxVerticalLength(), 600 - kSide - 2 - 20);
    EXPECT_EQ(toolbar->GetReservedCornerHeight(), 20);
}

TEST_F(Fixture, UnlinkedBarKeepsItsEdgeThroughLayouts) {
    Toolbar* toolbar = bar.GetToolbar();
    ASSERT_NE(toolbar, nullptr);
    vm.Layout();
    ASSERT_TRUE(vm.SetNavigationBarLinked(false));
    vm.Layout();
    // Unlinked from the top-right corner it snaps to the right edge and stays there.
    EXPECT_EQ(toolbar->GetPosition(), kToolbarRightEdge);
    EXPECT_EQ(toolbar->GetMaxVerticalLength(), 600);
    vm.SetViewSize(700, 500);
    EXPECT_EQ(toolbar->GetPosition(), kToolbarRightEdge);
    ASSERT_TRUE(vm.SetNavigationBarLinked(true));
    EXPECT_EQ(toolbar->GetPosition(), kToolbarTopRightCorner);
}

TEST_F(Fixture, HiddenBarGetsTheWholeViewAsItsLengths) {
    ASSERT_TRUE(vm.SetNavigationBarShown(false));
    EXPECT_FALSE(vm.SetNavigationBarShown(false));
    EXPECT_EQ(bar.GetToolbar()->GetMaxVerticalLength(), 600);
}

struct MarginCase {
    const char* name;
    int corner;
    bool compass;
    bool label;
    bool strip;
    int expected;
};

class WheelMargin : public Fixture, public ::testing::WithParamInterface<MarginCase> {};

// Bottom-left cube: the side; with the compass ceil(102 × 1.5) = 153; with the label
// ceil(102 × 0.86) + 50 = 88 + 50; the storyboard strip takes 300; other corners 0.
TEST_P(WheelMargin, KeepsClearOfCubeAndStrip) {
    const MarginCase& c = GetParam();
    cube.GetParameters().corner = c.corner;
    cube.GetParameters().compassShown = c.compass;
    cube.GetParameters().labelShown = c.label;
    story.SetStripShown(c.strip);
    vm.Layout();
    EXPECT_EQ(wheel.GetBottomMargin(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WheelMargin,
    ::testing::Values(MarginCase{"BottomLeftPlain", kCornerBottomLeft, false, false, false, kSide},
                      MarginCase{"BottomLeftCompass", kCornerBottomLeft, true, false, false, 153},
                      MarginCase{"BottomLeftLabel", kCornerBottomLeft, false, true, false, 138},
                      MarginCase{"StripShown", kCornerBottomLeft, false, false, true, 300},
                      MarginCase{"TopRight", kCornerTopRight, false, false, false, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(Fixture, StripStartsBesideABottomLeftCube) {
    cube.GetParameters().corner = kCornerBottomLeft;
    vm.Layout();
    EXPECT_EQ(story.GetStripX(), kSide + 15);
    EXPECT_EQ(story.GetStripWidth(), 800 - kSide);
}

TEST_F(Fixture, CornerChangeOfTheCubeLaysOutAgain) {
    cube.GetParameters().corner = kCornerTopLeft;
    vm.SetReservedAreaSize(10, 25);
    vm.SetReservedAreaEnabled(true);
    cube.GetParameters().corner = kCornerTopLeft;
    // The view size change makes the cube report its new corner, which lays out.
    vm.SetViewSize(801, 600);
    EXPECT_EQ(cube.GetVerticalOffset(), -25);
}

// ---- framing shots ----

class ShotFixture : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        camera.GetMotionFactory().transition = [this](const TransitionShotParameters& p) {
            transition = p;
            return std::make_unique<ScriptedShot>(motion, ShotKind::kTransition, 3, 0.0);
        };
        camera.GetMotionFactory().center = [this](const CenterShotParameters& p) {
            center = p;
            return std::make_unique<ScriptedShot>(motion, ShotKind::kCenter, 3, 0.0);
        };
    }
    void TearDown() override {
        Fixture::TearDown();
        camera.StopShot();  // before the motion log goes
    }
    MotionLog motion;
    std::optional<TransitionShotParameters> transition;
    std::optional<CenterShotParameters> center;
};

// The fake camera: eye (0, 0, 10), target 0, up +y, half angles 30°, fields 1 × 1.
// Sphere (1, 2, 3) radius 2: distance 2 / sin 30° = 4 along +z; fields × 2·2 / 1 = 4.
TEST_F(ShotFixture, FrameSphereFitsTheSphereWithAHalfSecondTransition) {
    ASSERT_TRUE(vm.FrameSphere(Vector3(1.0, 2.0, 3.0), 2.0));
    ASSERT_TRUE(transition.has_value());
    const CameraFrame& f = transition->view;
    EXPECT_NEAR(f.eye.x, 1.0, 1e-12);
    EXPECT_NEAR(f.eye.y, 2.0, 1e-12);
    EXPECT_NEAR(f.eye.z, 7.0, 1e-12);
    EXPECT_EQ(f.target, Vector3(1.0, 2.0, 3.0));
    EXPECT_EQ(f.pivot, Vector3(1.0, 2.0, 3.0));
    EXPECT_EQ(f.up, Vector3(0.0, 1.0, 0.0));
    EXPECT_NEAR(f.fieldWidth, 4.0, 1e-12);
    EXPECT_NEAR(f.fieldHeight, 4.0, 1e-12);
    EXPECT_DOUBLE_EQ(transition->easeSpan, 1.0);
    EXPECT_DOUBLE_EQ(transition->duration, 0.5);
    // The history got the frame before the change, and observes the shot's end.
    EXPECT_EQ(wheel.GetHistory()->GetPendingFrame().eye, Vector3(0.0, 0.0, 10.0));
    EXPECT_TRUE(camera.IsShotActive());
    EXPECT_FALSE(camera.SetShotObserver(nullptr));
}

// When the framing shot ends, its observer records the view it arrived at: the fake shot lifts
// the eye and target by 0.5 on each of its three updates, so the new view is 1.5 higher.
TEST_F(ShotFixture, TheFramingShotsEndViewIsRecordedWhenItEnds) {
    camera.GetMotionFactory().transition = [this](const TransitionShotParameters& p) {
        transition = p;
        return std::make_unique<ScriptedShot>(motion, ShotKind::kTransition, 3, 0.5);
    };
    RewindHistory* history = wheel.GetHistory();
    ASSERT_TRUE(vm.FrameSphere(Vector3(1.0, 2.0, 3.0), 2.0));
    EXPECT_EQ(history->GetCount(), 1) << "the view before, so far";
    for (int i = 0; i < 3 && camera.IsShotActive(); ++i) camera.Tick();
    ASSERT_FALSE(camera.IsShotActive());
    ASSERT_EQ(history->GetCount(), 2);
    CameraFrame recorded;
    ASSERT_TRUE(history->GetCurrentFrame(recorded));
    EXPECT_NEAR(recorded.eye.y, 1.5, 1e-12);
    EXPECT_NEAR(recorded.target.y, 1.5, 1e-12);
}

struct BadSphere {
    const char* name;
    Vector3 center;
    double radius;
};

class FrameSphereRefuses : public ShotFixture, public ::testing::WithParamInterface<BadSphere> {};

TEST_P(FrameSphereRefuses, NoShotAndNoHistoryChange) {
    const BadSphere& c = GetParam();
    EXPECT_FALSE(vm.FrameSphere(c.center, c.radius));
    EXPECT_FALSE(transition.has_value());
    EXPECT_FALSE(camera.IsShotActive());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Table, FrameSphereRefuses,
                         ::testing::Values(BadSphere{"ZeroRadius", Vector3(), 0.0},
                                           BadSphere{"NegativeRadius", Vector3(), -1.0},
                                           BadSphere{"NaNRadius", Vector3(), kNaN},
                                           BadSphere{"InfiniteRadius", Vector3(), kInf},
                                           BadSphere{"NaNCentre", Vector3(kNaN, 0.0, 0.0), 1.0},
                                           BadSphere{"InfiniteCentre", Vector3(0.0, kInf, 0.0),
                                                     1.0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotFixture, FrameSphereRefusesACameraWithoutFieldAngle) {
    camera.GetCameraFrame().halfAngleX = 0.0;
    EXPECT_FALSE(vm.FrameSphere(Vector3(), 1.0));
    EXPECT_FALSE(transition.has_value());
}

TEST_F(ShotFixture, ShutdownEndsAnObservedShotBeforeItsObserverGoes) {
    ASSERT_TRUE(vm.FrameSphere(Vector3(), 1.0));
    ASSERT_TRUE(camera.IsShotActive());
    vm.Shutdown();
    EXPECT_FALSE(camera.IsShotActive());
    EXPECT_EQ(camera.shotsEnded.size(), 1u);
}

TEST_F(ShotFixture, FrameSceneUsesTheSceneSphere) {
    camera.GetParameters().sceneCenter = Vector3(0.0, 0.0, -2.0);
    camera.GetParameters().sceneRadius = 1.0;
    ASSERT_TRUE(vm.FrameScene());
    // distance 1 / sin 30° = 2 in front of the centre along +z.
    EXPECT_NEAR(transition->view.eye.z, 0.0, 1e-12);
}

// Eye 0 looking at (3, -4, 0): the level direction is +x, kept at length 5.
TEST_F(ShotFixture, LevelViewKeepsTheTargetDistanceInTheHorizontalPlane) {
    CameraFrame& f = camera.GetCameraFrame();
    f.eye = Vector3(0.0, 0.0, 0.0);
    f.target = Vector3(3.0, -4.0, 0.0);
    f.up = Vector3(0.8, 0.6, 0.0);
    ASSERT_TRUE(vm.LevelView());
    ASSERT_TRUE(transition.has_value());
    EXPECT_NEAR(transition->view.target.x, 5.0, 1e-12);
    EXPECT_NEAR(transition->view.target.y, 0.0, 1e-12);
    EXPECT_EQ(transition->view.pivot, transition->view.target);
    EXPECT_EQ(transition->view.up, Vector3(0.0, 1.0, 0.0));
    EXPECT_DOUBLE_EQ(transition->duration, 0.5);
    EXPECT_EQ(wheel.GetHistory()->GetPendingFrame().target, Vector3(3.0, -4.0, 0.0));
}

TEST_F(ShotFixture, CenterOnPlaysAOneSecondCentreShot) {
    ASSERT_TRUE(vm.CenterOn(Vector3(4.0, 5.0, 6.0)));
    ASSERT_TRUE(center.has_value());
    EXPECT_EQ(center->point, Vector3(4.0, 5.0, 6.0));
    EXPECT_DOUBLE_EQ(center->easeSpan, 1.0);
    EXPECT_DOUBLE_EQ(center->duration, 1.0);
}

TEST(ViewManagerAlone, ShotsAndInitialiseNeedCameraOperations) {
    ViewManager vm;
    EXPECT_FALSE(vm.FrameSphere(Vector3(), 1.0));
    EXPECT_FALSE(vm.FrameScene());
    EXPECT_FALSE(vm.LevelView());
    EXPECT_FALSE(vm.CenterOn(Vector3()));
    EXPECT_FALSE(vm.Initialize());
    EXPECT_FALSE(vm.IsFacetorVisible());
    EXPECT_FALSE(vm.SetFacetorVisible(true));
    EXPECT_FALSE(vm.SetNavigationBarLinked(true));
    EXPECT_FALSE(vm.AppendToolbar(nullptr));
    EXPECT_FALSE(vm.RemoveToolbar(nullptr));
    // Events and frames with nothing attached reach nobody and do not crash.
    EXPECT_FALSE(vm.OnMouseMove(1, 2));
    EXPECT_FALSE(vm.OnLButtonDown(1, 2));
    EXPECT_FALSE(vm.OnLButtonUp(1, 2));
    EXPECT_FALSE(vm.OnMButtonDown(1, 2));
    EXPECT_FALSE(vm.OnMouseWheel(1, 2, 120));
    EXPECT_FALSE(vm.OnKeyDown(0));
    vm.Draw();
    vm.Layout();
    EXPECT_FALSE(vm.UpdateCursor());
}

// ---- bad input ----

TEST_F(Fixture, NegativeAndZeroViewSizesCountAsZero) {
    vm.SetViewSize(-5, -7);
    EXPECT_EQ(vm.GetViewWidth(), 0);
    EXPECT_EQ(vm.GetViewHeight(), 0);
    EXPECT_EQ(camera.GetParameters().viewWidth, 0);
    EXPECT_EQ(cube.GetViewWidth(), 0);
    vm.SetReservedAreaSize(30, 30);
    vm.SetReservedAreaEnabled(true);
    vm.OnMouseMove(3, 3);
    vm.OnLButtonDown(3, 3);
    vm.OnLButtonUp(3, 3);
    vm.Draw();
    EXPECT_EQ(bar.GetToolbar()->GetMaxVerticalLength(), 0);  // never negative
}

TEST_F(Fixture, ExtremeEventPositionsDoNotOverflow) {
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    vm.OnMouseMove(small, small);
    EXPECT_EQ(cube.cursorPositions.back().second, big);  // 600 - min - 1, clamped
    vm.OnMouseMove(big, big);
    EXPECT_EQ(cube.cursorPositions.back().second, 600 - 1 - big);
}

TEST_F(Fixture, NonFiniteWheelCentreGivesNoUndefinedOffset) {
    wheel.SetKind(2);
    vm.TempPan()->rec.claims = {"down"};
    wheel.MoveTo(Point2(kNaN, kInf));
    ASSERT_TRUE(vm.OnMButtonDown(10, 20));
    ASSERT_TRUE(vm.OnMButtonUp(30, 40));
    // NaN counts as offset 0; infinity is clamped to the int range.
    EXPECT_EQ(wheel.GetCenter().x, 30.0);
    EXPECT_EQ(wheel.GetCenter().y, 40.0 + std::numeric_limits<int>::max());
}

TEST_F(Fixture, UnknownToolIdsDoNothing) {
    EXPECT_FALSE(vm.SelectTool(12345));
    EXPECT_EQ(vm.UnregisterTool(12345), nullptr);
    EXPECT_EQ(vm.GetRegisteredTool(12345), nullptr);
    EXPECT_EQ(vm.GetSelectedToolId(), 7);
    EXPECT_TRUE(log.empty());
}

TEST_F(Fixture, DetachingTheWheelRemovesTheTemporaryTools) {
    ASSERT_NE(vm.GetTempZoomTool(), nullptr);
    vm.SetHelmring(nullptr);
    EXPECT_EQ(vm.GetTempOrbitTool(), nullptr);
    EXPECT_EQ(vm.GetTempZoomTool(), nullptr);
    EXPECT_FALSE(vm.OnMButtonDown(1, 1));
    EXPECT_FALSE(vm.CanUseTempTools());
    wheel.SetKind(2);  // the detached observer hears nothing
    EXPECT_EQ(vm.GetSelectedToolId(), 7);
}

TEST_F(Fixture, ShutdownReleasesThePivotBallAndToolsForgetIt) {
    EXPECT_TRUE(vm.Shutdown());
    EXPECT_EQ(vm.GetPivotBall(), nullptr);
    EXPECT_EQ(tool->GetPivotBall(), nullptr);
    EXPECT_EQ(vm.GetTempOrbitTool()->GetPivotBall(), nullptr);
    vm.Draw();  // no ball to draw, no crash
}

}  // namespace
}  // namespace Navora::testing
