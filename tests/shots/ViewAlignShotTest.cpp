// View-align and closest-view-align shots. Model axes: up +y, front +x, so the side axis
// Normalize(Cross(front, up)) is +z; the flag +front looks from +x (eye on the +x side).
#include "motion/ViewAlignShot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "motion/ClosestViewAlignShot.h"
#include "shots/ShotTestSupport.h"

namespace Navora {
namespace {

using testing::FrontOnView;
using testing::kHalfSqrt2;
using testing::ShotSamples;

constexpr double kAlignTol = 1e-9;

ViewAlignShotParameters Align(int flag, double duration) {
    ViewAlignShotParameters p;
    p.axisFlags[flag] = true;
    p.duration = duration;
    return p;
}

// The front view: from (10, 0, 0) onto the origin, up +y.
CameraFrame FrontView() {
    CameraFrame f = FrontOnView();
    f.eye = {10.0, 0.0, 0.0};
    return f;
}

class ViewAlignShotTest : public testing::ShotTest {};

TEST_F(ViewAlignShotTest, ToTheCurrentViewNothingMovesWithoutFit) {
    SetStart(FrontView());
    auto shot = Begin<ViewAlignShot>(Align(kAlignPlusFront, kDuration));
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    for (const testing::ShotStep* step : {&s.start, &s.middle, &s.end}) {
        testing::ExpectFramesNear(step->frame, FrontView(), kAlignTol);
    }
}

TEST_F(ViewAlignShotTest, ToTheCurrentViewWithFitOnlyTheDistanceMoves) {
    // Focus sphere of radius 2 at the target: end distance 2 / sin 30 = 4, half way 7; the
    // smaller field extent becomes the diameter 4.
    SetStart(FrontView());
    camera.GetParameters().focusRadius = 2.0;
    ViewAlignShotParameters p = Align(kAlignPlusFront, kDuration);
    p.fit = true;
    auto shot = Begin<ViewAlignShot>(p);
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{7.0, 0.0, 0.0}), kAlignTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{4.0, 0.0, 0.0}), kAlignTol);
    for (const testing::ShotStep* step : {&s.start, &s.middle, &s.end}) {
        EXPECT_VEC_NEAR(step->frame.up, (Vector3{0.0, 1.0, 0.0}), kAlignTol);
        EXPECT_VEC_NEAR(step->frame.target, Vector3{}, kAlignTol);
    }
    EXPECT_NEAR(s.end.frame.fieldWidth, 4.0, kAlignTol);
}

TEST_F(ViewAlignShotTest, FitFramesTheFocusSphere) {
    // Radius 1 at (1, 2, 3); the smaller half angle is 20 degrees: distance 1 / sin 20. Field
    // 1.5 x 1 scaled by 2 * 1 / 1 = 2.
    CameraFrame start = FrontOnView();
    start.halfAngleY = 20.0;
    start.fieldWidth = 1.5;
    SetStart(start);
    camera.GetParameters().focusRadius = 1.0;
    camera.GetParameters().focusCenter = {1.0, 2.0, 3.0};
    ViewAlignShotParameters p = Align(kAlignPlusFront, kDuration);
    p.fit = true;
    auto shot = Begin<ViewAlignShot>(p);
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    const double distance = 1.0 / std::sin(20.0 * kDegToRad);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{1.0 + distance, 2.0, 3.0}), kAlignTol);
    EXPECT_VEC_NEAR(s.end.frame.target, (Vector3{1.0, 2.0, 3.0}), kAlignTol);
    EXPECT_VEC_NEAR(s.end.frame.pivot, (Vector3{1.0, 2.0, 3.0}), kAlignTol);
    EXPECT_NEAR(std::min(s.end.frame.fieldWidth, s.end.frame.fieldHeight), 2.0, kAlignTol);
    EXPECT_NEAR(s.end.frame.fieldWidth, 3.0, kAlignTol);
}

