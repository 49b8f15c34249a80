// Bad input to the host renderer: incomplete quads, non-finite numbers, empty or negative image
// sizes, unbalanced overlays. Nothing is drawn for the bad primitive and nothing crashes.
#include <gtest/gtest.h>

#include <limits>

#include "RendererImplFixture.h"
#include "scene/SceneTestSupport.h"
#include "support/CaseName.h"

namespace Navora::testing {
namespace {

using scene::testing::CountAll;
using scene::testing::CountView;

// Every ordered comparison with NaN is false, so a plain range check such as x < low does not
// catch it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Two pixel quads side by side: (0, 0)-(16, 16) and (32, 0)-(48, 16).
constexpr float kTwoQuads[24] = {0,  0, 0, 16, 0, 0, 16, 16, 0, 0,  16, 0,
                                 32, 0, 0, 48, 0, 0, 48, 16, 0, 32, 16, 0};

// One case of the vertex count handed to DrawQuads. A complete quad covers 16 by 16 pixels, so the
// expected counts are 256 or 0.
struct CountCase {
    const char* name;
    unsigned count;
    int firstPixels;   // red pixels of the first quad
    int secondPixels;  // of the second
};

class QuadCounts : public RendererImplTest, public ::testing::WithParamInterface<CountCase> {};

// Vertices are used in groups of four and a remainder is dropped: a count of 6 draws the first
// quad and ignores the two vertices left over.
TEST_P(QuadCounts, OnlyCompleteQuadsAreDrawn) {
    const CountCase& c = GetParam();
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    // An incomplete or empty count is not an error: the call still returns true for 0, 3 and 6
    // vertices.
    EXPECT_TRUE(renderer.DrawQuads(c.count, kTwoQuads, nullptr, Colour(1, 0, 0)));
    renderer.EndOverlay();
    const scene::Target t = Render();
    EXPECT_EQ(CountView(t, 0, 0, 16, 16, 255, 0, 0), c.firstPixels);
    EXPECT_EQ(CountView(t, 32, 0, 48, 16, 255, 0, 0), c.secondPixels);
    // The count over the whole image catches red pixels outside both quads, for example from a
    // leftover vertex joined to a wrong corner.
    EXPECT_EQ(CountAll(t, 255, 0, 0), c.firstPixels + c.secondPixels);
}

constexpr CountCase kCounts[] = {
    {"None", 0, 0, 0},          {"ThreeVerticesDrawNothing", 3, 0, 0}, {"OneQuad", 4, 256, 0},
    {"SixVerticesDrawOne", 6, 256, 0}, {"TwoQuads", 8, 256, 256},
};
INSTANTIATE_TEST_SUITE_P(Renderer, QuadCounts, ::testing::ValuesIn(kCounts), CaseName());

TEST_F(RendererImplTest, QuadWithANaNVertexIsDroppedAndTheOthersStay) {
    float vertices[24];
    std::copy(std::begin(kTwoQuads), std::end(kTwoQuads), vertices);
    // Three floats make a vertex, so index 4 is the y of vertex 1 (1 * 3 + 1). One bad coordinate
    // must drop its whole quad, while the second quad, starting at index 12, keeps its 256 pixels.
    vertices[4] = kNaN;  // the first quad's second vertex
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    renderer.DrawQuads(8, vertices, nullptr, Colour(1, 0, 0));
    renderer.EndOverlay();
    const scene::Target t = Render();
    EXPECT_EQ(CountView(t, 0, 0, 16, 16, 255, 0, 0), 0);
    EXPECT_EQ(CountView(t, 32, 0, 48, 16, 255, 0, 0), 256);
}

TEST_F(RendererImplTest, NullVerticesAreRefused) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    EXPECT_FALSE(renderer.DrawQuads(4, nullptr, nullptr, Colour(1, 0, 0)));
    // The pointer is valid here but the count is not: the array holds 8 vertices, and reading the
    // number asked for would run far past its end.
    EXPECT_FALSE(renderer.DrawQuads(0xFFFFFFFFu, kTwoQuads, nullptr, Colour(1, 0, 0)));
    renderer.EndOverlay();
    // Both calls are refused before any shell is inserted, and the overlay still closes normally,
    // leaving no segment open.
    EXPECT_EQ(db.Log().Count("InsertShell"), 0u);
    EXPECT_EQ(db.OpenDepth(), 0);
}

TEST_F(RendererImplTest, IconWithANaNRectangleDrawsNothing) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    ResourceIcon2D icon(kNoImageId);
    icon.SetCenter(Point2(kNaN, 10));
    icon.SetSize(20, 20);
    renderer.DrawResourceIcon(&icon);
    renderer.EndOverlay();
    // The icon's centre has a NaN x, so no pixel may change: the white ones must add up to the
    // full square of the view.
    EXPECT_EQ(CountAll(Render(), 255, 255, 255), kViewSide * kViewSide);  // background only
}

