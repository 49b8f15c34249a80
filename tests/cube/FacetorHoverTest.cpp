// The cube's current view, proximity and opacity, and what lies under the cursor.
#include <cmath>

#include <gtest/gtest.h>

#include "motion/Rotation.h"
#include "support/CaseName.h"
#include "tests/cube/FacetorFixture.h"

namespace Navora::testing {
namespace {

using FacetorHover = FacetorFixture;

// Cursor at inward distances (dx, dy) from the top-right corner.
Point2 Inward(double dx, double dy) { return {800 - dx, 600 - dy}; }

TEST_F(FacetorHover, CurrentRegionFollowsTheModelAxes) {
    Look({0.0, 0.0, 1.0});  // from world +z
    cube.UpdateHover(false);
    EXPECT_EQ(cube.GetCurrentRegion(), 5);  // Left
    // With the model's front along world +z the same view looks at the Front face.
    camera.GetParameters().frontAxis = {0.0, 0.0, 1.0};
    cube.UpdateHover(false);
    EXPECT_EQ(cube.GetCurrentRegion(), 1);
    EXPECT_DOUBLE_EQ(cube.GetAlignment(), 1.0);
    EXPECT_TRUE(cube.IsExactlyAligned());
}

TEST_F(FacetorHover, OneDegreeOffIsNotAligned) {
    const double a = 1.0 * kDegToRad;
    Look({std::cos(a), std::sin(a), 0.0});
    cube.UpdateHover(false);
    EXPECT_EQ(cube.GetCurrentRegion(), 1);
    EXPECT_NEAR(cube.GetAlignment(), std::cos(a), 1e-12);
    EXPECT_FALSE(cube.IsExactlyAligned());
}

TEST_F(FacetorHover, FacesOnlyKeepsEdgesFromBeingCurrentOrHit) {
    cube.GetParameters().facesOnly = true;
    Look({1.0, 1.0, 0.0});
    MoveTo(Project(RegionPoint(9)));
    EXPECT_EQ(cube.GetCurrentRegion(), -1);
    EXPECT_EQ(cube.GetHoveredIndex(), -1);
    EXPECT_EQ(cube.GetHitCode(), kFacetorHitNothing);
    Look({1.0, 0.0, 0.0});
    MoveTo(Project(RegionPoint(1)));
    EXPECT_EQ(cube.GetCurrentRegion(), 1);
    EXPECT_EQ(cube.GetHoveredIndex(), 1);
}

struct ProximityCase {
    const char* name;
    double dx, dy;
    bool near;
    double proximity;  // min(1 - E(dx), 1 - E(dy)), E the half-sine step from 126 to 216 px
};
const ProximityCase kProximityCases[] = {
    {"OnTheCube", 60, 60, true, 1.0},
    {"JustInsideNearX", 119, 10, true, 1.0},
    {"BeyondNearX", 121, 10, false, 1.0},
    {"NearYReachesFurther", 10, 143, true, 1.0 - (std::sin((17.0 / 90.0 - 0.5) * M_PI) + 1.0) / 2.0},
    {"HalfwayOut", 171, 10, false, 0.5},
    {"Far", 400, 300, false, 0.0},
};

class FacetorProximity : public FacetorFixture, public ::testing::WithParamInterface<ProximityCase> {};

TEST_P(FacetorProximity, NearProximityOpacity) {
    MoveTo(Inward(GetParam().dx, GetParam().dy));
    EXPECT_EQ(cube.IsCursorNear(), GetParam().near);
    EXPECT_NEAR(cube.GetProximity(), GetParam().proximity, 1e-12);
    EXPECT_NEAR(cube.GetOpacity(), 0.5 + 0.5 * GetParam().proximity, 1e-12);
}
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorProximity, ::testing::ValuesIn(kProximityCases), CaseName());

TEST_F(FacetorHover, InputDisabledFadesAndHitsNothing) {
    cube.GetParameters().inputDisabled = true;
    Look({1.0, 0.0, 0.0});
    MoveTo(Project(RegionPoint(1)));
    EXPECT_FALSE(cube.IsCursorNear());
    EXPECT_EQ(cube.GetProximity(), 0.0);
    EXPECT_EQ(cube.GetOpacity(), 0.5);
    EXPECT_EQ(cube.GetHoveredIndex(), -1);
}

TEST_F(FacetorHover, CompassNearZoneIsWider) {
    cube.GetParameters().compassShown = true;
    MoveTo(Inward(150, 190));  // inside 1.31 x 120 = 157.2 and 1.61 x 120 = 193.2
    EXPECT_TRUE(cube.IsCursorNear());
}

// Every region hit at a point inside its patch, looking along its direction.
class FacetorRegionHit : public FacetorFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FacetorRegionHit, PointInsidePatch) {
    const int i = GetParam();
    const Vector3 d = FacetorDirections()[i];
    Look(d, UpFor(d));
    MoveTo(Project(RegionPoint(i)));
    EXPECT_EQ(cube.GetHoveredIndex(), i);
    EXPECT_EQ(cube.GetHitCode(), i);
    EXPECT_TRUE(cube.IsRegionOrLetterHovered());
    EXPECT_FALSE(cube.IsCompassHovered());
}
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorRegionHit, ::testing::Range(0, kFacetorRegionCount),
                         testing::NumberName("Region"));

