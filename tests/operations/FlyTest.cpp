// The fly (walk) operation: the dead zone and its eased start, the travel direction with the
// pitch constraint, the arrow keys, the wrap offsets, the walk cursor and frame-rate
// independence.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "motion/FlyOperation.h"
#include "operations/OperationDrag.h"
#include "render/CursorTable.h"

namespace Navora {
namespace {

using testing::OperationDragTest;

constexpr double kPi = 3.141592653589793;
constexpr int kStartX = 512;  // the walk centre of a 1024 x 768 view, operation pixels
constexpr int kStartY = 614;

// The sine ease-in of the walk, written out: (sin((v - 1/2) pi) + 1) / 2 below 1, v above.
double EasedSpeed(double v) {
    return v < 1.0 ? (std::sin((v - 0.5) * kPi) + 1.0) / 2.0 : v;
}

class FlyTest : public OperationDragTest {
protected:
    void SetUp() override { FlyOperation().SetFastMode(false); }
    void TearDown() override { FlyOperation().SetFastMode(false); }

    FlyOperation& Begin(int x = kStartX, int y = kStartY) {
        EXPECT_TRUE(camera.BeginOperation(kFlyOperation, x, y));
        auto* fly = dynamic_cast<FlyOperation*>(camera.GetOperation(kFlyOperation));
        EXPECT_NE(fly, nullptr);
        return *fly;
    }
    // One tick of dt seconds with the cursor at (x, y), applied to `frame` directly.
    static void Step(FlyOperation& fly, int x, int y, double dt, CameraFrame& frame) {
        fly.SetCursor(x, y);
        fly.Apply(dt, frame);
        fly.CommitCursor();
    }
};

// --- dead zone and eased start ------------------------------------------------------------

struct OffsetCase {
    const char* name;
    int pixelsAbove;  // cursor offset above the start point
    double speed;     // expected world units per second (walkSpeed 1, sceneScale 1)
};

class FlyOffsetTest : public FlyTest, public ::testing::WithParamInterface<OffsetCase> {};

// The camera looks down -z; forward is -z. Beyond the 30-pixel margin the offset over flyRamp
// (a quarter) of the 768-pixel view height is eased in, then grows linearly.
TEST_P(FlyOffsetTest, ForwardSpeedFollowsTheOffsetBeyondTheMargin) {
    const OffsetCase& c = GetParam();
    FlyOperation& fly = Begin();
    CameraFrame frame = Host();
    const double dt = 0.5;
    Step(fly, kStartX, kStartY - c.pixelsAbove, dt, frame);
    EXPECT_VEC_NEAR((Vector3{0.0, 0.0, 10.0 - c.speed * dt}), frame.eye, 1e-12);
    EXPECT_VEC_NEAR((Vector3{0.0, 0.0, -c.speed * dt}), frame.target, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, FlyOffsetTest,
    ::testing::Values(OffsetCase{"AtStart", 0, 0.0}, OffsetCase{"OnTheMargin", 30, 0.0},
                      OffsetCase{"OnePixelBeyond", 31, EasedSpeed(1.0 / 768.0 / 0.25)},
                      OffsetCase{"HalfTheRamp", 30 + 96, 0.5},
                      OffsetCase{"EndOfTheRamp", 30 + 192, 1.0},
                      OffsetCase{"TwiceTheRamp", 30 + 384, 2.0},
                      OffsetCase{"BelowWalksBack", -(30 + 192), -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyTest, ThirtyPixelsInBothDirectionsMoveNothingOverManyTicks) {
    FlyOperation& fly = Begin();
    CameraFrame frame = Host();
    for (int i = 0; i < 50; ++i) Step(fly, kStartX + 30, kStartY - 30, 0.1, frame);
    EXPECT_EQ(frame.eye, Host().eye);
    EXPECT_EQ(frame.target, Host().target);
    EXPECT_EQ(frame.up, Host().up);
}

TEST_F(FlyTest, WalkSpeedAndSceneScaleScaleTheStep) {
    Parameters().walkSpeed.SetValue(3.0);
    Parameters().sceneScale = 0.5;
    FlyOperation& fly = Begin();
    CameraFrame frame = Host();
    Step(fly, kStartX, kStartY - (30 + 192), 1.0, frame);  // speed factor 1
    EXPECT_VEC_NEAR((Vector3{0.0, 0.0, 10.0 - 1.5}), frame.eye, 1e-12);
}

TEST_F(FlyTest, CursorRightOfTheStartTurnsRightAboutTheUpAxis) {
    FlyOperation& fly = Begin();
    CameraFrame frame = Host();
    // 30 + 256 pixels of 1024: (256 / 1024) / 0.25 = 1, a turn of flySpeed radians per second.
    Step(fly, kStartX + 30 + 256, kStartY, 0.25, frame);
    const double yaw = 0.25;
    // Turning right from -z by yaw: toward +x.
    EXPECT_VEC_NEAR((Vector3{10.0 * std::sin(yaw), 0.0, 10.0 - 10.0 * std::cos(yaw)}), frame.target,
                    1e-12);
    EXPECT_EQ(frame.eye, Host().eye);
}

// --- travel direction with the pitch constraint --------------------------------------------

struct PitchCase {
    const char* name;
    double elevation;  // radians of the view above the horizontal, looking along -z at 0
    bool upsideDown;   // the camera's up vector points downwards (rolled over)
    Vector3 travel;    // the expected direction of a forward walk
};

class FlyPitchTest : public FlyTest, public ::testing::WithParamInterface<PitchCase> {};

// A forward walk keeps the eye height. Up to 0.65 radians from the vertical the view's
// horizontal direction is walked; steeper, on the side the up vector leans to, the walk goes
// the other way (toward the top of the view).
TEST_P(FlyPitchTest, ForwardWalkStaysLevel) {
    const PitchCase& c = GetParam();
    const double e = c.elevation;
    Vector3 view{0.0, std::sin(e), -std::cos(e)};
    Vector3 up{0.0, std::cos(e), std::sin(e)};
    if (c.upsideDown) {
        // Rolled half a turn about the view: the same direction, the up vector reversed.
        up = -up;
    }
    Host().eye = {0.0, 5.0, 10.0};
    Host().target = Host().eye + view * 4.0;
    Host().up = up;
    FlyOperation& fly = Begin();
    CameraFrame frame = Host();
    Step(fly, kStartX, kStartY - (30 + 192), 1.0, frame);  // one world unit
    EXPECT_VEC_NEAR(Host().eye + c.travel, frame.eye, 1e-12);
    EXPECT_NEAR(4.0, Length(frame.target - frame.eye), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Views, FlyPitchTest,
    ::testing::Values(
        PitchCase{"Level", 0.0, false, {0.0, 0.0, -1.0}},
        PitchCase{"FortyFiveDown", -kPi / 4.0, false, {0.0, 0.0, -1.0}},
        PitchCase{"SixtyDown", -kPi / 3.0, false, {0.0, 0.0, -1.0}},
        PitchCase{"FortyFiveUp", kPi / 4.0, false, {0.0, 0.0, -1.0}},
        PitchCase{"JustUnderTheSteepLimitUp", kPi / 2.0 - 0.66, false, {0.0, 0.0, -1.0}},
        PitchCase{"JustPastTheSteepLimitUp", kPi / 2.0 - 0.64, false, {0.0, 0.0, 1.0}},
        PitchCase{"UpsideDownThirtyDown", -kPi / 6.0, true, {0.0, 0.0, -1.0}},
        PitchCase{"UpsideDownJustUnderTheLimitDown", -(kPi / 2.0 - 0.66), true, {0.0, 0.0, -1.0}},
        PitchCase{"UpsideDownPastTheLimitDown", -(kPi / 2.0 - 0.64), true, {0.0, 0.0, 1.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyTest, WithoutThePitchConstraintTheWalkFollowsTheView) {
    Parameters().flyConstrainPitch = false;
    const Vector3 view = Normalized(Vector3{0.0, -1.0, -1.0});
    Host().eye = {0.0, 5.0, 10.0};
    Host().target = Host().eye + view * 2.0;
    Host().up = Normalized(Vector3{0.0, 1.0, -1.0});
    FlyOperation& fly = Begin();
    CameraFrame frame = Host();
    Step(fly, kStartX, kStartY - (30 + 192), 1.0, frame);
    EXPECT_VEC_NEAR(Host().eye + view, frame.eye, 1e-12);
}

TEST_F(FlyTest, LookingStraightDownWalksTowardTheTopOfTheView) {
    // The view has no horizontal direction; the camera's up vector stands in.
    Host().eye = {0.0, 5.0, 0.0};
    Host().target = {0.0, 0.0, 0.0};
    Host().up = {0.0, 0.0, -1.0};
    FlyOperation& fly = Begin();
    CameraFrame frame = Host();
    Step(fly, kStartX, kStartY - (30 + 192), 1.0, frame);
    EXPECT_VEC_NEAR((Vector3{0.0, 5.0, -1.0}), frame.eye, 1e-12);
}

TEST_F(FlyTest, TurningAPitchedCameraKeepsItUnrolled) {
    const double e = -kPi / 4.0;
    Host().eye = {0.0, 5.0, 10.0};
    Host().target = Host().eye + Vector3{0.0, std::sin(e), -std::cos(e)};
    Host().up = {0.0, std::cos(e), std::sin(e)};
    FlyOperation& fly = Begin();
    CameraFrame frame = Host();
    for (int i = 0; i < 10; ++i) Step(fly, kStartX + 30 + 256, kStartY, 0.1, frame);
    // No roll: the up vector stays in the vertical plane through the view.
    const Vector3 view = Normalized(frame.target - frame.eye);
    const Vector3 right = Cross(view, frame.up);
    EXPECT_NEAR(0.0, right.y, 1e-12);
    EXPECT_NEAR(0.0, Dot(view, frame.up), 1e-12);
}

// --- arrow keys ---------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    bool up;
    bool down;
    bool constrained;
    double rise;  // per tick, along the vertical in effect
};

class FlyKeyTest : public FlyTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FlyKeyTest, ArrowKeysAloneMoveByTheMinimumStepPerTick) {
    const KeyCase& c = GetParam();
    Parameters().flyConstrainPitch = c.constrained;
    // Rolled by 90 degrees: the camera's up is +x, the up axis +y.
    Host().up = {1.0, 0.0, 0.0};
    Begin();
    ASSERT_TRUE(camera.SetOperationKey(kOperationUpKey, c.up, kFlyOperation));
    ASSERT_TRUE(camera.SetOperationKey(kOperationDownKey, c.down, kFlyOperation));
    const CameraFrame start = Host();
    constexpr int kTicks = 7;
    for (int i = 0; i < kTicks; ++i) {
        clock.Advance(i % 2 == 0 ? 10 : 40);  // the per-tick step does not depend on dt
        camera.Tick();
    }
    const Vector3 vertical = c.constrained ? Vector3{0.0, 1.0, 0.0} : Vector3{1.0, 0.0, 0.0};
    EXPECT_VEC_NEAR(start.eye + vertical * (c.rise * kTicks), Host().eye, 1e-12);
    EXPECT_VEC_NEAR(start.target + vertical * (c.rise * kTicks), Host().target, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Keys, FlyKeyTest,
                         ::testing::Values(KeyCase{"UpAlongTheUpAxis", true, false, true, 0.01},
                                           KeyCase{"DownAlongTheUpAxis", false, true, true, -0.01},
                                           KeyCase{"BothCancel", true, true, true, 0.0},
                                           KeyCase{"UpAlongTheCameraUp", true, false, false, 0.01}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyTest, WhileWalkingTheArrowKeysMoveByTheWalkStep) {
    FlyOperation& fly = Begin();
    fly.SetKey(kOperationUpKey, true);
    CameraFrame frame = Host();
    Step(fly, kStartX, kStartY - (30 + 192), 0.5, frame);
    EXPECT_VEC_NEAR((Vector3{0.0, 0.5, 9.5}), frame.eye, 1e-12);
}

// --- wrap offsets -------------------------------------------------------------------------

TEST_F(FlyTest, ACursorWrappedByAWholeViewSteersFromWhereItIsSeen) {
    FlyOperation& fly = Begin();
    CameraFrame frame = Host();
    const int w = Parameters().viewWidth;
    Step(fly, kStartX + 200, kStartY, 0.1, frame);
    EXPECT_FALSE(fly.WasInDeadZone());
    // Back over the start point one view width further right: the dead zone takes up the view.
    const CameraFrame before = frame;
    Step(fly, kStartX + w + 10, kStartY, 0.1, frame);
    EXPECT_TRUE(fly.WasInDeadZone());
    EXPECT_EQ(fly.WrapOffsetX(), w);
    EXPECT_EQ(fly.WrapOffsetY(), 0);
    EXPECT_VEC_NEAR(before.target, frame.target, 1e-12);
    EXPECT_EQ(fly.WalkCursorId(), kCursorWalk);
    // 200 pixels right of where it is seen again turns like the first 200 pixels did.
    CameraFrame once = Host();
    FlyOperation reference;
    reference.Begin(kStartX, kStartY, &camera);
    Step(reference, kStartX + 200, kStartY, 0.1, once);
    CameraFrame again = Host();
    Step(fly, kStartX + w + 200, kStartY, 0.1, again);
    EXPECT_VEC_NEAR(once.target, again.target, 1e-12);
    EXPECT_EQ(fly.WalkCursorId(), kCursorWalkR);
}

TEST_F(FlyTest, AWrapToTheLeftAndUpRoundsToTheNearestView) {
    FlyOperation& fly = Begin();
    CameraFrame frame = Host();
    const int w = Parameters().viewWidth;
    const int h = Parameters().viewHeight;
    Step(fly, kStartX - 300, kStartY - 300, 0.1, frame);
    Step(fly, kStartX - w + 5, kStartY - 2 * h - 5, 0.1, frame);
    EXPECT_TRUE(fly.WasInDeadZone());
    EXPECT_EQ(fly.WrapOffsetX(), -w);
    EXPECT_EQ(fly.WrapOffsetY(), -2 * h);
}

// --- walk cursor --------------------------------------------------------------------------

struct CursorCase {
    const char* name;
    int dx;
    int dy;
    int normal;
    int fast;
};

class WalkCursorTest : public FlyTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(WalkCursorTest, PositionAndFastModeChooseTheCursor) {
    const CursorCase& c = GetParam();
    FlyOperation& fly = Begin();
    fly.SetCursor(kStartX + c.dx, kStartY + c.dy);
    EXPECT_EQ(fly.WalkCursorId(), c.normal);
    fly.SetFastMode(true);
    EXPECT_EQ(fly.WalkCursorId(), c.fast);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, WalkCursorTest,
    ::testing::Values(CursorCase{"DeadZone", 29, -29, kCursorWalk, kCursorWalk},
                      CursorCase{"OnTheMarginAbove", 0, -30, kCursorWalk, kCursorWalk},
                      CursorCase{"Forward", 0, -31, kCursorWalkF, kCursorWalkFastF},
                      CursorCase{"Backward", 10, 31, kCursorWalkB, kCursorWalkFastB},
                      CursorCase{"Right", 31, -10, kCursorWalkR, kCursorWalkFastR},
                      CursorCase{"Left", -31, 0, kCursorWalkL, kCursorWalkFastL},
                      CursorCase{"ForwardRight", 40, -40, kCursorWalkFR, kCursorWalkFastFR},
                      CursorCase{"ForwardLeft", -40, -40, kCursorWalkFL, kCursorWalkFastFL},
                      CursorCase{"BackwardRight", 40, 40, kCursorWalkBR, kCursorWalkFastBR},
                      CursorCase{"BackwardLeft", -40, 40, kCursorWalkBL, kCursorWalkFastBL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyTest, FastModeIsSharedByEveryFlyOperationAndOutlivesThem) {
    FlyOperation& first = Begin();
    first.SetFastMode(true);
    ASSERT_TRUE(camera.EndOperation(kFlyOperation));
    FlyOperation& second = Begin();
    EXPECT_TRUE(second.IsFastMode());
    second.SetCursor(kStartX, kStartY - 100);
    EXPECT_EQ(second.WalkCursorId(), kCursorWalkFastF);
}

// --- frame rate ---------------------------------------------------------------------------

// The cursor changes only at multiples of 1/12 second, a whole number of frames at 24, 60 and
// 144 Hz, and each leg either walks or turns: every rate then sums the same motion.
struct Leg {
    double seconds;
    int dx;
    int dy;
};

CameraFrame WalkPath(FlyOperation& fly, CameraFrame frame, int hz) {
    const std::vector<Leg> legs = {{0.5, 0, -150},  {0.25, 300, 0}, {1.0 / 3.0, 0, -400},
                                   {0.5, -120, 10}, {0.25, 0, 260}, {1.0 / 12.0, 500, -20}};
    const double dt = 1.0 / hz;
    for (const Leg& leg : legs) {
        const int frames = static_cast<int>(std::lround(leg.seconds * hz));
        for (int i = 0; i < frames; ++i) {
            fly.SetCursor(kStartX + leg.dx, kStartY + leg.dy);
            fly.Apply(dt, frame);
            fly.CommitCursor();
        }
    }
    return frame;
}

TEST_F(FlyTest, TheSameCursorPathEndsInTheSamePlaceAtAnyFrameRate) {
    Begin();
    std::vector<CameraFrame> ends;
    for (int hz : {24, 60, 144}) {
        FlyOperation fly;
        fly.Begin(kStartX, kStartY, &camera);
        ends.push_back(WalkPath(fly, Host(), hz));
    }
    // The path goes somewhere: half a world unit and a visible turn.
    ASSERT_GT(Length(ends[0].eye - Host().eye), 0.5);
    ASSERT_GT(testing::AngleBetween(ends[0].target - ends[0].eye, Host().target - Host().eye), 0.1);
    for (size_t i = 1; i < ends.size(); ++i) {
        EXPECT_VEC_NEAR(ends[0].eye, ends[i].eye, 1e-9);
        EXPECT_VEC_NEAR(ends[0].target, ends[i].target, 1e-9);
    }
}

}  // namespace
}  // namespace Navora
