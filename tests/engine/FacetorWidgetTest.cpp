// The host cube widget: settings in and out, gating, the pivot on press, busy notifications.
#include <gtest/gtest.h>

#include "engine/FacetorWidget.h"
#include "support/TestHostView.h"
#include "tests/cube/FacetorFixture.h"

namespace Navora::testing {
namespace {

// Puts a real cube widget over a fake camera and a recording renderer in an 800 x 600 view. View
// transitions come from a scripted factory that notes what each was asked for, so a test can count
// them and read their durations without a real camera move.
class FacetorWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        cube.SetCameraOperations(&camera)->SetRenderer(&renderer);
        cube.LoadResources();
        cube.SetViewSize(800, 600);
        camera.GetMotionFactory().viewAlign = [this](const ViewAlignShotParameters& p) {
            aligns.push_back(p);
            return std::make_unique<ScriptedShot>(motion, ShotKind::kViewAlign, 3, 0.0);
        };
    }
    // A full record with every field away from its default.
    static FacetorParams Changed() {
        // focusLocked is not set here because the cube does not keep it.
        FacetorParams p;
        p.enabled = 1;
        p.corner = 3;
        p.sizeIndex = 0;
        p.inactiveOpacityIndex = 3;
        p.dragOrbitOption = false;
        p.fitAfterTransition = false;
        p.animateTransitions = false;
        p.keepUpright = false;
        p.compassShown = false;
        p.labelShown = true;
        p.labelStyle = true;
        p.label = L"Plan view";
        p.northAngle = 37.5;
        return p;
    }

    // The engine's order: the widget goes before the camera access and the renderer, and
    // ends its running transition as it goes.
    MotionLog motion;
    std::vector<ViewAlignShotParameters> aligns;
    RecordingRenderer renderer;
    FakeCameraOperations camera;
    FacetorWidget cube;
};

// Settings go in as host indices and flags, are turned into the cube's own values, and must turn
// back into the same record.
TEST_F(FacetorWidgetTest, EveryFieldReadsBackUnchanged) {
    const FacetorParams in = Changed();
    cube.ApplyParams(in);
    FacetorParams out;
    out.focusLocked = true;  // not the cube's: left alone
    cube.GetParams(out);
    EXPECT_EQ(out.enabled, in.enabled);
    EXPECT_EQ(out.corner, in.corner);
    EXPECT_EQ(out.sizeIndex, in.sizeIndex);
    EXPECT_EQ(out.inactiveOpacityIndex, in.inactiveOpacityIndex);
    EXPECT_EQ(out.dragOrbitOption, in.dragOrbitOption);
    EXPECT_EQ(out.fitAfterTransition, in.fitAfterTransition);
    EXPECT_EQ(out.animateTransitions, in.animateTransitions);
    EXPECT_EQ(out.keepUpright, in.keepUpright);
    EXPECT_EQ(out.compassShown, in.compassShown);
    EXPECT_EQ(out.labelShown, in.labelShown);
    EXPECT_EQ(out.labelStyle, in.labelStyle);
    EXPECT_EQ(out.label, in.label);
    EXPECT_EQ(out.northAngle, in.northAngle);
    EXPECT_TRUE(out.focusLocked);
    // And the cube's own settings: size small, opacity 0.75, no animation.
    EXPECT_EQ(cube.GetParameters().sizeMode, kFacetorSizeSmall);
    EXPECT_EQ(cube.GetSide(), 70);
    EXPECT_EQ(cube.GetParameters().inactiveOpacity, 0.75f);
    // The cube has no separate animation switch to check here: animation turned off shows as a
    // transition that lasts no time.
    EXPECT_EQ(cube.GetParameters().transitionDuration, 0.0f);
}

