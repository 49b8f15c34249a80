// The drag zoom tool: click zoom steps, drags, the focus limit and parameter restoring.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/CaseName.h"
#include "support/RecordingMotion.h"
#include "tools/ToolFixture.h"
#include "tools/ZoomTool.h"

namespace Navora::testing {
namespace {

class ZoomToolTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        Equip(tool);
        camera.GetMotionFactory().zoom = [this](const ZoomShotParameters& p) {
            steps.push_back(p);
            return std::make_unique<ScriptedShot>(log, ShotKind::kZoom, 2, 0.0);
        };
    }

    // The shot logs into `log` when deleted; it must go before the log does.
    void TearDown() override { camera.StopShot(); }

    ZoomTool tool;
    MotionLog log;
    std::vector<ZoomShotParameters> steps;
};

struct StepCase {
    const char* name;
    bool shift;
    int zoomOut;
    double amount;  // the zoom step's table: one third in, one half out
};

class ClickZoom : public ZoomToolTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ClickZoom, PlaysTheHalfSecondStepAndStaysBusyUntilItEnds) {
    if (GetParam().shift) tool.OnKeyDown(0);
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    ASSERT_TRUE(tool.OnButtonUp(400, 300));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].zoomOut, GetParam().zoomOut);
    EXPECT_DOUBLE_EQ(steps[0].duration, 0.5);
    EXPECT_DOUBLE_EQ(steps[0].amount, GetParam().amount);
    EXPECT_TRUE(tool.IsBusy());
    EXPECT_TRUE(ball.IsVisible());
    // While busy the base handlers report every event as handled.
    EXPECT_TRUE(tool.OnButtonDown(10, 10));
    tool.OnButtonUp(10, 10);
    EXPECT_EQ(steps.size(), 1u);

    tool.Update();
    EXPECT_TRUE(tool.IsBusy());  // the shot still runs
    Frame(16);
    Frame(16);  // the scripted shot's second update is its last
    ASSERT_EQ(camera.GetShot(), nullptr);
    tool.Update();
    EXPECT_FALSE(tool.IsBusy());
    EXPECT_FALSE(ball.IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Tools, ClickZoom,
                         ::testing::Values(StepCase{"InByOneThird", false, 0, 1.0 / 3.0},
                                           StepCase{"OutByOneHalfWithShift", true, 1, 0.5}),
                         CaseName());

TEST_F(ZoomToolTest, ADragOrAToolWithoutClickZoomPlaysNoStep) {
    tool.OnButtonDown(400, 300);
    tool.OnMouseMove(400, 310);
    tool.OnButtonUp(400, 310);
    tool.SetClickZoom(false);
    tool.OnButtonDown(400, 300);
    tool.OnButtonUp(400, 300);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(tool.IsBusy());
    EXPECT_FALSE(ball.IsVisible());
}

TEST_F(ZoomToolTest, ADragUpZoomsTowardTheScenePointUnderTheCursor) {
    renderer.sceneHit = true;
    renderer.sceneHitPoint = {0.0, 0.0, 0.0};
    tool.OnButtonDown(400, 300);
    EXPECT_EQ(camera.hostCamera.pivot, (Vector3{0.0, 0.0, 0.0}));
    EXPECT_EQ(ball.GetPosition(), (Vector3{0.0, 0.0, 0.0}));
    tool.OnMouseMove(400, 320);  // 20 pixels up
    Frame(16);
    tool.OnButtonUp(400, 320);
    // The zoom operation's factor zoomBase^20 on the start distance of 10.
    EXPECT_NEAR(Length(camera.hostCamera.eye), 10.0 / std::pow(1.015, 20), 1e-9);
}

TEST_F(ZoomToolTest, TheLiveParametersAreRestoredAfterAFocusLimitedZoom) {
    tool.SetLimitToFocus(true);
    camera.GetParameters().focusRadius = 0.5;
    camera.GetParameters().focusCenter = {0.0, 0.0, 0.0};
    tool.OnButtonDown(400, 300);
    // e = 4 · 0.5 = 2; the framing distance 2 / tan 30°; the focus centre lies 10 ahead.
    const double expected = std::max(2.0 / std::tan(30.0 * kDegToRad) - 10.0, 0.0);
    EXPECT_DOUBLE_EQ(camera.GetParameters().zoomOutLimit, expected);
    EXPECT_FALSE(camera.GetParameters().zoomPushThrough);
    tool.OnButtonUp(400, 300);
    EXPECT_EQ(camera.GetParameters().zoomOutLimit, ApplicationParameters{}.zoomOutLimit);
    EXPECT_TRUE(camera.GetParameters().zoomPushThrough);
}

TEST_F(ZoomToolTest, FocusLimitInFrontOfAFarFocus) {
    // Orthographic: the framing distance is e itself. Focus 3 ahead of the eye, e = 4:
    // the eye may move back 1.
    camera.hostCamera.projection = kOrthographic;
    camera.GetParameters().focusRadius = 1.0;
    camera.GetParameters().focusCenter = {0.0, 0.0, 7.0};
    EXPECT_DOUBLE_EQ(ZoomTool::FocusZoomOutLimit(camera.hostCamera, camera.GetParameters()), 1.0);
}

struct LimitCase {
    const char* name;
    int y;          // cursor row after the press at row 300
    int expected;   // 0 none, 1 the zoom-in limit icon, -1 the zoom-out limit icon
};

class LimitIcon : public ZoomToolTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitIcon, FollowsTheZoomDirection) {
    DynamicIcon2D in(300);
    DynamicIcon2D out(301);
    tool.SetLimitIcons(&in, &out);
    tool.SetLimitToFocus(true);
    renderer.sceneHit = true;
    renderer.sceneHitPoint = {0.0, 0.0, 0.0};
    // Focus radius 5 frames from 20 / tan 30° = 34.6: the eye at 10 may move back 24.6.
    camera.GetParameters().focusRadius = 5.0;
    tool.OnButtonDown(400, 300);
    tool.OnMouseMove(400, GetParam().y);
    Frame(16);
    tool.Update();
    const DynamicIcon2D* expected = GetParam().expected == 1 ? &in : GetParam().expected == -1 ? &out : nullptr;
    EXPECT_EQ(tool.GetLabelIcon(), expected);
    tool.OnButtonUp(400, GetParam().y);
}

// Rows: 250 pixels up give 1.015^-250 = 0.024 < zoomMinFraction 0.05 (the closest approach,
// no push-through under the focus limit); 1300 down move back far beyond 24.6; 10 down move
// back 10 · (1.015^10 − 1) = 1.6, a fraction of the limit.
INSTANTIATE_TEST_SUITE_P(Tools, LimitIcon,
                         ::testing::Values(LimitCase{"ClosestApproachShowsTheInLimit", 550, 1},
                                           LimitCase{"OutLimitReachedShowsTheOutLimit", -1000, -1},
                                           LimitCase{"PartWayShowsNone", 290, 0}),
                         CaseName());

}  // namespace
}  // namespace Navora::testing
