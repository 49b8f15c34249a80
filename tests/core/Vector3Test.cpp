#include "core/Vector3.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Navora
