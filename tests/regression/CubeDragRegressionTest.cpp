// A press the cube takes, then a move to the far end of the int range: the cube's drag
// threshold subtracted the press from the position in int and overflowed (found by the
// bad-number table under the sanitizer build). The travel is taken in 64 bits now.
#include <gtest/gtest.h>

#include <climits>

#include "support/RealEngine.h"

namespace Navora {
namespace {

TEST(CubeDragRegression, AMoveToTheEndOfTheIntRangeAfterAPressIsADrag) {
    testing::RealEngine rig;
    rig.engine.OnLButtonDown(200, 150);
    for (int x : {INT_MIN, INT_MAX, INT_MIN}) {
        rig.engine.OnMouseMove(x, x);
        rig.RunFrames(0.2);
    }
    rig.engine.OnLButtonUp(INT_MIN, INT_MIN);
    rig.RunFrames(1.0);
    EXPECT_EQ(rig.CameraFault(), "");
    EXPECT_FALSE(rig.engine.GetCameraOperations().IsOperationActive(11));
}

}  // namespace
}  // namespace Navora
