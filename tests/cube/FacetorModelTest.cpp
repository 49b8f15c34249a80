// The cube's fixed model: directions, names, the frame mapping, corners and the soft step.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "cube/FacetorModel.h"

namespace Navora {
namespace {

// The region table as the cube documents it, row by row.
struct RegionRow {
    double x, y, z;
    const wchar_t* name;
};
// Order matters: a row's position is its region index. Faces come first (0 to 5, one non-zero
// component), then edges (6 to 17, two), then corners (18 to 25, three).
constexpr RegionRow kRegions[26] = {
    {-1, 0, 0, L"Back"},  {1, 0, 0, L"Front"},  {0, -1, 0, L"Bottom"}, {0, 1, 0, L"Top"},
    {0, 0, -1, L"Right"}, {0, 0, 1, L"Left"},   {-1, -1, 0, L"Back Bottom"}, {-1, 1, 0, L"Back Top"},
    {1, -1, 0, L"Front Bottom"}, {1, 1, 0, L"Front Top"}, {0, -1, -1, L"Right Bottom"},
    {0, -1, 1, L"Left Bottom"}, {0, 1, -1, L"Right Top"}, {0, 1, 1, L"Left Top"},
    {-1, 0, -1, L"Back Right"}, {1, 0, -1, L"Front Right"}, {-1, 0, 1, L"Back Left"},
    {1, 0, 1, L"Front Left"}, {-1, -1, -1, L"Back Right Bottom"}, {-1, -1, 1, L"Back Left Bottom"},
    {-1, 1, -1, L"Back Right Top"}, {-1, 1, 1, L"Back Left Top"}, {1, -1, -1, L"Front Right Bottom"},
    {1, -1, 1, L"Front Left Bottom"}, {1, 1, -1, L"Front Right Top"}, {1, 1, 1, L"Front Left Top"}};

// The compass entries 26..57 as (a, b) before normalising.
constexpr double kCompass[32][2] = {
    {1, 0},  {-1, 0},  {0, 1},   {0, -1},  {1, -3},  {1, -2},  {2, -3}, {1, -1}, {3, -2}, {2, -1}, {3, -1},
    {3, 1},  {2, 1},   {3, 2},   {1, 1},   {2, 3},   {1, 2},   {1, 3},  {-1, 3}, {-1, 2}, {-2, 3}, {-1, 1},
    {-3, 2}, {-2, 1},  {-3, 1},  {-3, -1}, {-2, -1}, {-3, -2}, {-1, -1}, {-2, -3}, {-1, -2}, {-1, -3}};

TEST(FacetorModel, RegionsInTableOrderUnnormalisedWithTheirNames) {
    const auto& d = FacetorDirections();
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(i);
        // Exact comparison works because the components are small whole numbers. A normalised edge
        // such as (0.707, 0.707, 0) would fail here.
        EXPECT_EQ(d[i], (Vector3{kRegions[i].x, kRegions[i].y, kRegions[i].z}));
        EXPECT_EQ(std::wstring(FacetorRegionName(i)), kRegions[i].name);
    }
    // These are the nearest indices outside the regions. Index 26 is a valid direction, the first
    // compass entry, but it has no region name, so the lookup must return null for it.
    EXPECT_EQ(FacetorRegionName(-1), nullptr);
    EXPECT_EQ(FacetorRegionName(26), nullptr);
}

TEST(FacetorModel, CompassEntriesAreHorizontalAndNormalised) {
    const auto& d = FacetorDirections();
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(26 + i);
        // For {3, -2} the length is sqrt(13), about 3.606, so the expected direction is about
        // (0.832, 0, -0.555). The second number of each pair is z, not y.
        const double len = std::hypot(kCompass[i][0], kCompass[i][1]);
        EXPECT_NEAR(d[26 + i].x, kCompass[i][0] / len, 1e-15);
        EXPECT_EQ(d[26 + i].y, 0.0);
        EXPECT_NEAR(d[26 + i].z, kCompass[i][1] / len, 1e-15);
    }
}

TEST(FacetorModel, FurtherTexts) {
    EXPECT_EQ(std::wstring(kFacetorRotateCounterClockwiseText), L"Rotate Counter-Clockwise");
    EXPECT_EQ(std::wstring(kFacetorRotateClockwiseText), L"Rotate Clockwise");
    EXPECT_EQ(std::wstring(kFacetorHomeText), L"Home");
}

