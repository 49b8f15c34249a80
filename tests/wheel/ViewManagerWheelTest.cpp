// The real wheel in the view manager: host events reach its wedges, its kinds deselect tools,
// the temporary tools hide it and bring it back where it was relative to the cursor, and the
// cursor is the wheel's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/RecordingWidgets.h"
#include "tools/OrbitTool.h"
#include "tools/PivotBall.h"
#include "viewmanager/ViewManager.h"
#include "wheel/WheelFixture.h"

namespace Navora::testing {
namespace {

class ViewManagerWheel : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        wheel.GetParameters().neverShowBalloon = true;
        vm.SetCameraOperations(&camera);
        vm.SetRenderer(&renderer);
        vm.SetHelmring(&wheel);
        ASSERT_TRUE(vm.Initialize());
        vm.SetViewSize(kWidth, kHeight);
    }
    void TearDown() override { vm.Shutdown(); }

    void Step(uint64_t ms = 16) {
        clock.Advance(ms);
        timers.Pump();
        camera.Tick();
        vm.Draw();
    }

    double TurnAngle(const CameraFrame& before) {
        const Vector3 a = before.eye - before.pivot;
        const Vector3 b = camera.hostCamera.eye - camera.hostCamera.pivot;
        return std::acos(std::clamp(Dot(a, b) / (Length(a) * Length(b)), -1.0, 1.0));
    }

    ViewManager vm;
};

TEST_F(ViewManagerWheel, OrbitWedgeDraggedThroughTheViewManagerTurnsByTheOrbitSpeed) {
    wheel.SetKind(0);
    wheel.MoveTo(Point2(kAtX, kAtY));
    const Point2 p = PointOf(Vector3(1.0, 0.0, 0.0));
    const int x = static_cast<int>(std::lround(p.x));
    const int y = static_cast<int>(std::lround(p.y));
    vm.OnMouseMove(x, y);
    Step();
    const CameraFrame start = camera.hostCamera;
    EXPECT_TRUE(vm.OnLButtonDown(x, y));
    EXPECT_FALSE(Menu().IsShown());
    vm.OnMouseMove(x + 40, y);
    Step();
    // 40 of 800 pixels at orbit speed 5: 0.25 radians.
    EXPECT_NEAR(TurnAngle(start), 40.0 / 800.0 * 5.0, 1e-9);
    vm.OnLButtonUp(x + 40, y);
    Step();
    EXPECT_TRUE(Menu().IsShown());
    EXPECT_FALSE(camera.IsOperationActive(kOrbitOperation));
    // The picture came back under the cursor, where the press had it.
    EXPECT_NEAR(wheel.GetCenter().x, kAtX + 40, 1.0);
}

TEST_F(ViewManagerWheel, OpeningAKindDeselectsTheTool) {
    ASSERT_TRUE(vm.RegisterTool(5, new OrbitTool()));
    ASSERT_TRUE(vm.SelectTool(5));
    wheel.SetKind(2);
    EXPECT_EQ(vm.GetSelectedToolId(), 0);
}

TEST_F(ViewManagerWheel, MiddleButtonPanHidesTheWheelAndBringsItBackBesideTheCursor) {
    wheel.SetKind(2);
    wheel.MoveTo(Point2(kAtX, kAtY));
    vm.OnMouseMove(kAtX + 10, kAtY + 5);
    Step();
    ASSERT_TRUE(vm.OnMButtonDown(kAtX + 10, kAtY + 5));
    EXPECT_FALSE(wheel.IsVisible());
    vm.OnMouseMove(kAtX + 110, kAtY - 45);
    Step();
    vm.OnMButtonUp(kAtX + 110, kAtY - 45);
    EXPECT_TRUE(wheel.IsVisible());
    // The same offset from the cursor as before the pan: (-10, -5).
    EXPECT_EQ(wheel.GetCenter(), Point2(kAtX + 100, kAtY - 50));
}

TEST_F(ViewManagerWheel, CursorIsTheOpenWheelsMenuCursor) {
    wheel.SetKind(4);  // mini, 64 pixels: no cursor over it
    vm.Draw();
    renderer.SetCursor(kCursorNone);
    EXPECT_TRUE(vm.UpdateCursor());
    wheel.SetKind(2);
    renderer.SetCursor(kCursorArrow);
    EXPECT_FALSE(vm.UpdateCursor());
}

TEST_F(ViewManagerWheel, ClosedWheelLetsTheMiddleButtonAlone) {
    wheel.SetKind(kHelmringClosed);
    EXPECT_FALSE(vm.OnMButtonDown(kAtX, kAtY));
    EXPECT_FALSE(vm.OnLButtonDown(kAtX, kAtY));
    vm.OnLButtonUp(kAtX, kAtY);
    EXPECT_EQ(camera.setCameraCount, 0);
}

TEST_F(ViewManagerWheel, ANavigationBarKeepsTheBalloonAway) {
    RecordingNavigationBar bar;
    Helmring other;
    ViewManager withBar;  // detaches both when it goes, so it goes first
    withBar.SetCameraOperations(&camera);
    withBar.SetRenderer(&renderer);
    withBar.SetNavigationBar(&bar);
    withBar.SetHelmring(&other);
    withBar.Initialize();
    EXPECT_TRUE(other.GetParameters().neverShowBalloon);
    EXPECT_EQ(other.GetBalloon(), nullptr);
    withBar.Shutdown();
}

}  // namespace
}  // namespace Navora::testing
