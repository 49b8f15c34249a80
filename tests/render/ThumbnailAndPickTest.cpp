// Thumbnails rendered off-screen through the host's thumbnail segment, and picking in the
// host's scene past the library's own segments.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "RendererImplFixture.h"
#include "scene/SceneTestSupport.h"
#include "support/CaseName.h"

namespace Navora::testing {
namespace {

using scene::testing::Near;

// The test picture's colours tell left from right and top from bottom, so a mirrored or
// upside-down thumbnail cannot pass. The three bands together fill x and y from −1 to 1, exactly
// the 2 × 2 orthographic field of the camera, so no background shows until a test widens the
// frame.
class ThumbnailTest : public RendererImplTest {
protected:
    ThumbnailTest() {
        // The host's thumbnail segment, outside the view: left half blue, right half red, a
        // yellow band over the top quarter, all at z = 0, unlit.
        thumbKey = db.OpenSegment("/thumbs");
        db.SetVisibility("faces = on, edges = off, lights = off");
        Band(-1, -1, 0, 0.5, "(R = 0 G = 0 B = 1)");
        Band(0, -1, 1, 0.5, "(R = 1 G = 0 B = 0)");
        Band(-1, 0.5, 1, 1, "(R = 1 G = 1 B = 0)");
        // The segment must be closed before a thumbnail is rendered, because tests below expect an
        // open depth of 0 afterwards.
        db.CloseSegment();
        host.thumbnailSegment = thumbKey;
        camera.eye = V(0, 0, 5);
        camera.up = V(0, 1, 0);
        camera.fieldWidth = 2;
        camera.fieldHeight = 2;
        camera.projection = kOrthographic;
    }

    // Each band gets a segment of its own, so the face colour set after the shell applies to that
    // quad alone.
    void Band(double x0, double y0, double x1, double y1, const char* diffuse) {
        db.OpenSegment("");
        const float p[12] = {float(x0), float(y0), 0, float(x1), float(y0), 0, float(x1), float(y1), 0, float(x0), float(y1), 0};
        // The face list holds a point count followed by that many point indices: one face of 4
        // points makes a list of 5 entries.
        const int faces[5] = {4, 0, 1, 2, 3};
        db.InsertShell(4, p, 5, faces);
        db.SetColor(std::string("faces = (diffuse = ") + diffuse + ")");
        db.CloseSegment();
    }

    // The thumbnail pixel at a column and a row counted from the top.
    scene::Rgba8 Pixel(int column, int row, int width = 64) const {
        const auto& p = renderer.GetSceneLayer()->ThumbnailPixels();
        // Rows are packed without gaps, 4 bytes to a pixel: column 48 of row 40 at width 64 starts
        // at byte (40 · 64 + 48) · 4 = 10432. The width must be the padded one, not the one asked
        // for, and the default 64 suits only thumbnails padded to 64 columns.
        const size_t i = (static_cast<size_t>(row) * width + column) * 4;
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }

    scene::Key thumbKey = scene::kNoKey;
    CameraFrame camera;
};

TEST_F(ThumbnailTest, ShowsTheSceneWithTheTopRowFirstAndDrawsUprightAsAFlippedIcon) {
    // 50 × 60 is padded to 64 × 64; the 2 × 2 field then maps 32 pixels to a unit.
    DynamicIcon2D* icon = renderer.RenderThumbnail(50, 60, &camera);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsFlipped());
    EXPECT_GE(icon->GetTextureId(), 16777216);  // the negation of an anonymous key
    ASSERT_EQ(renderer.GetSceneLayer()->ThumbnailPixels().size(), 64u * 64u * 4u);
    // Row 4 from the top is y = 1 − 4.5 / 32 ≈ 0.86: the yellow band. Row 40 is y ≈ −0.27.
    EXPECT_TRUE(Near(Pixel(32, 4), 255, 255, 0));
    // Column 48 is x = −1 + 48.5 / 32 ≈ 0.52, in the red half; column 16 is x ≈ −0.48, in the blue
    // half.
    EXPECT_TRUE(Near(Pixel(48, 40), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(16, 40), 0, 0, 255));
    EXPECT_EQ(Pixel(16, 40).a, 255);
    // The texture's image lives in the rewind cache; nothing is left of the off-screen target.
    const std::string name = renderer.GetSceneLayer()->TextureName(icon->GetTextureId());
    ASSERT_NE(db.FindTexture(name), nullptr);
    ASSERT_NE(db.FindImage(name), nullptr);
    EXPECT_EQ(db.FindSegment("/driver/null/1"), scene::kNoKey);
    EXPECT_EQ(db.OpenDepth(), 0);

