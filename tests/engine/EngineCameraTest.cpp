// Camera moves the host asks the engine for: the mouse wheel, zoom steps, levelling, looking
// at a point, fitting, the axes, scene changes and the pivot taken from the host's bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/RewindHistory.h"
#include "engine/NavoraInstance.h"
#include "support/CaseName.h"
#include "support/EngineStandIns.h"
#include "support/RecordingMotion.h"

namespace Navora {
namespace {

using testing::EngineRig;
// Stands for bad input from the host. Every ordered comparison with NaN is false, so a check
// written only as "too small" or "too large" would let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An attached engine in a 400 x 400 window whose zoom and transition shots are recorded.
class EngineCamera : public ::testing::Test {
protected:
    // Replaces two factory entries with functions that store the parameters they are given and
    // hand back a scripted shot. The tests can then read what the engine asked for instead of
    // playing a motion and measuring where it ends. The engine must be attached first, as the
    // camera operations belong to it.
    void SetUp() override {
        rig.AttachAndSize(400, 400);
        MotionFactory& factory = Camera().GetMotionFactory();
        factory.zoom = [this](const ZoomShotParameters& p) {
            zooms.push_back(p);
            return std::make_unique<testing::ScriptedShot>(log, ShotKind::kZoom, 100, 0.0);
        };
        factory.transition = [this](const TransitionShotParameters& p) {
            transitions.push_back(p);
            return std::make_unique<testing::ScriptedShot>(log, ShotKind::kTransition, 100, 0.0);
        };
    }
    CameraOperationsImpl& Camera() { return rig.engine->GetCameraOperations(); }
    // Writes the camera on the host's side, in single precision. The levelling tests set the
    // cached frame of the camera operations instead.
    void SetHostCamera(Vector3 eye, Vector3 target, Vector3 up) {
        rig.view.camera.setPosition(float(eye.x), float(eye.y), float(eye.z));
        rig.view.camera.setTarget(float(target.x), float(target.y), float(target.z));
        rig.view.camera.setUpVector(float(up.x), float(up.y), float(up.z));
    }

