// CameraOperations: bounds, pivot, axes, operation slots, shots and observers. Tick and the
// projection switching are in CameraOperationsTick.cpp; the view geometry (pivot into view,
// levelling, perspective switch, scene visibility) in CameraOperationsView.cpp.
#include "core/CameraOperations.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Navora {

namespace {

// Guards the indexing of operationSlots and the factory's creator table.
bool IsSlot(int index) { return index >= 0 && index < kOperationSlotCount; }

}  // namespace

// A blend of -1 lies outside the range 0 to 1, so CamerasEqual cannot take the still unread
// cachedFrame for a frame with a valid blend.
CameraOperations::CameraOperations() : factory(BuiltinMotionFactory()) {
    cachedFrame.projectionBlend = -1.0;
    stopwatch.Reset();
}

CameraOperations::~CameraOperations() = default;

// ---- bounds, pivot, axes ----

void CameraOperations::SetFocusBounds(double radius, Vector3 center) {
    // A radius of zero or less selects the scene radius of this moment. It is copied, so a later
    // change of sceneRadius does not reach the focus sphere. The centre is taken as given in
    // either case.
    parameters.focusRadius = radius <= 0.0 ? parameters.sceneRadius : radius;
    parameters.focusCenter = center;
}

// Focus falls back to the home sphere and ResetHomeBounds falls back to the scene sphere. To bring
// both back to the scene, reset home first; otherwise focus picks up the old home values.
void CameraOperations::ResetFocusBounds() {
    parameters.focusRadius = parameters.homeRadius;
    parameters.focusCenter = parameters.homeCenter;
}

void CameraOperations::SetHomeBounds(double radius, Vector3 center) {
    parameters.homeRadius = radius <= 0.0 ? parameters.sceneRadius : radius;
    parameters.homeCenter = center;
}

void CameraOperations::ResetHomeBounds() {
    parameters.homeRadius = parameters.sceneRadius;
    parameters.homeCenter = parameters.sceneCenter;
}

// A separate flag answers this, since pivotRadius and pivotPoint hold values even when no pivot is
// set.
bool CameraOperations::HasPivot() const { return pivotSet; }

void CameraOperations::SetPivot(double radius, Vector3 point) {
    pivotSet = true;
    parameters.pivotRadius = radius <= 0.0 ? parameters.sceneRadius : radius;
    parameters.pivotPoint = point;
    // The camera is read, changed in its pivot alone and written back, so eye, target and
    // projection stay as they were. With the option clear, the point is only recorded in the
    // parameters.
    if (parameters.pivotAtBoundsCenter) {
        CameraFrame f;
        GetCamera(f);
        f.pivot = point;
        SetCamera(f);
    }
}

// Only the recorded pivot is dropped; the pivot in the camera itself stays where SetPivot may have
// put it.
void CameraOperations::ClearPivot() {
    pivotSet = false;
    parameters.pivotRadius = 0.0;
    parameters.pivotPoint = Vector3{};
}

// Fills the caller's vector and returns a reference to that same vector, so that the call can be
// used inside an expression. The result is a copy: changing it does not change the parameters.
Vector3& CameraOperations::GetUpAxis(Vector3& out) const {
    out = parameters.useModelAxes ? parameters.upAxis : parameters.defaultUpAxis;
    return out;
}

Vector3& CameraOperations::GetFrontAxis(Vector3& out) const {
    out = parameters.useModelAxes ? parameters.frontAxis : parameters.defaultFrontAxis;
    return out;
}

// ---- operation slots ----

bool CameraOperations::BeginOperation(int index, int x, int y) {
    if (!IsSlot(index) || !factory.operations[index]) {
        return false;
    }
    // The new operation is made before the slot is touched, so a creator that returns null leaves
    // the present occupant running.
    std::unique_ptr<Operation> operation = factory.operations[index]();
    if (!operation) {
        return false;
    }
    // An earlier occupant of the slot is deleted here rather than lost.
    operationSlots[index] = std::move(operation);
    // Read before Begin because cachedFrame is what GetCameraFrame hands out and what the
    // observers are given below. The slot is already filled, so GetOperation finds the operation
    // during Begin.
    GetCamera(cachedFrame);
    operationSlots[index]->Begin(x, y, this);
    NotifyObservers([&](CameraOperationObserver& o) { o.OnOperationStarted(index, cachedFrame); });
    UpdateView();
    return true;
}

bool CameraOperations::EndOperation(int index) {
    // Tested before IsSlot because it stands for the whole array. The recursion passes over empty
    // slots without notifying anyone.
    if (index == kAllOperations) {
        for (int i = 0; i < kOperationSlotCount; ++i) {
            EndOperation(i);
        }
        return true;
    }
    if (!IsSlot(index)) {
        return false;
    }
    // Ending an operation that is not running counts as success; only an index outside the slots
    // gives false.
    if (!operationSlots[index]) {
        return true;
    }
    // The slot is emptied before the observers are told, so IsOperationActive already answers
    // false for it inside OnOperationEnded.
    operationSlots[index].reset();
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
        return std::any_of(operationSlots.begin(), operationSlots.end(),
                           [](const std::unique_ptr<Operation>& op) { return op != nullptr; });
    }
    return IsSlot(index) && operationSlots[index] != nullptr;
}

Operation* CameraOperations::GetOperation(int index) const {
    return IsSlot(index) ? operationSlots[index].get() : nullptr;
}

// ---- shots ----

template <class Record>
bool CameraOperations::PlayShot(const MotionFactory::ShotCreator<Record>& creator,
                                const Record& record) {
    // A factory without a creator for this kind of shot gives false, and a shot that is already
    // running goes on.
    if (!creator) {
        return false;
    }
    return StartShot(creator(record));
}

