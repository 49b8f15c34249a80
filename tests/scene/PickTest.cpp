/*
 * Checks picking by ray: which face or sphere is hit first, where the hit lies in world
 * coordinates, and which geometry is passed over. Most scenes come from a stack of three parallel
 * quads, so the z of the hit tells which quad was found. A search stores its result in the
 * Database, from which position and key are then read, so each search has to come before its
 * reads. The triangle test underneath is also called directly.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/scene/Database.h"
#include "platform/scene/Picking.h"

namespace navora::platform::scene {
namespace {

using testing::FaceColour;
using testing::Quad;
using testing::V;

// Three quads over the same square, at z = 0, 2 and 4, each in its own segment below
// "/view"; a ray from z = 10 straight down meets z = 4 first.
struct Stack {
    Database db;
    // Keys of the shells, not of their segments; the selection reports the same kind of key.
    Key low, mid, high;
    Stack() {
        // Has to be open while the quads are added, because Seg opens its names relative to it.
        db.OpenSegment("/view");
        low = Seg("low", 0);
        mid = Seg("mid", 2);
        high = Seg("high", 4);
        db.CloseSegment();
    }
    // The shell sits in the named segment itself, so that its attributes apply directly.
    Key Seg(const char* name, double z) {
        db.OpenSegment(name);
        const float fz = static_cast<float>(z);
        const float p[12] = {-1, -1, fz, 1, -1, fz, 1, 1, fz, -1, 1, fz};
        const int faces[5] = {4, 0, 1, 2, 3};
        const Key k = db.InsertShell(4, p, 5, faces);
        db.CloseSegment();
        return k;
    }
    // The ray passes x = 0.25, y = 0.5, inside all three squares. The result is 1 for a hit and 0
    // for none.
    int Pick(const char* start = "/view") {
        return db.ComputeSelectionByRay("v", start, {0.25, 0.5, 10.0}, {0.0, 0.0, -1.0});
    }
};

TEST(RaySelection, ReturnsTheNearestHitInWorldCoordinates) {
    Stack s;
    ASSERT_EQ(s.Pick(), 1);
    Vector3 hit;
    ASSERT_TRUE(s.db.ShowSelectionPosition(hit));
    EXPECT_DOUBLE_EQ(hit.x, 0.25);
    EXPECT_DOUBLE_EQ(hit.y, 0.5);
    // From z = 10 the ray travels 6 units down to the top quad at z = 4.
    EXPECT_DOUBLE_EQ(hit.z, 4.0);
    EXPECT_EQ(s.db.ShowSelectionKey(), s.high);
}

struct SkipCase {
    const char* label;
    const char* call;  // "sel" or "vis" on the nearest segment
    const char* options;
    double expectedZ;  // hand-picked from the stack's layout
};

class RaySelectionSkips : public ::testing::TestWithParam<SkipCase> {};

TEST_P(RaySelectionSkips, FacesThatAreNotSelectableOrNotVisible) {
    Stack s;
    s.db.OpenSegment("/view/high");
    if (std::string(GetParam().call) == "sel")
        s.db.SetSelectability(GetParam().options);
    else
        s.db.SetVisibility(GetParam().options);
    s.db.CloseSegment();
    ASSERT_EQ(s.Pick(), 1);
    Vector3 hit;
    s.db.ShowSelectionPosition(hit);
    EXPECT_DOUBLE_EQ(hit.z, GetParam().expectedZ);
}

// When the top quad is passed over, the ray goes on to the middle one at z = 2. Switching off only
// the lights leaves its faces visible, so the hit stays at 4.
INSTANTIATE_TEST_SUITE_P(
    Table, RaySelectionSkips,
    ::testing::Values(SkipCase{"EverythingOff", "sel", "everything=off", 2.0},
                      SkipCase{"FacesOff", "sel",
                               "faces = off, edges = off, lines = off, text = off", 2.0},
                      SkipCase{"Invisible", "vis", "off", 2.0},
                      SkipCase{"CacheStyleVisibility", "vis",
                               "markers=off, lights=off, lines=off, edges=off, faces=off, images = "
                               "off, cutting planes = off",
                               2.0},
                      SkipCase{"OnlyLightsOff", "vis", "lights = off", 4.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RaySelection, SelectabilityInheritsAndChildrenMayTurnFacesBackOn) {
    Stack s;
    s.db.OpenSegment("/view");
    s.db.SetSelectability("everything=off");
    s.db.CloseSegment();
    EXPECT_EQ(s.Pick(), 0);
    s.db.OpenSegment("/view/mid");
    // Set on the middle quad only, so the higher one still inherits "everything=off" and the ray
    // passes through it.
    s.db.SetSelectability("faces = on");
    s.db.CloseSegment();
    ASSERT_EQ(s.Pick(), 1);
    Vector3 hit;
    s.db.ShowSelectionPosition(hit);
    EXPECT_DOUBLE_EQ(hit.z, 2.0);
}

TEST(RaySelection, SearchesOnlyTheStartSubtreeAndOnlyForward) {
    Stack s;
    s.db.OpenSegment("/view/low");
    // "." stands for the open segment, /view/low. The quads at 2 and 4 are nearer but lie outside
    // that subtree.
    EXPECT_EQ(s.Pick("."), 1);
    Vector3 hit;
    s.db.ShowSelectionPosition(hit);
    EXPECT_DOUBLE_EQ(hit.z, 0.0);
    s.db.CloseSegment();
    // Pointing away from everything: t > 0 only.
    EXPECT_EQ(s.db.ComputeSelectionByRay("v", "/view", V(0, 0, 10), V(0, 0, 1)), 0);
    // A search that finds nothing also discards the earlier hit, so no old position can be read.
    EXPECT_FALSE(s.db.ShowSelectionPosition(hit));
    // A missing start segment finds nothing.
    EXPECT_EQ(s.db.ComputeSelectionByRay("v", "/nowhere", V(0, 0, 10), V(0, 0, -1)), 0);
}

TEST(RaySelection, SpheresAreHitOnTheirSurface) {
    Database db;
    db.OpenSegment("/view");
    const float c[3] = {1, 2, 3};
    db.InsertSphere(c, 2.0f);
    // The direction has length 2, yet the hit must be a true position: 20 - 2t = 5 gives t = 7.5.
    ASSERT_EQ(db.ComputeSelectionByRay("v", "/view", V(1, 2, 20), V(0, 0, -2)), 1);
    Vector3 hit;
    db.ShowSelectionPosition(hit);
    EXPECT_NEAR(hit.z, 5.0, 1e-9);  // centre z 3 + radius 2
}

TEST(RayTriangle, ParallelAndDegenerateTrianglesAreNeverHit) {
    // Points a, b and c form a triangle in the plane z = 0, while d lies on the line through a and
    // b, so a, b and d enclose no area.
    const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, d[3] = {2, 0, 0};
    double t = 0;
    EXPECT_FALSE(RayTriangle({0.2, 0.2, 1}, V(1, 0, 0), a, b, c, t));   // in a parallel plane
    EXPECT_FALSE(RayTriangle({0.2, 0.0, 1}, V(0, 0, -1), a, b, d, t));  // collinear corners
    EXPECT_TRUE(RayTriangle({0.2, 0.2, 1}, V(0, 0, -1), a, b, c, t));
    EXPECT_DOUBLE_EQ(t, 1.0);
    // Non-finite rays find nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A null segment is treated as nothing to search and gives no hit.
    EXPECT_FALSE(PickRay(nullptr, NetAttributes{}, V(0, 0, 0), V(0, 0, -1)).hit);
    Database db;
    db.OpenSegment("/v");
    // Puts a face in the scene, so that the 0 below comes from the ray and not from an empty
    // segment.
    Quad(db, -1, -1, 1, 1, 0, FaceColour(1, 1, 1));
    EXPECT_EQ(db.ComputeSelectionByRay("v", "/v", V(nan, 0, 1), V(0, 0, -1)), 0);
}

}  // namespace
}  // namespace navora::platform::scene
