// Bad integers through the engine's public operations and the exported tool and cube functions:
// positions, sizes, kinds, keys, flags, tool ids, cube indices and keys of the scene, each at
// both ends of the int range, -1, 0 and a large value. Each row says what the call must do;
// afterwards the host camera is sound and the engine still zooms.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "navora/NavoraCube.h"
#include "navora/NavoraTools.h"
#include "support/RealEngine.h"

namespace Navora {
namespace {

using testing::RealEngine;

struct IntValue {
    const char* name;
    int value;
};
const IntValue kIntValues[] = {{"IntMin", INT_MIN}, {"MinusOne", -1},        {"Zero", 0},
                               {"Large", 1 << 30},  {"IntMax", INT_MAX}};

struct IntRow {
    const char* name;
    std::function<void(RealEngine&, int)> call;  // makes the call and checks its result
};

const IntRow kIntRows[] = {
    {"SetViewSize",  // a negative side counts as 0
     [](RealEngine& r, int v) {
         (void)r.engine.SetViewSize(v, v);
         EXPECT_EQ(r.engine.SetViewSize(v < 0 ? 0 : v, v < 0 ? 0 : v), false);
     }},
    {"DragTo",  // an orbit-tool drag from the view's middle to the position
     [](RealEngine& r, int v) {
         r.engine.OnLButtonDown(200, 150);
         r.engine.OnMouseMove(v, v);
         r.RunFrames(0.2);
         r.engine.OnMouseMove(v, 0);
         r.RunFrames(0.2);
         r.engine.OnLButtonUp(v, v);
         EXPECT_FALSE(r.engine.GetCameraOperations().IsOperationActive(11));
     }},
    {"RightDragTo",
     [](RealEngine& r, int v) {
         r.engine.OnRButtonDown(v, v);
         r.engine.OnMouseMove(v, 0);
         r.RunFrames(0.2);
         r.engine.OnRButtonUp(v, v);
         EXPECT_FALSE(r.engine.GetCameraOperations().IsOperationActive(11));
     }},
    {"ShowHelmringKind",  // recorded as given when below the closed kind 8; shown either way
     [](RealEngine& r, int v) {
         r.engine.ShowHelmring(true, v);
         EXPECT_EQ(r.engine.WasHelmringKindGiven(), v < 8);
         EXPECT_FALSE(r.engine.IsHelmringHidden());
     }},
    {"KeyDownUp",  // keys no table knows are not taken
     [](RealEngine& r, int v) {
         (void)r.engine.OnKeyDown(v, v, v);
         r.RunFrames(0.2);
         (void)r.engine.OnKeyUp(v, v, v);
         EXPECT_FALSE(r.engine.GetCameraOperations().IsOperationActive(11));
     }},
    {"UpdateFlags",  // any flags and host argument: a frame, handed back to the host
     [](RealEngine& r, int v) {
         const int before = r.view.endFrames;
         r.engine.Update(v, true, v);
         EXPECT_EQ(r.view.endFrames, before + 1);
         EXPECT_EQ(r.view.lastEndFrameHostArg, v);
     }},
    {"TriggerKind",  // kinds outside 0..5 give no trigger
     [](RealEngine& r, int v) {
         INavoraTrigger* out = nullptr;
         r.engine.GetTrigger(v, &out);
         if (v < 0 || v > 3) {
             EXPECT_EQ(out, nullptr);
         }
     }},
    {"WheelParams",  // sizes and scales outside their tables: kept, the wheel still opens
     [](RealEngine& r, int v) {
         CHelmringParams p;
         p.bigWheelSize = p.miniWheelSize = p.bigWheelScale = p.miniWheelScale = p.factorTenths = v;
         r.engine.SetHelmringParams(p);
         r.engine.ShowHelmring(true, 1);
         r.RunFrames(0.2);
     }},
    {"CubeParams",  // corner, size and opacity indices outside their tables
     [](RealEngine& r, int v) {
         FacetorParams p;
         p.corner = p.sizeIndex = p.inactiveOpacityIndex = v;
         r.engine.SetFacetorParams(p);
         r.engine.CreateFacetor();
         r.RunFrames(0.2);
         FacetorParams back;
         r.engine.GetFacetorParams(back);
         EXPECT_EQ(back.focusLocked, p.focusLocked);
     }},
    {"SelectTool",  // ids beyond the built-in ones hold no tool
     [](RealEngine& r, int v) {
         ASSERT_TRUE(NavoraRegisterTools(&r.engine));
         const bool builtIn = v >= kNavoraToolNone && v < kNavoraToolCount;
         EXPECT_EQ(NavoraSelectTool(&r.engine, v), builtIn);
         EXPECT_EQ(NavoraGetSelectedTool(&r.engine), builtIn ? v : kNavoraToolNone);
         EXPECT_EQ(NavoraGetToolState(&r.engine, v), builtIn && v != kNavoraToolNone ? kNavoraToolRegistered : 0);
         r.engine.OnLButtonDown(200, 150);
         r.engine.OnMouseMove(v, v);
         r.RunFrames(0.2);
         r.engine.OnLButtonUp(v, v);
         EXPECT_TRUE(NavoraSelectTool(&r.engine, kNavoraToolNone));
     }},
    {"ToolWheel",  // the wheel zoom at the position, turned by the value
     [](RealEngine& r, int v) {
         ASSERT_TRUE(NavoraRegisterTools(&r.engine));
         ASSERT_TRUE(NavoraSelectTool(&r.engine, kNavoraToolWheelZoom));
         EXPECT_TRUE(NavoraToolMouseWheel(&r.engine, v, v, v));
         r.RunFrames(3.0);
         EXPECT_EQ(NavoraGetToolState(&r.engine, kNavoraToolWheelZoom), kNavoraToolRegistered);
         EXPECT_TRUE(NavoraSelectTool(&r.engine, kNavoraToolNone));
     }},
    {"CubeButton",  // only the rectangle buttons have a rectangle
     [](RealEngine& r, int v) {
         NavoraCubeRect rect;
         rect.width = -5.0;
         EXPECT_EQ(NavoraGetCubeButton(&r.engine, v, &rect), v >= kNavoraCubeHome && v <= kNavoraCubeLabel);
         if (v < kNavoraCubeHome || v > kNavoraCubeLabel) {
             EXPECT_EQ(rect.width, -5.0);
         }
     }},
    {"FindCubeRegion",  // indices outside 0..57 are not searched; the outputs stay
     [](RealEngine& r, int v) {
         int x = -9, y = -9;
         const bool found = NavoraFindCubeRegion(&r.engine, v, &x, &y);
         if (v < 0 || v >= kNavoraCubeIndexCount) {
             EXPECT_FALSE(found);
             EXPECT_EQ(x, -9);
             EXPECT_EQ(y, -9);
         }
     }},
    {"AttachKeys",  // an unknown view key: attached, drawing nothing
     [](RealEngine& r, int v) {
         r.engine.Detach();
         r.engine.Attach(&r.view, v, v, nullptr);
         r.engine.SetViewSize(400, 300);
         r.engine.OnSceneChanged();
         EXPECT_EQ(r.engine.GetHost(), &r.view);
     }},
};

struct IntCase {
    const IntRow* row;
    const IntValue* value;
};

class EngineIntInput : public ::testing::TestWithParam<IntCase> {};

TEST_P(EngineIntInput, GivesItsResultAndASoundCamera) {
    RealEngine rig;
    GetParam().row->call(rig, GetParam().value->value);
    rig.RunFrames(3.0);
    EXPECT_EQ(rig.CameraFault(), "");
    rig.engine.SetViewSize(400, 300);
    EXPECT_TRUE(rig.StillZooms());
}

std::vector<IntCase> IntCases() {
    std::vector<IntCase> cases;
    for (const IntRow& row : kIntRows)
        for (const IntValue& value : kIntValues) cases.push_back({&row, &value});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Hardening, EngineIntInput, ::testing::ValuesIn(IntCases()),
                         [](const ::testing::TestParamInfo<IntCase>& info) {
                             return std::string(info.param.row->name) + "_" + info.param.value->name;
                         });

}  // namespace
}  // namespace Navora