bool CameraOperations::PlayLookAtShot(const LookAtShotParameters& p) { return PlayShot(factory.lookAt, p); }
bool CameraOperations::PlayZoomRectShot(const PanZoomShotParameters& p) { return PlayShot(factory.zoomRect, p); }
bool CameraOperations::PlayProjectionTransitionShot(const ProjectionTransitionShotParameters& p) {
    return PlayShot(factory.projectionTransition, p);
}
bool CameraOperations::PlayPanZoomShot(const PanZoomShotParameters& p) { return PlayShot(factory.panZoom, p); }
bool CameraOperations::PlayCenterShot(const CenterShotParameters& p) { return PlayShot(factory.center, p); }
bool CameraOperations::PlayKeyframeShot(const KeyframeShotParameters& p) { return PlayShot(factory.keyframe, p); }
bool CameraOperations::PlayTransitionShot(const TransitionShotParameters& p) {
    return PlayShot(factory.transition, p);
}
bool CameraOperations::PlayClosestViewAlignShot(const ClosestViewAlignShotParameters& p) {
    return PlayShot(factory.closestViewAlign, p);
}
bool CameraOperations::PlayViewAlignShot(const ViewAlignShotParameters& p) {
    return PlayShot(factory.viewAlign, p);
}
bool CameraOperations::PlayLookShot(const LookShotParameters& p) { return PlayShot(factory.look, p); }
bool CameraOperations::PlaySpinShot(const SpinShotParameters& p) { return PlayShot(factory.spin, p); }
bool CameraOperations::PlayCraneShot(const CraneShotParameters& p) { return PlayShot(factory.crane, p); }
bool CameraOperations::PlayOrbitShot(const OrbitShotParameters& p) { return PlayShot(factory.orbit, p); }
bool CameraOperations::PlayZoomShot(const ZoomShotParameters& p) { return PlayShot(factory.zoom, p); }
bool CameraOperations::PlayTrackShot(const TrackShotParameters& p) { return PlayShot(factory.track, p); }

// Takes ownership of the shot. A null shot is refused before StopShot, so a failed creation does
// not end the shot in progress.
bool CameraOperations::StartShot(std::unique_ptr<Shot> shot) {
    if (!shot) {
        return false;
    }
    StopShot();
    // Read after StopShot, because the finished shot's observer may have moved the camera.
    GetCamera(cachedFrame);
    shot->Begin(this);
    runningShot = std::move(shot);
    ++shotSerial;
    // An observer belongs to one shot only, so SetShotObserver has to be called after the Play
    // call, not before it.
    shotObserver = nullptr;
    OnShotStarted(runningShot.get());
    UpdateView();
    return true;
}

bool CameraOperations::StopShot() {
    if (!runningShot) {
        return true;
    }
    // The serial tells shots apart where the pointer could not, since a new shot may be allocated
    // at the address of the old one. If it was 7 and the observer starts another shot, it is now
    // 8, and the code below leaves that new shot alone.
    const uint64_t serial = shotSerial;
    // The observer is forgotten before it is told, so that it may start the next shot.
    if (ShotObserver* observer = std::exchange(shotObserver, nullptr)) {
        observer->OnShotFinished(runningShot.get(), cachedFrame);
        if (!runningShot || shotSerial != serial) {
            return true;  // the observer ended this shot itself, or started another one
        }
    }
    // Moving the shot into a local makes IsShotActive false while OnShotEnded runs, yet keeps the
    // object alive until this method returns.
    std::unique_ptr<Shot> ending = std::move(runningShot);
    OnShotEnded(ending.get());
    return true;
}

bool CameraOperations::StepShot(double seconds) {
    if (!runningShot) {
        return false;
    }
    GetCamera(cachedFrame);
    // Update changes cachedFrame in place, so a copy is needed to see whether the camera moved. A
    // step within the tolerance of CamerasEqual causes no camera write and no UpdateView; the
    // result is still true because a shot is running.
    const CameraFrame before = cachedFrame;
    if (runningShot->Update(seconds, cachedFrame) && !CamerasEqual(cachedFrame, before)) {
        SetCamera(cachedFrame);
        UpdateView();
    }
    return true;
}

bool CameraOperations::IsShotActive() const { return runningShot != nullptr; }

Shot* CameraOperations::GetShot() const { return runningShot.get(); }

bool CameraOperations::SetShotObserver(ShotObserver* observer) {
    // Without a running shot there is nothing to observe. Null is refused too, so this call can
    // replace an observer but not remove it.
    if (!runningShot || observer == nullptr) {
        return false;
    }
    shotObserver = observer;
    return true;
}

// ---- parameters, frame, comparison, observers ----

ApplicationParameters& CameraOperations::GetParameters() { return parameters; }

const ApplicationParameters& CameraOperations::GetParametersConst() const { return parameters; }

// Returns the cache itself, without reading the camera. It is as fresh as the last GetCamera or
// shot step that filled it, and a caller's change to it is kept.
CameraFrame& CameraOperations::GetCameraFrame() { return cachedFrame; }

// Points are compared by squared distance, so 0.0001 allows 0.01 world units: an eye moved by
// 0.005 gives 0.000025 and counts as equal. Angles and field sizes are compared directly against
// 0.0001. Projection and blend must match exactly, and orthoOnAligned is not compared.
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

// The pointer is stored without taking ownership and without a check for duplicates.
void CameraOperations::RegisterObserver(CameraOperationObserver* observer) {
    if (observer != nullptr) {
        observers.push_back(observer);
    }
}

void CameraOperations::UnregisterObserver(CameraOperationObserver* observer) {
    if (observer != nullptr) {
        // Removes every entry equal to the pointer, so one call undoes repeated registrations; an
        // unknown observer changes nothing.
        std::erase(observers, observer);
    }
}

}  // namespace Navora
