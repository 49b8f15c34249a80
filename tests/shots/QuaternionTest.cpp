// Quaternion: construction, the basis round trip, products, slerp and the turn between two
// directions; RotateAbout in the library's rotation sense (SignedAngle's table is with the
// rotation tests).
#include "motion/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "motion/Rotation.h"
#include "shots/ShotTestSupport.h"

namespace Navora {
namespace {

using testing::IsFinite;
using testing::kHalfSqrt2;

constexpr double kQuaternionTol = 1e-12;

double Length4(const Quaternion& q) { return std::sqrt(Dot(q, q)); }

// Two quaternions stand for the same turn when they are equal or opposite.
void ExpectSameTurn(const Quaternion& a, const Quaternion& b, double tol) {
    EXPECT_NEAR(std::fabs(Dot(a, b)), 1.0, tol) << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z
                                                << ") vs (" << b.w << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

struct TurnCase {
    std::string name;
    Vector3 axis;  // unit
    double degrees;
};

class QuaternionTurnTest : public ::testing::TestWithParam<TurnCase> {};

// ToBasis then FromBasis gives the turn back, and the basis is orthonormal.
TEST_P(QuaternionTurnTest, BasisRoundTrip) {
    const Quaternion q = FromAxisAngle(GetParam().axis, GetParam().degrees * kDegToRad);
    EXPECT_NEAR(Length4(q), 1.0, kQuaternionTol);
    const Basis3 b = ToBasis(q);
    EXPECT_NEAR(Dot(b.r0, b.r1), 0.0, kQuaternionTol);
    EXPECT_NEAR(Dot(b.r1, b.r2), 0.0, kQuaternionTol);
    EXPECT_NEAR(Length(b.r0), 1.0, kQuaternionTol);
    ExpectSameTurn(Normalized(FromBasis(b.r0, b.r1, b.r2)), q, kQuaternionTol);
}

// A turn followed by its inverse is no turn; Rotate by the product is the two turns in order
// (the transpose of ToBasis(p) ToBasis(q) applies q's transpose first).
TEST_P(QuaternionTurnTest, InverseAndProduct) {
    const Quaternion q = FromAxisAngle(GetParam().axis, GetParam().degrees * kDegToRad);
    ExpectSameTurn(Multiply(q, Inverse(q)), Quaternion{}, kQuaternionTol);
    const Quaternion p = FromAxisAngle(Normalized(Vector3{1.0, 2.0, 2.0}), 0.7);
    const Vector3 v{0.3, -1.2, 2.5};
    EXPECT_VEC_NEAR(Rotate(Multiply(p, q), v), Rotate(q, Rotate(p, v)), kQuaternionTol);
}

// Slerp keeps unit length along the way and ends exactly on its ends' turns.
TEST_P(QuaternionTurnTest, SlerpKeepsUnitLength) {
    const Quaternion a = FromAxisAngle(Normalized(Vector3{0.0, 1.0, 1.0}), 0.4);
    const Quaternion b = FromAxisAngle(GetParam().axis, GetParam().degrees * kDegToRad);
    for (double t : {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0}) {
        const Quaternion q = Slerp(t, a, b);
        EXPECT_NEAR(Length4(q), 1.0, 1e-9) << "t = " << t;
    }
    ExpectSameTurn(Slerp(0.0, a, b), a, kQuaternionTol);
    ExpectSameTurn(Slerp(1.0, a, b), b, kQuaternionTol);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, QuaternionTurnTest,
    ::testing::Values(TurnCase{"Identity", {0.0, 1.0, 0.0}, 0.0}, TurnCase{"QuarterAboutX", {1.0, 0.0, 0.0}, 90.0},
                      TurnCase{"HalfAboutY", {0.0, 1.0, 0.0}, 180.0},  // trace -1: the branch without w
                      TurnCase{"HalfAboutZ", {0.0, 0.0, 1.0}, 180.0},
                      TurnCase{"HalfAboutDiagonal", {kHalfSqrt2, 0.0, kHalfSqrt2}, 180.0},
                      TurnCase{"ThreeQuartersOblique", {0.6, 0.0, 0.8}, 270.0},
                      TurnCase{"SmallOblique", {0.0, 0.6, -0.8}, 0.001}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

// Rotate of an axis-angle quaternion is RotateAbout, which builds its matrix on its own.
TEST_P(QuaternionTurnTest, RotateMatchesRotateAbout) {
    const TurnCase& c = GetParam();
    const Vector3 v{0.3, -1.2, 2.5};
    EXPECT_VEC_NEAR(Rotate(FromAxisAngle(c.axis, c.degrees * kDegToRad), v), RotateAbout(v, c.axis, c.degrees * kDegToRad), kQuaternionTol);
}

TEST(Quaternion, RotateAboutTurnsClockwiseSeenFromTheAxisTip) {
    // The library's example: (1, 0, 0) about +z by +90 degrees gives (0, -1, 0).
    EXPECT_VEC_NEAR(RotateAbout({1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, 90.0 * kDegToRad), (Vector3{0.0, -1.0, 0.0}), kQuaternionTol);
    // Seen from above (+y, screen right +x, screen up -z) clockwise takes -z to +x.
    EXPECT_VEC_NEAR(RotateAbout({0.0, 0.0, -1.0}, {0.0, 1.0, 0.0}, 90.0 * kDegToRad), (Vector3{1.0, 0.0, 0.0}), kQuaternionTol);
    // A zero axis leaves the vector alone.
    EXPECT_VEC_NEAR(RotateAbout({1.0, 2.0, 3.0}, {}, 1.0), (Vector3{1.0, 2.0, 3.0}), kQuaternionTol);
}

struct FromToCase {
    std::string name;
    Vector3 a;
    Vector3 b;
};

class FromToTest : public ::testing::TestWithParam<FromToCase> {};

TEST_P(FromToTest, TakesAOntoBWithAUnitTurn) {
    const Quaternion q = FromTo(GetParam().a, GetParam().b);
    EXPECT_NEAR(Length4(q), 1.0, 1e-9);
    EXPECT_VEC_NEAR(Rotate(q, GetParam().a), GetParam().b, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, FromToTest,
    ::testing::Values(FromToCase{"Same", {0.0, 1.0, 0.0}, {0.0, 1.0, 0.0}},
                      FromToCase{"Quarter", {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}},
                      FromToCase{"Oblique", {0.0, 1.0, 0.0}, {0.6, 0.0, 0.8}},
                      FromToCase{"OppositeAlongX", {1.0, 0.0, 0.0}, {-1.0, 0.0, 0.0}},
                      FromToCase{"OppositeAlongY", {0.0, 1.0, 0.0}, {0.0, -1.0, 0.0}},
                      FromToCase{"OppositeAlongZ", {0.0, 0.0, 1.0}, {0.0, 0.0, -1.0}},
                      FromToCase{"OppositeOblique", {0.6, 0.0, 0.8}, {-0.6, 0.0, -0.8}}),
    [](const ::testing::TestParamInfo<FromToCase>& info) { return info.param.name; });

TEST(Quaternion, FromToOfAZeroVectorIsNoTurn) {
    const Quaternion q = FromTo({}, {0.0, 1.0, 0.0});
    EXPECT_TRUE(q == Quaternion{});
}

TEST(Quaternion, SlerpTakesTheShortestPath) {
    // a and -b are the same turns as a and b: the blend goes the short way, 45 degrees about y
    // at half time rather than through the far side.
    const Quaternion a{};
    const Quaternion b = FromAxisAngle({0.0, 1.0, 0.0}, 90.0 * kDegToRad);
    const Quaternion expected = FromAxisAngle({0.0, 1.0, 0.0}, 45.0 * kDegToRad);
    ExpectSameTurn(Slerp(0.5, a, b), expected, kQuaternionTol);
    ExpectSameTurn(Slerp(0.5, a, -b), expected, kQuaternionTol);
}

TEST(Quaternion, SlerpOfNearlyEqualAndOppositeOrientationsIsFinite) {
    const Quaternion a = FromAxisAngle({0.0, 0.0, 1.0}, 0.3);
    const Quaternion nearly = FromAxisAngle({0.0, 0.0, 1.0}, 0.3 + 1e-9);  // below the 0.00001 rad limit
    for (double t : {0.0, 0.5, 1.0}) {
        const Quaternion q = Slerp(t, a, nearly);
        EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
        ExpectSameTurn(q, a, 1e-9);
        // q and -q are one orientation: the blend stays on it.
        const Quaternion opposite = Slerp(t, a, -a);
        ExpectSameTurn(opposite, a, kQuaternionTol);
        EXPECT_NEAR(Length4(opposite), 1.0, kQuaternionTol);
    }
}

TEST(Quaternion, NormalizeAndInverseOfTheZeroQuaternionAreZero) {
    Quaternion small{0.000001, 0.0, 0.0, 0.000001};
    Normalize(small);
    EXPECT_TRUE(small == (Quaternion{0.0, 0.0, 0.0, 0.0}));
    EXPECT_TRUE(Inverse({0.0, 0.0, 0.0, 0.0}) == (Quaternion{0.0, 0.0, 0.0, 0.0}));
    // Inverse of a non-unit quaternion divides by the squared length: (2,0,0,0) -> (0.5,0,0,0).
    EXPECT_TRUE(Inverse({2.0, 0.0, 0.0, 0.0}) == (Quaternion{0.5, 0.0, 0.0, 0.0}));
}

struct CameraCase {
    std::string name;
    Vector3 eye;
    Vector3 target;
    Vector3 up;
};

class OrientationTest : public ::testing::TestWithParam<CameraCase> {};

// The orientation's basis gives the viewing direction back, and an up perpendicular to it.
TEST_P(OrientationTest, BasisLooksAlongTheView) {
    const CameraCase& c = GetParam();
    const Basis3 b = ToBasis(OrientationOf(c.eye, c.target, c.up));
    EXPECT_VEC_NEAR(b.r0, Normalized(c.target - c.eye), 1e-9);
    EXPECT_NEAR(Dot(b.r0, b.r1), 0.0, 1e-9);
    EXPECT_NEAR(Length(b.r1), 1.0, 1e-9);
    if (Length(Normalized(Cross(c.target - c.eye, c.up))) > 0.0) {
        EXPECT_GT(Dot(b.r1, c.up), 0.0) << "the true up leans toward the camera up";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, OrientationTest,
    ::testing::Values(CameraCase{"FrontOn", {0.0, 0.0, 10.0}, {}, {0.0, 1.0, 0.0}},
                      CameraCase{"ObliqueWithTiltedUp", {3.0, 4.0, 5.0}, {1.0, -1.0, 0.0}, {0.2, 1.0, 0.1}},
                      CameraCase{"LookingStraightDown", {0.0, 10.0, 0.0}, {}, {0.0, 0.0, -1.0}},
                      CameraCase{"UpAlongTheView", {0.0, 0.0, 10.0}, {}, {0.0, 0.0, -1.0}},
                      CameraCase{"UpAgainstTheView", {5.0, 0.0, 0.0}, {}, {1.0, 0.0, 0.0}},
                      CameraCase{"ZeroUp", {0.0, 3.0, 0.0}, {}, {}}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return info.param.name; });

TEST(Quaternion, OrientationOfACameraWithoutViewIsFinite) {
    const Quaternion q = OrientationOf({1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}, {0.0, 1.0, 0.0});
    const Basis3 b = ToBasis(q);
    EXPECT_TRUE(IsFinite(b.r0) && IsFinite(b.r1) && IsFinite(b.r2));
    EXPECT_NEAR(Length4(q), 1.0, kQuaternionTol);
}

}  // namespace
}  // namespace Navora
