// Bad numbers through the engine's public operations: every operation that takes a position,
// size, axis, parameter, pivot point or delta gets NaN, both infinities, zero, a negative and
// an enormous value. Each row says what the call must do with it (ignore it, clamp it, or
// take it); after a few seconds of frames the host camera is sound and the engine still zooms.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "support/RealEngine.h"

namespace Navora {
namespace {

using testing::RealEngine;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct FloatValue {
    const char* name;
    float value;
};
const FloatValue kFloatValues[] = {{"NaN", kNaN},       {"PlusInf", kInf},   {"MinusInf", -kInf},
                                   {"Zero", 0.0f},      {"Negative", -3.0f}, {"HugeNegative", -1e30f},
                                   {"Huge", 1e30f},     {"FloatMax", std::numeric_limits<float>::max()}};

bool Finite(float v) { return std::isfinite(v); }

struct FloatRow {
    const char* name;
    // Makes the call with the value; then checks what the call did (after the frames).
    std::function<void(RealEngine&, float)> call;
    std::function<void(RealEngine&, float)> expect;
};

Vector3 Axis(float v) { return Vector3(double{v}, double{v}, double{v}); }

const FloatRow kFloatRows[] = {
    {"SetUpAxis",  // ignored unless finite and nonzero, else taken as given
     [](RealEngine& r, float v) {
         const float axis[3] = {v, v, v};
         r.engine.SetUpAxis(axis);
     },
     [](RealEngine& r, float v) {
         const Vector3 expected = Finite(v) && v != 0.0f ? Axis(v) : Vector3(0.0, 1.0, 0.0);
         EXPECT_EQ(r.engine.GetCameraOperations().GetParametersConst().upAxis, expected);
     }},
    {"SetFrontAxis",
     [](RealEngine& r, float v) {
         const float axis[3] = {v, v, v};
         r.engine.SetFrontAxis(axis);
     },
     [](RealEngine& r, float v) {
         const Vector3 expected = Finite(v) && v != 0.0f ? Axis(v) : Vector3(0.0, 0.0, -1.0);
         EXPECT_EQ(r.engine.GetCameraOperations().GetParametersConst().frontAxis, expected);
     }},
    {"SetPivotPoint",  // a point that is not finite leaves the pivot where it was
     [](RealEngine& r, float v) {
         const float point[3] = {v, 0.0f, 0.0f};
         r.engine.SetPivotPoint(point);
     },
     [](RealEngine& r, float v) {
         const Vector3 expected = Finite(v) ? Vector3(double{v}, 0.0, 0.0) : Vector3(0.0, 0.0, 0.0);
         EXPECT_EQ(r.engine.GetCameraOperations().GetStoredPivot(), expected);
     }},
    {"LookAtPoint",  // a point that is not finite starts no turn
     [](RealEngine& r, float v) {
         const float point[3] = {v, v, 0.0f};
         r.engine.LookAtPoint(point);
         EXPECT_EQ(r.engine.GetCameraOperations().IsShotActive(), Finite(v));
     },
     nullptr},
    {"OnMouseWheel",  // a delta that is not finite starts no zoom
     [](RealEngine& r, float v) {
         dynamic_cast<INavoraEngineAdapter&>(r.engine).OnMouseWheel(v);
         EXPECT_EQ(r.engine.GetCameraOperations().IsShotActive(), Finite(v));
     },
     nullptr},
    {"HostBoundsRadius",  // a radius that is not a number keeps the scene sphere it had
     [](RealEngine& r, float v) {
         r.view.boundsRadius = v;
         r.engine.OnSceneChanged();
         dynamic_cast<INavoraEngineAdapter&>(r.engine).FitView();
     },
     [](RealEngine& r, float v) {
         EXPECT_EQ(r.engine.GetCameraOperations().GetParametersConst().sceneRadius, Finite(v) ? v : 1.0);
     }},
    {"HostBoundsCentre",
     [](RealEngine& r, float v) {
         r.view.boundsCenter[0] = v;
         r.view.boundsCenter[2] = -v;
         r.engine.OnSceneChanged();
         dynamic_cast<INavoraEngineAdapter&>(r.engine).FitView();
     },
     [](RealEngine& r, float v) {
         const Vector3 expected = Finite(v) ? Vector3(double{v}, 0.0, -double{v}) : Vector3(0.0, 0.0, 0.0);
         EXPECT_EQ(r.engine.GetCameraOperations().GetParametersConst().sceneCenter, expected);
     }},
    {"CubeNorthAngle",  // kept as given; the cube draws with it
     [](RealEngine& r, float v) {
         FacetorParams p;
         p.northAngle = v;
         r.engine.SetFacetorParams(p);
         r.engine.CreateFacetor();
     },
     [](RealEngine& r, float v) {
         FacetorParams back;
         r.engine.GetFacetorParams(back);
         if (Finite(v)) {
             EXPECT_EQ(back.northAngle, v);
         }
     }},
};

struct FloatCase {
    const FloatRow* row;
    const FloatValue* value;
};

class EngineFloatInput : public ::testing::TestWithParam<FloatCase> {};

TEST_P(EngineFloatInput, GivesItsResultAndASoundCamera) {
    RealEngine rig;
    const FloatCase& c = GetParam();
    c.row->call(rig, c.value->value);
    rig.RunFrames(3.0);
    if (c.row->expect) c.row->expect(rig, c.value->value);
    EXPECT_EQ(rig.CameraFault(), "");
    EXPECT_TRUE(rig.StillZooms());
    EXPECT_FALSE(rig.engine.GetCameraOperations().IsShotActive());
}

std::vector<FloatCase> FloatCases() {
    std::vector<FloatCase> cases;
    for (const FloatRow& row : kFloatRows)
        for (const FloatValue& value : kFloatValues) cases.push_back({&row, &value});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Hardening, EngineFloatInput, ::testing::ValuesIn(FloatCases()),
                         [](const ::testing::TestParamInfo<FloatCase>& info) {
                             return std::string(info.param.row->name) + "_" + info.param.value->name;
                         });

}  // namespace
}  // namespace Navora
