// CameraOperations: slots, bad indices, observers, bounds, pivot, axes.
#include "core/CameraOperations.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "support/CaseName.h"
#include "support/FakeCameraOperations.h"
#include "support/RecordingMotion.h"

namespace Navora {
namespace {

using testing::FakeCameraOperations;
using testing::MotionLog;

// Keeps every observer call as text, e.g. "started 1", "ticked 5", "ended 0".
class RecordingObserver : public CameraOperationObserver {
public:
    // The log is kept by reference, so it must outlive the observer. Several observers may share
    // one log, which shows the order of calls between them, and the name then tells their lines
    // apart.
    explicit RecordingObserver(std::vector<std::string>& log, std::string name = "")
        : log_(log), name_(std::move(name)) {}
    void OnOperationStarted(int index, const CameraFrame& frame) override {
        log_.push_back(name_ + "started " + std::to_string(index));
        // The frame is copied because the reference is only known to be good during the call, and
        // tests compare it after BeginOperation has returned.
        startFrames.push_back(frame);
    }
    // Elapsed time and frame are dropped here, so the log proves which operation ticked but not by
    // how much.
    void OnOperationTicked(int index, double, const CameraFrame&) override {
        log_.push_back(name_ + "ticked " + std::to_string(index));
    }
    void OnOperationEnded(int index) override { log_.push_back(name_ + "ended " + std::to_string(index)); }
    std::vector<CameraFrame> startFrames;

private:
    std::vector<std::string>& log_;  // not owned
    std::string name_;
};

// Every test gets its own camera whose operations write to motion. The step of 0.0 keeps those
// operations from moving the camera, so a test sees only the effects of its own calls.
class CameraOperationsTest : public ::testing::Test {
protected:
    // Installing in the constructor body is early enough, since the members declared below are
    // already built by then.
    CameraOperationsTest() { testing::InstallRecordingOperations(camera, motion, 0.0); }

