// Playing recorded shots: every motion ends where a direct play of its camera animation ends, at
// any frame rate; sequences and play-all advance in order with their fades; loop; pause and
// resume.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/CameraOperations.h"
#include "core/ShotParameters.h"
#include "shots/ShotTestSupport.h"
#include "storyboard/StoryboardTestSupport.h"
#include "support/RecordingRenderer.h"

namespace Navora {
namespace {

using testing::ExpectFramesNear;
using testing::FakeCameraOperations;
using testing::StoryStartView;

// A shot of one motion, and the camera-animation call its record should become, written out
// by hand from the shot's fields (start view: distance 10 from eye to target).
struct MotionCase {
    std::string name;
    std::function<void(StoryboardShot&)> fill;
    std::function<bool(CameraOperations&, const CameraFrame& start)> direct;
};

CameraFrame Raised(double y) {
    CameraFrame f = StoryStartView();
    f.eye = {2.0, y, 8.0};
    return f;
}

const MotionCase kMotionCases[] = {
    {"TrackLeft",
     [](StoryboardShot& s) { s.motion = kMotionTrackLeft; s.anchor = kAnchorCentre; s.amount2 = 3.0; s.flag = false; },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayTrackShot({.direction = 1, .anchor = kAnchorCentre, .duration = 2.0, .distance = 3.0, .keepTarget = false});
     }},
    {"TrackRightKeepingTarget",
     [](StoryboardShot& s) { s.motion = kMotionTrackRight; s.anchor = kAnchorStart; s.amount2 = 2.0; s.flag = true; },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayTrackShot({.direction = 0, .anchor = kAnchorStart, .duration = 2.0, .distance = 2.0, .keepTarget = true});
     }},
    {"ZoomIn",
     [](StoryboardShot& s) { s.motion = kMotionZoomIn; s.anchor = kAnchorEnd; s.amount = 4.0; },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayZoomShot({.zoomOut = 0, .anchor = kAnchorEnd, .duration = 2.0, .amount = 0.4});
     }},
    {"ZoomOut",
     [](StoryboardShot& s) { s.motion = kMotionZoomOut; s.anchor = kAnchorStart; s.amount = 5.0; },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayZoomShot({.zoomOut = 1, .anchor = kAnchorStart, .duration = 2.0, .amount = 0.5});
     }},
    {"CraneRisingBackward",
     [](StoryboardShot& s) { s.motion = kMotionCraneUp; s.extent = 2.0; s.amount = 1.0; s.amount2 = 0.5; s.flag = true; },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayCraneShot({.kind = 1, .anchor = kAnchorStart, .duration = 2.0, .height = 2.0, .sideways = 0.5, .forwardRatio = 0.5, .keepTarget = true});
     }},
    {"CraneDescendingForward",
     [](StoryboardShot& s) { s.motion = kMotionCraneDown; s.anchor = kAnchorEnd; s.extent = 4.0; s.amount = 3.0; s.amount2 = -1.0; },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayCraneShot({.kind = 0, .anchor = kAnchorEnd, .duration = 2.0, .height = 4.0, .sideways = -1.0, .forwardRatio = 0.75, .keepTarget = false});
     }},
    {"CraneWithoutExtent",
     [](StoryboardShot& s) { s.motion = kMotionCraneUp; s.extent = 0.0; s.amount = 3.0; },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayCraneShot({.kind = 1, .anchor = kAnchorStart, .duration = 2.0, .height = 0.0, .sideways = 0.0, .forwardRatio = 1.0, .keepTarget = false});
     }},
    {"Look",
     [](StoryboardShot& s) { s.motion = kMotionLook; s.angle = 30.0; s.angle2 = 10.0; },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayLookShot({.anchor = kAnchorStart, .duration = 2.0, .yaw = -30.0, .pitch = -10.0});
     }},
    {"Orbit",
     [](StoryboardShot& s) { s.motion = kMotionOrbit; s.anchor = kAnchorCentre; s.angle = 60.0; s.angle2 = 20.0; },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayOrbitShot({.anchor = kAnchorCentre, .duration = 2.0, .yaw = 60.0, .pitch = 20.0});
     }},
    {"PanZoom",
     [](StoryboardShot& s) { s.motion = kMotionPanZoom; s.amount2 = 1.0; s.extent = 0.5; s.amount = 0.25; },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayPanZoomShot({.anchor = kAnchorStart, .duration = 2.0, .right = 1.0, .up = 0.5, .forward = 2.5});
     }},
    {"Static",
     [](StoryboardShot& s) { s.motion = kMotionStatic; },
     [](CameraOperations& c, const CameraFrame& start) {
         return c.PlayTransitionShot({.view = start, .easeSpan = 1.0, .duration = 2.0});
     }},
    {"Keyframed",
     [](StoryboardShot& s) {
         s.motion = kMotionKeyframed;
         s.keyframes = {{StoryStartView(), 0.0}, {Raised(1.0), 1.0}, {Raised(3.0), 4.0}};
     },
     [](CameraOperations& c, const CameraFrame&) {
         return c.PlayKeyframeShot({.frames = {StoryStartView(), Raised(1.0), Raised(3.0)}, .times = {0.0, 0.25, 1.0}, .duration = 2.0});
     }},
    {"KeyframedWithoutKeyframes",
     [](StoryboardShot& s) { s.motion = kMotionKeyframed; },
     [](CameraOperations& c, const CameraFrame& start) {
         return c.PlayTransitionShot({.view = start, .easeSpan = 1.0, .duration = 2.0});
     }},
};

