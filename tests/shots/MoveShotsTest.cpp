// Track, zoom, crane and pan-zoom shots at their start, middle, end and past their end, from the
// front-on view (eye (0, 0, 10), target and pivot at the origin, up +y, right +x).
#include "motion/MoveShots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shots/ShotTestSupport.h"

namespace Navora {
namespace {

using testing::FrontOnView;
using testing::ShotSamples;

// Absolute tolerance. The expected positions are worked by hand and stay within about 20 units, so
// 1e-9 leaves room for rounding in the sine, cosine and square root steps while still catching a
// wrong formula.
constexpr double kMoveTol = 1e-9;

// Adds nothing to the shared fixture beyond its own suite name, and serves as the base of the
// parameterised fixtures below. Inside this namespace a plain testing:: means Navora::testing, so
// GoogleTest's own names need the leading ::.
class MoveShotsTest : public testing::ShotTest {};

struct TrackCase {
    // Becomes the suffix of the test's name through the lambda at the end of the suite, so it must
    // be unique within the suite and hold only letters, digits or underscores.
    std::string name;
    // 0 right, 1 left, 2 forward, 3 backward; 4 is the first value the shot rejects.
    int32_t direction;
    int32_t anchor;
    // The o here is the share of the path that lies before the starting view: 0, 0.5 or 1 for the
    // start, centre and end anchors. The product is added to the eye (0, 0, 10). RightCentred: (1,
    // 0, 0) * (0 - 0.5) * 4 = (-2, 0, 0), which gives (-2, 0, 10).
    Vector3 startEye;  // by hand: the direction vector times (0 - o) * 4
    Vector3 endEye;    // ... times (1 - o) * 4
};

// WithParamInterface only adds GetParam. TestWithParam would bring in a second ::testing::Test
// base beside the one the fixture already has.
class TrackShotTest : public MoveShotsTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackShotTest, MovesTheEyeAndKeepsTheViewDirection) {
    const TrackCase& c = GetParam();
    auto shot = Begin<TrackShot>(TrackShotParameters{.direction = c.direction, .anchor = c.anchor, .duration = kDuration,
                                                     .distance = 4.0, .keepTarget = false});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    // The path is straight and half covered at half time, so the eye is at the mean of its ends.
    // For RightCentred that is (0, 0, 10), the starting eye itself.
    const Vector3 middleEye = (c.startEye + c.endEye) * 0.5;
    EXPECT_VEC_NEAR(s.start.frame.eye, c.startEye, kMoveTol);
    EXPECT_VEC_NEAR(s.middle.frame.eye, middleEye, kMoveTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, c.endEye, kMoveTol);
    // The view direction (0, 0, -10) stays.
    EXPECT_VEC_NEAR(s.middle.frame.target - s.middle.frame.eye, (Vector3{0.0, 0.0, -10.0}), kMoveTol);
    EXPECT_VEC_NEAR(s.end.frame.target - s.end.frame.eye, (Vector3{0.0, 0.0, -10.0}), kMoveTol);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, TrackShotTest,
    ::testing::Values(TrackCase{"Right", 0, kAnchorStart, {0.0, 0.0, 10.0}, {4.0, 0.0, 10.0}},
                      TrackCase{"Left", 1, kAnchorStart, {0.0, 0.0, 10.0}, {-4.0, 0.0, 10.0}},
                      TrackCase{"Forward", 2, kAnchorStart, {0.0, 0.0, 10.0}, {0.0, 0.0, 6.0}},
                      TrackCase{"Backward", 3, kAnchorStart, {0.0, 0.0, 10.0}, {0.0, 0.0, 14.0}},
                      TrackCase{"RightCentred", 0, kAnchorCentre, {-2.0, 0.0, 10.0}, {2.0, 0.0, 10.0}},
                      TrackCase{"RightEndingHere", 0, kAnchorEnd, {-4.0, 0.0, 10.0}, {0.0, 0.0, 10.0}}),
    [](const ::testing::TestParamInfo<TrackCase>& info) { return info.param.name; });

TEST_F(MoveShotsTest, TrackWithKeepTargetLooksAtTheStartTarget) {
    auto shot = Begin<TrackShot>(TrackShotParameters{.direction = 0, .anchor = kAnchorStart, .duration = kDuration,
                                                     .distance = 4.0, .keepTarget = true});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    // The eye takes the same path as without keepTarget, but the target stays at the origin, so
    // the view turns and the viewing distance grows, from 10 to sqrt(116) at the end.
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{2.0, 0.0, 10.0}), kMoveTol);
    EXPECT_VEC_NEAR(s.middle.frame.target, Vector3{}, kMoveTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{4.0, 0.0, 10.0}), kMoveTol);
    EXPECT_VEC_NEAR(s.end.frame.target, Vector3{}, kMoveTol);
}

