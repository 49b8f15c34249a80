// BeginOperation creates this family's classes, and a drag of zero pixels moves nothing but
// what each operation does on its first tick anyway.
#include <string>

#include <gtest/gtest.h>

#include "motion/DollyOperation.h"
#include "motion/OrbitOperation.h"
#include "motion/PanOperation.h"
#include "motion/Zoom2DOperation.h"
#include "motion/ZoomOperation.h"
#include "operations/OperationDrag.h"

namespace Navora {
namespace {

using testing::OperationDragTest;

class OperationFactoryTest : public OperationDragTest {};

TEST_F(OperationFactoryTest, BeginOperationCreatesTheClassOfEachKind) {
    ASSERT_TRUE(camera.BeginOperation(kPanOperation, 1, 2));
    ASSERT_TRUE(camera.BeginOperation(kOrbitOperation, 1, 2));
    ASSERT_TRUE(camera.BeginOperation(kDollyOperation, 1, 2));
    ASSERT_TRUE(camera.BeginOperation(kZoomOperation, 1, 2));
    ASSERT_TRUE(camera.BeginOperation(kZoom2DOperation, 1, 2));
    EXPECT_NE(nullptr, dynamic_cast<PanOperation*>(camera.GetOperation(kPanOperation)));
    EXPECT_NE(nullptr, dynamic_cast<OrbitOperation*>(camera.GetOperation(kOrbitOperation)));
    EXPECT_NE(nullptr, dynamic_cast<DollyOperation*>(camera.GetOperation(kDollyOperation)));
    EXPECT_NE(nullptr, dynamic_cast<ZoomOperation*>(camera.GetOperation(kZoomOperation)));
    EXPECT_NE(nullptr, dynamic_cast<Zoom2DOperation*>(camera.GetOperation(kZoom2DOperation)));
    EXPECT_EQ((CursorPosition{1, 2}), camera.GetOperation(kZoomOperation)->StartCursor());
    EXPECT_TRUE(camera.EndOperation(kAllOperations));
    EXPECT_FALSE(camera.IsOperationActive(kAllOperations));
}

// The start camera looks down at the pivot (the origin, 10 ahead) from (0, 6, 8), rolled by 20
// degrees about its view, with the target 14 ahead, so that each zero-drag rule has something
// to show. (Levelling leaves a camera that looks exactly horizontally alone.)
struct ZeroDragCase {
    const char* name;
    int kind;
    bool constrained;      // orbit mode
    bool orthographic;
    bool targetToPivotDepth;  // the zoom moves the target to the pivot's depth in perspective
    bool levels;              // the constrained orbit removes the start roll
};

class ZeroDragTest : public OperationDragTest, public ::testing::WithParamInterface<ZeroDragCase> {};

TEST_P(ZeroDragTest, ChangesOnlyWhatTheOperationSays) {
    const ZeroDragCase& c = GetParam();
    const double roll = 20.0 * kDegToRad;
    const Vector3 view{0.0, -0.6, -0.8};
    const Vector3 levelUp{0.0, 0.8, -0.6};  // by hand: perpendicular to the view, in the y-z plane
    const Vector3 right{1.0, 0.0, 0.0};
    Host().eye = {0.0, 6.0, 8.0};
    Host().target = Host().eye + view * 14.0;
    Host().pivot = {0.0, 0.0, 0.0};
    Host().up = levelUp * std::cos(roll) + right * std::sin(roll);
    Host().projection = c.orthographic ? kOrthographic : kPerspective;
    Host().fieldWidth = 4.0;
    Host().fieldHeight = 3.0;
    Parameters().orbitConstrained = c.constrained;
    const CameraFrame start = Host();

    ASSERT_TRUE(camera.BeginOperation(c.kind, 300, 200));
    camera.Tick();
    camera.Tick();

    const CameraFrame& after = Host();
    EXPECT_VEC_NEAR(start.eye, after.eye, 1e-12);
    EXPECT_NEAR(0.0, testing::AngleBetween(start.target - start.eye, after.target - after.eye), 1e-12);
    // Perspective zoom: the target sits at the pivot's depth (10 ahead). Otherwise it stays.
    const Vector3 target = c.targetToPivotDepth ? start.eye + view * 10.0 : start.target;
    EXPECT_VEC_NEAR(target, after.target, 1e-12);
    // Constrained orbit with orbitLevel: the up of the unrolled camera.
    const Vector3 up = c.levels ? levelUp : start.up;
    EXPECT_NEAR(0.0, testing::AngleBetween(up, after.up), 1e-12);
    EXPECT_NEAR(start.fieldWidth * (c.targetToPivotDepth ? 10.0 / 14.0 : 1.0), after.fieldWidth, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZeroDragTest,
    ::testing::Values(ZeroDragCase{"Pan", kPanOperation, true, false, false, false},
                      ZeroDragCase{"Dolly", kDollyOperation, true, false, false, false},
                      ZeroDragCase{"ZoomPerspective", kZoomOperation, true, false, true, false},
                      ZeroDragCase{"ZoomOrthographic", kZoomOperation, true, true, false, false},
                      ZeroDragCase{"Zoom2D", kZoom2DOperation, true, true, false, false},
                      ZeroDragCase{"OrbitConstrained", kOrbitOperation, true, false, false, true},
                      ZeroDragCase{"OrbitFree", kOrbitOperation, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Navora
