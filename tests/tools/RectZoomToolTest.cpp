// The window zoom: the rectangle in both modes, the shot it plays, cancel and empty rectangles.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "support/CaseName.h"
#include "support/RecordingMotion.h"
#include "tools/RectZoomTool.h"
#include "tools/ToolFixture.h"

namespace Navora::testing {
namespace {

struct Box {
    float left, right, top, bottom;
};

Box BoxOf(const std::array<float, 12>& corners) { return {corners[0], corners[3], corners[1], corners[7]}; }

class RectZoom : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        Equip(tool);
        camera.GetMotionFactory().zoomRect = [this](const PanZoomShotParameters& p) {
            shots.push_back(p);
            return std::make_unique<ScriptedShot>(log, ShotKind::kZoomRect, 2, 0.0);
        };
    }
    void ExpectBox(float left, float right, float top, float bottom) {
        const Box b = BoxOf(tool.GetOutline());
        EXPECT_FLOAT_EQ(b.left, left);
        EXPECT_FLOAT_EQ(b.right, right);
        EXPECT_FLOAT_EQ(b.top, top);
        EXPECT_FLOAT_EQ(b.bottom, bottom);
    }

    // The shot logs into `log` when deleted; it must go before the log does.
    void TearDown() override { camera.StopShot(); }

    RectZoomTool tool;
    MotionLog log;
    std::vector<PanZoomShotParameters> shots;
};

struct RectCase {
    const char* name;
    bool control;
    int x, y;  // cursor after the press at (press x, press y)
    int pressX, pressY;
    Box expected;  // hand computed from the rectangle rules, in an 800 × 600 view
};

class RectShape : public RectZoom, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectShape, SpansTheExpectedRectangle) {
    const RectCase& c = GetParam();
    if (c.control) tool.OnKeyDown(1);
    ASSERT_TRUE(tool.OnButtonDown(c.pressX, c.pressY));
    ASSERT_TRUE(tool.OnMouseMove(c.x, c.y));
    ExpectBox(c.expected.left, c.expected.right, c.expected.top, c.expected.bottom);
    const Box outer = BoxOf(tool.GetOuterOutline());
    EXPECT_FLOAT_EQ(outer.left, c.expected.left - 1.0f);
    EXPECT_FLOAT_EQ(outer.top, c.expected.top + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, RectShape,
    ::testing::Values(
        RectCase{"CornerToCorner", false, 300, 200, 500, 400, {300, 500, 400, 200}},
        // The cursor is clamped to the view: (-50, 900) becomes (0, 600).
        RectCase{"CornerToCornerClampedToTheView", false, -50, 900, 100, 100, {0, 100, 600, 100}},
        // dx 40, dy 10: the aspect 4/3 is below 4, so dy := 40 / (4/3) = 30.
        RectCase{"CentredWithTheViewsAspect", true, 440, 310, 400, 300, {360, 440, 330, 270}},
        // dx 10, dy 30: 4/3 is above 1/3, so dx := 4/3 · 30 = 40.
        RectCase{"CentredWidenedToTheAspect", true, 410, 330, 400, 300, {360, 440, 330, 270}},
        // dx 600, dy 400 → dy 450: wider than the view, so cut to exactly 800 × 600 about the press.
        RectCase{"CentredCutToTheView", true, 700, 500, 100, 100, {-300, 500, 400, -200}}),
    CaseName());

TEST_F(RectZoom, ControlSwitchesTheModeDuringTheDrag) {
    tool.OnButtonDown(400, 300);
    tool.OnMouseMove(440, 310);
    ExpectBox(400, 440, 310, 300);
    tool.OnKeyDown(1);
    EXPECT_EQ(tool.GetRectMode(), RectZoomTool::kCentred);
    ExpectBox(360, 440, 330, 270);
    tool.OnKeyUp(1);
    EXPECT_EQ(tool.GetRectMode(), RectZoomTool::kCornerToCorner);
    ExpectBox(400, 440, 310, 300);
}

TEST_F(RectZoom, ReleasePlaysTheWindowZoomTowardTheScenePoint) {
    renderer.sceneHit = true;
    renderer.sceneHitPoint = {1.0, 2.0, 0.0};
    tool.OnButtonDown(300, 200);
    tool.OnMouseMove(500, 400);
    ASSERT_TRUE(tool.OnButtonUp(500, 400));
    ASSERT_EQ(shots.size(), 1u);
    // Eye (0, 0, 10) looking down -z with up +y: right R = B × U = +x. H = P − E = (1, 2, −10).
    // A 200 × 200 rectangle in an 800 × 600 view: 4/3 < 1 fails, so I = 600 / 200 = 3;
    // forward = Dot(H, B) · (1 − 1/3) = 10 · 2/3.
    EXPECT_DOUBLE_EQ(shots[0].duration, 0.75);
    EXPECT_DOUBLE_EQ(shots[0].right, 1.0);
    EXPECT_DOUBLE_EQ(shots[0].up, 2.0);
    EXPECT_NEAR(shots[0].forward, 20.0 / 3.0, 1e-12);
    EXPECT_EQ(camera.hostCamera.pivot, renderer.sceneHitPoint);
    EXPECT_FALSE(tool.IsEngaged());
    EXPECT_TRUE(tool.IsBusy());
    Frame(16);
    Frame(16);
    tool.Update();
    EXPECT_FALSE(tool.IsBusy());
}

TEST_F(RectZoom, TheOffsetIsSplitAlongTheUpSquareToTheView) {
    // The host camera looks down at 45 degrees from (0, 10, 10) with up +y. Right is +x and the
    // up square to the view is (0, 1, -1) / sqrt 2. The point (1, 0, 0): H = (1, -10, -10),
    // right 1, up (-10 + 10) / sqrt 2 = 0, and Dot(H, B) = 20 / sqrt 2; I = 3 as above.
    camera.hostCamera.eye = {0.0, 10.0, 10.0};
    camera.hostCamera.target = {0.0, 0.0, 0.0};
    camera.hostCamera.up = {0.0, 1.0, 0.0};
    renderer.sceneHit = true;
    renderer.sceneHitPoint = {1.0, 0.0, 0.0};
    tool.OnButtonDown(300, 200);
    tool.OnMouseMove(500, 400);
    ASSERT_TRUE(tool.OnButtonUp(500, 400));
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].right, 1.0, 1e-12);
    EXPECT_NEAR(shots[0].up, 0.0, 1e-12);
    EXPECT_NEAR(shots[0].forward, 20.0 / std::sqrt(2.0) * (2.0 / 3.0), 1e-12);
}

