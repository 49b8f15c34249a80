// The cube as a host reaches it through the exported functions: its state, its buttons in
// window pixels, the search for a region's pixel (checked by pointing the engine's own mouse
// there) and the home command, on a real engine; neutral answers without one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FacetorWidget.h"
#include "engine/NavoraInstance.h"
#include "navora/NavoraCube.h"
#include "support/RealEngine.h"

namespace Navora {
namespace {

using testing::RealEngine;

const Facetor& CubeOf(RealEngine& rig) {
    EXPECT_NE(rig.engine.GetFacetorWidget(), nullptr);
    return rig.engine.GetFacetorWidget()->Cube();
}

TEST(HostCube, EveryFunctionIsNeutralWithoutAnAttachedEngine) {
    NavoraInstance detached;  // never attached: no cube
    for (INavoraEngine* engine : {static_cast<INavoraEngine*>(nullptr), static_cast<INavoraEngine*>(&detached)}) {
        NavoraCubeState state;
        state.side = 77;
        EXPECT_FALSE(NavoraGetCubeState(engine, &state));
        EXPECT_EQ(state.side, 77);
        NavoraCubeRect rect;
        rect.width = 77.0;
        EXPECT_FALSE(NavoraGetCubeButton(engine, kNavoraCubeHome, &rect));
        EXPECT_EQ(rect.width, 77.0);
        int x = 5, y = 6;
        EXPECT_FALSE(NavoraFindCubeRegion(engine, 0, &x, &y));
        EXPECT_EQ(x, 5);
        EXPECT_EQ(y, 6);
        EXPECT_FALSE(NavoraCubeGoHome(engine));
    }
    RealEngine rig;
    EXPECT_FALSE(NavoraGetCubeState(&rig.engine, nullptr));
    EXPECT_FALSE(NavoraGetCubeButton(&rig.engine, kNavoraCubeHome, nullptr));
}

TEST(HostCube, TheStateIsTheCubesLayoutInsideTheView) {
    RealEngine rig;
    const Facetor& cube = CubeOf(rig);
    NavoraCubeState state;
    ASSERT_TRUE(NavoraGetCubeState(&rig.engine, &state));
    const Rect2 vp = cube.GetCubeViewport();
    EXPECT_EQ(state.side, cube.GetSide());
    EXPECT_GT(state.side, 0);
    EXPECT_EQ(state.corner, cube.GetCorner());
    EXPECT_EQ(state.viewportLeft, vp.Left());
    EXPECT_EQ(state.viewportBottom, vp.Bottom());
    EXPECT_EQ(state.viewportWidth, vp.Width());
    EXPECT_EQ(state.viewportHeight, vp.Height());
    EXPECT_EQ(state.viewHeight, 300);
    // The camera looks along -z at the origin: the cube shows a face, and nothing is hovered.
    EXPECT_GE(state.currentRegion, 0);
    EXPECT_LT(state.currentRegion, 6);
    EXPECT_EQ(state.hoveredIndex, -1);
    // A square, centred inside the 400 x 300 view.
    EXPECT_EQ(state.viewportWidth, state.viewportHeight);
    const double cx = state.viewportLeft + state.viewportWidth / 2.0;
    const double cy = state.viewportBottom + state.viewportHeight / 2.0;
    EXPECT_GT(cx, 0.0);
    EXPECT_LT(cx, 400.0);
    EXPECT_GT(cy, 0.0);
    EXPECT_LT(cy, 300.0);
}

TEST(HostCube, ButtonsAreGivenInWindowRows) {
    RealEngine rig;
    const Facetor& cube = CubeOf(rig);
    for (int button = kNavoraCubeHome; button <= kNavoraCubeLabel; ++button) {
        NavoraCubeRect rect;
        ASSERT_TRUE(NavoraGetCubeButton(&rig.engine, button, &rect)) << button;
        const Rect2 r = cube.GetButtonRect(button);
        // Row 0 of the window is view row 299 of the 300 rows.
        EXPECT_EQ(rect.centerX, r.center.x) << button;
        EXPECT_EQ(rect.centerY, 299.0 - r.center.y) << button;
        EXPECT_EQ(rect.width, r.Width()) << button;
        EXPECT_EQ(rect.height, r.Height()) << button;
    }
    NavoraCubeRect rect;
    for (int button : {-1, kNavoraCubeRollCounterClockwise, kNavoraCubeRollClockwise, kNavoraCubeButtonCount}) {
        EXPECT_FALSE(NavoraGetCubeButton(&rig.engine, button, &rect)) << button;
    }
}

TEST(HostCube, AFoundRegionIsWhereTheMouseHoversItAndTheHoverIsKept) {
    RealEngine rig;
    const Facetor& cube = CubeOf(rig);
    NavoraCubeState state;
    ASSERT_TRUE(NavoraGetCubeState(&rig.engine, &state));
    rig.engine.OnMouseMove(200, 150);  // far from the cube
    ASSERT_EQ(cube.GetHoveredIndex(), -1);
    int x = -1, y = -1;
    ASSERT_TRUE(NavoraFindCubeRegion(&rig.engine, state.currentRegion, &x, &y));
    EXPECT_EQ(cube.GetHoveredIndex(), -1);
    // The pixel in the host's own coordinates, through the engine's mouse path.
    rig.engine.OnMouseMove(x, y);
    EXPECT_EQ(cube.GetHoveredIndex(), state.currentRegion) << x << "," << y;
    // The compass is hidden by default: its letters and ring are not on screen.
    int cx = 5, cy = 6;
    EXPECT_FALSE(NavoraFindCubeRegion(&rig.engine, kNavoraCubeFirstRing, &cx, &cy));
    EXPECT_FALSE(NavoraFindCubeRegion(&rig.engine, kNavoraCubeIndexCount, &cx, &cy));
    EXPECT_FALSE(NavoraFindCubeRegion(&rig.engine, -1, &cx, &cy));
    EXPECT_EQ(cx, 5);
    EXPECT_EQ(cy, 6);
}

TEST(HostCube, GoHomeTurnsTheCameraBackToTheStoredHomeView) {
    RealEngine rig;
    rig.engine.StoreHomeView();  // at (0, 0, 5), looking at the origin
    rig.engine.OnSceneChanged();
    Q3DCamera side = rig.view.camera;
    side.setPosition(5.0f, 0.0f, 0.0f);
    rig.view.camera = side;
    ASSERT_TRUE(NavoraCubeGoHome(&rig.engine));
    rig.RunFrames(3.0);
    float eye[3];
    rig.view.camera.getPosition(eye);
    EXPECT_NEAR(eye[0], 0.0f, 1e-3f);
    EXPECT_NEAR(eye[1], 0.0f, 1e-3f);
    EXPECT_NEAR(eye[2], 5.0f, 1e-3f);
}

}  // namespace
}  // namespace Navora
