// CameraOperations: bounds, pivot, axes, operation slots, shots and observers. Tick and the
// projection switching are in CameraOperationsTick.cpp; the view geometry (pivot into view,
// levelling, perspective switch, scene visibility) in CameraOperationsView.cpp.
#include "core/CameraOperations.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Navora {

namespace {

bool IsSlot(int index) { return index >= 0 && index < kOperationSlotCount; }

}  // namespace

CameraOperations::CameraOperations() : factory_(BuiltinMotionFactory()) {
    frame_.projectionBlend = -1.0;
    watch_.Reset();
}

CameraOperations::~CameraOperations() = default;

// ---- bounds, pivot, axes ----

void CameraOperations::SetFocusBounds(double radius, Vector3 center) {
    parameters_.focusRadius = radius <= 0.0 ? parameters_.sceneRadius : radius;
    parameters_.focusCenter = center;
}

void CameraOperations::ResetFocusBounds() {
    parameters_.focusRadius = parameters_.homeRadius;
    parameters_.focusCenter = parameters_.homeCenter;
}

void CameraOperations::SetHomeBounds(double radius, Vector3 center) {
    parameters_.homeRadius = radius <= 0.0 ? parameters_.sceneRadius : radius;
    parameters_.homeCenter = center;
}

void CameraOperations::ResetHomeBounds() {
    parameters_.homeRadius = parameters_.sceneRadius;
    parameters_.homeCenter = parameters_.sceneCenter;
}

bool CameraOperations::HasPivot() const { return pivotSet_; }

void CameraOperations::SetPivot(double radius, Vector3 point) {
    pivotSet_ = true;
    parameters_.pivotRadius = radius <= 0.0 ? parameters_.sceneRadius : radius;
    parameters_.pivotPoint = point;
    if (parameters_.pivotAtBoundsCenter) {
        CameraFrame f;
        GetCamera(f);
        f.pivot = point;
        SetCamera(f);
    }
}

void CameraOperations::ClearPivot() {
    pivotSet_ = false;
    parameters_.pivotRadius = 0.0;
    parameters_.pivotPoint = Vector3{};
}

Vector3& CameraOperations::GetUpAxis(Vector3& out) const {
    out = parameters_.useModelAxes ? parameters_.upAxis : parameters_.defaultUpAxis;
    return out;
}

Vector3& CameraOperations::GetFrontAxis(Vector3& out) const {
    out = parameters_.useModelAxes ? parameters_.frontAxis : parameters_.defaultFrontAxis;
    return out;
}

// ---- operation slots ----

bool CameraOperations::BeginOperation(int index, int x, int y) {
    if (!IsSlot(index) || !factory_.operations[index]) {
        return false;
    }
    std::unique_ptr<Operation> operation = factory_.operations[index]();
    if (!operation) {
        return false;
    }
    // An earlier occupant of the slot is deleted here rather than lost.
    operations_[index] = std::move(operation);
    GetCamera(frame_);
    operations_[index]->Begin(x, y, this);
    NotifyObservers([&](CameraOperationObserver& o) { o.OnOperationStarted(index, frame_); });
    UpdateView();
    return true;
}

bool CameraOperations::EndOperation(int index) {
    if (index == kAllOperations) {
        for (int i = 0; i < kOperationSlotCount; ++i) {
            EndOperation(i);
        }
        return true;
    }
    if (!IsSlot(index)) {
        return false;
    }
    if (!operations_[index]) {
        return true;
    }
    operations_[index].reset();
    NotifyObservers([&](CameraOperationObserver& o) { o.OnOperationEnded(index); });
    UpdateView();
    return true;
}

bool CameraOperations::SetOperationKey(int keyKind, bool down, int index) {
    return ForEachOperationIn(index, [&](Operation& op) { op.SetKey(keyKind, down); });
}

bool CameraOperations::SetOperationCursor(int x, int y, int index) {
    return ForEachOperationIn(index, [&](Operation& op) { op.SetCursor(x, y); });
}

bool CameraOperations::IsOperationActive(int index) const {
    if (index == kAllOperations) {
        return std::any_of(operations_.begin(), operations_.end(),
                           [](const std::unique_ptr<Operation>& op) { return op != nullptr; });
    }
    return IsSlot(index) && operations_[index] != nullptr;
}

Operation* CameraOperations::GetOperation(int index) const {
    return IsSlot(index) ? operations_[index].get() : nullptr;
}

// ---- shots ----

template <class Record>
bool CameraOperations::PlayShot(const MotionFactory::ShotCreator<Record>& creator,
                                const Record& record) {
    if (!creator) {
        return false;
    }
    return StartShot(creator(record));
}