    // Drawn over the whole view, the picture stands upright: yellow at the top, red at the right.
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    // A 64 × 64 icon centred at (32, 32) reaches from 0 to 64 both ways.
    icon->SetCenter(Point2(32, 32));
    icon->SetSize(64, 64);
    renderer.DrawDynamicIcon(icon);
    renderer.EndOverlay();
    const scene::Target t = Render();
    // AtView counts rows from the bottom, unlike Pixel. The yellow quarter covers rows 48 to 63,
    // so row 60 lies in it and row 20 in the halves below.
    EXPECT_TRUE(Near(t.AtView(32, 60), 255, 255, 0, 8));
    EXPECT_TRUE(Near(t.AtView(48, 20), 255, 0, 0, 8));
    EXPECT_TRUE(Near(t.AtView(16, 20), 0, 0, 255, 8));
    renderer.ReleaseDynamicIcon(&icon);
    // The name was copied while the icon still existed; releasing the icon has to remove its image
    // from the database too.
    EXPECT_EQ(db.FindImage(name), nullptr);
}

TEST_F(ThumbnailTest, DriverOptionsNameTheImageAndTheDebugValueOfTheViewMode) {
    host.viewMode = 2;
    DynamicIcon2D* icon = renderer.RenderThumbnail(8, 8, &camera);
    ASSERT_NE(icon, nullptr);
    bool found = false;
    // The options are already unset when RenderThumbnail returns, so the call log is the place
    // where their values can still be read.
    for (const auto& r : db.Log().Records()) {
        if (r.call != "SetDriverOptions") continue;
        found = true;
        // Searching backwards from position 0 can match only there, so a result of 0 means that
        // the string starts with this prefix.
        EXPECT_EQ(r.arguments.rfind("isolated, use window id = 0x", 0), 0u) << r.arguments;
        EXPECT_NE(r.arguments.find(",debug=1048576"), std::string::npos) << r.arguments;  // 0x100000
    }
    // Without this check the test would pass when no driver options were set at all, since the
    // loop would compare nothing.
    EXPECT_TRUE(found);
    // Both driver options are taken back.
    const scene::Segment* thumbs = db.FindSegmentByKey(thumbKey);
    EXPECT_EQ(thumbs->attributes.driverOptions.count("use window id"), 0u);
    EXPECT_EQ(thumbs->attributes.driverOptions.count("isolated"), 0u);
    renderer.ReleaseDynamicIcon(&icon);
}

struct SizeCase {
    const char* name;
    int width, height;
    size_t paddedWidth, paddedHeight;
};

// The parameter comes in through WithParamInterface because ThumbnailTest already brings the gtest
// Test base; TestWithParam would add a second one.
class ThumbnailSizes : public ThumbnailTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ThumbnailSizes, ArePaddedToPowersOfTwo) {
    const SizeCase& c = GetParam();
    DynamicIcon2D* icon = renderer.RenderThumbnail(c.width, c.height, &camera);
    ASSERT_NE(icon, nullptr);
    // Each side is rounded up by itself, so 3 × 5 becomes 4 × 8 and takes 4 · 8 · 4 = 128 bytes.
    EXPECT_EQ(renderer.GetSceneLayer()->ThumbnailPixels().size(), c.paddedWidth * c.paddedHeight * 4);
    const scene::Image* image = db.FindImage(renderer.GetSceneLayer()->TextureName(icon->GetTextureId()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(static_cast<size_t>(image->width), c.paddedWidth);
    EXPECT_EQ(static_cast<size_t>(image->height), c.paddedHeight);
    renderer.ReleaseDynamicIcon(&icon);
}

constexpr SizeCase kSizes[] = {
    {"OneStaysOne", 1, 1, 1, 1},
    {"ThreeByFive", 3, 5, 4, 8},
    {"PowerOfTwoStays", 64, 32, 64, 32},
    {"JustAbove", 65, 2, 128, 2},
};
INSTANTIATE_TEST_SUITE_P(Renderer, ThumbnailSizes, ::testing::ValuesIn(kSizes), CaseName());

// The last field is the expected outcome: the bounds frame the picture only when both flags are
// set.
struct FramingCase {
    const char* name;
    bool largeNearLimit, boundsForThumbnails;
    bool framedByBounds;
};

class ThumbnailFraming : public ThumbnailTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(ThumbnailFraming, LargeNearLimitWithBoundsScalesTheFrameByHalfTheRadius) {
    const FramingCase& c = GetParam();
    host.largeNearLimit = c.largeNearLimit;
    host.boundsForThumbnails = c.boundsForThumbnails;
    host.boundsRadius = 4;  // scale 2: the orthographic field becomes 4 × 4
    DynamicIcon2D* icon = renderer.RenderThumbnail(64, 64, &camera);
    ASSERT_NE(icon, nullptr);
    // Column 8 is x = −1 + 8.5 / 32 ≈ −0.73 unscaled, −2 + 8.5 / 16 ≈ −1.47 scaled (outside).
    if (c.framedByBounds) {
        // Scaled, row 40 is y = 2 − 40.5 / 16 ≈ −0.53, level with the blue band, but x ≈ −1.47 is
        // left of its edge at −1, so the white background shows.
        EXPECT_TRUE(Near(Pixel(8, 40), 255, 255, 255));
        EXPECT_TRUE(Near(Pixel(26, 36), 0, 0, 255));  // x ≈ −0.34, y ≈ −0.28
    } else {
        EXPECT_TRUE(Near(Pixel(8, 40), 0, 0, 255));
    }
    // The near limit goes hand in hand with the scaled frame: set once with it, and not touched
    // otherwise.
    EXPECT_EQ(db.Log().Count("SetCameraNearLimit"), c.framedByBounds ? 1u : 0u);
    renderer.ReleaseDynamicIcon(&icon);
}

constexpr FramingCase kFraming[] = {
    {"BothFlags", true, true, true},
    {"NearLimitOnly", true, false, false},
    {"BoundsOnly", false, true, false},
    {"Neither", false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Renderer, ThumbnailFraming, ::testing::ValuesIn(kFraming), CaseName());

TEST_F(ThumbnailTest, FailsWithoutAThumbnailSegmentACameraOrASize) {
    host.thumbnailSegment = -1;
    EXPECT_EQ(renderer.RenderThumbnail(8, 8, &camera), nullptr);
    // The valid key is put back so that the calls below fail through the camera or the size alone.
    host.thumbnailSegment = thumbKey;
    EXPECT_EQ(renderer.RenderThumbnail(8, 8, nullptr), nullptr);
    // Zero and negative sides are refused on either axis, and so is 100000, which would pad to
    // 131072 columns.
    for (const auto& [w, h] : {std::pair{0, 8}, std::pair{8, 0}, std::pair{-4, 8}, std::pair{8, -1}, std::pair{100000, 8}}) {
        EXPECT_EQ(renderer.RenderThumbnail(w, h, &camera), nullptr) << w << " x " << h;
    }
    // A refused call leaves nothing behind: no image was inserted and no segment stays open.
    EXPECT_EQ(db.Log().Count("InsertImage"), 0u);
    EXPECT_EQ(db.OpenDepth(), 0);
}

TEST_F(ThumbnailTest, AttachingAgainDropsTheThumbnailSegmentAndTheRewindCache) {
    DynamicIcon2D* icon = renderer.RenderThumbnail(8, 8, &camera);
    ASSERT_NE(icon, nullptr);
    const std::string name = renderer.GetSceneLayer()->TextureName(icon->GetTextureId());
    // This attaches the same view a second time while an icon from the first attachment is still
    // held.
    renderer.AttachScene(0, viewKey, &host);
    EXPECT_EQ(db.FindSegmentByKey(thumbKey), nullptr);
    EXPECT_EQ(db.FindImage(name), nullptr);
    // The cache segment itself exists again after attaching, but without the old image.
    EXPECT_NE(db.FindSegment("/view/NAVORAREWINDCACHE"), scene::kNoKey);
    EXPECT_TRUE(renderer.GetSceneLayer()->ThumbnailPixels().empty());
    // The icon outlives its image here, and releasing it must still work.
    renderer.ReleaseDynamicIcon(&icon);
}

// The scene database collects option strings that it does not recognise. The test therefore takes
// the renderer through thumbnails, text icons, overlays, material styles, the sphere, picking and
// a full render, and looks at that list once at the end. A new option string is covered only if
// one of these steps reaches it.
TEST_F(ThumbnailTest, EveryOptionStringOfTheRendererIsKnownToTheSceneLayer) {
    host.largeNearLimit = host.boundsForThumbnails = true;
    DynamicIcon2D* thumbnail = renderer.RenderThumbnail(16, 16, &camera);
    DynamicIcon2D* text = renderer.CreateTooltipIcon(L"Zoom", false, true);
    ASSERT_TRUE(thumbnail && text);
    renderer.ClearOverlay();
    for (int mode : {kOverlay2D, kOverlay3D, 2}) {
        ASSERT_TRUE(renderer.BeginOverlay(FullView(), camera, mode));
        for (int style = 0; style <= 6; ++style) {
            Material m = Colour(0.2f, 0.4f, 0.6f, style, 0.5f);
            // Only style 3 gets a texture; the other styles are drawn with no image.
            m.textureId = style == 3 ? 2 : kNoImageId;
            PixelQuad(1, 1, 9, 9, m);
        }
        renderer.DrawDynamicIcon(thumbnail);
        renderer.DrawDynamicIcon(text);
        renderer.EndOverlay();
    }
    host.screenRange = true;
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), camera, kOverlay2D));
    renderer.EndOverlay();
    ResourceIcon3D sphere(0);
    renderer.DrawIcon3D(&sphere);
    renderer.ResetDepthRange();
    renderer.RefreshWidgetSegment(true, true);
    Vector3 hit;
    renderer.PickScene(V(0, 0, 10), V(0, 0, -1), hit);
    Render();
    renderer.ReleaseDynamicIcon(&thumbnail);
    renderer.ReleaseDynamicIcon(&text);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(db.UnknownOptions().empty()) << db.UnknownOptions().front();
}

