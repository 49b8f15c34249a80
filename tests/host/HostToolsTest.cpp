// The built-in tools as a host reaches them through the exported functions: registration under
// the fixed ids, selection under the view manager's rules, the wheel handed over in view
// pixels, and the wheel zoom's busy state, on a real engine; neutral answers without one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/NavoraInstance.h"
#include "navora/NavoraTools.h"
#include "support/RealEngine.h"
#include "motion/FlyOperation.h"
#include "tools/LookAtTool.h"
#include "tools/LookMoveTool.h"
#include "tools/LookTool.h"
#include "tools/MouseWheelZoomTool.h"
#include "tools/OrbitTool.h"
#include "tools/PanTool.h"
#include "tools/RectZoomTool.h"
#include "tools/WalkTool.h"
#include "tools/ZoomTool.h"
#include "viewmanager/ViewManager.h"

namespace Navora {
namespace {

using testing::RealEngine;

// A tool that keeps the last wheel turn it was given and takes it.
class WheelProbe : public Tool {
public:
    bool OnMouseWheel(int px, int py, int d) override {
        x = px, y = py, delta = d, ++calls;
        return true;
    }
    int x = 0, y = 0, delta = 0, calls = 0;
};

constexpr int kProbeId = kNavoraToolCount;  // no built-in tool has it

TEST(HostTools, EveryFunctionIsNeutralWithoutAnAttachedEngine) {
    NavoraInstance detached;  // never attached: no view manager
    for (INavoraEngine* engine : {static_cast<INavoraEngine*>(nullptr), static_cast<INavoraEngine*>(&detached)}) {
        EXPECT_FALSE(NavoraRegisterTools(engine));
        EXPECT_FALSE(NavoraSelectTool(engine, kNavoraToolOrbit));
        EXPECT_EQ(NavoraGetSelectedTool(engine), kNavoraToolNone);
        EXPECT_EQ(NavoraGetToolState(engine, kNavoraToolOrbit), 0);
        EXPECT_FALSE(NavoraToolMouseWheel(engine, 10, 10, 120));
        EXPECT_FALSE(NavoraToolPlusKey(engine, true));
    }
}

TEST(HostTools, RegistrationFillsEveryFreeIdWithItsBuiltInTool) {
    RealEngine rig;
    ViewManager* vm = rig.engine.GetViewManager();
    ASSERT_NE(vm, nullptr);
    // An id the host filled first keeps its tool.
    auto* own = new WheelProbe();
    ASSERT_TRUE(vm->RegisterTool(kNavoraToolPan, own));
    EXPECT_EQ(NavoraGetToolState(&rig.engine, kNavoraToolOrbit), 0);
    ASSERT_TRUE(NavoraRegisterTools(&rig.engine));
    const struct {
        int id;
        const std::type_info& type;
    } table[] = {{kNavoraToolOrbit, typeid(OrbitTool)},       {kNavoraToolPan, typeid(WheelProbe)},
                 {kNavoraToolZoom, typeid(ZoomTool)},         {kNavoraToolRectZoom, typeid(RectZoomTool)},
                 {kNavoraToolWheelZoom, typeid(MouseWheelZoomTool)}, {kNavoraToolLook, typeid(LookTool)},
                 {kNavoraToolLookMove, typeid(LookMoveTool)},     {kNavoraToolLookAt, typeid(LookAtTool)},
                 {kNavoraToolWalk, typeid(WalkTool)}};
    for (const auto& row : table) {
        const Tool* tool = vm->GetRegisteredTool(row.id);
        ASSERT_NE(tool, nullptr) << row.id;
        EXPECT_EQ(typeid(*tool), row.type) << row.id;
        EXPECT_EQ(NavoraGetToolState(&rig.engine, row.id), kNavoraToolRegistered) << row.id;
    }
    EXPECT_EQ(vm->GetRegisteredTool(kNavoraToolPan), own);
    // The height and roll drags have tools of their own, one under each id.
    for (int id : {kNavoraToolHeight, kNavoraToolRoll}) {
        EXPECT_EQ(NavoraGetToolState(&rig.engine, id), kNavoraToolRegistered) << id;
    }
    EXPECT_NE(vm->GetRegisteredTool(kNavoraToolHeight), vm->GetRegisteredTool(kNavoraToolRoll));
    // Again: nothing is replaced and the selection stays.
    ASSERT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolZoom));
    const Tool* orbit = vm->GetRegisteredTool(kNavoraToolOrbit);
    EXPECT_TRUE(NavoraRegisterTools(&rig.engine));
    EXPECT_EQ(vm->GetRegisteredTool(kNavoraToolOrbit), orbit);
    EXPECT_EQ(NavoraGetSelectedTool(&rig.engine), kNavoraToolZoom);
}