class MotionPlaybackTest : public testing::StoryboardTest, public ::testing::WithParamInterface<MotionCase> {
protected:
    static constexpr int kMaxFrames = 2000;

    // The shot played by the storyboard from a host camera somewhere else, `fps` frames a
    // second with exact millisecond frame times; the camera where playback ended.
    CameraFrame PlayRecorded(StoryboardShot& shot, double fps) {
        camera.hostCamera = Raised(-5.0);
        const uint64_t t0 = clock.NowMs();
        EXPECT_TRUE(board.PlayShot(&shot));
        for (int k = 0; k < kMaxFrames && board.IsPlaying(); ++k) {
            Frame(t0, static_cast<uint64_t>(std::llround(k * 1000.0 / fps)));
        }
        EXPECT_FALSE(board.IsPlaying()) << "playback did not end";
        return camera.GetCameraFrame();
    }

    // The record played directly on a fresh host holding the start view.
    CameraFrame PlayDirect(const CameraFrame& start) {
        FakeCameraOperations direct;
        direct.hostCamera = start;
        const uint64_t t0 = clock.NowMs();
        EXPECT_TRUE(GetParam().direct(direct, start));
        for (int k = 0; k < kMaxFrames && direct.IsShotActive(); ++k) {
            clock.Set(t0 + static_cast<uint64_t>(std::llround(k * 1000.0 / 60.0)));
            direct.Tick();
        }
        EXPECT_FALSE(direct.IsShotActive());
        return direct.GetCameraFrame();
    }
};