// --- picking -----------------------------------------------------------------------------------

TEST_F(RendererImplTest, PickSceneFindsTheNearestModelHitPastWidgetsCachesAndSphere) {
    // The quads lie at z = 1 (red) and z = 3 (green). The ray comes down from z = 10, so the later
    // one is nearer and must win over insertion order.
    ModelQuad(-1, -1, 1, 1, 1, 1, 0, 0);
    ModelQuad(-1, -1, 1, 1, 3, 0, 1, 0);
    // A widget quad in the 3D overlay and the pivot sphere, both nearer the ray's origin.
    CameraFrame camera;
    camera.eye = V(0, 0, 10);
    camera.up = V(0, 1, 0);
    camera.halfAngleY = 30;
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), camera, kOverlay3D));
    // The widget quad lies at z = 6 and spans −2 to 2, so it covers the model completely as seen
    // from the ray's origin.
    const float widget[12] = {-2, -2, 6, 2, -2, 6, 2, 2, 6, -2, 2, 6};
    renderer.DrawQuads(4, widget, nullptr, Material());
    renderer.EndOverlay();
    ResourceIcon3D sphere(0);
    sphere.SetPosition(V(0, 0, 8));
    sphere.SetSize(2.0);
    renderer.DrawIcon3D(&sphere);
    // An image in the texture cache.
    const uint8_t pixel[4] = {1, 2, 3, 255};
    RendererSceneLayer* layer = renderer.GetSceneLayer();
    // Image work is opened here and closed by the same EndOverlay that ends an overlay.
    ASSERT_TRUE(layer->BeginImageWork(kImageWorkTexture));
    layer->DefineTexture(400, pixel, 1, 1);
    layer->EndOverlay();

    Vector3 hit;
    // The ray is off centre with different x and y, so swapped or negated coordinates would show
    // in the hit. It passes the widget at z = 6 and meets the model at z = 3, 7 units from its
    // origin.
    ASSERT_TRUE(renderer.PickScene(V(0.25, -0.5, 10), V(0, 0, -1), hit));
    EXPECT_NEAR(hit.x, 0.25, 1e-6);
    EXPECT_NEAR(hit.y, -0.5, 1e-6);
    EXPECT_NEAR(hit.z, 3.0, 1e-6);
    EXPECT_EQ(db.OpenDepth(), 0);
    // Beside the model nothing counts, not even the widget quad that reaches further.
    EXPECT_FALSE(renderer.PickScene(V(1.5, 1.5, 10), V(0, 0, -1), hit));
    // Pointing away from the model: nothing behind the origin.
    EXPECT_FALSE(renderer.PickScene(V(0, 0, 10), V(0, 0, 1), hit));
}

TEST_F(RendererImplTest, PickSceneKeepsTheViewHeuristics) {
    db.OpenSegment("/view");
    // The view has a heuristic of its own before the pick, which must still be there afterwards.
    db.SetHeuristics("backplane cull");
    db.CloseSegment();
    ModelQuad(-1, -1, 1, 1, 0, 1, 0, 0);
    Vector3 hit;
    ASSERT_TRUE(renderer.PickScene(V(0, 0, 10), V(0, 0, -1), hit));
    // Both forms are compared, the option text and the value parsed from it, so restoring just one
    // of them would fail.
    EXPECT_EQ(db.FindSegmentByKey(viewKey)->attributes.heuristicsText, "backplane cull");
    EXPECT_EQ(db.FindSegmentByKey(viewKey)->attributes.backplaneCull, std::optional<bool>(true));
}

}  // namespace
}  // namespace Navora::testing
