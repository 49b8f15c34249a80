#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "motion/ZoomOperation.h"
#include "operations/OperationDrag.h"

namespace Navora {
namespace {

using testing::OperationDragTest;

// The start camera: eye (0, 0, 10) looking down -z, pivot at the origin (10 ahead), target 14
// ahead at (0, 0, -4), field 4 x 3. Defaults: zoomBase 1.015, zoomMinFraction 0.05,
// push-through after 50 pixels, view 1024 x 768.
class ZoomTest : public OperationDragTest {
protected:
    void SetUp() override {
        Host().target = {0.0, 0.0, -4.0};
        Host().fieldWidth = 4.0;
        Host().fieldHeight = 3.0;
    }
    // Begins at (500, 400) and drags by (dx, dy) in one frame.
    void Zoom(int dx, int dy) {
        ASSERT_TRUE(camera.BeginOperation(kZoomOperation, 500, 400));
        DragBy(kZoomOperation, dx, dy);
    }
    double Direction() {
        return dynamic_cast<ZoomOperation*>(camera.GetOperation(kZoomOperation))->GetDirection();
    }
    double EyeZ() { return Host().eye.z; }
};

// The dragged pixel count n = -dx + dy (negated with invertZoom) gives the factor 1.015^n on the
// eye-pivot distance 10; in perspective the target moves to the pivot, the field scales with
// the viewing distance (from 14 to 10 k).
struct FactorCase {
    const char* name;
    int dx;
    int dy;
    bool invert;
    double n;
};

class ZoomFactorTest : public ZoomTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(ZoomFactorTest, MovesTheEyeByZoomBaseToTheDraggedPixels) {
    const FactorCase& c = GetParam();
    Parameters().invertZoom = c.invert;
    Zoom(c.dx, c.dy);
    const double k = std::pow(1.015, c.n);
    EXPECT_NEAR(10.0 * k, EyeZ(), 1e-12);
    EXPECT_VEC_NEAR(Vector3(0.0, 0.0, 0.0), Host().target, 1e-12);
    EXPECT_NEAR(4.0 * 10.0 * k / 14.0, Host().fieldWidth, 1e-12);
    EXPECT_NEAR(3.0 * 10.0 * k / 14.0, Host().fieldHeight, 1e-12);
    // Zoom in reports how near the limit is, 1 - (k - 0.05) / 0.95; zoom out no limit (-0).
    const double direction = c.n <= 0.0 ? 1.0 - (k - 0.05) / 0.95 : 0.0;
    EXPECT_NEAR(direction, Direction(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Drags, ZoomFactorTest,
                         ::testing::Values(FactorCase{"UpZoomsIn", 0, -40, false, -40.0},
                                           FactorCase{"RightZoomsIn", 40, 0, false, -40.0},
                                           FactorCase{"DownZoomsOut", 0, 40, false, 40.0},
                                           FactorCase{"LeftZoomsOut", -25, 0, false, 25.0},
                                           FactorCase{"DiagonalAddsUp", 30, -50, false, -80.0},
                                           FactorCase{"InvertedUpZoomsOut", 0, -40, true, 40.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Toward a pivot off the view axis (where a tool puts the point under the cursor): the eye
// moves on the line to the pivot, the view keeps its direction, the target comes to the
// pivot's depth.
TEST_F(ZoomTest, TowardAPivotOffTheViewAxis) {
    Host().pivot = {2.0, 1.0, 0.0};
    Zoom(0, -40);
    const double k = std::pow(1.015, -40.0);
    const Vector3 eye{2.0 - 2.0 * k, 1.0 - 1.0 * k, 10.0 * k};  // P - (P - E) k
    EXPECT_VEC_NEAR(eye, Host().eye, 1e-12);
    EXPECT_VEC_NEAR(Vector3(eye.x, eye.y, 0.0), Host().target, 1e-12);
}

// The closest approach: 1.015^n = 0.05 at n = ln 0.05 / ln 1.015 = -201.2 pixels.
const double kLimitPixels = std::fabs(std::log(0.05) / std::log(1.015));

TEST_F(ZoomTest, StopsAtTheMinimumFractionOfTheStartDistance) {
    Zoom(0, -220);
    EXPECT_NEAR(0.5, EyeZ(), 1e-12);  // 0.05 * 10
    EXPECT_VEC_NEAR(Vector3(0.0, 0.0, 0.0), Host().target, 1e-12);
    EXPECT_EQ(1.0, Direction());
    // Up to 50 pixels further the eye stays there.
    DragBy(kZoomOperation, 0, -static_cast<int>(std::floor(kLimitPixels + 50.0)) + 220);
    EXPECT_NEAR(0.5, EyeZ(), 1e-12);
    EXPECT_EQ(1.0, Direction());
}

TEST_F(ZoomTest, PushesThroughAlongTheLineFromTheStartEyeThroughThePivot) {
    const int pixels = static_cast<int>(std::ceil(kLimitPixels + 50.0)) + 12;  // 263
    Zoom(0, -pixels);
    // Whole pixels beyond the threshold as a fraction of the height move the eye on by that
    // fraction of the start eye-pivot vector (0, 0, -10).
    const double f = std::trunc(pixels - kLimitPixels - 50.0) / 768.0;
    EXPECT_NEAR(0.5 - 10.0 * f, EyeZ(), 1e-12);
    EXPECT_EQ(0.0, Host().eye.x);
    EXPECT_EQ(0.0, Host().eye.y);
    EXPECT_VEC_NEAR(Host().eye + Vector3(0.0, 0.0, -0.05), Host().target, 1e-12);
    EXPECT_NEAR(1.0 + f, Direction(), 1e-12);
    EXPECT_GT(Direction(), 1.0);
}

TEST_F(ZoomTest, WithoutPushThroughTheEyeStaysAtTheLimit) {
    Parameters().zoomPushThrough = false;
    Zoom(0, -600);
    EXPECT_NEAR(0.5, EyeZ(), 1e-12);
    EXPECT_EQ(1.0, Direction());
}

TEST_F(ZoomTest, OrthographicZoomOutNeverClampsAtTheDefaultLimit) {
    Host().projection = kOrthographic;
    Zoom(0, 300);
    const double k = std::pow(1.015, 300.0);  // about 87
    EXPECT_NEAR(10.0 * k, EyeZ(), 1e-9 * k);
    // The target keeps its place beyond the pivot, scaled: 10 k + 4 k ahead of the eye.
    EXPECT_NEAR(10.0 * k - 14.0 * k, Host().target.z, 1e-9 * k);
    EXPECT_NEAR(4.0 * k, Host().fieldWidth, 1e-9 * k);
    // -back / largest double: just below zero, no limit shown.
    EXPECT_LE(Direction(), 0.0);
    EXPECT_GT(Direction(), -1e-300);
}

TEST_F(ZoomTest, ZoomOutLimitClampsTheWayBack) {
    Parameters().zoomOutLimit = 5.0;
    Zoom(0, 10);
    const double back = 10.0 * std::pow(1.015, 10.0) - 10.0;  // 1.6, inside the limit
    EXPECT_NEAR(-back / 5.0, Direction(), 1e-12);
    DragBy(kZoomOperation, 0, 290);
    EXPECT_NEAR(15.0, EyeZ(), 1e-12);
    EXPECT_EQ(-1.0, Direction());
}

TEST_F(ZoomTest, DeadZoneSwallowsTheFirstZoomOutPixels) {
    Parameters().zoomOutDeadZone = 20;
    Zoom(0, 15);
    EXPECT_EQ(10.0, EyeZ());
    EXPECT_VEC_NEAR(Vector3(0.0, 0.0, -4.0), Host().target, 0.0);
    EXPECT_EQ(0.0, Direction());
    DragBy(kZoomOperation, 0, 15);  // 30 pixels: 10 past the dead zone
    EXPECT_NEAR(10.0 * std::pow(1.015, 10.0), EyeZ(), 1e-12);
}

TEST_F(ZoomTest, OrthographicZoomInStopsBeforeTheLimitWithoutPushingThrough) {
    Host().projection = kOrthographic;
    ASSERT_TRUE(camera.BeginOperation(kZoomOperation, 500, 400));
    DragBy(kZoomOperation, 0, -300, 30);  // 10 pixels per frame
    // The last frame with 1.015^n >= 0.05 was n = -200; later frames leave the camera there.
    const double k = std::pow(1.015, -200.0);
    EXPECT_NEAR(10.0 * k, EyeZ(), 1e-12);
    EXPECT_NEAR(10.0 * k - 14.0 * k, Host().target.z, 1e-12);
    EXPECT_EQ(1.0, Direction());
}

}  // namespace
}  // namespace Navora
