// Overlays drawn through RendererImpl, rendered by the scene layer into a 64 × 64 target and
// checked by region with a tolerance.
#include <gtest/gtest.h>

#include <cmath>

#include "RendererImplFixture.h"
#include "scene/SceneTestSupport.h"
#include "support/CaseName.h"

namespace Navora::testing {
namespace {

using scene::testing::CountAll;
using scene::testing::CountView;
using scene::testing::Near;

TEST_F(RendererImplTest, TwoDimensionalQuadCoversExactlyItsPixelRectangle) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    ASSERT_TRUE(PixelQuad(10, 20, 30, 40, Colour(1, 0, 0)));
    renderer.EndOverlay();
    const scene::Target t = Render();
    // Pixel centres inside [10, 30] × [20, 40]: 20 columns × 20 rows, origin at the bottom left.
    EXPECT_EQ(CountView(t, 10, 20, 30, 40, 255, 0, 0), 400);
    EXPECT_EQ(CountAll(t, 255, 0, 0), 400);
    EXPECT_TRUE(Near(t.AtView(10, 20), 255, 0, 0));
    EXPECT_TRUE(Near(t.AtView(9, 20), 255, 255, 255));
    EXPECT_TRUE(Near(t.AtView(10, 19), 255, 255, 255));
}

TEST_F(RendererImplTest, SubViewportPlacesAndClipsTheOverlay) {
    // Viewport: lower left (32, 32), 32 × 32 pixels; the quad pokes out below and to the left.
    ASSERT_TRUE(renderer.BeginOverlay(Rect2(48, 48, 16, 16), CameraFrame(), kOverlay2D));
    ASSERT_TRUE(PixelQuad(-10, -10, 8, 8, Colour(0, 0, 1)));
    renderer.EndOverlay();
    const scene::Target t = Render();
    // Only the part inside the viewport: view pixels 32..39 in both directions.
    EXPECT_EQ(CountView(t, 32, 32, 40, 40, 0, 0, 255), 64);
    EXPECT_EQ(CountAll(t, 0, 0, 255), 64);
}

TEST_F(RendererImplTest, LaterOverlayDrawsLieInFrontOfEarlierOnesAndOfTheModel) {
    ModelQuad(-1, -1, 1, 1, 5, 1, 0, 0);  // red, nearer the host camera than the overlay plane
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    PixelQuad(10, 10, 40, 40, Colour(0, 1, 0));  // green
    PixelQuad(20, 20, 50, 50, Colour(0, 0, 1));  // blue, same slice: the later draw wins
    ResourceIcon2D icon(kNoImageId);              // white, the next slice
    icon.SetCenter(Point2(50, 50));
    icon.SetSize(8, 8);
    renderer.DrawResourceIcon(&icon);
    renderer.EndOverlay();
    const scene::Target t = Render();
    EXPECT_TRUE(Near(t.AtView(5, 5), 255, 0, 0));
    EXPECT_TRUE(Near(t.AtView(15, 15), 0, 255, 0));
    EXPECT_TRUE(Near(t.AtView(25, 25), 0, 0, 255));
    EXPECT_TRUE(Near(t.AtView(48, 48), 255, 255, 255));
    EXPECT_TRUE(Near(t.AtView(56, 56), 255, 0, 0));
}

TEST_F(RendererImplTest, OpacityBlendsOverTheModel) {
    ModelQuad(-1, -1, 1, 1, 0, 1, 0, 0);
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    PixelQuad(0, 0, 32, 64, Colour(0, 0, 1, 0, 0.25f));
    renderer.EndOverlay();
    const scene::Target t = Render();
    // Source over: 0.25 · blue + 0.75 · red = (191, 0, 64).
    EXPECT_TRUE(Near(t.AtView(16, 32), 191, 0, 64, 3));
    EXPECT_TRUE(Near(t.AtView(48, 32), 255, 0, 0));
}

TEST_F(RendererImplTest, OverlayLayerBlendsItsPartsAsOneOverTheModel) {
    ModelQuad(-1, -1, 1, 1, 0, 1, 0, 0);  // red
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    ASSERT_TRUE(renderer.SetOverlayOpacity(0.25));
    PixelQuad(0, 0, 40, 64, Colour(0, 1, 0));   // green
    PixelQuad(24, 0, 64, 32, Colour(0, 0, 1));  // blue, over part of the green
    renderer.EndOverlay();
    // Drawn after the layer and outside it: at its own opacity, over the layer.
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    PixelQuad(56, 56, 64, 64, Colour(1, 1, 1));  // white in full: EndOverlay closed the layer
    renderer.EndOverlay();
    const scene::Target t = Render();
    // 0.25 of the layer's topmost colour over red: green shows nowhere under the blue.
    EXPECT_TRUE(Near(t.AtView(30, 16), 191, 0, 64, 2));  // blue over green
    EXPECT_TRUE(Near(t.AtView(50, 16), 191, 0, 64, 2));  // blue alone
    EXPECT_TRUE(Near(t.AtView(10, 16), 191, 64, 0, 2));  // green alone
    EXPECT_TRUE(Near(t.AtView(50, 48), 255, 0, 0));      // none of the layer
    EXPECT_TRUE(Near(t.AtView(60, 60), 255, 255, 255));
}

TEST_F(RendererImplTest, OverlayOpacityNeedsAnOpenOverlay) {
    EXPECT_FALSE(renderer.SetOverlayOpacity(0.5));
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    EXPECT_FALSE(renderer.SetOverlayOpacity(std::nan("")));
    EXPECT_TRUE(renderer.SetOverlayOpacity(0.5));
    renderer.EndOverlay();
    EXPECT_FALSE(renderer.SetOverlayOpacity(0.5));
}

TEST_F(RendererImplTest, LineStylesDrawTheOutlineOnlyAndDottedLinesHaveGaps) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    PixelQuad(8.5, 8.5, 56.5, 24.5, Colour(0, 0, 0, 1));
    Material dotted = Colour(0, 0, 0, 1);
    dotted.textureId = 2;
    PixelQuad(8.5, 40.5, 56.5, 56.5, dotted);
    renderer.EndOverlay();
    const scene::Target t = Render();
    // Solid: the bottom edge lies on row 8 for all of its 48 columns; the inside stays white.
    EXPECT_GE(CountView(t, 9, 8, 56, 9, 0, 0, 0, 40), 45);
    EXPECT_EQ(CountView(t, 12, 12, 52, 21, 0, 0, 0, 40), 0);
    // Dotted: part of the row, not all of it.
    const int dots = CountView(t, 9, 40, 56, 41, 0, 0, 0, 40);
    EXPECT_GT(dots, 5);
    EXPECT_LT(dots, 40);
}

