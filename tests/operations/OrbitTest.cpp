#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "operations/OperationDrag.h"

namespace Navora {
namespace {

using testing::AngleBetween;
using testing::Distance;
using testing::OperationDragTest;

// The eye (x, y, z) turned about an axis through the origin by `angle` radians clockwise seen
// from the axis tip, written out from the elementary rotation matrices.
Vector3 ClockwiseAboutY(const Vector3& v, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}
Vector3 ClockwiseAboutX(const Vector3& v, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x, v.y * c + v.z * s, -v.y * s + v.z * c};
}
Vector3 ClockwiseAboutZ(const Vector3& v, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x * c + v.y * s, -v.x * s + v.y * c, v.z};
}

class OrbitTest : public OperationDragTest {
protected:
    // A level camera looking down at the pivot (the origin) from (0, 6, 8).
    void LookDownAtPivot() {
        Host().eye = {0.0, 6.0, 8.0};
        Host().target = {0.0, 0.0, 0.0};
        Host().up = {0.0, 0.8, -0.6};
        Host().pivot = {0.0, 0.0, 0.0};
    }
    void ExpectCamera(const CameraFrame& expected, double tolerance) {
        EXPECT_VEC_NEAR(expected.eye, Host().eye, tolerance);
        EXPECT_VEC_NEAR(expected.target, Host().target, tolerance);
        // Up by direction: levelling leaves it perpendicular to the view but not of unit length.
        EXPECT_NEAR(0.0, AngleBetween(expected.up, Host().up), tolerance);
    }
};

TEST_F(OrbitTest, ConstrainedDragBackToTheStartPixelRestoresTheStartCamera) {
    LookDownAtPivot();
    const CameraFrame start = Host();
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 500, 400));
    DragBy(kOrbitOperation, 230, -70, 5);
    DragBy(kOrbitOperation, -410, 260, 7);
    EXPECT_GT(Distance(start.eye, Host().eye), 1.0);  // it did move away
    MoveTo(kOrbitOperation, 500, 400);
    ExpectCamera(start, 1e-12);
}

TEST_F(OrbitTest, ConstrainedRoundTripEndsOnTheLevelledStartCamera) {
    LookDownAtPivot();
    const CameraFrame level = Host();
    const double roll = 25.0 * kDegToRad;  // roll about the view: up tilts toward +x
    Host().up = Vector3{0.0, 0.8, -0.6} * std::cos(roll) + Vector3{1.0, 0.0, 0.0} * std::sin(roll);
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 500, 400));
    DragBy(kOrbitOperation, -150, 90, 4);
    MoveTo(kOrbitOperation, 500, 400);
    ExpectCamera(level, 1e-12);
}

TEST_F(OrbitTest, FreeDragAroundAClosedPathEndsElsewhere) {
    Parameters().orbitConstrained = false;
    LookDownAtPivot();
    const CameraFrame start = Host();
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 500, 400));
    DragBy(kOrbitOperation, 200, 0, 4);
    DragBy(kOrbitOperation, 0, 200, 4);
    DragBy(kOrbitOperation, -200, 0, 4);
    DragBy(kOrbitOperation, 0, -200, 4);
    EXPECT_EQ((CursorPosition{500, 400}), camera.GetOperation(kOrbitOperation)->Cursor());
    // The turns do not commute: the camera ends rolled or moved, while its distance stays.
    EXPECT_GT(Distance(start.eye, Host().eye) + Distance(start.up, Normalized(Host().up)), 1e-2);
    EXPECT_NEAR(10.0, Length(Host().eye - Host().pivot), 1e-9);
}

