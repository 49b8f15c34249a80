// Pixel tests of the scene layer on small targets, checked by region and tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "SceneTestSupport.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Database.h"

namespace navora::platform::scene {
namespace {

using testing::CountAll;
using testing::CountView;
using testing::FaceColour;
using testing::Near;
using testing::Open2D;
using testing::Quad;
using testing::V;

const Rgba8 kWhite{255, 255, 255, 255};

Target Render(Database& db, int w = 64, int h = 64, const char* start = "/view") {
    Target t(w, h);
    db.UpdateDisplay(db.FindSegment(start), t);
    return t;
}

TEST(Overlay2D, QuadCoversExactlyItsPixelRectangleFromTheBottomLeft) {
    Database db;
    Open2D(db, 64, 64);
    Quad(db, 10, 5, 30, 20, 0, FaceColour(1, 0, 0));
    const Target t = Render(db);
    // Pixel centres (i + 0.5) inside [10, 30] x [5, 20]: columns 10..29, rows 5..19.
    EXPECT_EQ(CountView(t, 10, 5, 30, 20, 255, 0, 0), 20 * 15);
    EXPECT_EQ(CountAll(t, 255, 0, 0), 20 * 15);
    // Row 5 from the bottom is row 64 - 1 - 5 = 58 from the top.
    EXPECT_TRUE(Near(t.At(10, 58), 255, 0, 0));
    EXPECT_TRUE(Near(t.At(10, 59), 255, 255, 255));
}

TEST(Overlay2D, AlphaIs255AfterRendering) {
    Database db;
    Open2D(db, 64, 64);
    Quad(db, 0, 0, 64, 64, 0, FaceColour(0, 1, 0, 0.5));
    const Target t = Render(db);
    EXPECT_EQ(t.AtView(5, 5).a, 255);
}

TEST(DepthSlices, LaterDrawInANearerSliceLiesInFrontOfEarlierDrawsAndTheModel) {
    Database db;
    // The model: a perspective quad filling the view, default slice [0, 1].
    db.OpenSegment("/view/model");
    db.SetCamera(V(0, 0, 10), V(0, 0, 0), V(0, 1, 0), 2, 2, "perspective");
    Quad(db, -2, -2, 2, 2, 0, FaceColour(0, 1, 0));
    db.CloseSegment();
    Open2D(db, 64, 64, "/view/overlay");
    // Slices as the layering routine issues them: each later one nearer.
    Quad(db, 0, 0, 40, 40, 0, FaceColour(1, 0, 0), "depth range = (0.009990, 0.009995)");
    Quad(db, 20, 20, 60, 60, 0, FaceColour(0, 0, 1), "depth range = (0.009985, 0.009990)");
    const Target t = Render(db);
    EXPECT_EQ(CountView(t, 20, 20, 40, 40, 0, 0, 255), 400);     // blue over red
    EXPECT_EQ(CountView(t, 0, 0, 20, 20, 255, 0, 0), 400);       // red over the model
    EXPECT_EQ(CountView(t, 0, 40, 20, 64, 0, 255, 0), 20 * 24);  // model elsewhere
}

TEST(DepthSlices, AnEarlierDrawInANearerSliceStaysInFront) {
    Database db;
    Open2D(db, 64, 64);
    Quad(db, 0, 0, 64, 64, 0, FaceColour(1, 0, 0), "depth range = (0, 0)");
    Quad(db, 0, 0, 32, 64, 0, FaceColour(0, 0, 1), "depth range = (0.001, 0.01)");
    const Target t = Render(db);
    EXPECT_EQ(CountAll(t, 255, 0, 0), 64 * 64);  // "(0,0)" is always in front
}

TEST(DepthSlices, EqualDepthLaterDrawWins) {
    Database db;
    Open2D(db, 64, 64);
    Quad(db, 0, 0, 64, 64, 0, FaceColour(1, 0, 0), "depth range = (0.001, 0.001)");
    Quad(db, 0, 0, 64, 64, 0, FaceColour(0, 0, 1), "depth range = (0.001, 0.001)");
    EXPECT_EQ(CountAll(Render(db), 0, 0, 255), 64 * 64);  // the test is "<="
}

TEST(Blending, TransmissionBlendsSourceOver) {
    Database db;
    Open2D(db, 64, 64);
    Quad(db, 0, 0, 32, 64, 0, FaceColour(0, 0, 1), "depth range = (0.01, 0.01)");
    Quad(db, 0, 0, 64, 64, 0, FaceColour(1, 0, 0, 0.5), "depth range = (0.005, 0.005)");
    const Target t = Render(db);
    // alpha = 1 - 0.5; over white: 0.5 * (255, 0, 0) + 0.5 * 255 = (255, 128, 128);
    // over blue: 0.5 * (255, 0, 0) + 0.5 * (0, 0, 255) = (128, 0, 128).
    EXPECT_EQ(CountView(t, 32, 0, 64, 64, 255, 128, 128), 32 * 64);
    EXPECT_EQ(CountView(t, 0, 0, 32, 64, 128, 0, 128), 32 * 64);
}

TEST(Blending, PaintersSortsTheFacesOfOnePrimitiveBackToFront) {
    for (const bool painters : {false, true}) {
        Database db;
        db.OpenSegment("/view");
        // Orthographic camera looking down -z; the near face (z = 1) is listed first.
        db.SetCamera(V(0, 0, 10), V(0, 0, 0), V(0, 1, 0), 2, 2, "orthographic");
        db.SetRenderingOptions(painters ? "transparency = ( style = blended, hsra = painters)"
                                        : "transparency = ( style = blended, hsra = none )");
        const float p[24] = {-1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1,
                             -1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
        const int faces[10] = {4, 0, 1, 2, 3, 4, 4, 5, 6, 7};
        db.InsertShell(8, p, 10, faces);
        db.SetColor(FaceColour(0.5, 0.5, 0.5, 0.5));
        db.CloseSegment();
        const Target t = Render(db, 16, 16);
        // Sorted: grey over grey over white: 0.5*128 + 0.5*(0.5*128 + 0.5*255) = 159.6.
        // Unsorted: the near face hides the far one by depth: 0.5*128 + 0.5*255 = 191.5.
        const int expected = painters ? 160 : 191;
        EXPECT_EQ(CountAll(t, expected, expected, expected, 2), 16 * 16) << painters;
    }
}

// A 2 x 2 texture: row 0 (v = 0, the picture's bottom) red, green; row 1 blue, white.
void DefineQuadrantTexture(Database& db) {
    db.OpenSegment("/cache");
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    db.InsertImage(0, 0, 0,
                   "RGBA, name=HRE1texture5,texture options = (parameterization source = uv)", 2, 2,
                   px);
    db.DefineTexture("HRE1texture5",
                     "source =HRE1texture5, parameterization source = uv, tiling = repeat");
    db.SetVisibility("off");
    db.CloseSegment();
}

TEST(Textures, TexturedQuadIsNotMirrored) {
    Database db;
    DefineQuadrantTexture(db);
    Open2D(db, 64, 64);
    db.OpenSegment("");
    const float p[12] = {0, 0, 0, 64, 0, 0, 64, 64, 0, 0, 64, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    const Key shell = db.InsertShell(4, p, 5, faces);
    const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    db.SetVertexParameters(shell, 0, 4, 2, uv);
    db.SetColor(
        "faces = (diffuse =(R = 1 G = 1 B = 1) HRE1texture5, transmission = (R = 0 G = 0 B = 0))");
    db.SetVisibility("off, faces = on");
    db.CloseSegment();
    const Target t = Render(db);
    // Quadrant centres sample single texels (bilinear blends only near the seams).
    EXPECT_TRUE(Near(t.AtView(16, 16), 255, 0, 0, 12));
    EXPECT_TRUE(Near(t.AtView(48, 16), 0, 255, 0, 12));
    EXPECT_TRUE(Near(t.AtView(16, 48), 0, 0, 255, 12));
    EXPECT_TRUE(Near(t.AtView(48, 48), 255, 255, 255, 12));
}

TEST(Textures, DiffuseMultipliesTheTexelAndAnUndefinedTextureDrawsUntextured) {
    Database db;
    DefineQuadrantTexture(db);
    Open2D(db, 64, 64);
    db.OpenSegment("");
    const float p[12] = {0, 0, 0, 32, 0, 0, 32, 64, 0, 0, 64, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    const Key shell = db.InsertShell(4, p, 5, faces);
    const float uv[8] = {0, 0, 0.5f, 0, 0.5f, 1, 0, 1};  // the left column: red below, blue above
    db.SetVertexParameters(shell, 0, 4, 2, uv);
    db.SetColor(
        "faces = (diffuse =(R = 0.5 G = 1 B = 1) HRE1texture5, transmission = (R = 0 G = 0 B = "
        "0))");
    db.CloseSegment();
    Quad(
        db, 32, 0, 64, 64, 0,
        "faces = (diffuse =(R = 0 G = 1 B = 0) HRE1texture99, transmission = (R = 0 G = 0 B = 0))");
    const Target t = Render(db);
    // Texel centres: u = 0.25 at x = 16, v = 0.25 and 0.75 at y = 16 and 48.
    EXPECT_TRUE(Near(t.AtView(16, 16), 128, 0, 0, 12));  // 0.5 x red
    EXPECT_TRUE(Near(t.AtView(16, 48), 0, 0, 255, 12));
    EXPECT_EQ(CountView(t, 32, 0, 64, 64, 0, 255, 0), 32 * 64);  // plain diffuse green
}

struct CullCase {
    const char* label;
    bool counterClockwise;
    const char* heuristics;
    bool drawn;
};

class BackPlaneCull : public ::testing::TestWithParam<CullCase> {};

TEST_P(BackPlaneCull, FrontFacesRunCounterClockwiseOnScreen) {
    Database db;
    Open2D(db, 64, 64);
    db.SetHeuristics(GetParam().heuristics);
    db.OpenSegment("");
    const float ccw[12] = {8, 8, 0, 56, 8, 0, 56, 56, 0, 8, 56, 0};
    const float cw[12] = {8, 8, 0, 8, 56, 0, 56, 56, 0, 56, 8, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    db.InsertShell(4, GetParam().counterClockwise ? ccw : cw, 5, faces);
    db.SetColor(FaceColour(1, 0, 0));
    db.CloseSegment();
    EXPECT_EQ(CountAll(Render(db), 255, 0, 0), GetParam().drawn ? 48 * 48 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackPlaneCull,
    ::testing::Values(CullCase{"CounterClockwiseCulled", true, "backplane cull", true},
                      CullCase{"ClockwiseCulled", false, "backplane cull", false},
                      CullCase{"ClockwiseKept", false, "no backplane cull", true},
                      CullCase{"CounterClockwiseKept", true, "no backplane cull", true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BackPlaneCull, PerspectiveCubeShowsOnlyItsOutwardFaces) {
    // A unit cube with outward faces counter-clockwise; the camera looks at the +z face.
    // Culling leaves the +z face alone (red); without culling the far -z face (drawn later,
    // behind) loses the depth test anyway, so the colour is the same: check it is drawn.
    Database db;
    db.OpenSegment("/view");
    db.SetCamera(V(0, 0, 5), V(0, 0, 0), V(0, 1, 0), 2, 2, "perspective");
    db.SetHeuristics("backplane cull");
    db.SetVisibility("lights = off");
    const float p[24] = {-0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f,  0.5f,  0.5f,
                         0.5f,  -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, -0.5f, 0.5f,
                         -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f,  -0.5f};
    const int front[5] = {4, 0, 1, 2, 3};
    const int back[5] = {4, 5, 4, 7, 6};  // counter-clockwise seen from -z
    db.OpenSegment("front");
    db.InsertShell(8, p, 5, front);
    db.SetColor(FaceColour(1, 0, 0));
    db.CloseSegment();
    db.OpenSegment("back");
    db.SetRenderingOptions("depth range = (0, 0)");  // would win every depth test if drawn
    db.InsertShell(8, p, 5, back);
    db.SetColor(FaceColour(0, 0, 1));
    db.CloseSegment();
    const Target t = Render(db);
    EXPECT_EQ(CountAll(t, 0, 0, 255), 0);
    // Front face at distance 4.5: half side 0.5 / 4.5 * 5 = 0.556 of the half field 1 ->
    // 0.556 * 32 = 17.8 pixels each side of the centre.
    EXPECT_NEAR(CountAll(t, 255, 0, 0), std::pow(2 * 32 * 0.5 / 4.5 * 5, 2), 80);
}

TEST(Edges, DottedEdgesHaveGapsAndSolidOnesDoNot) {
    for (const bool dotted : {false, true}) {
        Database db;
        Open2D(db, 64, 64);
        db.OpenSegment("");
        const float p[12] = {8, 20, 0, 56, 20, 0, 56, 40, 0, 8, 40, 0};
        const int faces[5] = {4, 0, 1, 2, 3};
        db.InsertShell(4, p, 5, faces);
        db.SetVisibility("faces = off");
        db.SetColor("edge = ((R = 0 G = 0 B = 1), transmission = (R = 0 G = 0 B = 0))");
        if (dotted)
            db.SetEdgePattern("....");
        db.SetVisibility("edge = nonculled");
        db.SetEdgeWeight(1);
        db.CloseSegment();
        const Target t = Render(db);
        // Columns 12..51 along the bottom edge (y = 20): blue in any of rows 19..21?
        int blue = 0;
        for (int x = 12; x < 52; ++x) blue += CountView(t, x, 19, x + 1, 22, 0, 0, 255) > 0;
        if (dotted) {
            EXPECT_GT(blue, 10);
            EXPECT_LT(blue, 30);  // on 2, off 2: about half of 40
        } else {
            EXPECT_EQ(blue, 40);
        }
        // A one-pixel line covers at most one row in any column.
        for (int x = 12; x < 52; ++x) {
            EXPECT_LE(CountView(t, x, 16, x + 1, 24, 0, 0, 255), 1) << x;
        }
        if (!dotted) {
            EXPECT_EQ(CountView(t, 30, 16, 31, 24, 0, 0, 255), 1);
        }
        EXPECT_EQ(CountView(t, 20, 25, 44, 35, 0, 0, 255), 0);  // faces are off
    }
}

TEST(Edges, WeightIsTheLineWidthInPixels) {
    Database db;
    Open2D(db, 64, 64);
    db.OpenSegment("");
    const float p[12] = {8, 20, 0, 56, 20, 0, 56, 40, 0, 8, 40, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    db.InsertShell(4, p, 5, faces);
    db.SetVisibility("faces = off, edges = on");
    db.SetColor("edge = ((R = 1 G = 0 B = 0), transmission = (R = 0 G = 0 B = 0))");
    db.SetEdgeWeight(3);
    db.CloseSegment();
    const Target t = Render(db);
    // A 3-pixel line centred on y = 20 covers rows 18.5..21.5: rows 19, 20, 21.
    EXPECT_EQ(CountView(t, 30, 10, 31, 30, 255, 0, 0), 3);
}

TEST(SubViewport, WindowClipsAndClearMeansNoFill) {
    for (const bool clear : {true, false}) {
        Database db;
        Open2D(db, 64, 64, "/view");
        Quad(db, 0, 0, 64, 64, 0, FaceColour(0, 0, 1));  // drawn before the window
        db.OpenSegment("corner");
        db.SetWindow(-1, 0, -1, 0);  // the lower-left quarter
        if (clear)
            db.SetWindowPattern("clear");
        // Its own camera for a 32 x 32 viewport, and a quad far larger than it.
        db.SetCamera(V(16, 16, 0), V(16, 16, -1), V(0, 1, 0), 32, 32, "orthographic");
        Quad(db, 8, 8, 200, 200, 0, FaceColour(1, 0, 0), "depth range = (0, 0)");
        db.CloseSegment();
        const Target t = Render(db);
        EXPECT_EQ(CountAll(t, 255, 0, 0), 24 * 24) << clear;  // [8, 32) clipped at 32
        // Below and left of the red inside the window: blue when clear, background when not.
        const int blueInWindow = CountView(t, 0, 0, 32, 8, 0, 0, 255);
        EXPECT_EQ(blueInWindow, clear ? 32 * 8 : 0);
        EXPECT_EQ(CountView(t, 32, 0, 64, 64, 0, 0, 255), 32 * 64);  // outside untouched
    }
}

TEST(SubViewport, ScreenRangeClipsLikeAWindow) {
    Database db;
    Open2D(db, 64, 64, "/view");
    db.OpenSegment("right");
    db.SetRenderingOptions("screen range=(0.000000, 1.000000, -1.000000, 1.000000)");
    db.SetCamera(V(16, 32, 0), V(16, 32, -1), V(0, 1, 0), 32, 64, "orthographic");
    Quad(db, -100, -100, 100, 100, 0, FaceColour(1, 0, 0));
    const Target t = Render(db);
    EXPECT_EQ(CountView(t, 32, 0, 64, 64, 255, 0, 0), 32 * 64);
    EXPECT_EQ(CountAll(t, 255, 0, 0), 32 * 64);
}

TEST(Camera, FieldIsFittedByEnlargingTheNarrowerDimension) {
    const Point2 a = FitField({4, 3}, 400, 400);
    EXPECT_DOUBLE_EQ(a.x, 4.0);
    EXPECT_DOUBLE_EQ(a.y, 4.0);
    const Point2 b = FitField({4, 3}, 800, 400);  // aspect 2: width 3 * 2 = 6
    EXPECT_DOUBLE_EQ(b.x, 6.0);
    EXPECT_DOUBLE_EQ(b.y, 3.0);
    const Point2 c = FitField({4, 4}, 400, 800);  // aspect 0.5: height 4 / 0.5 = 8
    EXPECT_DOUBLE_EQ(c.y, 8.0);

    // Drawn: field 4 x 3 in a 40 x 40 target is 4 x 4, 10 pixels per unit either way,
    // so a 2 x 2 square is 20 x 20 pixels.
    Database db;
    db.OpenSegment("/view");
    db.SetCamera(V(0, 0, 5), V(0, 0, 0), V(0, 1, 0), 4, 3, "orthographic");
    Quad(db, -1, -1, 1, 1, 0, FaceColour(1, 0, 0));
    EXPECT_EQ(CountView(Render(db, 40, 40), 10, 10, 30, 30, 255, 0, 0), 400);
}

TEST(Camera, PerspectiveScalesWithDistance) {
    // Field 2 at distance 10 spans 64 pixels: 32 pixels per unit at the target. A unit
    // square at the target and a half-unit square at half the distance both cover 32 x 32.
    for (const double z : {0.0, 5.0}) {
        Database db;
        db.OpenSegment("/view");
        db.SetCamera(V(0, 0, 10), V(0, 0, 0), V(0, 1, 0), 2, 2, "perspective");
        db.SetVisibility("lights = off");
        const double h = z == 0.0 ? 0.5 : 0.25;
        Quad(db, -h, -h, h, h, z, FaceColour(1, 0, 0));
        const Target t = Render(db);
        EXPECT_EQ(CountView(t, 16, 16, 48, 48, 255, 0, 0), 32 * 32) << z;
        EXPECT_EQ(CountAll(t, 255, 0, 0), 32 * 32) << z;
    }
}

TEST(Camera, GeometryThroughTheEyeIsClippedAtTheNearPlane) {
    Database db;
    db.OpenSegment("/view");
    db.SetCamera(V(0, 0, 10), V(0, 0, 0), V(0, 1, 0), 2, 2, "perspective");
    db.SetVisibility("lights = off");
    // A floor from behind the eye to beyond the target, below the eye.
    const float p[12] = {-5, -1, 20, 5, -1, 20, 5, -1, -20, -5, -1, -20};
    const int faces[5] = {4, 0, 1, 2, 3};
    db.InsertShell(4, p, 5, faces);
    db.SetColor(FaceColour(1, 0, 0));
    const Target t = Render(db);
    // The lower half of the view shows the floor, the upper half (above the horizon) not.
    EXPECT_EQ(CountView(t, 0, 0, 64, 16, 255, 0, 0), 64 * 16);
    EXPECT_EQ(CountView(t, 0, 33, 64, 64, 255, 0, 0), 0);
}

TEST(Lighting, HeadlightLambertAndUnlit) {
    // Lit: 0.2 + 0.8 * cos(angle to the eye); a face tilted by 60 degrees gives 0.6.
    for (const bool lights : {true, false}) {
        Database db;
        db.OpenSegment("/view");
        db.SetCamera(V(0, 0, 10), V(0, 0, 0), V(0, 1, 0), 4, 4, "orthographic");
        db.SetVisibility(lights ? "lights = on" : "lights = off");
        const float c = 0.5f, s = static_cast<float>(std::sqrt(3.0) / 2.0);  // cos, sin 60
        const float p[24] = {-2, -1, 0, 0, -1, 0,  0, 1, 0,  -2, 1, 0,       // facing the eye
                             0,  -1, 0, c, -1, -s, c, 1, -s, 0,  1, 0};      // turned about y
        const int faces[10] = {4, 0, 1, 2, 3, 4, 4, 5, 6, 7};
        db.InsertShell(8, p, 10, faces);
        db.SetColor(FaceColour(1, 1, 1));
        db.SetRenderingOptions("depth range = (0,0)");
        db.CloseSegment();
        db.SetBackground({0, 0, 0, 255});
        const Target t = Render(db);
        EXPECT_TRUE(Near(t.AtView(16, 32), 255, 255, 255));
        const int tilted = lights ? 153 : 255;  // 0.6 * 255 = 153
        EXPECT_TRUE(Near(t.AtView(35, 32), tilted, tilted, tilted)) << lights;
    }
}

TEST(Spheres, DrawAsADiscOfTheirRadius) {
    Database db;
    db.OpenSegment("/view");
    db.SetCamera(V(0, 0, 10), V(0, 0, 0), V(0, 1, 0), 4, 4, "orthographic");
    db.SetHeuristics("backplane cull");
    db.SetVisibility("off, faces=on,lights=on");
    db.SetColor("geometry =(diffuse=green, gloss=1.0, specular=black)");
    const float centre[3] = {0, 0, 0};
    db.InsertSphere(centre, 1.0f);
    const Target t = Render(db);
    // Radius 1 in a 4-unit field of 64 pixels: a disc of radius 16, area pi * 256 = 804.
    int covered = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) covered += t.AtView(x, y).g > 0 && t.AtView(x, y).r == 0;
    }
    EXPECT_NEAR(covered, 804, 40);
    EXPECT_TRUE(Near(t.AtView(32, 32), 0, 255, 0, 8));  // facing the headlight: full green
}

TEST(OffScreen, RendersIntoTheNamedImageAndReadsBackTopRowFirst) {
    Database db;
    db.OpenSegment("/model");
    // Red above y = 0, blue below.
    Quad(db, -1, 0, 1, 1, 0, FaceColour(1, 0, 0));
    Quad(db, -1, -1, 1, 0, 0, FaceColour(0, 0, 1));
    db.CloseSegment();
    db.OpenSegment("?driver/null/1");
    const Key image = db.InsertImage(0, 0, 0, "rgba", 16, 8, nullptr);
    db.CloseSegment();
    ASSERT_NE(image, kNoKey);
    db.OpenSegment("?model");  // a path whose first character was replaced by "?"
    char options[128];
    std::snprintf(options, sizeof options, "isolated, use window id = 0x%llx,debug=%ld",
                  static_cast<unsigned long long>(static_cast<int64_t>(image)), 0x1100000L);
    db.SetDriverOptions(options);
    db.SetCamera(V(0, 0, 5), V(0, 0, 0), V(0, 1, 0), 2, 2, "Orthographic");
    db.SetVisibility("text = off, lines = on");
    db.UpdateOneDisplay(".");
    std::vector<uint8_t> px(16 * 8 * 4);
    ASSERT_TRUE(db.ShowPartialImage(image, 0, 0, 16, 8, px.data()));
    // Field 2 x 2 fitted to 16 x 8 is 4 x 2: the quads fill the middle 8 columns.
    auto at = [&](int x, int row) {
        return Rgba8{px[(row * 16 + x) * 4], px[(row * 16 + x) * 4 + 1], px[(row * 16 + x) * 4 + 2],
                     px[(row * 16 + x) * 4 + 3]};
    };
    EXPECT_TRUE(Near(at(8, 0), 255, 0, 0));      // top row: red
    EXPECT_TRUE(Near(at(8, 7), 0, 0, 255));      // bottom row: blue
    EXPECT_TRUE(Near(at(1, 4), 255, 255, 255));  // outside the field fit: background
    EXPECT_EQ(at(8, 0).a, 255);
    // While the driver option is set, a display of the parent leaves the subtree out.
    Target whole(16, 8);
    db.UpdateDisplay(db.RootKey(), whole);
    EXPECT_EQ(CountAll(whole, 255, 0, 0), 0);
    db.UnSetOneDriverOption("use window id");
    db.UpdateDisplay(db.RootKey(), whole);
    EXPECT_GT(CountAll(whole, 255, 0, 0), 0);
}

TEST(Threads, ResultDoesNotDependOnTheThreadCount) {
    std::vector<float> p;
    std::vector<int> faces;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-1.2f, 1.2f);
    // Enough faces (12000) and points for the shell to be set up in parallel as well.
    for (int i = 0; i < 12000; ++i) {
        for (int k = 0; k < 3; ++k) {
            p.push_back(pos(rng));
            p.push_back(pos(rng));
            p.push_back(pos(rng));
        }
        faces.insert(faces.end(), {3, 3 * i, 3 * i + 1, 3 * i + 2});
    }
    std::vector<uint32_t> first;
    for (const int threads : {1, 3, 8}) {
        Database db;
        db.SetThreadCount(threads);
        db.OpenSegment("/view");
        db.SetCamera(V(0, 0, 4), V(0, 0, 0), V(0, 1, 0), 2, 2, "perspective");
        db.SetColor(FaceColour(0.8, 0.6, 0.4, 0.3));
        db.InsertShell(static_cast<int>(p.size() / 3), p.data(), static_cast<int>(faces.size()),
                       faces.data());
        const Target t = Render(db, 200, 160);
        std::vector<uint32_t> px(t.Pixels(), t.Pixels() + 200 * 160);
        if (first.empty())
            first = px;
        else
            EXPECT_TRUE(px == first) << threads;
    }
}

}  // namespace
}  // namespace navora::platform::scene
