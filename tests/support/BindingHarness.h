// BindingHarness: a CameraOperationsImpl attached to a TestHostView, with an engine that
// counts invalidations, and helpers that occupy an operation slot or the shot with the
// recording stand-ins.
#pragma once

#include <memory>

#include "core/BindingEngine.h"
#include "core/CameraOperationsImpl.h"
#include "core/Operation.h"
#include "core/Shot.h"
#include "navora/Q3DCamera.h"
#include "support/RecordingMotion.h"
#include "support/TestHostView.h"

namespace Navora::testing {

class CountingEngine : public BindingEngine {
public:
    void Invalidate() override { ++invalidates; }
    int invalidates = 0;
};

// Three floats as the host record holds them.
struct HostVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Q3DCamera MakeHostCamera(HostVector eye, HostVector target, HostVector up, float fieldWidth,
                                float fieldHeight, Q3DProjection projection) {
    Q3DCamera camera;
    camera.setPosition(eye.x, eye.y, eye.z);
    camera.setTarget(target.x, target.y, target.z);
    camera.setUpVector(up.x, up.y, up.z);
    camera.setField(fieldWidth, fieldHeight);
    camera.setProjection(projection);
    return camera;
}

inline Vector3 HostPosition(const Q3DCamera& camera) {
    float v[3];
    camera.getPosition(v);
    return {v[0], v[1], v[2]};
}
inline Vector3 HostTarget(const Q3DCamera& camera) {
    float v[3];
    camera.getTarget(v);
    return {v[0], v[1], v[2]};
}
inline Vector3 HostUp(const Q3DCamera& camera) {
    float v[3];
    camera.getUpVector(v);
    return {v[0], v[1], v[2]};
}

struct BindingHarness {
    // A shot that runs for longer than any test steps it.
    static constexpr int kEndlessUpdates = 1000000;

    MotionLog motion;  // what the stand-ins were asked to do; outlives them
    CountingEngine engine;
    TestHostView view;
    CameraOperationsImpl binding{&engine};

    BindingHarness() { binding.SetHost(&view); }

    // Slot `kind` is occupied from now on by an operation that leaves the camera alone.
    void BeginStillOperation(int kind) {
        binding.GetMotionFactory().operations[kind] = [this, kind] {
            return std::make_unique<RecordingOperation>(motion, kind, 0.0);
        };
        binding.BeginOperation(kind, 0, 0);
    }
    // A shot that moves the eye and target up by `step` on every update becomes the running
    // shot, until it is stopped.
    bool StartEndlessShot(double step = 0.0) {
        return binding.StartShot(
            std::make_unique<ScriptedShot>(motion, ShotKind::kTransition, kEndlessUpdates, step));
    }
};

}  // namespace Navora::testing