// One row gives the host's three indices, the values the cube should hold after applying them, and
// the indices that should then be read back.
struct MapCase {
    int corner, sizeIndex, opacityIndex;
    int cubeCorner, sizeMode;
    float opacity;
    int readCorner, readSize, readOpacity;
};
// Corners 9 and -1 both fall back to 1. Size indices 7 and -3 both become large and read back as
// 2. Opacity index 4 gives 1.0 and so does 9, which then reads back as 4. An index outside the
// range is therefore replaced, not returned as given.
const MapCase kMapCases[] = {
    {9, 7, 4, 1, kFacetorSizeLarge, 1.0f, 1, 2, 4},
    {-1, -3, 9, 1, kFacetorSizeLarge, 1.0f, 1, 2, 4},
    {2, 1, 0, 2, kFacetorSizeNormal, 0.0f, 2, 1, 0},
};

TEST_F(FacetorWidgetTest, OutOfRangeIndicesMapAsTheTableSays) {
    // The rows are applied to one cube in turn, so each must also replace what the row before it
    // left behind.
    for (const MapCase& c : kMapCases) {
        FacetorParams in;
        in.corner = c.corner;
        in.sizeIndex = c.sizeIndex;
        in.inactiveOpacityIndex = c.opacityIndex;
        cube.ApplyParams(in);
        EXPECT_EQ(cube.GetParameters().corner, c.cubeCorner);
        EXPECT_EQ(cube.GetParameters().sizeMode, c.sizeMode);
        EXPECT_EQ(cube.GetParameters().inactiveOpacity, c.opacity);
        FacetorParams out;
        cube.GetParams(out);
        EXPECT_EQ(out.corner, c.readCorner);
        EXPECT_EQ(out.sizeIndex, c.readSize);
        EXPECT_EQ(out.inactiveOpacityIndex, c.readOpacity);
    }
    // Automatic and tiny sizes read back as large.
    for (int mode : {kFacetorSizeAutomatic, kFacetorSizeTiny}) {
        // The mode is set on the cube directly because the three size indices reach just small,
        // normal and large. Large is the fallback for reading any size without an index of its
        // own.
        cube.GetParameters().sizeMode = mode;
        FacetorParams out;
        cube.GetParams(out);
        EXPECT_EQ(out.sizeIndex, 2);
    }
}

TEST_F(FacetorWidgetTest, LabelWithoutLabelShownIsNotKept) {
    FacetorParams in = Changed();
    cube.ApplyParams(in);
    // The new text comes with the label switched off, so the cube ignores it and keeps the text it
    // had.
    in.labelShown = false;
    in.label = L"Other";
    cube.ApplyParams(in);
    FacetorParams out;
    cube.GetParams(out);
    EXPECT_EQ(out.label, L"Plan view");
}

TEST_F(FacetorWidgetTest, NoAnimationJumpsAndPivotMovesOntoTheTarget) {
    FacetorParams in;
    in.animateTransitions = false;
    in.sizeIndex = 1;  // normal: 120 px
    in.compassShown = false;
    cube.ApplyParams(in);
    // The pivot is placed away from the camera's target so that its move on the press can be seen.
    camera.hostCamera.pivot = {5.0, 5.0, 5.0};
    // The fake camera looks at the Left face; the cube's centre is 54 px in from the corner.
    cube.OnMouseMove(746, 546);
    ASSERT_TRUE(cube.OnButtonDown(746, 546));
    // The pivot has to be on the target already after the press, before the release starts the
    // turn.
    EXPECT_EQ(camera.hostCamera.pivot, camera.hostCamera.target);
    cube.OnButtonUp(746, 546);
    // The whole click makes exactly one transition. It still goes through the factory when
    // animation is off, with a duration of 0.
    ASSERT_EQ(aligns.size(), 1u);
    EXPECT_EQ(aligns[0].duration, 0.0);
    FacetorParams out;
    cube.GetParams(out);
    EXPECT_FALSE(out.animateTransitions);
}