// A 2 × 2 texture in texture order (first row = bottom of the picture): bottom red, green;
// top blue, yellow.
constexpr uint8_t kQuadrants[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
constexpr int kQuadrantTexture = 500;

struct TextureCase {
    const char* name;
    bool icon;
    bool flipped;
};

class TexturedOverlay : public RendererImplTest, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(TexturedOverlay, PictureIsNotMirrored) {
    const TextureCase& c = GetParam();
    RendererSceneLayer* layer = renderer.GetSceneLayer();
    ASSERT_TRUE(layer->BeginImageWork(kImageWorkTexture));
    ASSERT_TRUE(layer->DefineTexture(kQuadrantTexture, kQuadrants, 2, 2));
    layer->EndOverlay();
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    DynamicIcon2D icon(kQuadrantTexture);
    if (c.icon) {
        icon.SetFlipped(c.flipped);
        icon.SetCenter(Point2(32, 32));
        icon.SetSize(64, 64);
        renderer.DrawDynamicIcon(&icon);
    } else {
        const float v[12] = {0, 0, 0, 64, 0, 0, 64, 64, 0, 0, 64, 0};
        const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        Material m = Colour(1, 1, 1);
        m.textureId = kQuadrantTexture;
        renderer.DrawQuads(4, v, uv, m);
    }
    renderer.EndOverlay();
    const scene::Target t = Render();
    // Quadrant centres sit on texel centres, so bilinear sampling gives the texel itself; the
    // pixel centre lies half a pixel off, 1/64 of a texel, some 4 levels.
    const bool up = !c.flipped;
    EXPECT_TRUE(Near(t.AtView(16, 16), up ? 255 : 0, 0, up ? 0 : 255, 8));
    EXPECT_TRUE(Near(t.AtView(48, 16), up ? 0 : 255, 255, 0, 8));
    EXPECT_TRUE(Near(t.AtView(16, 48), up ? 0 : 255, 0, up ? 255 : 0, 8));
    EXPECT_TRUE(Near(t.AtView(48, 48), up ? 255 : 0, 255, 0, 8));
}

constexpr TextureCase kTextureCases[] = {
    {"Quads", false, false},
    {"Icon", true, false},
    {"FlippedIconShowsRowsTheOtherWay", true, true},
};
INSTANTIATE_TEST_SUITE_P(Renderer, TexturedOverlay, ::testing::ValuesIn(kTextureCases), CaseName());

TEST_F(RendererImplTest, UndefinedTextureDrawsTheDiffuseColour) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    const float v[12] = {0, 0, 0, 32, 0, 0, 32, 32, 0, 0, 32, 0};
    const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    Material m = Colour(0, 1, 0);
    m.textureId = 7;  // never loaded
    renderer.DrawQuads(4, v, uv, m);
    renderer.EndOverlay();
    EXPECT_EQ(CountAll(Render(), 0, 255, 0), 32 * 32);
}