    MotionLog motion;  // outlives the camera, whose operations and shot write to it
    FakeCameraOperations camera;
    std::vector<std::string> calls;
};

TEST_F(CameraOperationsTest, ConstructionLeavesAnEmptyCameraWithBlendMinusOne) {
    FakeCameraOperations fresh;
    EXPECT_EQ(fresh.GetCameraFrame().eye, Vector3{});
    EXPECT_EQ(fresh.GetCameraFrame().up, Vector3{});
    // The starting blend of -1 lies outside 0 to 1, the span in which a blend runs, so it can't be
    // mistaken for a finished or half-finished one.
    EXPECT_EQ(fresh.GetCameraFrame().projectionBlend, -1.0);
    EXPECT_FALSE(fresh.HasPivot());
    EXPECT_FALSE(fresh.IsShotActive());
    // With kAllOperations the question is whether at least one slot is occupied, so false here
    // covers all the slots at once.
    EXPECT_FALSE(fresh.IsOperationActive(kAllOperations));
    EXPECT_EQ(fresh.GetStopwatch().start, 0.0);
    EXPECT_EQ(&fresh.GetParameters(), &fresh.GetParametersConst());
}

class BadIndexTest : public CameraOperationsTest, public ::testing::WithParamInterface<int> {};

// One operation is begun first so that there is a state to disturb: with an empty camera, a call
// that wrongly reached another slot could go unnoticed.
TEST_P(BadIndexTest, IsRefusedAndTouchesNothing) {
    const int index = GetParam();
    ASSERT_TRUE(camera.BeginOperation(kPanOperation, 1, 1));
    // The counters are read after BeginOperation, which itself reads the camera and asks for a
    // redraw. Only what the refused calls add would show up as a difference.
    const int reads = camera.getCameraCount;
    const int redraws = camera.updateViewCount;
    EXPECT_FALSE(camera.BeginOperation(index, 5, 5));
    EXPECT_FALSE(camera.EndOperation(index));
    EXPECT_FALSE(camera.SetOperationKey(kOperationUpKey, true, index));
    EXPECT_FALSE(camera.SetOperationCursor(9, 9, index));
    EXPECT_FALSE(camera.IsOperationActive(index));
    EXPECT_EQ(camera.GetOperation(index), nullptr);
    EXPECT_EQ(camera.getCameraCount, reads);
    EXPECT_EQ(camera.updateViewCount, redraws);
    // The cursor must still be the (1, 1) given at the start, neither the (5, 5) of the refused
    // begin nor the (9, 9) of the refused cursor call.
    EXPECT_EQ(camera.GetOperation(kPanOperation)->Cursor(), (CursorPosition{1, 1}));
    EXPECT_FALSE(camera.GetOperation(kPanOperation)->UpKeyDown());
}

// Slots run from 0 to 9, so -1 and 10 are the nearest bad values on either side, and INT_MIN and
// INT_MAX are the extremes. kAllOperations must stay out of this list, because the same calls
// accept it.
INSTANTIATE_TEST_SUITE_P(OutsideTheSlots, BadIndexTest, ::testing::Values(-1, 10, 12, 100, INT_MIN, INT_MAX),
                         testing::NumberName("Index"));

TEST_F(CameraOperationsTest, BeginWithoutAClassForTheKindIsRefused) {
    // A kind can lack an operation in two ways: here the factory has no function for it, and below
    // it has one that returns null. Both must be refused and leave the slot empty.
    camera.GetMotionFactory().operations[kRollOperation] = nullptr;
    EXPECT_FALSE(camera.BeginOperation(kRollOperation, 0, 0));
    camera.GetMotionFactory().operations[kRollOperation] = [] { return std::unique_ptr<Operation>(); };
    EXPECT_FALSE(camera.BeginOperation(kRollOperation, 0, 0));
    EXPECT_FALSE(camera.IsOperationActive(kRollOperation));
}

TEST_F(CameraOperationsTest, BeginReadsTheCameraBeginsTheOperationAndTellsObservers) {
    RecordingObserver observer(calls);
    camera.RegisterObserver(&observer);
    // The host's eye is changed directly, so the camera frame and the observer can only show (1,
    // 2, 3) if BeginOperation reads the host camera before it notifies.
    camera.hostCamera.eye = {1.0, 2.0, 3.0};
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 40, 50));
    Operation* op = camera.GetOperation(kOrbitOperation);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->StartCursor(), (CursorPosition{40, 50}));
    EXPECT_EQ(op->Camera(), &camera);
    EXPECT_EQ(camera.GetCameraFrame().eye, (Vector3{1.0, 2.0, 3.0}));
    EXPECT_EQ(calls, std::vector<std::string>({"started 1"}));
    ASSERT_EQ(observer.startFrames.size(), 1u);
    EXPECT_EQ(observer.startFrames[0].eye, (Vector3{1.0, 2.0, 3.0}));
    EXPECT_EQ(camera.updateViewCount, 1);
    EXPECT_TRUE(camera.IsOperationActive(kOrbitOperation));
    EXPECT_TRUE(camera.IsOperationActive(kAllOperations));
    EXPECT_FALSE(camera.IsOperationActive(kPanOperation));
}

// The second operation still sits in its slot when the log is counted, so the single "deleted"
// entry belongs to the first one.
TEST_F(CameraOperationsTest, BeginningAnOccupiedSlotReplacesAndDeletesTheEarlierOperation) {
    ASSERT_TRUE(camera.BeginOperation(kZoomOperation, 0, 0));
    ASSERT_TRUE(camera.BeginOperation(kZoomOperation, 7, 7));
    EXPECT_EQ(camera.GetOperation(kZoomOperation)->StartCursor(), (CursorPosition{7, 7}));
    int deleted = 0;
    for (const auto& e : motion.entries) {
        deleted += e.what == "deleted" ? 1 : 0;
    }
    EXPECT_EQ(deleted, 1);
}

TEST_F(CameraOperationsTest, CursorAndKeysReachOneSlotOrEverySlot) {
    ASSERT_TRUE(camera.BeginOperation(kPanOperation, 0, 0));
    ASSERT_TRUE(camera.BeginOperation(kFlyOperation, 0, 0));
    EXPECT_TRUE(camera.SetOperationCursor(5, 6, kFlyOperation));
    EXPECT_EQ(camera.GetOperation(kFlyOperation)->Cursor(), (CursorPosition{5, 6}));
    EXPECT_EQ(camera.GetOperation(kPanOperation)->Cursor(), (CursorPosition{0, 0}));
    EXPECT_TRUE(camera.SetOperationCursor(8, 9, kAllOperations));
    EXPECT_EQ(camera.GetOperation(kPanOperation)->Cursor(), (CursorPosition{8, 9}));
    EXPECT_EQ(camera.GetOperation(kFlyOperation)->Cursor(), (CursorPosition{8, 9}));

    // Down goes to every slot and up only to the fly slot, so the pan operation must end with down
    // pressed and up released.
    EXPECT_TRUE(camera.SetOperationKey(kOperationDownKey, true, kAllOperations));
    EXPECT_TRUE(camera.SetOperationKey(kOperationUpKey, true, kFlyOperation));
    EXPECT_TRUE(camera.SetOperationKey(8, true, kAllOperations));  // not a modifier: ignored
    EXPECT_TRUE(camera.GetOperation(kPanOperation)->DownKeyDown());
    EXPECT_FALSE(camera.GetOperation(kPanOperation)->UpKeyDown());
    EXPECT_TRUE(camera.GetOperation(kFlyOperation)->UpKeyDown());
    // An empty slot accepts the call and nothing happens.
    EXPECT_TRUE(camera.SetOperationCursor(1, 1, kRollOperation));
    EXPECT_TRUE(camera.SetOperationKey(kOperationUpKey, true, kRollOperation));
}

