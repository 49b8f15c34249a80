// What the cube draws, in which order, and how its quads are wound and textured.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "tests/cube/FacetorFixture.h"

namespace Navora::testing {
namespace {

using FacetorDraw = FacetorFixture;

struct Batch {
    int texture;
    int style;
    float red, green, blue;
    unsigned vertices;
};

void ExpectBatch(const RecordingRenderer::QuadBatch& got, const Batch& want) {
    EXPECT_EQ(got.material.textureId, want.texture);
    EXPECT_EQ(got.material.style, want.style);
    EXPECT_FLOAT_EQ(got.material.red, want.red);
    EXPECT_FLOAT_EQ(got.material.green, want.green);
    EXPECT_FLOAT_EQ(got.material.blue, want.blue);
    EXPECT_EQ(got.vertices.size(), 3u * want.vertices);
}

TEST_F(FacetorDraw, OrderOfTheLayers) {
    cube.GetParameters().compassShown = true;
    Look({1.0, 0.8, 0.6});            // current region 25, not exactly aligned
    MoveTo(Project(RegionPoint(1)));  // hover Front
    ASSERT_EQ(cube.GetHoveredIndex(), 1);
    renderer.quads.clear();
    renderer.overlays.clear();
    cube.Draw();

    ASSERT_EQ(renderer.overlays.size(), 2u);
    EXPECT_EQ(renderer.overlays[0].mode, kOverlay3D);
    EXPECT_EQ(renderer.overlays[0].viewport, cube.GetCubeViewport());
    EXPECT_EQ(renderer.overlays[1].mode, kOverlay2D);
    const FacetorParameters& p = cube.GetParameters();
    // Six quads of four vertices per patch; two quads per letter.
    const Batch want[] = {
        {0, 0, p.faceColour[0], p.faceColour[1], p.faceColour[2], 24 * 24},        // 1. other patches
        {0, 0, p.hoverColour[0], p.hoverColour[1], p.hoverColour[2], 24},           // 2. hovered
        {0, 0, p.currentColour[0], p.currentColour[1], p.currentColour[2], 24},     // 3. current, w = 1
        {4, 0, 1, 1, 1, 4},                                                         // 4. compass disc
        {3, 0, 0, 0, 0, 4},                                                         // 5. shadow
        {6, 0, p.outlineColour[0], p.outlineColour[1], p.outlineColour[2], 32},     // 6. letters
        {kNoImage, 3, 0.32f, 0.32f, 0.32f, 6 * 4},                                  // 7. rim: six edges
        {2, 3, p.outlineColour[0], p.outlineColour[1], p.outlineColour[2], 24},     //    dotted outline
        {kNoImage, 3, p.accentColour[0], p.accentColour[1], p.accentColour[2], 4},  //    hovered outline:
                                                                                    //    its surface only
        // 8. names: drawn over everything, so only the three cube faces toward the eye, each
        //    the outer quads of its nine patches.
        {1, 2, p.faceTextColour[0], p.faceTextColour[1], p.faceTextColour[2], 3 * 9 * 4},
        {7, 0, 1, 1, 1, 4},                                                         // home
        {11, 0, 1, 1, 1, 4},                                                        // menu
    };
    ASSERT_EQ(renderer.quads.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        ExpectBatch(renderer.quads[i], want[i]);
    }
    EXPECT_FLOAT_EQ(renderer.quads[6].material.edgeWeight, 1.0f);   // the rim: one pixel
    EXPECT_FLOAT_EQ(renderer.quads[6].material.opacity, 0.5f);      // half over the scene
    EXPECT_FLOAT_EQ(renderer.quads[7].material.edgeWeight, 1.2f);  // 0.01 x 120
    EXPECT_FLOAT_EQ(renderer.quads[8].material.edgeWeight, 1.0f);  // a one-pixel border
    EXPECT_FLOAT_EQ(renderer.quads[4].material.opacity, 0.5f);     // shadow opacity x 1
    EXPECT_EQ(renderer.openOverlays, 0);
}

TEST_F(FacetorDraw, AlignedViewSolidOutlineArrowsAndRollArrows) {
    Look({1.0, 0.0, 0.0});
    MoveTo(Project({0.0, 0.0, 0.0}));  // on the Front face: near, region 1 hovered and current
    renderer.quads.clear();
    cube.Draw();
    ASSERT_TRUE(cube.AreFaceArrowsShown());
    // Hovered Front is not tinted; the four arrows travel with their faces (one triangle
    // quad each): 25 patches + 4 arrows, then the Front in the hover colour.
    ExpectBatch(renderer.quads[0], {0, 0, 0.89f, 0.89f, 0.89f, 25 * 24 + 4 * 4});
    ExpectBatch(renderer.quads[1], {0, 0, 0.71f, 0.84f, 0.95f, 24});
    // The rim along the four edges round the Front, the outline solid, then the arrow
    // outlines at weight 1.
    ExpectBatch(renderer.quads[3], {kNoImage, 3, 0.32f, 0.32f, 0.32f, 16});
    ExpectBatch(renderer.quads[4], {kNoImage, 3, 0.44f, 0.44f, 0.44f, 24});
    ExpectBatch(renderer.quads[5], {kNoImage, 3, 0.44f, 0.44f, 0.44f, 16});
    EXPECT_FLOAT_EQ(renderer.quads[5].material.edgeWeight, 1.0f);
    // The roll arrows come after home and menu: one batch with both triangles.
    const auto& last = renderer.quads.back();
    EXPECT_EQ(last.material.textureId, 13);
    EXPECT_EQ(last.vertices.size(), 3u * 8);
}

TEST_F(FacetorDraw, NoFaceTextAtTinySizeAndNothingWhenDisabledOrOverlayFails) {
    Look({1.0, 1.0, 1.0});
    cube.GetParameters().sizeMode = kFacetorSizeTiny;
    cube.SetViewSize(kWidth, kHeight);
    renderer.quads.clear();
    cube.Draw();
    for (const auto& q : renderer.quads) EXPECT_NE(q.material.textureId, 1);

    renderer.quads.clear();
    renderer.overlayResult = false;
    cube.Draw();
    EXPECT_TRUE(renderer.quads.empty());
    renderer.overlayResult = true;
    cube.GetParameters().enabled = false;
    cube.Draw();
    EXPECT_TRUE(renderer.quads.empty());
}

// Signed area of the first three vertices of quad k of a batch, projected for the fixture.
template <class F>
double ScreenArea(const std::vector<float>& v, size_t k, F project) {
    Point2 s[3];
    for (int i = 0; i < 3; ++i) {
        const size_t b = (4 * k + i) * 3;
        s[i] = project(Vector3{v[b], v[b + 1], v[b + 2]});
    }
    return (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
}

TEST_F(FacetorDraw, OutwardFacesAreCounterClockwiseOnScreen) {
    for (const Vector3& from : {Vector3{1.0, 1.0, 1.0}, Vector3{-1.0, 0.5, -0.3}, Vector3{0.2, -1.0, 0.7}}) {
        Look(from);
        MoveTo({0.0, 0.0});
        renderer.quads.clear();
        cube.Draw();
        const auto& v = renderer.quads[0].vertices;  // 26 patches, six quads each
        const Vector3 eye = Normalized(from) * 0.9;
        for (size_t box = 0; box < v.size() / 72; ++box) {
            Vector3 centre;
            for (size_t i = 0; i < 24; ++i) {
                const size_t b = (box * 24 + i) * 3;
                centre += Vector3{v[b], v[b + 1], v[b + 2]} * (1.0 / 24.0);
            }
            for (size_t f = 0; f < 6; ++f) {
                const size_t k = box * 6 + f;
                Vector3 mid;
                for (size_t i = 0; i < 4; ++i) {
                    const size_t b = (4 * k + i) * 3;
                    mid += Vector3{v[b], v[b + 1], v[b + 2]} * 0.25;
                }
                // The outward normal of an axis-aligned box face points from the box centre
                // to the face centre; it faces the eye when it points toward it.
                const double facing = Dot(mid - centre, eye - mid);
                const double area = ScreenArea(v, k, [this](const Vector3& q) { return Project(q); });
                if (std::fabs(facing) > 1e-9) {
                    EXPECT_EQ(area > 0.0, facing > 0.0) << box << " " << f;
                }
            }
        }
    }
}

TEST_F(FacetorDraw, RollArrowsCounterClockwiseInEveryCorner) {
    for (int corner = 0; corner < 4; ++corner) {
        cube.GetParameters().corner = corner;
        cube.SetViewSize(kWidth, kHeight);
        Look({1.0, 0.0, 0.0});
        const Rect2 vp = cube.GetCubeViewport();
        MoveTo(vp.center);
        renderer.quads.clear();
        cube.Draw();
        const auto& q = renderer.quads.back();
        ASSERT_EQ(q.material.textureId, 13) << corner;
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_GT(ScreenArea(q.vertices, k, [](const Vector3& p) { return Point2{p.x, p.y}; }), 0.0) << corner;
        }
    }
}

// Looking at a face from its natural view, texture u must run to screen right and v to screen
// up, so that no picture shows mirrored. The Top tile's picture is drawn turned half round so
// that it reads upright with the Front at the bottom: there u runs left and v down.
struct FaceView {
    int region;
    Vector3 up;
    double uSense, vSense;
};
const Vector3 kUpY{0.0, 1.0, 0.0};
const FaceView kFaceViews[] = {{0, kUpY, 1, 1},  {1, kUpY, 1, 1},   {2, {1.0, 0.0, 0.0}, 1, 1},
                               {3, {-1.0, 0.0, 0.0}, -1, -1}, {4, kUpY, 1, 1}, {5, kUpY, 1, 1}};

TEST_F(FacetorDraw, FaceMapReadsUnmirrored) {
    for (const FaceView& fv : kFaceViews) {
        SCOPED_TRACE(fv.region);
        const Vector3 d = FacetorDirections()[fv.region];
        Look(d, fv.up);
        MoveTo(Project({0.0, 0.0, 0.0}));  // hover it: drawn alone in batch 1
        renderer.quads.clear();
        cube.Draw();
        const auto& b = renderer.quads[1];
        ASSERT_EQ(b.vertices.size(), 72u);
        int outerQuads = 0;
        // The outer quad: the one whose vertices lie at +-h along the face's axis.
        for (size_t k = 0; k < 6; ++k) {
            const size_t v0 = 4 * k;
            bool outer = true;
            for (size_t v = v0; v < v0 + 4; ++v) {
                const Vector3 p{b.vertices[v * 3], b.vertices[v * 3 + 1], b.vertices[v * 3 + 2]};
                outer = outer && std::fabs(Dot(p, d) - 0.095) < 1e-6;
            }
            if (!outer) continue;
            ++outerQuads;
            Point2 s[4], t[4];
            for (int i = 0; i < 4; ++i) {
                const size_t v = v0 + i;
                s[i] = Project({b.vertices[v * 3], b.vertices[v * 3 + 1], b.vertices[v * 3 + 2]});
                t[i] = {b.uvs[v * 2], b.uvs[v * 2 + 1]};
            }
            // Across the quad from vertex 0 to vertex 2 both screen and texture change.
            const double du = t[2].x - t[0].x, dv = t[2].y - t[0].y;
            const double dx = s[2].x - s[0].x, dy = s[2].y - s[0].y;
            EXPECT_GT(du * dx * fv.uSense, 0.0);
            EXPECT_GT(dv * dy * fv.vSense, 0.0);
            // Its tile: Top 0, Bottom 1, Right 2, Left 3, Back 4, Front 5.
            const int tiles[6] = {4, 5, 1, 0, 2, 3};
            for (int i = 0; i < 4; ++i) {
                EXPECT_GE(t[i].y, tiles[fv.region] / 6.0 - 1e-6);
                EXPECT_LE(t[i].y, (tiles[fv.region] + 1) / 6.0 + 1e-6);
            }
        }
        EXPECT_EQ(outerQuads, 1);
    }
}

TEST_F(FacetorDraw, ResourcesRetainedAndReleased) {
    for (int id = 0; id < 16; ++id) EXPECT_EQ(renderer.GetResourceUseCount(id), 1) << id;
    cube.LoadResources();  // a second load counts nothing more
    EXPECT_EQ(renderer.GetResourceUseCount(0), 1);
    EXPECT_TRUE(cube.UnloadResources());
    for (int id = 0; id < 16; ++id) EXPECT_EQ(renderer.GetResourceUseCount(id), 0) << id;
    Facetor detached;
    EXPECT_FALSE(detached.LoadResources());
    EXPECT_FALSE(detached.UnloadResources());
}

TEST_F(FacetorDraw, LabelIconsFromTextSixtySevenAndNewText) {
    cube.GetParameters().labelShown = true;
    renderer.textIconRequests.clear();
    cube.LoadResources();
    ASSERT_EQ(renderer.textIconRequests.size(), 2u);
    EXPECT_EQ(renderer.textIconRequests[0].text, L"text 67");
    EXPECT_EQ(renderer.textIconRequests[0].style, 10);
    EXPECT_EQ(renderer.textIconRequests[1].style, 11);
    EXPECT_EQ(cube.GetLabelText(), L"text 67");
    const std::wstring longText(10000, L'x');
    cube.SetLabelText(longText, true);
    EXPECT_EQ(cube.GetLabelText(), longText);
    EXPECT_EQ(renderer.textIconRequests.back().text, longText);
    EXPECT_EQ(renderer.releasedIcons.size(), 2u);
    Look({1.0, 1.0, 1.0});
    renderer.drawnIcons.clear();
    cube.Draw();
    EXPECT_EQ(renderer.drawnIcons.size(), 1u);
    cube.UnloadResources();
    EXPECT_EQ(renderer.releasedIcons.size(), 4u);
}

// The extent in x and y of a batch's vertices.
std::pair<double, double> Extent(const RecordingRenderer::QuadBatch& b) {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
        x0 = std::min<double>(x0, b.vertices[i]), x1 = std::max<double>(x1, b.vertices[i]);
        y0 = std::min<double>(y0, b.vertices[i + 1]), y1 = std::max<double>(y1, b.vertices[i + 1]);
    }
    return {x1 - x0, y1 - y0};
}

const RecordingRenderer::QuadBatch* BatchOf(const RecordingRenderer& r, int texture) {
    for (const auto& b : r.quads)
        if (b.material.textureId == texture) return &b;
    return nullptr;
}

struct ButtonSizeCase {
    const char* name;
    int sizeMode;
    double drawnSide;  // 20 px, or a fifth of the cube side when that is less
    double homeHit;    // 0.14 x side
    double menuHit;    // 0.24 x side (the parameters are floats)
};

class FacetorButtonSize : public FacetorFixture, public ::testing::WithParamInterface<ButtonSizeCase> {};

// Home and menu are drawn at one size on screen while their hit areas keep the model's sizes;
// a hovered one gets a round background, centred on it and larger than the icon.
TEST_P(FacetorButtonSize, HomeAndMenuDrawnAtOneSizeHitAreasKept) {
    const ButtonSizeCase& c = GetParam();
    cube.GetParameters().sizeMode = c.sizeMode;
    cube.SetViewSize(kWidth, kHeight);
    Look({1.0, 0.8, 0.6});
    const Rect2 home = cube.GetButtonRect(kFacetorHome);
    MoveTo(home.center);
    ASSERT_EQ(cube.GetHoveredButton(), kFacetorHome);
    renderer.quads.clear();
    cube.Draw();
    EXPECT_NEAR(home.halfSize.x * 2.0, c.homeHit, 1e-5);
    EXPECT_NEAR(cube.GetButtonRect(kFacetorMenu).halfSize.x * 2.0, c.menuHit, 1e-5);
    for (int texture : {8, 11}) {  // hovered home, menu
        SCOPED_TRACE(texture);
        const RecordingRenderer::QuadBatch* b = BatchOf(renderer, texture);
        ASSERT_NE(b, nullptr);
        const auto [w, h] = Extent(*b);
        EXPECT_NEAR(w, c.drawnSide, 1e-4);
        EXPECT_NEAR(h, c.drawnSide, 1e-4);
    }
    // The background: the batch before hovered home, untextured, in the hover colour.
    const RecordingRenderer::QuadBatch* icon = BatchOf(renderer, 8);
    const RecordingRenderer::QuadBatch& disc = *(icon - 1);
    EXPECT_EQ(disc.material.textureId, kNoImage);
    EXPECT_FLOAT_EQ(disc.material.red, cube.GetParameters().hoverColour[0]);
    const auto [w, h] = Extent(disc);
    EXPECT_GT(w, c.drawnSide);
    EXPECT_NEAR(w, h, 1e-3);
    double sx = 0.0, sy = 0.0;
    for (size_t i = 0; i + 2 < disc.vertices.size(); i += 3) sx += disc.vertices[i], sy += disc.vertices[i + 1];
    const double n = disc.vertices.size() / 3.0;
    EXPECT_NEAR(sx / n, home.center.x, 1e-3);
    EXPECT_NEAR(sy / n, home.center.y, 1e-3);
}

constexpr ButtonSizeCase kButtonSizeCases[] = {
    {"Normal", kFacetorSizeNormal, 20.0, 0.14 * 120, 0.24 * 120},
    {"Small", kFacetorSizeSmall, 0.2 * 70, 0.14 * 70, 0.24 * 70},
};
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorButtonSize, ::testing::ValuesIn(kButtonSizeCases), CaseName());