TEST(HostTools, AnEngagedToolKeepsTheSelectionUntilItsRelease) {
    RealEngine rig;
    ASSERT_TRUE(NavoraRegisterTools(&rig.engine));
    EXPECT_EQ(NavoraGetSelectedTool(&rig.engine), kNavoraToolNone);
    EXPECT_FALSE(NavoraSelectTool(&rig.engine, 42));  // no tool there
    ASSERT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolPan));
    EXPECT_EQ(NavoraGetSelectedTool(&rig.engine), kNavoraToolPan);
    // The middle of the 400 x 300 view, away from the cube in its corner.
    rig.engine.OnLButtonDown(200, 150);
    EXPECT_EQ(NavoraGetToolState(&rig.engine, kNavoraToolPan), kNavoraToolRegistered | kNavoraToolEngaged);
    EXPECT_FALSE(NavoraSelectTool(&rig.engine, kNavoraToolOrbit));
    EXPECT_EQ(NavoraGetSelectedTool(&rig.engine), kNavoraToolPan);
    rig.engine.OnLButtonUp(210, 150);
    EXPECT_EQ(NavoraGetToolState(&rig.engine, kNavoraToolPan) & kNavoraToolEngaged, 0);
    EXPECT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolOrbit));
    EXPECT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolNone));
    EXPECT_EQ(NavoraGetSelectedTool(&rig.engine), kNavoraToolNone);
}

TEST(HostTools, TheWheelReachesTheSelectedToolWithRowsCountedFromTheBottom) {
    RealEngine rig;
    auto* probe = new WheelProbe();
    ASSERT_TRUE(rig.engine.GetViewManager()->RegisterTool(kProbeId, probe));
    ASSERT_TRUE(NavoraSelectTool(&rig.engine, kProbeId));
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The view is 300 rows high: window row y is view row 300 - y, kept within int.
    const struct {
        int x, y, viewY;
    } table[] = {{10, 100, 200}, {0, 300, 0}, {5, -50, 350}, {7, kMin, kMax}, {7, kMax, 300 - kMax}};
    for (const auto& row : table) {
        EXPECT_TRUE(NavoraToolMouseWheel(&rig.engine, row.x, row.y, -240));
        EXPECT_EQ(probe->x, row.x);
        EXPECT_EQ(probe->y, row.viewY) << row.y;
        EXPECT_EQ(probe->delta, -240);
    }
    EXPECT_EQ(probe->calls, 5);
}

TEST(HostTools, TheWheelZoomStaysBusyForItsHalfSecondPause) {
    RealEngine rig;
    ASSERT_TRUE(NavoraRegisterTools(&rig.engine));
    ASSERT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolWheelZoom));
    const Q3DCamera before = rig.view.camera;
    ASSERT_TRUE(NavoraToolMouseWheel(&rig.engine, 200, 150, 120));
    auto running = [&] {
        return (NavoraGetToolState(&rig.engine, kNavoraToolWheelZoom) & (kNavoraToolEngaged | kNavoraToolBusy)) != 0;
    };
    // Frames 16 ms apart, each one drawn (the tool updates in drawn frames only). The tool ends
    // its zoom once 0.5 s have passed since the notch: running after 25 frames (0.4 s), over
    // after 38 (0.608 s).
    auto frame = [&] {
        rig.clock.Advance(16);
        rig.engine.Invalidate();
        rig.engine.Update(0, false, 0);
    };
    for (int i = 0; i < 25; ++i) frame();
    EXPECT_TRUE(running());
    for (int i = 0; i < 13; ++i) frame();
    EXPECT_FALSE(running());
    EXPECT_FALSE(rig.view.camera == before);
    EXPECT_EQ(rig.CameraFault(), "");
}

}  // namespace
}  // namespace Navora

