// The orbit and pan tools on their own: what a drag does to the camera, the pivot ball, the
// orbit parameters and the history.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/OrbitTool.h"
#include "tools/PanTool.h"
#include "tools/ToolFixture.h"

namespace Navora::testing {
namespace {

// Where a world point appears in the 800 × 600 view of `f` (looking down -z, up +y), from the
// perspective formula x = w (0.5 + r / (2 d tan 30°)).
double ViewX(const CameraFrame& f, const Vector3& p) {
    const Vector3 q = p - f.eye;
    const double depth = -q.z;
    return 800.0 * (0.5 + q.x / (2.0 * depth * std::tan(30.0 * kDegToRad)));
}

class OrbitToolTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        Equip(tool);
    }
    OrbitTool tool;
};

TEST_F(OrbitToolTest, AHorizontalDragTurnsByTheOrbitSpeedAndRestoresTheParameters) {
    camera.GetParameters().orbitConstrained = false;  // the user's choice, restored afterwards
    const CameraFrame start = camera.hostCamera;
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    EXPECT_TRUE(ball.IsVisible());
    EXPECT_TRUE(camera.GetParameters().orbitConstrained);  // the tool's constrained orbit
    EXPECT_EQ(history.GetPendingFrame().eye, start.eye);
    tool.OnMouseMove(480, 300);
    Frame(16);
    // 80 of 800 pixels at orbit speed 5: 0.5 radians about the up axis through the pivot.
    const Vector3 before = start.eye - start.pivot;
    const Vector3 after = camera.hostCamera.eye - camera.hostCamera.pivot;
    EXPECT_NEAR(std::acos(Dot(before, after) / (Length(before) * Length(after))), 0.5, 1e-9);
    EXPECT_NEAR(camera.hostCamera.eye.y, 0.0, 1e-12);
    EXPECT_NEAR(Length(after), 10.0, 1e-9);
    ASSERT_TRUE(tool.OnButtonUp(480, 300));
    // One drag, one new view: the start and the end are both in the history.
    ASSERT_EQ(history.GetCount(), 2);
    CameraFrame recorded;
    ASSERT_TRUE(history.GetEntry(0, recorded));
    EXPECT_EQ(recorded.eye, start.eye);
    ASSERT_TRUE(history.GetCurrentFrame(recorded));
    EXPECT_EQ(recorded.eye, camera.hostCamera.eye);
    EXPECT_FALSE(tool.IsEngaged());
    EXPECT_FALSE(ball.IsVisible());
    EXPECT_FALSE(camera.IsOperationActive(kOrbitOperation));
    EXPECT_FALSE(camera.GetParameters().orbitConstrained);
}

TEST_F(OrbitToolTest, TheTurntableIgnoresVerticalMotion) {
    tool.SetTurntable(true);
    const CameraFrame start = camera.hostCamera;
    tool.OnButtonDown(400, 300);
    EXPECT_TRUE(camera.GetParameters().orbitUseOrbitAxes);
    EXPECT_FALSE(camera.GetParameters().orbitLevel);
    tool.OnMouseMove(400, 450);
    Frame(16);
    EXPECT_EQ(camera.hostCamera.eye, start.eye);
    tool.OnButtonUp(400, 450);
    EXPECT_FALSE(camera.GetParameters().orbitUseOrbitAxes);
    EXPECT_TRUE(camera.GetParameters().orbitLevel);
}

TEST_F(OrbitToolTest, ASecondPressKeepsTheSavedParameters) {
    tool.SetTurntable(true);
    camera.GetParameters().orbitConstrained = false;
    tool.OnButtonDown(400, 300);
    tool.OnButtonDown(410, 300);  // a lost release
    tool.OnButtonUp(410, 300);
    EXPECT_FALSE(camera.GetParameters().orbitConstrained);
}

TEST_F(OrbitToolTest, NothingEngagesWithoutARenderer) {
    tool.SetRenderer(nullptr);
    EXPECT_FALSE(tool.OnButtonDown(400, 300));
    EXPECT_FALSE(tool.IsEngaged());
    EXPECT_FALSE(camera.IsOperationActive(kOrbitOperation));
}

class PanToolTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        Equip(tool);
    }
    PanTool tool;
};

TEST_F(PanToolTest, TheScenePointUnderThePressFollowsTheCursorAndThePivotComesBack) {
    camera.hostCamera.pivot = {0.0, 0.0, -5.0};
    renderer.sceneHit = true;
    const Vector3 p{0.0, 0.0, 0.0};
    renderer.sceneHitPoint = p;
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    EXPECT_EQ(camera.hostCamera.pivot, p);  // the pan scales by the depth of this point
    tool.OnMouseMove(480, 300);
    Frame(16);
    EXPECT_NEAR(ViewX(camera.hostCamera, p), 480.0, 1e-9);
    ASSERT_TRUE(tool.OnButtonUp(480, 300));
    EXPECT_EQ(camera.hostCamera.pivot, (Vector3{0.0, 0.0, -5.0}));
    EXPECT_FALSE(camera.IsOperationActive(kPanOperation));
}

TEST_F(PanToolTest, WithoutAHitThePivotIsTheEndOfTheCursorRay) {
    tool.OnButtonDown(400, 300);
    // The ray through the view centre reaches the viewing distance: the target.
    EXPECT_NEAR(camera.hostCamera.pivot.z, 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(camera.hostCamera.pivot.x), 0.0, 0.02);
}

TEST_F(PanToolTest, UpdateDrawsTheCursorAndLabelIconsWhileEngaged) {
    DynamicIcon2D cursorIcon(200);
    DynamicIcon2D labelIcon(201);
    labelIcon.SetSize(100, 20);
    tool.SetCursorIcon(&cursorIcon);
    tool.SetLabelIcon(&labelIcon);
    tool.Update();
    EXPECT_TRUE(renderer.drawnIcons.empty());
    tool.OnButtonDown(400, 300);
    tool.OnMouseMove(-10, 650);  // outside the view: the icon wraps into it
    renderer.appliedCursors.clear();
    tool.Update();
    // (-10 mod 800, 650 mod 600 - 64) and the label centred at the bottom, its height up.
    EXPECT_EQ(cursorIcon.GetRect().center, Point2(790, 50 - 64));
    EXPECT_EQ(labelIcon.GetRect().center, Point2(400, 20));
    EXPECT_EQ(renderer.drawnIcons, (std::vector<const void*>{&cursorIcon, &labelIcon}));
    EXPECT_EQ(renderer.overlays.back().mode, kOverlay2D);
    EXPECT_EQ(renderer.overlays.back().viewport, Rect2(400, 300, 400, 300));
    EXPECT_EQ(renderer.openOverlays, 0);
    EXPECT_EQ(renderer.appliedCursors, std::vector<int>{kCursorPan});
    tool.OnButtonUp(-10, 650);
}

}  // namespace
}  // namespace Navora::testing