struct ArrowFadeCase {
    const char* name;
    double degreesOff;  // from the Front face
    bool transition;    // a transition runs
    double fadeIn;      // smoothstep of 1 - degrees / 5, 0 without a transition
};

class FacetorArrowFade : public FacetorFixture, public ::testing::WithParamInterface<ArrowFadeCase> {};

// Near the end of a transition onto a face its arrows are drawn faded in, but neither shown
// (no roll arrows) nor hit until the view is exactly aligned.
TEST_P(FacetorArrowFade, ArrowsFadeInOverTheLastDegrees) {
    const ArrowFadeCase& c = GetParam();
    const double a = c.degreesOff * kDegToRad;
    Look({std::cos(a), std::sin(a), 0.0});
    MoveTo(Project(RegionPoint(1)));
    if (c.transition) {
        Click(Project(RegionPoint(1)));
        ASSERT_TRUE(camera.IsShotActive());
    }
    renderer.quads.clear();
    cube.Draw();
    EXPECT_FALSE(cube.AreFaceArrowsShown());
    // The fading arrows are the batches of four triangle quads: fill in the face colour, then
    // outline in the outline colour.
    const FacetorParameters& p = cube.GetParameters();
    std::vector<const RecordingRenderer::QuadBatch*> arrows;
    for (const auto& b : renderer.quads)
        if (b.vertices.size() == 3u * 16 && b.material.textureId != 6 &&
            (b.material.red == p.faceColour[0] || b.material.red == p.outlineColour[0]))
            arrows.push_back(&b);
    if (c.fadeIn == 0.0) {
        EXPECT_TRUE(arrows.empty());
        return;
    }
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0]->material.style, 0);
    EXPECT_EQ(arrows[1]->material.style, 3);
    for (const auto* b : arrows) EXPECT_NEAR(b->material.opacity, cube.GetOpacity() * c.fadeIn, 1e-6);
}