TEST_F(FacetorHover, RegionsFromTheHomeDirection) {
    // From the Front Left Top corner the three faces, three edges and the corner show.
    Look({1.0, 1.0, 1.0});
    for (int i : {1, 3, 5, 9, 13, 17, 25}) {
        SCOPED_TRACE(i);
        MoveTo(Project(RegionPoint(i)));
        EXPECT_EQ(cube.GetHoveredIndex(), i);
    }
    // Beside the cube, inside its viewport: 0.22 to the right of the centre on screen, beyond
    // the silhouette (0.134) and its picking-only widening.
    MoveTo(Project(Vector3{1.0, 0.0, -1.0} * (0.22 / std::sqrt(2.0))));
    EXPECT_EQ(cube.GetHoveredIndex(), -1);
}

TEST_F(FacetorHover, WideningCatchesAnEdgeSeenFromBelow) {
    // Looking up at the Front Top edge: its box grows upward by 0.287 x 3 x 0.035 = 0.030
    // (p = d x v with v = -(1, -0.3, 0) / |.|), so up to y = 0.125 on the front plane.
    Look({1.0, -0.3, 0.0});
    MoveTo(Project({0.095, 0.115, 0.0}));
    EXPECT_EQ(cube.GetHoveredIndex(), 9);
    MoveTo(Project({0.095, 0.135, 0.0}));
    EXPECT_EQ(cube.GetHoveredIndex(), -1);
}

TEST_F(FacetorHover, FaceArrowTowardTopWhileAlignedAndNear) {
    Look({1.0, 0.0, 0.0});
    // The arrow's pick rectangle reaches from y = h to h + 2.5 x 0.025 + 0.035 on the front plane.
    MoveTo(Project({0.095, 0.15, 0.0}));
    EXPECT_EQ(cube.GetHoveredIndex(), 3);
    EXPECT_TRUE(cube.IsFaceArrowHovered(3));
    EXPECT_EQ(cube.GetHitCode(), kFacetorHitFirstArrow + 3);
    // One degree off there is no arrow to hit.
    const double a = 1.0 * kDegToRad;
    Look({std::cos(a), 0.0, std::sin(a)});
    MoveTo(Project({0.095, 0.15, 0.0}));
    EXPECT_EQ(cube.GetHoveredIndex(), -1);
}

// Letter 29 ("N") turned by 90 degrees in the library's sense sits in front of the Front face:
// RotateAbout((0, 0, -1), up, 90) = (1, 0, 0); radius 0.095 + 0.1 + 0.05, plane y = -0.1125.
const Vector3 kNorthLetter{0.245, -0.1125, 0.0};

