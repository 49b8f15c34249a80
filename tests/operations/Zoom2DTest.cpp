#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "motion/Zoom2DOperation.h"
#include "operations/OperationDrag.h"

namespace Navora {
namespace {

using testing::OperationDragTest;

constexpr double kBase = 1.0049999952316284;  // 1.005 in single precision

class Zoom2DTest : public OperationDragTest {
protected:
    void SetUp() override {
        Host().projection = kOrthographic;
        Host().fieldWidth = 8.0;
        Host().fieldHeight = 6.0;
        ASSERT_TRUE(camera.BeginOperation(kZoom2DOperation, 500, 400));
    }
    int32_t Lock() {
        return dynamic_cast<Zoom2DOperation*>(camera.GetOperation(kZoom2DOperation))->AxisLock();
    }
};

struct BandCase {
    const char* name;
    int dx;
    int dy;
    int32_t lock;
};

class Zoom2DBandTest : public Zoom2DTest, public ::testing::WithParamInterface<BandCase> {};

// |dx| + |dy| up to 10 does nothing; beyond, the larger direction locks (a tie locks vertical).
// The locking frame itself keeps the field: the scale counts from the locking position.
TEST_P(Zoom2DBandTest, TenPixelDeadBand) {
    const BandCase& c = GetParam();
    MoveTo(kZoom2DOperation, 500 + c.dx, 400 + c.dy);
    EXPECT_EQ(c.lock, Lock());
    EXPECT_EQ(8.0, Host().fieldWidth);
    EXPECT_EQ(6.0, Host().fieldHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, Zoom2DBandTest,
    ::testing::Values(BandCase{"TenRight", 10, 0, Zoom2DOperation::kUndecided},
                      BandCase{"TenUp", 0, -10, Zoom2DOperation::kUndecided},
                      BandCase{"FiveAndFive", 5, -5, Zoom2DOperation::kUndecided},
                      BandCase{"ElevenRight", 11, 0, Zoom2DOperation::kHorizontal},
                      BandCase{"ElevenLeftMostly", -7, 4, Zoom2DOperation::kHorizontal},
                      BandCase{"ElevenDown", 0, 11, Zoom2DOperation::kVertical},
                      BandCase{"TieLocksVertical", 6, 6, Zoom2DOperation::kVertical}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Zoom2DTest, ScalesAlongTheLockedAxisOnly) {
    MoveTo(kZoom2DOperation, 520, 403);  // locks horizontal at x = 520
    ASSERT_EQ(Zoom2DOperation::kHorizontal, Lock());
    MoveTo(kZoom2DOperation, 560, 300);  // 40 right; the vertical move is ignored
    EXPECT_NEAR(8.0 * std::pow(kBase, 40.0), Host().fieldWidth, 1e-12);
    EXPECT_NEAR(6.0 * std::pow(kBase, 40.0), Host().fieldHeight, 1e-12);
    MoveTo(kZoom2DOperation, 470, 300);  // 50 left of the lock: zooms in
    EXPECT_NEAR(8.0 * std::pow(kBase, -50.0), Host().fieldWidth, 1e-12);
    EXPECT_LT(Host().fieldWidth, 8.0);
}

TEST_F(Zoom2DTest, DownEnlargesTheFieldAndLeavesTheEyeAlone) {
    const CameraFrame start = Host();
    MoveTo(kZoom2DOperation, 500, 430);
    MoveTo(kZoom2DOperation, 500, 530);  // 100 below the lock at y = 430
    EXPECT_NEAR(8.0 * std::pow(kBase, 100.0), Host().fieldWidth, 1e-12);
    EXPECT_GT(Host().fieldWidth, 8.0);
    EXPECT_EQ(start.eye, Host().eye);
    EXPECT_EQ(start.target, Host().target);
}

}  // namespace
}  // namespace Navora