constexpr double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }

const ArrowFadeCase kArrowFadeCases[] = {
    {"TwoDegreesOffDuringATransition", 2.0, true, Smooth(0.6)},
    {"HalfADegreeOffDuringATransition", 0.5, true, Smooth(0.9)},
    {"TenDegreesOffDuringATransition", 10.0, true, 0.0},
    {"TwoDegreesOffAtRest", 2.0, false, 0.0},
};
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorArrowFade, ::testing::ValuesIn(kArrowFadeCases), CaseName());

// A hovered corner is drawn about 12 px wide on screen, larger than the corner itself (some
// 10 px at this size), so that what is highlighted matches the generous area that hits it.
TEST_F(FacetorDraw, HoveredCornerDrawnTwelvePixelsWide) {
    Look({1.0, 0.0, 0.0});
    const double mid = (0.06 + 0.095) / 2.0;
    MoveTo(Project({0.095, mid, -mid}));  // Front Right Top, seen face on
    ASSERT_EQ(cube.GetHoveredIndex(), 24);
    renderer.quads.clear();
    cube.Draw();
    const FacetorParameters& p = cube.GetParameters();
    const RecordingRenderer::QuadBatch* border = nullptr;
    for (const auto& b : renderer.quads)
        if (b.material.style == 3 && b.material.red == p.accentColour[0] && b.material.blue == p.accentColour[2]) border = &b;
    ASSERT_NE(border, nullptr);
    EXPECT_FLOAT_EQ(border->material.edgeWeight, 1.0f);
    bool seen = false;
    for (size_t q = 0; q + 12 <= border->vertices.size(); q += 12) {
        Point2 s[4];
        bool front = true;
        for (int k = 0; k < 4; ++k) {
            const float* v = &border->vertices[q + 3 * k];
            front = front && v[0] > 0.095f;  // the face toward the eye
            s[k] = Project({v[0], v[1], v[2]});
        }
        if (!front) continue;
        seen = true;
        for (int k = 0; k < 4; ++k) {
            const double side = std::hypot(s[(k + 1) % 4].x - s[k].x, s[(k + 1) % 4].y - s[k].y);
            EXPECT_NEAR(side, 12.0, 0.5) << k;
        }
    }
    EXPECT_TRUE(seen);
    // The corner itself, its bevel width across: smaller.
    EXPECT_LT(Project({0.095, 0.095, 0.0}).y - Project({0.095, 0.06, 0.0}).y, 10.5);
}

}  // namespace
}  // namespace Navora::testing