TEST_F(FacetorHover, CompassLetterAndRing) {
    cube.GetParameters().compassShown = true;
    Look({1.0, 1.0, 0.2});
    MoveTo(Project(kNorthLetter));
    EXPECT_EQ(cube.GetHoveredIndex(), 29);
    EXPECT_EQ(cube.GetHitCode(), 40);
    EXPECT_TRUE(cube.IsCompassHovered());
    // Ring entry 30 (1, -3) turned the same way, radius scaled by 0.955.
    const Vector3 d = RotateAbout(FacetorDirections()[30], {0.0, 1.0, 0.0}, 90.0 * kDegToRad);
    MoveTo(Project(d * (0.245 * 0.955) + Vector3{0.0, -0.1125, 0.0}));
    EXPECT_EQ(cube.GetHoveredIndex(), 30);
    EXPECT_EQ(cube.GetHitCode(), kFacetorHitRing);
}

TEST_F(FacetorHover, NoLetterOrRingWithoutTheCompass) {
    Look({1.0, 1.0, 0.2});
    // Where the letter would be with the compass (same projection, compass camera).
    cube.GetParameters().compassShown = true;
    const Point2 letter = Project(kNorthLetter);
    cube.GetParameters().compassShown = false;
    MoveTo(letter);
    EXPECT_FALSE(cube.IsCompassHovered());
    for (int x = 600; x < 800; x += 7) {
        for (int y = 400; y < 600; y += 7) {
            MoveTo({static_cast<double>(x), static_cast<double>(y)});
            ASSERT_LT(cube.GetHoveredIndex(), kFacetorFirstLetter) << x << "," << y;
        }
    }
}

TEST_F(FacetorHover, ButtonsUnderTheCursor) {
    Look({1.0, 1.0, 1.0});
    struct Row {
        int button;
        Point2 at;
    };
    // Centres in side units (0.77, 0.125) and (0.125, 0.77) of 120 px, from the top right.
    for (const Row& r : {Row{kFacetorHome, Inward(92.4, 15.0)}, Row{kFacetorMenu, Inward(15.0, 92.4)}}) {
        MoveTo(r.at);
        EXPECT_EQ(cube.GetHoveredButton(), r.button);
        EXPECT_EQ(cube.GetHitCode(), kFacetorHitFirstButton + r.button);
    }
    camera.GetParameters().focusLocked = true;
    MoveTo(Inward(92.4, 15.0));
    EXPECT_EQ(cube.GetHoveredButton(), kFacetorLock);
    cube.GetParameters().homeShown = false;
    MoveTo(Inward(109.2, 15.0));
    EXPECT_EQ(cube.GetHoveredButton(), -1);
    // Hidden buttons are not hit.
    cube.GetParameters().buttonsShown = false;
    MoveTo(Inward(15.0, 92.4));
    EXPECT_EQ(cube.GetHoveredButton(), -1);
}

TEST_F(FacetorHover, RollArrowsOnlyWhileFaceArrowsShow) {
    Look({1.0, 0.0, 0.0});
    MoveTo(Project(RegionPoint(1)));
    cube.Draw();
    EXPECT_TRUE(cube.AreFaceArrowsShown());
    // Button 0 lies on the horizontal edge: (0,0), (a,0), (a/2,a/2) with a = 60 px.
    MoveTo(Inward(30.0, 8.0));
    EXPECT_EQ(cube.GetHoveredButton(), kFacetorRollCounterClockwise);
    MoveTo(Inward(8.0, 30.0));
    EXPECT_EQ(cube.GetHoveredButton(), kFacetorRollClockwise);
    const double a = 1.0 * kDegToRad;
    Look({std::cos(a), std::sin(a), 0.0});
    cube.Draw();
    EXPECT_FALSE(cube.AreFaceArrowsShown());
    MoveTo(Inward(30.0, 8.0));
    EXPECT_EQ(cube.GetHoveredButton(), -1);
}

TEST_F(FacetorHover, HoverChangeAsksForRedraw) {
    Look({1.0, 1.0, 1.0});
    MoveTo(Inward(400, 300));
    const int before = camera.updateViewCount;
    MoveTo(Project(RegionPoint(25)));
    EXPECT_GT(camera.updateViewCount, before);
    const int after = camera.updateViewCount;
    cube.UpdateHover(true);  // nothing changed
    EXPECT_EQ(camera.updateViewCount, after);
}

}  // namespace
}  // namespace Navora::testing
