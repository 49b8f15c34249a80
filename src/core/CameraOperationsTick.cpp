// CameraOperations::Tick and the automatic orthographic/perspective switching.
#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"

namespace Navora {

namespace {

constexpr double kBlendRate = 7.0;  // projection blend per second: a full switch takes 1/7 s

}  // namespace

bool CameraOperations::Tick() {
    GetCamera(cachedFrame);
    // Taken after the host read and before anything moves the frame, so the comparison further
    // down sees the sum of all changes in this tick.
    const CameraFrame before = cachedFrame;

    stopwatch.Update();
    elapsed = stopwatch.delta;
    stopwatch.Restart();

    bool changed = false;
    bool rotating = false;
    for (int i = 0; i < kOperationSlotCount; ++i) {
        if (!operationSlots[i]) {
            continue;
        }
        if (i == kOrbitOperation || i == kLookOperation) {
            rotating = true;
        }
        // Slots run in ascending order, each on the frame the previous one left, and the shot then
        // builds on the result.
        operationSlots[i]->Apply(elapsed, cachedFrame);
        // An occupied slot counts as movement even if the frame stays the same: Tick then returns
        // true and asks for a redraw, while SetCamera may be skipped.
        changed = true;
        NotifyObservers([&](CameraOperationObserver& o) { o.OnOperationTicked(i, elapsed, cachedFrame); });
    }

    bool stillRunning = false;
    const uint64_t steppedShot = shotSerial;
    const bool shotStepped = runningShot != nullptr;
    if (runningShot) {
        stillRunning = runningShot->Update(elapsed, cachedFrame);
        changed = changed || stillRunning;
    }

    // Cursors are committed only after every operation and the shot have run.
    for (const std::unique_ptr<Operation>& operation : operationSlots) {
        if (operation) {
            operation->CommitCursor();
        }
    }

    if (RunningShotIs(ShotKind::kCrane) || RunningShotIs(ShotKind::kLook) ||
        RunningShotIs(ShotKind::kOrbit)) {
        rotating = true;
    }
    if (cachedFrame.orthoOnAligned) {
        ApplyOrthoOnAligned(rotating);
    }
    // Must follow the alignment step, because the blend moves toward the projection chosen there.
    const bool blending = BlendProjection(changed);
    changed = changed || blending;

    // The shot's last step is written here too, before StopShot ends it.
    if (!CamerasEqual(cachedFrame, before)) {
        SetCamera(cachedFrame);
    }
    // Only the shot stepped above is stopped: a host callback may have replaced it since.
    if (shotStepped && !stillRunning && runningShot && shotSerial == steppedShot) {
        StopShot();
    }
    if (!changed) {
        stopwatch.Reset();
    } else {
        UpdateView();
    }
    return changed;
}

// Picks orthographic when the eye direction lies along the up axis, the front axis or their cross
// product, from either side.
void CameraOperations::ApplyOrthoOnAligned(bool rotating) {
    const Vector3 a = parameters.upAxis;
    const Vector3 b = parameters.frontAxis;
    const Vector3 c = Cross(a, b);
    const Vector3 v = Normalized(cachedFrame.eye - cachedFrame.target);

    double epsilon = 0.0001;
    if (rotating) {
        // The limit becomes 1.0001, which the dot product of two unit vectors cannot reach.
        epsilon = -0.0001;  // no view counts as aligned while rotating
    }
    if (parameters.animateProjection && RunningShotIs(ShotKind::kViewAlign)) {
        // Overrides the rotating case as well. The limit drops from 0.9999 to 0.99, so with unit
        // axes a view counts as aligned within about 8 degrees instead of 0.8.
        epsilon = 0.01;
    }
    const double limit = 1.0 - epsilon;
    const bool aligned = limit <= std::fabs(Dot(v, a)) || limit <= std::fabs(Dot(v, b)) ||
                         limit <= std::fabs(Dot(v, c));
    cachedFrame.projection = aligned ? kOrthographic : kPerspective;
}

bool CameraOperations::BlendProjection(bool moved) {
    if (!parameters.animateProjection || RunningShotIs(ShotKind::kProjectionTransition)) {
        return false;
    }
    // A tick in which nothing else moved and no time passed finishes the blend at once.
    const bool settle = !moved && elapsed < 0.0001;
    if (cachedFrame.projection == kOrthographic && cachedFrame.projectionBlend < 1.0) {
        // At 0.02 s per tick the blend grows by 0.14, so going from 0 to 1 takes eight ticks, the
        // last one clamped.
        cachedFrame.projectionBlend = std::min(cachedFrame.projectionBlend + kBlendRate * elapsed, 1.0);
        if (settle) {
            cachedFrame.projectionBlend = 1.0;
        }
        return true;
    }
    if (cachedFrame.projection == kPerspective && cachedFrame.projectionBlend > 0.0) {
        cachedFrame.projectionBlend = std::max(cachedFrame.projectionBlend - kBlendRate * elapsed, 0.0);
        if (settle) {
            cachedFrame.projectionBlend = 0.0;
        }
        return true;
    }
    return false;
}

}  // namespace Navora