TEST_F(MoveShotsTest, InvalidEnumeratedValuesEndAtOnceWithoutWriting) {
    // A copy taken before any of the shots begins, so a write made while beginning would show up
    // as well as one made by a step.
    const CameraFrame untouched = camera.hostCamera;
    // Each shot gets one value just past its valid range, together with a non-zero movement, so a
    // shot that accepted the value would have something to move.
    auto track = Begin<TrackShot>(TrackShotParameters{.direction = 4, .duration = kDuration, .distance = 1.0});
    auto badAnchor = Begin<TrackShot>(TrackShotParameters{.anchor = 3, .duration = kDuration, .distance = 1.0});
    auto zoom = Begin<ZoomShot>(ZoomShotParameters{.zoomOut = 2, .duration = kDuration, .amount = 0.5});
    auto crane = Begin<CraneShot>(CraneShotParameters{.kind = 2, .duration = kDuration, .height = 1.0});
    // The shots have different types, so the list needs one common pointer type. The pointers do
    // not own anything; the variables above keep the shots alive through the loop.
    for (Shot* shot : {static_cast<Shot*>(track.get()), static_cast<Shot*>(badAnchor.get()),
                       static_cast<Shot*>(zoom.get()), static_cast<Shot*>(crane.get())}) {
        const testing::ShotStep step = Step(*shot, 0.1);
        EXPECT_FALSE(step.running);
        testing::ExpectFramesNear(step.frame, untouched, 0.0);
    }
}

TEST_F(MoveShotsTest, CentredZoomInStartsAQuarterFartherAndEndsAQuarterCloser) {
    // amount 0.5 centred: the eye runs from 0.25 of the eye-pivot distance (10) behind the
    // start to 0.25 in front of it; target at the pivot, field scaled with the distance.
    auto shot = Begin<ZoomShot>(ZoomShotParameters{.zoomOut = 0, .anchor = kAnchorCentre, .duration = kDuration, .amount = 0.5});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.start.frame.eye, (Vector3{0.0, 0.0, 12.5}), kMoveTol);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{0.0, 0.0, 10.0}), kMoveTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{0.0, 0.0, 7.5}), kMoveTol);
    EXPECT_VEC_NEAR(s.end.frame.target, Vector3{}, kMoveTol);
    // The field follows the eye-pivot distance: 12.5 / 10 at the start and 7.5 / 10 at the end. A
    // centred zoom therefore already differs from the starting view in its first frame and passes
    // through that view half way.
    EXPECT_NEAR(s.start.frame.fieldWidth, 1.25, kMoveTol);
    EXPECT_NEAR(s.end.frame.fieldHeight, 0.75, kMoveTol);
}

TEST_F(MoveShotsTest, ZoomOutMovesAwayFromThePivot) {
    auto shot = Begin<ZoomShot>(ZoomShotParameters{.zoomOut = 1, .anchor = kAnchorStart, .duration = kDuration, .amount = 0.5});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{0.0, 0.0, 15.0}), kMoveTol);  // 10 + 0.5 * 10
    EXPECT_NEAR(s.end.frame.fieldWidth, 1.5, kMoveTol);
}

struct OrthoZoomCase {
    std::string name;
    int32_t zoomOut;
    int32_t anchor;
    double amount;
    // Negative values lie behind the starting eye: -1.0 puts it at z = 10 + 10 = 20.
    double startFraction;  // of the eye-pivot distance moved toward the pivot, after the clamp
    double endFraction;
};

class OrthographicZoomTest : public MoveShotsTest, public ::testing::WithParamInterface<OrthoZoomCase> {};