// The same click at the same point as in the test above, this time on a disabled cube: press and
// release go unhandled, the pivot stays and no transition starts.
TEST_F(FacetorWidgetTest, DisabledCubeTakesNoPress) {
    FacetorParams in;
    in.enabled = 0;
    in.sizeIndex = 1;
    in.compassShown = false;
    cube.ApplyParams(in);
    camera.hostCamera.pivot = {5.0, 5.0, 5.0};
    cube.OnMouseMove(746, 546);
    EXPECT_FALSE(cube.OnButtonDown(746, 546));
    EXPECT_FALSE(cube.OnButtonUp(746, 546));
    EXPECT_EQ(camera.hostCamera.pivot, (Vector3{5.0, 5.0, 5.0}));
    EXPECT_TRUE(aligns.empty());
    EXPECT_FALSE(cube.IsEnabled());
}

TEST_F(FacetorWidgetTest, HostHearsBusyOnceAroundADrag) {
    TestHostView host;
    ASSERT_TRUE(cube.SetHost(&host));
    InstallRecordingOperations(camera, motion, 0.0);
    FacetorParams in;
    in.sizeIndex = 1;
    in.compassShown = false;
    cube.ApplyParams(in);
    cube.OnMouseMove(746, 546);
    // The press is made at the cube's centre, then two moves of 10 px each turn it into a drag.
    // The second move must not announce busy again.
    ASSERT_TRUE(cube.OnButtonDown(746, 546));
    cube.OnMouseMove(756, 546);
    cube.OnMouseMove(766, 546);
    ASSERT_TRUE(cube.IsDragging());
    cube.OnButtonUp(766, 546);
    EXPECT_EQ(host.busyCalls, (std::vector<bool>{true, false}));
    // The observer itself is edge-triggered.
    CFacetorObserverImpl observer(&cube, &host);
    observer.OnDragStarted(1);
    observer.OnDragStarted(1);
    observer.OnDragEnded();
    observer.OnDragEnded();
    // This observer reports to the same host, so its single true and false follow the pair left by
    // the drag. The repeated start and the repeated end add nothing.
    EXPECT_EQ(host.busyCalls, (std::vector<bool>{true, false, true, false}));
    CFacetorObserverImpl hostless(&cube, nullptr);
    hostless.OnDragStarted(1);
    // With no host to tell, the observer does not even enter its dragging state.
    EXPECT_FALSE(hostless.IsDragging());
}

TEST_F(FacetorWidgetTest, OnFaceOnlyWhenExactlyOnAFace) {
    EXPECT_TRUE(cube.IsOnFace());  // straight down -z at Left
    // Equal offsets on all three axes put the eye on a corner direction. It is an exact cube
    // orientation, but only a face counts.
    camera.hostCamera.eye = {3.0, 3.0, 3.0};
    EXPECT_FALSE(cube.IsOnFace());  // exactly on a corner is not a face
    // A sideways offset of 0.1 at a distance of 10 is already enough to be off the face, so nearly
    // facing it does not count.
    camera.hostCamera.eye = {0.1, 0.0, 10.0};
    EXPECT_FALSE(cube.IsOnFace());
}

// The cube is destroyed while the transition it started is still running. The camera outlives it,
// so the cube must end the shot itself on the way out.
TEST(FacetorWidgetLifetime, DestroyedDuringItsTransition) {
    MotionLog motion;
    FakeCameraOperations camera;
    RecordingRenderer renderer;
    // The factory captures the log and not the cube, because the camera keeps it after the cube is
    // gone.
    camera.GetMotionFactory().viewAlign = [&motion](const ViewAlignShotParameters&) {
        return std::make_unique<ScriptedShot>(motion, ShotKind::kViewAlign, 3, 0.0);
    };
    {
        FacetorWidget cube;
        cube.SetCameraOperations(&camera)->SetRenderer(&renderer);
        cube.GetParameters().sizeMode = kFacetorSizeNormal;
        cube.SetViewSize(800, 600);
        cube.OnMouseMove(746, 546);
        cube.OnButtonDown(746, 546);
        cube.OnButtonUp(746, 546);
        // The click must have left a transition running, or leaving the scope would prove nothing.
        ASSERT_TRUE(camera.IsShotActive());
    }
    EXPECT_FALSE(camera.IsShotActive());
    camera.StopShot();  // nothing left that points at the cube
}

}  // namespace
}  // namespace Navora::testing
