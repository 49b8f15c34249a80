// Shading of shells: the headlight over flat and smooth faces, vertex colours and textures
// on shaded shells, and point sets and polylines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "SceneTestSupport.h"
#include "platform/scene/Database.h"
#include "platform/scene/Picking.h"

namespace navora::platform::scene {
namespace {

using testing::CountAll;
using testing::CountView;
using testing::FaceColour;
using testing::Near;
using testing::Open2D;
using testing::V;

constexpr double kPi = 3.14159265358979323846;

Target RenderShaded(Database& db, int w, int h, const char* start = "/view") {
    Target t(w, h);
    db.UpdateDisplay(db.FindSegment(start), t);
    return t;
}

// ---- a flat face has one shade --------------------------------------------------------------

struct FlatCase {
    const char* label;
    std::vector<int> faces;
    bool vertexNormals;
};

class FlatFace : public ::testing::TestWithParam<FlatCase> {};

// A square tilted 60 degrees away from a perspective eye, close enough that the direction to
// the eye differs a lot between its corners. Lit by the headlight, its normal makes 60 degrees
// with the view direction: 0.2 + 0.8 cos 60 = 0.6 of white, 153, wherever it is drawn.
TEST_P(FlatFace, ShadesUniformlyWhateverTrianglesItIsMadeOf) {
    Database db;
    db.OpenSegment("/view");
    db.SetCamera(V(0, 0, 5), V(0, 0, 0), V(0, 1, 0), 6, 6, "perspective");
    db.SetColor(FaceColour(1, 1, 1));
    const double a = 60.0 * kPi / 180.0;
    const float c = static_cast<float>(1.5 * std::cos(a)),
                s = static_cast<float>(1.5 * std::sin(a));
    // The plane spanned by x and (0, cos a, -sin a); normal (0, sin a, cos a) towards the eye.
    const float p[12] = {-1.5f, -c, s, 1.5f, -c, s, 1.5f, c, -s, -1.5f, c, -s};
    const std::vector<int>& faces = GetParam().faces;
    const Key shell = db.InsertShell(4, p, static_cast<int>(faces.size()), faces.data());
    if (GetParam().vertexNormals) {
        const float n[3] = {0.0f, static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
        const float normals[12] = {n[0], n[1], n[2], n[0], n[1], n[2],
                                   n[0], n[1], n[2], n[0], n[1], n[2]};
        db.SetVertexNormals(shell, 0, 4, normals);
    }
    db.CloseSegment();
    const Target t = RenderShaded(db, 128, 128);
    const int background = CountAll(t, 255, 255, 255, 0);
    const int expected = CountAll(t, 153, 153, 153, 1);
    EXPECT_GT(expected, 2000);
    EXPECT_EQ(expected + background, 128 * 128);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FlatFace,
    ::testing::Values(
        // The second triangle starts at another corner than the first.
        FlatCase{"TwoTriangles", {3, 0, 1, 2, 3, 2, 3, 0}, false},
        FlatCase{"TwoTrianglesWithVertexNormals", {3, 0, 1, 2, 3, 2, 3, 0}, true},
        FlatCase{"OneQuad", {4, 0, 1, 2, 3}, false}),
    [](const ::testing::TestParamInfo<FlatCase>& info) { return info.param.label; });

// ---- a sphere with vertex normals has no facets ---------------------------------------------

struct SphereMesh {
    std::vector<float> points, normals;
    std::vector<int> faces;
};

// A unit sphere of rings x segments quads (triangles at the poles), each point's normal the
// direction from the centre.
SphereMesh MakeSphere(int rings, int segments) {
    SphereMesh m;
    for (int r = 0; r <= rings; ++r) {
        const double theta = kPi * r / rings;
        for (int s = 0; s < segments; ++s) {
            const double phi = 2.0 * kPi * s / segments;
            const float q[3] = {static_cast<float>(std::sin(theta) * std::cos(phi)),
                                static_cast<float>(std::cos(theta)),
                                static_cast<float>(std::sin(theta) * std::sin(phi))};
            m.points.insert(m.points.end(), q, q + 3);
            m.normals.insert(m.normals.end(), q, q + 3);
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int a = r * segments + s, b = r * segments + (s + 1) % segments;
            const int c = a + segments, d = b + segments;
            m.faces.insert(m.faces.end(), {3, a, c, d, 3, a, d, b});
        }
    }
    return m;
}

// The largest change of red between horizontal neighbours whose centres lie within 0.7 of the
// radius of the sphere's centre (the image's centre), 80 pixels across.
int LargestStep(bool vertexNormals) {
    Database db;
    db.OpenSegment("/view");
    db.SetCamera(V(0, 0, 10), V(0, 0, 0), V(0, 1, 0), 2.5, 2.5, "orthographic");
    db.SetColor(FaceColour(1, 1, 1));
    db.SetVisibility("off, faces = on, lights = on");
    db.OpenSegment("ball");
    const SphereMesh mesh = MakeSphere(12, 24);
    const Key shell = db.InsertShell(static_cast<int>(mesh.points.size() / 3), mesh.points.data(),
                                     static_cast<int>(mesh.faces.size()), mesh.faces.data());
    if (vertexNormals)
        db.SetVertexNormals(shell, 0, static_cast<int>(mesh.normals.size() / 3),
                            mesh.normals.data());
    db.CloseSegment();
    db.CloseSegment();
    const Target t = RenderShaded(db, 200, 200);
    int largest = 0;
    const double radius = 80.0, limit = 0.7 * radius;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x + 1 < 200; ++x) {
            const double dx = x + 1.0 - 100.0, dy = y + 0.5 - 100.0;
            if (std::hypot(std::fabs(dx) + 0.5, dy) > limit)
                continue;
            largest = std::max(largest, std::abs(t.AtView(x, y).r - t.AtView(x + 1, y).r));
        }
    }
    return largest;
}

TEST(SmoothShading, SphereWithVertexNormalsHasNoVisibleFacets) {
    // The headlight 0.2 + 0.8 sqrt(1 - (r / R)^2) changes by 0.8 (r / R) / sqrt(1 - (r / R)^2)
    // / R a pixel: about 2.3 of 255 at r = 0.7 R (a little more where the straight pieces of
    // the interpolation reach beyond), and one more for rounding.
    EXPECT_LE(LargestStep(true), 5);
    // The same sphere lit face by face steps between its facets by far more.
    EXPECT_GT(LargestStep(false), 12);
}

TEST(SmoothShading, IsTheSameForAnyThreadCount) {
    // Enough points (over 8192) for the points' shading to be shared between threads.
    const SphereMesh mesh = MakeSphere(96, 96);
    std::vector<float> colours;
    for (size_t i = 0; i < mesh.points.size(); i += 3)
        colours.insert(colours.end(),
                       {0.5f + 0.5f * mesh.points[i], 0.8f, 0.5f + 0.5f * mesh.points[i + 2]});
    std::vector<uint32_t> first;
    for (int threads : {1, 4}) {
        Database db;
        db.SetThreadCount(threads);
        db.OpenSegment("/view");
        db.SetCamera(V(2, 3, 6), V(0, 0, 0), V(0, 1, 0), 2.5, 2.5, "perspective");
        const int points = static_cast<int>(mesh.points.size() / 3);
        const Key shell = db.InsertShell(points, mesh.points.data(),
                                         static_cast<int>(mesh.faces.size()), mesh.faces.data());
        db.SetVertexNormals(shell, 0, points, mesh.normals.data());
        db.SetVertexColours(shell, 0, points, 3, colours.data());
        db.CloseSegment();
        const Target t = RenderShaded(db, 640, 600);
        const std::vector<uint32_t> pixels(t.Pixels(), t.Pixels() + 640 * 600);
        if (first.empty())
            first = pixels;
        else
            EXPECT_TRUE(pixels == first) << threads << " threads";
    }
    // The corner shows the background; the sphere covers far more than a few pixels.
    const auto drawn =
        std::count_if(first.begin(), first.end(), [&](uint32_t c) { return c != first[0]; });
    EXPECT_GT(drawn, 50000);
}

// ---- textures and vertex colours --------------------------------------------------------------

// A 2 x 2 texture, rows as inserted from the first: red, green / blue, white.
void DefineQuadrants(Database& db) {
    db.OpenSegment("/cache");
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    db.InsertImage(0, 0, 0, "RGBA, name=quadrants", 2, 2, px);
    db.DefineTexture("quadrants",
                     "source = quadrants, parameterization source = uv, tiling = repeat");
    db.SetVisibility("off");
    db.CloseSegment();
}

enum class QuadExtra { kNone, kNormals, kWhiteColours };

struct TextureCase {
    const char* label;
    QuadExtra extra;
};

class TexturedQuad : public ::testing::TestWithParam<TextureCase> {};

TEST_P(TexturedQuad, ShowsTheTexturesCornersWhereItsCoordinatesPutThem) {
    Database db;
    DefineQuadrants(db);
    Open2D(db, 64, 64);
    db.SetVisibility("off, faces = on, lights = on");
    db.OpenSegment("");
    const float p[12] = {0, 0, 0, 64, 0, 0, 64, 64, 0, 0, 64, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    const Key shell = db.InsertShell(4, p, 5, faces);
    // Turned a quarter: u runs down the quad and v to the right.
    const float uv[8] = {1, 0, 1, 1, 0, 1, 0, 0};
    db.SetVertexParameters(shell, 0, 4, 2, uv);
    if (GetParam().extra == QuadExtra::kNormals) {
        const float n[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        db.SetVertexNormals(shell, 0, 4, n);
    } else if (GetParam().extra == QuadExtra::kWhiteColours) {
        const float c[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        db.SetVertexColours(shell, 0, 4, 3, c);
    }
    db.SetColor(
        "faces = (diffuse = (R = 1 G = 1 B = 1) quadrants, transmission = (R = 0 G = 0 B = 0))");
    db.CloseSegment();
    db.CloseSegment();
    const Target t = RenderShaded(db, 64, 64);
    // The quad faces the eye: the headlight is 1. At (16, 16) u = 0.75, v = 0.25: texel
    // column 1 of row 0 (green); and so on round the corners.
    EXPECT_TRUE(Near(t.AtView(16, 16), 0, 255, 0, 12));      // lower left
    EXPECT_TRUE(Near(t.AtView(48, 16), 255, 255, 255, 12));  // lower right
    EXPECT_TRUE(Near(t.AtView(48, 48), 0, 0, 255, 12));      // upper right
    EXPECT_TRUE(Near(t.AtView(16, 48), 255, 0, 0, 12));      // upper left
}

INSTANTIATE_TEST_SUITE_P(
    Shells, TexturedQuad,
    ::testing::Values(TextureCase{"Flat", QuadExtra::kNone},
                      TextureCase{"WithVertexNormals", QuadExtra::kNormals},
                      TextureCase{"WithWhiteVertexColours", QuadExtra::kWhiteColours}),
    [](const ::testing::TestParamInfo<TextureCase>& info) { return info.param.label; });

// A 64-pixel square with red, green, blue and black corners (counter-clockwise from the lower
// left), drawn as the fan (0, 1, 2), (0, 2, 3), unlit.
Target ColouredSquare(Database& db, const float* colours, int channels, const std::string& face) {
    Open2D(db, 64, 64);
    db.OpenSegment("");
    const float p[12] = {0, 0, 0, 64, 0, 0, 64, 64, 0, 0, 64, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    const Key shell = db.InsertShell(4, p, 5, faces);
    db.SetVertexColours(shell, 0, 4, channels, colours);
    db.SetColor(face);
    db.SetVisibility("off, faces = on");
    db.CloseSegment();
    db.CloseSegment();
    return RenderShaded(db, 64, 64);
}

TEST(VertexColours, InterpolateAcrossEachTriangle) {
    Database db;
    const float c[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const Target t = ColouredSquare(db, c, 3, FaceColour(1, 1, 1));
    // Barycentric weights at a pixel centre (x, y): below the diagonal (0, 1, 2) gives
    // red 1 - x / 64, green (x - y) / 64, blue y / 64; above it (0, 2, 3) gives red 1 - y / 64,
    // green 0, blue x / 64.
    for (int y = 2; y < 64; y += 7) {
        for (int x = 1; x < 64; x += 5) {
            if (x == y)
                continue;
            const double cx = x + 0.5, cy = y + 0.5;
            const double r = x > y ? 1 - cx / 64 : 1 - cy / 64;
            const double g = x > y ? (cx - cy) / 64 : 0.0;
            const double b = x > y ? cy / 64 : cx / 64;
            const Rgba8 got = t.AtView(x, y);
            EXPECT_TRUE(Near(got, static_cast<int>(std::lround(255 * r)),
                             static_cast<int>(std::lround(255 * g)),
                             static_cast<int>(std::lround(255 * b)), 2))
                << "at (" << x << ", " << y << "): " << int(got.r) << " " << int(got.g) << " "
                << int(got.b);
        }
    }
}

TEST(VertexColours, TimesTheFaceColourAndTheirAlphaBlendsOverTheBackground) {
    Database db;
    // Every corner white at half alpha, the face colour half red.
    const float c[16] = {1, 1, 1, 0.5f, 1, 1, 1, 0.5f, 1, 1, 1, 0.5f, 1, 1, 1, 0.5f};
    db.SetBackground({0, 0, 255, 255});
    const Target t = ColouredSquare(db, c, 4, FaceColour(0.5, 1, 1));
    // (0.5, 1, 1) at alpha 0.5 over blue: (0.25, 0.5, 1).
    EXPECT_EQ(CountAll(t, 64, 128, 255, 2), 64 * 64);
}

TEST(VertexColours, AreNotCarriedOverByAShellInsertedAgain) {
    Database db;
    const float c[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    Target first = ColouredSquare(db, c, 3, FaceColour(1, 1, 1));
    ASSERT_EQ(CountAll(first, 0, 0, 255, 1), 64 * 64);
    // The same points and faces again, without vertex colours, after the first shell's segment
    // went: the face colour alone.
    db.DeleteSegment("/view");
    Open2D(db, 64, 64);
    testing::Quad(db, 0, 0, 64, 64, 0, FaceColour(1, 0, 0));
    db.CloseSegment();
    EXPECT_EQ(CountAll(RenderShaded(db, 64, 64), 255, 0, 0, 1), 64 * 64);
}

// ---- points and polylines
// ------------------------------------------------------------------------

TEST(Marks, PointsAreSquaresOfThreePixelsInTheFaceColour) {
    Database db;
    Open2D(db, 64, 64);
    db.SetVisibility("off, markers = on");
    db.SetColor(FaceColour(1, 0, 0));
    const float p[6] = {10.5f, 10.5f, 0, 40.5f, 30.5f, 0};
    ASSERT_NE(db.InsertPoints(2, p), kNoKey);
    db.CloseSegment();
    const Target t = RenderShaded(db, 64, 64);
    EXPECT_EQ(CountView(t, 9, 9, 12, 12, 255, 0, 0), 9);
    EXPECT_EQ(CountView(t, 39, 29, 42, 32, 255, 0, 0), 9);
    EXPECT_EQ(CountAll(t, 255, 0, 0), 18);
}

TEST(Marks, PointsAreHiddenBehindNearerFacesAndHiddenWhereMarkersAreOff) {
    Database db;
    Open2D(db, 64, 64);
    db.SetVisibility("off, faces = on, markers = on");
    testing::Quad(db, 0, 0, 32, 64, -1.0, FaceColour(0, 1, 0));
    db.SetColor(FaceColour(1, 0, 0));
    // Left: one behind the quad and one before it; right: one over the background.
    const float p[9] = {10.5f, 10.5f, -2.0f, 20.5f, 40.5f, -0.5f, 50.5f, 30.5f, -1.5f};
    db.InsertPoints(3, p);
    db.OpenSegment("hidden");
    db.SetVisibility("markers = off");
    const float q[3] = {50.5f, 50.5f, -0.5f};
    db.InsertPoints(1, q);
    db.CloseSegment();
    db.CloseSegment();
    const Target t = RenderShaded(db, 64, 64);
    EXPECT_EQ(CountView(t, 9, 9, 12, 12, 255, 0, 0), 0);
    EXPECT_EQ(CountView(t, 19, 39, 22, 42, 255, 0, 0), 9);
    EXPECT_EQ(CountView(t, 49, 29, 52, 32, 255, 0, 0), 9);
    EXPECT_EQ(CountAll(t, 255, 0, 0), 18);
}

TEST(Marks, PolylinesAreOnePixelWideAndOpen) {
    Database db;
    Open2D(db, 64, 64);
    db.SetVisibility("off, lines = on");
    db.SetColor(FaceColour(1, 0, 0));
    // Right along row 20 from column 5, then up column 50 to row 50; the line's square ends
    // reach half a pixel past each point.
    const float p[9] = {5.5f, 20.5f, 0, 50.5f, 20.5f, 0, 50.5f, 50.5f, 0};
    const int list[4] = {3, 0, 1, 2};
    ASSERT_NE(db.InsertPolylines(3, p, 4, list), kNoKey);
    db.CloseSegment();
    const Target t = RenderShaded(db, 64, 64);
    EXPECT_EQ(CountView(t, 5, 20, 51, 21, 255, 0, 0), 46);
    EXPECT_EQ(CountView(t, 50, 20, 51, 51, 255, 0, 0), 31);
    // Columns 5..50 of row 20 and rows 20..50 of column 50 share one pixel; nothing closes
    // the line from the last point back to the first.
    EXPECT_EQ(CountAll(t, 255, 0, 0), 46 + 31 - 1);
}

TEST(Marks, PolylineVertexColoursBlendAlongTheLine) {
    Database db;
    Open2D(db, 64, 64);
    db.SetVisibility("off, lines = on");
    const float p[6] = {5.0f, 20.5f, 0, 51.0f, 20.5f, 0};
    const int list[3] = {2, 0, 1};
    const Key lines = db.InsertPolylines(2, p, 3, list);
    const float c[6] = {1, 0, 0, 0, 0, 1};
    db.SetVertexColours(lines, 0, 2, 3, c);
    db.CloseSegment();
    const Target t = RenderShaded(db, 64, 64);
    // The line's ends reach to 4.5 and 51.5; its colour runs between its points (5 and 51).
    for (int x : {10, 28, 45}) {
        const double s = std::clamp((x + 0.5 - 5.0) / 46.0, 0.0, 1.0);
        EXPECT_TRUE(Near(t.AtView(x, 20), static_cast<int>(std::lround(255 * (1 - s))), 0,
                         static_cast<int>(std::lround(255 * s)), 2))
            << "at column " << x;
    }
}

TEST(Marks, AreNotPickedAndLeaveTheFacesBehindThemPickable) {
    Database db;
    Open2D(db, 64, 64);
    db.SetVisibility("faces = on, markers = on, lines = on");
    const float p[6] = {20.0f, 20.0f, 0.0f, 40.0f, 40.0f, 0.0f};
    db.InsertPoints(2, p);
    const int list[3] = {2, 0, 1};
    db.InsertPolylines(2, p, 3, list);
    const Key quad = testing::Quad(db, 0, 0, 64, 64, -1.0, FaceColour(0, 1, 0));
    db.CloseSegment();
    const RayHit hit = db.PickByRay(db.FindSegment("/view"), V(20, 20, 5), V(0, 0, -1));
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.key, quad);
    EXPECT_NEAR(hit.distance, 6.0, 1e-9);
    EXPECT_EQ(db.ComputeSelectionByRay("pick", "/view", V(20, 20, 5), V(0, 0, -1)), 1);
    EXPECT_EQ(db.ShowSelectionKey(), quad);
}

TEST(Marks, BadCallsAreNoOps) {
    Database db;
    db.OpenSegment("/view");
    const float p[3] = {0, 0, 0};
    EXPECT_EQ(db.InsertPoints(-1, p), kNoKey);
    EXPECT_EQ(db.InsertPoints(2, nullptr), kNoKey);
    const Key points = db.InsertPoints(1, p);
    const float c[3] = {1, 0, 0};
    db.SetVertexColours(points, 0, 1, 5, c);  // neither 3 nor 4 channels
    db.SetVertexNormals(points, 0, 1, c);     // points have no faces to light
    db.SetVertexColours(points, 0, 1, 3, c);
    db.CloseSegment();
    EXPECT_EQ(db.Log().NoOpCount("InsertPoints"), 2u);
    EXPECT_EQ(db.Log().NoOpCount("SetVertexColours"), 1u);
    EXPECT_EQ(db.Log().NoOpCount("SetVertexNormals"), 1u);
    EXPECT_EQ(db.FindGeometry(points)->shell->colours.size(), 4u);
}

}  // namespace
}  // namespace navora::platform::scene
