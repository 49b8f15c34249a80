// The cube drawn through RendererImpl into pixels over a dark model: faded at its idle
// opacity it must fade as one layer, so that no part of the cube shows through another; the
// hover highlight lies on the cube's surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <cstdlib>

#include "cube/Facetor.h"
#include "platform/scene/Database.h"
#include "platform/scene/Target.h"
#include "render/RendererImpl.h"
#include "scene/SceneTestSupport.h"
#include "support/CaseName.h"
#include "support/FakeCameraOperations.h"
#include "support/RecordingCursorSink.h"
#include "support/TestHostUi.h"
#include "support/TestHostView.h"

namespace Navora::testing {
namespace {

namespace scene = navora::platform::scene;

constexpr int kSide = 400;  // the far corner lies beyond the fade distance of the 120 px cube

// RendererImpl that can leave out of the 3D overlay every quad of the cube's patches but those
// on the cube's surface facing its camera: the back of the cube and the insides of the patches
// (the sides of the patch boxes, which meet inside the cube). Other quads (shadow, compass,
// face arrows) stay. It can also refuse to draw a layer.
class CubeRenderer : public RendererImpl {
public:
    using RendererImpl::RendererImpl;
    bool BeginOverlay(Rect2 viewport, CameraFrame camera, int mode) override {
        overlayEye = camera.eye;
        overlay3D = mode == kOverlay3D;
        return RendererImpl::BeginOverlay(viewport, camera, mode);
    }
    bool DrawQuads(unsigned count, const float* xyz, const float* uv, const Material& m) override {
        // Lines (the outlines, drawn over everything) are no patches.
        if (!frontSurfaceOnly || !overlay3D || m.style == 3) return RendererImpl::DrawQuads(count, xyz, uv, m);
        std::vector<float> keptXyz;
        std::vector<float> keptUv;
        for (unsigned q = 0; q + 4 <= count; q += 4) {
            const float* p = xyz + 3 * q;
            if (!Kept(p)) continue;
            keptXyz.insert(keptXyz.end(), p, p + 12);
            if (uv != nullptr) keptUv.insert(keptUv.end(), uv + 2 * q, uv + 2 * q + 8);
        }
        return RendererImpl::DrawQuads(static_cast<unsigned>(keptXyz.size() / 3), keptXyz.data(),
                                       uv != nullptr ? keptUv.data() : nullptr, m);
    }
    bool SetOverlayOpacity(double opacity) override { return layers && RendererImpl::SetOverlayOpacity(opacity); }

    bool frontSurfaceOnly = false;
    bool layers = true;

private:
    // The cube's half size and the half size of a face's flat centre, by default.
    static constexpr double kHalf = 0.095;
    static constexpr double kFace = 0.06;
    bool Kept(const float* p) const {
        for (int k = 0; k < 3; ++k) {
            const double c = p[k];
            if (p[3 + k] != p[k] || p[6 + k] != p[k] || p[9 + k] != p[k]) continue;
            const double eye = k == 0 ? overlayEye.x : k == 1 ? overlayEye.y : overlayEye.z;
            if (std::fabs(std::fabs(c) - kFace) < 1e-6) return false;  // inside the cube
            if (std::fabs(std::fabs(c) - kHalf) < 1e-6) return (eye - c) * c > 0.0;  // on its surface
        }
        return true;
    }

