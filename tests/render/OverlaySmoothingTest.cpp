// Which overlay primitives are anti-aliased, seen in pixels: the 2D overlay's shapes (their
// slanted sides against their exact coverage) and the 3D overlay's lines (a pixel and a
// quarter wide, never broken up) and filled quads (smooth outlines, no seams where they
// meet); the 2D overlay's lines stay on the pixel grid.
#include <gtest/gtest.h>

#include <cmath>

#include "RendererImplFixture.h"
#include "scene/SceneTestSupport.h"

namespace Navora::testing {
namespace {

// Black on the white background: a pixel's coverage is 1 - red / 255.
double Coverage(const scene::Target& t, int x, int y) { return 1.0 - t.AtView(x, y).r / 255.0; }

// The fraction of view pixel (x, y) left of the line through (ax, ay) and (bx, by) (upward),
// counted on a 64 x 64 grid of points: within 2 / 64 of the exact area where one line crosses.
double LeftFractionOnGrid(int x, int y, double ax, double ay, double bx, double by) {
    int in = 0;
    for (int j = 0; j < 64; ++j) {
        for (int i = 0; i < 64; ++i) {
            const double px = x + (i + 0.5) / 64.0, py = y + (j + 0.5) / 64.0;
            const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
            if (cross > 0.0) ++in;
        }
    }
    return in / 4096.0;
}

// The quad (10, 10), (54, 10), (54, 54), (20, 54): its left side runs slanted from (10, 10)
// to (20, 54); the pixels it crosses hold the part of their square right of it.
TEST_F(RendererImplTest, TwoDimensionalShapesHaveSmoothSlantedSides) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    const float v[12] = {10, 10, 0, 54, 10, 0, 54, 54, 0, 20, 54, 0};
    ASSERT_TRUE(renderer.DrawQuads(4, v, nullptr, Colour(0, 0, 0)));
    renderer.EndOverlay();
    const scene::Target t = Render();
    int partial = 0;
    for (int y = 14; y < 50; ++y) {
        for (int x = 8; x < 24; ++x) {
            // Right of the side going up is the quad's inside: the left of the reversed side.
            const double want = LeftFractionOnGrid(x, y, 20, 54, 10, 10);
            EXPECT_NEAR(Coverage(t, x, y), want, 2.0 / 64 + 1.0 / 255 + 0.01) << x << ", " << y;
            if (want > 0.1 && want < 0.9) ++partial;
        }
    }
    EXPECT_GT(partial, 20);  // the side crosses pixels in part, on most rows
}

// A textured triangle given as a quad that repeats its last corner (as the cube's roll
// arrows are): drawn whole, its texture showing (a 2 x 2 texture, all opaque green).
TEST_F(RendererImplTest, TwoDimensionalTexturedTriangleGivenAsAQuadIsDrawn) {
    constexpr uint8_t kGreen[16] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    constexpr int kTexture = 501;
    RendererSceneLayer* layer = renderer.GetSceneLayer();
    ASSERT_TRUE(layer->BeginImageWork(kImageWorkTexture));
    ASSERT_TRUE(layer->DefineTexture(kTexture, kGreen, 2, 2));
    layer->EndOverlay();
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    const float v[12] = {8, 8, 0, 56, 8, 0, 32, 32, 0, 32, 32, 0};
    const float uv[8] = {0, 0, 1, 0, 0.5f, 0.5f, 0.5f, 0.5f};
    Material m = Colour(1, 1, 1);
    m.textureId = kTexture;
    ASSERT_TRUE(renderer.DrawQuads(4, v, uv, m));
    renderer.EndOverlay();
    const scene::Target t = Render();
    // The triangle's area: 48 x 24 / 2 = 576 pixels of green coverage (red and blue go).
    double covered = 0.0;
    for (int y = 0; y < kViewSide; ++y)
        for (int x = 0; x < kViewSide; ++x) covered += 1.0 - t.AtView(x, y).r / 255.0;
    EXPECT_NEAR(covered, 576.0, 3.0);
    EXPECT_TRUE(navora::platform::scene::testing::Near(t.AtView(32, 16), 0, 255, 0, 8));
}

// In the 3D overlay, a camera 10 units from the plane z = 0 with a field of 64 units across
// maps the plane one unit to a pixel, the origin at the view's centre (32, 32).
CameraFrame PixelPlaneCamera() {
    CameraFrame c;
    c.eye = V(0, 0, 10);
    c.target = V(0, 0, 0);
    c.up = V(0, 1, 0);
    c.halfAngleY = std::atan(64.0 / 20.0) / kDegToRad;
    return c;
}

// A 3D overlay whose viewport reaches beyond the view keeps its size and projection: only
// the part beyond is cut off. Viewport: centre (60, 32), 32 px square (x 44 .. 76); a field
// of 32 units maps the plane a unit to a pixel about its centre, so the quad x -8 .. 8,
// y -4 .. 4 covers columns 52 .. 63 (up to the view's edge) and rows 28 .. 35.
TEST_F(RendererImplTest, ThreeDimensionalViewportBeyondTheViewIsCutNotSqueezed) {
    CameraFrame c = PixelPlaneCamera();
    c.halfAngleY = std::atan(32.0 / 20.0) / kDegToRad;
    ASSERT_TRUE(renderer.BeginOverlay(Rect2(60, 32, 16, 16), c, kOverlay3D));
    const float v[12] = {-8, -4, 0, 8, -4, 0, 8, 4, 0, -8, 4, 0};
    ASSERT_TRUE(renderer.DrawQuads(4, v, nullptr, Colour(0, 0, 0)));
    renderer.EndOverlay();
    const scene::Target t = Render();
    int inside = 0, outside = 0;
    for (int y = 0; y < kViewSide; ++y) {
        for (int x = 0; x < kViewSide; ++x) {
            const bool ink = Coverage(t, x, y) > 0.5;
            const bool want = x >= 52 && y >= 28 && y < 36;
            inside += ink && want ? 1 : 0;
            outside += ink != want ? 1 : 0;
        }
    }
    EXPECT_EQ(inside, 12 * 8);
    EXPECT_EQ(outside, 0);
}

// The outline of a quad whose right side runs from (20, -20) to (26, 20) in the plane: each
// row the side crosses holds the line's width over the cosine of its slant from vertical
// (1.25 px for a one-unit weight: thinner smooth lines would read as faint), spread over
// partly covered pixels, and no row is left empty.
TEST_F(RendererImplTest, ThreeDimensionalLinesAreSmoothAndUnbroken) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), PixelPlaneCamera(), kOverlay3D));
    const float v[12] = {-20, -20, 0, 20, -20, 0, 26, 20, 0, -20, 20, 0};
    Material m = Colour(0, 0, 0, 3);
    m.edgeWeight = 1.0f;
    ASSERT_TRUE(renderer.DrawQuads(4, v, nullptr, m));
    renderer.EndOverlay();
    const scene::Target t = Render();
    const double perRow = 1.25 * std::hypot(6.0, 40.0) / 40.0;
    int partial = 0;
    for (int y = 32 - 12; y < 32 + 12; ++y) {
        double sum = 0.0;
        for (int x = 32 + 14; x < 32 + 30; ++x) {
            const double c = Coverage(t, x, y);
            sum += c;
            if (c > 0.1 && c < 0.9) ++partial;
        }
        EXPECT_NEAR(sum, perRow, 0.05) << "row " << y;
    }
    EXPECT_GT(partial, 24);
}