TEST_F(RectZoom, CancelDropsTheRectangleAndPlaysNoShot) {
    tool.OnButtonDown(300, 200);
    tool.OnMouseMove(500, 400);
    const int redraws = camera.updateViewCount;
    EXPECT_TRUE(tool.OnKeyDown(8));
    EXPECT_FALSE(tool.IsEngaged());
    EXPECT_EQ(camera.updateViewCount, redraws + 1);
    tool.OnMouseMove(520, 420);
    tool.OnButtonUp(520, 420);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(tool.IsBusy());
}

TEST_F(RectZoom, AnEmptyRectangleOnlyDisengages) {
    tool.OnButtonDown(300, 200);
    tool.OnButtonUp(300, 200);  // no drag
    tool.OnButtonDown(300, 200);
    tool.OnMouseMove(300, 400);  // zero width
    tool.OnButtonUp(300, 400);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(tool.IsEngaged());
    EXPECT_FALSE(tool.IsBusy());
}

TEST_F(RectZoom, DrawsTheOutlineAndInCentredModeTheCross) {
    tool.OnKeyDown(1);
    tool.OnButtonDown(400, 300);
    tool.OnMouseMove(440, 310);
    renderer.quads.clear();
    tool.Update();
    ASSERT_EQ(renderer.quads.size(), 3u);
    EXPECT_EQ(renderer.quads[0].material.red, 1.0f);  // the outline in white
    EXPECT_EQ(renderer.quads[1].material.red, 0.0f);  // its outer outline in black
    EXPECT_FLOAT_EQ(renderer.quads[0].vertices[0], 360.0f);
    EXPECT_FLOAT_EQ(renderer.quads[1].vertices[0], 359.0f);
    // The cross: a vertical and a horizontal stroke of 10 pixels either side of the press.
    ASSERT_EQ(renderer.quads[2].vertices.size(), 24u);
    EXPECT_FLOAT_EQ(renderer.quads[2].vertices[1], 310.0f);
    EXPECT_FLOAT_EQ(renderer.quads[2].vertices[4], 290.0f);
    EXPECT_EQ(renderer.openOverlays, 0);
}

// A renderer that offers a projection: every point lands on (600, 450).
class ProjectingRenderer : public RecordingRenderer {
public:
    bool ProjectToView(Vector3, Point2& view) override {
        view = Point2(600, 450);
        return true;
    }
};

TEST_F(RectZoom, WhileTheShotRunsTheRectangleGrowsAboutTheProjectedPivot) {
    camera.GetMotionFactory().zoomRect = BuiltinMotionFactory().zoomRect;  // the real shot
    ProjectingRenderer projecting;
    tool.SetRenderer(&projecting);
    projecting.sceneHit = true;
    projecting.sceneHitPoint = {0.0, 0.0, 0.0};
    tool.OnButtonDown(300, 200);
    tool.OnMouseMove(500, 400);
    tool.OnButtonUp(500, 400);
    ASSERT_TRUE(tool.IsBusy());
    Frame(16);  // the first tick starts the camera's stopwatch
    Frame(300);
    Frame(16);  // the shot has now run 0.316 of its 0.75 s
    ASSERT_NE(camera.GetShot(), nullptr);
    projecting.quads.clear();
    tool.Update();
    // The pivot (the origin) stays on the view axis, so the zoom factor so far is its depth at
    // the start, 10, over its depth now, the eye's z; the 200 × 200 rectangle grows by it about
    // the projected pivot (600, 450).
    const double s = 10.0 / camera.GetCameraFrame().eye.z;
    ASSERT_GT(s, 1.0);
    ASSERT_EQ(projecting.quads.size(), 2u);
    EXPECT_NEAR(projecting.quads[0].vertices[0], 600.0 - 100.0 * s, 1e-3);
    EXPECT_NEAR(projecting.quads[0].vertices[1], 450.0 + 100.0 * s, 1e-3);
    EXPECT_NEAR(projecting.quads[1].vertices[0], 600.0 - 100.0 * s - 1.0, 1e-3);
    EXPECT_EQ(projecting.openOverlays, 0);
    for (int i = 0; i < 10 && camera.GetShot() != nullptr; ++i) Frame(100);  // past the 0.75 s
    ASSERT_EQ(camera.GetShot(), nullptr);
    tool.Update();
    EXPECT_FALSE(tool.IsBusy());
}

}  // namespace
}  // namespace Navora::testing
