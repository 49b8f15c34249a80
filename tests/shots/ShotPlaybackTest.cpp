// Every shot kind played through CameraOperations and stepped by Tick on the manual clock:
// frame-rate independence, duration 0, bad durations, degenerate start cameras, and a new shot
// ending the running one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/CameraOperations.h"
#include "motion/TurnShots.h"
#include "shots/ShotTestSupport.h"
#include "support/FakeCameraOperations.h"
#include "support/ManualClockFixture.h"
#include "support/RecordingMotion.h"

namespace Navora {
namespace {

using testing::FakeCameraOperations;
using testing::FrontOnView;

struct PlayCase {
    std::string name;
    std::function<bool(CameraOperations&, double duration)> play;
};

CameraFrame SideView() {
    CameraFrame f = FrontOnView();
    f.eye = {12.0, 1.0, 0.0};
    f.halfAngleX = 25.0;
    f.fieldWidth = 2.0;
    return f;
}

const PlayCase kPlayCases[] = {
    {"Track", [](CameraOperations& c, double d) { return c.PlayTrackShot({.direction = 0, .anchor = kAnchorCentre, .duration = d, .distance = 3.0, .keepTarget = false}); }},
    {"Zoom", [](CameraOperations& c, double d) { return c.PlayZoomShot({.zoomOut = 0, .anchor = kAnchorStart, .duration = d, .amount = 0.5}); }},
    {"Orbit", [](CameraOperations& c, double d) { return c.PlayOrbitShot({.anchor = kAnchorStart, .duration = d, .yaw = 60.0, .pitch = 20.0}); }},
    {"Crane", [](CameraOperations& c, double d) { return c.PlayCraneShot({.kind = 0, .anchor = kAnchorStart, .duration = d, .height = 2.0, .sideways = 1.0, .forwardRatio = 1.0, .keepTarget = false}); }},
    {"Spin", [](CameraOperations& c, double d) { return c.PlaySpinShot({.axis = 0, .anchor = kAnchorStart, .duration = d, .angle = 45.0}); }},
    {"Look", [](CameraOperations& c, double d) { return c.PlayLookShot({.anchor = kAnchorStart, .duration = d, .yaw = 30.0, .pitch = 10.0}); }},
    {"LookAt", [](CameraOperations& c, double d) { return c.PlayLookAtShot({.duration = d, .point = {1.0, 0.0, 0.0}, .normal = {1.0, 0.0, 1.0}, .distance = 3.0}); }},
    {"Center", [](CameraOperations& c, double d) { return c.PlayCenterShot({.point = {2.0, 1.0, -3.0}, .easeSpan = 1.0, .duration = d}); }},
    {"PanZoom", [](CameraOperations& c, double d) { return c.PlayPanZoomShot({.anchor = kAnchorStart, .duration = d, .right = 1.0, .up = 1.0, .forward = 2.0}); }},
    {"ZoomRect", [](CameraOperations& c, double d) { return c.PlayZoomRectShot({.duration = d, .right = 1.0, .up = 1.0, .forward = 4.0}); }},
    {"ViewAlign", [](CameraOperations& c, double d) {
         ViewAlignShotParameters p;
         p.axisFlags[kAlignPlusFront] = true;
         p.axisFlags[kAlignPlusUp] = true;
         p.duration = d;
         p.fit = true;
         return c.PlayViewAlignShot(p);
     }},
    {"Transition", [](CameraOperations& c, double d) { return c.PlayTransitionShot({.view = SideView(), .easeSpan = 1.0, .duration = d}); }},
    {"Keyframe", [](CameraOperations& c, double d) {
         CameraFrame middle = FrontOnView();
         middle.eye = {5.0, 5.0, 5.0};
         return c.PlayKeyframeShot({.frames = {FrontOnView(), middle, SideView()}, .times = {0.0, 0.3, 1.0}, .duration = d});
     }},
    {"ProjectionTransition", [](CameraOperations& c, double d) {
         c.GetParameters().animateProjection = true;
         return c.PlayProjectionTransitionShot({.easeSpan = 1.0, .duration = d, .projection = 1});
     }},
};

// What one playback saw. The frames are the library's cached frame, the camera the shot wrote:
// the host is only written when the frame moved by more than the comparison's tolerance.
struct Playback {
    CameraFrame end;           // the camera once the shot ended
    CameraFrame half;          // the camera written for an elapsed time of half the duration
    bool sawHalf = false;
    int ticks = 0;             // Ticks until the shot ended
    bool finite = true;        // every written camera was finite
};

class ShotPlaybackTest : public testing::ManualClockTest, public ::testing::WithParamInterface<PlayCase> {
protected:
    static constexpr double kDuration = 1.0;  // seconds
    static constexpr int kMaxTicks = 1000;