TEST_F(RendererImplTest, StyleZeroCullsBackFacesAndStyleFiveKeepsThem) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    // Both quads wound clockwise on screen.
    const float left[12] = {0, 0, 0, 0, 32, 0, 32, 32, 0, 32, 0, 0};
    const float right[12] = {32, 0, 0, 32, 32, 0, 64, 32, 0, 64, 0, 0};
    renderer.DrawQuads(4, left, nullptr, Colour(1, 0, 0, 0));
    renderer.DrawQuads(4, right, nullptr, Colour(1, 0, 0, 5));
    renderer.EndOverlay();
    const scene::Target t = Render();
    EXPECT_EQ(CountView(t, 0, 0, 32, 32, 255, 0, 0), 0);
    EXPECT_EQ(CountView(t, 32, 0, 64, 32, 255, 0, 0), 32 * 32);
}

struct StyleCase {
    const char* name;
    int style;
    bool faces;        // a face colour is set
    bool depthRange;   // a depth range is set
    bool edges;        // an edge colour is set
    bool blended;
};

class MaterialStyles : public RendererImplTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(MaterialStyles, SetTheirAttributesOnTheQuadSegmentOnly) {
    const StyleCase& c = GetParam();
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    PixelQuad(0, 0, 8, 8, Colour(0.5f, 0.5f, 0.5f, c.style));
    renderer.EndOverlay();
    const scene::Segment* overlay = db.FindSegmentByKey(db.FindSegment("/view/NAVORAWIDGETSEGMENT/2doverlay"));
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->children.size(), 1u);
    const scene::SegmentAttributes& a = overlay->children[0]->attributes;
    EXPECT_EQ(a.faceDiffuse.has_value(), c.faces);
    EXPECT_EQ(a.depthRange.has_value(), c.depthRange);
    EXPECT_EQ(a.edgeColour.has_value(), c.edges);
    EXPECT_EQ(a.blended.value_or(false), c.blended);
    if (!c.faces && !c.depthRange && !c.edges) {
        // Nothing but the shell went into the segment: it keeps its defaults.
        const auto calls = LastAnonymousSegmentCalls(db);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].call, "InsertShell");
        EXPECT_EQ(a.visibility.set, 0u);
        EXPECT_FALSE(a.backplaneCull.has_value());
    }
}

constexpr StyleCase kStyleCases[] = {
    {"Style0Faces", 0, true, true, false, true},
    {"Style1Lines", 1, false, true, true, false},
    {"Style2FacesInFront", 2, true, true, false, true},
    {"Style3LinesAlwaysInFront", 3, false, true, true, false},
    {"Style4LeavesTheDefaults", 4, false, false, false, false},
    {"Style5FacesBothSides", 5, true, true, false, true},
    {"Style6LeavesTheDefaults", 6, false, false, false, false},
    {"StyleMinus1LeavesTheDefaults", -1, false, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Renderer, MaterialStyles, ::testing::ValuesIn(kStyleCases), CaseName());

}  // namespace
}  // namespace Navora::testing
