// The built-in tools as a host reaches them through the exported functions: registration under
// the fixed ids, selection under the view manager's rules, the wheel handed over in view
// pixels, and the wheel zoom's busy state, on a real engine; neutral answers without one.
#include <gtest/gtest.h>

#include <limits>
#include <typeinfo>

#include "engine/NavoraInstance.h"
#include "navora/NavoraTools.h"
#include "support/RealEngine.h"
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