    Vector3 overlayEye;
    bool overlay3D = false;
};

// A dark model filling the view, the cube in the top right corner with the cursor far away.
class FacetorFadePixels : public ::testing::Test {
protected:
    FacetorFadePixels() {
        host.window.SetClientSize(kSide, kSide);
        viewKey = db.OpenSegment("/view");
        db.SetCamera(scene::Vector3(0, 0, 10), scene::Vector3(0, 0, 0), scene::Vector3(0, 1, 0), 2, 2,
                     "orthographic");
        db.CloseSegment();
        db.OpenSegment("/view/model");
        db.SetVisibility("faces = on, edges = off, lights = off");
        db.SetColor("faces = (diffuse = (R = 0.08 G = 0.08 B = 0.1))");
        db.OpenSegment("");
        const float p[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
        const int faces[5] = {4, 0, 1, 2, 3};
        db.InsertShell(4, p, 5, faces);
        db.CloseSegment();
        db.CloseSegment();
        renderer.Initialize();
        renderer.AttachScene(0, viewKey, &host);
        renderer.SetViewSize(kSide, kSide);
        renderer.SetHostUi(&ui);
        FacetorParameters& p2 = cube.GetParameters();
        p2.sizeMode = kFacetorSizeNormal;  // 120 px
        p2.faceTextShown = false;          // its image is not loaded here: it would be a solid fill
        // The cube's viewport pokes out of the view by 6 px with the default margins, where the
        // scene layer clips the viewport; moved inward, it lies whole inside the view.
        p2.offsetX = -10;
        p2.offsetY = -10;
        cube.SetCameraOperations(&camera)->SetRenderer(&renderer);
        cube.LoadResources();
        cube.SetViewSize(kSide, kSide);
        // Seen from above, front and right: three faces, edges and a corner in view.
        camera.hostCamera.eye = Normalized(Vector3(1.0, 0.8, -0.6)) * 10.0;
        camera.hostCamera.target = Vector3(0.0, 0.0, 0.0);
        camera.hostCamera.up = Vector3(0.0, 1.0, 0.0);
        cube.SetCursorPosition(0, kSide - 1);  // the far corner of the view
    }

    scene::Target Frame() {
        renderer.ClearOverlay();
        renderer.ResetDepthRange();
        cube.Draw();
        scene::Target t(kSide, kSide);
        db.UpdateDisplay(viewKey, t);
        return t;
    }

    static int Difference(scene::Rgba8 a, scene::Rgba8 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    scene::Database db;
    RecordingCursorSink cursors;
    TestHostView host;
    TestHostUi ui;
    CubeRenderer renderer{RendererServices{&db, &cursors, nullptr, nullptr}};
    scene::Key viewKey = scene::kNoKey;
    FakeCameraOperations camera;
    Facetor cube;
};

struct FadeCase {
    const char* name;
    bool layers;        // the renderer draws the cube as one layer
    bool backShowsThrough;
};

class FacetorFadeBackFaces : public FacetorFadePixels, public ::testing::WithParamInterface<FadeCase> {};

// With all patch quads and with only the cube's surface facing its camera: faded as one layer, the two
// pictures are the same; faded part by part, the back shows through the front.
TEST_P(FacetorFadeBackFaces, BackOfTheCubeShowsOnlyWhenFadedPartByPart) {
    renderer.layers = GetParam().layers;
    ASSERT_DOUBLE_EQ(cube.GetOpacity(), 0.5);  // the idle opacity
    const scene::Target whole = Frame();
    renderer.frontSurfaceOnly = true;
    const scene::Target front = Frame();
    int differing = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) differing += Difference(whole.AtView(x, y), front.AtView(x, y)) > 1 ? 1 : 0;
    if (GetParam().backShowsThrough) {
        EXPECT_GT(differing, 50);
    } else {
        EXPECT_EQ(differing, 0);
    }
}

constexpr FadeCase kFadeCases[] = {
    {"AsOneLayer", true, false},
    {"PartByPart", false, true},
};
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorFadeBackFaces, ::testing::ValuesIn(kFadeCases), CaseName());

// The faded cube is the opaque cube blended over the dark model at the idle opacity, pixel by
// pixel (within the rounding of 8-bit channels).
TEST_F(FacetorFadePixels, FadedCubeIsTheOpaqueCubeBlendedAsAWhole) {
    const scene::Target faded = Frame();
    ASSERT_DOUBLE_EQ(cube.GetOpacity(), 0.5);
    cube.GetParameters().inactiveOpacity = 1.0f;
    cube.UpdateHover(false);
    const scene::Target opaque = Frame();
    ASSERT_DOUBLE_EQ(cube.GetOpacity(), 1.0);
    renderer.layers = false;
    const scene::Target none = [&] {
        cube.GetParameters().enabled = false;
        return Frame();
    }();
    int cubePixels = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const scene::Rgba8 o = opaque.AtView(x, y), b = none.AtView(x, y), f = faded.AtView(x, y);
            if (!(o == b)) ++cubePixels;
            const auto mix = [](int over, int under) { return under + (over - under) * 0.5; };
            EXPECT_LE(std::fabs(f.r - mix(o.r, b.r)), 1.0) << x << ", " << y;
            EXPECT_LE(std::fabs(f.g - mix(o.g, b.g)), 1.0) << x << ", " << y;
            EXPECT_LE(std::fabs(f.b - mix(o.b, b.b)), 1.0) << x << ", " << y;
        }
    }
    EXPECT_GT(cubePixels, 2000);  // the cube was drawn
}

