// The segment tree the renderer builds below the view segment, texture naming, overlays opened
// and closed by mode, depth slices and 3D icons.
#include <gtest/gtest.h>

#include <string>

#include "RendererImplFixture.h"
#include "support/CaseName.h"

namespace Navora::testing {
namespace {

TEST_F(RendererImplTest, AttachBuildsTheCachesAndTheWidgetSegmentBelowTheView) {
    for (const char* name : {"/view/NAVORAWIDGETSEGMENT", "/view/NAVORAWIDGETSEGMENT/3doverlay",
                             "/view/NAVORAWIDGETSEGMENT/2doverlay", "/view/NAVORATEXTURECACHE", "/view/NAVORAREWINDCACHE"}) {
        EXPECT_NE(db.FindSegment(name), scene::kNoKey) << name;
    }
    const scene::Segment* widget = db.FindSegmentByKey(db.FindSegment("/view/NAVORAWIDGETSEGMENT"));
    ASSERT_NE(widget, nullptr);
    // The widget segment starts the overlays' depth slice and turns everything off for them.
    ASSERT_TRUE(widget->attributes.depthRange.has_value());
    // These bounds are the room the depth slices step through: they start at 0.01 and go down to
    // 0.001.
    EXPECT_FLOAT_EQ(widget->attributes.depthRange->nearValue, 0.001f);
    EXPECT_FLOAT_EQ(widget->attributes.depthRange->farValue, 0.01f);
    // A clear bit in "on" would also be found if the segment said nothing about faces; the bit in
    // "set" shows that they are turned off here and not left to inheritance.
    EXPECT_EQ(widget->attributes.visibility.on & scene::kFaces, 0u);
    EXPECT_NE(widget->attributes.visibility.set & scene::kFaces, 0u);
    // Building the tree must close whatever it opened, since the overlay tests count open segments
    // from 0.
    EXPECT_EQ(db.OpenDepth(), 0);
}

// Both renderers work in one database and each counts its run-time ids for itself, so both arrive
// at 173. The instance number in the name is what keeps one from overwriting or deleting the
// other's texture.
TEST(RendererInstances, TwoRenderersNameTheirTexturesWithDifferentInstanceNumbers) {
    scene::Database db;
    const scene::Key view = db.CreateSegment("/view");
    RendererImpl first(RendererServices{&db, nullptr, nullptr, nullptr});
    RendererImpl second(RendererServices{&db, nullptr, nullptr, nullptr});
    first.Initialize();
    second.Initialize();
    // Attaching has to come before the icons are made: a renderer without a scene returns null
    // from CreateTextIcon.
    first.AttachScene(0, view, nullptr);
    second.AttachScene(0, view, nullptr);
    const int a = first.GetSceneLayer()->Instance();
    const int b = second.GetSceneLayer()->Instance();
    EXPECT_NE(a, b);
    // Both make their first text icon, run-time id 173, under their own names.
    DynamicIcon2D* iconA = first.CreateTextIcon(L"Front");
    DynamicIcon2D* iconB = second.CreateTextIcon(L"Front");
    ASSERT_NE(iconA, nullptr);
    ASSERT_NE(iconB, nullptr);
    EXPECT_EQ(iconA->GetTextureId(), 173);
    EXPECT_EQ(iconB->GetTextureId(), 173);
    // For an instance number of 4 this gives "HRE4texture173".
    const std::string nameA = "HRE" + std::to_string(a) + "texture173";
    const std::string nameB = "HRE" + std::to_string(b) + "texture173";
    EXPECT_EQ(first.GetSceneLayer()->TextureName(173), nameA);
    ASSERT_NE(db.FindTexture(nameA), nullptr);
    ASSERT_NE(db.FindTexture(nameB), nullptr);
    EXPECT_NE(db.FindImage(nameA), db.FindImage(nameB));
    // The release takes the address of the pointer and must remove both the texture and the image
    // stored under the same name.
    first.ReleaseDynamicIcon(&iconA);
    second.ReleaseDynamicIcon(&iconB);
    EXPECT_EQ(db.FindTexture(nameA), nullptr);
    EXPECT_EQ(db.FindImage(nameA), nullptr);
}

struct OverlayModeCase {
    const char* name;
    int mode;
    // Equals the number of levels in openPath: 3 for the view, the widget segment and an overlay,
    // 2 when it stops at the widget segment.
    int openSegments;       // after BeginOverlay
    const char* openPath;   // the segment drawn into
};

class OverlayModes : public RendererImplTest, public ::testing::WithParamInterface<OverlayModeCase> {};

// EndOverlay is not told the mode, yet it has to close three segments after modes 0 and 1 and two
// after the others.
TEST_P(OverlayModes, BeginOpensTheSegmentsOfItsModeAndEndClosesExactlyThem) {
    const OverlayModeCase& c = GetParam();
    CameraFrame camera;
    camera.eye = V(0, 0, 10);
    camera.up = V(0, 1, 0);
    camera.halfAngleY = 30;
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), camera, c.mode));
    EXPECT_EQ(db.OpenDepth(), c.openSegments);
    EXPECT_EQ(db.ShowOpenSegment(), db.FindSegment(c.openPath));
    EXPECT_EQ(renderer.GetSceneLayer()->DeepOverlay(), c.openSegments == 3);
    EXPECT_TRUE(renderer.EndOverlay());
    EXPECT_EQ(db.OpenDepth(), 0);
    // A depth of 0 alone would not show one close too many; the log's count of closes without
    // effect does.
    EXPECT_EQ(db.Log().NoOpCount("CloseSegment"), 0u);
}

