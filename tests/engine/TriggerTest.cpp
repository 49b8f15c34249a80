// The host's triggers on a real engine: each of the four host tools driven with window
// coordinates (y down) through its trigger, the per-frame tick, the registry's answers, and
// Cancel. The host view is 400 x 300, the camera at (0, 0, 5) looking at the origin.
#include <cmath>

#include "core/RewindHistory.h"
#include "engine/NavoraTriggers.h"
#include "support/BindingHarness.h"
#include "support/CaseName.h"
#include "support/FakeCameraOperations.h"
#include "support/RealEngine.h"

namespace Navora::testing {
namespace {

constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr double kToDegrees = 57.29577951308232;

double AngleBetween(const Vector3& a, const Vector3& b) {
    const double c = Dot(a, b) / (Length(a) * Length(b));
    return std::acos(std::max(-1.0, std::min(1.0, c))) * kToDegrees;
}

class Triggers : public ::testing::Test {
protected:
    INavoraTrigger* Get(int kind) {
        INavoraTrigger* t = nullptr;
        rig.engine.GetTrigger(kind, &t);
        return t;
    }
    VelmontNvViewManager* Manager() { return dynamic_cast<VelmontNvViewManager*>(rig.engine.GetViewManager()); }
    // The tool behind a trigger gets a history of its own to be told.
    void Watch(int toolId) {
        Tool* tool = Manager()->GetTool(toolId);
        ASSERT_NE(tool, nullptr);
        tool->SetHistory(&history);
    }
    // Press, moves in `steps` equal parts with a frame after each, release.
    void Drag(INavoraTrigger* t, int x0, int y0, int x1, int y1, int steps = 5, bool release = true) {
        t->OnButtonDown(x0, y0);
        rig.RunFrames(0.1);
        for (int i = 1; i <= steps; ++i) {
            t->OnMouseMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
            rig.RunFrames(0.1);

        }
        if (release) t->OnButtonUp(x1, y1);
    }
    Vector3 Eye() { return HostPosition(rig.view.camera); }
    Vector3 Target() { return HostTarget(rig.view.camera); }
    Vector3 Up() { return HostUp(rig.view.camera); }

