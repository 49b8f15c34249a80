// The scene layer keeps a vector type of its own so that the platform layers need nothing of
// the library; the renderer carries values across. The two must agree on every operation they
// share, exactly, over a table of vectors taken pairwise. Cross is written with another operand
// order in each, so it is also checked against the determinant form of the cross product.
#include "platform/scene/SceneVector.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/Vector3.h"

namespace navora::platform::scene {
namespace {

using Library = Navora::Vector3;

struct VectorCase {
    const char* name;
    double x, y, z;
};

const VectorCase kVectors[] = {
    {"Zero", 0.0, 0.0, 0.0},
    {"X", 1.0, 0.0, 0.0},
    {"Y", 0.0, 1.0, 0.0},
    {"Z", 0.0, 0.0, 1.0},
    {"Integers", 1.0, 2.0, 3.0},
    {"Mixed", -4.5, 0.25, 7.0},
    {"Negative", -3.0, -2.0, -1.0},
    {"Thirds", 1.0 / 3.0, -2.0 / 3.0, 2.0 / 3.0},
    {"Large", 1.0e8, -3.0e7, 2.5e6},
    {"Tiny", 1.0e-9, 3.0e-10, -7.0e-9},
};

Library ToLibrary(const VectorCase& c) { return Library(c.x, c.y, c.z); }
Vector3 ToScene(const VectorCase& c) { return Vector3(c.x, c.y, c.z); }

// Exactly the same components (zeros of either sign count as equal).
void ExpectSame(const Vector3& scene, const Library& library) {
    EXPECT_EQ(scene.x, library.x);
    EXPECT_EQ(scene.y, library.y);
    EXPECT_EQ(scene.z, library.z);
}

// c_i = sum over j, k of e_ijk a_j b_k, with e the permutation sign of (i, j, k).
Vector3 CrossByDeterminant(const Vector3& a, const Vector3& b) {
    const double av[3] = {a.x, a.y, a.z};
    const double bv[3] = {b.x, b.y, b.z};
    double c[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                const int sign = (i - j) * (j - k) * (k - i) / 2;  // +1 even, -1 odd, 0 repeated
                if (sign > 0) c[i] += av[j] * bv[k];
                if (sign < 0) c[i] -= av[j] * bv[k];
            }
        }
    }
    return Vector3(c[0], c[1], c[2]);
}

class SceneVectorAgrees : public ::testing::TestWithParam<std::tuple<VectorCase, VectorCase>> {};

TEST_P(SceneVectorAgrees, WithTheLibrarysVector) {
    const auto& [a, b] = GetParam();
    const Vector3 sa = ToScene(a), sb = ToScene(b);
    const Library la = ToLibrary(a), lb = ToLibrary(b);

    ExpectSame(sa + sb, la + lb);
    ExpectSame(sa - sb, la - lb);
    ExpectSame(sa * b.x, la * b.x);
    ExpectSame(Cross(sa, sb), Navora::Cross(la, lb));
    EXPECT_EQ(Dot(sa, sb), Navora::Dot(la, lb));
    EXPECT_EQ(LengthSquared(sa), Navora::LengthSquared(la));
    EXPECT_EQ(Length(sa), Navora::Length(la));
    EXPECT_EQ(sa == sb, la == lb);

    // Each product is one term, and every term has the same sign in both: exact.
    const Vector3 reference = CrossByDeterminant(sa, sb);
    ExpectSame(reference, Navora::Cross(la, lb));
    ExpectSame(Cross(sa, sb), Library(reference.x, reference.y, reference.z));
}

INSTANTIATE_TEST_SUITE_P(Table, SceneVectorAgrees,
                         ::testing::Combine(::testing::ValuesIn(kVectors), ::testing::ValuesIn(kVectors)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "With" +
                                    std::get<1>(info.param).name;
                         });

TEST(SceneVector, CrossFollowsTheRightHandRuleAsTheLibrarysDoes) {
    // x cross y = z in both; a swapped operand order in either would give -z.
    ExpectSame(Cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Library(0.0, 0.0, 1.0));
    ExpectSame(Vector3(0, 0, 1), Navora::Cross(Library(1.0, 0.0, 0.0), Library(0.0, 1.0, 0.0)));
}

TEST(SceneVector, PointsCompareAsTheLibrarysDo) {
    const Point2 a(1.5, -2.0), b(1.5, 2.0);
    EXPECT_EQ(a == a, Navora::Point2(1.5, -2.0) == Navora::Point2(1.5, -2.0));
    EXPECT_EQ(a == b, Navora::Point2(1.5, -2.0) == Navora::Point2(1.5, 2.0));
}

}  // namespace
}  // namespace navora::platform::scene