TEST(FacetorModel, FrameFromModelAxes) {
    // Front along world +z, up along +y: side = F x U = (-1.0, 0.0, 0.0) by hand.
    const CubeFrame f = CubeFrame::FromAxes({0.0, 0.0, 2.0}, {0.0, 3.0, 0.0});
    // ToCube returns the components along front, up and side, in that order. The axes went in with
    // lengths 2 and 3, so a result of exactly 1 also shows that FromAxes normalises them.
    EXPECT_EQ(f.ToCube({0.0, 0.0, 1.0}), (Vector3{1.0, 0.0, 0.0}));
    EXPECT_EQ(f.ToCube({0.0, 1.0, 0.0}), (Vector3{0.0, 1.0, 0.0}));
    EXPECT_EQ(f.ToCube({-1.0, 0.0, 0.0}), (Vector3{0.0, 0.0, 1.0}));
    // An up that is not perpendicular is made so: U' = Z x F.
    const CubeFrame g = CubeFrame::FromAxes({1.0, 0.0, 0.0}, {1.0, 1.0, 0.0});
    // By hand: Z = F x U points along (0, 0, 1), and Z x F = (0, 1, 0). The front is kept as given
    // and only the up gives way.
    EXPECT_NEAR(g.up.x, 0.0, 1e-15);
    EXPECT_NEAR(g.up.y, 1.0, 1e-15);
    // Round trip through world space.
    const Vector3 c{0.3, -0.2, 0.9};
    // The trip returns the same vector only if the three axes are perpendicular unit vectors,
    // since mapping back then uses the same dot products.
    const Vector3 back = f.ToCube(f.ToWorld(c));
    EXPECT_NEAR(back.x, c.x, 1e-15);
    EXPECT_NEAR(back.y, c.y, 1e-15);
    EXPECT_NEAR(back.z, c.z, 1e-15);
}

// Three inputs that span no plane: an up parallel to the front, an empty front, and a front with a
// NaN. The fallback replaces all three axes together, so a usable up is not combined with a
// replaced front.
TEST(FacetorModel, DegenerateAxesGiveTheIdentityFrame) {
    for (const auto& [front, up] : {std::pair{Vector3{1.0, 0.0, 0.0}, Vector3{2.0, 0.0, 0.0}},
                                    std::pair{Vector3{}, Vector3{0.0, 1.0, 0.0}},
                                    std::pair{Vector3{std::nan(""), 0.0, 0.0}, Vector3{0.0, 1.0, 0.0}}}) {
        const CubeFrame f = CubeFrame::FromAxes(front, up);
        EXPECT_EQ(f.front, (Vector3{1.0, 0.0, 0.0}));
        EXPECT_EQ(f.up, (Vector3{0.0, 1.0, 0.0}));
        EXPECT_EQ(f.side, (Vector3{0.0, 0.0, 1.0}));
    }
}

TEST(FacetorModel, CornersAndOutOfRangeCorner) {
    struct Row {
        int corner;
        CornerFrame expected;
    };
    // The origin is the corner itself and the directions point from it into the view, with y
    // growing upwards: corner 0 is the top right, so both directions are -1. The numbers 7 and -1
    // lie outside 0 to 3 and fall back to corner 0.
    const Row rows[] = {{0, {800, 600, -1, -1}}, {1, {800, 0, -1, 1}}, {2, {0, 600, 1, -1}},
                        {3, {0, 0, 1, 1}},       {7, {800, 600, -1, -1}}, {-1, {800, 600, -1, -1}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.corner);
        const CornerFrame c = CornerFrameOf(r.corner, 800, 600);
        EXPECT_EQ(c.originX, r.expected.originX);
        EXPECT_EQ(c.originY, r.expected.originY);
        EXPECT_EQ(c.dirX, r.expected.dirX);
        EXPECT_EQ(c.dirY, r.expected.dirY);
    }
}

// The curve is (sin(pi * (t - 0.5)) + 1) / 2 with t running from 0 to 1 between the limits. At a
// quarter it gives about 0.146, less than the 0.25 of a straight line, because it starts slowly.
TEST(FacetorModel, SoftStepEndsAndMiddle) {
    EXPECT_EQ(SoftStep(1.0, 1.0, 2.0), 0.0);
    EXPECT_EQ(SoftStep(2.0, 1.0, 2.0), 1.0);
    EXPECT_NEAR(SoftStep(1.5, 1.0, 2.0), 0.5, 1e-15);  // sin(0) = 0
    // A quarter of the way: (sin(-pi/4) + 1) / 2.
    EXPECT_NEAR(SoftStep(1.25, 1.0, 2.0), (1.0 - std::sqrt(0.5)) / 2.0, 1e-15);
}

// The second argument receives the cosine between the given vector and the winning direction. The
// table is unnormalised, so lengths must be divided out: for the corner (1, 1, 1) the cosine is 1
// with region 25, about 0.816 with an adjoining edge and 0.577 with an adjoining face.
TEST(FacetorModel, ClosestRegionAndTies) {
    double a = 0.0;
    EXPECT_EQ(ClosestRegion({0.0, 0.0, 1.0}, a), 5);  // Left
    EXPECT_DOUBLE_EQ(a, 1.0);
    const Vector3 corner = Normalized(Vector3{1.0, 1.0, 1.0});
    EXPECT_EQ(ClosestRegion(corner, a), 25);
    EXPECT_NEAR(a, 1.0, 1e-15);
    // Halfway between Front (1) and Top (3) the edge Front Top (9) wins.
    EXPECT_EQ(ClosestRegion(Normalized(Vector3{1.0, 1.0, 0.0}), a), 9);
    // A zero vector ties everywhere: the lower index keeps it.
    EXPECT_EQ(ClosestRegion({0.0, 0.0, 0.0}, a), 0);
}

}  // namespace
}  // namespace Navora