// The pinhole projection of a cube point for the cube's camera of the current host view (eye
// on the reversed view direction at 0.9, 15 degree half angle) into view pixels.
Point2 ProjectCubePoint(const Facetor& cube, const CameraFrame& host, const Vector3& q) {
    const Vector3 forward = Normalized(host.target - host.eye);
    const Vector3 eye = forward * -0.9;
    const Vector3 right = Normalized(Cross(forward, host.up));
    const Vector3 up = Cross(right, forward);
    const Vector3 w = q - eye;
    const double t = std::tan(15.0 * kDegToRad);
    const Rect2 vp = cube.GetCubeViewport();
    return {vp.center.x + Dot(w, right) / Dot(w, forward) / t * vp.halfSize.x,
            vp.center.y + Dot(w, up) / Dot(w, forward) / t * vp.halfSize.y};
}

// Distance from p to the convex polygon (0 inside).
double DistanceToPolygon(const std::vector<Point2>& poly, Point2 p) {
    bool inside = true;
    double best = 1e300;
    double sign = 0.0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double cross = ex * (p.y - a.y) - ey * (p.x - a.x);
        if (sign == 0.0) sign = cross > 0.0 ? 1.0 : -1.0;
        if (cross * sign < 0.0) inside = false;
        const double len2 = ex * ex + ey * ey;
        const double t = len2 > 0.0 ? std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(p.x - (a.x + t * ex), p.y - (a.y + t * ey)));
    }
    return inside ? 0.0 : best;
}

constexpr double kH = 0.095;              // the cube's half size by default
constexpr double kF = 0.06;               // a face's flat centre
constexpr double kMid = (kH + kF) / 2.0;  // halfway across the bevel

struct HoverCase {
    const char* name;
    int region;
    Vector3 point;                            // on the patch, under the cursor
    std::vector<std::array<Vector3, 4>> surface;  // the patch's part of the cube's surface
};

class FacetorHoverOnSurface : public FacetorFadePixels, public ::testing::WithParamInterface<HoverCase> {};

// What the highlight changes lies on the hovered patch's own surface (within a pixel and a
// half for the border and the edge pixels): no walls of a raised box around it.
TEST_P(FacetorHoverOnSurface, HighlightStaysOnThePatch) {
    const HoverCase& c = GetParam();
    const Point2 at = ProjectCubePoint(cube, camera.hostCamera, c.point);
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    cube.OnMouseMove(x, kSide - y - 1);
    cube.SetCursorPosition(x, kSide - y - 1);
    ASSERT_EQ(cube.GetHoveredIndex(), c.region);
    const scene::Target hovered = Frame();
    cube.GetParameters().highlightHover = false;
    const scene::Target plain = Frame();
    std::vector<std::vector<Point2>> polygons;
    for (const auto& quad : c.surface) {
        std::vector<Point2> poly;
        for (const Vector3& v : quad) poly.push_back(ProjectCubePoint(cube, camera.hostCamera, v));
        polygons.push_back(poly);
    }
    int changed = 0;
    for (int py = 0; py < kSide; ++py) {
        for (int px = 0; px < kSide; ++px) {
            if (Difference(hovered.AtView(px, py), plain.AtView(px, py)) <= 2) continue;
            ++changed;
            const Point2 centre(px + 0.5, py + 0.5);
            double nearest = 1e300;
            for (const auto& poly : polygons) nearest = std::min(nearest, DistanceToPolygon(poly, centre));
            EXPECT_LE(nearest, 1.5) << px << ", " << py;
        }
    }
    EXPECT_GT(changed, 20);  // the highlight was drawn
}

