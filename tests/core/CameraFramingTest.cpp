#include "core/CameraFraming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Navora {
namespace {

Vector3 V(double x, double y, double z) {
    return Vector3{x, y, z};
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

CameraFrame Frame(Vector3 eye, Vector3 target, Vector3 up) {
    CameraFrame f;
    f.eye = eye;
    f.target = target;
    f.up = up;
    f.pivot = V(7, 7, 7);
    f.halfAngleX = 45.0;
    f.halfAngleY = 30.0;
    f.fieldWidth = 8.0;
    f.fieldHeight = 6.0;
    return f;
}

// ---- LevelFrame ----

TEST(LevelFrame, TurnsTheViewIntoTheHorizontalPlaneAtTheSameDistance) {
    // View (3, 4, 12), length 13; its horizontal part (3, 4, 0) has the direction (0.6, 0.8, 0).
    const CameraFrame f = LevelFrame(Frame(V(1, 2, 3), V(4, 6, 15), V(0, 1, 0)), V(0, 0, 2));
    ExpectNear(f.target, V(1 + 13 * 0.6, 2 + 13 * 0.8, 3));
    ExpectNear(f.up, V(0, 0, 1));  // the up axis, made unit
    ExpectNear(f.eye, V(1, 2, 3));
    ExpectNear(f.pivot, V(7, 7, 7));
}

TEST(LevelFrame, AViewStraightDownLooksAlongTheOldUp) {
    const CameraFrame f = LevelFrame(Frame(V(0, 0, 10), V(0, 0, 0), V(0, 3, 0)), V(0, 0, 1));
    ExpectNear(f.target, V(0, 10, 10));
    ExpectNear(f.up, V(0, 0, 1));
}

struct NearVerticalCase {
    const char* name;
    double offVertical;  // 1 - cos of the angle between the view and the up axis
    bool leveled;        // true: horizontal view direction; false: along the old up vector
};

class LevelFrameNearVertical : public ::testing::TestWithParam<NearVerticalCase> {};

// Views 2 % either side of 1 - |cos| = 0.0001: the one just outside levels along its own
// horizontal direction (+x), the one just inside counts as vertical and looks along the old up
// (+y). Moving the threshold by more than 2 % swaps one of them.
TEST_P(LevelFrameNearVertical, ThresholdSeparatesLevelingFromVertical) {
    const NearVerticalCase& c = GetParam();
    const double cosine = 1.0 - c.offVertical;
    const double sine = std::sqrt(1.0 - cosine * cosine);
    const double distance = 10.0;
    const CameraFrame f = LevelFrame(
        Frame(V(0, 0, 0), V(distance * sine, 0, distance * cosine), V(0, 1, 0)), V(0, 0, 1));
    ExpectNear(f.target, c.leveled ? V(distance, 0, 0) : V(0, distance, 0));
}

INSTANTIATE_TEST_SUITE_P(Table, LevelFrameNearVertical,
                         ::testing::Values(NearVerticalCase{"JustOutsideLevels", 1.02e-4, true},
                                           NearVerticalCase{"JustInsideIsVertical", 0.98e-4, false},
                                           NearVerticalCase{"WellOutside", 1e-2, true},
                                           NearVerticalCase{"WellInside", 1e-6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- FitSphere ----

TEST(FitSphere, PutsTheSphereInTheNarrowerFieldAngle) {
    // Narrower half angle 30 degrees: sin = 0.5, so a radius of 2 needs a distance of 4, on the
    // line from the target back to the eye (+z). Fields 8 x 6 scale by 2 * 2 / 6.
    const std::optional<CameraFrame> f =
        FitSphere(Frame(V(0, 0, 10), V(0, 0, 0), V(0, 1, 0)), V(5, 5, 5), 2.0);
    ASSERT_TRUE(f.has_value());
    ExpectNear(f->eye, V(5, 5, 9));
    ExpectNear(f->target, V(5, 5, 5));
    ExpectNear(f->pivot, V(5, 5, 5));
    ExpectNear(f->up, V(0, 1, 0));
    EXPECT_NEAR(f->fieldWidth, 8.0 * 4.0 / 6.0, 1e-12);
    EXPECT_NEAR(f->fieldHeight, 4.0, 1e-12);
}

TEST(FitSphere, KeepsTheFieldsOfACameraWithoutField) {
    CameraFrame start = Frame(V(3, 0, 0), V(0, 0, 0), V(0, 0, 1));
    start.fieldWidth = 0.0;
    start.halfAngleX = start.halfAngleY = 90.0;  // sin = 1: the distance is the radius
    const std::optional<CameraFrame> f = FitSphere(start, V(0, 0, 0), 1.5);
    ASSERT_TRUE(f.has_value());
    ExpectNear(f->eye, V(1.5, 0, 0));
    EXPECT_EQ(f->fieldWidth, 0.0);
    EXPECT_EQ(f->fieldHeight, 6.0);
}

struct UnframableCase {
    const char* name;
    Vector3 center;
    double radius;
    double halfAngle;
};

class FitSphereRefuses : public ::testing::TestWithParam<UnframableCase> {};

TEST_P(FitSphereRefuses, WhatCannotBeFramed) {
    const UnframableCase& c = GetParam();
    CameraFrame start = Frame(V(0, 0, 10), V(0, 0, 0), V(0, 1, 0));
    start.halfAngleX = start.halfAngleY = c.halfAngle;
    EXPECT_FALSE(FitSphere(start, c.center, c.radius).has_value());
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Table, FitSphereRefuses,
                         ::testing::Values(UnframableCase{"ZeroRadius", V(0, 0, 0), 0.0, 30.0},
                                           UnframableCase{"NegativeRadius", V(0, 0, 0), -1.0, 30.0},
                                           UnframableCase{"InfiniteRadius", V(0, 0, 0), kInf, 30.0},
                                           UnframableCase{"NaNRadius", V(0, 0, 0), kNaN, 30.0},
                                           UnframableCase{"NaNCentre", V(kNaN, 0, 0), 1.0, 30.0},
                                           UnframableCase{"InfiniteCentre", V(0, 0, kInf), 1.0,
                                                          30.0},
                                           UnframableCase{"NoFieldAngle", V(0, 0, 0), 1.0, 0.0},
                                           UnframableCase{"NaNFieldAngle", V(0, 0, 0), 1.0, kNaN}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Navora
