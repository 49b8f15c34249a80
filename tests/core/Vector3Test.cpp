#include "core/Vector3.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace Navora {
namespace {

TEST(Vector3, CrossFollowsTheRightHandRule) {
    // x cross y = z, y cross z = x, z cross x = y (right-handed basis).
    EXPECT_EQ(Cross({1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}), Vector3(0.0, 0.0, 1.0));
    EXPECT_EQ(Cross({0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}), Vector3(1.0, 0.0, 0.0));
    EXPECT_EQ(Cross({0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}), Vector3(0.0, 1.0, 0.0));
    // (1,2,3) x (4,5,6) = (2*6-3*5, 3*4-1*6, 1*5-2*4) = (-3, 6, -3)
    EXPECT_EQ(Cross({1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}), Vector3(-3.0, 6.0, -3.0));
}

TEST(Vector3, NormalizeZeroesVectorsAtOrBelowTheThreshold) {
    Vector3 tiny{0.0001, 0.0, 0.0};
    EXPECT_EQ(Normalize(tiny), Vector3());
    Vector3 v{3.0, 0.0, 4.0};
    Normalize(v);
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
}

// --- AnyPerpendicular -------------------------------------------------------------------------

struct PerpendicularCase {
    const char* name;
    Vector3 v;  // normalised before use
};

class AnyPerpendicularOf : public ::testing::TestWithParam<PerpendicularCase> {};

TEST_P(AnyPerpendicularOf, IsAUnitVectorAcrossVAndTheAxisVIsLeastAlong) {
    const Vector3 v = Normalized(GetParam().v);
    const Vector3 p = AnyPerpendicular(v);
    EXPECT_NEAR(Length(p), 1.0, 1e-12);
    EXPECT_NEAR(Dot(p, v), 0.0, 1e-12);
    // Of the x and y axes, the one v has the smaller share of is across p as well.
    const Vector3 axis = std::fabs(v.y) <= std::fabs(v.x) ? Vector3(0.0, 1.0, 0.0) : Vector3(1.0, 0.0, 0.0);
    EXPECT_NEAR(Dot(p, axis), 0.0, 1e-12);
}

// Most rows are off the coordinate planes, where the perpendicular before scaling is shorter
// than 1 (for (1, 1, 1) / sqrt 3 it is sqrt(2/3) long).
const PerpendicularCase kPerpendicularCases[] = {
    {"AlongX", {1.0, 0.0, 0.0}},        {"AlongY", {0.0, 1.0, 0.0}},
    {"AlongZ", {0.0, 0.0, 1.0}},        {"Diagonal", {1.0, 1.0, 1.0}},
    {"MostlyY", {0.6, 0.8, 0.0}},       {"MostlyX", {-0.8, 0.6, 0.0}},
    {"SteepDown", {0.1, -0.2, -3.0}},   {"EqualXAndY", {-2.0, 2.0, 1.0}},
    {"TiltedView", {2.0, -7.0, 5.0}},
};
INSTANTIATE_TEST_SUITE_P(Vector3, AnyPerpendicularOf, ::testing::ValuesIn(kPerpendicularCases),
                         testing::CaseName());

TEST(Vector3, AnyPerpendicularOfZeroIsZero) { EXPECT_EQ(AnyPerpendicular(Vector3()), Vector3()); }

// --- UpAcrossView ------------------------------------------------------------------------------

struct UpCase {
    const char* name;
    double upLength;
    double angle;  // radians between up and the view direction
    double viewLength;
    bool kept;  // up is returned unchanged; else a unit vector across the view
};

class UpAcrossViewOf : public ::testing::TestWithParam<UpCase> {};

// The view runs along (2, -3, 6) / 7; up leans away from it by `angle` towards (3, 6, 2) / 7,
// which is across it, so |up x view| = |up| |view| sin(angle). Up counts as a roll when that is
// more than a millionth of |up| |view|.
TEST_P(UpAcrossViewOf, KeepsAnUpMoreThanAMillionthAcrossTheView) {
    const UpCase& c = GetParam();
    const Vector3 along = Vector3(2.0, -3.0, 6.0) * (1.0 / 7.0);
    const Vector3 across = Vector3(3.0, 6.0, 2.0) * (1.0 / 7.0);
    const Vector3 view = along * c.viewLength;
    const Vector3 up = (along * std::cos(c.angle) + across * std::sin(c.angle)) * c.upLength;
    const Vector3 result = UpAcrossView(up, view);
    if (c.kept) {
        EXPECT_EQ(result, up);
    } else {
        EXPECT_NEAR(Length(result), 1.0, 1e-12);
        EXPECT_NEAR(Dot(result, along), 0.0, 1e-12);
    }
}

// The angles lie tenfold on either side of the millionth; the lengths show that the limit is
// relative to both vectors.
const UpCase kUpCases[] = {
    {"Across", 1.0, 1.5707963267948966, 1.0, true},
    {"TenMillionthsAcross", 1.0, 1e-5, 1.0, true},
    {"TenMillionthsAcrossShortUp", 1e-3, 1e-5, 1.0, true},
    {"TenMillionthsAcrossLongViewAndUp", 1e3, 1e-5, 1e4, true},
    {"TenMillionthsAcrossShortView", 1.0, 1e-5, 1e-4, true},
    {"AlongTheView", 1.0, 0.0, 1.0, false},
    {"OppositeTheView", 1.0, 3.141592653589793, 1.0, false},
    {"TenMillionthOfAMillionth", 1.0, 1e-7, 1.0, false},
    {"TenMillionthOfAMillionthLongUp", 1e4, 1e-7, 1.0, false},
    {"ZeroUp", 0.0, 0.5, 1.0, false},
};
INSTANTIATE_TEST_SUITE_P(Vector3, UpAcrossViewOf, ::testing::ValuesIn(kUpCases), testing::CaseName());

TEST(Vector3, UpAcrossViewReplacesAnUpThatIsNotANumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Vector3 result = UpAcrossView(Vector3(nan, 1.0, 0.0), Vector3(0.0, 0.0, -2.0));
    EXPECT_NEAR(Length(result), 1.0, 1e-12);
    EXPECT_NEAR(result.z, 0.0, 1e-12);
}

TEST(Vector3, UpAcrossViewKeepsUpForAZeroView) {
    const Vector3 up(0.0, 0.0, 0.0);
    EXPECT_EQ(UpAcrossView(up, Vector3()), up);
    EXPECT_EQ(UpAcrossView(Vector3(1.0, 2.0, 3.0), Vector3()), Vector3(1.0, 2.0, 3.0));
}

}  // namespace
}  // namespace Navora