// With the default margins the cube's viewport reaches 6 px beyond the view's corner. The
// cube is drawn where its hit test finds it all the same: the highlight of the Front face,
// hovered through the hit test's own projection, lies on that projection of the face.
TEST_F(FacetorFadePixels, DrawnWhereTheHitTestFindsItWithTheViewportBeyondTheView) {
    cube.GetParameters().offsetX = 0;
    cube.GetParameters().offsetY = 0;
    cube.SetViewSize(kSide, kSide);
    const Rect2 vp = cube.GetCubeViewport();
    ASSERT_GT(vp.Right(), kSide + 5.0);  // beyond the view
    const Point2 at = ProjectCubePoint(cube, camera.hostCamera, {kH, 0.0, 0.0});
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    cube.OnMouseMove(x, kSide - y - 1);
    cube.SetCursorPosition(x, kSide - y - 1);
    ASSERT_EQ(cube.GetHoveredIndex(), 1);
    const scene::Target hovered = Frame();
    cube.GetParameters().highlightHover = false;
    const scene::Target plain = Frame();
    std::vector<Point2> face;
    for (const Vector3& v : {Vector3{kH, -kF, -kF}, Vector3{kH, kF, -kF}, Vector3{kH, kF, kF}, Vector3{kH, -kF, kF}})
        face.push_back(ProjectCubePoint(cube, camera.hostCamera, v));
    int changed = 0;
    for (int py = 0; py < kSide; ++py) {
        for (int px = 0; px < kSide; ++px) {
            if (Difference(hovered.AtView(px, py), plain.AtView(px, py)) <= 2) continue;
            ++changed;
            EXPECT_LE(DistanceToPolygon(face, Point2(px + 0.5, py + 0.5)), 1.5) << px << ", " << py;
        }
    }
    EXPECT_GT(changed, 20);
}

const HoverCase kHoverCases[] = {
    {"Face", 1, {kH, 0.0, 0.0}, {{{{kH, -kF, -kF}, {kH, kF, -kF}, {kH, kF, kF}, {kH, -kF, kF}}}}},
    {"EdgeOverTwoFaces",
     9,
     {kH, kMid, 0.0},
     {{{{kH, kF, -kF}, {kH, kH, -kF}, {kH, kH, kF}, {kH, kF, kF}}},
      {{{kF, kH, -kF}, {kH, kH, -kF}, {kH, kH, kF}, {kF, kH, kF}}}}},
};
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorHoverOnSurface, ::testing::ValuesIn(kHoverCases), CaseName());

}  // namespace
}  // namespace Navora::testing

namespace Navora::testing {
namespace {

// Distance from p to the segment a-b.
double DistanceToSegment(Point2 a, Point2 b, Point2 p) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double len2 = ex * ex + ey * ey;
    const double t = len2 > 0.0 ? std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * ex), p.y - (a.y + t * ey));
}

// The pixels within two pixels of the cube's edges in view, each a dash (mostly covered by
// the outline colour, 0.44 x 255 = 112, over the face colour 227 or the dark model 20), a
// gap (the face colour or the model, nearly untouched) or in between (-1): the faded cube's
// pixels are first taken back to what the layer held before it was blended at 0.5.
enum Ink : int8_t { kBetween = -1, kGap = 0, kDash = 1 };
std::vector<int8_t> DashPixels(const Facetor& cube, const CameraFrame& host, const scene::Target& t,
                             const scene::Target* under) {
    // The nine edges in view: those with a face toward the eye on either side.
    const Vector3 eye = Normalized(host.eye - host.target);
    const double e[3] = {eye.x, eye.y, eye.z};
    std::vector<std::array<Point2, 2>> edges;
    for (int free = 0; free < 3; ++free) {
        const int i = (free + 1) % 3, j = (free + 2) % 3;
        for (double si : {-1.0, 1.0}) {
            for (double sj : {-1.0, 1.0}) {
                if (!(e[i] * si > 0.0 || e[j] * sj > 0.0)) continue;
                double a[3], b[3];
                a[free] = -kH, b[free] = kH;
                a[i] = b[i] = si * kH;
                a[j] = b[j] = sj * kH;
                edges.push_back({ProjectCubePoint(cube, host, Vector3(a[0], a[1], a[2])),
                                 ProjectCubePoint(cube, host, Vector3(b[0], b[1], b[2]))});
            }
        }
    }
    std::vector<int8_t> dash(static_cast<size_t>(kSide) * kSide, kBetween);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Point2 centre(x + 0.5, y + 0.5);
            double nearest = 1e300;
            for (const auto& e : edges) nearest = std::min(nearest, DistanceToSegment(e[0], e[1], centre));
            if (nearest > 2.0) continue;
            double red = t.AtView(x, y).r;
            if (under != nullptr) red = 2.0 * red - under->AtView(x, y).r;
            dash[static_cast<size_t>(y) * kSide + x] = red > 80.0 && red < 140.0   ? kDash
                                                        : red > 210.0 || red < 40.0 ? kGap
                                                                                    : kBetween;
        }
    }
    return dash;
}

int Count(const std::vector<int8_t>& v, Ink ink) { return static_cast<int>(std::count(v.begin(), v.end(), ink)); }

