// The cube and wheel settings kept by the engine, the wheel's showing, triggers and the small
// flag operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/NavoraInstance.h"
#include "support/EngineStandIns.h"

namespace Navora {
namespace {

using testing::EngineRig;

// With no cube to ask, the engine answers from its own kept record. That record is still untouched
// here, so the answer is the defaults.
TEST(EngineFacetorParams, DefaultsBeforeTheCubeExists) {
    NavoraInstance engine;
    engine.GetCameraOperations().GetParameters().focusLocked = true;
    FacetorParams out;
    // Values that are not defaults are put in first, so a field that the engine failed to write
    // would show up in the checks.
    out.enabled = 5;
    out.label = L"stale";
    engine.GetFacetorParams(out);
    // The defaults of the cube settings table; focusLocked comes from the parameters.
    EXPECT_EQ(out.enabled, 1);
    EXPECT_EQ(out.corner, 0);
    EXPECT_EQ(out.sizeIndex, 1);
    EXPECT_EQ(out.inactiveOpacityIndex, 2);
    EXPECT_TRUE(out.dragOrbitOption);
    EXPECT_TRUE(out.fitAfterTransition);
    EXPECT_TRUE(out.animateTransitions);
    EXPECT_TRUE(out.keepUpright);
    EXPECT_TRUE(out.compassShown);
    EXPECT_TRUE(out.focusLocked);
    EXPECT_FALSE(out.labelShown);
    EXPECT_FALSE(out.labelStyle);
    EXPECT_EQ(out.label, L"");
    EXPECT_EQ(out.northAngle, 0.0);
}

// Settings may arrive before Attach. The engine keeps them, answers queries from the kept record,
// and applies them once when the cube is made.
TEST(EngineFacetorParams, KeptUntilTheCubeExistsThenApplied) {
    EngineRig rig;
    FacetorParams p;
    p.corner = 3;
    p.label = L"Nord";
    p.focusLocked = true;
    rig.engine->SetFacetorParams(p);
    // focusLocked belongs to the camera parameters, not the cube, so it takes effect at once and
    // needs no cube.
    EXPECT_TRUE(rig.engine->GetCameraOperations().GetParametersConst().focusLocked);
    FacetorParams kept;
    rig.engine->GetFacetorParams(kept);
    EXPECT_EQ(kept.corner, 3);
    EXPECT_EQ(kept.label, L"Nord");

    rig.AttachAndSize(300, 200);
    ASSERT_NE(rig.cube, nullptr);
    ASSERT_EQ(rig.cube->applied.size(), 1u);
    EXPECT_EQ(rig.cube->applied[0].corner, 3);
    EXPECT_EQ(rig.cube->applied[0].label, L"Nord");

    // Once the cube exists its settings are read from it, focusLocked still from the
    // parameters.
    rig.cube->readBack.corner = 2;
    rig.engine->GetCameraOperations().GetParameters().focusLocked = false;
    FacetorParams fromCube;
    // The record starts with true and the parameters hold false. Reading false proves that the
    // engine overwrites the field after the cube has filled in its own.
    fromCube.focusLocked = true;
    rig.engine->GetFacetorParams(fromCube);
    EXPECT_EQ(fromCube.corner, 2);
    EXPECT_FALSE(fromCube.focusLocked);
}

TEST(EngineFacetorParams, SettingThemWithACubeAppliesAndLaysOut) {
    EngineRig rig;
    rig.AttachAndSize(300, 200);
    // Attaching and sizing may lay out too, so the check is on the difference and not on the
    // total.
    const int layoutsBefore = rig.viewManager->layouts;
    FacetorParams p;
    p.sizeIndex = 0;
    rig.engine->SetFacetorParams(p);
    // The first application came from attaching, with the kept defaults. The second is the one
    // made by this call.
    ASSERT_EQ(rig.cube->applied.size(), 2u);
    EXPECT_EQ(rig.cube->applied[1].sizeIndex, 0);
    EXPECT_EQ(rig.viewManager->layouts, layoutsBefore + 1);
}

TEST(EngineFacetorParams, CopiesKeepEveryField) {
    FacetorParams a;
    a.enabled = 0;
    a.corner = 2;
    a.label = L"Label";
    a.northAngle = 12.5;
    a.labelShown = true;
    // b goes through the copy constructor and c through copy assignment, so both ways of copying
    // are checked against the same values.
    FacetorParams b(a);
    FacetorParams c;
    c = a;
    for (const FacetorParams* p : {&b, &c}) {
        EXPECT_EQ(p->enabled, 0);
        EXPECT_EQ(p->corner, 2);
        EXPECT_EQ(p->label, L"Label");
        EXPECT_EQ(p->northAngle, 12.5);
        EXPECT_TRUE(p->labelShown);
    }
}

TEST(EngineHelmringParams, DefaultsAndTheFieldsThatAreNotTheWheels) {
    EngineRig rig;
    ApplicationParameters& params = rig.engine->GetCameraOperations().GetParameters();
    // The record's own default for this field is true, so the false read below must come from the
    // camera parameters.
    params.flyConstrainPitch = false;
    CHelmringParams out;
    rig.engine->GetHelmringParams(out);
    // The wheel settings table's defaults, flyConstrainPitch from the parameters.
    EXPECT_EQ(out.bigWheelSize, 1);
    EXPECT_EQ(out.miniWheelSize, 1);
    EXPECT_EQ(out.bigWheelScale, 1);
    EXPECT_EQ(out.miniWheelScale, 1);
    EXPECT_EQ(out.factorTenths, 10);
    EXPECT_TRUE(out.showMessages);
    EXPECT_TRUE(out.spareFlag);
    EXPECT_TRUE(out.showBalloonAgain);
    EXPECT_FALSE(out.balloonDismissed);
    EXPECT_TRUE(out.invertLook);
    EXPECT_TRUE(out.zoomLimitToFocus);
    EXPECT_FALSE(out.flyConstrainPitch);
    EXPECT_TRUE(out.keepSceneUpright);
    EXPECT_TRUE(out.pivotAtBoundsCenter);
    EXPECT_TRUE(out.familiarBalloon);
}

// pivotAtBoundsCenter is a camera rule that arrives in the wheel's record. Changing it makes the
// engine read the host's bounds again, set or clear the pivot to match the rule, and set the focus
// sphere.
TEST(EngineHelmringParams, ChangingThePivotRuleRefreshesPivotAndFocus) {
    EngineRig rig;
    rig.AttachAndSize(300, 200);
    // The bounds sphere: centre (1, 2, 3), radius 4.
    rig.view.boundsCenter[0] = 1.0f;
    rig.view.boundsCenter[1] = 2.0f;
    rig.view.boundsCenter[2] = 3.0f;
    rig.view.boundsRadius = 4.0f;
    CameraOperationsImpl& camera = rig.engine->GetCameraOperations();
    // The rule has to start on. Otherwise sending false below would be no change, and the refresh
    // under test would not be provoked.
    ASSERT_TRUE(camera.GetParametersConst().pivotAtBoundsCenter);
    CHelmringParams p;
    p.pivotAtBoundsCenter = false;
    p.flyConstrainPitch = false;
    rig.engine->SetHelmringParams(p);
    EXPECT_FALSE(camera.GetParametersConst().flyConstrainPitch);
    // Pivot cleared (the rule is off), focus sphere the host's bounds.
    EXPECT_FALSE(camera.HasPivot());
    EXPECT_EQ(camera.GetParametersConst().focusRadius, 4.0);
    EXPECT_EQ(camera.GetParametersConst().focusCenter.z, 3.0);
    // The wheel receives the whole record, including the fields that the engine itself passes to
    // the camera.
    ASSERT_FALSE(rig.wheel->applied.empty());
    EXPECT_FALSE(rig.wheel->applied.back().pivotAtBoundsCenter);

    p.pivotAtBoundsCenter = true;
    // Turning the rule on again puts the pivot at the sphere's centre. The three coordinates
    // differ, so reading y as 2 also shows that they were not mixed up.
    rig.engine->SetHelmringParams(p);
    EXPECT_TRUE(camera.HasPivot());
    EXPECT_EQ(camera.GetStoredPivot().y, 2.0);
}

// The engine starts from its kept record and lets the wheel write over it. The fake wheel supplies
// the factor, 15, while the size, 2, survives from the record.
TEST(EngineHelmringParams, ReadBackFromTheWheelOverTheKeptRecord) {
    EngineRig rig;
    rig.AttachAndSize(300, 200);
    CHelmringParams p;
    p.bigWheelSize = 2;
    rig.engine->SetHelmringParams(p);
    rig.wheel->readBackFactorTenths = 15;
    CHelmringParams out;
    rig.engine->GetHelmringParams(out);
    EXPECT_EQ(out.factorTenths, 15);
    EXPECT_EQ(out.bigWheelSize, 2);
}

TEST(EngineShowHelmring, HidingBeforeAnyWheelCreatesNothingButTellsTheHost) {
    EngineRig rig;
    EngineParts parts = rig.Parts();
    parts.helmring = nullptr;  // no wheel can be made
    // The parts are taken when the engine is constructed, so the rig's engine must be replaced
    // before it is attached.
    rig.engine = std::make_unique<NavoraInstance>(parts);
    rig.AttachAndSize(300, 200);
    // Attach has already told the host once. Clearing the list leaves the report made by
    // ShowHelmring alone.
    rig.view.helmringShownCalls.clear();
    rig.engine->ShowHelmring(false, 3);
    EXPECT_EQ(rig.wheel, nullptr);
    EXPECT_EQ(rig.view.helmringShownCalls, std::vector<bool>{true});
    EXPECT_TRUE(rig.engine->IsHelmringHidden());
    EXPECT_TRUE(rig.engine->WasHelmringKindGiven());
    // The mask picks out the widget bit, so other redraw reasons that may be pending do not
    // matter.
    EXPECT_EQ(rig.engine->GetRedrawFlags() & kRedrawWidgets, kRedrawWidgets);
}

// Showing the wheel drops both orbit locks. The hide that follows closes the wheel, and its kind 8
// is not accepted as a kind given, whereas kind 3 in the test above was, also with a hide.
TEST(EngineShowHelmring, ShowsKindsAndClearsTheOrbitLocks) {
    EngineRig rig;
    rig.AttachAndSize(300, 200);
    ApplicationParameters& p = rig.engine->GetCameraOperations().GetParameters();
    p.orbitLockHorizontal = p.orbitLockVertical = true;
    rig.view.helmringShownCalls.clear();
    rig.engine->ShowHelmring(true, 2);
    EXPECT_FALSE(p.orbitLockHorizontal);
    EXPECT_FALSE(p.orbitLockVertical);
    int kind = -1;
    EXPECT_TRUE(rig.engine->GetHelmringKind(&kind));
    EXPECT_EQ(kind, 2);
    EXPECT_FALSE(rig.engine->IsHelmringHidden());
    EXPECT_TRUE(rig.engine->WasHelmringKindGiven());
    rig.engine->ShowHelmring(false, 8);
    EXPECT_TRUE(rig.engine->GetHelmringKind(&kind));
    EXPECT_EQ(kind, kHelmringClosed);
    EXPECT_TRUE(rig.engine->IsHelmringHidden());
    EXPECT_FALSE(rig.engine->WasHelmringKindGiven());
    EXPECT_EQ(rig.view.helmringShownCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(rig.wheel->shows.size(), 2u);
    // A null out pointer is refused with false and nothing is written.
    EXPECT_FALSE(rig.engine->GetHelmringKind(nullptr));
}

TEST(EngineTriggers, RegistryMadeOnFirstUseAndTickedEveryFrame) {
    EngineRig rig;
    rig.AttachAndSize(300, 200);
    // The address 1 is a marker that is compared and not dereferenced. It shows that an unknown
    // kind leaves the caller's pointer alone.
    INavoraTrigger* trigger = reinterpret_cast<INavoraTrigger*>(0x1);
    rig.engine->GetTrigger(4, &trigger);
    ASSERT_NE(rig.triggers, nullptr);
    EXPECT_EQ(trigger, reinterpret_cast<INavoraTrigger*>(0x1));  // kind 4 names no trigger
    testing::FakeTriggers* first = rig.triggers;
    // The second request must reach the same registry, which has then seen kinds 4 and 0 in that
    // order. A new registry would lose the triggers already handed out.
    rig.engine->GetTrigger(0, &trigger);
    EXPECT_EQ(rig.triggers, first);
    EXPECT_EQ(first->kinds, (std::vector<int>{4, 0}));
    rig.engine->Update(0, false, 0);
    rig.engine->Update(0, false, 0);
    EXPECT_EQ(first->ticks, 2);
}

// The engine holds one saved history. Clearing the wheel's frames between save and restore proves
// that they come back from the engine's copy, and the eye x values 1 and 2 mark each frame so that
// the order can be checked.
TEST(EngineHistory, SavedAndRestoredThroughTheWheel) {
    EngineRig rig;
    rig.AttachAndSize(300, 200);
    CameraFrame a;
    a.eye = {1.0, 0.0, 0.0};
    CameraFrame b;
    b.eye = {2.0, 0.0, 0.0};
    rig.wheel->frames = {a, b};
    rig.engine->SaveRewindHistory();
    rig.wheel->frames.clear();
    rig.engine->RestoreRewindHistory();
    ASSERT_EQ(rig.wheel->frames.size(), 2u);
    EXPECT_EQ(rig.wheel->frames[0].eye.x, 1.0);
    EXPECT_EQ(rig.wheel->frames[1].eye.x, 2.0);
    // A second save replaces the first.
    rig.wheel->frames = {b};
    rig.engine->SaveRewindHistory();
    rig.wheel->frames.clear();
    rig.engine->RestoreRewindHistory();
    // One frame, not three: the second save discards the earlier pair instead of appending to it.
    ASSERT_EQ(rig.wheel->frames.size(), 1u);
    EXPECT_EQ(rig.wheel->frames[0].eye.x, 2.0);
}

// These flags work on an engine that was not attached. The binding flag must also reach the camera
// operations, and the zoom inversion is stored in the camera parameters.
TEST(EngineFlags, HostAndBindingFlagsAndTheSettingHostCameraFlag) {
    NavoraInstance engine;
    engine.SetHostFlag(true);
    EXPECT_TRUE(engine.GetHostFlag());
    engine.SetBindingFlag(true);
    EXPECT_TRUE(engine.GetBindingFlag());
    EXPECT_TRUE(engine.GetCameraOperations().GetBindingFlag());
    engine.SetSettingHostCamera(true);
    EXPECT_TRUE(engine.IsSettingHostCamera());
    engine.SetInvertZoom(true);
    EXPECT_TRUE(engine.GetCameraOperations().GetParametersConst().invertZoom);
}

}  // namespace
}  // namespace Navora
