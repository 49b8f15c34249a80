// Orbit, spin and look shots, from the front-on view (eye (0, 0, 10), target at the origin, up
// +y) unless a test says otherwise. Turn senses by hand: RotateAbout is clockwise seen from the
// axis tip; seen from above (screen right +x, screen up -z) a clockwise quarter turn takes -z to
// +x, and the turn by 45 degrees takes (0, 0, -1) to (s, 0, -s) with s = sqrt(1/2).
#include "motion/TurnShots.h"

#include <gtest/gtest.h>

#include "shots/ShotTestSupport.h"

namespace Navora {
namespace {

using testing::FrontOnView;
using testing::kHalfSqrt2;
using testing::ShotSamples;

constexpr double kTurnTol = 1e-9;

class TurnShotsTest : public testing::ShotTest {};

TEST_F(TurnShotsTest, OrbitYawsTheEyeAboutTheTarget) {
    auto shot = Begin<OrbitShot>(OrbitShotParameters{.anchor = kAnchorStart, .duration = kDuration, .yaw = 90.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    // The view direction (0, 0, -10) turns to (s, 0, -s) * 10 and (10, 0, 0); eye = target - it.
    EXPECT_VEC_NEAR(s.start.frame.eye, (Vector3{0.0, 0.0, 10.0}), kTurnTol);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{-10.0 * kHalfSqrt2, 0.0, 10.0 * kHalfSqrt2}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{-10.0, 0.0, 0.0}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, 1.0, 0.0}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.pivot, Vector3{}, kTurnTol);
}

TEST_F(TurnShotsTest, CentredOrbitPitchSwingsThroughTheStartView) {
    // pitch 60 centred: -30 at the start, 0 at half time, +30 at the end, about the right axis
    // +x; clockwise seen from +x takes the direction (0, 0, -1) down toward -y for a positive
    // angle, so the eye rises: eye = -10 * (0, -sin 30, -cos 30).
    auto shot = Begin<OrbitShot>(OrbitShotParameters{.anchor = kAnchorCentre, .duration = kDuration, .pitch = 60.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.start.frame.eye, (Vector3{0.0, -5.0, 10.0 * std::sqrt(0.75)}), kTurnTol);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{0.0, 0.0, 10.0}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{0.0, 5.0, 10.0 * std::sqrt(0.75)}), kTurnTol);
    EXPECT_NEAR(Dot(s.end.frame.up, s.end.frame.target - s.end.frame.eye), 0.0, kTurnTol);
}

TEST_F(TurnShotsTest, OrbitLookingAlongTheUpAxisTurnsAboutTheCameraUp) {
    // Looking straight down from (0, 10, 0) with up -z: no yaw about +y exists, so the yaw is
    // about the camera's up (0, 0, -1): clockwise seen from -z is a right-hand quarter turn
    // about +z, taking the direction (0, -10, 0) to (10, 0, 0).
    CameraFrame start = FrontOnView();
    start.eye = {0.0, 10.0, 0.0};
    start.up = {0.0, 0.0, -1.0};
    SetStart(start);
    auto shot = Begin<OrbitShot>(OrbitShotParameters{.anchor = kAnchorStart, .duration = kDuration, .yaw = 90.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{-10.0, 0.0, 0.0}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, 0.0, -1.0}), kTurnTol);
}

TEST_F(TurnShotsTest, SpinAboutTheUpAxisTurnsTheTargetAroundTheEye) {
    auto shot = Begin<SpinShot>(SpinShotParameters{.axis = 0, .anchor = kAnchorStart, .duration = kDuration, .angle = 90.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    const Vector3 eye{0.0, 0.0, 10.0};
    EXPECT_VEC_NEAR(s.start.frame.target, (eye + Vector3{0.0, 0.0, -1.0}), kTurnTol);  // one unit ahead
    EXPECT_VEC_NEAR(s.middle.frame.target, (eye + Vector3{kHalfSqrt2, 0.0, -kHalfSqrt2}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.target, (eye + Vector3{1.0, 0.0, 0.0}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, eye, kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.pivot, s.end.frame.target, kTurnTol);
}

TEST_F(TurnShotsTest, SpinAboutTheRightAxisTiltsTheView) {
    // The right axis is +x; clockwise seen from +x by 45 takes (0, 0, -1) to (0, -s, -s).
    auto shot = Begin<SpinShot>(SpinShotParameters{.axis = 1, .anchor = kAnchorStart, .duration = kDuration, .angle = 45.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.end.frame.target, (Vector3{0.0, -kHalfSqrt2, 10.0 - kHalfSqrt2}), kTurnTol);
    EXPECT_FALSE(Step(*Begin<SpinShot>(SpinShotParameters{.axis = 2, .duration = kDuration}), 0.1).running);
}

TEST_F(TurnShotsTest, LookYawsInPlace) {
    auto shot = Begin<LookShot>(LookShotParameters{.anchor = kAnchorStart, .duration = kDuration, .yaw = 90.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.middle.frame.target, (Vector3{10.0 * kHalfSqrt2, 0.0, 10.0 - 10.0 * kHalfSqrt2}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.target, (Vector3{10.0, 0.0, 10.0}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{0.0, 0.0, 10.0}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, 1.0, 0.0}), kTurnTol);
}

TEST_F(TurnShotsTest, LookPitchesAboutTheLevelRightAxis) {
    // pitch 30 about the front axis +x (the level right): the direction (0, 0, -10) tips down
    // to (0, -10 sin 30, -10 cos 30); the up tips with it.
    auto shot = Begin<LookShot>(LookShotParameters{.anchor = kAnchorStart, .duration = kDuration, .pitch = 30.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.end.frame.target, (Vector3{0.0, -5.0, 10.0 - 10.0 * std::sqrt(0.75)}), kTurnTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, std::sqrt(0.75), -0.5}), kTurnTol);
}

TEST_F(TurnShotsTest, LookOnAnUpsideDownCameraYawsTheOtherWay) {
    CameraFrame start = FrontOnView();
    start.up = {0.0, -1.0, 0.0};
    SetStart(start);
    auto shot = Begin<LookShot>(LookShotParameters{.anchor = kAnchorStart, .duration = kDuration, .yaw = 90.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    // The same yaw the upright camera makes to +x, mirrored: to -x.
    EXPECT_VEC_NEAR(s.end.frame.target, (Vector3{-10.0, 0.0, 10.0}), kTurnTol);
}

}  // namespace
}  // namespace Navora