// Pixels that are a dash in one picture and a gap in the other.
int Moved(const std::vector<int8_t>& a, const std::vector<int8_t>& b) {
    int moved = 0;
    for (size_t i = 0; i < a.size(); ++i) moved += (a[i] == kDash && b[i] == kGap) || (a[i] == kGap && b[i] == kDash);
    return moved;
}

// The dashes of the outline lie where they lie, whatever else is drawn: hovering the Front
// face (its patch, its border) and fading the cube leave them in place.
TEST_F(FacetorFadePixels, OutlineDashesStayPutUnderHoverAndFade) {
    cube.GetParameters().tintCurrent = false;  // its colour follows the cursor's distance
    cube.GetParameters().inactiveOpacity = 1.0f;
    cube.UpdateHover(false);
    const scene::Target plain = Frame();
    const std::vector<int8_t> plainDashes = DashPixels(cube, camera.hostCamera, plain, nullptr);

    const Point2 at = ProjectCubePoint(cube, camera.hostCamera, Vector3(kH, 0.0, 0.0));
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    cube.OnMouseMove(x, kSide - y - 1);
    cube.SetCursorPosition(x, kSide - y - 1);
    ASSERT_EQ(cube.GetHoveredIndex(), 1);
    const scene::Target hovered = Frame();
    EXPECT_EQ(Moved(DashPixels(cube, camera.hostCamera, hovered, nullptr), plainDashes), 0);

    cube.GetParameters().highlightHover = false;
    cube.SetCursorPosition(0, kSide - 1);
    cube.GetParameters().inactiveOpacity = 0.5f;
    cube.UpdateHover(false);
    ASSERT_DOUBLE_EQ(cube.GetOpacity(), 0.5);
    const scene::Target faded = Frame();
    renderer.layers = false;
    cube.GetParameters().enabled = false;
    const scene::Target none = Frame();
    EXPECT_EQ(Moved(DashPixels(cube, camera.hostCamera, faded, &none), plainDashes), 0);

    // Dotted: both dashes and gaps along the nine edges in view.
    EXPECT_GT(Count(plainDashes, kDash), 60);
    EXPECT_GT(Count(plainDashes, kGap), 60);
}

// The convex hull of the points, counter-clockwise (monotone chain).
std::vector<Point2> SilhouetteHull(std::vector<Point2> p) {
    std::sort(p.begin(), p.end(), [](Point2 a, Point2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](Point2 o, Point2 a, Point2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Point2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0.0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0.0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

// The opaque cube over a black and over a white model: more than a pixel and a half inside
// its outline on screen the two pictures are the same, pixel for pixel, so nothing of the
// scene shows through a seam between patches or past a wall hidden inside the cube, while
// the smoothed outline lets both through in part.
TEST_F(FacetorFadePixels, NothingOfTheSceneShowsInsideTheOpaqueCube) {
    cube.GetParameters().inactiveOpacity = 1.0f;
    cube.GetParameters().compassShown = false;  // its disc lies over the model round the cube
    cube.UpdateHover(false);
    ASSERT_DOUBLE_EQ(cube.GetOpacity(), 1.0);
    const auto over = [&](double grey) {
        db.OpenSegment("/view/model");
        db.SetColor(scene::testing::FaceColour(grey, grey, grey));
        db.CloseSegment();
        return Frame();
    };
    const scene::Target black = over(0.0), white = over(1.0);
    std::vector<Point2> corners;
    for (int c = 0; c < 8; ++c)
        corners.push_back(ProjectCubePoint(cube, camera.hostCamera,
                                           {c & 1 ? kH : -kH, c & 2 ? kH : -kH, c & 4 ? kH : -kH}));
    const std::vector<Point2> outline = SilhouetteHull(corners);
    ASSERT_EQ(outline.size(), 6u);  // seen from a corner: a hexagon
    int inside = 0, partial = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Point2 centre(x + 0.5, y + 0.5);
            double edge = 1e300;
            for (size_t i = 0; i < outline.size(); ++i)
                edge = std::min(edge, DistanceToSegment(outline[i], outline[(i + 1) % outline.size()], centre));
            const int difference = Difference(black.AtView(x, y), white.AtView(x, y));
            if (DistanceToPolygon(outline, centre) == 0.0 && edge > 1.5) {
                ++inside;
                EXPECT_EQ(difference, 0) << x << ", " << y;
            } else if (edge < 0.5) {
                partial += difference > 25 && difference < 230 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(inside, 2500);  // the cube, some 65 px across
    EXPECT_GT(partial, 100);  // along the outline
}

}  // namespace
}  // namespace Navora::testing