namespace Navora::testing {
namespace {

// Cross product of (b - a) and (c - a) on screen.
double Turn(Point2 a, Point2 b, Point2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The convex hull of the points (gift wrapping; few points, none three in a row here).
std::vector<Point2> Hull(const std::vector<Point2>& pts) {
    size_t start = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        if (pts[i].x < pts[start].x) start = i;
    std::vector<Point2> hull;
    size_t at = start;
    do {
        hull.push_back(pts[at]);
        size_t next = (at + 1) % pts.size();
        for (size_t i = 0; i < pts.size(); ++i)
            if (Turn(pts[at], pts[next], pts[i]) < 0.0) next = i;
        at = next;
    } while (at != start && hull.size() <= pts.size());
    return hull;
}

struct RimCase {
    const char* name;
    Vector3 towardEye;
    size_t edges;  // of the outline on screen
};

class FacetorRim : public FacetorFixture, public ::testing::WithParamInterface<RimCase> {};

// The rim traces the cube's outline on screen: its edges are exactly the sides of the convex
// hull of the eight projected corners.
TEST_P(FacetorRim, TracesTheOutlineOnScreen) {
    Look(GetParam().towardEye);
    renderer.quads.clear();
    cube.Draw();
    const RecordingRenderer::QuadBatch* rim = nullptr;
    for (const auto& b : renderer.quads)
        if (b.material.style == 3 && b.material.red == 0.32f) rim = &b;
    ASSERT_NE(rim, nullptr);
    const double h = 0.095;
    std::vector<Point2> corners;
    for (double x : {-h, h})
        for (double y : {-h, h})
            for (double z : {-h, h}) corners.push_back(Project({x, y, z}));
    const std::vector<Point2> hull = Hull(corners);
    ASSERT_EQ(hull.size(), GetParam().edges);
    ASSERT_EQ(rim->vertices.size(), 3u * 4u * GetParam().edges);
    auto same = [](Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-6; };
    for (size_t q = 0; q < GetParam().edges; ++q) {
        const float* v = &rim->vertices[12 * q];
        const Point2 a = Project({v[0], v[1], v[2]}), b = Project({v[3], v[4], v[5]});
        bool side = false;
        for (size_t k = 0; k < hull.size(); ++k) {
            const Point2 c = hull[k], d = hull[(k + 1) % hull.size()];
            side = side || (same(a, c) && same(b, d)) || (same(a, d) && same(b, c));
        }
        EXPECT_TRUE(side) << "edge " << q;
    }
}

const RimCase kRimCases[] = {
    {"ThreeFaces", {1.0, 0.8, 0.6}, 6},
    {"FromBelowBehind", {-0.4, -1.0, 0.7}, 6},
    {"FaceOn", {1.0, 0.0, 0.0}, 4},
    {"TwoFaces", {1.0, 1.0, 0.0}, 6},
};
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorRim, ::testing::ValuesIn(kRimCases), CaseName());

}  // namespace
}  // namespace Navora::testing