bool CameraOperations::PlayLookAtShot(const LookAtShotParameters& p) { return PlayShot(factory_.lookAt, p); }
bool CameraOperations::PlayZoomRectShot(const PanZoomShotParameters& p) { return PlayShot(factory_.zoomRect, p); }
bool CameraOperations::PlayProjectionTransitionShot(const ProjectionTransitionShotParameters& p) {
    return PlayShot(factory_.projectionTransition, p);
}
bool CameraOperations::PlayPanZoomShot(const PanZoomShotParameters& p) { return PlayShot(factory_.panZoom, p); }
bool CameraOperations::PlayCenterShot(const CenterShotParameters& p) { return PlayShot(factory_.center, p); }
bool CameraOperations::PlayKeyframeShot(const KeyframeShotParameters& p) { return PlayShot(factory_.keyframe, p); }
bool CameraOperations::PlayTransitionShot(const TransitionShotParameters& p) {
    return PlayShot(factory_.transition, p);
}
bool CameraOperations::PlayClosestViewAlignShot(const ClosestViewAlignShotParameters& p) {
    return PlayShot(factory_.closestViewAlign, p);
}
bool CameraOperations::PlayViewAlignShot(const ViewAlignShotParameters& p) {
    return PlayShot(factory_.viewAlign, p);
}
bool CameraOperations::PlayLookShot(const LookShotParameters& p) { return PlayShot(factory_.look, p); }
bool CameraOperations::PlaySpinShot(const SpinShotParameters& p) { return PlayShot(factory_.spin, p); }
bool CameraOperations::PlayCraneShot(const CraneShotParameters& p) { return PlayShot(factory_.crane, p); }
bool CameraOperations::PlayOrbitShot(const OrbitShotParameters& p) { return PlayShot(factory_.orbit, p); }
bool CameraOperations::PlayZoomShot(const ZoomShotParameters& p) { return PlayShot(factory_.zoom, p); }
bool CameraOperations::PlayTrackShot(const TrackShotParameters& p) { return PlayShot(factory_.track, p); }

bool CameraOperations::StartShot(std::unique_ptr<Shot> shot) {
    if (!shot) {
        return false;
    }
    StopShot();
    GetCamera(frame_);
    shot->Begin(this);
    shot_ = std::move(shot);
    ++shotSerial_;
    shotObserver_ = nullptr;
    OnShotStarted(shot_.get());
    UpdateView();
    return true;
}

bool CameraOperations::StopShot() {
    if (!shot_) {
        return true;
    }
    const uint64_t serial = shotSerial_;
    // The observer is forgotten before it is told, so that it may start the next shot.
    if (ShotObserver* observer = std::exchange(shotObserver_, nullptr)) {
        observer->OnShotFinished(shot_.get(), frame_);
        if (!shot_ || shotSerial_ != serial) {
            return true;  // the observer ended this shot itself, or started another one
        }
    }
    std::unique_ptr<Shot> ending = std::move(shot_);
    OnShotEnded(ending.get());
    return true;
}

bool CameraOperations::StepShot(double seconds) {
    if (!shot_) {
        return false;
    }
    GetCamera(frame_);
    const CameraFrame before = frame_;
    if (shot_->Update(seconds, frame_) && !CamerasEqual(frame_, before)) {
        SetCamera(frame_);
        UpdateView();
    }
    return true;
}

bool CameraOperations::IsShotActive() const { return shot_ != nullptr; }

Shot* CameraOperations::GetShot() const { return shot_.get(); }

bool CameraOperations::SetShotObserver(ShotObserver* observer) {
    if (!shot_ || observer == nullptr) {
        return false;
    }
    shotObserver_ = observer;
    return true;
}

// ---- parameters, frame, comparison, observers ----

ApplicationParameters& CameraOperations::GetParameters() { return parameters_; }

const ApplicationParameters& CameraOperations::GetParametersConst() const { return parameters_; }

CameraFrame& CameraOperations::GetCameraFrame() { return frame_; }

bool CameraOperations::CamerasEqual(const CameraFrame& a, const CameraFrame& b) const {
    constexpr double kTolerance = 0.0001;
    if (LengthSquared(a.eye - b.eye) > kTolerance || LengthSquared(a.target - b.target) > kTolerance ||
        LengthSquared(a.up - b.up) > kTolerance || LengthSquared(a.pivot - b.pivot) > kTolerance) {
        return false;
    }
    if (std::fabs(a.halfAngleX - b.halfAngleX) > kTolerance ||
        std::fabs(a.halfAngleY - b.halfAngleY) > kTolerance ||
        std::fabs(a.fieldWidth - b.fieldWidth) > kTolerance ||
        std::fabs(a.fieldHeight - b.fieldHeight) > kTolerance) {
        return false;
    }
    return a.projection == b.projection && a.projectionBlend == b.projectionBlend;
}

void CameraOperations::RegisterObserver(CameraOperationObserver* observer) {
    if (observer != nullptr) {
        observers_.push_back(observer);
    }
}

void CameraOperations::UnregisterObserver(CameraOperationObserver* observer) {
    if (observer != nullptr) {
        std::erase(observers_, observer);
    }
}

}  // namespace Navora