TEST_P(MotionPlaybackTest, EndsWhereTheDirectPlayOfItsRecordEndsAtAnyFrameRate) {
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot& shot = Put(s, L"shot", kMotionStatic, 2.0);
    GetParam().fill(shot);
    for (double fps : {24.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        const CameraFrame recorded = PlayRecorded(shot, fps);
        // A zoom plays against the start view with its pivot on the target; the shot keeps it.
        ExpectFramesNear(recorded, PlayDirect(shot.startView), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMotion, MotionPlaybackTest, ::testing::ValuesIn(kMotionCases),
                         [](const ::testing::TestParamInfo<MotionCase>& info) { return info.param.name; });

// A host that keeps the zoom record it was asked to play.
class ZoomRecordingCamera : public FakeCameraOperations {
public:
    bool PlayZoomShot(const ZoomShotParameters& p) override {
        zooms.push_back(p);
        return FakeCameraOperations::PlayZoomShot(p);
    }
    std::vector<ZoomShotParameters> zooms;
};

TEST(StoryboardZoomTest, TheRatioIsTakenAgainstTheStartViewWithItsPivotMovedToTheTarget) {
    ZoomRecordingCamera camera;
    StoryboardShot shot(StoryStartView());
    shot.motion = kMotionZoomOut;
    shot.amount = 4.0;
    ASSERT_TRUE(StartMotion(camera, shot));
    ASSERT_EQ(camera.zooms.size(), 1u);
    EXPECT_DOUBLE_EQ(camera.zooms[0].amount, 0.4);
    EXPECT_EQ(camera.zooms[0].zoomOut, 1);
    EXPECT_EQ(shot.startView.pivot, shot.startView.target);
}

TEST(StoryboardZoomTest, ZeroDistanceFromEyeToTargetGivesRatioZero) {
    ZoomRecordingCamera camera;
    StoryboardShot shot(StoryStartView());
    shot.startView.target = shot.startView.eye;
    shot.motion = kMotionZoomIn;
    shot.amount = 8.0;
    StartMotion(camera, shot);
    ASSERT_EQ(camera.zooms.size(), 1u);
    EXPECT_EQ(camera.zooms[0].amount, 0.0);
}

TEST(StoryboardMotionTest, AMotionAboveTenGetsNoDefaultsAndNoAnimation) {
    FakeCameraOperations camera;
    StoryboardShot shot(StoryStartView());
    shot.motion = 11;
    const StoryboardShot before = shot;
    EXPECT_FALSE(DefaultShotParameters(shot));
    EXPECT_TRUE(shot == before);
    EXPECT_FALSE(StartMotion(camera, shot));
    EXPECT_FALSE(camera.IsShotActive());
}

// Shots of a sequence or of everything, the order they play in and when.
class SequencePlaybackTest : public testing::StoryboardTest {
protected:
    static constexpr uint64_t kStepMs = 50;

    struct Seen {
        const StoryboardShot* shot;
        uint64_t atMs;  // the frame time it became the current shot
    };

    // Frames every 50 ms for at most `ms`, until playback ends; every change of the current shot.
    std::vector<Seen> Run(uint64_t ms, const std::function<void(uint64_t)>& each = nullptr) {
        std::vector<Seen> seen;
        const uint64_t t0 = clock.NowMs();
        if (board.GetCurrentShot() != nullptr) seen.push_back({board.GetCurrentShot(), 0});
        for (uint64_t t = 0; t <= ms && board.IsPlaying(); t += kStepMs) {
            Frame(t0, t);
            const StoryboardShot* now = board.GetCurrentShot();
            if (now != nullptr && (seen.empty() || seen.back().shot != now)) seen.push_back({now, t});
            if (each) each(t);
        }
        return seen;
    }
};

TEST_F(SequencePlaybackTest, ASequencePlaysItsShotsInOrderEachForItsDuration) {
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot& a = Put(s, L"a", kMotionOrbit, 2.0);
    StoryboardShot& b = Put(s, L"b", kMotionStatic, 1.0);
    StoryboardShot& c = Put(s, L"c", kMotionTrackLeft, 1.5);
    ASSERT_TRUE(board.PlaySequence(&s));
    const std::vector<Seen> seen = Run(10000);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].shot, &a);
    EXPECT_EQ(seen[1].shot, &b);
    EXPECT_EQ(seen[2].shot, &c);
    // A shot's first tick counts 0 s and it ends on the tick after the one that reached its
    // duration, so each shot lasts its duration plus at most two frames.
    EXPECT_GE(seen[1].atMs, 2000u);
    EXPECT_LE(seen[1].atMs, 2000u + 2 * kStepMs);
    EXPECT_GE(seen[2].atMs - seen[1].atMs, 1000u);
    EXPECT_LE(seen[2].atMs - seen[1].atMs, 1000u + 2 * kStepMs);
    EXPECT_FALSE(board.IsPlaying());
    EXPECT_EQ(board.GetCurrentShot(), nullptr);
}

TEST_F(SequencePlaybackTest, AnEmptySequenceOrRootCannotBePlayed) {
    StoryboardSequence& s = *board.NewSequence();
    EXPECT_FALSE(board.PlaySequence(&s));
    EXPECT_FALSE(board.PlayAll(&Root()));
    EXPECT_FALSE(board.PlayShot(nullptr));
    EXPECT_FALSE(board.IsPlaying());
}

// Shot a fades in through black over f = min(1, 2) / 2 = 0.5 s, b through white (f = 0.5 s,
// so a fades out to white during its last half second), c has kind 2: no fade into it and none
// out of b. The fade into a shot depends on its elapsed time alone; the fade out of one is
// estimated from its eased progress, so only its colour, its rise and its reach are checked.
TEST_F(SequencePlaybackTest, FadesRunIntoEachShotAndOutOfTheOneBefore) {
    testing::RecordingRenderer renderer;
    board.SetRenderer(&renderer);
    camera.GetParameters().viewWidth = 640;
    camera.GetParameters().viewHeight = 480;
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot& a = Put(s, L"a", kMotionStatic, 2.0);
    StoryboardShot& b = Put(s, L"b", kMotionStatic, 1.0);
    StoryboardShot& c = Put(s, L"c", kMotionStatic, 2.0);
    a.transitionKind = kFadeThroughBlack;
    b.transitionKind = kFadeThroughWhite;
    c.transitionKind = 2;
    struct Sample {
        const StoryboardShot* shot;
        double elapsed;
        int kind;  // -1 without a fade
        double alpha;
        size_t quads;  // fade quads drawn so far
        testing::RecordingRenderer::QuadBatch last;  // the last one of them
    };
    std::vector<Sample> samples;
    ASSERT_TRUE(board.PlaySequence(&s));
    Run(6000, [&](uint64_t) {
        const Shot* running = camera.GetShot();
        samples.push_back({board.GetCurrentShot(), running != nullptr ? running->GetElapsed() : -1.0,
                           board.GetFadeAlpha() > 0.0 ? board.GetFadeKind() : -1, board.GetFadeAlpha(),
                           renderer.quads.size(),
                           renderer.quads.empty() ? testing::RecordingRenderer::QuadBatch{} : renderer.quads.back()});
    });
    ASSERT_FALSE(samples.empty());
    double lastOutOfA = 0.0;
    size_t quadsBefore = 0;
    for (const Sample& x : samples) {
        SCOPED_TRACE(x.elapsed);
        if (x.shot == &a && x.elapsed < 0.5) {
            EXPECT_EQ(x.kind, kFadeThroughBlack);
            EXPECT_NEAR(x.alpha, 1.0 - x.elapsed / 0.5, 1e-9);
        } else if (x.shot == &a && x.elapsed < 1.2) {
            EXPECT_EQ(x.kind, -1);
        } else if (x.shot == &a && x.elapsed >= 1.5) {
            EXPECT_EQ(x.kind, kFadeThroughWhite);
            EXPECT_GE(x.alpha, lastOutOfA);
            lastOutOfA = x.alpha;
        } else if (x.shot == &b && x.elapsed >= 0.0 && x.elapsed < 0.5) {
            EXPECT_EQ(x.kind, kFadeThroughWhite);
            EXPECT_NEAR(x.alpha, 1.0 - x.elapsed / 0.5, 1e-9);
        } else if (x.shot == &b || x.shot == &c) {
            EXPECT_EQ(x.kind, -1);
        }
        // One full-view quad per faded frame, in the fade's colour and opacity.
        if (x.kind >= 0) {
            ASSERT_EQ(x.quads, quadsBefore + 1);
            const float grey = x.kind == kFadeThroughWhite ? 1.0f : 0.0f;
            EXPECT_EQ(x.last.material.red, grey);
            EXPECT_EQ(x.last.material.blue, grey);
            EXPECT_FLOAT_EQ(x.last.material.opacity, static_cast<float>(x.alpha));
            ASSERT_EQ(x.last.vertices.size(), 12u);
            EXPECT_EQ(x.last.vertices[6], 640.0f);
            EXPECT_EQ(x.last.vertices[7], 480.0f);
        } else {
            EXPECT_EQ(x.quads, quadsBefore);
        }
        quadsBefore = x.quads;
    }
    EXPECT_GT(lastOutOfA, 0.9) << "the fade out of a should nearly reach white at its end";
    board.SetRenderer(nullptr);
}

// Two sequences, three shots: play-all goes through both in order and ends, or with loop on
// wraps to the first shot of the first sequence.
class PlayAllLoopTest : public SequencePlaybackTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayAllLoopTest, PlayAllEndsAfterTheLastShotOrWrapsWithLoop) {
    const bool loop = GetParam();
    StoryboardSequence& first = *board.NewSequence();
    StoryboardSequence& second = *board.NewSequence();
    StoryboardShot& a = Put(first, L"a", kMotionStatic, 0.5);
    StoryboardShot& b = Put(first, L"b", kMotionStatic, 0.5);
    StoryboardShot& c = Put(second, L"c", kMotionStatic, 0.5);
    board.SetLoop(loop);
    ASSERT_TRUE(board.PlayAll(&Root()));
    const std::vector<Seen> seen = Run(2900);
    std::vector<const StoryboardShot*> order;
    for (const Seen& s : seen) order.push_back(s.shot);
    if (loop) {
        ASSERT_GE(order.size(), 5u);
        order.resize(5);
        EXPECT_EQ(order, (std::vector<const StoryboardShot*>{&a, &b, &c, &a, &b}));
        EXPECT_TRUE(board.IsPlaying());
        // Three shots of 0.5 s, each up to two frames longer (see above).
        EXPECT_GE(seen[3].atMs, 1500u);
        EXPECT_LE(seen[3].atMs, 1500u + 6 * kStepMs);
    } else {
        EXPECT_EQ(order, (std::vector<const StoryboardShot*>{&a, &b, &c}));
        EXPECT_FALSE(board.IsPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Loop, PlayAllLoopTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST_F(SequencePlaybackTest, ASequenceWithLoopStartsOverAndASingleShotRepeats) {
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot& a = Put(s, L"a", kMotionStatic, 0.5);
    StoryboardShot& b = Put(s, L"b", kMotionStatic, 0.5);
    board.SetLoop(true);
    ASSERT_TRUE(board.PlaySequence(&s));
    std::vector<const StoryboardShot*> order;
    for (const Seen& seen : Run(1900)) order.push_back(seen.shot);
    EXPECT_EQ(order, (std::vector<const StoryboardShot*>{&a, &b, &a, &b}));

    ASSERT_TRUE(board.PlayShot(&b));
    int starts = 0;
    const size_t before = camera.shotsStarted.size();
    Run(1900);
    starts = static_cast<int>(camera.shotsStarted.size() - before);
    EXPECT_GE(starts, 3) << "the shot should have started over at 0.5, 1.0 and 1.5 s";
    EXPECT_TRUE(board.IsPlaying());
    EXPECT_EQ(board.GetCurrentShot(), &b);
}

// A 4 s orbit paused at 2 s and resumed some time later: it continues from 2 s (ending 2 s
// after the resume, not 4) through the same cameras as a play that was never paused.
TEST_F(SequencePlaybackTest, PauseAtHalfTimeAndResumeEndsAtTheSameCamera) {
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot& orbit = Put(s, L"orbit", kMotionOrbit, 4.0);
    orbit.angle = 90.0;
    orbit.angle2 = 30.0;

    ASSERT_TRUE(board.PlayShot(&orbit));
    CameraFrame halfWay, threeQuarters;
    Run(10000, [&](uint64_t t) {
        if (t == 2000) halfWay = camera.GetCameraFrame();
        if (t == 3000) threeQuarters = camera.GetCameraFrame();
    });
    const CameraFrame uninterrupted = camera.GetCameraFrame();

    camera.hostCamera = Raised(-2.0);
    ASSERT_TRUE(board.PlayShot(&orbit));
    uint64_t t0 = clock.NowMs();
    for (uint64_t t = 0; t <= 2000; t += kStepMs) Frame(t0, t);
    ExpectFramesNear(camera.GetCameraFrame(), halfWay, 1e-9);
    ASSERT_TRUE(board.Pause());
    EXPECT_FALSE(board.Pause());
    EXPECT_TRUE(board.IsPaused());
    EXPECT_FALSE(camera.IsShotActive());
    t0 = clock.NowMs();
    for (uint64_t t = 0; t <= 5000; t += 500) Frame(t0, t);  // nothing moves while paused
    ExpectFramesNear(camera.GetCameraFrame(), halfWay, 1e-9);

    ASSERT_TRUE(board.Resume());
    EXPECT_FALSE(board.Resume());
    EXPECT_EQ(board.GetCurrentShot(), &orbit);
    CameraFrame resumedAtOne;
    const std::vector<Seen> seen = Run(10000, [&](uint64_t t) {
        if (t == 1000) resumedAtOne = camera.GetCameraFrame();
    });
    ExpectFramesNear(resumedAtOne, threeQuarters, 1e-9);
    ExpectFramesNear(camera.GetCameraFrame(), uninterrupted, 1e-9);
    EXPECT_FALSE(board.IsPlaying());
}

TEST_F(SequencePlaybackTest, ResumeInASequenceGoesOnWithTheShotsAfterThePausedOne) {
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot& a = Put(s, L"a", kMotionStatic, 1.0);
    StoryboardShot& b = Put(s, L"b", kMotionStatic, 1.0);
    StoryboardShot& c = Put(s, L"c", kMotionStatic, 1.0);
    ASSERT_TRUE(board.PlaySequence(&s));
    Run(1500);
    ASSERT_EQ(board.GetCurrentShot(), &b);
    ASSERT_TRUE(board.Pause());
    ASSERT_TRUE(board.Resume());
    std::vector<const StoryboardShot*> order;
    for (const Seen& seen : Run(5000)) order.push_back(seen.shot);
    EXPECT_EQ(order, (std::vector<const StoryboardShot*>{&b, &c}));
    (void)a;
}

TEST_F(SequencePlaybackTest, StopEndsPlayingAndPausedPlaybackAlike) {
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot& a = Put(s, L"a", kMotionOrbit, 2.0);
    EXPECT_FALSE(board.StopPlayback());
    ASSERT_TRUE(board.PlayShot(&a));
    EXPECT_TRUE(board.StopPlayback());
    EXPECT_FALSE(board.IsPlaying());
    EXPECT_FALSE(camera.IsShotActive());
    ASSERT_TRUE(board.PlayShot(&a));
    ASSERT_TRUE(board.Pause());
    EXPECT_TRUE(board.StopPlayback());
    EXPECT_FALSE(board.IsPaused());
    EXPECT_FALSE(board.Resume());
}

TEST_F(SequencePlaybackTest, GoToShotStopsPlaybackAndMovesToTheStartViewInAQuarterSecond) {
    StoryboardSequence& s = *board.NewSequence();
    StoryboardShot& a = Put(s, L"a", kMotionOrbit, 2.0);
    a.startView = Raised(4.0);
    ASSERT_TRUE(board.PlayShot(&a));
    camera.hostCamera = StoryStartView();
    ASSERT_TRUE(board.GoToShot(&a));
    EXPECT_FALSE(board.IsPlaying());
    const uint64_t t0 = clock.NowMs();
    Frame(t0, 0);
    Frame(t0, 200);
    EXPECT_TRUE(camera.IsShotActive());
    for (uint64_t t = 250; t <= 400; t += 50) Frame(t0, t);
    EXPECT_FALSE(camera.IsShotActive());
    EXPECT_VEC_NEAR(camera.GetCameraFrame().eye, a.startView.eye, 1e-9);
    EXPECT_VEC_NEAR(camera.GetCameraFrame().target, a.startView.target, 1e-9);
}

}  // namespace
}  // namespace Navora
