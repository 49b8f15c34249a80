// Look-at, centre and window-zoom shots, from the front-on view (eye (0, 0, 10), target and
// pivot at the origin, up +y, half angles 30 degrees, field 1 x 1).
#include <gtest/gtest.h>

#include <cmath>

#include "motion/FramingShots.h"
#include "motion/LookAtShot.h"
#include "shots/ShotTestSupport.h"

namespace Navora {
namespace {

using testing::FrontOnView;
using testing::kHalfSqrt2;
using testing::ShotSamples;

constexpr double kTol = 1e-9;

class LookAtShotTest : public testing::ShotTest {};

TEST_F(LookAtShotTest, FacesASurfaceFromTheSide) {
    // Point at the origin, normal +x, distance 4: the eye flies to (4, 0, 0) while the view
    // yaws from -z to -x (a counter-clockwise quarter seen from above: through (-s, 0, -s)).
    auto shot = Begin<LookAtShot>(LookAtShotParameters{.duration = kDuration, .point = {}, .normal = {1.0, 0.0, 0.0}, .distance = 4.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.start.frame.eye, (Vector3{0.0, 0.0, 10.0}), kTol);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{2.0, 0.0, 5.0}), kTol);
    EXPECT_VEC_NEAR(Normalized(s.middle.frame.target - s.middle.frame.eye), (Vector3{-kHalfSqrt2, 0.0, -kHalfSqrt2}), kTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{4.0, 0.0, 0.0}), kTol);
    EXPECT_VEC_NEAR(s.end.frame.target, Vector3{}, kTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, 1.0, 0.0}), kTol);
    // The field the 30 degree half angles cover at distance 4: 2 * 4 * tan 30.
    EXPECT_NEAR(s.end.frame.fieldWidth, 8.0 * std::tan(30.0 * kDegToRad), kTol);
    EXPECT_NEAR(s.middle.frame.fieldHeight, (1.0 + 8.0 * std::tan(30.0 * kDegToRad)) / 2.0, kTol);
}

TEST_F(LookAtShotTest, FacesAFloorThroughAValidPitchAxis) {
    // Normal straight up: the end direction -y is parallel to the up axis, so the pitch axis
    // comes from the start direction (+x). The view tips down about it by 90 degrees (half way:
    // (0, -s, -s)) and the up ends on the former viewing direction -z.
    auto shot = Begin<LookAtShot>(LookAtShotParameters{.duration = kDuration, .point = {}, .normal = {0.0, 1.0, 0.0}, .distance = 5.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(Normalized(s.middle.frame.target - s.middle.frame.eye), (Vector3{0.0, -kHalfSqrt2, -kHalfSqrt2}), kTol);
    EXPECT_VEC_NEAR(s.middle.frame.up, (Vector3{0.0, kHalfSqrt2, -kHalfSqrt2}), kTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{0.0, 5.0, 0.0}), kTol);
    EXPECT_VEC_NEAR(s.end.frame.target, Vector3{}, kTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, 0.0, -1.0}), kTol);
}

TEST_F(LookAtShotTest, FromAViewStraightDownTurnsTheUpAndEndsLevel) {
    // Looking down from (0, 10, 0) with up -z at a wall facing +x: the up yaws onto the wall
    // direction and the view tips up to -x; the camera ends upright.
    CameraFrame start = FrontOnView();
    start.eye = {0.0, 10.0, 0.0};
    start.up = {0.0, 0.0, -1.0};
    SetStart(start);
    auto shot = Begin<LookAtShot>(LookAtShotParameters{.duration = kDuration, .point = {}, .normal = {1.0, 0.0, 0.0}, .distance = 4.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_TRUE(testing::IsFinite(s.middle.frame));
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{4.0, 0.0, 0.0}), kTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, 1.0, 0.0}), kTol);
}

TEST_F(LookAtShotTest, NothingToDoEndsOnTheFirstUpdate) {
    // Already at point + normal * distance looking along -normal.
    auto shot = Begin<LookAtShot>(LookAtShotParameters{.duration = kDuration, .point = {}, .normal = {0.0, 0.0, 1.0}, .distance = 10.0});
    const testing::ShotStep step = Step(*shot, 0.0);
    EXPECT_FALSE(step.running);
    EXPECT_VEC_NEAR(step.frame.eye, (Vector3{0.0, 0.0, 10.0}), kTol);
    EXPECT_VEC_NEAR(step.frame.target, Vector3{}, kTol);
}

TEST_F(LookAtShotTest, ZeroNormalEndsWithoutWriting) {
    auto shot = Begin<LookAtShot>(LookAtShotParameters{.duration = kDuration, .point = {1.0, 1.0, 1.0}, .normal = {}, .distance = 3.0});
    const testing::ShotStep step = Step(*shot, 0.1);
    EXPECT_FALSE(step.running);
    testing::ExpectFramesNear(step.frame, FrontOnView(), 0.0);
}

class FramingShotsTest : public testing::ShotTest {};

