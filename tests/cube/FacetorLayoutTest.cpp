// The cube's side, corner report and layout.
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "tests/cube/FacetorFixture.h"

namespace Navora::testing {
namespace {

struct SideCase {
    const char* name;
    int sizeMode;
    int width, height;
    int side;  // the size table, or 0.17 x the smaller side truncated and clamped to 35..120
};
// The 35 to 120 clamp belongs to the automatic mode: Large keeps its 170. A negative width gives a
// negative product, which the lower bound lifts to 35.
const SideCase kSideCases[] = {
    {"Tiny", kFacetorSizeTiny, 800, 600, 35},
    {"Small", kFacetorSizeSmall, 800, 600, 70},
    {"Normal", kFacetorSizeNormal, 800, 600, 120},
    {"Large", kFacetorSizeLarge, 800, 600, 170},
    {"Automatic800x600", kFacetorSizeAutomatic, 800, 600, 102},       // 600 x 0.17 = 102
    {"Automatic150ClampedUp", kFacetorSizeAutomatic, 150, 150, 35},   // 25.5 -> 35
    {"Automatic2000ClampedDown", kFacetorSizeAutomatic, 2000, 1500, 120},  // 255 -> 120
    {"AutomaticZeroView", kFacetorSizeAutomatic, 0, 0, 35},
    {"AutomaticNegativeView", kFacetorSizeAutomatic, -50, 400, 35},
    {"UnknownModeIsAutomatic", 9, 800, 600, 102},
};

class FacetorSide : public ::testing::TestWithParam<SideCase> {};

// No camera or renderer is attached; the side follows from the parameters and the view size.
TEST_P(FacetorSide, BySizeMode) {
    Facetor cube;
    cube.GetParameters().sizeMode = GetParam().sizeMode;
    cube.SetViewSize(GetParam().width, GetParam().height);
    EXPECT_EQ(cube.GetSide(), GetParam().side);
}
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorSide, ::testing::ValuesIn(kSideCases), CaseName());

// The observer is added before the first layout, which makes the one report of the corner. The
// second size and the hover update find the same corner and stay silent.
TEST(FacetorCorner, ReportedOnceAfterLayoutAndOnChange) {
    FakeCameraOperations camera;
    Facetor cube;
    RecordingFacetorObserver observer(&cube);
    cube.SetCameraOperations(&camera);
    cube.AddObserver(&observer);
    cube.GetParameters().corner = kCornerBottomRight;
    cube.SetViewSize(800, 600);
    cube.SetViewSize(640, 480);
    cube.UpdateHover(true);
    EXPECT_EQ(observer.corners, (std::vector<int>{kCornerBottomRight}));
    // Writing the parameter tells nobody; the next hover update notices the difference and reports
    // it, and the one after that finds nothing new.
    cube.GetParameters().corner = kCornerBottomLeft;
    cube.UpdateHover(false);  // every orientation step recomputes the corner
    cube.UpdateHover(false);
    EXPECT_EQ(observer.corners, (std::vector<int>{kCornerBottomRight, kCornerBottomLeft}));
}

// The corner found by the first layout equals the one stored at construction, so there is no
// change to report.
TEST(FacetorCorner, ConstructionStoresTheDefaultCornerSilently) {
    Facetor cube;
    RecordingFacetorObserver observer(&cube);
    cube.AddObserver(&observer);
    cube.SetViewSize(800, 600);
    EXPECT_TRUE(observer.corners.empty());
    EXPECT_FALSE(cube.AddObserver(nullptr));
}

TEST(FacetorCorner, OutOfRangeCornerActsAsTopRight) {
    Facetor cube;
    cube.GetParameters().corner = 7;
    cube.GetParameters().sizeMode = kFacetorSizeNormal;
    cube.SetViewSize(800, 600);
    EXPECT_EQ(cube.GetCorner(), kCornerTopRight);
    // The top right place for a side of 120: 0.45 x 120 = 54 inward, so 800 - 54 and 600 - 54.
    EXPECT_EQ(cube.GetCubeViewport().center, (Point2{746.0, 546.0}));
}

struct ViewportCase {
    const char* name;
    int corner;
    bool compass;
    Point2 center;  // 0.45 x c inward from both edges: c = 120, or 180 with the compass
};
const ViewportCase kViewportCases[] = {
    {"TopRight", kCornerTopRight, false, {800 - 54.0, 600 - 54.0}},
    {"BottomRight", kCornerBottomRight, false, {800 - 54.0, 54.0}},
    {"TopLeft", kCornerTopLeft, false, {54.0, 600 - 54.0}},
    {"BottomLeft", kCornerBottomLeft, false, {54.0, 54.0}},
    {"TopRightCompass", kCornerTopRight, true, {800 - 81.0, 600 - 81.0}},
    {"BottomLeftCompass", kCornerBottomLeft, true, {81.0, 81.0}},
};

class FacetorViewport : public ::testing::TestWithParam<ViewportCase> {};

// The centre lies 0.45 of the square's side inward but the square reaches 0.5 each way, so it
// extends past the view's edges: by 60 - 54 = 6 pixels, or 90 - 81 = 9 with the compass.
TEST_P(FacetorViewport, CentredInwardFromTheCorner) {
    Facetor cube;
    cube.GetParameters().sizeMode = kFacetorSizeNormal;
    cube.GetParameters().corner = GetParam().corner;
    cube.GetParameters().compassShown = GetParam().compass;
    cube.SetViewSize(800, 600);
    const Rect2 vp = cube.GetCubeViewport();
    EXPECT_EQ(vp.center, GetParam().center);
    const double c = GetParam().compass ? 180.0 : 120.0;
    EXPECT_EQ(vp.halfSize, (Point2{c / 2, c / 2}));
}
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorViewport, ::testing::ValuesIn(kViewportCases), CaseName());