namespace Navora {
namespace {

using testing::RealEngine;

// Position and target of the host camera.
struct HostPose {
    float eye[3];
    float target[3];
};

HostPose PoseOf(const Q3DCamera& camera) {
    HostPose pose{};
    camera.getPosition(pose.eye);
    camera.getTarget(pose.target);
    return pose;
}

// Through the engine as a host drives it: the look tool turns the view right for a drag to the
// right, and the walk tool walks forward with the cursor above its centre (view (200, 60) of
// the 400 x 300 view, window row 240).
TEST(HostTools, TheLookAndWalkToolsMoveTheHostCamera) {
    {
        RealEngine rig;
        ASSERT_TRUE(NavoraRegisterTools(&rig.engine));
        ASSERT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolLook));
        rig.engine.OnLButtonDown(200, 150);
        rig.engine.OnMouseMove(300, 150);
        rig.RunFrames(0.3);
        rig.engine.OnLButtonUp(300, 150);
        const HostPose pose = PoseOf(rig.view.camera);
        EXPECT_GT(pose.target[0] - pose.eye[0], 0.1f);
        EXPECT_FLOAT_EQ(pose.eye[2], 5.0f);
        EXPECT_EQ(rig.CameraFault(), "");
    }
    {
        RealEngine rig;
        ASSERT_TRUE(NavoraRegisterTools(&rig.engine));
        ASSERT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolWalk));
        rig.engine.OnLButtonDown(200, 150);
        EXPECT_NE(NavoraGetToolState(&rig.engine, kNavoraToolWalk) & kNavoraToolEngaged, 0);
        rig.engine.OnMouseMove(200, 140);
        rig.RunFrames(1.0);
        rig.engine.OnLButtonUp(200, 140);
        // About a second at 70 / 300 of the view past the dead zone over a ramp of 1/4 (a speed
        // of 0.99 scene scales per second): forward, between half and all of a scene scale.
        const double scale = rig.engine.GetCameraOperations().GetParametersConst().sceneScale;
        const double walked = 5.0 - PoseOf(rig.view.camera).eye[2];
        EXPECT_GT(walked, 0.5 * scale);
        EXPECT_LT(walked, 1.0 * scale);
        EXPECT_EQ(NavoraGetToolState(&rig.engine, kNavoraToolWalk) & kNavoraToolEngaged, 0);
        EXPECT_EQ(rig.CameraFault(), "");
    }
}

}  // namespace
}  // namespace Navora

namespace Navora {
namespace {

using testing::RealEngine;

double Angle(const float* a, const float* b) {
    const double d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    return std::acos(std::fmax(-1.0, std::fmin(1.0, d / (la * lb))));
}

// The height tool: a drag upward (window rows decreasing) raises the eye along the up axis, the
// view keeps its direction, and a drag back down lowers it again.
TEST(HostTools, TheHeightToolRaisesTheEyeForADragUpward) {
    RealEngine rig;
    ASSERT_TRUE(NavoraRegisterTools(&rig.engine));
    ASSERT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolHeight));
    rig.engine.OnLButtonDown(200, 200);
    EXPECT_NE(NavoraGetToolState(&rig.engine, kNavoraToolHeight) & kNavoraToolEngaged, 0);
    for (int y = 190; y >= 150; y -= 10) {
        rig.engine.OnMouseMove(200, y);
        rig.RunFrames(0.1);
    }
    float eye[3], target[3];
    rig.view.camera.getPosition(eye);
    rig.view.camera.getTarget(target);
    EXPECT_GT(eye[1], 0.01f);
    EXPECT_FLOAT_EQ(eye[0], 0.0f);
    EXPECT_FLOAT_EQ(eye[2], 5.0f);
    EXPECT_FLOAT_EQ(target[1] - eye[1], 0.0f);  // still level: the target rose with the eye
    const float raised = eye[1];
    for (int y = 160; y <= 200; y += 10) {
        rig.engine.OnMouseMove(200, y);
        rig.RunFrames(0.1);
    }
    rig.engine.OnLButtonUp(200, 200);
    rig.view.camera.getPosition(eye);
    EXPECT_LT(eye[1], raised);
    EXPECT_EQ(NavoraGetToolState(&rig.engine, kNavoraToolHeight) & kNavoraToolEngaged, 0);
    EXPECT_EQ(rig.CameraFault(), "");
}

