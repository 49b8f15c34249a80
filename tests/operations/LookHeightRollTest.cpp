// The look, height, slide and roll operations.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "motion/HeightOperation.h"
#include "motion/LookOperation.h"
#include "motion/RollOperation.h"
#include "motion/SlideOperation.h"
#include "operations/OperationDrag.h"

namespace Navora {
namespace {

using testing::OperationDragTest;

class LookHeightRollTest : public OperationDragTest {};

TEST_F(LookHeightRollTest, BeginOperationCreatesTheClassOfEachKind) {
    for (int kind :
         {kLookOperation, kFlyOperation, kHeightOperation, kSlideOperation, kRollOperation}) {
        ASSERT_TRUE(camera.BeginOperation(kind, 3, 4)) << kind;
    }
    EXPECT_NE(nullptr, dynamic_cast<LookOperation*>(camera.GetOperation(kLookOperation)));
    EXPECT_NE(nullptr, dynamic_cast<HeightOperation*>(camera.GetOperation(kHeightOperation)));
    EXPECT_NE(nullptr, dynamic_cast<SlideOperation*>(camera.GetOperation(kSlideOperation)));
    EXPECT_NE(nullptr, dynamic_cast<RollOperation*>(camera.GetOperation(kRollOperation)));
    EXPECT_EQ((CursorPosition{3, 4}), camera.GetOperation(kRollOperation)->StartCursor());
}

// --- look ---------------------------------------------------------------------------------

struct LookCase {
    const char* name;
    int dx;
    int dy;
    bool invert;
    Vector3 view;  // expected viewing direction (the start view is -z)
    Vector3 up{0.0, 1.0, 0.0};
};

class LookTest : public OperationDragTest, public ::testing::WithParamInterface<LookCase> {};

// lookSpeed 2: a quarter of the 1024 width turns by 0.5 radians, a quarter of the 768 height
// pitches by 0.5 radians; right turns right, down looks down (up with invertLook).
TEST_P(LookTest, DragTurnsTheViewAboutTheEye) {
    const LookCase& c = GetParam();
    Parameters().invertLook = c.invert;
    Host().up = c.up;
    ASSERT_TRUE(camera.BeginOperation(kLookOperation, 500, 400));
    DragBy(kLookOperation, c.dx, c.dy, 4);
    EXPECT_VEC_NEAR((Vector3{0.0, 0.0, 10.0}), Host().eye, 1e-12);
    EXPECT_VEC_NEAR(c.view, Normalized(Host().target - Host().eye), 1e-12);
    EXPECT_NEAR(10.0, Length(Host().target - Host().eye), 1e-12);
    EXPECT_NEAR(0.0, Dot(Host().up, Normalized(Host().target - Host().eye)), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, LookTest,
    ::testing::Values(LookCase{"Right", 256, 0, false, {std::sin(0.5), 0.0, -std::cos(0.5)}},
                      LookCase{"Left", -256, 0, false, {-std::sin(0.5), 0.0, -std::cos(0.5)}},
                      LookCase{"Down", 0, 192, false, {0.0, -std::sin(0.5), -std::cos(0.5)}},
                      LookCase{"DownInverted", 0, 192, true, {0.0, std::sin(0.5), -std::cos(0.5)}},
                      // Upside down the view's right is -x: the turn still follows the cursor.
                      LookCase{"RightUpsideDown",
                               256,
                               0,
                               false,
                               {-std::sin(0.5), 0.0, -std::cos(0.5)},
                               {0.0, -1.0, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookHeightRollTest, LookKeepsTheEyeAnotherOperationMoves) {
    ASSERT_TRUE(camera.BeginOperation(kLookOperation, 500, 400));
    ASSERT_TRUE(camera.SetOperationCursor(756, 400, kLookOperation));
    CameraFrame frame = Host();
    frame.eye = {3.0, 0.0, 10.0};
    camera.GetOperation(kLookOperation)->Apply(0.0, frame);
    EXPECT_VEC_NEAR((Vector3{3.0 + 10.0 * std::sin(0.5), 0.0, 10.0 - 10.0 * std::cos(0.5)}),
                    frame.target, 1e-12);
}

// --- height -------------------------------------------------------------------------------

class HeightTest : public OperationDragTest {
protected:
    HeightOperation& Begin() {
        EXPECT_TRUE(camera.BeginOperation(kHeightOperation, 500, 400));
        return *dynamic_cast<HeightOperation*>(camera.GetOperation(kHeightOperation));
    }
};

TEST_F(HeightTest, TheRangeIsTheFocusSphereWidenedToTheStartEye) {
    Parameters().focusCenter = {0.0, 2.0, 0.0};
    Parameters().focusRadius = 1.5;
    Host().eye = {0.0, 5.0, 10.0};
    HeightOperation& height = Begin();
    EXPECT_DOUBLE_EQ(0.5, height.MinHeight());
    EXPECT_DOUBLE_EQ(5.0, height.MaxHeight());
    EXPECT_DOUBLE_EQ(1.0, height.GetLevel());
}

// The signed square: 20 pixels down lower the eye by 400 / 768 of the range (2) times 0.01
// times heightSpeed (2); 10 pixels by a quarter of that.
TEST_F(HeightTest, StepsMoveByTheirSignedSquare) {
    Begin();
    const double unit = 2.0 * 0.01 * 2.0 / 768.0;
    DragBy(kHeightOperation, 0, 20);
    EXPECT_NEAR(-400.0 * unit, Host().eye.y, 1e-12);
    DragBy(kHeightOperation, 0, -10);
    EXPECT_NEAR(-400.0 * unit + 100.0 * unit, Host().eye.y, 1e-12);
    // Slow drags move too: one pixel per tick, downwards.
    DragBy(kHeightOperation, 0, 5, 5);
    EXPECT_NEAR(-300.0 * unit - 5.0 * unit, Host().eye.y, 1e-12);
    EXPECT_VEC_NEAR((Vector3{0.0, Host().eye.y, 0.0}), Host().target, 1e-12);
}

struct LimitCase {
    const char* name;
    int step;  // pixels per tick while pushing; negative raises
    double limit;
};

class HeightLimitTest : public HeightTest, public ::testing::WithParamInterface<LimitCase> {};

// The focus sphere of radius 1 about the origin and the eye at height 0 give [-1, 1]. Pushing
// far past a limit keeps the eye on it; the first step back leaves it at once, because the
// push did not pile up travel.
TEST_P(HeightLimitTest, TheEyeStaysInRangeAndLeavesALimitOnTheFirstStepBack) {
    const LimitCase& c = GetParam();
    HeightOperation& height = Begin();
    for (int i = 0; i < 120; ++i) {
        DragBy(kHeightOperation, 0, c.step);
        ASSERT_LE(Host().eye.y, 1.0 + 1e-12) << i;
        ASSERT_GE(Host().eye.y, -1.0 - 1e-12) << i;
    }
    EXPECT_NEAR(c.limit, Host().eye.y, 1e-12);
    EXPECT_TRUE(c.limit > 0 ? height.AtTop() : height.AtBottom());
    EXPECT_DOUBLE_EQ(c.limit > 0 ? 1.0 : 0.0, height.GetLevel());
    DragBy(kHeightOperation, 0, -c.step);
    EXPECT_LT(std::fabs(Host().eye.y), 1.0 - 1e-6);
    EXPECT_FALSE(height.AtTop());
    EXPECT_FALSE(height.AtBottom());
}

INSTANTIATE_TEST_SUITE_P(Limits, HeightLimitTest,
                         ::testing::Values(LimitCase{"Top", -21, 1.0},
                                           LimitCase{"Bottom", 23, -1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- slide --------------------------------------------------------------------------------

TEST_F(LookHeightRollTest, SlideMovesAtTheOffsetPerSecond) {
    ASSERT_TRUE(camera.BeginOperation(kSlideOperation, 0, 0));
    ASSERT_TRUE(
        camera.SetOperationCursor(512, 384, kSlideOperation));  // half the view right and down
    CameraFrame frame = Host();
    frame.pivot = {1.0, 0.0, 0.0};
    camera.GetOperation(kSlideOperation)->Apply(2.0, frame);
    // Two seconds at half a view: one unit right (+x) and one forward (-z).
    EXPECT_VEC_NEAR((Vector3{1.0, 0.0, 9.0}), frame.eye, 1e-12);
    EXPECT_VEC_NEAR((Vector3{1.0, 0.0, -1.0}), frame.target, 1e-12);
    EXPECT_VEC_NEAR((Vector3{2.0, 0.0, -1.0}), frame.pivot, 1e-12);
}

// --- roll ---------------------------------------------------------------------------------

// A full-width drag: orbitSpeed (5) radians about the view axis (-z) through the pivot. The
// library turns clockwise seen from the axis tip, which about -z is a right-handed turn about
// +z: (x, y) -> (x cos a - y sin a, x sin a + y cos a).
TEST_F(LookHeightRollTest, AFullWidthRollDragTurnsByOrbitSpeedAboutTheViewThroughThePivot) {
    Host().pivot = {1.0, 0.0, 0.0};
    ASSERT_TRUE(camera.BeginOperation(kRollOperation, 0, 300));
    DragBy(kRollOperation, 1024, 0, 8);
    const double a = 5.0;
    auto turn = [&](Vector3 v) {
        return Vector3{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a),
                       v.z};
    };
    const Vector3 pivot{1.0, 0.0, 0.0};
    EXPECT_VEC_NEAR(pivot + turn(Vector3{0.0, 0.0, 10.0} - pivot), Host().eye, 1e-12);
    EXPECT_VEC_NEAR(pivot + turn(Vector3{0.0, 0.0, 0.0} - pivot), Host().target, 1e-12);
    EXPECT_VEC_NEAR(turn(Vector3{0.0, 1.0, 0.0}), Host().up, 1e-12);
    EXPECT_DOUBLE_EQ(
        a, dynamic_cast<RollOperation*>(camera.GetOperation(kRollOperation))->RollAngle());
}

}  // namespace
}  // namespace Navora
