// CameraOperations::Tick: operations in kind order, the shot advanced by the measured time,
// camera writes only on change, automatic orthographic switching and projection blending.
#include "core/CameraOperations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeCameraOperations.h"
#include "support/ManualClockFixture.h"
#include "support/RecordingMotion.h"

namespace Navora {
namespace {

using testing::FakeCameraOperations;
using testing::MotionLog;
using testing::ScriptedShot;

class TickObserver : public CameraOperationObserver {
public:
    void OnOperationStarted(int, const CameraFrame&) override {}
    void OnOperationTicked(int index, double elapsed, const CameraFrame&) override {
        ticked.push_back(index);
        elapsedSeen.push_back(elapsed);
    }
    void OnOperationEnded(int) override {}
    std::vector<int> ticked;
    std::vector<double> elapsedSeen;
};

class TickTest : public testing::ManualClockTest {
protected:
    void InstallMoving(double step) { testing::InstallRecordingOperations(camera, motion, step); }
    void StartScriptedShot(ShotKind kind, int updates, double step) {
        ASSERT_TRUE(camera.StartShot(std::make_unique<ScriptedShot>(motion, kind, updates, step)));
    }
    std::vector<double> ShotDts() const {
        std::vector<double> dts;
        for (const auto& e : motion.entries) {
            if (e.what == "update") {
                dts.push_back(e.dt);
            }
        }
        return dts;
    }

