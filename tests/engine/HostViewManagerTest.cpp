// The host view manager: what its overrides add to the base chains, the key map, tool lookup,
// the depth layering after a frame and that the engine makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/HostRenderer.h"
#include "engine/NavoraInstance.h"
#include "navora/NavoraPlatform.h"
#include "engine/VelmontNvViewManager.h"
#include "platform/scene/Database.h"
#include "render/Icons.h"
#include "render/RendererImpl.h"
#include "support/CaseName.h"
#include "support/FakeCameraOperations.h"
#include "support/RecordingRenderer.h"
#include "support/RecordingWidgets.h"
#include "support/ResourcesScope.h"
#include "support/TestHostView.h"

namespace Navora::testing {
namespace {

// The recording cube with a settable hovered button.
class HoverCube : public RecordingFacetor {
public:
    using RecordingFacetor::SetHoveredButton;
};

class HostViewManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        cube.rec = {&log, "cube", {}};
        wheel.rec = {&log, "wheel", {}};
        camera.GetCamera(camera.GetCameraFrame());
        vm.SetCameraOperations(&camera);
        vm.SetRenderer(&renderer);
        vm.SetHelmring(&wheel);
        vm.SetFacetor(&cube);
        ASSERT_TRUE(vm.Initialize());
        vm.SetViewSize(800, 600);
        log.clear();
    }
    void TearDown() override { vm.Shutdown(); }

    EventLog log;
    FakeCameraOperations camera;
    RecordingRenderer renderer;
    HoverCube cube;
    RecordingHelmring wheel;
    VelmontNvViewManager vm;
};

// What lies under the pointer, and whether the right press and release count as handled by
// the rules of the two overrides (regions 0..29 for the press; regions, buttons 0..4, the
// compass 26..57 and the label 5 while the buttons are shown for the release; the open wheel
// for both). No widget in the base chain claims anything here.
struct RightCase {
    std::string name;
    int hoveredIndex;
    int hoveredButton;
    bool cubeEnabled;
    bool buttonsShown;
    int wheelKind;
    bool pressHandled;
    bool releaseHandled;
};

const RightCase kRightCases[] = {
    {"FaceRegion", 4, -1, true, true, 8, true, true},
    {"CornerRegion", 25, -1, true, true, 8, true, true},
    {"CompassLetter", 27, -1, true, true, 8, true, true},
    {"CompassRing", 40, -1, true, true, 8, false, true},
    {"HomeButton", -1, 2, true, true, 8, false, true},
    {"LabelWithButtonsShown", -1, 5, true, true, 8, false, true},
    {"LabelWithButtonsHidden", -1, 5, true, false, 8, false, false},
    {"NothingHovered", -1, -1, true, true, 8, false, false},
    {"DisabledCubeOverFace", 4, 2, false, true, 8, false, false},
    {"OpenWheel", -1, -1, true, true, 2, true, true},
};

class HostRightButton : public HostViewManagerTest, public ::testing::WithParamInterface<RightCase> {};

TEST_P(HostRightButton, PressAndReleaseWidenTheBaseResult) {
    const RightCase& c = GetParam();
    cube.SetHovered(c.hoveredIndex);
    cube.SetHoveredButton(c.hoveredButton);
    cube.GetParameters().enabled = c.cubeEnabled;
    cube.GetParameters().buttonsShown = c.buttonsShown;
    wheel.SetKind(c.wheelKind);
    EXPECT_EQ(vm.OnRButtonDown(700, 500), c.pressHandled);
    EXPECT_EQ(vm.OnRButtonUp(700, 500), c.releaseHandled);
    // The base release ran its chain to the end: nobody in it claimed the release, so the
    // cube and the wheel heard of it.
    EXPECT_NE(std::find(log.begin(), log.end(), "cube:rup"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "wheel:rup"), log.end());
}

INSTANTIATE_TEST_SUITE_P(Host, HostRightButton, ::testing::ValuesIn(kRightCases), CaseName());

// A move near the enabled cube counts as handled only with no button held.
struct MoveCase {
    std::string name;
    bool near;
    bool enabled;
    int buttonHeld;  // 0 none, 1 left, 2 middle, 3 right
    bool handled;
};

const MoveCase kMoveCases[] = {
    {"NearNoButton", true, true, 0, true},
    {"NearLeftHeld", true, true, 1, false},
    {"NearMiddleHeld", true, true, 2, false},
    {"NearRightHeld", true, true, 3, false},
    {"FarNoButton", false, true, 0, false},
    {"NearDisabled", true, false, 0, false},
};

