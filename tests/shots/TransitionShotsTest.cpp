// Transition, keyframe and projection-transition shots.
#include "motion/TransitionShots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shots/ShotTestSupport.h"

namespace Navora {
namespace {

using testing::FrontOnView;
using testing::kHalfSqrt2;
using testing::ShotSamples;

// Steps transition, keyframe and projection-transition shots by hand and compares the frames they
// write with values worked out on paper. Update writes the frame for the time elapsed so far and
// only then adds its dt, so the first call shows progress 0 and a dt takes effect one call later.
// Transition and projection shots go through Begin and Samples on the fake host, which gives
// progress 0, 0.5, 1 and 1. Keyframe shots are built directly and updated on a local frame, since
// their views come from the record's list.
constexpr double kTransitionTol = 1e-9;

class TransitionShotsTest : public testing::ShotTest {};

TEST_F(TransitionShotsTest, TransitionSlerpsTheOrientationAndBlendsTheRest) {
    // To the side view from (20, 0, 0): half way the direction is turned 45 degrees about +y,
    // the distance is (10 + 20) / 2 and the fields and angles are half way too.
    CameraFrame view = FrontOnView();
    // At twice the start distance and a quarter turn away, this eye tells a slerp from a straight
    // blend of positions: the midpoint of the two eyes would be (10, 0, 5), while the turned
    // direction at distance 15 gives about (10.6, 0, 10.6).
    view.eye = {20.0, 0.0, 0.0};
    view.halfAngleX = 20.0;
    view.fieldWidth = 3.0;
    view.projection = kOrthographic;
    view.orthoOnAligned = true;
    view.projectionBlend = 1.0;
    auto shot = Begin<TransitionShot>(TransitionShotParameters{.view = view, .easeSpan = 1.0, .duration = kDuration});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{15.0 * kHalfSqrt2, 0.0, 15.0 * kHalfSqrt2}), kTransitionTol);
    EXPECT_NEAR(s.middle.frame.halfAngleX, 25.0, kTransitionTol);
    EXPECT_NEAR(s.middle.frame.fieldWidth, 2.0, kTransitionTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, view.eye, kTransitionTol);
    EXPECT_VEC_NEAR(s.end.frame.up, view.up, kTransitionTol);
    // The view's projection from the first frame on; the blend is left as the caller had it.
    EXPECT_EQ(s.start.frame.projection, kOrthographic);
    EXPECT_TRUE(s.start.frame.orthoOnAligned);
    // Compared exactly because the blend must pass through untouched, although the target view
    // asks for 1.0.
    EXPECT_EQ(s.end.frame.projectionBlend, FrontOnView().projectionBlend);
}

// Level view down -z from (x, 0, z) with its target 10 ahead. The target moves with the eye, so
// frames built here differ in position but not in orientation.
CameraFrame At(double x, double z) {
    CameraFrame f = FrontOnView();
    f.eye = {x, 0.0, z};
    f.target = {x, 0.0, z - 10.0};
    return f;
}

TEST_F(TransitionShotsTest, KeyframeTimesSpendTheirShareOfTheDuration) {
    // Frames at times 0, 0.25 and 1 of 4 s: the first leg takes 1 s, the second 3 s.
    const KeyframeShotParameters p{.frames = {At(0.0, 10.0), At(4.0, 10.0), At(4.0, 4.0)}, .times = {0.0, 0.25, 1.0}, .duration = 4.0};
    KeyframeShot shot(p);
    shot.Begin(&camera);
    CameraFrame frame = FrontOnView();
    // The Updates see elapsed times 0, 0.5, 1, 2.5 and 4 s. At 2.5 s the progress is 0.625, which
    // is (0.625 - 0.25) / 0.75 = 0.5 of the second leg, so z is half way from 10 to 4, at 7.
    const struct {
        double dt;      // advanced after this Update
        double eyeX;    // by hand from the times
        double eyeZ;
        bool running;
    } steps[] = {{0.5, 0.0, 10.0, true}, {0.5, 2.0, 10.0, true}, {1.5, 4.0, 10.0, true},
                 {1.5, 4.0, 7.0, true},  {1.0, 4.0, 4.0, false}};
    for (const auto& step : steps) {
        EXPECT_EQ(shot.Update(step.dt, frame), step.running);
        EXPECT_VEC_NEAR(frame.eye, (Vector3{step.eyeX, 0.0, step.eyeZ}), kTransitionTol);
    }
}

// Three frames fall at 0, 0.5 and 1. With the 0.25 of the test above, the second Update would
// already stand on the middle frame.
TEST_F(TransitionShotsTest, KeyframesWithoutTimesAreEvenlySpaced) {
    KeyframeShot shot(KeyframeShotParameters{.frames = {At(0.0, 10.0), At(4.0, 10.0), At(4.0, 4.0)}, .times = {}, .duration = 4.0});
    CameraFrame frame = FrontOnView();
    shot.Update(1.0, frame);  // t = 0
    shot.Update(1.0, frame);  // t = 0.25: half way along the first leg
    EXPECT_VEC_NEAR(frame.eye, (Vector3{2.0, 0.0, 10.0}), kTransitionTol);
    shot.Update(1.0, frame);  // t = 0.5: on the middle frame
    EXPECT_VEC_NEAR(frame.eye, (Vector3{4.0, 0.0, 10.0}), kTransitionTol);
}