    MotionLog motion;  // outlives the camera
    FakeCameraOperations camera;
};

TEST_F(TickTest, IdleTickReturnsFalseWritesNothingAndResetsTheStopwatch) {
    camera.hostCamera.eye = {3.0, 4.0, 10.0};  // not along a model axis
    camera.GetStopwatch().Restart();
    clock.Advance(100);
    EXPECT_FALSE(camera.Tick());
    EXPECT_EQ(camera.setCameraCount, 0);
    EXPECT_EQ(camera.updateViewCount, 0);
    EXPECT_EQ(camera.GetStopwatch().start, 0.0);
    EXPECT_EQ(camera.GetStopwatch().total, 0.0);
}

TEST_F(TickTest, OperationsAreAppliedInKindOrderThenCursorsCommitted) {
    InstallMoving(1.0);
    TickObserver observer;
    camera.RegisterObserver(&observer);
    for (int kind : {kSlideOperation, kPanOperation, kRollOperation, kOrbitOperation}) {
        ASSERT_TRUE(camera.BeginOperation(kind, 0, 0));
    }
    camera.SetOperationCursor(3, 4, kAllOperations);
    EXPECT_TRUE(camera.Tick());
    EXPECT_EQ(motion.AppliedKinds(), std::vector<int>({0, 1, 8, 9}));
    EXPECT_EQ(observer.ticked, std::vector<int>({0, 1, 8, 9}));
    EXPECT_EQ(camera.GetOperation(kPanOperation)->LastCursor(), (CursorPosition{3, 4}));
    // Four operations moved eye.x by 1 each; the camera is written once.
    EXPECT_EQ(camera.hostCamera.eye.x, 4.0);
    EXPECT_EQ(camera.setCameraCount, 1);
}

TEST_F(TickTest, ElapsedIsZeroAfterAResetThenTheMeasuredTime) {
    InstallMoving(1.0);
    TickObserver observer;
    camera.RegisterObserver(&observer);
    ASSERT_TRUE(camera.BeginOperation(kDollyOperation, 0, 0));
    clock.Advance(700);                 // idle before the first tick: not measured
    camera.Tick();
    clock.Advance(40);
    camera.Tick();
    clock.Advance(25);
    camera.Tick();
    ASSERT_EQ(observer.elapsedSeen.size(), 3u);
    EXPECT_EQ(observer.elapsedSeen[0], 0.0);
    EXPECT_NEAR(observer.elapsedSeen[1], 0.040, 1e-9);
    EXPECT_NEAR(observer.elapsedSeen[2], 0.025, 1e-9);

    camera.EndOperation(kDollyOperation);
    clock.Advance(10);
    EXPECT_FALSE(camera.Tick());  // nothing moves: the stopwatch is reset
    clock.Advance(5000);
    ASSERT_TRUE(camera.BeginOperation(kDollyOperation, 0, 0));
    camera.Tick();
    EXPECT_EQ(observer.elapsedSeen.back(), 0.0);  // no jump after the idle pause
}

TEST_F(TickTest, ShotIsAdvancedByTheMeasuredTimeAndEndedOnItsLastUpdate) {
    testing::RecordingShotObserver observer;
    StartScriptedShot(ShotKind::kTrack, 3, 1.0);
    camera.SetShotObserver(&observer);
    EXPECT_TRUE(camera.Tick());
    clock.Advance(20);
    EXPECT_TRUE(camera.Tick());
    clock.Advance(30);
    // The last update still moves the camera: it is written, the shot ends and its observer
    // hears the final frame, but the shot no longer counts as motion.
    EXPECT_FALSE(camera.Tick());
    const std::vector<double> dts = ShotDts();
    ASSERT_EQ(dts.size(), 3u);
    EXPECT_EQ(dts[0], 0.0);
    EXPECT_NEAR(dts[1], 0.020, 1e-9);
    EXPECT_NEAR(dts[2], 0.030, 1e-9);
    EXPECT_EQ(camera.setCameraCount, 3);
    EXPECT_EQ(camera.hostCamera.eye.y, 3.0);
    EXPECT_FALSE(camera.IsShotActive());
    ASSERT_EQ(observer.frames.size(), 1u);
    EXPECT_EQ(observer.frames[0].eye.y, 3.0);
}

TEST_F(TickTest, CameraIsWrittenOnlyWhenTheFrameChanged) {
    InstallMoving(0.0);  // the operation runs but does not move the camera
    ASSERT_TRUE(camera.BeginOperation(kPanOperation, 0, 0));
    EXPECT_TRUE(camera.Tick());  // an operation counts as motion
    EXPECT_EQ(camera.setCameraCount, 0);
    EXPECT_EQ(camera.updateViewCount, 2);  // BeginOperation and the tick
    // Below the comparison's tolerance (squared distance 0.0001) nothing is written either.
    camera.EndOperation(kPanOperation);
    InstallMoving(0.005);
    ASSERT_TRUE(camera.BeginOperation(kPanOperation, 0, 0));
    camera.Tick();
    EXPECT_EQ(camera.setCameraCount, 0);
    InstallMoving(0.02);
    ASSERT_TRUE(camera.BeginOperation(kPanOperation, 0, 0));
    camera.Tick();
    EXPECT_EQ(camera.setCameraCount, 1);
}

// Automatic orthographic switching: which views count as aligned with a model axis.
struct AlignCase {
    const char* name;
    Vector3 eye;                    // looking at the origin
    int operation;                  // running operation kind, or -1
    std::optional<ShotKind> shot;   // running shot (one that does not move), if any
    bool animateProjection;
    uint32_t expected;
};

class OrthoOnAlignedTest : public TickTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(OrthoOnAlignedTest, SwitchesProjection) {
    const AlignCase& c = GetParam();
    InstallMoving(0.0);
    camera.GetParameters().animateProjection = c.animateProjection;
    camera.hostCamera.eye = c.eye;
    camera.hostCamera.orthoOnAligned = true;
    camera.hostCamera.projection = c.expected == kOrthographic ? kPerspective : kOrthographic;
    if (c.operation >= 0) {
        ASSERT_TRUE(camera.BeginOperation(c.operation, 0, 0));
    }
    if (c.shot) {
        StartScriptedShot(*c.shot, 100, 0.0);
    }
    camera.Tick();
    EXPECT_EQ(camera.hostCamera.projection, c.expected);
    EXPECT_EQ(camera.setCameraCount, 1);  // the projection changed, so the camera is written
}

// cos of the angle between the view and the front axis (1, 0, 0) for eye (10, 1, 0):
// 10 / sqrt(101) = 0.99504, inside the 0.01 tolerance of a view-align shot only.
INSTANTIATE_TEST_SUITE_P(
    Views, OrthoOnAlignedTest,
    ::testing::Values(
        AlignCase{"AlongFront", {10.0, 0.0, 0.0}, -1, std::nullopt, false, kOrthographic},
        AlignCase{"AlongMinusUp", {0.0, -4.0, 0.0}, -1, std::nullopt, false, kOrthographic},
        AlignCase{"AlongSide", {0.0, 0.0, 7.0}, -1, std::nullopt, false, kOrthographic},
        AlignCase{"Oblique", {10.0, 1.0, 0.0}, -1, std::nullopt, false, kPerspective},
        AlignCase{"PanningStillAligned", {10.0, 0.0, 0.0}, kPanOperation, std::nullopt, false, kOrthographic},
        AlignCase{"OrbitingNeverAligned", {10.0, 0.0, 0.0}, kOrbitOperation, std::nullopt, false, kPerspective},
        AlignCase{"LookingNeverAligned", {10.0, 0.0, 0.0}, kLookOperation, std::nullopt, false, kPerspective},
        AlignCase{"CraneShotNeverAligned", {10.0, 0.0, 0.0}, -1, ShotKind::kCrane, false, kPerspective},
        AlignCase{"LookShotNeverAligned", {10.0, 0.0, 0.0}, -1, ShotKind::kLook, false, kPerspective},
        AlignCase{"OrbitShotNeverAligned", {10.0, 0.0, 0.0}, -1, ShotKind::kOrbit, false, kPerspective},
        AlignCase{"TrackShotAligned", {10.0, 0.0, 0.0}, -1, ShotKind::kTrack, false, kOrthographic},
        AlignCase{"ViewAlignShotLooseTolerance", {10.0, 1.0, 0.0}, -1, ShotKind::kViewAlign, true, kOrthographic},
        AlignCase{"ViewAlignShotWithoutAnimation", {10.0, 1.0, 0.0}, -1, ShotKind::kViewAlign, false, kPerspective}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST_F(TickTest, AlignmentUsesTheModelAxesWhateverUseModelAxesSays) {
    ApplicationParameters& p = camera.GetParameters();
    p.useModelAxes = false;
    p.upAxis = {0.0, 0.0, 1.0};
    p.frontAxis = {0.0, 1.0, 0.0};  // side axis: Cross(up, front) = (-1, 0, 0)
    camera.hostCamera.eye = {0.0, 0.0, 10.0};
    camera.hostCamera.orthoOnAligned = true;
    camera.Tick();
    EXPECT_EQ(camera.hostCamera.projection, kOrthographic);
    camera.hostCamera.eye = {3.0, 4.0, 10.0};
    camera.Tick();
    EXPECT_EQ(camera.hostCamera.projection, kPerspective);
}

TEST_F(TickTest, WithoutOrthoOnAlignedTheProjectionIsLeftAlone) {
    camera.hostCamera.eye = {10.0, 0.0, 0.0};
    camera.hostCamera.projection = kPerspective;
    camera.Tick();
    EXPECT_EQ(camera.hostCamera.projection, kPerspective);
    EXPECT_EQ(camera.setCameraCount, 0);
}

TEST_F(TickTest, ProjectionBlendsAtSevenPerSecond) {
    InstallMoving(1.0);
    camera.GetParameters().animateProjection = true;
    camera.hostCamera.eye = {10.0, 0.0, 0.0};
    camera.hostCamera.orthoOnAligned = true;
    camera.hostCamera.projectionBlend = 0.0;
    ASSERT_TRUE(camera.BeginOperation(kDollyOperation, 0, 0));  // keeps ticks "moving"
    camera.Tick();  // elapsed 0 but something moved: no settling
    EXPECT_EQ(camera.hostCamera.projectionBlend, 0.0);
    EXPECT_EQ(camera.hostCamera.projection, kOrthographic);
    clock.Advance(100);
    camera.Tick();
    EXPECT_NEAR(camera.hostCamera.projectionBlend, 0.7, 1e-9);  // 7 * 0.1 s
    clock.Advance(100);
    camera.Tick();
    EXPECT_EQ(camera.hostCamera.projectionBlend, 1.0);  // min(1.4, 1)

    camera.hostCamera.eye = {10.0, 5.0, 3.0};  // no longer aligned: blend back
    clock.Advance(50);
    camera.Tick();
    EXPECT_EQ(camera.hostCamera.projection, kPerspective);
    EXPECT_NEAR(camera.hostCamera.projectionBlend, 0.65, 1e-9);  // 1 - 7 * 0.05 s
}

TEST_F(TickTest, BlendSettlesAtOnceWhenNothingElseMovesAndNoTimePassed) {
    camera.GetParameters().animateProjection = true;
    camera.hostCamera.eye = {10.0, 0.0, 0.0};
    camera.hostCamera.orthoOnAligned = true;
    camera.hostCamera.projectionBlend = 0.2;
    EXPECT_TRUE(camera.Tick());  // blending counts as motion
    EXPECT_EQ(camera.hostCamera.projectionBlend, 1.0);
    EXPECT_EQ(camera.updateViewCount, 1);
}

TEST_F(TickTest, ProjectionTransitionShotOwnsTheBlend) {
    camera.GetParameters().animateProjection = true;
    camera.hostCamera.eye = {10.0, 0.0, 0.0};
    camera.hostCamera.orthoOnAligned = true;
    camera.hostCamera.projectionBlend = 0.2;
    StartScriptedShot(ShotKind::kProjectionTransition, 100, 0.0);
    camera.Tick();
    EXPECT_EQ(camera.hostCamera.projectionBlend, 0.2);
}

}  // namespace
}  // namespace Navora