    // Declared before the engine, which deletes its shots (logging into `log`) when it goes.
    testing::MotionLog log;
    // GoogleTest builds a new fixture for each test, so both lists start empty and index 0 is the
    // first shot that test caused.
    std::vector<ZoomShotParameters> zooms;
    std::vector<TransitionShotParameters> transitions;
    EngineRig rig;
};

struct WheelCase {
    const char* name;
    float delta;
    int zoomOut;
    double amount;  // min(|delta|, 1)
};

class EngineMouseWheel : public EngineCamera, public ::testing::WithParamInterface<WheelCase> {};

// The sign of the delta picks the direction and its size the amount, capped at one notch: -3
// becomes zoomOut 1 with amount 1, and -0.25 becomes zoomOut 1 with amount 0.25. The duration
// stays half a second whatever the amount.
TEST_P(EngineMouseWheel, PlaysAHalfSecondZoom) {
    const WheelCase& c = GetParam();
    // Taken as a starting count, because attaching and sizing may already have asked for redraws.
    const int redraws = rig.view.RedrawRequests();
    rig.engine->OnMouseWheel(c.delta);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_EQ(zooms[0].zoomOut, c.zoomOut);
    EXPECT_EQ(zooms[0].anchor, kAnchorStart);
    EXPECT_EQ(zooms[0].duration, 0.5);
    EXPECT_EQ(zooms[0].amount, c.amount);
    EXPECT_GT(rig.view.RedrawRequests(), redraws);
    EXPECT_EQ(rig.engine->GetRedrawFlags() & kRedrawFull, kRedrawFull);
}

INSTANTIATE_TEST_SUITE_P(Deltas, EngineMouseWheel,
                         ::testing::Values(WheelCase{"HalfNotchIn", 0.5f, 0, 0.5}, WheelCase{"NotchIn", 1.0f, 0, 1.0},
                                           WheelCase{"ThreeNotchesOut", -3.0f, 1, 1.0},
                                           WheelCase{"QuarterOut", -0.25f, 1, 0.25},
                                           WheelCase{"HugeIn", 1e30f, 0, 1.0}),
                         testing::CaseName());

// A running shot has priority: the wheel neither replaces it nor queues a zoom behind it. The
// orbit shot must still be the current one afterwards, and the host is asked for exactly one
// redraw.
TEST_F(EngineCamera, MouseWheelDuringAShotStartsNoZoomButRedrawsFully) {
    ASSERT_TRUE(Camera().StartShot(std::make_unique<testing::ScriptedShot>(log, ShotKind::kOrbit, 100, 0.0)));
    const int redraws = rig.view.RedrawRequests();
    rig.engine->OnMouseWheel(1.0f);
    EXPECT_TRUE(zooms.empty());
    ASSERT_NE(Camera().GetShot(), nullptr);
    EXPECT_EQ(Camera().GetShot()->Kind(), ShotKind::kOrbit);
    EXPECT_EQ(rig.engine->GetRedrawFlags() & kRedrawFull, kRedrawFull);
    EXPECT_EQ(rig.view.RedrawRequests(), redraws + 1);
}

TEST_F(EngineCamera, MouseWheelWithNaNStartsNothing) {
    rig.engine->OnMouseWheel(kNaN);
    EXPECT_TRUE(zooms.empty());
    EXPECT_EQ(rig.engine->GetRedrawFlags() & kRedrawFull, kRedrawFull);
}

TEST_F(EngineCamera, ZoomStepsEndOperationsAndPlayAQuarterStep) {
    testing::InstallRecordingOperations(Camera(), log, 0.0);
    // An operation has to be running before the step, or the check that the step ended it would
    // prove nothing.
    ASSERT_TRUE(Camera().BeginOperation(kOrbitOperation, 10, 10));
    rig.engine->ZoomStep(true);
    EXPECT_FALSE(Camera().IsOperationActive(kAllOperations));
    // This follows the first step with no tick between them and must still produce a zoom of its
    // own, unlike the wheel, which starts nothing while a shot is playing.
    rig.engine->ZoomStep(false);
    ASSERT_EQ(zooms.size(), 2u);
    EXPECT_EQ(zooms[0].zoomOut, 0);
    EXPECT_EQ(zooms[1].zoomOut, 1);
    for (const ZoomShotParameters& z : zooms) {
        EXPECT_EQ(z.anchor, kAnchorStart);
        EXPECT_EQ(z.duration, 0.125);
        EXPECT_EQ(z.amount, 0.25);
    }
}

TEST_F(EngineCamera, LevelViewKeepsTheTargetDistanceOnTheHorizontalPlane) {
    // LevelView works from this cached frame, so the test fills it directly and leaves the host's
    // camera alone.
    CameraFrame& cached = Camera().GetCameraFrame();
    cached.eye = {0.0, 0.0, 0.0};
    cached.target = {3.0, 4.0, 0.0};
    cached.up = {-4.0, 3.0, 0.0};
    rig.engine->LevelView();
    ASSERT_EQ(transitions.size(), 1u);
    const TransitionShotParameters& t = transitions[0];
    // Hand calculation: d = (0.6, 0.8, 0) projected onto the plane normal to y is (1, 0, 0);
    // the distance 5 stays, so the target is (5, 0, 0) and the up vector the up axis.
    EXPECT_NEAR(t.view.target.x, 5.0, 1e-12);
    EXPECT_NEAR(t.view.target.y, 0.0, 1e-12);
    EXPECT_NEAR(t.view.target.z, 0.0, 1e-12);
    // The old up (-4, 3, 0) leaned with the view; the new one is the up axis itself, which removes
    // the tilt.
    EXPECT_EQ(t.view.up.y, 1.0);
    EXPECT_EQ(t.easeSpan, 1.0);
    EXPECT_EQ(t.duration, 0.5);
}

// Looking straight down, the view direction (0, -1, 0) projects to nothing on the horizontal plane
// and gives no heading. The old up vector supplies one instead, and its length of 2 must not
// stretch the distance of 10.
TEST_F(EngineCamera, LevelViewLookingDownTheUpAxisLooksAlongTheOldUp) {
    CameraFrame& cached = Camera().GetCameraFrame();
    cached.eye = {0.0, 10.0, 0.0};
    cached.target = {0.0, 0.0, 0.0};
    cached.up = {0.0, 0.0, -2.0};
    rig.engine->LevelView();
    ASSERT_EQ(transitions.size(), 1u);
    // d := the normalised old up (0, 0, -1) at the distance 10 from the eye.
    EXPECT_NEAR(transitions[0].view.target.z, -10.0, 1e-12);
    // The target ends at the eye's own height, so the new view is level.
    EXPECT_NEAR(transitions[0].view.target.y, 10.0, 1e-12);
}

// The point becomes the pivot as well as the target. A null pointer or a single NaN component is
// refused, so the count stays at the one transition from the valid call.
TEST_F(EngineCamera, LookAtPointTurnsToThePointInOneSecond) {
    const float point[3] = {1.0f, 2.0f, 3.0f};
    rig.engine->LookAtPoint(point);
    ASSERT_EQ(transitions.size(), 1u);
    const CameraFrame& v = transitions[0].view;
    EXPECT_EQ(v.target.z, 3.0);
    EXPECT_EQ(v.pivot.y, 2.0);
    EXPECT_EQ(v.up.y, 1.0);  // the document's up axis
    EXPECT_EQ(transitions[0].duration, 1.0);
    EXPECT_EQ(transitions[0].easeSpan, 1.0);
    const float bad[3] = {1.0f, kNaN, 3.0f};
    rig.engine->LookAtPoint(bad);
    rig.engine->LookAtPoint(nullptr);
    EXPECT_EQ(transitions.size(), 1u);
}

// Fitting keeps the viewing direction and moves target and pivot to the centre of the focus
// sphere. The eye backs off until the sphere touches the edges of the view cone, here to a z of
// about 3 + 10.05.
TEST_F(EngineCamera, FitViewFramesTheFocusSphere) {
    SetHostCamera({0.0, 0.0, 10.0}, {0.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
    rig.view.camera.setField(2.0f, 2.0f);
    Camera().SetFocusBounds(1.0, {1.0, 2.0, 3.0});
    rig.engine->FitView();
    ASSERT_EQ(transitions.size(), 1u);
    const TransitionShotParameters& t = transitions[0];
    // Half angle atan(2 / 20); distance 1 / sin(atan(0.1)) = 10 sqrt(1.01); field scale
    // 2 * 1 / 2 = 1; the eye stays on the +z side of the focus centre.
    const double distance = 10.0 * std::sqrt(1.01);
    EXPECT_NEAR(t.view.eye.x, 1.0, 1e-9);
    EXPECT_NEAR(t.view.eye.y, 2.0, 1e-9);
    EXPECT_NEAR(t.view.eye.z, 3.0 + distance, 1e-5);
    EXPECT_EQ(t.view.target.y, 2.0);
    EXPECT_EQ(t.view.pivot.z, 3.0);
    EXPECT_NEAR(t.view.fieldWidth, 2.0, 1e-6);
    EXPECT_EQ(t.duration, 0.5);
    EXPECT_EQ(rig.engine->GetRedrawFlags() & kRedrawFull, kRedrawFull);
}

// The cube's animation setting governs fitting too. The move still goes through the transition
// factory, only with a duration of zero, so exactly one transition is recorded either way.
TEST_F(EngineCamera, FitViewJumpsWhenTheCubeDoesNotAnimate) {
    FacetorParams p;
    p.animateTransitions = false;
    rig.engine->SetFacetorParams(p);
    rig.engine->FitView();
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0].duration, 0.0);
}

// The two refusals differ. With a trigger's button down, FitView returns before it marks a redraw;
// with a shot running, it marks the full redraw but starts no transition.
TEST_F(EngineCamera, FitViewWaitsForTriggersAndShots) {
    INavoraTrigger* trigger = nullptr;
    rig.engine->GetTrigger(0, &trigger);
    rig.triggers->buttonDown = true;
    rig.engine->Update(0, false, 0);  // clears the size change's redraw
    rig.engine->FitView();
    EXPECT_TRUE(transitions.empty());
    EXPECT_EQ(rig.engine->GetRedrawFlags() & kRedrawFull, 0);  // returned at once
    // Released so that the running shot alone is what stops the second attempt.
    rig.triggers->buttonDown = false;
    ASSERT_TRUE(Camera().StartShot(std::make_unique<testing::ScriptedShot>(log, ShotKind::kOrbit, 100, 0.0)));
    rig.engine->FitView();
    EXPECT_TRUE(transitions.empty());
    EXPECT_EQ(rig.engine->GetRedrawFlags() & kRedrawFull, kRedrawFull);
}

// Either zero would spoil the distance, which is the radius divided by the sine of the half angle:
// no field gives an angle of 0 and a division by zero, and no radius gives a distance of 0.
TEST_F(EngineCamera, FitViewWithoutAFieldOrFocusSizeMovesNothing) {
    rig.view.camera.setField(0.0f, 0.0f);
    rig.engine->FitView();
    // The field is put back so that the zero radius is the only obstacle left.
    rig.view.camera.setField(2.0f, 2.0f);
    Camera().GetParameters().focusRadius = 0.0;
    rig.engine->FitView();
    EXPECT_TRUE(transitions.empty());
}

TEST_F(EngineCamera, AxesFromTheViewAndBack) {
    SetHostCamera({0.0, 0.0, 5.0}, {0.0, 0.0, 0.0}, {1.0, 1.0, 0.0});
    rig.engine->TakeAxesFromView();
    // This is a reference to the live parameters, so the checks after ResetAxes see the restored
    // values without fetching them again.
    const ApplicationParameters& p = Camera().GetParametersConst();
    // s = (0, 0, -5); up = (s x (1, 1, 0)) x s = (25, 25, 0): normalised (1, 1, 0) / sqrt 2.
    EXPECT_NEAR(p.frontAxis.z, -1.0, 1e-12);
    EXPECT_NEAR(p.upAxis.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(p.upAxis.y, std::sqrt(0.5), 1e-12);
    EXPECT_TRUE(rig.engine->AreAxesCustom());
    rig.engine->ResetAxes();
    EXPECT_FALSE(rig.engine->AreAxesCustom());
    EXPECT_EQ(p.upAxis.x, 0.0);
    EXPECT_EQ(p.upAxis.y, 1.0);
    EXPECT_EQ(p.frontAxis.z, -1.0);
}

// With the view along its own up vector, the cross product of the two is zero and no up axis can
// be derived. Both axes then stay as they were and do not count as custom.
TEST_F(EngineCamera, AxesFromAViewAlongItsUpVectorStay) {
    SetHostCamera({0.0, 5.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
    rig.engine->TakeAxesFromView();
    EXPECT_FALSE(rig.engine->AreAxesCustom());
    EXPECT_EQ(Camera().GetParametersConst().upAxis.y, 1.0);
}

TEST_F(EngineCamera, BadAxesAndPivotPointsAreIgnored) {
    const float nan3[3] = {kNaN, 0.0f, 0.0f};
    const float zero3[3] = {0.0f, 0.0f, 0.0f};
    const float inf3[3] = {0.0f, std::numeric_limits<float>::infinity(), 0.0f};
    // The cast gives the null entry the same type as the arrays, which decay to pointers; a bare
    // nullptr would leave the list without a common type. The zero vector is tried on the axes
    // only, since it has no direction but is a perfectly good pivot point.
    for (const float* v : {nan3, zero3, inf3, static_cast<const float*>(nullptr)}) {
        rig.engine->SetUpAxis(v);
        rig.engine->SetFrontAxis(v);
    }
    rig.engine->SetPivotPoint(nan3);
    rig.engine->SetPivotPoint(nullptr);
    const ApplicationParameters& p = Camera().GetParametersConst();
    EXPECT_EQ(p.upAxis.y, 1.0);
    EXPECT_EQ(p.frontAxis.z, -1.0);
    EXPECT_EQ(Camera().GetStoredPivot().x, 0.0);
    // Shows that the setters do work after all the refusals. The axis is stored with the length it
    // was given, 2 and not 1.
    const float good[3] = {0.0f, 0.0f, 2.0f};
    rig.engine->SetUpAxis(good);
    rig.engine->SetPivotPoint(good);
    EXPECT_EQ(p.upAxis.z, 2.0);
    EXPECT_EQ(Camera().GetStoredPivot().z, 2.0);
}

// The radii lie below, at and above the point where the lower limit stops mattering: 150 / 150 = 1
// is raised to 5, 750 / 150 is exactly 5, and 1500 / 150 = 10 is used as it is.
struct SlideCase {
    const char* name;
    float radius;
    double slideSpeed;  // max(radius / 150, 5)
};

class EngineSceneChange : public EngineCamera, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(EngineSceneChange, SceneSphereHomeAndSlideSpeed) {
    const SlideCase& c = GetParam();
    rig.view.boundsRadius = c.radius;
    rig.view.boundsCenter[0] = 4.0f;
    rig.view.homeCamera.setPosition(7.0f, 8.0f, 9.0f);
    // The target's x of 0.5 differs from the scene centre's 4, so the pivot check below can tell
    // which of the two was taken.
    SetHostCamera({0.0, 0.0, 10.0}, {0.5, 0.0, 0.0}, {0.0, 1.0, 0.0});
    rig.engine->OnSceneChanged();
    const ApplicationParameters& p = Camera().GetParametersConst();
    EXPECT_EQ(p.sceneRadius, c.radius);
    EXPECT_EQ(p.sceneCenter.x, 4.0);
    EXPECT_EQ(p.homeRadius, c.radius);   // home := scene
    EXPECT_EQ(p.focusRadius, c.radius);  // focus := home
    EXPECT_EQ(p.slideSpeed, c.slideSpeed);
    EXPECT_EQ(p.homeView.eye.z, 9.0);
    EXPECT_EQ(Camera().GetStoredPivot().x, 0.5);  // the camera's target
    EXPECT_EQ(rig.renderer->cursorOwned.back(), true);
}

INSTANTIATE_TEST_SUITE_P(Radii, EngineSceneChange,
                         ::testing::Values(SlideCase{"Small", 150.0f, 5.0}, SlideCase{"AtTheLimit", 750.0f, 5.0},
                                           SlideCase{"Large", 1500.0f, 10.0}),
                         testing::CaseName());

// The first change stores a valid radius of 20, which the NaN must not overwrite. The slide speed
// stays at its lower limit, as 20 / 150 is far below 5.
TEST_F(EngineCamera, SceneChangeWithANaNRadiusKeepsTheSphere) {
    rig.view.boundsRadius = 20.0f;
    rig.engine->OnSceneChanged();
    rig.view.boundsRadius = kNaN;
    rig.engine->OnSceneChanged();
    EXPECT_EQ(Camera().GetParametersConst().sceneRadius, 20.0);
    EXPECT_EQ(Camera().GetParametersConst().slideSpeed, 5.0);
}

// A press that nothing else handles fetches the host's bounds and takes both the pivot and the
// scene scale from them.
TEST_F(EngineCamera, PressPutsThePivotAtTheBoundsCentre) {
    rig.view.boundsCenter[1] = 6.0f;
    rig.view.boundsRadius = 50.0f;
    rig.engine->OnLButtonDown(10, 10);
    EXPECT_TRUE(Camera().HasPivot());
    EXPECT_EQ(Camera().GetStoredPivot().y, 6.0);
    // sceneScale = radius * 0.01 in single precision.
    EXPECT_EQ(Camera().GetParametersConst().sceneScale, double(50.0f * 0.01f));
}

// When the host reports no bounds there is no centre to use, and the camera must not be given a
// made-up pivot.
TEST_F(EngineCamera, PressWithoutBoundsLeavesThePivot) {
    rig.view.boundsFound = false;
    rig.engine->OnLButtonDown(10, 10);
    EXPECT_FALSE(Camera().HasPivot());
}

// When the view manager handles the press, the bounds become the focus sphere, which is what
// FitView frames. The press is reported as handled.
TEST_F(EngineCamera, HandledPressTakesTheFocusFromTheBounds) {
    rig.view.boundsRadius = 3.0f;
    rig.view.boundsCenter[2] = -1.0f;
    rig.viewManager->handles = true;
    EXPECT_TRUE(rig.engine->OnLButtonDown(10, 10));
    EXPECT_EQ(Camera().GetParametersConst().focusRadius, 3.0);
    EXPECT_EQ(Camera().GetParametersConst().focusCenter.z, -1.0);
}

// The view manager does not handle this press, yet the engine claims both the press and the
// release while a shot plays, so the host does not act on half of a click.
TEST_F(EngineCamera, AnUnhandledPressDuringAShotIsTheEngines) {
    ASSERT_TRUE(Camera().StartShot(std::make_unique<testing::ScriptedShot>(log, ShotKind::kOrbit, 100, 0.0)));
    EXPECT_TRUE(rig.engine->OnLButtonDown(10, 10));
    EXPECT_TRUE(rig.engine->OnLButtonUp(10, 10));
}

TEST_F(EngineCamera, StoreHomeViewHandsTheCameraToTheHost) {
    SetHostCamera({1.0, 2.0, 3.0}, {0.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
    rig.engine->StoreHomeView();
    EXPECT_EQ(rig.view.homeCamera, rig.view.camera);
}

TEST_F(EngineCamera, RewindChangesGiveTheCurrentCameraToTheHistory) {
    SetHostCamera({1.0, 2.0, 3.0}, {0.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
    rig.engine->BeginRewindChange();
    // Checked with ASSERT because the next line dereferences the history.
    ASSERT_NE(rig.wheel->GetHistory(), nullptr);
    EXPECT_EQ(rig.wheel->GetHistory()->GetPendingFrame().eye.z, 3.0);
}

}  // namespace
}  // namespace Navora
