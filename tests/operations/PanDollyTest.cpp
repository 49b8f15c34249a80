#include <cmath>

#include <gtest/gtest.h>

#include "operations/OperationDrag.h"

namespace Navora {
namespace {

using testing::OperationDragTest;

// The fake host's camera: eye (0, 0, 10) looking at the origin, up +y, half angles 30 degrees,
// view 1024 x 768. The pivot sits at the origin, 10 ahead.
class PanTest : public OperationDragTest {};

TEST_F(PanTest, PerspectiveMovesByTheViewSizeAtThePivotDepth) {
    ASSERT_TRUE(camera.BeginOperation(kPanOperation, 500, 400));
    DragBy(kPanOperation, 102, -96);  // 102/1024 of the width right, 96/768 of the height up
    // By hand: width at depth 10 is 2 tan 30 * 10; moving right moves the camera left (-x),
    // moving up (y falling) moves it down (-y).
    const double width = 2.0 * std::tan(30.0 * kDegToRad) * 10.0;
    const Vector3 offset{-102.0 / 1024.0 * width, -96.0 / 768.0 * width, 0.0};
    EXPECT_VEC_NEAR(Vector3(0.0, 0.0, 10.0) + offset, Host().eye, 1e-12);
    EXPECT_VEC_NEAR(offset, Host().target, 1e-12);
    EXPECT_VEC_NEAR(Vector3(0.0, 1.0, 0.0), Host().up, 0.0);
    EXPECT_VEC_NEAR(Vector3(0.0, 0.0, 0.0), Host().pivot, 0.0);
}

TEST_F(PanTest, OrthographicUsesTheFieldAndPanSpeed) {
    Host().projection = kOrthographic;
    Host().fieldWidth = 8.0;
    Host().fieldHeight = 6.0;
    Parameters().panSpeed = 2.0;
    ASSERT_TRUE(camera.BeginOperation(kPanOperation, 0, 0));
    DragBy(kPanOperation, -256, 192);  // a quarter of the view left and down
    // By hand: (+x) * 0.25 * 8 * 2 and (+y) * 0.25 * 6 * 2.
    EXPECT_VEC_NEAR(Vector3(4.0, 3.0, 10.0), Host().eye, 1e-12);
}

TEST_F(PanTest, StepsAddUpToOneDrag) {
    ASSERT_TRUE(camera.BeginOperation(kPanOperation, 0, 0));
    DragBy(kPanOperation, 300, 120, 6);
    const Vector3 stepped = Host().eye;
    camera.EndOperation(kPanOperation);

    Host().eye = {0.0, 0.0, 10.0};
    Host().target = {0.0, 0.0, 0.0};
    ASSERT_TRUE(camera.BeginOperation(kPanOperation, 0, 0));
    DragBy(kPanOperation, 300, 120);
    EXPECT_VEC_NEAR(Host().eye, stepped, 1e-12);
}

class DollyTest : public OperationDragTest {};

TEST_F(DollyTest, MovesAlongTheViewByTheLargerTravel) {
    Parameters().sceneScale = 3.0;
    ASSERT_TRUE(camera.BeginOperation(kDollyOperation, 0, 0));
    DragBy(kDollyOperation, 30, -96);  // |-96/768| = 0.125 beats 30/1024
    // By hand: step -0.125 (up moves back), 3 * -0.125 * dollySpeed 4 = -1.5 along -z.
    EXPECT_VEC_NEAR(Vector3(0.0, 0.0, 11.5), Host().eye, 1e-12);
    EXPECT_VEC_NEAR(Vector3(0.0, 0.0, 1.5), Host().target, 1e-12);
    DragBy(kDollyOperation, 256, 0);  // 0.25 forward: 3 * 0.25 * 4 = 3
    EXPECT_VEC_NEAR(Vector3(0.0, 0.0, 8.5), Host().eye, 1e-12);
}

}  // namespace
}  // namespace Navora