// Modes 0 and 1 each pick an overlay segment; the values tested on either side of them, -1 and 2,
// stay in the widget segment.
constexpr OverlayModeCase kOverlayModes[] = {
    {"Mode0_2D", 0, 3, "/view/NAVORAWIDGETSEGMENT/2doverlay"},
    {"Mode1_3D", 1, 3, "/view/NAVORAWIDGETSEGMENT/3doverlay"},
    {"Mode2_WidgetSegmentOnly", 2, 2, "/view/NAVORAWIDGETSEGMENT"},
    {"ModeMinus1_WidgetSegmentOnly", -1, 2, "/view/NAVORAWIDGETSEGMENT"},
};
INSTANTIATE_TEST_SUITE_P(Renderer, OverlayModes, ::testing::ValuesIn(kOverlayModes), CaseName());

// Making a text icon in the middle of an overlay must bring back the same open segment, or the
// drawing that follows would land elsewhere and EndOverlay would close the wrong segments.
TEST_F(RendererImplTest, ImageWorkInsideAnOverlayLeavesTheOverlayOpen) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), 0));
    DynamicIcon2D* icon = renderer.CreateTextIcon(L"Top");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(db.OpenDepth(), 3);
    EXPECT_EQ(db.ShowOpenSegment(), db.FindSegment("/view/NAVORAWIDGETSEGMENT/2doverlay"));
    renderer.EndOverlay();
    EXPECT_EQ(db.OpenDepth(), 0);
    // Ending with nothing open closes nothing.
    renderer.EndOverlay();
    EXPECT_EQ(db.Log().NoOpCount("CloseSegment"), 0u);
    renderer.ReleaseDynamicIcon(&icon);
}

TEST_F(RendererImplTest, TwoDimensionalOverlaySetsAPixelCameraAndItsSubViewport) {
    // A 32 × 16 viewport with its lower left at (16, 8) in the 64 × 64 view.
    ASSERT_TRUE(renderer.BeginOverlay(Rect2(32, 16, 16, 8), CameraFrame(), 0));
    renderer.EndOverlay();
    const scene::CameraComponents camera = db.NetCamera(db.FindSegment("/view/NAVORAWIDGETSEGMENT/2doverlay"));
    ASSERT_TRUE(camera.position && camera.target && camera.field);
    // The camera stands at the viewport's lower left, not at its centre, and its field is the full
    // size in pixels, 2 · 16 by 2 · 8.
    EXPECT_EQ(*camera.position, SV(16, 8, 0));
    EXPECT_EQ(*camera.target, SV(16, 8, -1));
    EXPECT_DOUBLE_EQ(camera.field->x, 32);
    EXPECT_DOUBLE_EQ(camera.field->y, 16);
    // W = H = 32: ((16 - 32) / 32, (48 - 32) / 32, (8 - 32) / 32, (24 - 32) / 32).
    const scene::Segment* overlay = db.FindSegmentByKey(db.FindSegment("/view/NAVORAWIDGETSEGMENT/2doverlay"));
    ASSERT_TRUE(overlay->attributes.window.has_value());
    EXPECT_DOUBLE_EQ(overlay->attributes.window->left, -0.5);
    EXPECT_DOUBLE_EQ(overlay->attributes.window->right, 0.5);
    EXPECT_DOUBLE_EQ(overlay->attributes.window->bottom, -0.75);
    EXPECT_DOUBLE_EQ(overlay->attributes.window->top, -0.25);
    EXPECT_EQ(db.Log().Count("SetWindowPattern", "clear"), 1u);
}

