// CameraOperations view geometry: BringPivotIntoView, LevelCamera, SwitchToPerspective,
// IsSceneOutsideView; and ViewRay.
#include "core/CameraOperations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/ViewRay.h"
#include "support/FakeCameraOperations.h"

namespace Navora {
namespace {

using testing::FakeCameraOperations;

void ExpectViewNear(const Vector3& actual, const Vector3& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The fake host looks down -z from (0, 0, 10) at the origin with 30 degree half angles, so at
// depth d the view reaches tan(30 deg) * d = 0.57735 * d to each side.
struct PivotCase {
    const char* name;
    Vector3 pivot;
    Vector3 focusCenter;
    bool moved;
    Vector3 pivotAfter;
    Vector3 targetAfter;
};

class BringPivotIntoViewTest : public ::testing::TestWithParam<PivotCase> {};

TEST_P(BringPivotIntoViewTest, MovesAnOutOfViewPivotOntoTheViewAxis) {
    const PivotCase& c = GetParam();
    FakeCameraOperations camera;
    camera.hostCamera.pivot = c.pivot;
    camera.GetParameters().focusCenter = c.focusCenter;
    EXPECT_EQ(camera.BringPivotIntoView(), c.moved);
    EXPECT_EQ(camera.setCameraCount, c.moved ? 1 : 0);
    ExpectViewNear(camera.hostCamera.pivot, c.pivotAfter);
    ExpectViewNear(camera.hostCamera.target, c.targetAfter);
    if (c.moved) {
        ExpectViewNear(camera.GetCameraFrame().pivot, c.pivotAfter);  // read back after the write
    }
}

// Hand calculation with eye e = (0, 0, 10), r = (0, 0, -1): the new pivot is e + r * |depth|;
// then with g the focus centre, l = g - e and m = g - pivot, the target is e + r * |l| when
// r.l and r.m have opposite signs, else pivot + r * |m|.
INSTANTIATE_TEST_SUITE_P(
    Pivots, BringPivotIntoViewTest,
    ::testing::Values(
        // Depth 10, offset 5 < 5.7735: in view.
        PivotCase{"InView", {5.0, 0.0, 0.0}, {}, false, {5.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
        // Behind the eye (depth -10): onto the axis 10 in front; r.l = 15, r.m = 5: pivot + r * 5.
        PivotCase{"BehindTheEye", {0.0, 0.0, 20.0}, {0.0, 0.0, -5.0}, true, {0.0, 0.0, 0.0}, {0.0, 0.0, -5.0}},
        // Far to the side at depth 10; focus behind the eye: r.l = -10, r.m = -20: pivot + r * 20.
        PivotCase{"FarToTheSide", {100.0, 0.0, 0.0}, {0.0, 0.0, 20.0}, true, {0.0, 0.0, 0.0}, {0.0, 0.0, -20.0}},
        // Above the view at depth 10; focus between eye and pivot: r.l = 5, r.m = -5: e + r * 5.
        PivotCase{"AboveFocusBetween", {0.0, 9.0, 0.0}, {0.0, 0.0, 5.0}, true, {0.0, 0.0, 0.0}, {0.0, 0.0, 5.0}}),
    [](const ::testing::TestParamInfo<PivotCase>& info) { return info.param.name; });

TEST(BringPivotIntoViewOrthoTest, UsesTheFieldInOrthographicViews) {
    FakeCameraOperations camera;
    camera.hostCamera.projection = kOrthographic;
    camera.hostCamera.fieldWidth = 4.0;
    camera.hostCamera.fieldHeight = 4.0;
    camera.hostCamera.pivot = {1.9, 0.0, 0.0};  // inside the half width 2
    EXPECT_FALSE(camera.BringPivotIntoView());
    camera.hostCamera.pivot = {2.1, 0.0, 0.0};
    EXPECT_TRUE(camera.BringPivotIntoView());
    ExpectViewNear(camera.hostCamera.pivot, {0.0, 0.0, 0.0});
}

class LevelCameraTest : public ::testing::Test {
protected:
    LevelCameraTest() {
        camera.GetMotionFactory().transition = [this](const TransitionShotParameters& p) {
            played = p;
            return std::unique_ptr<Shot>();  // only the record matters here
        };
    }
    FakeCameraOperations camera;
    std::optional<TransitionShotParameters> played;
};

TEST_F(LevelCameraTest, RemovesTheRollWithATransitionShot) {
    // Looking down at 45 degrees, rolled: the level up is u - w (u . w) for unit w, since
    // Cross(Cross(w, u), w) = u (w . w) - w (w . u).
    camera.hostCamera.eye = {0.0, 10.0, 10.0};
    camera.hostCamera.up = {0.3, 1.0, -1.0};
    EXPECT_TRUE(camera.LevelCamera(0.5));
    ASSERT_TRUE(played.has_value());
    const double s = 1.0 / std::sqrt(2.0);
    const Vector3 w{0.0, -s, -s};
    const Vector3 u{0.0, 1.0, 0.0};
    ExpectViewNear(played->view.up, u - w * Dot(u, w));
    EXPECT_EQ(played->easeSpan, 1.0);
    EXPECT_EQ(played->duration, 0.5);
    ExpectViewNear(played->view.eye, {0.0, 10.0, 10.0});
}

TEST_F(LevelCameraTest, UpsideDownCameraStaysUpsideDown) {
    camera.hostCamera.eye = {0.0, 10.0, 10.0};
    camera.hostCamera.up = {0.3, -1.0, 1.0};
    EXPECT_TRUE(camera.LevelCamera(0.5));
    ASSERT_TRUE(played.has_value());
    const double s = 1.0 / std::sqrt(2.0);
    const Vector3 w{0.0, -s, -s};
    const Vector3 u{0.0, 1.0, 0.0};
    ExpectViewNear(played->view.up, -(u - w * Dot(u, w)));
}

struct LevelSkipCase {
    const char* name;
    Vector3 eye;
    Vector3 up;
};

class LevelCameraSkipTest : public LevelCameraTest, public ::testing::WithParamInterface<LevelSkipCase> {};

TEST_P(LevelCameraSkipTest, DoesNothing) {
    camera.hostCamera.eye = GetParam().eye;
    camera.hostCamera.up = GetParam().up;
    EXPECT_FALSE(camera.LevelCamera(0.5));
    EXPECT_FALSE(played.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Views, LevelCameraSkipTest,
    ::testing::Values(LevelSkipCase{"LooksStraightDownTheUpAxis", {0.0, 10.0, 0.0}, {0.0, 0.0, -1.0}},
                      LevelSkipCase{"UpAlreadyTheUpAxis", {0.0, 10.0, 10.0}, {0.0, 1.0, 0.0}},
                      LevelSkipCase{"RolledByNinetyDegrees", {0.0, 10.0, 10.0}, {1.0, 0.0, 0.0}},
                      LevelSkipCase{"LooksHorizontally", {0.0, 0.0, 10.0}, {0.3, 1.0, 0.0}}),
    [](const ::testing::TestParamInfo<LevelSkipCase>& info) { return info.param.name; });

struct PerspectiveCase {
    const char* name;
    uint32_t projection;
    bool orthoOnAligned;
    bool allow;
    bool animate;
    bool result;
    bool written;
    double blendAfter;
};

class SwitchToPerspectiveTest : public ::testing::TestWithParam<PerspectiveCase> {};

TEST_P(SwitchToPerspectiveTest, Switches) {
    const PerspectiveCase& c = GetParam();
    FakeCameraOperations camera;
    camera.hostCamera.projection = c.projection;
    camera.hostCamera.orthoOnAligned = c.orthoOnAligned;
    camera.hostCamera.projectionBlend = 1.0;
    camera.GetParameters().allowPerspectiveSwitch = c.allow;
    camera.GetParameters().animateProjection = c.animate;
    EXPECT_EQ(camera.SwitchToPerspective(), c.result);
    EXPECT_EQ(camera.setCameraCount, c.written ? 1 : 0);
    EXPECT_EQ(camera.hostCamera.projectionBlend, c.blendAfter);
    if (c.written) {
        EXPECT_EQ(camera.hostCamera.projection, kPerspective);
        EXPECT_FALSE(camera.hostCamera.orthoOnAligned);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchToPerspectiveTest,
    ::testing::Values(PerspectiveCase{"AlreadyPerspective", kPerspective, false, true, true, true, false, 1.0},
                      PerspectiveCase{"Orthographic", kOrthographic, false, true, false, true, true, 1.0},
                      PerspectiveCase{"OrthographicAnimated", kOrthographic, false, true, true, true, true, 0.9999},
                      PerspectiveCase{"PerspectiveButOrthoOnAligned", kPerspective, true, true, false, true, true, 1.0},
                      PerspectiveCase{"NotAllowed", kOrthographic, false, false, true, false, false, 1.0},
                      PerspectiveCase{"NotAllowedNothingToDo", kPerspective, false, false, false, true, false, 1.0}),
    [](const ::testing::TestParamInfo<PerspectiveCase>& info) { return info.param.name; });

// The fake host's view: eye (0, 0, 10) looking at the origin, half angles 30 degrees. A side
// plane through the eye makes 30 degrees with the axis, so a centre (x, 0, 0) at depth 10 lies
// (x - 10 tan 30) cos 30 outside the right plane.
struct OutsideCase {
    const char* name;
    uint32_t projection;
    Vector3 center;
    double radius;
    bool outside;
};

class IsSceneOutsideViewTest : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(IsSceneOutsideViewTest, TestsTheNearAndSidePlanes) {
    const OutsideCase& c = GetParam();
    FakeCameraOperations camera;
    CameraFrame frame = camera.hostCamera;
    frame.projection = c.projection;
    frame.fieldWidth = 4.0;
    frame.fieldHeight = 4.0;
    camera.GetParameters().sceneCenter = c.center;
    camera.GetParameters().sceneRadius = c.radius;
    EXPECT_EQ(camera.IsSceneOutsideView(frame), c.outside);
}

INSTANTIATE_TEST_SUITE_P(
    Spheres, IsSceneOutsideViewTest,
    ::testing::Values(
        OutsideCase{"InFront", kPerspective, {0.0, 0.0, 0.0}, 1.0, false},
        OutsideCase{"BehindTheEye", kPerspective, {0.0, 0.0, 20.0}, 1.0, true},
        // No far plane; behind the eye but large enough to reach past the near plane.
        OutsideCase{"BehindButLarge", kPerspective, {0.0, 0.0, 20.0}, 50.0, false},
        OutsideCase{"FarRight", kPerspective, {100.0, 0.0, 0.0}, 1.0, true},     // 81.6 outside
        OutsideCase{"FarBelow", kPerspective, {0.0, -100.0, 0.0}, 1.0, true},
        OutsideCase{"FarLeft", kPerspective, {-100.0, 0.0, 0.0}, 1.0, true},
        OutsideCase{"StraddlesRight", kPerspective, {6.0, 0.0, 0.0}, 1.0, false},  // 0.2 outside
        OutsideCase{"JustBeyondRight", kPerspective, {7.0, 0.0, 0.0}, 1.0, true},   // 1.06 outside
        OutsideCase{"VeryFarAhead", kPerspective, {0.0, 0.0, -1e6}, 1.0, false},
        // Orthographic field 4 x 4: side planes at x, y = +-2.
        OutsideCase{"OrthoStraddles", kOrthographic, {3.0, 0.0, 0.0}, 1.5, false},
        OutsideCase{"OrthoOutsideTop", kOrthographic, {0.0, 3.0, 0.0}, 0.5, true},
        OutsideCase{"OrthoOutsideLeft", kOrthographic, {-3.0, 0.0, 0.0}, 0.5, true},
        OutsideCase{"OrthoBehind", kOrthographic, {0.0, 0.0, 12.0}, 1.0, true}),
    [](const ::testing::TestParamInfo<OutsideCase>& info) { return info.param.name; });

TEST(ViewRayTest, OrthographicRaysStartOnTheViewPlane) {
    CameraFrame frame;
    frame.eye = {0.0, 0.0, 10.0};
    frame.up = {0.0, 1.0, 0.0};
    frame.projection = kOrthographic;
    frame.fieldWidth = 8.0;
    frame.fieldHeight = 6.0;
    Vector3 origin;
    Vector3 direction;
    ViewRay(200, 150, 400, 300, frame, origin, direction);  // the centre pixel
    ExpectViewNear(origin, {0.0, 0.0, 10.0});
    ExpectViewNear(direction, {0.0, 0.0, -10.0});  // target - eye, not normalised
    ViewRay(0, 0, 400, 300, frame, origin, direction);  // bottom left: -half field each way
    ExpectViewNear(origin, {-4.0, -3.0, 10.0});
}

TEST(ViewRayTest, PerspectiveRaysLeaveTheEyeWithTheViewingDistanceAsLength) {
    CameraFrame frame;
    frame.eye = {0.0, 0.0, 10.0};
    frame.up = {0.0, 1.0, 0.0};
    frame.halfAngleX = 45.0;
    frame.halfAngleY = 45.0;
    Vector3 origin;
    Vector3 direction;
    ViewRay(400, 150, 400, 300, frame, origin, direction);  // right edge, middle row
    ExpectViewNear(origin, frame.eye);
    // Normalize(forward + right * tan 45 * 2 * 0.5) * 10 = (1, 0, -1) / sqrt 2 * 10.
    const double k = 10.0 / std::sqrt(2.0);
    ExpectViewNear(direction, {k, 0.0, -k}, 1e-9);
}

TEST(ViewRayTest, EmptyViewGivesTheCentreRay) {
    CameraFrame frame;
    frame.eye = {0.0, 0.0, 10.0};
    frame.up = {0.0, 1.0, 0.0};
    frame.halfAngleX = 30.0;
    frame.halfAngleY = 30.0;
    Vector3 origin;
    Vector3 direction;
    ViewRay(50, 50, 0, -4, frame, origin, direction);
    ExpectViewNear(direction, {0.0, 0.0, -10.0}, 1e-12);
}

}  // namespace
}  // namespace Navora
