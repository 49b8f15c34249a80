// The look and look-move tools: invertLook for one drag, arrow-key sliding while looking.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/NavKey.h"
#include "tools/LookMoveTool.h"
#include "tools/LookTool.h"
#include "tools/ToolFixture.h"

namespace Navora {
namespace {

using testing::ToolTest;

struct InvertCase {
    const char* name;
    bool invertLook;  // the parameters' setting before the drag
    bool invert;      // the tool's
};

class LookInvertTest : public ToolTest, public ::testing::WithParamInterface<InvertCase> {};

// A drag 150 rows down the 600-row view pitches by 150 / 600 * lookSpeed (2) = 0.5 radians:
// down normally, up with the tool's `invert`, whatever the parameters held before.
TEST_P(LookInvertTest, TheToolsInvertHoldsForOneDragOnly) {
    const InvertCase& c = GetParam();
    camera.GetParameters().invertLook = c.invertLook;
    LookTool tool;
    tool.SetInvert(c.invert);
    Equip(tool);
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    EXPECT_EQ(camera.GetParametersConst().invertLook, c.invert);
    EXPECT_TRUE(camera.IsOperationActive(kLookOperation));
    EXPECT_TRUE(tool.OnMouseMove(400, 150));  // view rows count upwards: 150 rows down
    Frame(16);
    const Vector3 view = Normalized(camera.hostCamera.target - camera.hostCamera.eye);
    const double pitch = c.invert ? 0.5 : -0.5;
    EXPECT_NEAR(std::sin(pitch), view.y, 1e-9);
    EXPECT_NEAR(-std::cos(pitch), view.z, 1e-9);
    ASSERT_TRUE(tool.OnButtonUp(400, 150));
    EXPECT_EQ(camera.GetParametersConst().invertLook, c.invertLook);
    EXPECT_FALSE(camera.IsOperationActive(kLookOperation));
    EXPECT_FALSE(tool.IsEngaged());
}

INSTANTIATE_TEST_SUITE_P(Settings, LookInvertTest,
                         ::testing::Values(InvertCase{"PlainDrag", false, false},
                                           InvertCase{"InvertedDrag", false, true},
                                           InvertCase{"InvertedSettingPlainDrag", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTest, ASecondPressKeepsTheSavedInvertLook) {
    LookTool tool;
    tool.SetInvert(true);
    Equip(tool);
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    ASSERT_TRUE(tool.OnButtonUp(400, 300));
    EXPECT_FALSE(camera.GetParametersConst().invertLook);
}

TEST_F(ToolTest, TheLookToolRecordsTheFrameBeforeTheDrag) {
    LookTool tool;
    Equip(tool);
    const CameraFrame before = camera.GetCameraFrame();
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    tool.OnMouseMove(600, 300);
    Frame(16);
    ASSERT_TRUE(tool.OnButtonUp(600, 300));
    EXPECT_EQ(history.GetPendingFrame().target, before.target);
}

TEST_F(ToolTest, WithoutCollaboratorsTheLookToolDoesNotEngage) {
    LookTool tool;
    tool.SetCameraOperations(&camera);
    EXPECT_FALSE(tool.OnButtonDown(400, 300));
    EXPECT_FALSE(tool.IsEngaged());
    EXPECT_FALSE(camera.IsOperationActive(kLookOperation));
}

// --- look-move ----------------------------------------------------------------------------

// Up and Right held: the slide operation gets the offset (1000, 1000) from (0, 0), that is
// 1000 / 800 view widths right and 1000 / 600 view heights forward per second.
TEST_F(ToolTest, LookMoveSlidesDiagonallyAndStopsOnReleaseWhileTheLookGoesOn) {
    LookMoveTool tool;
    Equip(tool);
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    EXPECT_TRUE(camera.IsOperationActive(kSlideOperation));
    EXPECT_TRUE(tool.OnKeyDown(NavKey::kUp));
    EXPECT_TRUE(tool.OnKeyDown(NavKey::kRight));
    Frame(0);  // the first tick measures no time
    Frame(100);
    const Vector3 moved = camera.hostCamera.eye;
    EXPECT_NEAR(0.1 * 1000.0 / 800.0, moved.x, 1e-9);
    EXPECT_NEAR(10.0 - 0.1 * 1000.0 / 600.0, moved.z, 1e-9);
    EXPECT_NEAR(0.0, moved.y, 1e-12);

    EXPECT_TRUE(tool.OnKeyUp(NavKey::kUp));
    EXPECT_TRUE(tool.OnKeyUp(NavKey::kRight));
    Frame(100);
    Frame(100);
    EXPECT_NEAR(0.0, Length(camera.hostCamera.eye - moved), 1e-12);
    EXPECT_TRUE(tool.IsEngaged());
    EXPECT_TRUE(camera.IsOperationActive(kLookOperation));

    // The look still turns the view about the moved eye.
    tool.OnMouseMove(600, 300);  // 200 of 800 columns: 0.5 radians right
    Frame(16);
    const Vector3 view = Normalized(camera.hostCamera.target - camera.hostCamera.eye);
    EXPECT_NEAR(std::sin(0.5), view.x, 1e-9);
    EXPECT_NEAR(0.0, Length(camera.hostCamera.eye - moved), 1e-12);

    ASSERT_TRUE(tool.OnButtonUp(600, 300));
    EXPECT_FALSE(camera.IsOperationActive(kSlideOperation));
    EXPECT_FALSE(camera.IsOperationActive(kLookOperation));
}

TEST_F(ToolTest, LookMoveTakesOnlyArrowKeysAndOnlyWhileEngaged) {
    LookMoveTool tool;
    Equip(tool);
    EXPECT_FALSE(tool.OnKeyDown(NavKey::kUp));
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    EXPECT_FALSE(tool.OnKeyDown(NavKey::kPlus));
    EXPECT_TRUE(tool.OnKeyDown(NavKey::kLeft));
    EXPECT_TRUE(tool.OnKeyDown(NavKey::kDown));
    EXPECT_EQ((CursorPosition{-1000, -1000}), camera.GetOperation(kSlideOperation)->Cursor());
    tool.SetMoveSpeed(0.5);
    EXPECT_TRUE(tool.OnKeyUp(NavKey::kDown));
    EXPECT_EQ((CursorPosition{-500, 0}), camera.GetOperation(kSlideOperation)->Cursor());
}

TEST_F(ToolTest, ANewLookMoveDragStartsWithNoArrowHeld) {
    LookMoveTool tool;
    Equip(tool);
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    tool.OnKeyDown(NavKey::kUp);
    ASSERT_TRUE(tool.OnButtonUp(400, 300));  // the key is still held, its release comes later
    ASSERT_TRUE(tool.OnButtonDown(400, 300));
    EXPECT_TRUE(tool.OnKeyDown(NavKey::kRight));
    EXPECT_EQ((CursorPosition{1000, 0}), camera.GetOperation(kSlideOperation)->Cursor());
}

}  // namespace
}  // namespace Navora