    // Plays the case on a fresh host holding `start` and ticks at `fps` frames per second, the
    // clock set to round(k * 1000 / fps) ms after the start so that frame times stay exact.
    Playback Play(double duration, double fps, const CameraFrame& start = FrontOnView()) {
        FakeCameraOperations camera;
        camera.hostCamera = start;
        camera.GetParameters().focusRadius = 2.0;
        const uint64_t t0 = clock.NowMs();
        Playback result;
        EXPECT_TRUE(GetParam().play(camera, duration));
        for (int k = 0; k < kMaxTicks && camera.IsShotActive(); ++k) {
            clock.Set(t0 + static_cast<uint64_t>(std::llround(k * 1000.0 / fps)));
            const double elapsedBefore = camera.GetShot()->GetElapsed();
            camera.Tick();
            ++result.ticks;
            result.finite = result.finite && testing::IsFinite(camera.hostCamera) &&
                            testing::IsFinite(camera.GetCameraFrame());
            if (std::fabs(elapsedBefore - duration / 2.0) < 1e-9) {
                result.half = camera.GetCameraFrame();
                result.sawHalf = true;
            }
        }
        EXPECT_FALSE(camera.IsShotActive()) << "the shot did not end";
        result.end = camera.GetCameraFrame();
        return result;
    }
};

// The end camera depends only on the start and the record: exactly the same at any frame rate.
// At half time the camera is a function of the elapsed time alone; the elapsed times of the
// three rates sum different millisecond steps, which differ by rounding only (the sums are
// exact to about 1e-15 s), so the half-time cameras agree within 1e-9.
TEST_P(ShotPlaybackTest, FrameRateIndependent) {
    const Playback at24 = Play(kDuration, 24.0);
    for (double fps : {60.0, 144.0}) {
        const Playback other = Play(kDuration, fps);
        SCOPED_TRACE(fps);
        testing::ExpectFramesNear(other.end, at24.end, 1e-12);
        ASSERT_TRUE(at24.sawHalf && other.sawHalf);
        testing::ExpectFramesNear(other.half, at24.half, 1e-9);
    }
    EXPECT_TRUE(at24.finite);
}

TEST_P(ShotPlaybackTest, DurationZeroWritesTheEndViewOnTheFirstTick) {
    const Playback timed = Play(kDuration, 60.0);
    const Playback instant = Play(0.0, 60.0);
    EXPECT_EQ(instant.ticks, 1);
    testing::ExpectFramesNear(instant.end, timed.end, 1e-12);
}

TEST_P(ShotPlaybackTest, NaNAndNegativeDurationsEndOnTheFirstTickWithAFiniteCamera) {
    for (double duration : {std::numeric_limits<double>::quiet_NaN(), -1.0}) {
        SCOPED_TRACE(duration);
        const Playback p = Play(duration, 60.0);
        EXPECT_EQ(p.ticks, 1);
        EXPECT_TRUE(p.finite);
    }
}

// Start cameras with no viewing direction, or an up along the view: every shot still writes
// finite cameras and ends.
TEST_P(ShotPlaybackTest, DegenerateStartCamerasStayFiniteAndEnd) {
    CameraFrame onTarget = FrontOnView();
    onTarget.eye = {0.0, 0.0, 5.0};
    onTarget.target = onTarget.eye;
    CameraFrame upAlongView = FrontOnView();
    upAlongView.up = {0.0, 0.0, -1.0};
    CameraFrame zeroUp = FrontOnView();
    zeroUp.up = {};
    for (const CameraFrame& start : {onTarget, upAlongView, zeroUp}) {
        const Playback p = Play(kDuration, 60.0, start);
        EXPECT_TRUE(p.finite);
        EXPECT_LT(p.ticks, kMaxTicks);
    }
}

INSTANTIATE_TEST_SUITE_P(AllEndingShots, ShotPlaybackTest, ::testing::ValuesIn(kPlayCases),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

class ShotHandOverTest : public testing::ManualClockTest {
protected:
    FakeCameraOperations camera;
};

TEST_F(ShotHandOverTest, ANewShotEndsTheRunningOneAndTellsItsObserver) {
    testing::RecordingShotObserver observer;
    ASSERT_TRUE(camera.PlayOrbitShot({.duration = 1.0, .yaw = 90.0}));
    Shot* orbit = camera.GetShot();
    ASSERT_TRUE(camera.SetShotObserver(&observer));
    clock.Advance(100);
    camera.Tick();
    ASSERT_TRUE(camera.PlayZoomShot({.duration = 1.0, .amount = 0.5}));
    ASSERT_EQ(observer.shots.size(), 1u);
    EXPECT_EQ(observer.shots[0], orbit);
    ASSERT_EQ(camera.shotsEnded.size(), 1u);
    EXPECT_EQ(camera.shotsEnded[0], orbit);
    ASSERT_NE(camera.GetShot(), nullptr);
    EXPECT_EQ(camera.GetShot()->Kind(), ShotKind::kZoom);
}

TEST_F(ShotHandOverTest, AShotThatEndsByItselfTellsItsObserverWithTheEndView) {
    testing::RecordingShotObserver observer;
    ASSERT_TRUE(camera.PlayTrackShot({.direction = 0, .duration = 0.5, .distance = 2.0}));
    ASSERT_TRUE(camera.SetShotObserver(&observer));
    for (int i = 0; i < 100 && camera.IsShotActive(); ++i) {
        clock.Advance(16);
        camera.Tick();
    }
    ASSERT_EQ(observer.frames.size(), 1u);
    EXPECT_VEC_NEAR(observer.frames[0].eye, (Vector3{2.0, 0.0, 10.0}), 1e-12);
    // The host got the last frame unless it lay within the comparison's tolerance of the one
    // before (a squared distance of 0.0001).
    EXPECT_LE(LengthSquared(camera.hostCamera.eye - Vector3{2.0, 0.0, 10.0}), 0.0001);
}

TEST_F(ShotHandOverTest, StepShotStartsAShotPartWay) {
    // A 2 s centred track: StepShot(1) writes its first frame (progress 0) and advances it by
    // 1 s, so the next tick writes the half-way view, which is the start view.
    ASSERT_TRUE(camera.PlayTrackShot({.direction = 0, .anchor = kAnchorCentre, .duration = 2.0, .distance = 4.0}));
    ASSERT_TRUE(camera.StepShot(1.0));
    EXPECT_VEC_NEAR(camera.hostCamera.eye, (Vector3{-2.0, 0.0, 10.0}), 1e-12);
    camera.Tick();  // the first tick after an idle stopwatch passes 0 s
    EXPECT_VEC_NEAR(camera.hostCamera.eye, (Vector3{0.0, 0.0, 10.0}), 1e-12);
}

TEST_F(ShotHandOverTest, LevelCameraPlaysATransitionToTheLevelView) {
    // Rolled camera looking down at 45 degrees: LevelCamera's transition ends with the up in
    // the vertical plane of the view, perpendicular to it: (0, s, -s).
    camera.hostCamera.eye = {0.0, 10.0, 10.0};
    camera.hostCamera.up = Normalized(Vector3{0.3, 1.0, -1.0});
    ASSERT_TRUE(camera.LevelCamera(0.5));
    for (int i = 0; i < 100 && camera.IsShotActive(); ++i) {
        clock.Advance(16);
        camera.Tick();
    }
    EXPECT_FALSE(camera.IsShotActive());
    EXPECT_VEC_NEAR(camera.GetCameraFrame().up, (Vector3{0.0, testing::kHalfSqrt2, -testing::kHalfSqrt2}), 1e-9);
    EXPECT_VEC_NEAR(camera.GetCameraFrame().eye, (Vector3{0.0, 10.0, 10.0}), 1e-9);
}

}  // namespace
}  // namespace Navora
