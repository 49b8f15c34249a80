// The compass letters against the compass disc: each letter's two back-to-back squares lie
// 0.001 apart on either side of the disc's plane, so that neither ties in depth with the disc.
#include <gtest/gtest.h>

#include <algorithm>

#include "cube/FacetorGeometry.h"
#include "cube/FacetorModel.h"
#include "cube/FacetorParameters.h"

namespace Navora {
namespace {

TEST(FacetorCompassLetter, SidesLieEitherSideOfTheDiscPlane) {
    const FacetorParameters p;
    const CompassAxes axes;
    QuadBuffer disc;
    AddCompassDisc(disc, p, axes);
    ASSERT_FALSE(disc.Empty());
    const double plane = disc.points[0].y;
    // The plane is y = -(half size + drop).
    EXPECT_DOUBLE_EQ(plane, -(CubeHalfSize(p) + p.drop));
    for (double turn : {0.0, 90.0, 137.0}) {
        for (int index = kFacetorFirstLetter; index < kFacetorFirstRing; ++index) {
            SCOPED_TRACE(::testing::Message() << "letter " << index << " turn " << turn);
            QuadBuffer q;
            AddCompassLetter(q, p, axes, index, turn);
            ASSERT_EQ(q.VertexCount(), 8u);
            for (unsigned i = 0; i < 4; ++i) EXPECT_NEAR(q.points[i].y, plane + 0.0005, 1e-9);
            for (unsigned i = 4; i < 8; ++i) EXPECT_NEAR(q.points[i].y, plane - 0.0005, 1e-9);
        }
    }
}

}  // namespace
}  // namespace Navora
