// Magnetic snapping of the orbit to the 26 standard directions. The defaults: hold 0.045 of the
// view, zone 15 degrees, outer gain 1.5, inner gain 2 inside the last half (7.5 degrees).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "motion/OrbitOperation.h"
#include "operations/OperationDrag.h"

namespace Navora {
namespace {

using testing::AngleBetween;
using testing::OperationDragTest;

constexpr double kPerPixelX = 5.0 / 1024.0;  // orbitSpeed / viewWidth, radians per pixel
constexpr double kPerPixelY = 5.0 / 768.0;   // orbitSpeed / viewHeight

// Azimuth about +y from +z toward +x, and elevation above the x-z plane, of the eye (the pivot
// is the origin).
double Azimuth(const Vector3& eye) { return std::atan2(eye.x, eye.z); }
double Elevation(const Vector3& eye) { return std::atan2(eye.y, std::hypot(eye.x, eye.z)); }

class OrbitSnapTest : public OperationDragTest {
protected:
    void SetUp() override { Parameters().orbitSnap = true; }
    // A level camera 10 from the pivot, looking at it.
    void PlaceEye(double azimuthDegrees, double elevationDegrees) {
        const double az = azimuthDegrees * kDegToRad;
        const double el = elevationDegrees * kDegToRad;
        Host().eye = Vector3{std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)} * 10.0;
        Host().target = {0.0, 0.0, 0.0};
        Host().pivot = {0.0, 0.0, 0.0};
        Host().up = {-std::sin(el) * std::sin(az), std::cos(el), -std::sin(el) * std::cos(az)};
    }
    OrbitOperation& Orbit() { return *dynamic_cast<OrbitOperation*>(camera.GetOperation(kOrbitOperation)); }
    Vector3 View() { return Host().target - Host().eye; }
};

// One pixel of drag from a start direction: the turn is orbitSpeed * pixels / view size times
// the gain of the zone the view is in (toward the direction) or divided by it (away).
struct GainCase {
    const char* name;
    double azimuth;    // degrees from the front face direction (+z here)
    double elevation;  // degrees
    int dx;
    int dy;
    double innerGainY;  // the vertical group's inner gain
    double expectedAzimuthTurn;
    double expectedElevationTurn;
};

class OrbitSnapGainTest : public OrbitSnapTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(OrbitSnapGainTest, PullsTowardTheDirectionAndHoldsBackAway) {
    const GainCase& c = GetParam();
    Parameters().verticalSnap.orbitSnapInnerGain = c.innerGainY;
    PlaceEye(c.azimuth, c.elevation);
    const Vector3 start = Host().eye;
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 500, 400));
    DragBy(kOrbitOperation, c.dx, c.dy);
    EXPECT_NEAR(c.expectedAzimuthTurn, Azimuth(Host().eye) - Azimuth(start), 1e-12);
    EXPECT_NEAR(c.expectedElevationTurn, Elevation(Host().eye) - Elevation(start), 1e-12);
    EXPECT_FALSE(Orbit().YawSnapped());
    EXPECT_FALSE(Orbit().PitchSnapped());
}

