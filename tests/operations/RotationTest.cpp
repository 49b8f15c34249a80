/*
 * Checks the two rotation helpers against each other and against turns worked out by hand. The
 * tables pin RotateAbout first, with positive angles clockwise seen from the axis tip, and then
 * SignedAngle, whose result is fed back into RotateAbout so that both must share that sense. Two
 * further tests cover what single rows cannot: angles that add up about a skew axis, and random
 * vector pairs that are almost parallel.
 */
#include "motion/Rotation.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "operations/OperationDrag.h"

namespace Navora {
namespace {

using testing::AngleBetween;

constexpr Vector3 V(double x, double y, double z) { return {x, y, z}; }

struct RotationCase {
    const char* name;
    Vector3 v;
    Vector3 axis;
    double degrees;
    Vector3 expected;  // by hand: a right-hand turn by -degrees
};

class RotateAboutTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotateAboutTest, TurnsClockwiseSeenFromTheAxisTip) {
    const RotationCase& c = GetParam();
    // Degrees become radians only here. A quarter turn is not exact in binary, so its cosine comes
    // out near 6e-17 rather than 0, hence a tolerance instead of equality.
    EXPECT_VEC_NEAR(c.expected, RotateAbout(c.v, c.axis, c.degrees * kDegToRad), 1e-15);
}

const double kHalf = std::sqrt(0.5);

// The two 90 degree rows with opposite signs fix the direction of the turn. The zero axis is
// paired with 60 degrees, so the unchanged vector there comes from the axis and not from a zero
// angle.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotateAboutTest,
    ::testing::Values(RotationCase{"XAboutZBy90", V(1, 0, 0), V(0, 0, 1), 90, V(0, -1, 0)},
                      RotationCase{"XAboutZByMinus90", V(1, 0, 0), V(0, 0, 1), -90, V(0, 1, 0)},
                      RotationCase{"YAboutXBy90", V(0, 1, 0), V(1, 0, 0), 90, V(0, 0, -1)},
                      RotationCase{"ZAboutYBy90", V(0, 0, 1), V(0, 1, 0), 90, V(-1, 0, 0)},
                      RotationCase{"XAboutZBy45", V(1, 0, 0), V(0, 0, 1), 45, V(kHalf, -kHalf, 0)},
                      RotationCase{"XAboutZBy180", V(2, 0, 0), V(0, 0, 1), 180, V(-2, 0, 0)},
                      RotationCase{"AlongTheAxisStays", V(0, 0, 3), V(0, 0, 1), 70, V(0, 0, 3)},
                      RotationCase{"ZeroAngleIsIdentity", V(1, 2, 3), V(0, 1, 0), 0, V(1, 2, 3)},
                      RotationCase{"ZeroAxisIsIdentity", V(1, 2, 3), V(0, 0, 0), 60, V(1, 2, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RotateAbout, KeepsLengthAndAddsAngles) {
    // (1, 2, -2) has length 3, and v has parts both along and across this axis, so the checks
    // cover a general turn and not just one in a coordinate plane.
    const Vector3 axis = Normalized(V(1.0, 2.0, -2.0));
    const Vector3 v = V(0.3, -1.7, 2.2);
    const Vector3 once = RotateAbout(v, axis, 0.7);
    EXPECT_NEAR(Length(v), Length(once), 1e-14);
    EXPECT_VEC_NEAR(RotateAbout(once, axis, 0.4), RotateAbout(v, axis, 1.1), 1e-14);
    EXPECT_VEC_NEAR(v, RotateAbout(once, axis, -0.7), 1e-14);
}

struct AngleCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    Vector3 axis;
    double degrees;  // by hand: the turn in RotateAbout's sense
};

class SignedAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(SignedAngleTest, IsTheTurnOfRotateAbout) {
    const AngleCase& c = GetParam();
    const double angle = SignedAngle(c.from, c.to, c.axis);
    EXPECT_NEAR(c.degrees * kDegToRad, angle, 1e-12);
    // Where from and to are perpendicular to the axis the turn brings from onto to.
    if (std::fabs(Dot(c.from, c.axis)) < 1e-12 && std::fabs(Dot(c.to, c.axis)) < 1e-12 &&
        Length(c.to) > 0.0) {
        // SignedAngle got the axis at its full length, 9 in one row, while the turn back uses a
        // unit copy. A zero target has no direction to compare and is left out above.
        EXPECT_NEAR(0.0, AngleBetween(RotateAbout(c.from, Normalized(c.axis), angle), c.to), 1e-7);
    }
}

// A half turn is expected as +180, never -180, and a zero target also gives 180. The Parallel and
// Opposite rows have a component of 3 along the axis, so only their angle is checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignedAngleTest,
    ::testing::Values(AngleCase{"QuarterClockwise", V(1, 0, 0), V(0, -1, 0), V(0, 0, 1), 90},
                      AngleCase{"QuarterCounterClockwise", V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), -90},
                      AngleCase{"Eighth", V(1, 0, 0), V(1, 1, 0), V(0, 0, 1), -45},
                      AngleCase{"EighthAboutTheReversedAxis", V(1, 0, 0), V(1, 1, 0), V(0, 0, -1), 45},
                      AngleCase{"ThreeEighths", V(1, 0, 0), V(-1, 1, 0), V(0, 0, 1), -135},
                      AngleCase{"ThreeEighthsOtherSide", V(1, 0, 0), V(-1, -1, 0), V(0, 0, 1), 135},
                      AngleCase{"LongVectorsAndAxis", V(5, 0, 0), V(0, 0, -7), V(0, 9, 0), -90},
                      AngleCase{"Parallel", V(1, 2, 3), V(2, 4, 6), V(0, 0, 1), 0},
                      AngleCase{"Opposite", V(1, 2, 3), V(-1, -2, -3), V(0, 0, 1), 180},
                      AngleCase{"ZeroTo", V(1, 0, 0), V(0, 0, 0), V(0, 0, 1), 180},
                      AngleCase{"EighthClockwise", V(1, 0, 0), V(1, -1, 0), V(0, 0, 1), 45},
                      AngleCase{"ThreeEighthsAgainstAxis", V(1, 0, 0), V(-1, -1, 0), V(0, 0, -1), -135},
                      AngleCase{"ParallelAcrossTheAxis", V(2, 0, 0), V(1, 0, 0), V(0, 0, 1), 0},
                      AngleCase{"OppositeAcrossTheAxis", V(1, 0, 0), V(-3, 0, 0), V(0, 0, 1), 180},
                      // Unit vectors whose dot product rounds just above 1.
                      AngleCase{"NearlyEqualUnitVectors", V(0.6, 0.8, 0), V(0.6000000000000001, 0.8, 0), V(0, 0, 1), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Nearly parallel vectors put the dot product of their normalised copies at the edge of
// [-1, 1]; the angle must stay a number and keep its round trip.
TEST(SignedAngle, NearlyParallelVectorsGiveFiniteAngles) {
    // The fixed seed repeats the same pairs on each run with the same standard library.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-1.0, 1.0);
    const Vector3 axis{0.0, 0.0, 1.0};
    for (int i = 0; i < 2000; ++i) {
        // Lengths from 0.01 to 10000, well above the 0.0001 below which vectors count as zero.
        const double scale = std::pow(10.0, 1.0 + 3.0 * spread(random));
        const double heading = 4.0 * spread(random);
        const Vector3 from{scale * std::cos(heading), scale * std::sin(heading), 0.0};
        const double tiny = 1e-9 * spread(random);
        const Vector3 to = RotateAbout(from, axis, tiny) * 3.0;
        const double angle = SignedAngle(from, to, axis);
        ASSERT_TRUE(std::isfinite(angle)) << i;
        // The true turn is at most 1e-9, whose cosine rounds to 1 in double precision. An angle
        // taken from the dot product can therefore be off by about 1e-8, which the bound allows.
        EXPECT_LT(std::fabs(angle), 1e-6) << i;
    }
}

}  // namespace
}  // namespace Navora
