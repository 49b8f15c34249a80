// Bad input for every operation of this family: enormous cursor jumps, a view of no size, a
// scene of radius 0 with a collapsed camera. The written camera stays finite; nothing crashes.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "motion/ZoomOperation.h"
#include "operations/OperationDrag.h"

namespace Navora {
namespace {

using testing::IsFinite;
using testing::OperationDragTest;

constexpr int kMax = std::numeric_limits<int32_t>::max();
constexpr int kMin = std::numeric_limits<int32_t>::min();

struct Kind {
    const char* name;
    int kind;
    bool constrained;
    bool snap;
    bool orthographic;
};

enum class Trouble { kEnormousCursor, kZeroSizeView, kCollapsedCamera, kUpAlongTheView, kPivotAtTheEye };

struct BadCase {
    Kind kind;
    Trouble trouble;
    const char* troubleName;
};

class OperationBadInputTest : public OperationDragTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(OperationBadInputTest, WrittenCameraStaysFinite) {
    const BadCase& c = GetParam();
    Parameters().orbitConstrained = c.kind.constrained;
    Parameters().orbitSnap = c.kind.snap;
    Host().projection = c.kind.orthographic ? kOrthographic : kPerspective;
    switch (c.trouble) {
        case Trouble::kEnormousCursor:
            break;
        case Trouble::kZeroSizeView:
            Parameters().viewWidth = 0;
            Parameters().viewHeight = 0;
            break;
        case Trouble::kCollapsedCamera:
            Parameters().sceneRadius = 0.0;
            Parameters().sceneScale = 0.0;
            Host().eye = Host().target = Host().pivot = Host().up = {0.0, 0.0, 0.0};
            Host().fieldWidth = Host().fieldHeight = 0.0;
            break;
        case Trouble::kUpAlongTheView:
            Host().up = {0.0, 0.0, -1.0};
            break;
        case Trouble::kPivotAtTheEye:
            Host().pivot = Host().eye;
            break;
    }

    const int far[][2] = {{kMax, kMax}, {kMin, kMin}, {kMax, kMin}, {kMin, kMax}, {0, 0}, {12, -7}};
    ASSERT_TRUE(camera.BeginOperation(c.kind.kind, c.trouble == Trouble::kEnormousCursor ? kMin : 100, 100));
    for (const auto& p : far) {
        const int x = c.trouble == Trouble::kEnormousCursor ? p[0] : 100 + p[0] % 500;
        const int y = c.trouble == Trouble::kEnormousCursor ? p[1] : 100 + p[1] % 500;
        clock.Advance(16);  // the walk and the slide move by the elapsed time
        MoveTo(c.kind.kind, x, y);
        ASSERT_TRUE(IsFinite(Host())) << "after (" << x << ", " << y << ")";
        if (auto* zoom = dynamic_cast<ZoomOperation*>(camera.GetOperation(c.kind.kind))) {
            EXPECT_TRUE(std::isfinite(zoom->GetDirection()));
        }
    }
    EXPECT_TRUE(camera.EndOperation(c.kind.kind));
}

const Kind kKinds[] = {
    {"Pan", kPanOperation, true, false, false},
    {"PanOrthographic", kPanOperation, true, false, true},
    {"Dolly", kDollyOperation, true, false, false},
    {"Zoom", kZoomOperation, true, false, false},
    {"ZoomOrthographic", kZoomOperation, true, false, true},
    {"Zoom2D", kZoom2DOperation, true, false, true},
    {"OrbitConstrained", kOrbitOperation, true, false, false},
    {"OrbitConstrainedSnapping", kOrbitOperation, true, true, false},
    {"OrbitFree", kOrbitOperation, false, false, false},
    {"OrbitFreeSnapping", kOrbitOperation, false, true, false},
    {"Look", kLookOperation, true, false, false},
    {"Fly", kFlyOperation, true, false, false},
    {"Height", kHeightOperation, true, false, false},
    {"Slide", kSlideOperation, true, false, false},
    {"Roll", kRollOperation, true, false, false},
};

std::vector<BadCase> AllCases() {
    const std::pair<Trouble, const char*> troubles[] = {
        {Trouble::kEnormousCursor, "EnormousCursor"},   {Trouble::kZeroSizeView, "ZeroSizeView"},
        {Trouble::kCollapsedCamera, "CollapsedCamera"}, {Trouble::kUpAlongTheView, "UpAlongTheView"},
        {Trouble::kPivotAtTheEye, "PivotAtTheEye"},
    };
    std::vector<BadCase> cases;
    for (const Kind& kind : kKinds) {
        for (const auto& [trouble, name] : troubles) {
            cases.push_back({kind, trouble, name});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(All, OperationBadInputTest, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.kind.name) + "_" + info.param.troubleName;
});

// A zero-size view turns no drag into motion (there is no fraction of nothing).
TEST_F(OperationDragTest, ZeroSizeViewMovesNothing) {
    Parameters().viewWidth = 0;
    Parameters().viewHeight = -5;
    const CameraFrame start = Host();
    for (const int kind : {kPanOperation, kDollyOperation, kOrbitOperation}) {
        ASSERT_TRUE(camera.BeginOperation(kind, 100, 100));
        MoveTo(kind, 400, 300);
        camera.EndOperation(kind);
        EXPECT_EQ(start.eye, Host().eye) << kind;
        EXPECT_EQ(start.target, Host().target) << kind;
    }
}

// Pushing through with no view height: the eye stays at the closest approach instead of being
// sent to infinity.
TEST_F(OperationDragTest, PushThroughWithoutViewHeightStaysAtTheClosestApproach) {
    Parameters().viewHeight = 0;
    ASSERT_TRUE(camera.BeginOperation(kZoomOperation, 0, 1000));
    MoveTo(kZoomOperation, 0, 0);
    EXPECT_NEAR(0.5, Host().eye.z, 1e-12);  // 0.05 of the start distance 10
    EXPECT_EQ(1.0, dynamic_cast<ZoomOperation*>(camera.GetOperation(kZoomOperation))->GetDirection());
}

// A zoom-out limit of 0 with the eye on the pivot: no division 0 / 0 for the direction.
TEST_F(OperationDragTest, ZeroZoomOutLimitWithThePivotAtTheEye) {
    Parameters().zoomOutLimit = 0.0;
    Host().pivot = Host().eye;
    ASSERT_TRUE(camera.BeginOperation(kZoomOperation, 0, 0));
    MoveTo(kZoomOperation, 0, 40);
    EXPECT_EQ(0.0, dynamic_cast<ZoomOperation*>(camera.GetOperation(kZoomOperation))->GetDirection());
    EXPECT_TRUE(IsFinite(Host()));
}

// A start camera with no viewing distance gives no ratio for the field: it is kept.
TEST_F(OperationDragTest, ZoomFromACameraWithoutViewingDistanceKeepsTheField) {
    Host().target = Host().eye;
    Host().fieldWidth = 2.0;
    ASSERT_TRUE(camera.BeginOperation(kZoomOperation, 0, 0));
    MoveTo(kZoomOperation, 0, -30);
    EXPECT_EQ(2.0, Host().fieldWidth);
    EXPECT_TRUE(IsFinite(Host()));
}

}  // namespace
}  // namespace Navora