TEST_F(ViewAlignShotTest, TopFromAHorizontalViewTakesTheNearestHorizontalAxisAsUp) {
    // From the front-on view (looking -z) to the top: the end up is -z, the horizontal model
    // axis nearest the former viewing direction; the pivot stays, the eye swings over it.
    auto shot = Begin<ViewAlignShot>(Align(kAlignPlusUp, kDuration));
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{0.0, 10.0 * kHalfSqrt2, 10.0 * kHalfSqrt2}), kAlignTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{0.0, 10.0, 0.0}), kAlignTol);
    EXPECT_VEC_NEAR(s.end.frame.target, Vector3{}, kAlignTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, 0.0, -1.0}), kAlignTol);
}

TEST_F(ViewAlignShotTest, EdgeViewLooksAlongTheDiagonal) {
    ViewAlignShotParameters p = Align(kAlignPlusFront, kDuration);
    p.axisFlags[kAlignPlusUp] = true;  // the front-top edge: from (1, 1, 0) / sqrt 2
    auto shot = Begin<ViewAlignShot>(p);
    const ShotSamples s = Samples(*shot);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{10.0 * kHalfSqrt2, 10.0 * kHalfSqrt2, 0.0}), kAlignTol);
    EXPECT_NEAR(Dot(s.end.frame.up, s.end.frame.target - s.end.frame.eye), 0.0, kAlignTol);
}

TEST_F(ViewAlignShotTest, RollTurnsTheEndViewAboutItsViewingDirection) {
    // A right-hand quarter turn about the viewing direction -x takes the up +y to -z.
    SetStart(FrontView());
    ViewAlignShotParameters p = Align(kAlignPlusFront, kDuration);
    p.roll = 90.0;
    auto shot = Begin<ViewAlignShot>(p);
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{10.0, 0.0, 0.0}), kAlignTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, 0.0, -1.0}), kAlignTol);
    EXPECT_VEC_NEAR(s.middle.frame.up, (Vector3{0.0, kHalfSqrt2, -kHalfSqrt2}), kAlignTol);
}

TEST_F(ViewAlignShotTest, HeadingTurnsTheEndViewAboutItsUp) {
    // A clockwise quarter turn seen from above takes the direction -x to -z: the eye ends on +z.
    SetStart(FrontView());
    ViewAlignShotParameters p = Align(kAlignPlusFront, kDuration);
    p.heading = 90.0;
    auto shot = Begin<ViewAlignShot>(p);
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{0.0, 0.0, 10.0}), kAlignTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, 1.0, 0.0}), kAlignTol);
}

TEST_F(ViewAlignShotTest, TheAxesFollowTheCameraRollUnlessUpright) {
    // The front view rolled so that its up is +z. To the side face (+z): the rolled model up is
    // +z itself, so the side view counts as a top view whose up is the rolled horizontal axis
    // nearest the former direction (-x). Upright, the end up is the model up +y.
    CameraFrame start = FrontView();
    start.up = {0.0, 0.0, 1.0};
    SetStart(start);
    auto rolled = Begin<ViewAlignShot>(Align(kAlignPlusSide, kDuration));
    EXPECT_VEC_NEAR(Samples(*rolled).end.frame.up, (Vector3{-1.0, 0.0, 0.0}), kAlignTol);
    ViewAlignShotParameters p = Align(kAlignPlusSide, kDuration);
    p.upright = true;
    auto upright = Begin<ViewAlignShot>(p);
    const ShotSamples s = Samples(*upright);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{0.0, 0.0, 10.0}), kAlignTol);
    EXPECT_VEC_NEAR(s.end.frame.up, (Vector3{0.0, 1.0, 0.0}), kAlignTol);
}

TEST_F(ViewAlignShotTest, CompassDirectionInModelAxes) {
    // Compass direction (1, 0, 0) in (front, up, side) coordinates is the front: from +x.
    ViewAlignShotParameters p;
    p.duration = kDuration;
    p.compassMode = true;
    p.upright = true;
    p.direction = {1.0, 0.0, 0.0};
    p.up = {0.0, 1.0, 0.0};
    p.front = {1.0, 0.0, 0.0};
    auto shot = Begin<ViewAlignShot>(p);
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{10.0 * kHalfSqrt2, 0.0, 10.0 * kHalfSqrt2}), kAlignTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{10.0, 0.0, 0.0}), kAlignTol);
}