// The 2D overlay's lines lie on the pixel grid: a frame's bottom edge is one full row and
// nothing beside it, as the window zoom's frame with its ring one pixel out needs.
TEST_F(RendererImplTest, TwoDimensionalLinesStayOnTheirRow) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), CameraFrame(), kOverlay2D));
    ASSERT_TRUE(PixelQuad(8, 8, 56, 24, Colour(0, 0, 0, 3)));
    renderer.EndOverlay();
    const scene::Target t = Render();
    int full = 0, rowsBeside = 0;
    for (int x = 12; x < 52; ++x) {
        double column = 0.0;
        for (int y = 4; y < 13; ++y) column += Coverage(t, x, y);
        full += Coverage(t, x, 8) > 0.99 || Coverage(t, x, 7) > 0.99 ? 1 : 0;
        rowsBeside += column > 1.01 ? 1 : 0;
    }
    EXPECT_EQ(full, 40);
    EXPECT_EQ(rowsBeside, 0);
}

// Filled quads of the 3D overlay have smooth outlines: the quad's slanted right side, from
// (20, -20) to (26, 20) in the plane (view pixels (52, 12) to (58, 52)), leaves each pixel it
// crosses covered by its area, to within what the overlay's samples resolve (half a sample
// of a sample row, at most 1 / 6 of a pixel at the fewest samples that smooth an edge at all,
// three a side), the grid reference and the bytes.
TEST_F(RendererImplTest, ThreeDimensionalFillsHaveSmoothOutlines) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), PixelPlaneCamera(), kOverlay3D));
    const float v[12] = {-20, -20, 0, 20, -20, 0, 26, 20, 0, -20, 20, 0};
    ASSERT_TRUE(renderer.DrawQuads(4, v, nullptr, Colour(0, 0, 0)));
    renderer.EndOverlay();
    const scene::Target t = Render();
    int partial = 0;
    for (int y = 14; y < 50; ++y) {
        for (int x = 48; x < 62; ++x) {
            const double want = LeftFractionOnGrid(x, y, 52, 12, 58, 52);
            EXPECT_NEAR(Coverage(t, x, y), want, 1.0 / 6 + 2.0 / 64 + 1.0 / 255) << x << ", " << y;
            const double c = Coverage(t, x, y);
            partial += c > 0.05 && c < 0.95 ? 1 : 0;
        }
    }
    EXPECT_GT(partial, 30);  // the side crosses a pixel in part on nearly every row
}

// Two quads of the 3D overlay drawn one after the other (as the cube's patches, the hovered
// one and the rest, are) meet along the slanted edge (0, -20) - (5, 20) of the plane over the
// white background: no pixel along it is lighter than the lighter quad or darker than the
// darker one, and the white does not show through.
TEST_F(RendererImplTest, ThreeDimensionalFillsMeetWithoutSeams) {
    ASSERT_TRUE(renderer.BeginOverlay(FullView(), PixelPlaneCamera(), kOverlay3D));
    const float left[12] = {-20, -20, 0, 0, -20, 0, 5, 20, 0, -20, 20, 0};
    const float right[12] = {0, -20, 0, 20, -20, 0, 20, 20, 0, 5, 20, 0};
    ASSERT_TRUE(renderer.DrawQuads(4, left, nullptr, Colour(0.2f, 0.2f, 0.2f)));
    ASSERT_TRUE(renderer.DrawQuads(4, right, nullptr, Colour(0.4f, 0.4f, 0.4f)));
    renderer.EndOverlay();
    const scene::Target t = Render();
    const int dark = static_cast<int>(std::lround(0.2 * 255)), light = static_cast<int>(std::lround(0.4 * 255));
    for (int y = 32 - 18; y < 32 + 18; ++y) {
        for (int x = 28; x < 42; ++x) {
            const int r = t.AtView(x, y).r;
            EXPECT_GE(r, dark - 2) << x << ", " << y;
            EXPECT_LE(r, light + 2) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace Navora::testing
