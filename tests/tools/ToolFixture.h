// A tool test bench: a fake host camera looking down -z from (0, 0, 10) at the origin (half
// angles 30°), a recording renderer, a history and an 800 × 600 view, on a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "core/CameraOperations.h"
#include "core/RewindHistory.h"
#include "support/FakeCameraOperations.h"
#include "support/ManualClockFixture.h"
#include "support/RecordingRenderer.h"
#include "tools/PivotBall.h"
#include "tools/Tool.h"

namespace Navora::testing {

inline bool IsFiniteVector(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFiniteFrame(const CameraFrame& f) {
    return IsFiniteVector(f.eye) && IsFiniteVector(f.target) && IsFiniteVector(f.up) &&
           IsFiniteVector(f.pivot) && std::isfinite(f.fieldWidth) && std::isfinite(f.fieldHeight) &&
           std::isfinite(f.halfAngleX) && std::isfinite(f.halfAngleY);
}

class ToolTest : public ManualClockTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override {
        camera.GetParameters().viewWidth = kWidth;
        camera.GetParameters().viewHeight = kHeight;
        camera.GetCamera(camera.GetCameraFrame());
        ball.SetCameraOperations(&camera);
        ball.SetRenderer(&renderer);
        history.SetCameraOperations(&camera);
    }

    // Hands the collaborators to a tool, as the view manager does.
    void Equip(Tool& tool) {
        tool.SetCameraOperations(&camera);
        tool.SetRenderer(&renderer);
        tool.SetHistory(&history);
        tool.SetPivotBall(&ball);
    }

    // Advances the clock and lets the camera move, as one drawn frame does.
    void Frame(uint64_t ms) {
        clock.Advance(ms);
        camera.Tick();
    }

    FakeCameraOperations camera;
    RecordingRenderer renderer;
    RewindHistory history;
    PivotBall ball;
};

}  // namespace Navora::testing