// In the bottom left corner the distances inward are the view coordinates themselves, so the
// layout's factors can be checked without mirroring. The camera is attached because the lock state
// is read from its parameters.
TEST(FacetorLayout, ButtonsInSideUnitsFromTheCorner) {
    FakeCameraOperations camera;
    Facetor cube;
    cube.SetCameraOperations(&camera);
    cube.GetParameters().sizeMode = kFacetorSizeNormal;
    cube.GetParameters().corner = kCornerBottomLeft;
    cube.SetViewSize(800, 600);
    // Home (0.77, 0.125) x 120, side 0.14 x 120.
    Rect2 home = cube.GetButtonRect(kFacetorHome);
    EXPECT_NEAR(home.center.x, 92.4, 1e-4);
    EXPECT_NEAR(home.center.y, 15.0, 1e-4);
    EXPECT_NEAR(home.Width(), 16.8, 1e-4);
    // The menu's hit area is twice its drawn side 0.12.
    const Rect2 menu = cube.GetButtonRect(kFacetorMenu);
    // 0.125 x 120 = 15 and 0.77 x 120 = 92.4; the width is 2 x 0.12 x 120 = 28.8.
    EXPECT_NEAR(menu.center.x, 15.0, 1e-4);
    EXPECT_NEAR(menu.center.y, 92.4, 1e-4);
    EXPECT_NEAR(menu.Width(), 28.8, 1e-4);
    // With the lock shown, home moves to 0.91 and the lock takes its place.
    camera.GetParameters().focusLocked = true;
    // The rectangle is fetched again because the earlier one is a copy. No new SetViewSize is
    // needed: the place follows the current parameters, 0.91 x 120 = 109.2.
    home = cube.GetButtonRect(kFacetorHome);
    EXPECT_NEAR(home.center.x, 109.2, 1e-4);
    EXPECT_NEAR(cube.GetButtonRect(kFacetorLock).center.x, 92.4, 1e-4);
    // The compass places move outward: home beside the lock at 1.34.
    cube.GetParameters().compassShown = true;
    EXPECT_NEAR(cube.GetButtonRect(kFacetorHome).center.x, 160.8, 1e-4);
}

// No corner is set, so this also checks that top right is the default.
TEST(FacetorLayout, TopRightMirrorsBothAxes) {
    Facetor cube;
    cube.GetParameters().sizeMode = kFacetorSizeNormal;
    cube.SetViewSize(800, 600);
    const Rect2 home = cube.GetButtonRect(kFacetorHome);
    EXPECT_NEAR(home.center.x, 800 - 92.4, 1e-4);
    EXPECT_NEAR(home.center.y, 600 - 15.0, 1e-4);
    // y counts upward, so a negative offset moves the buttons and the viewport down together: the
    // centre goes from 546 to 516, again without a new SetViewSize.
    cube.SetVerticalOffset(-30);  // moved down below something in the corner
    EXPECT_NEAR(cube.GetButtonRect(kFacetorHome).center.y, 600 - 30 - 15.0, 1e-4);
    EXPECT_EQ(cube.GetCubeViewport().center, (Point2{746.0, 516.0}));
}

// The first size is set with no camera to ask. The count of 1 after the second also shows that
// attaching the camera asks for no redraw of its own.
TEST(FacetorLayout, ViewSizeAsksForARedrawOnlyWhenAttachedAndEnabled) {
    FakeCameraOperations camera;
    Facetor cube;
    cube.SetViewSize(100, 100);
    cube.SetCameraOperations(&camera);
    cube.SetViewSize(200, 200);
    EXPECT_EQ(camera.updateViewCount, 1);
    cube.GetParameters().enabled = false;
    cube.SetViewSize(300, 300);
    EXPECT_EQ(camera.updateViewCount, 1);
}

}  // namespace
}  // namespace Navora::testing
