// A click on each region, played through to the end with the library's own view-align shot.
#include <cmath>

#include <gtest/gtest.h>

#include "core/MotionFactory.h"
#include "platform/system/Clock.h"
#include "support/CaseName.h"
#include "tests/cube/FacetorFixture.h"

namespace Navora::testing {
namespace {

class FacetorTransition : public FacetorFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FacetorFixture::SetUp();
        camera.GetMotionFactory().viewAlign = BuiltinMotionFactory().viewAlign;
    }
    // Ticks a second of manual time at a time until the shot is over (at most 10).
    void PlayOut() {
        for (int i = 0; i < 10 && camera.IsShotActive(); ++i) {
            clock.Advance(1000);
            camera.Tick();
        }
    }
    navora::platform::system::ManualClock clock{1000000};
    navora::platform::system::ScopedClock useClock{clock};
};

// An axis is a unit vector along x, y or z.
bool IsModelAxis(const Vector3& v) {
    const double a[3] = {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
    int ones = 0;
    for (double c : a) {
        if (std::fabs(c - 1.0) < 1e-9) {
            ++ones;
        } else if (c > 1e-9) {
            return false;
        }
    }
    return ones == 1;
}

TEST_P(FacetorTransition, EndsLookingAlongTheRegionUpright) {
    const int i = GetParam();
    const Vector3 d = FacetorDirections()[i];
    // Start a little off the region's direction, so that the shot has somewhere to go.
    const Vector3 start = Normalized(d) + Normalized(Cross(d, UpFor(d))) * 0.15;
    Look(start, UpFor(d));
    const CameraFrame before = camera.hostCamera;
    Click(Project(RegionPoint(i)));
    ASSERT_EQ(cube.GetHoveredIndex(), i);
    ASSERT_TRUE(camera.IsShotActive());
    EXPECT_EQ(history.GetPendingFrame().eye, before.eye);  // told before the change
    PlayOut();
    ASSERT_FALSE(camera.IsShotActive());
    const CameraFrame& end = camera.hostCamera;
    // The end of the shot recorded the view it arrived at after the one it left.
    ASSERT_EQ(history.GetCount(), 2);
    CameraFrame recorded;
    ASSERT_TRUE(history.GetEntry(0, recorded));
    EXPECT_EQ(recorded.eye, before.eye);
    ASSERT_TRUE(history.GetCurrentFrame(recorded));
    EXPECT_NEAR(Length(recorded.eye - end.eye), 0.0, 1e-12);
    const Vector3 view = Normalized(end.target - end.eye);
    const Vector3 want = Normalized(d) * -1.0;
    EXPECT_NEAR(view.x, want.x, 1e-6);
    EXPECT_NEAR(view.y, want.y, 1e-6);
    EXPECT_NEAR(view.z, want.z, 1e-6);
    // Upright: the up is perpendicular to the view and either a model axis (faces) or leans
    // toward +y with a horizontal right vector (no roll about the view).
    const Vector3 up = Normalized(end.up);
    EXPECT_NEAR(Dot(up, view), 0.0, 1e-9);
    const Vector3 right = Cross(view, up);
    EXPECT_TRUE(IsModelAxis(up) || (std::fabs(right.y) < 1e-9 && up.y > 0.0))
        << up.x << " " << up.y << " " << up.z;
    if (i < kFacetorFaceCount) {
        EXPECT_TRUE(IsModelAxis(up));
    }
    // The cube now shows the region as the current, exactly aligned view.
    cube.UpdateHover(false);
    EXPECT_EQ(cube.GetCurrentRegion(), i);
    EXPECT_TRUE(cube.IsExactlyAligned());
}
INSTANTIATE_TEST_SUITE_P(Facetor, FacetorTransition, ::testing::Range(0, kFacetorRegionCount),
                         testing::NumberName("Region"));

TEST_F(FacetorFixture, HomeTransitionEndsAtTheHomeView) {
    navora::platform::system::ManualClock clock{1000000};
    navora::platform::system::ScopedClock useClock{clock};
    camera.GetMotionFactory().transition = BuiltinMotionFactory().transition;
    Look({1.0, 0.2, 0.1});
    camera.GetParameters().homeView.eye = {4.0, 3.0, 2.0};
    cube.GoHome();
    ASSERT_TRUE(camera.IsShotActive());
    for (int i = 0; i < 10 && camera.IsShotActive(); ++i) {
        clock.Advance(1000);
        camera.Tick();
    }
    EXPECT_NEAR(camera.hostCamera.eye.x, 4.0, 1e-9);
    EXPECT_NEAR(camera.hostCamera.eye.y, 3.0, 1e-9);
    EXPECT_NEAR(camera.hostCamera.eye.z, 2.0, 1e-9);
}

}  // namespace
}  // namespace Navora::testing