TEST_F(FramingShotsTest, CentreSlidesTheEyeAcrossUntilThePointIsOnTheAxis) {
    // Point (3, 4, -5): the eye moves by its offset across the view, (3, 4, 0), and the view
    // distance grows from 10 to 15, scaling the field by 1.5.
    auto shot = Begin<CenterShot>(CenterShotParameters{.point = {3.0, 4.0, -5.0}, .easeSpan = 1.0, .duration = kDuration});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{1.5, 2.0, 10.0}), kTol);
    EXPECT_VEC_NEAR(s.middle.frame.target, (Vector3{1.5, 2.0, -2.5}), kTol);
    EXPECT_NEAR(s.middle.frame.fieldWidth, 1.25, kTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{3.0, 4.0, 10.0}), kTol);
    EXPECT_VEC_NEAR(s.end.frame.target, (Vector3{3.0, 4.0, -5.0}), kTol);
    EXPECT_VEC_NEAR(s.end.frame.pivot, (Vector3{3.0, 4.0, -5.0}), kTol);
    EXPECT_NEAR(s.end.frame.fieldHeight, 1.5, kTol);
}

TEST_F(FramingShotsTest, CentreEasesOverItsSpan) {
    // easeSpan 0.5: the sine ease is half way at a quarter of the duration, complete at half.
    auto shot = Begin<CenterShot>(CenterShotParameters{.point = {4.0, 0.0, 0.0}, .easeSpan = 0.5, .duration = 4.0});
    Step(*shot, 1.0);
    EXPECT_VEC_NEAR(Step(*shot, 1.0).frame.eye, (Vector3{2.0, 0.0, 10.0}), kTol);
    const testing::ShotStep half = Step(*shot, 1.0);
    EXPECT_TRUE(half.running);
    EXPECT_VEC_NEAR(half.frame.eye, (Vector3{4.0, 0.0, 10.0}), kTol);
}

TEST_F(FramingShotsTest, OrthographicCentreMovesByThePointsOffsetFromTheTarget) {
    CameraFrame start = FrontOnView();
    start.projection = kOrthographic;
    SetStart(start);
    auto shot = Begin<CenterShot>(CenterShotParameters{.point = {3.0, 4.0, -5.0}, .easeSpan = 1.0, .duration = kDuration});
    const ShotSamples s = Samples(*shot);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{3.0, 4.0, 5.0}), kTol);
}

TEST_F(FramingShotsTest, WindowZoomEndsAtThePivotDepthOverItsScale) {
    // right 1, up 2, forward 5: the eye ends at (1, 2, 5), the pivot's depth halves from 10 to
    // 5, so the zoom factor is 2 and the field halves; the target sits at the pivot's depth.
    auto shot = Begin<ZoomRectShot>(PanZoomShotParameters{.duration = kDuration, .right = 1.0, .up = 2.0, .forward = 5.0});
    EXPECT_EQ(shot->GetScale(), 1.0);
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{0.5, 1.0, 7.5}), kTol);
    EXPECT_VEC_NEAR(s.middle.frame.target, (Vector3{0.5, 1.0, 6.5}), kTol);  // one unit ahead
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{1.0, 2.0, 5.0}), kTol);
    EXPECT_VEC_NEAR(s.end.frame.target, (Vector3{1.0, 2.0, 0.0}), kTol);
    EXPECT_NEAR(shot->GetScale(), 2.0, kTol);
    EXPECT_NEAR(s.end.frame.fieldWidth, 0.5, kTol);
    EXPECT_NEAR(s.end.frame.fieldHeight, 0.5, kTol);
}

TEST_F(FramingShotsTest, WindowZoomMovesUpSquareToTheViewWhenTheUpVectorLeans) {
    // Looking down at 45 degrees from (0, 10, 10) with up +y: right is +x and the up square to
    // the view is Cross(right, view) = (0, 1, -1) / sqrt 2, so up 2 moves the eye by
    // (0, sqrt 2, -sqrt 2) rather than straight up by 2.
    CameraFrame start = FrontOnView();
    start.eye = {0.0, 10.0, 10.0};
    start.target = {0.0, 0.0, 0.0};
    start.pivot = {0.0, 0.0, 0.0};
    start.up = {0.0, 1.0, 0.0};
    SetStart(start);
    auto shot = Begin<ZoomRectShot>(PanZoomShotParameters{.duration = kDuration, .up = 2.0});
    const ShotSamples s = Samples(*shot);
    const double h = std::sqrt(2.0);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{0.0, 10.0 + h, 10.0 - h}), kTol);
}

TEST_F(FramingShotsTest, WindowZoomOnATinyOrthographicFieldLeavesTheCameraAlone) {
    CameraFrame start = FrontOnView();
    start.projection = kOrthographic;
    start.fieldWidth = 0.01;
    SetStart(start);
    auto shot = Begin<ZoomRectShot>(PanZoomShotParameters{.duration = kDuration, .forward = 5.0});
    const testing::ShotStep step = Step(*shot, 0.0);
    EXPECT_FALSE(step.running);
    testing::ExpectFramesNear(step.frame, start, 0.0);
}

TEST_F(FramingShotsTest, WindowZoomThatReachesThePivotDepthKeepsAFiniteField) {
    // forward 10 puts the eye on the pivot's depth: no zoom factor exists there.
    auto shot = Begin<ZoomRectShot>(PanZoomShotParameters{.duration = kDuration, .forward = 10.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_TRUE(testing::IsFinite(s.end.frame));
    EXPECT_GE(s.end.frame.fieldWidth, 0.01);
    // k = |depth| = 0 is raised to 0.0101.
    EXPECT_VEC_NEAR(s.end.frame.target, (Vector3{0.0, 0.0, -0.0101}), kTol);
}

}  // namespace
}  // namespace Navora