// Half way between +y and +x the plain mean is (0.5, 0.5, 0), only 0.707 long; the expected up is
// that vector scaled back to length 1.
TEST_F(TransitionShotsTest, KeyframeUpIsRenormalised) {
    CameraFrame a = At(0.0, 10.0);
    CameraFrame b = At(0.0, 10.0);
    b.up = {1.0, 0.0, 0.0};
    KeyframeShot shot(KeyframeShotParameters{.frames = {a, b}, .times = {}, .duration = 2.0});
    CameraFrame frame;
    shot.Update(1.0, frame);
    shot.Update(1.0, frame);
    EXPECT_VEC_NEAR(frame.up, (Vector3{kHalfSqrt2, kHalfSqrt2, 0.0}), kTransitionTol);
}

TEST_F(TransitionShotsTest, KeyframeBadListsEndOrAreIgnored) {
    CameraFrame frame = FrontOnView();
    KeyframeShot empty(KeyframeShotParameters{.frames = {}, .times = {}, .duration = 1.0});
    // An empty list ends on the first Update, long before the 1 s duration, and leaves the
    // caller's frame exactly as it was.
    EXPECT_FALSE(empty.Update(0.1, frame));
    testing::ExpectFramesNear(frame, FrontOnView(), 0.0);
    // Times that do not match the frames one to one, or that hold a NaN, count as no times.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Even spacing puts t = 0.25 half way along the first leg, at x = 2. Taking {0, 1} as the
    // times of the first two frames would give x = 1 instead.
    for (const std::vector<double>& times : {std::vector<double>{0.0, 1.0}, std::vector<double>{0.0, nan, 1.0}}) {
        KeyframeShot shot(KeyframeShotParameters{.frames = {At(0.0, 10.0), At(4.0, 10.0), At(8.0, 10.0)}, .times = times, .duration = 4.0});
        shot.Update(1.0, frame);
        shot.Update(1.0, frame);
        EXPECT_VEC_NEAR(frame.eye, (Vector3{2.0, 0.0, 10.0}), kTransitionTol);
    }
}

struct ProjectionCase {
    std::string name;
    uint32_t from;
    int32_t to;
    double startBlend;  // what the first three Updates write, by hand
    double middleBlend;
    double endBlend;
    uint32_t projection;
};

class ProjectionTransitionTest : public TransitionShotsTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(ProjectionTransitionTest, BlendsTowardTheRequestedProjection) {
    const ProjectionCase& c = GetParam();
    CameraFrame start = FrontOnView();
    start.projection = c.from;
    // The start blend has to agree with the start projection, so the projection's own value, 0 or
    // 1, serves as the blend.
    start.projectionBlend = static_cast<double>(c.from);
    SetStart(start);
    // Without this flag the shot ends at once and writes nothing, as the last test shows.
    camera.GetParameters().animateProjection = true;
    auto shot = Begin<ProjectionTransitionShot>(ProjectionTransitionShotParameters{.easeSpan = 1.0, .duration = kDuration, .projection = c.to});
    const ShotSamples s = Samples(*shot);
    EXPECT_NEAR(s.start.frame.projectionBlend, c.startBlend, kTransitionTol);
    EXPECT_NEAR(s.middle.frame.projectionBlend, c.middleBlend, kTransitionTol);
    EXPECT_NEAR(s.end.frame.projectionBlend, c.endBlend, kTransitionTol);
    EXPECT_EQ(s.end.frame.projection, c.projection);
    EXPECT_FALSE(s.end.running);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ProjectionTransitionTest,
    ::testing::Values(ProjectionCase{"ToOrthographic", kPerspective, 1, 0.0001, 0.5001, 1.0, kOrthographic},
                      ProjectionCase{"ToPerspective", kOrthographic, 0, 0.9999, 0.4999, 0.0, kPerspective}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) { return info.param.name; });

TEST_F(TransitionShotsTest, ProjectionTransitionWithNothingToDoEndsAtOnce) {
    camera.GetParameters().animateProjection = true;
    auto same = Begin<ProjectionTransitionShot>(ProjectionTransitionShotParameters{.easeSpan = 1.0, .duration = kDuration, .projection = 0});
    // A dt of 0 leaves no time elapsed, so a false return can only mean there was nothing to
    // change, not that the duration ran out.
    const testing::ShotStep step = Step(*same, 0.0);
    EXPECT_FALSE(step.running);
    testing::ExpectFramesNear(step.frame, FrontOnView(), 0.0);
    // Without animateProjection the camera is left alone.
    camera.GetParameters().animateProjection = false;
    // Projection 1 would be a real change from this start view, so the cleared flag alone accounts
    // for the immediate end.
    auto off = Begin<ProjectionTransitionShot>(ProjectionTransitionShotParameters{.easeSpan = 1.0, .duration = kDuration, .projection = 1});
    const testing::ShotStep offStep = Step(*off, 0.0);
    EXPECT_FALSE(offStep.running);
    testing::ExpectFramesNear(offStep.frame, FrontOnView(), 0.0);
}

}  // namespace
}  // namespace Navora