// The roll tool: a drag a quarter of the 400 pixel view to the right turns the up vector by a
// quarter of the roll speed (5 radians for the view's width) about the viewing axis, which
// stays where it was.
TEST(HostTools, TheRollToolTurnsTheViewAboutItsAxis) {
    RealEngine rig;
    ASSERT_TRUE(NavoraRegisterTools(&rig.engine));
    ASSERT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolRoll));
    rig.engine.OnLButtonDown(200, 150);
    rig.engine.OnMouseMove(300, 150);
    rig.RunFrames(0.3);
    rig.engine.OnLButtonUp(300, 150);
    float up[3], eye[3], target[3];
    rig.view.camera.getUpVector(up);
    rig.view.camera.getPosition(eye);
    rig.view.camera.getTarget(target);
    const float before[3] = {0.0f, 1.0f, 0.0f};
    EXPECT_NEAR(Angle(up, before), 5.0 * 100.0 / 400.0, 1e-3);
    const float view[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    const float axis[3] = {0.0f, 0.0f, -1.0f};
    EXPECT_NEAR(Angle(view, axis), 0.0, 1e-3);
    EXPECT_NEAR(up[2], 0.0f, 1e-5f);  // turned within the view plane
    EXPECT_EQ(rig.CameraFault(), "");
}

// The plus keys reach the walk tool a host selected through NavoraToolPlusKey (the engine's own
// key handling gives them to the wheel): the fast-walk flag follows the key.
TEST(HostTools, ThePlusKeyReachesTheWalkTool) {
    RealEngine rig;
    ASSERT_TRUE(NavoraRegisterTools(&rig.engine));
    ASSERT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolWalk));
    FlyOperation probe;
    probe.SetFastMode(false);
    rig.engine.OnLButtonDown(200, 150);
    EXPECT_TRUE(NavoraToolPlusKey(&rig.engine, true));
    EXPECT_TRUE(probe.IsFastMode());
    EXPECT_TRUE(NavoraToolPlusKey(&rig.engine, false));
    EXPECT_FALSE(probe.IsFastMode());
    rig.engine.OnLButtonUp(200, 150);
    // Without a walk the walk tool has no fly operation to tell.
    EXPECT_FALSE(NavoraToolPlusKey(&rig.engine, true));
    EXPECT_FALSE(probe.IsFastMode());
}

// The wheel settings' walk speed (in tenths) reaches the walk tool a host selected: the same
// walk goes three times as far at 30 tenths as at the default 10, every step being the speed
// times the scene scale.
TEST(HostTools, TheWalkSpeedOfTheWheelSettingsScalesTheWalk) {
    auto walked = [](int tenths) {
        RealEngine rig;
        CHelmringParams params;
        rig.engine.GetHelmringParams(params);
        params.factorTenths = tenths;
        rig.engine.SetHelmringParams(params);
        EXPECT_TRUE(NavoraRegisterTools(&rig.engine));
        EXPECT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolWalk));
        rig.engine.OnLButtonDown(200, 150);
        rig.engine.OnMouseMove(200, 140);
        rig.RunFrames(1.0);
        rig.engine.OnLButtonUp(200, 140);
        float eye[3];
        rig.view.camera.getPosition(eye);
        return 5.0 - eye[2];
    };
    const double normal = walked(10);
    ASSERT_GT(normal, 0.0);
    // The host camera holds floats: an eye near 5 moved by a few hundredths keeps about four
    // significant digits of the distance.
    EXPECT_NEAR(walked(30) / normal, 3.0, 3e-3);
    // No speed (0 or less) leaves the engine's own.
    EXPECT_NEAR(walked(0) / normal, 1.0, 1e-6);
}

}  // namespace
}  // namespace Navora