// Dragging right turns the eye toward smaller azimuths, dragging down raises it.
INSTANTIATE_TEST_SUITE_P(
    Zones, OrbitSnapGainTest,
    ::testing::Values(GainCase{"OuterToward", 10.0, 0.0, 1, 0, 2.0, -kPerPixelX * 1.5, 0.0},
                      GainCase{"OuterAway", 10.0, 0.0, -1, 0, 2.0, kPerPixelX / 1.5, 0.0},
                      GainCase{"InnerToward", 5.0, 0.0, 1, 0, 2.0, -kPerPixelX * 2.0, 0.0},
                      GainCase{"InnerAway", 5.0, 0.0, -1, 0, 2.0, kPerPixelX / 2.0, 0.0},
                      GainCase{"OutsideTheZone", 20.0, 0.0, 1, 0, 2.0, -kPerPixelX, 0.0},
                      GainCase{"VerticalGroupToward", 0.0, 5.0, 0, -1, 3.0, 0.0, -kPerPixelY * 3.0},
                      GainCase{"VerticalGroupAway", 0.0, 5.0, 0, 1, 3.0, 0.0, kPerPixelY / 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

class OrbitSnapLandingTest : public OrbitSnapTest, public ::testing::WithParamInterface<bool> {};

// From 10 degrees off the front face (+z), one pixel right per frame: the view lands on the
// face exactly, holds for 0.045 * 1024 = 46.08 pixels (46 frames) and lets go on the 47th.
TEST_P(OrbitSnapLandingTest, LandsOnTheFaceAndHoldsForTheHoldDistance) {
    Parameters().orbitConstrained = GetParam();
    PlaceEye(10.0, 0.0);
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 500, 400));
    const Vector3 face{0.0, 0.0, -1.0};  // the viewing direction of the face
    int frames = 0;
    double previous = AngleBetween(View(), face);
    while (!Orbit().YawSnapped() && frames < 100) {
        DragBy(kOrbitOperation, 1, 0);
        ++frames;
        const double angle = AngleBetween(View(), face);
        if (!Orbit().YawSnapped()) {
            EXPECT_LT(angle, previous);
        }
        previous = angle;
    }
    ASSERT_TRUE(Orbit().YawSnapped());
    // Unpulled, 10 degrees take 10 / (5/1024 rad) = 35.7 pixels; the pull lands it sooner.
    EXPECT_LT(frames, 30);
    EXPECT_NEAR(0.0, AngleBetween(View(), face), 1e-12);
    EXPECT_NEAR(0.0, Host().eye.x, 1e-11);

    for (int held = 1; held <= 46; ++held) {
        DragBy(kOrbitOperation, 1, 0);
        ASSERT_NEAR(0.0, AngleBetween(View(), face), 1e-12) << "frame " << held << " after landing";
    }
    DragBy(kOrbitOperation, 1, 0);
    EXPECT_FALSE(Orbit().YawSnapped());
    // The release turn: orbitSpeed * (hold - orbitSnapHold) / inner gain.
    EXPECT_NEAR(-5.0 * (47.0 / 1024.0 - 0.045) / 2.0, Azimuth(Host().eye), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Modes, OrbitSnapLandingTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Constrained" : "Free"); });

// Dragging up from 6 degrees above the front face lands on it and holds for
// 0.045 * 768 = 34.56 pixels.
TEST_F(OrbitSnapTest, PitchLandsAndHoldsForTheHoldDistanceOfTheHeight) {
    PlaceEye(0.0, 6.0);
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 500, 400));
    for (int frames = 0; !Orbit().PitchSnapped() && frames < 100; ++frames) {
        DragBy(kOrbitOperation, 0, -1);
    }
    ASSERT_TRUE(Orbit().PitchSnapped());
    EXPECT_NEAR(0.0, Elevation(Host().eye), 1e-12);
    DragBy(kOrbitOperation, 0, -34, 34);
    EXPECT_NEAR(0.0, Elevation(Host().eye), 1e-12);
    DragBy(kOrbitOperation, 0, -1);
    EXPECT_NEAR(-5.0 * (35.0 / 768.0 - 0.045) / 2.0, Elevation(Host().eye), 1e-12);
}

// 8 degrees of azimuth off the corner (+1, +1, +1): a drag right lands the view on the corner
// direction exactly.
TEST_F(OrbitSnapTest, LandsOnACornerDirection) {
    const double cornerElevation = std::asin(1.0 / std::sqrt(3.0)) / kDegToRad;
    PlaceEye(53.0, cornerElevation);
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 500, 400));
    for (int frames = 0; !Orbit().YawSnapped() && frames < 100; ++frames) {
        DragBy(kOrbitOperation, 1, 0);
    }
    ASSERT_TRUE(Orbit().YawSnapped());
    EXPECT_NEAR(0.0, AngleBetween(View(), Vector3{-1.0, -1.0, -1.0}), 1e-12);
}

TEST_F(OrbitSnapTest, TheTwentySixDirectionsInOrder) {
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 0, 0));
    const auto& d = Orbit().SnapDirections();
    // World basis: front (1, 0, 0), up (0, 1, 0), side = front x up = (0, 0, 1).
    EXPECT_EQ(Vector3(-1.0, 0.0, 0.0), d[0]);
    EXPECT_EQ(Vector3(1.0, 0.0, 0.0), d[1]);
    EXPECT_EQ(Vector3(0.0, 0.0, 1.0), d[5]);
    EXPECT_EQ(Vector3(-1.0, -1.0, 0.0), d[6]);   // first edge: front and up both -1
    EXPECT_EQ(Vector3(1.0, 0.0, -1.0), d[15]);   // j = 2: (side, front) = (-1, +1)
    EXPECT_EQ(Vector3(-1.0, -1.0, -1.0), d[18]);  // first corner
    EXPECT_EQ(Vector3(-1.0, -1.0, 1.0), d[19]);   // z varies fastest
    EXPECT_EQ(Vector3(1.0, 1.0, 1.0), d[25]);
    // A view along +x looks from -x; (1, 1, 0) is equally near the faces -x and -y (the first
    // wins) and nearest of all to the edge (-1, -1, 0).
    EXPECT_EQ(Vector3(-1.0, 0.0, 0.0), Orbit().NearestSnap({1.0, 0.0, 0.0}, true));
    EXPECT_EQ(Vector3(-1.0, 0.0, 0.0), Orbit().NearestSnap({1.0, 1.0, 0.0}, true));
    EXPECT_EQ(Vector3(-1.0, -1.0, 0.0), Orbit().NearestSnap({1.0, 1.0, 0.0}, false));
}

}  // namespace
}  // namespace Navora