// The same viewport as in the test above gives the same four numbers, in the order left, right,
// bottom, top, but as a rendering option. SetWindow must then stay unused, so that the viewport is
// not applied twice.
TEST_F(RendererImplTest, ScreenRangeWhenTheHostAsksForIt) {
    host.screenRange = true;
    ASSERT_TRUE(renderer.BeginOverlay(Rect2(32, 16, 16, 8), CameraFrame(), 0));
    renderer.EndOverlay();
    EXPECT_EQ(db.Log().Count("SetRenderingOptions", "screen range=(-0.500000, 0.500000, -0.750000, -0.250000)"), 1u);
    EXPECT_EQ(db.Log().Count("SetWindow"), 0u);
}

TEST_F(RendererImplTest, ThreeDimensionalOverlayTakesTheCameraWithASquareField) {
    CameraFrame camera;
    camera.eye = V(0, 0, 4);
    camera.target = V(0, 0, 1);
    camera.up = V(0, 1, 0);
    camera.halfAngleY = 45;
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), camera, 1));
    renderer.EndOverlay();
    const scene::CameraComponents c = db.NetCamera(db.FindSegment("/view/NAVORAWIDGETSEGMENT/3doverlay"));
    // The optionals are checked before they are read below; orthographic only has to be set here,
    // its value is tested last.
    ASSERT_TRUE(c.field && c.position && c.orthographic);
    // tan(45°) · 2 · |target − eye| = 1 · 2 · 3.
    EXPECT_NEAR(c.field->x, 6.0, 1e-9);
    // The camera frame gives a half angle for y only, and both sides of the field come from it.
    EXPECT_NEAR(c.field->y, 6.0, 1e-9);
    EXPECT_EQ(*c.position, SV(0, 0, 4));
    // Perspective comes from the widget segment.
    EXPECT_FALSE(*c.orthographic);
}

TEST_F(RendererImplTest, DepthSlicesStepOncePerModeChangeAndForEveryIcon) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), 0));
    // The second quad draws in the same mode and shares the first one's slice, but the range is
    // written again for it, so the text is expected twice.
    PixelQuad(0, 0, 4, 4, Colour(1, 0, 0));
    PixelQuad(0, 0, 4, 4, Colour(1, 0, 0));
    ResourceIcon2D icon(172);
    icon.SetSize(4, 4);
    renderer.DrawResourceIcon(&icon);
    renderer.DrawResourceIcon(&icon);
    renderer.EndOverlay();
    // Hand steps of 0.000005 from 0.01: mode 0 after mode 1 steps to 0.009995 (near 0.00999);
    // the second mode-0 quad keeps it; each icon (mode 1) steps again with near = far.
    EXPECT_EQ(db.Log().Count("SetRenderingOptions", "depth range = (0.009990, 0.009995)"), 2u);
    // The first icon steps from 0.009995 to 0.009990 and the second to 0.009985, although the mode
    // does not change between them: each icon gets a slice of its own.
    EXPECT_EQ(db.Log().Count("SetRenderingOptions", "depth range = (0.009990, 0.009990)"), 1u);
    EXPECT_EQ(db.Log().Count("SetRenderingOptions", "depth range = (0.009985, 0.009985)"), 1u);
    // Three steps were taken, 0.01 - 3 · 0.000005. The base survives EndOverlay and returns to
    // 0.01 only with ResetDepthRange; the tolerance allows for rounding in the repeated
    // subtraction.
    EXPECT_NEAR(renderer.GetSceneLayer()->DepthBase(), 0.009985, 1e-12);
    renderer.ResetDepthRange();
    EXPECT_DOUBLE_EQ(renderer.GetSceneLayer()->DepthBase(), 0.01);
}

