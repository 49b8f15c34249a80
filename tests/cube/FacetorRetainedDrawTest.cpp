// The cube keeps its drawn parts between frames. After any change, a cube that has drawn
// before must draw exactly what a new cube in the same state draws: the same batches, vertex
// for vertex, with the same texture coordinates and materials.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "cube/Facetor.h"
#include "support/FakeCameraOperations.h"
#include "support/RecordingRenderer.h"

namespace Navora::testing {
namespace {

struct RetainedRig {
    RecordingRenderer renderer;
    Facetor cube;
    FakeCameraOperations camera;

    RetainedRig() {
        cube.GetParameters().sizeMode = kFacetorSizeNormal;
        cube.SetCameraOperations(&camera)->SetRenderer(&renderer);
        cube.LoadResources();
        cube.SetViewSize(800, 600);
        camera.hostCamera.eye = {6.0, 5.0, 4.0};
        // The cursor counts from the top left, so in the 800 x 600 view this is 60 pixels in from
        // the right edge and 60 down from the top, on the cube.
        cube.SetCursorPosition(740, 60);
    }
    std::vector<RecordingRenderer::QuadBatch> Draw() {
        // Without clearing, the second drawing would also contain the batches of the first. The
        // result is returned as a copy, so a later Draw leaves it alone.
        renderer.quads.clear();
        cube.Draw();
        return renderer.quads;
    }
};

// The change is applied to two separate rigs, so it must depend on nothing but the rig it is
// given.
struct Change {
    std::string name;
    std::function<void(RetainedRig&)> apply;
    bool compassAtStart = false;  // the compass shown before the first draw already
};

// GoogleTest uses this to print the parameter when a case fails; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Change& c) { return os << c.name; }

class FacetorRetainedDraw : public ::testing::TestWithParam<Change> {};

TEST_P(FacetorRetainedDraw, DrawsWhatANewCubeDraws) {
    RetainedRig kept;
    kept.cube.GetParameters().compassShown = GetParam().compassAtStart;
    // The result is dropped on purpose: this draw is there to make the cube build the parts it
    // keeps. The compass setting comes before it, so that compass parts can be among them.
    kept.Draw();
    GetParam().apply(kept);
    const auto again = kept.Draw();

    RetainedRig fresh;
    fresh.cube.GetParameters().compassShown = GetParam().compassAtStart;
    GetParam().apply(fresh);
    const auto expected = fresh.Draw();

    // Stops the test on a different batch count, because the loop below indexes both lists by the
    // size of one.
    ASSERT_EQ(again.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Compared exactly, without a tolerance: both cubes should run the same calculation on the
        // same state, so even a tiny difference points to a part that was not rebuilt.
        EXPECT_EQ(again[i].vertices, expected[i].vertices) << "batch " << i;
        EXPECT_EQ(again[i].uvs, expected[i].uvs) << "batch " << i;
        const Material& a = again[i].material;
        const Material& b = expected[i].material;
        EXPECT_EQ(a.red, b.red) << "batch " << i;
        EXPECT_EQ(a.green, b.green) << "batch " << i;
        EXPECT_EQ(a.blue, b.blue) << "batch " << i;
        EXPECT_EQ(a.opacity, b.opacity) << "batch " << i;
        EXPECT_EQ(a.textureId, b.textureId) << "batch " << i;
        EXPECT_EQ(a.style, b.style) << "batch " << i;
        EXPECT_EQ(a.edgeWeight, b.edgeWeight) << "batch " << i;
    }
}

// Looks straight at the Front face with the cursor on the cube: the face arrows show.
void LookAtFront(RetainedRig& r) {
    // Front is the direction (1, 0, 0), so an eye on the x axis sees that face exactly head-on.
    r.camera.hostCamera.eye = {10.0, 0.0, 0.0};
    r.cube.SetCursorPosition(740, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FacetorRetainedDraw,
    ::testing::Values(
        Change{"Nothing", [](RetainedRig&) {}},
        Change{"CameraTurns", [](RetainedRig& r) { r.camera.hostCamera.eye = {-3.0, 2.0, 7.0}; }},
        Change{"HoverMoves", [](RetainedRig& r) { r.cube.SetCursorPosition(700, 90); }},
        Change{"CursorLeaves", [](RetainedRig& r) { r.cube.SetCursorPosition(100, 500); }},
        Change{"FaceArrowsAppear", LookAtFront},
        Change{"ArrowHovered",
               [](RetainedRig& r) {
                   // The view has to change first, since the arrow to be hovered is out only when
                   // a face is seen straight on.
                   LookAtFront(r);
                   // Over the arrow above the Front face: the top edge of the cube's square.
                   const Rect2 vp = r.cube.GetCubeViewport();
                   // The viewport measures y from the bottom and the cursor from the top, hence
                   // the flip: a height of 520 in the 600 pixel view becomes 600 - 1 - 520 = 79.
                   r.cube.SetCursorPosition(static_cast<int>(vp.center.x),
                                            600 - 1 - static_cast<int>(vp.center.y + 0.42 * vp.halfSize.y));
               }},
        Change{"FaceHalfSize", [](RetainedRig& r) { r.cube.GetParameters().faceHalfSize = 0.05f; }},
        Change{"BevelWidth", [](RetainedRig& r) { r.cube.GetParameters().bevelWidth = 0.02f; }},
        Change{"ExtraDepth", [](RetainedRig& r) { r.cube.GetParameters().extraDepth = 0.01f; }},
        Change{"ArrowSizeWhileArrowsShow",
               [](RetainedRig& r) {
                   // The arrows must be showing, otherwise neither cube draws them and the new
                   // size would go uncompared.
                   LookAtFront(r);
                   r.cube.GetParameters().arrowSize = 0.04f;
               }},
        Change{"CompassShown", [](RetainedRig& r) { r.cube.GetParameters().compassShown = true; }},
        Change{"NorthAngle", [](RetainedRig& r) { r.cube.GetParameters().northAngle = 40.0f; }, true},
        Change{"DefaultAxes",
               [](RetainedRig& r) {
                   r.camera.GetParameters().useModelAxes = false;
                   r.camera.GetParameters().defaultFrontAxis = {0.0, 0.0, 1.0};
               },
               true},
        Change{"LetterRadius", [](RetainedRig& r) { r.cube.GetParameters().letterRadius = 0.15f; }, true},
        Change{"CompassHidden", [](RetainedRig& r) { r.cube.GetParameters().compassShown = false; }, true},
        Change{"CompassCameraTurns", [](RetainedRig& r) { r.camera.hostCamera.eye = {-3.0, -2.0, 7.0}; }, true},
        Change{"ShadowMarginAndDrop",
               [](RetainedRig& r) {
                   r.cube.GetParameters().shadowMargin = 0.03f;
                   r.cube.GetParameters().drop = 0.03f;
               }},
        Change{"FaceTextHidden", [](RetainedRig& r) { r.cube.GetParameters().faceTextShown = false; }},
        Change{"TinySize", [](RetainedRig& r) { r.cube.GetParameters().sizeMode = kFacetorSizeTiny; r.cube.SetViewSize(800, 600); }},
        Change{"Opacity", [](RetainedRig& r) { r.cube.GetParameters().inactiveOpacity = 0.2f; r.cube.SetCursorPosition(500, 200); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

}  // namespace
}  // namespace Navora::testing
