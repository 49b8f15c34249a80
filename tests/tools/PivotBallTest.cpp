// The pivot ball: sizing, the fade as the view closes in, drawing and the label.
#include <gtest/gtest.h>

#include <cmath>

#include "render/Icons.h"
#include "support/CaseName.h"
#include "tools/ToolFixture.h"

namespace Navora::testing {
namespace {

constexpr double kPi = 3.141592653589793;

class PivotBallTest : public ToolTest {
protected:
    // The fake camera sees 2 · 10 · tan 30° = 11.547 across at the origin.
    static double ExtentAt(double depth) { return 2.0 * depth * std::tan(30.0 * kDegToRad); }
};

// In perspective the extent at the ball's depth counts: 0.025 · 11.547 = 0.2887. In orthographic
// projection depth plays no part and the field width is used, giving 0.2; the height of 6 would
// give 0.15.
TEST_F(PivotBallTest, FitsToTwoAndAHalfPercentOfTheViewAtItsDepth) {
    ball.SetPosition({0.0, 0.0, 0.0});
    ball.FitToView(camera.hostCamera);
    EXPECT_DOUBLE_EQ(ball.GetSize(), 0.025 * ExtentAt(10.0));
    CameraFrame ortho = camera.hostCamera;
    ortho.projection = kOrthographic;
    ortho.fieldWidth = 8.0;
    ortho.fieldHeight = 6.0;
    ball.FitToView(ortho);
    EXPECT_DOUBLE_EQ(ball.GetSize(), 0.025 * 8.0);
}

struct FadeCase {
    const char* name;
    double eyeDistance;  // after fitting at 10
    double opacity;      // Smooth01(d / 10, 0, 0.25): (sin((4 d / 10 - 0.5) π) + 1) / 2
};

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class PivotBallFade : public PivotBallTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(PivotBallFade, StaysOpaqueToAQuarterOfTheFittedExtentThenFades) {
    ball.SetPosition({0.0, 0.0, 0.0});
    // The fit must come before the fade, since it sets the extent that later views are measured
    // against. The ball is at the origin, so the eye's z is its distance.
    ball.FitToView(camera.hostCamera);
    CameraFrame closer = camera.hostCamera;
    closer.eye = {0.0, 0.0, GetParam().eyeDistance};
    ball.UpdateFade(closer);
    EXPECT_NEAR(ball.GetSphere()->GetMaterial().opacity, GetParam().opacity, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Tools, PivotBallFade,
                         ::testing::Values(FadeCase{"AtTheFittedDistance", 10.0, 1.0},
                                           FadeCase{"AQuarterOfTheWay", 2.5, 1.0},
                                           FadeCase{"HalfFaded", 1.25, 0.5},
                                           FadeCase{"MostlyFaded", 0.625, (1.0 - std::sin(kPi / 4.0)) / 2.0},
                                           FadeCase{"AtTheBall", 0.0, 0.0},
                                           // Moving back never makes the ball more than opaque.
                                           FadeCase{"FartherAway", 40.0, 1.0}),
                         CaseName());

// Without a fit there is no extent to compare with, and the opacity is 0 even from the normal
// distance. A ball that should be seen needs FitToView first.
TEST_F(PivotBallTest, AnUnfittedBallIsFadedOut) {
    ball.UpdateFade(camera.hostCamera);
    EXPECT_EQ(ball.GetSphere()->GetMaterial().opacity, 0.0f);
}

TEST_F(PivotBallTest, DrawsHaloTwiceThenTheSphereThenTheLabel) {
    ASSERT_TRUE(ball.RetainResources());
    ASSERT_NE(ball.GetLabel(), nullptr);
    // Drops whatever was logged while the resources were taken, so the empty log below speaks for
    // Draw alone.
    renderer.log.clear();
    ball.Draw();
    EXPECT_TRUE(renderer.log.empty());  // hidden: nothing
    // Draw takes the ball's position from the camera's pivot, so the pivot is set here and not the
    // ball.
    camera.GetCameraFrame().pivot = {0.0, 0.0, 0.0};
    ball.SetVisible(true);
    ball.FitToView(camera.GetCameraFrame());
    ball.Draw();
    // The order is part of the contract: both halo passes come before the sphere, and the label is
    // last.
    EXPECT_EQ(renderer.drawnIcons, (std::vector<const void*>{ball.GetHalo(), ball.GetHalo(), ball.GetSphere(),
                                                             ball.GetLabel()}));
    // One overlay of mode 2 is opened first and a 2D one second; the open count of 0 shows that
    // both were closed again.
    ASSERT_EQ(renderer.overlays.size(), 2u);
    EXPECT_EQ(renderer.overlays[0].mode, 2);
    EXPECT_EQ(renderer.overlays[1].mode, kOverlay2D);
    EXPECT_EQ(renderer.openOverlays, 0);
    EXPECT_EQ(ball.GetHalo()->GetMaterial().style, 0);
    EXPECT_FLOAT_EQ(ball.GetHalo()->GetMaterial().opacity, 0.5f);  // half the opaque sphere's
    EXPECT_EQ(ball.GetHalo()->GetSize(), ball.GetSize());
    ball.ReleaseResources();
}

// Draw copies the pivot to the ball and its halo. No resources were retained here, so this must
// also work without a label.
TEST_F(PivotBallTest, FollowsTheCamerasPivotWhenDrawn) {
    camera.GetCameraFrame().pivot = {1.0, 2.0, 3.0};
    ball.SetVisible(true);
    ball.Draw();
    EXPECT_EQ(ball.GetPosition(), (Vector3{1.0, 2.0, 3.0}));
    EXPECT_EQ(ball.GetHalo()->GetPosition(), (Vector3{1.0, 2.0, 3.0}));
}

TEST_F(PivotBallTest, TheLabelSitsAboveTheBallAndLeavesTheViewBehindTheCamera) {
    ball.RetainResources();
    DynamicIcon2D* label = ball.GetLabel();
    ASSERT_NE(label, nullptr);
    label->SetSize(40, 16);
    ball.SetPosition({0.0, 0.0, 0.0});
    ball.FitToView(camera.hostCamera);
    ball.PlaceLabel(camera.hostCamera, 800, 600);
    // On the view axis: the view centre, raised by a quarter of the ball (size · 0.25 / hy · h,
    // hy = 10 tan 30°) and a quarter of the label's height.
    const double hy = 10.0 * std::tan(30.0 * kDegToRad);
    EXPECT_DOUBLE_EQ(label->GetRect().center.x, 400.0);
    // In numbers: the ball's size over hy is 0.05, a quarter of that times 600 is 7.5, and a
    // quarter of the label's 16 is 4, so the centre lies at 311.5.
    EXPECT_NEAR(label->GetRect().center.y, 300.0 + ball.GetSize() * 0.25 / hy * 600.0 + 4.0, 1e-9);
    ball.SetPosition({0.0, 0.0, 20.0});  // behind the eye at z 10
    ball.PlaceLabel(camera.hostCamera, 800, 600);
    // A point behind the eye has negative depth, and projecting it would put the label back in the
    // middle of the view. It is parked at minus its own size instead, so a 40 wide label centred
    // at -40 ends short of the view's edge.
    EXPECT_EQ(label->GetRect().center, Point2(-40, -16));
    ball.ReleaseResources();
}

TEST_F(PivotBallTest, ChangingTheLabelIdSwapsTheIconOnlyForAnotherId) {
    ball.RetainResources();
    DynamicIcon2D* first = ball.GetLabel();
    // The ball already uses id 41, so setting it again must neither replace the icon nor raise its
    // use count to 2.
    ball.SetLabelTextId(41);
    EXPECT_EQ(ball.GetLabel(), first);
    EXPECT_EQ(renderer.GetTextIconUseCount(41), 1);
    // Another id set while resources are held gives up the old icon and takes the new one at once,
    // without a new RetainResources.
    ball.SetLabelTextId(42);
    EXPECT_EQ(renderer.GetTextIconUseCount(41), 0);
    EXPECT_EQ(renderer.GetTextIconUseCount(42), 1);
    EXPECT_EQ(ball.GetLabel(), renderer.FindTextIcon(42));
    ball.ReleaseResources();
}

// The ball has a camera and is made visible, so only the lack of a renderer can stop Draw. Draw
// gives up before it takes over the pivot, and both resource calls report false.
TEST_F(PivotBallTest, WithoutARendererNothingIsHeldOrDrawn) {
    PivotBall lone;
    lone.SetCameraOperations(&camera);
    EXPECT_FALSE(lone.RetainResources());
    EXPECT_FALSE(lone.ReleaseResources());
    lone.SetVisible(true);
    lone.Draw();
    EXPECT_EQ(lone.GetPosition(), (Vector3{0.0, 0.0, 0.0}));  // not moved: nothing drawn
}

}  // namespace
}  // namespace Navora::testing