TEST_F(CameraOperationsTest, EndAllEndsEverySlotAndTellsObserversOncePerOccupiedSlot) {
    RecordingObserver observer(calls);
    camera.RegisterObserver(&observer);
    // The kinds are begun in an order that differs from their indices, so the expected 0, 5, 9
    // shows that ending follows slot order and not the order of beginning.
    for (int kind : {kRollOperation, kPanOperation, kZoomOperation}) {
        ASSERT_TRUE(camera.BeginOperation(kind, 0, 0));
    }
    calls.clear();
    const int redraws = camera.updateViewCount;
    EXPECT_TRUE(camera.EndOperation(kAllOperations));
    EXPECT_EQ(calls, std::vector<std::string>({"ended 0", "ended 5", "ended 9"}));
    EXPECT_FALSE(camera.IsOperationActive(kAllOperations));
    // Each ended operation asks for its own redraw, so three occupied slots add three even though
    // EndOperation was called once.
    EXPECT_EQ(camera.updateViewCount, redraws + 3);
}

// Unlike a bad index, a valid but empty slot returns true; it causes no notification and no
// redraw.
TEST_F(CameraOperationsTest, EndingAnEmptySlotSucceedsWithoutEffect) {
    RecordingObserver observer(calls);
    camera.RegisterObserver(&observer);
    EXPECT_TRUE(camera.EndOperation(kLookOperation));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(camera.updateViewCount, 0);
}

TEST_F(CameraOperationsTest, ObserversAreCalledInRegistrationOrderAndUnregisteredByValue) {
    RecordingObserver a(calls, "a:");
    RecordingObserver b(calls, "b:");
    camera.RegisterObserver(nullptr);
    camera.RegisterObserver(&a);
    camera.RegisterObserver(&b);
    // Registering the same observer twice is allowed and makes it hear each event twice, at both
    // of its places in the order.
    camera.RegisterObserver(&a);
    ASSERT_TRUE(camera.BeginOperation(kDollyOperation, 0, 0));
    EXPECT_EQ(calls, std::vector<std::string>({"a:started 4", "b:started 4", "a:started 4"}));
    calls.clear();
    // One call removes both registrations of a, so only b hears the end. A null pointer is
    // harmless in either call.
    camera.UnregisterObserver(&a);
    camera.UnregisterObserver(nullptr);
    camera.EndOperation(kDollyOperation);
    EXPECT_EQ(calls, std::vector<std::string>({"b:ended 4"}));
}

TEST_F(CameraOperationsTest, BoundsWithoutAPositiveRadiusTakeTheSceneRadius) {
    ApplicationParameters& p = camera.GetParameters();
    p.sceneRadius = 42.0;
    p.sceneCenter = {1.0, 1.0, 1.0};
    // Only the radius is replaced when it is zero or negative; the centre passed in is kept, so
    // focus becomes 42 around (2, 0, 0).
    camera.SetFocusBounds(0.0, {2.0, 0.0, 0.0});
    EXPECT_EQ(p.focusRadius, 42.0);
    EXPECT_EQ(p.focusCenter, (Vector3{2.0, 0.0, 0.0}));
    camera.SetHomeBounds(-3.0, {0.0, 3.0, 0.0});
    EXPECT_EQ(p.homeRadius, 42.0);
    camera.SetHomeBounds(5.0, {0.0, 3.0, 0.0});
    EXPECT_EQ(p.homeRadius, 5.0);
    // Resets go up one level: focus takes the home bounds, here 5 around (0, 3, 0), and home takes
    // the scene bounds, 42 around (1, 1, 1). Resetting home first would give focus different
    // values.
    camera.ResetFocusBounds();
    EXPECT_EQ(p.focusRadius, 5.0);
    EXPECT_EQ(p.focusCenter, (Vector3{0.0, 3.0, 0.0}));
    camera.ResetHomeBounds();
    EXPECT_EQ(p.homeRadius, 42.0);
    EXPECT_EQ(p.homeCenter, (Vector3{1.0, 1.0, 1.0}));
}

