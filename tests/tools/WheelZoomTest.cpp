// The mouse-wheel zoom: notches accumulate into one zoom that ends half a second after the last.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/CaseName.h"
#include "support/RecordingMotion.h"
#include "tools/MouseWheelZoomTool.h"
#include "tools/ToolFixture.h"

namespace Navora::testing {
namespace {

class WheelZoom : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        Equip(tool);
        // The scene point under the view's centre is the origin, 10 units ahead of the eye.
        renderer.sceneHit = true;
        renderer.sceneHitPoint = {0.0, 0.0, 0.0};
    }
    double EyePivotDistance() { return Length(camera.hostCamera.eye - camera.hostCamera.pivot); }

    MouseWheelZoomTool tool;
};

TEST_F(WheelZoom, ThreeNotchesWithinHalfASecondMakeOneZoomAndOneHistoryChange) {
    const CameraFrame before = camera.hostCamera;
    ASSERT_TRUE(tool.OnMouseWheel(400, 300, 120));
    Operation* zoom = camera.GetOperation(kZoomOperation);
    ASSERT_NE(zoom, nullptr);
    for (int notch = 0; notch < 2; ++notch) {
        Frame(200);
        tool.Update();
        ASSERT_TRUE(tool.IsEngaged());
        ASSERT_TRUE(tool.OnMouseWheel(400, 300, 120));
        // The same operation carries on: no second zoom was begun.
        EXPECT_EQ(camera.GetOperation(kZoomOperation), zoom);
    }
    Frame(16);
    // 360 units of delta are 12 pixels of virtual cursor: the eye-pivot distance of 10 is
    // divided by zoomBase^12 (the zoom operation's factor per pixel).
    EXPECT_NEAR(EyePivotDistance(), 10.0 / std::pow(1.015, 12), 1e-9);
    // One history change: the frame the history holds as "before" is the one before notch 1,
    // although the camera moved between the notches.
    EXPECT_EQ(history.GetPendingFrame().eye, before.eye);

    tool.Update();  // 16 ms after the last notch
    clock.Advance(483);
    tool.Update();  // 499 ms
    EXPECT_TRUE(tool.IsEngaged());
    clock.Advance(1);
    tool.Update();  // 500 ms: the pause ends the zoom
    EXPECT_FALSE(tool.IsEngaged());
    EXPECT_FALSE(camera.IsOperationActive(kZoomOperation));
    EXPECT_FALSE(ball.IsVisible());
}

TEST_F(WheelZoom, ANotchAfterThePauseBeginsASecondZoom) {
    tool.OnMouseWheel(400, 300, 120);
    Frame(16);
    tool.Update();
    clock.Advance(500);
    tool.Update();
    ASSERT_FALSE(tool.IsEngaged());
    const CameraFrame between = camera.hostCamera;
    ASSERT_TRUE(tool.OnMouseWheel(400, 300, 120));
    EXPECT_TRUE(tool.IsEngaged());
    EXPECT_EQ(history.GetPendingFrame().eye, between.eye);
}

TEST_F(WheelZoom, ButtonAndMotionEventsAreSwallowedOnlyDuringTheZoom) {
    EXPECT_FALSE(tool.OnMouseMove(10, 10));
    EXPECT_FALSE(tool.OnButtonDown(10, 10));
    EXPECT_FALSE(tool.OnButtonUp(10, 10));
    tool.OnMouseWheel(400, 300, 120);
    EXPECT_TRUE(tool.OnMouseMove(10, 10));
    EXPECT_TRUE(tool.OnButtonDown(10, 10));
    EXPECT_TRUE(tool.OnButtonUp(10, 10));
    // A button click during a wheel zoom plays no zoom step: the wheel tool has no click zoom.
    EXPECT_TRUE(tool.IsEngaged());
}

// The virtual cursor climbs wheelTotal / 30 pixels, truncated toward zero.
struct DeltaCase {
    const char* name;
    std::vector<int> deltas;
    int pixelsUp;  // hand computed: sum / 30 truncated toward zero
};

class WheelDeltas : public WheelZoom, public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(WheelDeltas, MoveTheVirtualCursorBySumOverThirty) {
    MotionLog log;
    InstallRecordingOperations(camera, log, 0.0);
    for (int delta : GetParam().deltas) ASSERT_TRUE(tool.OnMouseWheel(400, 300, delta));
    const Operation* zoom = camera.GetOperation(kZoomOperation);
    ASSERT_NE(zoom, nullptr);
    // Operations count y from the top: the anchor row 300 is row 599 - 300 there.
    EXPECT_EQ(zoom->StartCursor().y, kHeight - 1 - 300);
    EXPECT_EQ(zoom->Cursor().y, kHeight - 1 - 300 - GetParam().pixelsUp);
    EXPECT_EQ(zoom->Cursor().x, 400);
    camera.EndOperation(kAllOperations);  // the operation logs into `log` when deleted
}

INSTANTIATE_TEST_SUITE_P(Tools, WheelDeltas,
                         ::testing::Values(DeltaCase{"TwoTwentiesMakeOnePixel", {20, 20}, 1},
                                           DeltaCase{"OneTwentyMakesNone", {20}, 0},
                                           DeltaCase{"OneNotchMakesFour", {120}, 4},
                                           DeltaCase{"TwentyNineMakesNone", {29}, 0},
                                           DeltaCase{"ThirtyMakesOne", {30}, 1},
                                           DeltaCase{"NegativeTruncatesTowardZero", {-20, -20}, -1},
                                           DeltaCase{"NotchesBackAndForthCancel", {120, -120}, 0}),
                         CaseName());

}  // namespace
}  // namespace Navora::testing