TEST_F(ViewAlignShotTest, NoAxisFlagsKeepTheViewingDirection) {
    ViewAlignShotParameters p;
    p.duration = kDuration;
    auto shot = Begin<ViewAlignShot>(p);
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    testing::ExpectFramesNear(s.end.frame, FrontOnView(), kAlignTol);
}

class ClosestViewAlignShotTest : public testing::ShotTest {
protected:
    // The front-on view turned by `radians` about +y (eye kept at distance 10 from the origin).
    static CameraFrame Turned(double radians) {
        CameraFrame f = FrontOnView();
        f.eye = {10.0 * std::sin(radians), 0.0, 10.0 * std::cos(radians)};
        return f;
    }
};

TEST_F(ClosestViewAlignShotTest, HardSnapsWithinAFifthOfTheTolerance) {
    // 0.01 rad off: 1 - cos = 5e-5 < 0.2 * 0.001, one Update lands on the standard view.
    const CameraFrame start = Turned(0.01);
    SetStart(start);
    auto shot = Begin<ClosestViewAlignShot>(ClosestViewAlignShotParameters{.tolerance = 0.001});
    const testing::ShotStep step = Step(*shot, 0.016);
    EXPECT_TRUE(step.running);
    const double depth = Dot(Normalized(start.target - start.eye), start.pivot - start.eye);
    EXPECT_VEC_NEAR(step.frame.eye, (Vector3{0.0, 0.0, depth}), kAlignTol);
    EXPECT_VEC_NEAR(step.frame.target, Vector3{}, kAlignTol);
    EXPECT_VEC_NEAR(step.frame.up, (Vector3{0.0, 1.0, 0.0}), kAlignTol);
}

TEST_F(ClosestViewAlignShotTest, HardLeavesTheCameraAloneOutsideAFifthOfTheTolerance) {
    // 0.05 rad off: 1 - cos = 1.25e-3 > 0.2 * 0.001.
    const CameraFrame start = Turned(0.05);
    SetStart(start);
    auto shot = Begin<ClosestViewAlignShot>(ClosestViewAlignShotParameters{.tolerance = 0.001});
    const testing::ShotStep step = Step(*shot, 0.016);
    EXPECT_TRUE(step.running);
    testing::ExpectFramesNear(step.frame, start, kAlignTol);
}

TEST_F(ClosestViewAlignShotTest, SoftPullsPartWayAndNeverEnds) {
    // 1 - cos = 1.25e-3 against a tolerance of 0.005: ratio 0.25, G = exp(-0.25^2 / 0.5) =
    // 0.8825, ramped over 0.75 to a full weight: the view lands on -z. Farther off (ratio 1.5)
    // the weight exp(-2.25 / 0.5) / 0.75 = 0.0148 moves it only a little toward it per Update.
    SetStart(Turned(0.05));
    auto near = Begin<ClosestViewAlignShot>(ClosestViewAlignShotParameters{.soft = true, .tolerance = 0.005});
    const CameraFrame pulled = Step(*near, 0.016).frame;
    EXPECT_VEC_NEAR(Normalized(pulled.target - pulled.eye), (Vector3{0.0, 0.0, -1.0}), kAlignTol);
    const double angle = std::acos(1.0 - 0.0075);  // 1 - cos = 1.5 * 0.005
    SetStart(Turned(angle));
    auto far = Begin<ClosestViewAlignShot>(ClosestViewAlignShotParameters{.soft = true, .tolerance = 0.005});
    CameraFrame frame = camera.hostCamera;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(far->Update(0.016, frame));
    }
    const double after = std::acos(Dot(Normalized(frame.target - frame.eye), Vector3{0.0, 0.0, -1.0}));
    EXPECT_LT(after, angle);
    EXPECT_TRUE(testing::IsFinite(frame));
}

TEST_F(ClosestViewAlignShotTest, ZeroToleranceIsFinite) {
    SetStart(Turned(0.3));
    for (bool soft : {false, true}) {
        auto shot = Begin<ClosestViewAlignShot>(ClosestViewAlignShotParameters{.soft = soft, .tolerance = 0.0});
        EXPECT_TRUE(testing::IsFinite(Step(*shot, 0.016).frame));
    }
}

}  // namespace
}  // namespace Navora
