// BindingHarness: a CameraOperationsImpl attached to a TestHostView, with an engine that
// counts invalidations, and stand-in operations and shots that hold the camera still.
#pragma once

#include <memory>

#include "core/BindingEngine.h"
#include "core/CameraOperationsImpl.h"
#include "motion/Operation.h"
#include "motion/Shot.h"
#include "navora/Q3DCamera.h"
#include "support/TestHostView.h"

namespace Navora::testing {

class CountingEngine : public BindingEngine {
public:
    void Invalidate() override { ++invalidates; }
    int invalidates = 0;
};

// An operation that occupies its slot and leaves the frame alone.
class StillOperation : public Operation {
public:
    void Apply(double /*dt*/, CameraFrame& /*frame*/) override {}
};

// A shot that runs until it is stopped and leaves the frame alone.
class EndlessShot : public Shot {
public:
    EndlessShot() : Shot(ShotKind::kTransition) {}
    void Begin(CameraOperations* /*camera*/) override {}
    bool Update(double /*dt*/, CameraFrame& /*frame*/) override { return true; }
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
    CountingEngine engine;
    TestHostView view;
    CameraOperationsImpl binding{&engine};

    BindingHarness() { binding.SetHost(&view); }

    // Slot `kind` is occupied by a StillOperation from now on.
    void BeginStillOperation(int kind) {
        binding.GetMotionFactory().operations[kind] = [] {
            return std::make_unique<StillOperation>();
        };
        binding.BeginOperation(kind, 0, 0);
    }
    // An EndlessShot becomes the running shot.
    bool StartEndlessShot() { return binding.StartShot(std::make_unique<EndlessShot>()); }
};

}  // namespace Navora::testing