// In orthographic projection the eye never reaches the pivot: the amounts are clamped to just
// short of it (0.9999 of the way).
TEST_P(OrthographicZoomTest, StopsShortOfThePivot) {
    const OrthoZoomCase& c = GetParam();
    CameraFrame start = FrontOnView();
    start.projection = kOrthographic;
    SetStart(start);
    auto shot = Begin<ZoomShot>(ZoomShotParameters{.zoomOut = c.zoomOut, .anchor = c.anchor, .duration = kDuration, .amount = c.amount});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    // Fraction f of the way to the pivot puts the eye at z = 10 - 10 * f, so the limit 0.9999
    // leaves it at z = 0.001.
    EXPECT_VEC_NEAR(s.start.frame.eye, (Vector3{0.0, 0.0, 10.0 - 10.0 * c.startFraction}), 1e-9);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{0.0, 0.0, 10.0 - 10.0 * c.endFraction}), 1e-9);
    // The pivot is at z = 0: a positive z means the eye has not reached or crossed it, and a
    // non-zero length below means a view direction still exists.
    EXPECT_GT(s.end.frame.eye.z, 0.0);
    EXPECT_GT(Length(s.end.frame.target - s.end.frame.eye), 0.0);
}

// With the r and c noted beside the cases, the fraction at progress p is r * p - c. InThreeCentred
// runs from -1 to 1.9999 - 1 = 0.9999. OutOneAndAHalfEndingHere has c = -0.9999, so it runs from
// 0.9999 to -1 + 0.9999 = -0.0001 and ends at z = 10.001, a little behind the starting eye.
INSTANTIATE_TEST_SUITE_P(
    Clamps, OrthographicZoomTest,
    ::testing::Values(OrthoZoomCase{"InOneAndAHalfFromHere", 0, kAnchorStart, 1.5, 0.0, 0.9999},
                      OrthoZoomCase{"InThreeCentred", 0, kAnchorCentre, 3.0, -1.0, 0.9999},    // r 1.9999, c 1
                      OrthoZoomCase{"OutThreeCentred", 1, kAnchorCentre, 3.0, 0.9999, -1.0001},  // r -2, c -0.9999
                      OrthoZoomCase{"OutOneAndAHalfEndingHere", 1, kAnchorEnd, 1.5, 0.9999, -0.0001},  // r -1
                      OrthoZoomCase{"InHalfUnclamped", 0, kAnchorStart, 0.5, 0.0, 0.5}),
    [](const ::testing::TestParamInfo<OrthoZoomCase>& info) { return info.param.name; });

TEST_F(MoveShotsTest, ZoomWithTheEyeOnThePivotKeepsAFiniteField) {
    CameraFrame start = FrontOnView();
    // Makes the eye-pivot distance 0, so scaling the field by new over old distance would be 0 /
    // 0. The field is expected to keep its width of 1.
    start.pivot = start.eye;
    SetStart(start);
    auto shot = Begin<ZoomShot>(ZoomShotParameters{.duration = kDuration, .amount = 0.5});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_TRUE(testing::IsFinite(s.end.frame));
    EXPECT_NEAR(s.end.frame.fieldWidth, 1.0, kMoveTol);
}

struct CraneCase {
    std::string name;
    int32_t kind;
    bool keepTarget;
    Vector3 middleEye;  // by hand, see below
    Vector3 endEye;
};

class CraneShotTest : public MoveShotsTest, public ::testing::WithParamInterface<CraneCase> {};

