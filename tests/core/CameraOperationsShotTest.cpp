// CameraOperations: starting, stepping and stopping shots, the shot observer and the
// Play...Shot operations.
#include "core/CameraOperations.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/FakeCameraOperations.h"
#include "support/RecordingMotion.h"

namespace Navora {
namespace {

using testing::FakeCameraOperations;
using testing::MotionLog;
using testing::RecordingShotObserver;
using testing::ScriptedShot;

// Member order matters: members are destroyed in reverse order, so the camera and any shot it
// still holds go first, while the log they write to still exists.
class CameraOperationsShotTest : public ::testing::Test {
protected:
    // The count includes the update that reports the end: a shot of 3 moves the camera twice and
    // ends on the third update, and a shot of 1 ends on its first without moving it. Tests that
    // need a shot to stay active pass more updates than they run.
    std::unique_ptr<Shot> MakeShot(int updates, ShotKind kind = ShotKind::kTrack) {
        return std::make_unique<ScriptedShot>(motion, kind, updates, 1.0);
    }

    MotionLog motion;  // outlives the camera, whose operations and shot write to it
    FakeCameraOperations camera;
};

// The refusal comes before any work: the host's camera is not even read, so the get count stays 0.
TEST_F(CameraOperationsShotTest, NullShotIsRefused) {
    EXPECT_FALSE(camera.StartShot(nullptr));
    EXPECT_TRUE(camera.shotsStarted.empty());
    EXPECT_EQ(camera.getCameraCount, 0);
}

// Starting runs no update. The log holds the single "begin" entry, and the one redraw comes from
// the start itself.
TEST_F(CameraOperationsShotTest, StartReadsTheCameraBeginsTheShotAndTellsTheHost) {
    // Set before the start, so finding this eye in the cached frame afterwards shows that
    // StartShot read the host's camera.
    camera.hostCamera.eye = {4.0, 5.0, 6.0};
    ASSERT_TRUE(camera.StartShot(MakeShot(3)));
    EXPECT_EQ(camera.GetCameraFrame().eye, (Vector3{4.0, 5.0, 6.0}));
    ASSERT_EQ(motion.entries.size(), 1u);
    EXPECT_EQ(motion.entries[0].what, "begin");
    ASSERT_EQ(camera.shotsStarted.size(), 1u);
    EXPECT_EQ(camera.shotsStarted[0], camera.GetShot());
    EXPECT_EQ(camera.updateViewCount, 1);
    EXPECT_TRUE(camera.IsShotActive());
}

// An observer belongs to the running shot, not to the camera. With no shot there is nothing to
// attach it to, and passing null is refused rather than taken as a way to detach.
TEST_F(CameraOperationsShotTest, ObserverOnlyWhileAShotRunsAndNeverNull) {
    RecordingShotObserver observer;
    EXPECT_FALSE(camera.SetShotObserver(&observer));
    ASSERT_TRUE(camera.StartShot(MakeShot(3)));
    EXPECT_FALSE(camera.SetShotObserver(nullptr));
    EXPECT_TRUE(camera.SetShotObserver(&observer));
}

TEST_F(CameraOperationsShotTest, StopTellsTheObserverOnceThenTheHostAndDeletesTheShot) {
    RecordingShotObserver observer;
    ASSERT_TRUE(camera.StartShot(MakeShot(3)));
    // Taken now because StopShot deletes the shot. Afterwards the pointer is only compared as an
    // address and must not be dereferenced.
    Shot* shot = camera.GetShot();
    // Changes only the cached frame, not the host's camera, so the 7.0 seen by the observer can
    // come only from the cache.
    camera.GetCameraFrame().eye = {7.0, 0.0, 0.0};
    ASSERT_TRUE(camera.SetShotObserver(&observer));
    EXPECT_TRUE(camera.StopShot());
    ASSERT_EQ(observer.shots.size(), 1u);
    EXPECT_EQ(observer.shots[0], shot);
    EXPECT_EQ(observer.frames[0].eye, (Vector3{7.0, 0.0, 0.0}));  // the cached frame
    EXPECT_EQ(camera.shotsEnded, std::vector<Shot*>({shot}));
    EXPECT_EQ(motion.entries.back().what, "deleted");
    EXPECT_FALSE(camera.IsShotActive());
    EXPECT_TRUE(camera.StopShot());  // nothing runs: still true
    EXPECT_EQ(observer.shots.size(), 1u);
}

TEST_F(CameraOperationsShotTest, StartingAnotherShotEndsTheRunningOneAndClearsTheObserver) {
    RecordingShotObserver observer;
    ASSERT_TRUE(camera.StartShot(MakeShot(3)));
    Shot* first = camera.GetShot();
    // Attached to the first shot only. The second StartShot ends that shot, tells this observer
    // once and drops it, so the later StopShot leaves the count at 1.
    camera.SetShotObserver(&observer);
    ASSERT_TRUE(camera.StartShot(MakeShot(3)));
    EXPECT_EQ(observer.shots, std::vector<Shot*>({first}));
    EXPECT_EQ(camera.shotsEnded, std::vector<Shot*>({first}));
    camera.StopShot();
    EXPECT_EQ(observer.shots.size(), 1u);  // the second shot had no observer
}

// An observer that plays the next shot when it hears that one ended, as a playlist does.
class ChainingObserver : public ShotObserver {
public:
    // Takes a maker rather than a finished shot because StartShot consumes the unique_ptr it is
    // given; each call to next_ supplies a new one.
    ChainingObserver(CameraOperations& camera, std::function<std::unique_ptr<Shot>()> next)
        : camera_(camera), next_(std::move(next)) {}
    // Runs inside the camera's own ending of the old shot, so StartShot is entered again from
    // within it. If the old shot could still be ended at this point, StartShot would end it again,
    // call back here and recurse. The observer does not attach itself to the new shot, so the
    // chain stops after one link.
    void OnShotFinished(Shot*, CameraFrame&) override {
        ++told;
        camera_.StartShot(next_());
    }
    int told = 0;

private:
    CameraOperations& camera_;  // not owned
    std::function<std::unique_ptr<Shot>()> next_;
};

// The next shot is an orbit while the first has the default track kind, so the kind check tells
// them apart. Two starts against one end show that the new shot survives the rest of the Tick that
// started it.
TEST_F(CameraOperationsShotTest, ObserverMayStartTheNextShotWhileTold) {
    ChainingObserver chain(camera, [this] { return MakeShot(5, ShotKind::kOrbit); });
    ASSERT_TRUE(camera.StartShot(MakeShot(1)));
    Shot* first = camera.GetShot();
    camera.SetShotObserver(&chain);
    camera.Tick();  // the one-update shot ends; its observer starts the next
    EXPECT_EQ(chain.told, 1);
    ASSERT_TRUE(camera.IsShotActive());
    EXPECT_EQ(camera.GetShot()->Kind(), ShotKind::kOrbit);
    EXPECT_EQ(camera.shotsEnded, std::vector<Shot*>({first}));
    EXPECT_EQ(camera.shotsStarted.size(), 2u);
}

// An observer that stops the shot it is told about: the shot still ends exactly once.
class StoppingObserver : public ShotObserver {
public:
    explicit StoppingObserver(CameraOperations& camera) : camera_(camera) {}
    // The nested StopShot comes while the outer one is still telling the observer. It must find
    // nothing left to end, otherwise this method would be called again without limit.
    void OnShotFinished(Shot*, CameraFrame&) override {
        ++told;
        camera_.StopShot();
    }
    int told = 0;

private:
    CameraOperations& camera_;  // not owned
};

TEST_F(CameraOperationsShotTest, ObserverMayStopTheShotWhileTold) {
    StoppingObserver stopper(camera);
    ASSERT_TRUE(camera.StartShot(MakeShot(3)));
    Shot* shot = camera.GetShot();
    camera.SetShotObserver(&stopper);
    EXPECT_TRUE(camera.StopShot());
    EXPECT_EQ(stopper.told, 1);
    EXPECT_EQ(camera.shotsEnded, std::vector<Shot*>({shot}));
    EXPECT_FALSE(camera.IsShotActive());
}

TEST_F(CameraOperationsShotTest, StepShotAdvancesAtOnceAndWritesWhenTheFrameChanged) {
    EXPECT_FALSE(camera.StepShot(0.5));
    ASSERT_TRUE(camera.StartShot(MakeShot(3)));
    // The start has already asked for a redraw, so the step's own redraw is counted from here.
    const int redraws = camera.updateViewCount;
    EXPECT_TRUE(camera.StepShot(0.5));
    EXPECT_EQ(motion.entries.back().dt, 0.5);
    EXPECT_EQ(camera.setCameraCount, 1);
    EXPECT_EQ(camera.hostCamera.eye.y, 1.0);  // the scripted shot moves y by 1 per update
    EXPECT_EQ(camera.updateViewCount, redraws + 1);
    EXPECT_TRUE(camera.StepShot(0.5));
    EXPECT_TRUE(camera.StepShot(0.5));  // the shot reports its end: nothing written
    EXPECT_EQ(camera.setCameraCount, 2);
    EXPECT_TRUE(camera.IsShotActive());  // StepShot never ends the shot; the next Tick does
}

// Every Play...Shot operation reaches its own entry of the motion factory with the record.
struct PlayCase {
    const char* name;
    ShotKind kind;
    // Receives the camera as an argument because the table of cases is built before any fixture
    // exists.
    std::function<bool(CameraOperations&)> play;
};

// Uses WithParamInterface, not TestWithParam, because the base fixture already derives from
// testing::Test and a second Test base would make the class ambiguous.
class PlayShotTest : public CameraOperationsShotTest, public ::testing::WithParamInterface<PlayCase> {
protected:
    // Every entry makes a scripted shot of its own kind.
    void InstallAll() {
        // Must be a reference: assigning to a copy would leave the camera's own factory empty.
        MotionFactory& f = camera.GetMotionFactory();
        // Builds one creator per kind. The generic parameter lets the same lambda accept every
        // entry's record type, and kind is captured by value because it is gone by the time the
        // creator runs.
        auto make = [this](ShotKind kind) {
            return [this, kind](const auto&) -> std::unique_ptr<Shot> { return MakeShot(2, kind); };
        };
        f.lookAt = make(ShotKind::kLookAt);
        f.zoomRect = make(ShotKind::kZoomRect);
        f.projectionTransition = make(ShotKind::kProjectionTransition);
        f.panZoom = make(ShotKind::kPanZoom);
        f.center = make(ShotKind::kCenter);
        f.keyframe = make(ShotKind::kKeyframe);
        f.transition = make(ShotKind::kTransition);
        f.closestViewAlign = make(ShotKind::kClosestViewAlign);
        f.viewAlign = make(ShotKind::kViewAlign);
        f.look = make(ShotKind::kLook);
        f.spin = make(ShotKind::kSpin);
        f.crane = make(ShotKind::kCrane);
        f.orbit = make(ShotKind::kOrbit);
        f.zoom = make(ShotKind::kZoom);
        f.track = make(ShotKind::kTrack);
    }
};

// Both halves use one camera, so this also shows that a refused play does not block a later one.
// Since each factory entry makes its own kind, an operation wired to the wrong entry fails the
// kind check.
TEST_P(PlayShotTest, PlaysTheShotOfItsKindAndIsRefusedWithoutAClass) {
    camera.GetMotionFactory() = MotionFactory{};
    EXPECT_FALSE(GetParam().play(camera));
    EXPECT_FALSE(camera.IsShotActive());
    InstallAll();
    EXPECT_TRUE(GetParam().play(camera));
    ASSERT_TRUE(camera.IsShotActive());
    EXPECT_EQ(camera.GetShot()->Kind(), GetParam().kind);
}

// Each operation gets a default record, since only the routing is tested here. The case name
// becomes part of the test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, PlayShotTest,
    ::testing::Values(
        PlayCase{"LookAt", ShotKind::kLookAt, [](CameraOperations& c) { return c.PlayLookAtShot({}); }},
        PlayCase{"ZoomRect", ShotKind::kZoomRect, [](CameraOperations& c) { return c.PlayZoomRectShot({}); }},
        PlayCase{"ProjectionTransition", ShotKind::kProjectionTransition,
                 [](CameraOperations& c) { return c.PlayProjectionTransitionShot({}); }},
        PlayCase{"PanZoom", ShotKind::kPanZoom, [](CameraOperations& c) { return c.PlayPanZoomShot({}); }},
        PlayCase{"Center", ShotKind::kCenter, [](CameraOperations& c) { return c.PlayCenterShot({}); }},
        PlayCase{"Keyframe", ShotKind::kKeyframe, [](CameraOperations& c) { return c.PlayKeyframeShot({}); }},
        PlayCase{"Transition", ShotKind::kTransition, [](CameraOperations& c) { return c.PlayTransitionShot({}); }},
        PlayCase{"ClosestViewAlign", ShotKind::kClosestViewAlign,
                 [](CameraOperations& c) { return c.PlayClosestViewAlignShot({}); }},
        PlayCase{"ViewAlign", ShotKind::kViewAlign, [](CameraOperations& c) { return c.PlayViewAlignShot({}); }},
        PlayCase{"Look", ShotKind::kLook, [](CameraOperations& c) { return c.PlayLookShot({}); }},
        PlayCase{"Spin", ShotKind::kSpin, [](CameraOperations& c) { return c.PlaySpinShot({}); }},
        PlayCase{"Crane", ShotKind::kCrane, [](CameraOperations& c) { return c.PlayCraneShot({}); }},
        PlayCase{"Orbit", ShotKind::kOrbit, [](CameraOperations& c) { return c.PlayOrbitShot({}); }},
        PlayCase{"Zoom", ShotKind::kZoom, [](CameraOperations& c) { return c.PlayZoomShot({}); }},
        PlayCase{"Track", ShotKind::kTrack, [](CameraOperations& c) { return c.PlayTrackShot({}); }}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

// Duration and distance get different values, 0.75 and 12.5, so swapping them on the way to the
// creator would show.
TEST_F(CameraOperationsShotTest, PlayCopiesTheCallersRecordIntoTheCreator) {
    TrackShotParameters seen;
    camera.GetMotionFactory().track = [&](const TrackShotParameters& p) {
        seen = p;
        return MakeShot(2);
    };
    TrackShotParameters record;
    record.direction = 2;
    record.anchor = kAnchorCentre;
    record.duration = 0.75;
    record.distance = 12.5;
    record.keepTarget = true;
    ASSERT_TRUE(camera.PlayTrackShot(record));
    EXPECT_EQ(seen.direction, 2);
    EXPECT_EQ(seen.anchor, kAnchorCentre);
    EXPECT_EQ(seen.duration, 0.75);
    EXPECT_EQ(seen.distance, 12.5);
    EXPECT_TRUE(seen.keepTarget);
}

}  // namespace
}  // namespace Navora
