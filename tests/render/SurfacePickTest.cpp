// The renderer's surface picks (point, normal, the tint over the face under the cursor) and
// its projection into the view, through the Renderer slots.
#include <cmath>
#include <ostream>

#include "RendererImplFixture.h"
#include "navora/Q3DCamera.h"

namespace Navora::testing {
namespace {

struct ViewCameraSetup {
    Vector3 eye, target, up;
    double fieldWidth, fieldHeight;
    bool orthographic;
};

class SurfacePickTest : public RendererImplTest {
protected:
    SurfacePickTest() {
        // The fixture's scene camera again as the host's: from z = 10 down at the origin, 2 x 2.
        UseCamera({V(0, 0, 10), V(0, 0, 0), V(0, 1, 0), 2, 2, true});
    }
    // The host's camera and the one its view segment draws with.
    void UseCamera(const ViewCameraSetup& c) {
        host.camera.setPosition(float(c.eye.x), float(c.eye.y), float(c.eye.z));
        host.camera.setTarget(float(c.target.x), float(c.target.y), float(c.target.z));
        host.camera.setUpVector(float(c.up.x), float(c.up.y), float(c.up.z));
        host.camera.setField(float(c.fieldWidth), float(c.fieldHeight));
        host.camera.setProjection(c.orthographic ? kQ3DOrthographic : kQ3DPerspective);
        db.OpenSegmentByKey(viewKey);
        db.SetCamera(ToScene(c.eye), ToScene(c.target), ToScene(c.up), c.fieldWidth, c.fieldHeight,
                     c.orthographic ? "orthographic" : "perspective");
        db.CloseSegment();
    }
    bool HighlightShown() const { return db.FindSegment("/view/NAVORAPICKHIGHLIGHT") != scene::kNoKey; }
    Renderer& base() { return renderer; }
};

// --- projection ----------------------------------------------------------------------------

struct ProjectCase {
    const char* name;
    ViewCameraSetup camera;
    int width, height;
    Vector3 world;
    bool inView;
    double x, y;  // by hand: x = (X + 1) / 2 * width with X = right offset * k / field width
};

void PrintTo(const ProjectCase& c, std::ostream* os) { *os << c.name; }

class ProjectToViewCases : public SurfacePickTest, public ::testing::WithParamInterface<ProjectCase> {};

TEST_P(ProjectToViewCases, MatchesTheHandComputation) {
    const ProjectCase& c = GetParam();
    UseCamera(c.camera);
    renderer.SetViewSize(c.width, c.height);
    Point2 view(-7, -7);
    ASSERT_EQ(base().ProjectToView(c.world, view), c.inView);
    if (!c.inView) {
        EXPECT_EQ(view, Point2(-7, -7));
        return;
    }
    EXPECT_NEAR(view.x, c.x, 1e-9);
    EXPECT_NEAR(view.y, c.y, 1e-9);
}

const ViewCameraSetup kPerspective{V(0, 0, 10), V(0, 0, 0), V(0, 1, 0), 4, 4, false};
const ViewCameraSetup kSideways{V(10, 0, 0), V(0, 0, 0), V(0, 0, 1), 4, 4, false};
const ViewCameraSetup kOrthographic{V(0, 0, 10), V(0, 0, 0), V(0, 1, 0), 2, 2, true};

INSTANTIATE_TEST_SUITE_P(
    Cameras, ProjectToViewCases,
    ::testing::Values(
        // Perspective, k = 2 d / ze with d = 10: at the target plane X = 1 * 20 / 10 / 4 = 0.5.
        ProjectCase{"PerspectiveAtTheTarget", kPerspective, 64, 64, V(1, 0.5, 0), true, 48, 40},
        // Halfway to the eye (ze = 5) offsets count twice: X = 1 * 20 / 5 / 4 = 1.
        ProjectCase{"PerspectiveNearer", kPerspective, 64, 64, V(1, 0.5, 5), true, 64, 48},
        // A 128 x 64 view widens the 4 x 4 field to 8 x 4: X = 2 * 2 / 8 = 0.5, Y = 1 * 2 / 4.
        ProjectCase{"PerspectiveWideView", kPerspective, 128, 64, V(2, 1, 0), true, 96, 48},
        // Looking along -x with z up: right is +y (forward x up), so +y lands right of centre.
        ProjectCase{"PerspectiveSideways", kSideways, 64, 64, V(0, 1, 0.5), true, 48, 40},
        ProjectCase{"PerspectiveBehindTheEye", kPerspective, 64, 64, V(0, 0, 11), false, 0, 0},
        ProjectCase{"PerspectiveInTheEyePlane", kPerspective, 64, 64, V(3, 0, 10), false, 0, 0},
        // Orthographic: X = offset * 2 / field, whatever the depth.
        ProjectCase{"OrthographicAhead", kOrthographic, 64, 64, V(0.5, -0.25, 3), true, 48, 24},
        ProjectCase{"OrthographicInTheEyePlane", kOrthographic, 64, 64, V(0.5, 0, 10), true, 48, 32},
        ProjectCase{"OrthographicBehindTheEye", kOrthographic, 64, 64, V(0, 0, 12), false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurfacePickTest, ProjectionRefusesWhatCannotBeProjected) {
    Point2 view;
    const double nan = std::nan("");
    EXPECT_FALSE(base().ProjectToView(V(nan, 0, 0), view));
    renderer.SetViewSize(0, 64);
    EXPECT_FALSE(base().ProjectToView(V(0, 0, 0), view));
    renderer.SetViewSize(64, 64);
    UseCamera({V(0, 0, 0), V(0, 0, 0), V(0, 1, 0), 2, 2, false});  // eye on the target
    EXPECT_FALSE(base().ProjectToView(V(0, 0, -1), view));
}

// --- surface picks ---------------------------------------------------------------------------

TEST_F(SurfacePickTest, TheNearestFaceUnderTheCursorWithItsWindingNormal) {
    ModelQuad(-1, -1, 1, 1, 0, 0, 0, 1);           // blue, facing +z
    ModelQuad(0, 0, 1, 1, 2, 1, 0, 0);              // red, nearer, over the upper right quarter
    ASSERT_TRUE(base().BeginSurfacePick(false));
    Vector3 point, normal;
    // Pixel (16, 16) of the 2 x 2 field: world (-0.5, -0.5), only the blue quad.
    ASSERT_TRUE(base().PickSurface(Point2(16, 16), point, normal));
    EXPECT_NEAR(Length(point - V(-0.5, -0.5, 0)), 0.0, 1e-12);
    EXPECT_EQ(normal, V(0, 0, 1));
    // (48, 40): world (0.5, 0.25), the red quad at z = 2 lies nearer.
    ASSERT_TRUE(base().PickSurface(Point2(48, 40), point, normal));
    EXPECT_NEAR(Length(point - V(0.5, 0.25, 2)), 0.0, 1e-12);
    // Right of the view (world x 1.19), off every quad: false, the outputs untouched.
    point = V(7, 7, 7);
    EXPECT_FALSE(base().PickSurface(Point2(70, 30), point, normal));
    EXPECT_EQ(point, V(7, 7, 7));
    EXPECT_TRUE(base().EndSurfacePick());
    EXPECT_FALSE(base().EndSurfacePick());  // nothing open any more
}

TEST_F(SurfacePickTest, AFaceWoundAwayFromTheEyeKeepsItsNormalForTheToolToTurn) {
    // Clockwise seen from the eye at +z: its winding normal points down, away from the eye.
    db.OpenSegment("/view/model");
    const float p[12] = {-1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    db.InsertShell(4, p, 5, faces);
    db.CloseSegment();
    Vector3 point, normal;
    ASSERT_TRUE(base().BeginSurfacePick(false));
    ASSERT_TRUE(base().PickSurface(Point2(32, 32), point, normal));
    EXPECT_EQ(normal, V(0, 0, -1));
}

TEST_F(SurfacePickTest, BackFacesTheDrawingCullsArePassedThrough) {
    ModelQuad(-1, -1, 1, 1, 0, 0, 0, 1);
    // Clockwise seen from the eye, at z = 1, in a segment that culls back faces: not drawn.
    db.OpenSegment("/view/culled");
    db.SetHeuristics("backplane cull");
    db.SetVisibility("faces = on, edges = off, lights = off");
    const float p[12] = {-1, -1, 1, -1, 1, 1, 1, 1, 1, 1, -1, 1};
    const int faces[5] = {4, 0, 1, 2, 3};
    db.InsertShell(4, p, 5, faces);
    db.CloseSegment();
    const scene::Target picture = Render();
    Vector3 point, normal;
    ASSERT_TRUE(base().BeginSurfacePick(false));
    ASSERT_TRUE(base().PickSurface(Point2(32, 32), point, normal));
    EXPECT_DOUBLE_EQ(point.z, 0.0);  // the blue quad the picture shows
    EXPECT_EQ(picture.AtView(32, 32), (scene::Rgba8{0, 0, 255, 255}));
    // The scene pick sees every face.
    Vector3 hit;
    ASSERT_TRUE(base().PickScene(V(0, 0, 10), V(0, 0, -1), hit));
    EXPECT_DOUBLE_EQ(hit.z, 1.0);
}

TEST_F(SurfacePickTest, PerspectivePicksInvertTheProjectionAndSkipWhatTheNearPlaneClips) {
    UseCamera(kPerspective);
    ModelQuad(-2, -2, 2, 2, 0, 0, 0, 1);
    const Vector3 onQuad = V(0.75, -0.5, 0);
    Point2 view;
    ASSERT_TRUE(base().ProjectToView(onQuad, view));
    Vector3 point, normal;
    ASSERT_TRUE(base().BeginSurfacePick(false));
    ASSERT_TRUE(base().PickSurface(view, point, normal));
    EXPECT_NEAR(Length(point - onQuad), 0.0, 1e-9);
    // A quad just in front of the eye (nearer than the near plane, 0.001 of the distance) is
    // clipped from the picture, so the pick goes through it.
    ModelQuad(-1, -1, 1, 1, 9.995, 1, 0, 0);
    ASSERT_TRUE(base().PickSurface(view, point, normal));
    EXPECT_NEAR(point.z, 0.0, 1e-9);
    ModelQuad(-1, -1, 1, 1, 9.9, 1, 0, 0);  // 0.1 in front: drawn, and picked
    ASSERT_TRUE(base().PickSurface(view, point, normal));
    EXPECT_NEAR(point.z, 9.9, 1e-6);
}

TEST_F(SurfacePickTest, PicksSeeTheSceneChange) {
    ModelQuad(-1, -1, 1, 1, 0, 0, 0, 1);
    ASSERT_TRUE(base().BeginSurfacePick(false));
    Vector3 point, normal;
    ASSERT_TRUE(base().PickSurface(Point2(32, 32), point, normal));
    EXPECT_DOUBLE_EQ(point.z, 0.0);
    ModelQuad(-1, -1, 1, 1, 3, 1, 0, 0);
    ASSERT_TRUE(base().PickSurface(Point2(32, 32), point, normal));
    EXPECT_DOUBLE_EQ(point.z, 3.0);
    // The host moves its model up by 1 with a modelling transform.
    const double up1[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1};
    db.OpenSegment("/view/model");
    db.SetModellingMatrix(up1);
    db.CloseSegment();
    ASSERT_TRUE(base().PickSurface(Point2(32, 32), point, normal));
    EXPECT_DOUBLE_EQ(point.z, 4.0);
    db.DeleteSegment("/view/model");
    EXPECT_FALSE(base().PickSurface(Point2(32, 32), point, normal));
}

// --- the highlight -----------------------------------------------------------------------------

TEST_F(SurfacePickTest, TheFaceUnderTheCursorIsTintedUntilThePickEnds) {
    ModelQuad(-1, -1, 1, 1, 0, 0, 0, 1);  // blue, the whole view
    ModelQuad(0, 0, 1, 1, 2, 1, 0, 0);     // red, the upper right quarter
    const scene::Target before = Render();
    ASSERT_TRUE(base().BeginSurfacePick(true));
    EXPECT_FALSE(HighlightShown());  // nothing picked yet
    Vector3 point, normal;
    ASSERT_TRUE(base().PickSurface(Point2(16, 16), point, normal));
    EXPECT_TRUE(HighlightShown());
    const scene::Target tinted = Render();
    // The blue face is tinted where it shows: half orange (1, 0.55, 0) over blue.
    int changed = 0;
    for (int y = 0; y < kViewSide; ++y) {
        for (int x = 0; x < kViewSide; ++x) {
            const scene::Rgba8 a = before.AtView(x, y), b = tinted.AtView(x, y);
            const bool underRed = x >= 32 && y >= 32;
            if (underRed) {
                // Hidden behind the red quad: unchanged.
                EXPECT_EQ(PackRgba(a), PackRgba(b)) << x << "," << y;
            } else if (x > 0 && y > 0 && x < 31 && y < 31) {
                EXPECT_NEAR(b.r, 0.5 * 255 + 0.5 * a.r, 3) << x << "," << y;
                EXPECT_NEAR(b.g, 0.5 * 0.55 * 255 + 0.5 * a.g, 3) << x << "," << y;
                EXPECT_NEAR(b.b, 0.5 * a.b, 3) << x << "," << y;
            }
            changed += PackRgba(a) != PackRgba(b) ? 1 : 0;
        }
    }
    EXPECT_GE(changed, 3 * 32 * 32 - 4 * 64);  // three quarters, give or take the edges
    // Moving onto the red quad moves the tint there; off all faces it goes.
    ASSERT_TRUE(base().PickSurface(Point2(48, 48), point, normal));
    const scene::Target onRed = Render();
    EXPECT_EQ(PackRgba(onRed.AtView(16, 16)), PackRgba(before.AtView(16, 16)));
    EXPECT_NE(PackRgba(onRed.AtView(48, 48)), PackRgba(before.AtView(48, 48)));
    EXPECT_TRUE(base().EndSurfacePick());
    EXPECT_FALSE(HighlightShown());
    const scene::Target after = Render();
    for (int y = 0; y < kViewSide; ++y) {
        for (int x = 0; x < kViewSide; ++x) ASSERT_EQ(PackRgba(after.AtView(x, y)), PackRgba(before.AtView(x, y)));
    }
}

TEST_F(SurfacePickTest, NoTintWithoutHighlightOrOffTheModel) {
    ModelQuad(-0.5, -0.5, 0.5, 0.5, 0, 0, 0, 1);
    Vector3 point, normal;
    ASSERT_TRUE(base().BeginSurfacePick(false));
    ASSERT_TRUE(base().PickSurface(Point2(32, 32), point, normal));
    EXPECT_FALSE(HighlightShown());
    ASSERT_TRUE(base().BeginSurfacePick(true));
    ASSERT_TRUE(base().PickSurface(Point2(32, 32), point, normal));
    EXPECT_TRUE(HighlightShown());
    EXPECT_FALSE(base().PickSurface(Point2(2, 2), point, normal));
    EXPECT_FALSE(HighlightShown());
    // The tint is not itself pickable: with the host's model gone (the tint stays until the
    // next pick) the scene pick finds nothing.
    ASSERT_TRUE(base().PickSurface(Point2(32, 32), point, normal));
    db.DeleteSegment("/view/model");
    ASSERT_TRUE(HighlightShown());
    Vector3 hit;
    EXPECT_FALSE(base().PickScene(V(0, 0, 10), V(0, 0, -1), hit));
    EXPECT_FALSE(base().PickSurface(Point2(32, 32), point, normal));
    EXPECT_FALSE(HighlightShown());
    base().EndSurfacePick();
}

TEST_F(SurfacePickTest, AttachingAgainOrShuttingDownTakesTheTintAway) {
    ModelQuad(-1, -1, 1, 1, 0, 0, 0, 1);
    Vector3 point, normal;
    ASSERT_TRUE(base().BeginSurfacePick(true));
    ASSERT_TRUE(base().PickSurface(Point2(32, 32), point, normal));
    ASSERT_TRUE(HighlightShown());
    renderer.AttachScene(0, viewKey, &host);
    EXPECT_FALSE(HighlightShown());
    EXPECT_FALSE(base().EndSurfacePick());  // the pick was closed with it
    ASSERT_TRUE(base().BeginSurfacePick(true));
    ASSERT_TRUE(base().PickSurface(Point2(32, 32), point, normal));
    ASSERT_TRUE(HighlightShown());
    renderer.Shutdown();
    EXPECT_FALSE(HighlightShown());
}

TEST_F(SurfacePickTest, TheTintFollowsATransformedFace) {
    // A quad moved right by 0.5 with a modelling transform: the tint covers the same pixels
    // as the quad (here both drawn without the transform, as the drawing does not apply it).
    ModelQuad(-1, -1, 0, 0, 0, 0, 0, 1);
    const double right[16] = {1, 0, 0, 0.5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    db.OpenSegment("/view/model");
    db.SetModellingMatrix(right);
    db.CloseSegment();
    const scene::Target before = Render();
    ASSERT_TRUE(base().BeginSurfacePick(true));
    Vector3 point, normal;
    // World (0.25, -0.5) lies on the moved quad, which spans x -0.5 .. 0.5.
    ASSERT_TRUE(base().PickSurface(Point2(40, 16), point, normal));
    EXPECT_NEAR(point.x, 0.25, 1e-12);
    const scene::Target tinted = Render();
    const uint32_t background = PackRgba(before.AtView(63, 63));
    for (int y = 0; y < kViewSide; ++y) {
        for (int x = 0; x < kViewSide; ++x) {
            const bool quad = PackRgba(before.AtView(x, y)) != background;
            EXPECT_EQ(quad, PackRgba(tinted.AtView(x, y)) != PackRgba(before.AtView(x, y))) << x << "," << y;
        }
    }
    base().EndSurfacePick();
}

}  // namespace
}  // namespace Navora::testing