    RealEngine rig;
    RewindHistory history;
};

// [registry]
TEST_F(Triggers, EachKindIsMadeOnceAndItsToolRegisteredOnce) {
    INavoraTrigger* pan = Get(kTriggerPan);
    ASSERT_NE(pan, nullptr);
    Tool* tool = Manager()->GetTool(kVelmontPanToolId);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Get(kTriggerPan), pan);
    EXPECT_EQ(Manager()->GetTool(kVelmontPanToolId), tool);
    INavoraTrigger* orbit = Get(kTriggerOrbit);
    INavoraTrigger* zoom = Get(kTriggerZoom);
    INavoraTrigger* turntable = Get(kTriggerTurntable);
    EXPECT_NE(orbit, pan);
    EXPECT_NE(zoom, orbit);
    EXPECT_NE(turntable, zoom);
    EXPECT_NE(Manager()->GetTool(kVelmontOrbitToolId), nullptr);
    EXPECT_NE(Manager()->GetTool(kVelmontZoomToolId), nullptr);
    EXPECT_NE(Manager()->GetTool(kVelmontTurntableToolId), nullptr);
}

TEST_F(Triggers, KindsWithoutATriggerLeaveTheAnswerAlone) {
    for (int kind : {4, 5, 6, -1, 1000}) {
        INavoraTrigger* sentinel = reinterpret_cast<INavoraTrigger*>(0x10);
        INavoraTrigger* out = sentinel;
        rig.engine.GetTrigger(kind, &out);
        EXPECT_EQ(out, sentinel) << "kind " << kind;
    }
    INavoraTrigger* none = nullptr;
    rig.engine.GetTrigger(7, &none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(Triggers, NoneStopsTheTickOfThePreviousTrigger) {
    INavoraTrigger* turntable = Get(kTriggerTurntable);
    rig.RunFrames(1.0);  // the levelling transition
    const Vector3 start = Eye();
    turntable->OnButtonDown(200, 150);
    turntable->OnMouseMove(300, 150);
    rig.engine.GetTrigger(5, nullptr);  // a host may ask for "none" without an answer
    rig.RunFrames(0.3);
    EXPECT_EQ(Eye(), start) << "nobody ticks the turntable";
    EXPECT_EQ(Get(kTriggerTurntable), turntable);
    rig.RunFrames(1.0);  // this request levelled again
    EXPECT_GT(Length(Eye() - start), 1.0) << "ticked again, it turns";
}

TEST(TriggersWithoutViewManager, HoldNoToolAndDoNothing) {
    NavoraInstance engine;
    INavoraTrigger* orbit = nullptr;
    engine.GetTrigger(kTriggerOrbit, &orbit);
    ASSERT_NE(orbit, nullptr);
    orbit->OnButtonDown(1, 1);
    orbit->OnMouseMove(5, 5);
    orbit->OnKeyDown(kVkShift);
    EXPECT_FALSE(orbit->IsButtonDown());
    EXPECT_FALSE(orbit->IsEnabled());
    orbit->Cancel();
    orbit->Update();
    orbit->OnButtonUp(5, 5);
}

// [pan]
struct PanCase {
    const char* name;
    int dx, dy;      // window pixels, y down
    int signX, signY;  // of the camera's move: against the drag, y flipped
};
// Failure messages name the row.
inline void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }
const PanCase kPans[] = {
    {"Right", 60, 0, -1, 0},
    {"Left", -60, 0, 1, 0},
    {"Down", 0, 60, 0, 1},
    {"Up", 0, -60, 0, -1},
};

class TriggerPan : public Triggers, public ::testing::WithParamInterface<PanCase> {};

TEST_P(TriggerPan, MovesTheCameraAgainstTheDragKeepingTheView) {
    const PanCase& c = GetParam();
    INavoraTrigger* pan = Get(kTriggerPan);
    Watch(kVelmontPanToolId);
    const Vector3 eye0 = Eye();
    const Vector3 dir0 = Target() - eye0;
    Drag(pan, 200, 150, 200 + c.dx, 150 + c.dy);
    rig.RunFrames(0.2);
    const Vector3 move = Eye() - eye0;
    auto sign = [](double v) { return std::fabs(v) < 1e-4 ? 0 : (v > 0 ? 1 : -1); };
    EXPECT_EQ(sign(move.x), c.signX);
    EXPECT_EQ(sign(move.y), c.signY);
    EXPECT_NEAR(move.z, 0.0, 1e-4);
    EXPECT_NEAR(Length((Target() - Eye()) - dir0), 0.0, 1e-4) << "a pan keeps the view direction";
    EXPECT_FALSE(pan->IsButtonDown());
    ASSERT_EQ(history.GetCount(), 2) << "the view before and after the drag";
    EXPECT_EQ(rig.CameraFault(), "");
}

INSTANTIATE_TEST_SUITE_P(Directions, TriggerPan, ::testing::ValuesIn(kPans), CaseName());

// [zoom]
TEST_F(Triggers, ZoomChangesTheDistanceAndPutsEverySettingBack) {
    INavoraTrigger* zoom = Get(kTriggerZoom);
    Watch(kVelmontZoomToolId);
    ApplicationParameters& p = rig.engine.GetCameraOperations().GetParameters();
    ASSERT_TRUE(p.zoomPushThrough);
    const double d0 = Length(Target() - Eye());
    zoom->OnButtonDown(200, 150);
    EXPECT_FALSE(p.zoomPushThrough) << "off for the drag";
    for (int y = 160; y <= 240; y += 20) {
        zoom->OnMouseMove(200, y);
        rig.RunFrames(0.1);
    }
    zoom->OnButtonUp(200, 240);
    EXPECT_TRUE(p.zoomPushThrough);
    const double d1 = Length(Target() - Eye());
    EXPECT_GT(std::fabs(d1 - d0), 0.05);
    EXPECT_NEAR(AngleBetween(Target() - Eye(), Vector3{0.0, 0.0, -1.0}), 0.0, 1e-3) << "zooming keeps the direction";
    EXPECT_EQ(history.GetCount(), 2);
}

// [orbit]
struct OrbitCase {
    const char* name;
    std::vector<int> keys;  // virtual keys held for the drag
    int dx, dy;
    bool turnsAboutVertical;  // the eye leaves the x = 0 plane
    bool turnsAboutHorizontal;  // the eye leaves the y = 0 plane
};
// Failure messages name the row.
inline void PrintTo(const OrbitCase& c, std::ostream* os) { *os << c.name; }
const OrbitCase kOrbits[] = {
    {"FreeDiagonal", {}, 60, 40, true, true},
    {"ControlTurnsVerticallyOnly", {kVkControl}, 60, 40, false, true},
    {"ShiftTurnsHorizontallyOnly", {kVkShift}, 60, 40, true, false},
};

class TriggerOrbit : public Triggers, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(TriggerOrbit, AxisLocksFollowTheKeys) {
    const OrbitCase& c = GetParam();
    INavoraTrigger* orbit = Get(kTriggerOrbit);
    Watch(kVelmontOrbitToolId);
    EXPECT_FALSE(orbit->IsEnabled());
    for (int k : c.keys) orbit->OnKeyDown(k);
    EXPECT_EQ(orbit->IsEnabled(), !c.keys.empty()) << "offered while Shift or Control is held";
    Drag(orbit, 200, 150, 200 + c.dx, 150 + c.dy);
    for (int k : c.keys) orbit->OnKeyUp(k);
    const Vector3 eye = Eye();
    EXPECT_EQ(std::fabs(eye.x) > 1e-3, c.turnsAboutVertical) << eye.x;
    EXPECT_EQ(std::fabs(eye.y) > 1e-3, c.turnsAboutHorizontal) << eye.y;
    EXPECT_NEAR(Length(eye - Target()), 5.0, 1e-3) << "an orbit about the pivot keeps the distance";
    EXPECT_EQ(history.GetCount(), 2);
    const ApplicationParameters& p = rig.engine.GetCameraOperations().GetParametersConst();
    EXPECT_TRUE(p.orbitLevel) << "put back after the drag";
    EXPECT_TRUE(p.orbitConstrained);
}

INSTANTIATE_TEST_SUITE_P(Keys, TriggerOrbit, ::testing::ValuesIn(kOrbits), CaseName());

TEST_F(Triggers, OrbitOutsideTheEllipseRollsByTheCursorsTurnAndRecordsNothing) {
    INavoraTrigger* orbit = Get(kTriggerOrbit);
    Watch(kVelmontOrbitToolId);
    const Vector3 eye0 = Eye();
    const Vector3 target0 = Target();
    const Vector3 up0 = Up();
    // Within the top-right corner, outside the ellipse inscribed in the view all the way
    // (the middle of each edge lies inside it). The tool sees window y as y - 2: the trigger
    // gives it 300 - y + 1 and the operation flip takes 300 - 1 - that.
    Drag(orbit, 395, 60, 300, 2, 4, false);
    // The roll turns the up vector by the change of the cursor's angle about the centre
    // (200, 150) since the roll began, at the first move (372, 46).
    const double start = std::atan2(46.0 - 2.0 - 150.0, 372.0 - 200.0) * kToDegrees;
    const double end = std::atan2(2.0 - 2.0 - 150.0, 300.0 - 200.0) * kToDegrees;
    EXPECT_NEAR(AngleBetween(Up(), up0), std::fabs(end - start), 1e-3);
    EXPECT_NEAR(Length(Eye() - eye0), 0.0, 1e-5);
    EXPECT_NEAR(Length(Target() - target0), 0.0, 1e-5);
    EXPECT_NEAR(Dot(Normalized(Up()), Normalized(target0 - eye0)), 0.0, 1e-5) << "rolled about the view axis";
    orbit->OnButtonUp(300, 2);
    EXPECT_EQ(history.GetCount(), 1) << "a gesture that ends rolling adds no view";
}

TEST_F(Triggers, ChangingKeysDuringAnOrbitStartsANewOperation) {
    INavoraTrigger* orbit = Get(kTriggerOrbit);
    CameraOperationsImpl& ops = rig.engine.GetCameraOperations();
    orbit->OnButtonDown(200, 150);
    orbit->OnMouseMove(220, 150);
    rig.RunFrames(0.1);
    const Operation* first = ops.GetOperation(kOrbitOperation);
    ASSERT_NE(first, nullptr);
    orbit->OnKeyDown(kVkControl);
    orbit->OnMouseMove(230, 160);
    EXPECT_TRUE(ops.GetParametersConst().orbitLockHorizontal);
    ASSERT_NE(ops.GetOperation(kOrbitOperation), nullptr) << "a new one at the current cursor";
    orbit->OnKeyUp(kVkControl);
    orbit->OnButtonUp(230, 160);
    EXPECT_EQ(ops.GetOperation(kOrbitOperation), nullptr);
}

// [turntable]
TEST_F(Triggers, EveryTurntableRequestLevelsWithATransition) {
    Get(kTriggerTurntable);
    EXPECT_TRUE(rig.engine.GetCameraOperations().IsShotRunning()) << "also for a level camera";
    rig.RunFrames(1.0);
    EXPECT_FALSE(rig.engine.GetCameraOperations().IsShotRunning());
    Get(kTriggerTurntable);
    EXPECT_TRUE(rig.engine.GetCameraOperations().IsShotRunning());
}

struct StraightCase {
    const char* name;
    float eyeY;
    double expectedAngle;  // of the view direction from +y
};
// Failure messages name the row.
inline void PrintTo(const StraightCase& c, std::ostream* os) { *os << c.name; }
const StraightCase kStraight[] = {
    {"LookingDown", 5.0f, 179.0},
    {"LookingUp", -5.0f, 1.0},
};

class TriggerTurntableStraight : public Triggers, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(TriggerTurntableStraight, TiltsToOneDegreeOffTheAxis) {
    rig.view.camera.setPosition(0.0f, GetParam().eyeY, 0.0f);
    rig.view.camera.setUpVector(0.0f, 0.0f, -1.0f);
    rig.RunFrames(0.1);
    Get(kTriggerTurntable);
    rig.RunFrames(1.0);
    EXPECT_NEAR(AngleBetween(Target() - Eye(), Vector3{0.0, 1.0, 0.0}), GetParam().expectedAngle, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Views, TriggerTurntableStraight, ::testing::ValuesIn(kStraight), CaseName());

TEST_F(Triggers, TurntableYawsAboutTheVerticalByTheDrag) {
    INavoraTrigger* turntable = Get(kTriggerTurntable);
    Watch(kVelmontTurntableToolId);
    rig.RunFrames(1.0);
    const Vector3 eye0 = Eye();
    // A quarter of the width: (2 * 100 / 400) * 135 = 67.5 degrees.
    Drag(turntable, 200, 150, 300, 150);
    const Vector3 eye = Eye();
    EXPECT_NEAR(eye.y, 0.0, 1e-4);
    EXPECT_NEAR(Length(eye - Target()), 5.0, 1e-4);
    EXPECT_NEAR(AngleBetween(eye - Target(), eye0 - Target()), 67.5, 1e-3);
    EXPECT_NEAR(AngleBetween(Up(), Vector3{0.0, 1.0, 0.0}), 0.0, 1e-3) << "level";
    EXPECT_EQ(history.GetCount(), 2);
}

TEST_F(Triggers, TurntablePitchStopsOneDegreeFromTheAxis) {
    INavoraTrigger* turntable = Get(kTriggerTurntable);
    rig.RunFrames(1.0);
    for (int dy : {900, -900}) {
        Drag(turntable, 200, 150, 200, 150 + dy);
        const double a = AngleBetween(Target() - Eye(), Vector3{0.0, 1.0, 0.0});
        EXPECT_TRUE(std::fabs(a - 1.0) < 1e-3 || std::fabs(a - 179.0) < 1e-3) << "dy " << dy << ": " << a;
    }
}

TEST_F(Triggers, TurntableWithShiftKeepsTheFirstAxisItPasses) {
    INavoraTrigger* turntable = Get(kTriggerTurntable);
    rig.RunFrames(1.0);
    turntable->OnKeyDown(kVkShift);
    // Mainly vertical first: 2 * 60 / 300 * 135 = 54 degrees of pitch against 3.4 of yaw.
    turntable->OnButtonDown(200, 150);
    turntable->OnMouseMove(205, 210);
    rig.RunFrames(0.1);
    turntable->OnMouseMove(300, 210);  // now far to the side as well
    rig.RunFrames(0.1);
    EXPECT_NEAR(Eye().x, 0.0, 1e-4) << "pitch only";
    EXPECT_GT(std::fabs(Eye().y), 1.0);
    turntable->OnButtonUp(300, 210);
    turntable->OnKeyUp(kVkShift);
}

// [cancel]
TEST_F(Triggers, CancelEndsTheDragWhereTheCursorWasAndReleasesTheKeys) {
    INavoraTrigger* orbit = Get(kTriggerOrbit);
    Watch(kVelmontOrbitToolId);
    orbit->OnKeyDown(kVkShift);
    orbit->OnButtonDown(200, 150);
    // The first move settles the mode (Shift: horizontal only) and starts the operation there.
    orbit->OnMouseMove(210, 150);
    orbit->OnMouseMove(260, 150);
    rig.RunFrames(0.2);
    ASSERT_TRUE(orbit->IsButtonDown());
    ASSERT_TRUE(orbit->IsEnabled());
    const Vector3 moved = Eye();
    orbit->Cancel();
    EXPECT_FALSE(orbit->IsButtonDown());
    EXPECT_FALSE(orbit->IsEnabled()) << "Shift is let go";
    EXPECT_EQ(rig.engine.GetCameraOperations().GetOperation(kOrbitOperation), nullptr);
    ASSERT_EQ(history.GetCount(), 2) << "ended as a release: the view reached is recorded";
    CameraFrame recorded;
    ASSERT_TRUE(history.GetCurrentFrame(recorded));
    EXPECT_NEAR(Length(recorded.eye - moved), 0.0, 1e-4);
    rig.RunFrames(0.3);
    EXPECT_NEAR(Length(Eye() - moved), 0.0, 1e-4) << "nothing moves after the cancel";
}

TEST_F(Triggers, AnyButtonDownWhileATriggerDrags) {
    INavoraTrigger* pan = Get(kTriggerPan);
    Get(kTriggerZoom);
    pan->OnButtonDown(100, 100);
    rig.engine.FitView();  // waits while a trigger is active: nothing starts
    EXPECT_FALSE(rig.engine.GetCameraOperations().IsShotRunning());
    pan->OnButtonUp(100, 100);
}

}  // namespace
}  // namespace Navora::testing

namespace Navora::testing {
namespace {

// A turntable drag on a camera that has no view direction (eye on the target) has no angle to
// turn from: the camera stays finite.
TEST(TurntableEdges, NoViewDirectionTurnsNothing) {
    FakeCameraOperations ops;
    ops.hostCamera.eye = ops.hostCamera.target;
    ops.GetParameters().viewWidth = 400;
    ops.GetParameters().viewHeight = 300;
    VelmontTurntableTool tool;
    tool.SetCameraOperations(&ops);
    tool.OnButtonDown(200, 150);
    tool.OnMouseMove(300, 100);
    tool.Update();
    tool.OnButtonUp(300, 100);
    EXPECT_EQ(ops.setCameraCount, 0);
    EXPECT_TRUE(std::isfinite(ops.hostCamera.eye.x));
}

}  // namespace
}  // namespace Navora::testing
