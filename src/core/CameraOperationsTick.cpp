// CameraOperations::Tick and the automatic orthographic/perspective switching.
#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"

namespace Navora {

namespace {

constexpr double kBlendRate = 7.0;  // projection blend per second: a full switch takes 1/7 s

}  // namespace

bool CameraOperations::Tick() {
    GetCamera(frame_);
    const CameraFrame before = frame_;

    watch_.Update();
    elapsed_ = watch_.delta;
    watch_.Restart();

    bool changed = false;
    bool rotating = false;
    for (int i = 0; i < kOperationSlotCount; ++i) {
        if (!operations_[i]) {
            continue;
        }
        if (i == kOrbitOperation || i == kLookOperation) {
            rotating = true;
        }
        operations_[i]->Apply(elapsed_, frame_);
        changed = true;
        NotifyObservers([&](CameraOperationObserver& o) { o.OnOperationTicked(i, elapsed_, frame_); });
    }

    bool stillRunning = false;
    const uint64_t steppedShot = shotSerial_;
    const bool shotStepped = shot_ != nullptr;
    if (shot_) {
        stillRunning = shot_->Update(elapsed_, frame_);
        changed = changed || stillRunning;
    }

    for (const std::unique_ptr<Operation>& operation : operations_) {
        if (operation) {
            operation->CommitCursor();
        }
    }

    if (RunningShotIs(ShotKind::kCrane) || RunningShotIs(ShotKind::kLook) ||
        RunningShotIs(ShotKind::kOrbit)) {
        rotating = true;
    }
    if (frame_.orthoOnAligned) {
        ApplyOrthoOnAligned(rotating);
    }
    const bool blending = BlendProjection(changed);
    changed = changed || blending;

    if (!CamerasEqual(frame_, before)) {
        SetCamera(frame_);
    }
    // Only the shot stepped above is stopped: a host callback may have replaced it since.
    if (shotStepped && !stillRunning && shot_ && shotSerial_ == steppedShot) {
        StopShot();
    }
    if (!changed) {
        watch_.Reset();
    } else {
        UpdateView();
    }
    return changed;
}

void CameraOperations::ApplyOrthoOnAligned(bool rotating) {
    const Vector3 a = parameters_.upAxis;
    const Vector3 b = parameters_.frontAxis;
    const Vector3 c = Cross(a, b);
    const Vector3 v = Normalized(frame_.eye - frame_.target);

    double epsilon = 0.0001;
    if (rotating) {
        epsilon = -0.0001;  // no view counts as aligned while rotating
    }
    if (parameters_.animateProjection && RunningShotIs(ShotKind::kViewAlign)) {
        epsilon = 0.01;
    }
    const double limit = 1.0 - epsilon;
    const bool aligned = limit <= std::fabs(Dot(v, a)) || limit <= std::fabs(Dot(v, b)) ||
                         limit <= std::fabs(Dot(v, c));
    frame_.projection = aligned ? kOrthographic : kPerspective;
}

bool CameraOperations::BlendProjection(bool moved) {
    if (!parameters_.animateProjection || RunningShotIs(ShotKind::kProjectionTransition)) {
        return false;
    }
    // A tick in which nothing else moved and no time passed finishes the blend at once.
    const bool settle = !moved && elapsed_ < 0.0001;
    if (frame_.projection == kOrthographic && frame_.projectionBlend < 1.0) {
        frame_.projectionBlend = std::min(frame_.projectionBlend + kBlendRate * elapsed_, 1.0);
        if (settle) {
            frame_.projectionBlend = 1.0;
        }
        return true;
    }
    if (frame_.projection == kPerspective && frame_.projectionBlend > 0.0) {
        frame_.projectionBlend = std::max(frame_.projectionBlend - kBlendRate * elapsed_, 0.0);
        if (settle) {
            frame_.projectionBlend = 0.0;
        }
        return true;
    }
    return false;
}

}  // namespace Navora