// Without a floor, 2000 steps would bring the base down to 0.01 - 2000 · 0.000005 = 0, below the
// bottom of the overlays' range.
TEST_F(RendererImplTest, DepthSlicesNeverTurnOverWhenAFrameDrawsVeryManyIcons) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), 0));
    ResourceIcon2D icon(172);
    icon.SetSize(2, 2);
    // 0.009 / 0.000005 = 1800 icons reach the floor of 0.001; go past it.
    for (int i = 0; i < 2000; ++i) renderer.DrawResourceIcon(&icon);
    renderer.EndOverlay();
    EXPECT_EQ(db.Log().Records().back().call, "CloseSegment");
    // About 200 of the 2000 icons come after the floor is reached and all share its slice; 190
    // leaves room for rounding in the summed steps.
    EXPECT_GE(db.Log().Count("SetRenderingOptions", "depth range = (0.001000, 0.001000)"), 190u);
}

struct Icon3DCase {
    const char* name;
    int kind;  // -1: a plain Icon3D without a kind
    // Kept apart from sphere because an icon can be accepted and still draw nothing, as kind 1
    // does.
    bool result;
    bool sphere;
};

class Icon3DKinds : public RendererImplTest, public ::testing::WithParamInterface<Icon3DCase> {};

TEST_P(Icon3DKinds, OnlyKindZeroDrawsTheSphere) {
    const Icon3DCase& c = GetParam();
    // A negative kind stands for the base class here; the other branch converts to a pointer to
    // Icon3D.
    std::unique_ptr<Icon3D> icon = c.kind < 0 ? std::make_unique<Icon3D>() : std::make_unique<ResourceIcon3D>(c.kind);
    EXPECT_EQ(renderer.DrawIcon3D(icon.get()), c.result);
    // The sphere's segment lies directly below the view, outside the widget segment, and no
    // overlay has to be open. Each case runs on a new fixture, so a sphere from an earlier one
    // cannot be found.
    EXPECT_EQ(db.FindSegment("/view/green sphere") != scene::kNoKey, c.sphere);
}

constexpr Icon3DCase kIcon3DCases[] = {
    {"PivotSphere", 0, true, true},
    {"Kind1DrawsNothing", 1, true, false},
    {"Kind2Refused", 2, false, false},
    {"PlainIconRefused", -1, false, false},
};
INSTANTIATE_TEST_SUITE_P(Renderer, Icon3DKinds, ::testing::ValuesIn(kIcon3DCases), CaseName());

TEST_F(RendererImplTest, NullIconsAreRefused) {
    EXPECT_FALSE(renderer.DrawIcon3D(nullptr));
    EXPECT_FALSE(renderer.DrawDynamicIcon(nullptr));
    EXPECT_FALSE(renderer.DrawResourceIcon(nullptr));
    // Two kinds of null are refused: a valid address that holds a null icon, and no address at
    // all.
    DynamicIcon2D* none = nullptr;
    EXPECT_FALSE(renderer.ReleaseDynamicIcon(&none));
    EXPECT_FALSE(renderer.ReleaseDynamicIcon(nullptr));
}

// Walks through the states in order: not initialized, initialized twice, initialized but without a
// scene, and shut down. Initialize alone is not enough for an overlay to begin.
TEST(RendererDetached, EverythingIsNeutralBeforeAttachAndAfterShutdown) {
    scene::Database db;
    RendererImpl renderer(RendererServices{&db, nullptr, nullptr, nullptr});
    EXPECT_FALSE(renderer.BeginOverlay(Rect2(1, 1, 1, 1), CameraFrame(), 0));
    renderer.Initialize();
    EXPECT_TRUE(renderer.Initialize());
    EXPECT_FALSE(renderer.BeginOverlay(Rect2(1, 1, 1, 1), CameraFrame(), 0));
    EXPECT_EQ(renderer.CreateTextIcon(L"x"), nullptr);
    Vector3 hit;
    EXPECT_FALSE(renderer.PickScene(V(0, 0, 1), V(0, 0, -1), hit));
    // These two calls are made only for their effects; the open depth of 0 after them shows that
    // they left no segment open.
    renderer.ClearOverlay();
    renderer.RefreshWidgetSegment(true, true);
    EXPECT_EQ(db.OpenDepth(), 0);
    EXPECT_TRUE(renderer.Shutdown());
    EXPECT_EQ(renderer.GetSceneLayer(), nullptr);
    EXPECT_FALSE(renderer.DrawQuads(0, nullptr, nullptr, Material()));
}

}  // namespace
}  // namespace Navora::testing