class HostMouseMove : public HostViewManagerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(HostMouseMove, NearTheCubeWithoutButtons) {
    const MoveCase& c = GetParam();
    cube.SetNear(c.near);
    cube.GetParameters().enabled = c.enabled;
    if (c.buttonHeld == 1) vm.OnLButtonDown(700, 500);
    if (c.buttonHeld == 2) vm.OnMButtonDown(700, 500);
    if (c.buttonHeld == 3) vm.OnRButtonDown(700, 500);
    log.clear();
    EXPECT_EQ(vm.OnMouseMove(705, 505), c.handled);
    // The base chain ran whatever the override decided.
    EXPECT_NE(std::find(log.begin(), log.end(), "cube:move"), log.end());
}

INSTANTIATE_TEST_SUITE_P(Host, HostMouseMove, ::testing::ValuesIn(kMoveCases), CaseName());

TEST(HostViewManagerKeys, MapKeyGivesTheSixIndicesAnd13ForTheRest) {
    VelmontNvViewManager vm;
    // Shift, Control, Up, Down, Left, Right map to 0, 1, 3, 4, 6, 5; space, A and an unused
    // code are other keys.
    const int table[][2] = {{16, 0}, {17, 1}, {38, 3}, {40, 4}, {37, 6}, {39, 5}, {32, 13}, {65, 13}, {-1, 13}};
    for (const auto& row : table) EXPECT_EQ(vm.MapKey(row[0]), row[1]) << "virtual key " << row[0];
}

TEST(HostViewManagerTools, GetToolFindsRegisteredToolsOnly) {
    VelmontNvViewManager vm;
    auto* tool = new RecordingTool();
    ASSERT_TRUE(vm.RegisterTool(4, tool));
    EXPECT_EQ(vm.GetTool(4), tool);
    EXPECT_EQ(vm.GetTool(0), nullptr);
    EXPECT_EQ(vm.GetTool(5), nullptr);
}

TEST(HostViewManagerDraw, DrawStartsTheDepthLayeringOfTheRendererAgain) {
    navora::platform::scene::Database db;
    const int viewKey = db.OpenSegment("/view");
    db.CloseSegment();
    TestHostView host;
    host.window.SetClientSize(64, 64);
    HostRenderer renderer(RendererServices{&db, nullptr, nullptr, nullptr});
    ASSERT_TRUE(renderer.Initialize());
    renderer.AttachScene(0, viewKey, &host);
    renderer.SetViewSize(64, 64);
    FakeCameraOperations camera;
    VelmontNvViewManager vm(&renderer);
    vm.SetCameraOperations(&camera);
    vm.SetRenderer(&renderer);
    vm.SetViewSize(64, 64);
    // An icon drawn in an overlay steps the depth below its start of 0.01.
    ASSERT_TRUE(renderer.BeginOverlay(Rect2(32, 32, 32, 32), CameraFrame(), 0));
    ResourceIcon2D icon(172);
    icon.SetSize(4, 4);
    renderer.DrawResourceIcon(&icon);
    renderer.EndOverlay();
    ASSERT_LT(renderer.GetSceneLayer()->DepthBase(), 0.01);
    vm.Draw();
    EXPECT_DOUBLE_EQ(renderer.GetSceneLayer()->DepthBase(), 0.01);
    vm.Shutdown();
    renderer.Shutdown();
}

TEST(HostViewManagerEngine, AttachMakesTheHostViewManager) {
    NavoraInstance engine;  // the shipped parts
    TestHostView view;
    engine.Attach(&view, 1, 2, nullptr);
    EXPECT_NE(dynamic_cast<VelmontNvViewManager*>(engine.GetViewManager()), nullptr);
    engine.Detach();
}

TEST(HostViewManagerEngine, TheEnginesFramesRestartTheDepthLayering) {
    // The wheel the engine attaches builds its kinds from hit images: without the pictures of
    // the resource modules Attach reports the failed initialisation.
    ResourcesScope resources{true};
    ASSERT_TRUE(resources.loaded);
    navora::platform::scene::Database db;
    const int viewKey = db.OpenSegment("/view");
    db.CloseSegment();
    NavoraInstance engine;  // the shipped parts
    NavoraSetEnginePlatform(&engine, &db, nullptr);
    TestHostView view;
    view.window.SetClientSize(64, 64);
    ASSERT_TRUE(engine.Attach(&view, 0, viewKey, nullptr));
    engine.SetViewSize(64, 64);
    auto* renderer = dynamic_cast<RendererImpl*>(engine.GetRenderer());
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->BeginOverlay(Rect2(32, 32, 32, 32), CameraFrame(), 0));
    ResourceIcon2D icon(172);
    icon.SetSize(4, 4);
    renderer->DrawResourceIcon(&icon);
    renderer->EndOverlay();
    ASSERT_LT(renderer->GetSceneLayer()->DepthBase(), 0.01);
    engine.Update(kRedrawFull, false, 0);
    EXPECT_DOUBLE_EQ(renderer->GetSceneLayer()->DepthBase(), 0.01);
    engine.Detach();
}

}  // namespace
}  // namespace Navora::testing