// One bad texture image. With pixels false a null pointer is passed in place of the buffer.
struct SizeCase {
    const char* name;
    int width, height;
    bool pixels;
};

class TextureSizes : public RendererImplTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TextureSizes, BadImagesDefineNothing) {
    const SizeCase& c = GetParam();
    // Sixteen bytes are enough for a 2 by 2 image of four bytes per pixel, so the NullPixels case,
    // which has a valid size, fails for its pointer alone.
    const uint8_t pixels[16] = {};
    RendererSceneLayer* layer = renderer.GetSceneLayer();
    // The definition is tried inside opened image work, which EndOverlay closes just as it closes
    // an overlay. A refusal must not disturb that pairing, hence the check of the open depth at
    // the end.
    ASSERT_TRUE(layer->BeginImageWork(kImageWorkTexture));
    EXPECT_FALSE(layer->DefineTexture(600, c.pixels ? pixels : nullptr, c.width, c.height));
    layer->EndOverlay();
    EXPECT_FALSE(layer->HasTexture(600));
    // The layer's own record and the scene are asked separately, so a texture left behind in just
    // one of them is noticed.
    EXPECT_EQ(db.FindTexture(layer->TextureName(600)), nullptr);
    EXPECT_EQ(db.OpenDepth(), 0);
}

constexpr SizeCase kTextureSizes[] = {
    {"ZeroWidth", 0, 2, true},   {"ZeroHeight", 2, 0, true}, {"NegativeWidth", -2, 2, true},
    {"NegativeHeight", 2, -1, true}, {"NullPixels", 2, 2, false},
};
INSTANTIATE_TEST_SUITE_P(Renderer, TextureSizes, ::testing::ValuesIn(kTextureSizes), CaseName());

TEST_F(RendererImplTest, NonFiniteViewportOpensNothing) {
    EXPECT_FALSE(renderer.BeginOverlay(Rect2(kNaN, 1, 1, 1), CameraFrame(), kOverlay2D));
    EXPECT_FALSE(renderer.BeginOverlay(Rect2(1, 1, std::numeric_limits<double>::infinity(), 1), CameraFrame(), 2));
    EXPECT_EQ(db.OpenDepth(), 0);
    // The begin calls failed, so this end has no partner. It must do nothing, since closing a
    // segment here would upset the host's own nesting.
    renderer.EndOverlay();
    EXPECT_EQ(db.Log().NoOpCount("CloseSegment"), 0u);
}

// A view of size zero is not refused: the overlay opens and gets a window. Comparing its left and
// top with 0.0 also rules out NaN, which equals nothing, as a division of zero by zero would give.
TEST_F(RendererImplTest, ZeroViewSizeGivesAnEmptyWindow) {
    renderer.SetViewSize(0, 0);
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    renderer.EndOverlay();
    const scene::Segment* overlay = db.FindSegmentByKey(db.FindSegment("/view/NAVORAWIDGETSEGMENT/2doverlay"));
    ASSERT_TRUE(overlay->attributes.window.has_value());
    EXPECT_EQ(overlay->attributes.window->left, 0.0);
    EXPECT_EQ(overlay->attributes.window->top, 0.0);
}

TEST_F(RendererImplTest, PickingWithABadRayFindsNothing) {
    // The quad gives the scene something to hit, so a miss below comes from the ray and not from
    // an empty scene.
    ModelQuad(-1, -1, 1, 1, 0, 1, 0, 0);
    // The starting value is one no pick here would produce, so the last check shows that the
    // refused picks leave the output alone.
    Vector3 hit = V(7, 7, 7);
    EXPECT_FALSE(renderer.PickScene(V(kNaN, 0, 10), V(0, 0, -1), hit));
    // A direction of zero length is finite but points nowhere, so it is refused like the NaN ones.
    EXPECT_FALSE(renderer.PickScene(V(0, 0, 10), V(0, 0, 0), hit));
    EXPECT_FALSE(renderer.PickScene(V(0, 0, 10), V(0, kNaN, -1), hit));
    EXPECT_EQ(hit, V(7, 7, 7));
}

// The host may delete the view's segment while the renderer still holds its key. From then on
// drawing and creating calls must refuse, the upkeep calls must do nothing harmful, no segment may
// stay open, and Shutdown must still succeed.
TEST_F(RendererImplTest, DeletedViewSegmentTurnsEverythingNeutral) {
    db.DeleteByKey(viewKey);
    EXPECT_FALSE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    EXPECT_EQ(renderer.CreateTextIcon(L"x"), nullptr);
    renderer.ClearOverlay();
    renderer.RefreshWidgetSegment(true, true);
    ResourceIcon3D sphere(0);
    EXPECT_FALSE(renderer.DrawIcon3D(&sphere));
    EXPECT_EQ(db.OpenDepth(), 0);
    EXPECT_TRUE(renderer.Shutdown());
}

}  // namespace
}  // namespace Navora::testing