class OrbitLockTest : public OrbitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OrbitLockTest, BothLocksWriteTheUnrotatedCamera) {
    Parameters().orbitConstrained = GetParam();
    Parameters().orbitLockHorizontal = true;
    Parameters().orbitLockVertical = true;
    LookDownAtPivot();
    const CameraFrame start = Host();
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 500, 400));
    DragBy(kOrbitOperation, 300, -200, 3);
    ExpectCamera(start, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Modes, OrbitLockTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Constrained" : "Free"); });

// One drag from a camera at distance 10 from the pivot (the origin); the turn is the dragged
// fraction of the view times orbitSpeed 5: 128 of 1024 pixels or 96 of 768 give 0.625 rad.
struct TurnCase {
    const char* name;
    bool constrained;
    Vector3 eye;
    Vector3 up;
    int dx;
    int dy;
    Vector3 expectedEye;  // from the elementary rotations above
};

class OrbitTurnTest : public OrbitTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(OrbitTurnTest, TurnsByTheDraggedFractionTimesTheOrbitSpeed) {
    const TurnCase& c = GetParam();
    Parameters().orbitConstrained = c.constrained;
    Host().eye = c.eye;
    Host().target = {0.0, 0.0, 0.0};
    Host().up = c.up;
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 500, 400));
    DragBy(kOrbitOperation, c.dx, c.dy, 4);
    EXPECT_VEC_NEAR(c.expectedEye, Host().eye, 1e-12);
    EXPECT_NEAR(0.0, AngleBetween(Host().target - Host().eye, -Host().eye), 1e-12);  // still on the pivot
}

const Vector3 kFront{0.0, 0.0, 10.0};
const Vector3 kUp{0.0, 1.0, 0.0};
constexpr double kTurn = 0.625;

INSTANTIATE_TEST_SUITE_P(
    Cases, OrbitTurnTest,
    ::testing::Values(
        TurnCase{"ConstrainedRight", true, kFront, kUp, 128, 0, ClockwiseAboutY(kFront, kTurn)},
        TurnCase{"ConstrainedLeft", true, kFront, kUp, -128, 0, ClockwiseAboutY(kFront, -kTurn)},
        TurnCase{"ConstrainedDown", true, kFront, kUp, 0, 96, ClockwiseAboutX(kFront, kTurn)},
        TurnCase{"ConstrainedUpsideDownRightTurnsBack", true, kFront, -kUp, 128, 0,
                 ClockwiseAboutY(kFront, -kTurn)},
        TurnCase{"ConstrainedFromAboveTurnsAboutTheModelUp", true, {0.0, 6.0, 8.0}, {0.0, 0.8, -0.6}, 128, 0,
                 ClockwiseAboutY({0.0, 6.0, 8.0}, kTurn)},
        TurnCase{"FreeRight", false, kFront, kUp, 128, 0, ClockwiseAboutY(kFront, kTurn)},
        TurnCase{"FreeDown", false, kFront, kUp, 0, 96, ClockwiseAboutX(kFront, kTurn)},
        // Rolled by 90 degrees (up along +x): a free orbit turns about the camera's own up.
        TurnCase{"FreeRolledRightTurnsAboutTheCameraUp", false, kFront, {1.0, 0.0, 0.0}, 128, 0,
                 ClockwiseAboutX(kFront, kTurn)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitTest, OrbitAxesReplaceTheAxesInEffect) {
    Parameters().orbitUseOrbitAxes = true;
    Parameters().orbitUpAxis = {0.0, 0.0, 1.0};
    Parameters().orbitFrontAxis = {1.0, 0.0, 0.0};
    Host().eye = {0.0, -10.0, 0.0};
    Host().target = {0.0, 0.0, 0.0};
    Host().up = {0.0, 0.0, 1.0};
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 500, 400));
    DragBy(kOrbitOperation, 128, 0);
    EXPECT_VEC_NEAR(ClockwiseAboutZ({0.0, -10.0, 0.0}, kTurn), Host().eye, 1e-12);
    EXPECT_VEC_NEAR(Vector3(0.0, 0.0, 1.0), Host().up, 1e-12);
}

}  // namespace
}  // namespace Navora