// height 2, forwardRatio 1.5 (so |F| = 3), sideways 1, anchor 0. Kind 0 runs the eye on the
// quarter ellipse y = -2 sin(theta), z = 7 + 3 cos(theta) and x = sideways * p; kind 1 on
// y = 2 - 2 cos(theta), z = 10 + 3 sin(theta), with theta = 90 degrees * p (45 at half time).
TEST_P(CraneShotTest, RunsTheQuarterCircle) {
    const CraneCase& c = GetParam();
    auto shot = Begin<CraneShot>(CraneShotParameters{.kind = c.kind, .anchor = kAnchorStart, .duration = kDuration,
                                                     .height = 2.0, .sideways = 1.0, .forwardRatio = 1.5,
                                                     .keepTarget = c.keepTarget});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.start.frame.eye, (Vector3{0.0, 0.0, 10.0}), kMoveTol);
    // Tells the arc from a straight line. For kind 0 the eye is at about y = -1.414, z = 9.121,
    // where a line would give y = -1, z = 8.5: it drops first and moves forward later. Kind 1
    // moves back first and rises later.
    EXPECT_VEC_NEAR(s.middle.frame.eye, c.middleEye, kMoveTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, c.endEye, kMoveTol);
    const CameraFrame& e = s.end.frame;
    if (c.keepTarget) {
        EXPECT_VEC_NEAR(e.target, Vector3{}, kMoveTol);
    } else {
        // Same view direction, at the distance of the start target.
        const double d = Length(Vector3{} - c.endEye);
        // DownAndForward ends at (1, -2, 7), so d = sqrt(54), about 7.348, and the target is at
        // about (1, -2, -0.348).
        EXPECT_VEC_NEAR(e.target, (c.endEye + Vector3{0.0, 0.0, -d}), kMoveTol);
        EXPECT_VEC_NEAR(e.pivot, e.target, kMoveTol);
    }
    // The starting field of 1 belongs to a viewing distance of 10. Both branches leave the target
    // at the same distance from the eye, so keepTarget does not change the field: about 0.735 for
    // either kind 0 case.
    EXPECT_NEAR(e.fieldWidth, Length(e.target - e.eye) / 10.0, kMoveTol);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CraneShotTest,
    ::testing::Values(CraneCase{"DownAndForward", 0, false, {0.5, -2.0 * testing::kHalfSqrt2, 7.0 + 3.0 * testing::kHalfSqrt2}, {1.0, -2.0, 7.0}},
                      CraneCase{"DownAndForwardKeepingTarget", 0, true, {0.5, -2.0 * testing::kHalfSqrt2, 7.0 + 3.0 * testing::kHalfSqrt2}, {1.0, -2.0, 7.0}},
                      CraneCase{"UpAndBack", 1, false, {0.5, 2.0 - 2.0 * testing::kHalfSqrt2, 10.0 + 3.0 * testing::kHalfSqrt2}, {1.0, 2.0, 13.0}}),
    [](const ::testing::TestParamInfo<CraneCase>& info) { return info.param.name; });

TEST_F(MoveShotsTest, PanZoomMovesAcrossAndForward) {
    // right 2, up 1, forward 4: eye (2t, t, 10 - 4t), target (2t, t, 0), field * (10 - 4t) / 10.
    auto shot = Begin<PanZoomShot>(PanZoomShotParameters{.anchor = kAnchorStart, .duration = kDuration, .right = 2.0, .up = 1.0, .forward = 4.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    EXPECT_VEC_NEAR(s.start.frame.eye, (Vector3{0.0, 0.0, 10.0}), kMoveTol);
    EXPECT_VEC_NEAR(s.middle.frame.eye, (Vector3{1.0, 0.5, 8.0}), kMoveTol);
    // The target follows the eye sideways and up but not forward, so the viewing distance shrinks
    // to 8 here and to 6 at the end, which gives the field of 0.6.
    EXPECT_VEC_NEAR(s.middle.frame.target, (Vector3{1.0, 0.5, 0.0}), kMoveTol);
    EXPECT_VEC_NEAR(s.end.frame.eye, (Vector3{2.0, 1.0, 6.0}), kMoveTol);
    EXPECT_NEAR(s.end.frame.fieldWidth, 0.6, kMoveTol);
}

TEST_F(MoveShotsTest, OrthographicPanZoomStopsJustShortOfTheTarget) {
    CameraFrame start = FrontOnView();
    start.projection = kOrthographic;
    SetStart(start);
    auto shot = Begin<PanZoomShot>(PanZoomShotParameters{.anchor = kAnchorStart, .duration = kDuration, .forward = 15.0});
    const ShotSamples s = Samples(*shot);
    ExpectEndsOnTime(s);
    // This limit is a fixed length short of the target, whereas the orthographic zoom stops at a
    // fraction of the distance and so ends at z = 0.001 from the same view.
    EXPECT_NEAR(s.end.frame.eye.z, 0.0001, kMoveTol);  // forward clamped to the distance 10 - 0.0001
}

TEST_F(MoveShotsTest, PanZoomWithTheEyeOnTheTargetEndsWithoutWriting) {
    CameraFrame start = FrontOnView();
    // With eye and target together there is no view direction to measure right, up and forward
    // from. The non-zero right below makes sure an unchanged frame is not just a move of nothing.
    start.target = start.eye;
    SetStart(start);
    auto shot = Begin<PanZoomShot>(PanZoomShotParameters{.duration = kDuration, .right = 1.0});
    const testing::ShotStep step = Step(*shot, 0.5);
    EXPECT_FALSE(step.running);
    testing::ExpectFramesNear(step.frame, start, 0.0);
}

}  // namespace
}  // namespace Navora
