// The view manager's real temporary tools and a registered orbit tool, driven by host events.
#include <gtest/gtest.h>

#include <cmath>

#include "support/FakeCameraOperations.h"
#include "support/ManualClockFixture.h"
#include "support/RecordingRenderer.h"
#include "support/RecordingWidgets.h"
#include "tools/MouseWheelZoomTool.h"
#include "tools/OrbitTool.h"
#include "tools/PivotBall.h"
#include "viewmanager/ViewManager.h"

namespace Navora::testing {
namespace {

class ViewManagerTools : public ManualClockTest {
protected:
    void SetUp() override {
        camera.GetCamera(camera.GetCameraFrame());
        vm.SetCameraOperations(&camera);
        vm.SetRenderer(&renderer);
        vm.SetHelmring(&wheel);
        ASSERT_TRUE(vm.Initialize());
        vm.SetViewSize(800, 600);
    }
    void TearDown() override { vm.Shutdown(); }

    // The angle between the eye's offsets from the pivot before and after.
    double TurnAngle(const CameraFrame& before) {
        const Vector3 a = before.eye - before.pivot;
        const Vector3 b = camera.hostCamera.eye - camera.hostCamera.pivot;
        return std::acos(Dot(a, b) / (Length(a) * Length(b)));
    }

    FakeCameraOperations camera;
    RecordingRenderer renderer;
    RecordingHelmring wheel;
    ViewManager vm;
};

TEST_F(ViewManagerTools, ARegisteredOrbitToolTurnsTheViewByTheOrbitSpeed) {
    ASSERT_TRUE(vm.RegisterTool(5, new OrbitTool()));
    ASSERT_TRUE(vm.SelectTool(5));
    const CameraFrame start = camera.hostCamera;
    ASSERT_TRUE(vm.OnLButtonDown(400, 300));
    EXPECT_TRUE(vm.GetPivotBall()->IsVisible());
    vm.OnMouseMove(440, 300);
    camera.Tick();
    // 40 of 800 pixels at orbit speed 5: 0.25 radians.
    EXPECT_NEAR(TurnAngle(start), 40.0 / 800.0 * 5.0, 1e-9);
    vm.OnMouseMove(360, 300);
    camera.Tick();
    // Absolute from the press: 40 pixels the other way is the same angle.
    EXPECT_NEAR(TurnAngle(start), 0.25, 1e-9);
    vm.OnLButtonUp(360, 300);
    EXPECT_FALSE(vm.GetPivotBall()->IsVisible());
    EXPECT_FALSE(camera.IsOperationActive(kOrbitOperation));
}

TEST_F(ViewManagerTools, ShiftAndTheMiddleButtonOrbitWhileTheWheelIsOpen) {
    wheel.SetKind(2);
    const CameraFrame start = camera.hostCamera;
    vm.OnKeyDown(0);
    vm.OnMouseMove(400, 300);
    ASSERT_TRUE(vm.OnMButtonDown(400, 300));
    ASSERT_TRUE(vm.IsTempOrbitActive());
    vm.OnMouseMove(400, 380);
    camera.Tick();
    // Vertical: 80 of 600 pixels at orbit speed 5 tilt the view by 2/3 radians.
    EXPECT_NEAR(TurnAngle(start), 80.0 / 600.0 * 5.0, 1e-9);
    ASSERT_TRUE(vm.OnMButtonUp(400, 380));
    EXPECT_FALSE(vm.IsTempOrbitActive());
    EXPECT_FALSE(vm.GetTempOrbitTool()->IsEngaged());
}

TEST_F(ViewManagerTools, TheWheelZoomsWhileTheWheelMenuIsOpenAndEndsAfterThePause) {
    wheel.SetKind(2);
    renderer.sceneHit = true;
    renderer.sceneHitPoint = {0.0, 0.0, 0.0};
    vm.OnMouseMove(400, 300);
    ASSERT_TRUE(vm.OnMouseWheel(400, 300, 120));
    ASSERT_TRUE(vm.IsTempZoomActive());
    camera.Tick();
    // One notch: 4 pixels, zoomBase^4 on the distance 10 to the point under the cursor.
    EXPECT_NEAR(Length(camera.hostCamera.eye), 10.0 / std::pow(1.015, 4), 1e-9);
    vm.Draw();
    EXPECT_TRUE(vm.IsTempZoomActive());
    clock.Advance(500);
    vm.Draw();  // half a second after the notch: the zoom ends and the wheel comes back
    EXPECT_FALSE(vm.IsTempZoomActive());
    EXPECT_FALSE(vm.GetTempZoomTool()->IsEngaged());
    EXPECT_FALSE(camera.IsOperationActive(kZoomOperation));
}

TEST_F(ViewManagerTools, TheMiddleButtonPansWhileTheWheelIsOpen) {
    wheel.SetKind(2);
    renderer.sceneHit = true;
    renderer.sceneHitPoint = {0.0, 0.0, 0.0};
    vm.OnMouseMove(400, 300);
    ASSERT_TRUE(vm.OnMButtonDown(400, 300));
    ASSERT_TRUE(vm.IsTempPanActive());
    vm.OnMouseMove(480, 300);
    camera.Tick();
    // The scene point under the press follows the cursor: 80 of 800 pixels of the view's
    // width 2 · 10 · tan 30° at its depth, the eye moving the other way.
    EXPECT_NEAR(camera.hostCamera.eye.x, -0.1 * 20.0 * std::tan(30.0 * kDegToRad), 1e-9);
    ASSERT_TRUE(vm.OnMButtonUp(480, 300));
    EXPECT_FALSE(vm.IsTempPanActive());
    EXPECT_FALSE(camera.IsOperationActive(kPanOperation));
}

}  // namespace
}  // namespace Navora::testing
