// The room the cube reports for its box and for the widgets placed beside it.
#include "cube/FacetorFootprint.h"

#include <gtest/gtest.h>

#include "cube/Facetor.h"

namespace Navora {
namespace {

struct FootprintCase {
    const char* name;
    bool compass;
    bool label;
    double width, height;  // box, worked out by hand for a side of 100
    int wheelClearance;
    int stripClearance;
};

class FacetorFootprintTest : public ::testing::TestWithParam<FootprintCase> {};

// Side 100 (a fixed size); label y 0.875 (1.375 with the compass), compass scale 1.5, all
// exact in float, so that the products below are exact.
TEST_P(FacetorFootprintTest, BoxAndClearancesFollowCompassAndLabel) {
    const FootprintCase& c = GetParam();
    Facetor cube;
    FacetorParameters& p = cube.GetParameters();
    p.sizeMode = kFacetorSizeNormal;
    p.normalSize = 100;
    p.corner = 3;
    p.compassShown = c.compass;
    p.labelShown = c.label;
    p.labelPosition[1] = 0.875f;
    p.labelPositionCompass[1] = 1.375f;
    p.compassScale = 1.5f;
    cube.SetViewSize(800, 600);
    const FacetorFootprint f = cube.GetFootprint();
    EXPECT_EQ(f.side, 100);
    EXPECT_EQ(f.corner, 3);
    EXPECT_NEAR(f.width, c.width, 1e-4);
    EXPECT_NEAR(f.height, c.height, 1e-4);
    EXPECT_EQ(f.wheelClearance, c.wheelClearance);
    EXPECT_EQ(f.stripClearance, c.stripClearance);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FacetorFootprintTest,
    ::testing::Values(
        // The bare cube: a square of one side; wheel and strip keep one side clear.
        FootprintCase{"Bare", false, false, 100, 100, 100, 100},
        // Compass: 1.4 sides wide, 1.425 high; the wheel keeps the compass scale (150), the
        // strip 1.3 sides (130).
        FootprintCase{"Compass", true, false, 140, 142.5, 150, 130},
        // Label: 87.5 plus the 32-pixel band; the wheel keeps 87.5 rounded up plus 50.
        FootprintCase{"Label", false, true, 100, 119.5, 138, 100},
        // Both: the label's compass position, 137.5, plus 32 high; the wheel 138 + 50.
        FootprintCase{"CompassAndLabel", true, true, 140, 169.5, 188, 130}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Navora
