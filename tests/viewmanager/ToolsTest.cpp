// Tool registration and selection, and the cube drag as a sequence of frames.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/CameraOperations.h"
#include "viewmanager/ViewManagerFixture.h"

namespace Navora::testing {
namespace {

using Fixture = ViewManagerFixture;

// A refused call must leave other unowned, since the same pointer is registered under id 8
// afterwards. That accepted call is what hands the object over to the view manager.
TEST_F(Fixture, RegisterToolRefusesIdZeroNullTakenIdAndASecondOwner) {
    auto* other = new RecordingTool();
    EXPECT_FALSE(vm.RegisterTool(0, other));
    EXPECT_FALSE(vm.RegisterTool(3, nullptr));
    EXPECT_FALSE(vm.RegisterTool(7, other));  // taken
    EXPECT_FALSE(vm.RegisterTool(9, tool));   // already owned under id 7
    ASSERT_TRUE(vm.RegisterTool(8, other));
    EXPECT_EQ(vm.GetRegisteredTool(8), other);
}

TEST_F(Fixture, RegisterToolHandsOverTheCollaborators) {
    auto* other = new RecordingTool();
    ASSERT_TRUE(vm.RegisterTool(8, other));
    EXPECT_EQ(other->GetCameraOperations(), &camera);
    EXPECT_EQ(other->GetRenderer(), &renderer);
    EXPECT_EQ(other->GetHistory(), wheel.GetHistory());
    EXPECT_EQ(other->GetPivotBall(), vm.GetPivotBall());
    EXPECT_NE(vm.GetPivotBall(), nullptr);
}

// The selected tool cannot be taken out, so the selection goes to 0, meaning no tool, before id 7
// is asked for again.
TEST_F(Fixture, UnregisterToolRefusesTheSelectedAndUnknownIds) {
    EXPECT_EQ(vm.UnregisterTool(7), nullptr);  // selected
    EXPECT_EQ(vm.UnregisterTool(99), nullptr);
    EXPECT_EQ(vm.UnregisterTool(0), nullptr);
    ASSERT_TRUE(vm.SelectTool(0));
    // Ownership comes back to the test here. The tool is destroyed when back goes out of scope,
    // and the fixture's raw pointer must not be used after that.
    std::unique_ptr<Tool> back = vm.UnregisterTool(7);
    EXPECT_EQ(back.get(), tool);
    EXPECT_EQ(vm.GetRegisteredTool(7), nullptr);
    EXPECT_FALSE(vm.SelectTool(7));
}

// SetUp clears the log after selecting tool 7, so an empty log means the repeated call sent the
// bar no check events.
TEST_F(Fixture, SelectingTheSelectedIdTellsNobody) {
    EXPECT_TRUE(vm.SelectTool(7));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(vm.GetSelectedToolId(), 7);
}

TEST_F(Fixture, UnknownIdIsRefusedAndChangesNothing) {
    const int redraws = camera.updateViewCount;
    EXPECT_FALSE(vm.SelectTool(99));
    EXPECT_FALSE(vm.SelectTool(-1));
    EXPECT_EQ(vm.GetSelectedToolId(), 7);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(camera.updateViewCount, redraws);
}

// Comparing the whole vector fixes the order too: the old button goes off before the new one comes
// on. The switch as a whole asks for one redraw.
TEST_F(Fixture, SwitchingToolsUnchecksTheOldAndChecksTheNew) {
    ASSERT_TRUE(vm.RegisterTool(8, new RecordingTool()));
    const int redraws = camera.updateViewCount;
    EXPECT_TRUE(vm.SelectTool(8));
    EXPECT_EQ(log, (std::vector<std::string>{"bar:check 7 off", "bar:check 8 on"}));
    EXPECT_EQ(vm.GetSelectedToolId(), 8);
    EXPECT_EQ(camera.updateViewCount, redraws + 1);
}

TEST_F(Fixture, AnEngagedToolCannotBeSwitchedAway) {
    ASSERT_TRUE(vm.RegisterTool(8, new RecordingTool()));
    tool->SetEngaged(true);
    EXPECT_FALSE(vm.SelectTool(8));
    EXPECT_FALSE(vm.SelectTool(0));
    EXPECT_EQ(vm.GetSelectedToolId(), 7);
    EXPECT_TRUE(log.empty());
}

TEST_F(Fixture, OpeningTheWheelDeselectsTheTool) {
    wheel.SetKind(4);
    EXPECT_EQ(vm.GetSelectedToolId(), 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "bar:check 7 off"), log.end());
}

// Opening the wheel clears the selection, so the last check makes sure that closing it here leaves
// the newly selected tool in place.
TEST_F(Fixture, SelectingAToolClosesAnOpenWheel) {
    wheel.SetKind(2);  // deselects tool 7
    ASSERT_EQ(vm.GetSelectedToolId(), 0);
    EXPECT_TRUE(vm.SelectTool(7));
    EXPECT_EQ(wheel.GetKind(), kHelmringClosed);
    EXPECT_EQ(vm.GetSelectedToolId(), 7);
}

TEST_F(Fixture, DeleteToolsClearsTheSelection) {
    vm.DeleteTools();
    EXPECT_EQ(vm.GetSelectedToolId(), 0);
    EXPECT_EQ(vm.GetRegisteredTool(7), nullptr);
    log.clear();
    vm.OnMouseMove(1, 1);
    EXPECT_EQ(log.back(), "story:move");  // no tool at the end of the chain any more
    // DeleteTools destroyed the tool, so the fixture's pointer is dropped with it.
    tool = nullptr;
}

// ---- the cube drag, frame by frame ----

TEST_F(Fixture, CubeDragShowsThePivotBallAndOrbitCursorThenHidesThem) {
    cube.rec.claims = {"move"};
    cube.SetNear(true);
    EXPECT_FALSE(vm.OnLButtonDown(750, 550));  // nobody claims the press itself
    ASSERT_TRUE(vm.OnMouseMove(752, 553));  // the cube reports a drag
    EXPECT_TRUE(vm.IsCubeDragging());
    EXPECT_TRUE(vm.GetPivotBall()->IsVisible());
    EXPECT_EQ(vm.GetPivotBall()->GetLabelTextId(), 41);
    // The cube got the cursor with y counted from the top: 600 - 553 - 1.
    EXPECT_EQ(cube.cursorPositions.back(), (std::pair<int, int>(752, 46)));

    renderer.appliedCursors.clear();
    vm.Draw();
    EXPECT_EQ(renderer.appliedCursors, std::vector<int>{kCursorOrbit});

    // The cube still claims moves, so the drag goes on away from it; just the cursor changes, from
    // the orbit one to kCursorNone.
    cube.SetNear(false);  // the cursor left the cube
    vm.OnMouseMove(500, 300);
    renderer.appliedCursors.clear();
    vm.Draw();
    EXPECT_EQ(renderer.appliedCursors, std::vector<int>{kCursorNone});

    renderer.appliedCursors.clear();
    renderer.cursorPositions.clear();
    log.clear();
    cube.rec.claims.clear();  // released: the cube no longer reports a drag
    vm.OnLButtonUp(500, 300);
    EXPECT_FALSE(vm.IsCubeDragging());
    EXPECT_FALSE(vm.GetPivotBall()->IsVisible());
    // The system cursor goes back to the press, the arrow returns, wheel and cube hear a move
    // there, and the wheel learns the cube's state.
    EXPECT_EQ(renderer.cursorPositions, (std::vector<std::pair<int, int>>{{750, 550}}));
    EXPECT_EQ(renderer.appliedCursors, std::vector<int>{kCursorArrow});
    EXPECT_NE(std::find(log.begin(), log.end(), "wheel:move"), log.end());
    EXPECT_EQ(log.back(), "cube:move");
    // Same flip as above with the press position: 600 - 550 - 1 = 49.
    EXPECT_EQ(cube.cursorPositions.back(), (std::pair<int, int>(750, 49)));
    EXPECT_TRUE(wheel.CubeIdle());
    EXPECT_TRUE(wheel.CubeNotDragging());
}

// The drag starts from a claimed move with no press before it. The widgets are not told of the
// unpaired release, yet the drag state and the ball must still be cleared.
TEST_F(Fixture, ReleaseWithoutPressReachesNoWidgetButEndsACubeDrag) {
    cube.rec.claims = {"move"};
    cube.SetNear(true);
    ASSERT_TRUE(vm.OnMouseMove(752, 553));
    ASSERT_TRUE(vm.IsCubeDragging());
    log.clear();
    EXPECT_FALSE(vm.OnLButtonUp(752, 553));
    EXPECT_FALSE(vm.IsCubeDragging());
    EXPECT_FALSE(vm.GetPivotBall()->IsVisible());
    // A search for ":up" also matches ":update", which tools log when a frame is drawn, so no Draw
    // may come between the clear and this loop.
    for (const std::string& entry : log) EXPECT_EQ(entry.find(":up"), std::string::npos) << entry;
}

// The cube stays near up to the release, unlike in the drag that ended away from it, so the cursor
// is not sent back to the press at (750, 550).
TEST_F(Fixture, ACursorThatStaysOnTheCubeIsNotMovedBack) {
    cube.rec.claims = {"move"};
    cube.SetNear(true);
    vm.OnLButtonDown(750, 550);
    vm.OnMouseMove(752, 553);
    vm.OnMouseMove(754, 556);
    renderer.cursorPositions.clear();
    vm.OnLButtonUp(754, 556);
    EXPECT_TRUE(renderer.cursorPositions.empty());
}

// ---- the cursor of a frame ----

struct CursorCase {
    const char* name;
    int toolCursor;
    int cubeHover;  // hovered index of the cube
    bool cubeNear;
    int expected;  // -1: nothing applied
};

class FrameCursor : public Fixture, public ::testing::WithParamInterface<CursorCase> {};

// At most one cursor may reach the renderer per frame. With the tool asking for pan and cube
// region 3 hovered, just the pointer is applied.
TEST_P(FrameCursor, LastRequestOfTheFrameWins) {
    const CursorCase& c = GetParam();
    tool->SetCursorId(c.toolCursor);
    cube.SetHovered(c.cubeHover);
    cube.SetNear(c.cubeNear);
    renderer.appliedCursors.clear();
    vm.Draw();
    if (c.expected < 0) {
        EXPECT_TRUE(renderer.appliedCursors.empty());
    } else {
        EXPECT_EQ(renderer.appliedCursors, std::vector<int>{c.expected});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameCursor,
    ::testing::Values(CursorCase{"FreePointerTakesTheToolCursor", kCursorPan, -1, false, kCursorPan},
                      CursorCase{"ToolThatKeepsTheCursor", kCursorKeep, -1, false, -1},
                      CursorCase{"OverTheCubeArrowThenPointer", kCursorPan, 3, true, kCursorPointer},
                      CursorCase{"OverTheCubeWithoutRegion", kCursorPan, -1, true, kCursorArrow},
                      CursorCase{"CompassIsNoCubeRegion", kCursorPan, 30, true, kCursorArrow}),
    [](const auto& info) { return info.param.name; });

// The tool keeps the cursor, so the arrow in the second frame cannot come from it; it has to come
// from leaving the cube while the pointer is still set.
TEST_F(Fixture, PointerCursorGoesBackToTheArrowWhenTheCubeIsLeft) {
    tool->SetCursorId(kCursorKeep);
    cube.SetHovered(25);
    vm.Draw();
    ASSERT_EQ(renderer.GetCursor(), kCursorPointer);
    cube.SetHovered(-1);
    renderer.appliedCursors.clear();
    vm.Draw();
    EXPECT_EQ(renderer.appliedCursors, std::vector<int>{kCursorArrow});
}

// The three temporary tools update before the selected one, and tools before any widget draws. The
// toolbars come last, in the order they were appended.
TEST_F(Fixture, DrawOrderAndHeldCursor) {
    vm.Draw();
    const std::vector<std::string> expected = {"orbitT:update", "panT:update", "zoomT:update",
                                               "tool:update",   "wheel:draw",  "cube:draw",
                                               "story:draw",    "bar:draw",    "tb1:draw",
                                               "tb2:draw"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(wheel.GetMayShow());
    EXPECT_TRUE(wheel.GetMayUse());
}

// The cube just has the cursor near it here, with no drag under way, while the storyboard plays.
TEST_F(Fixture, WheelMayNotBeUsedWhileTheCubeDragsOrTheStoryboardPlays) {
    cube.SetNear(true);
    story.SetPlaying(true);
    vm.Draw();
    EXPECT_FALSE(wheel.GetMayShow());
    EXPECT_FALSE(wheel.GetMayUse());
}

// The record is cleared after SetCursor, so the one entry expected comes from UpdateCursor itself.
// With the wheel open even the zoom cursor gives false.
TEST_F(Fixture, UpdateCursorReappliesAnythingButTheArrow) {
    EXPECT_FALSE(vm.UpdateCursor());  // the arrow
    renderer.SetCursor(kCursorZoom);
    renderer.appliedCursors.clear();
    EXPECT_TRUE(vm.UpdateCursor());
    EXPECT_EQ(renderer.appliedCursors, std::vector<int>{kCursorZoom});
    wheel.SetKind(2);  // an open wheel's menu shows the arrow
    renderer.SetCursor(kCursorZoom);
    EXPECT_FALSE(vm.UpdateCursor());
}

}  // namespace
}  // namespace Navora::testing