TEST_F(CameraOperationsTest, SetPivotMovesTheCameraPivotOnlyWithPivotAtBoundsCenter) {
    ApplicationParameters& p = camera.GetParameters();
    p.sceneRadius = 8.0;
    // The test relies on pivotAtBoundsCenter being on by default. The zero radius falls back to
    // the scene radius of 8, and the point is written to the host camera once.
    camera.SetPivot(0.0, {1.0, 2.0, 3.0});
    EXPECT_TRUE(camera.HasPivot());
    EXPECT_EQ(p.pivotRadius, 8.0);
    EXPECT_EQ(camera.hostCamera.pivot, (Vector3{1.0, 2.0, 3.0}));
    EXPECT_EQ(camera.setCameraCount, 1);

    // With the flag off, the new pivot is stored in the parameters only: the host keeps (1, 2, 3)
    // and the write count stays at 1.
    p.pivotAtBoundsCenter = false;
    camera.SetPivot(2.0, {4.0, 4.0, 4.0});
    EXPECT_EQ(p.pivotPoint, (Vector3{4.0, 4.0, 4.0}));
    EXPECT_EQ(camera.hostCamera.pivot, (Vector3{1.0, 2.0, 3.0}));
    EXPECT_EQ(camera.setCameraCount, 1);

    camera.ClearPivot();
    EXPECT_FALSE(camera.HasPivot());
    EXPECT_EQ(p.pivotRadius, 0.0);
    EXPECT_EQ(p.pivotPoint, Vector3{});
}

TEST_F(CameraOperationsTest, AxesInEffectFollowUseModelAxes) {
    ApplicationParameters& p = camera.GetParameters();
    p.upAxis = {0.0, 0.0, 1.0};
    p.frontAxis = {0.0, -1.0, 0.0};
    Vector3 out;
    EXPECT_EQ(camera.GetUpAxis(out), (Vector3{0.0, 0.0, 1.0}));
    // Comparing addresses shows that the returned reference is the caller's own variable, not a
    // copy or the stored axis.
    EXPECT_EQ(&camera.GetFrontAxis(out), &out);
    EXPECT_EQ(out, (Vector3{0.0, -1.0, 0.0}));
    // The model axes set above remain in the record; turning the flag off only changes which pair
    // is handed out.
    p.useModelAxes = false;
    EXPECT_EQ(camera.GetUpAxis(out), p.defaultUpAxis);
    EXPECT_EQ(camera.GetFrontAxis(out), p.defaultFrontAxis);
}

// Defaults of the parameter record that other parts rely on at once.
TEST(ApplicationParametersTest, DefaultsOfTheRecord) {
    const ApplicationParameters p;
    EXPECT_EQ(p.cursorWrapMargin, 30);
    EXPECT_EQ(p.zoomBase, 1.015);
    EXPECT_EQ(p.zoomOutLimit, std::numeric_limits<double>::max());
    EXPECT_EQ(p.zoomPushThreshold, 50);
    EXPECT_EQ(p.homeView.eye, (Vector3{1.0, 1.0, 1.0}));
    EXPECT_EQ(p.homeView.halfAngleY, 45.0);
    EXPECT_DOUBLE_EQ(p.horizontalSnap.orbitSnapAngle, 0.2617993877991494);  // 15 * pi / 180
    EXPECT_DOUBLE_EQ(p.verticalSnap.orbitSnapAngle, 0.2617993877991494);
    EXPECT_EQ(p.viewWidth, 1024);
    EXPECT_EQ(p.viewHeight, 768);
    // The record is const, so the tween is copied to get an object that can be updated. One that
    // was never started keeps giving its resting value of 1.0.
    Tween walk = p.walkSpeed;
    EXPECT_FALSE(walk.IsRunning());
    EXPECT_EQ(walk.Update(), 1.0);
}

}  // namespace
}  // namespace Navora
