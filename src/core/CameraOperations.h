// CameraOperations: the one object through which everything in the library moves the camera.
//
// It keeps the library's picture of the host camera (a CameraFrame), the ApplicationParameters,
// ten operation slots indexed by OperationKind and at most one running shot. A host binding
// derives from it and supplies the six host operations; the engine then calls Tick once per
// frame:
//
//   class HostCamera : public Navora::CameraOperations { /* SetCamera, GetCamera, ... */ };
//   HostCamera camera;
//   camera.BeginOperation(Navora::kOrbitOperation, x, y);   // a drag starts
//   camera.SetOperationCursor(x2, y2, Navora::kOrbitOperation);
//   camera.Tick();            // every frame: operations and shot move the frame; the host
//                             // camera is written only when the frame changed
//   camera.EndOperation(Navora::kOrbitOperation);
//
// Slot indices: 0..9 are operation kinds, 11 stands for "every slot" where a call accepts it,
// anything else is refused with false. The virtual operations below are in slot order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ApplicationParameters.h"
#include "core/CameraFrame.h"
#include "core/CameraOperationObserver.h"
#include "core/MotionFactory.h"
#include "core/Operation.h"
#include "core/Shot.h"
#include "core/ShotObserver.h"
#include "core/ShotParameters.h"
#include "core/Stopwatch.h"
#include "core/Vector3.h"

namespace Navora {

class CameraOperations {
public:
    // Default parameters; cached frame zero with projectionBlend -1 until the first GetCamera;
    // stopwatch reset; no operations, shot or observers; no pivot. The motion factory holds
    // the library's built-in operation and shot classes.
    CameraOperations();
    virtual ~CameraOperations();  // slot 0
    CameraOperations(const CameraOperations&) = delete;
    CameraOperations& operator=(const CameraOperations&) = delete;

    // 1-3 (host): write the frame to the host camera; read the host camera; ask for a redraw.
    virtual void SetCamera(const CameraFrame& frame) = 0;
    virtual void GetCamera(CameraFrame& frame) = 0;
    virtual void UpdateView() = 0;

    // 4-7: focus and home spheres. A radius of 0 or less means sceneRadius.
    virtual void SetFocusBounds(double radius, Vector3 center);
    virtual void ResetFocusBounds();  // focus sphere := home sphere
    virtual void SetHomeBounds(double radius, Vector3 center);
    virtual void ResetHomeBounds();  // home sphere := scene sphere

    // 8-10: the pivot. SetPivot stores it (radius <= 0 means sceneRadius) and, with
    // pivotAtBoundsCenter, also moves the camera's pivot there.
    virtual bool HasPivot() const;
    virtual void SetPivot(double radius, Vector3 point);
    virtual void ClearPivot();

    // 11-12: the axes in effect (the model pair with useModelAxes, else the default pair).
    virtual Vector3& GetUpAxis(Vector3& out) const;
    virtual Vector3& GetFrontAxis(Vector3& out) const;

    // 13: once per frame: applies the operations (in kind order) and the shot with the time
    // since the last tick, switches orthographic/perspective, writes the camera when the frame
    // changed. True when anything moved.
    virtual bool Tick();
    // 14: creates the operation of kind `index` (0..9) and begins it at (x, y), view pixels
    // with y downwards. False for another index or when no class exists for the kind.
    virtual bool BeginOperation(int index, int x, int y);
    // 15: ends the operation in slot `index` (11: every slot). False outside 0..9 and 11;
    // true without effect for an empty slot.
    virtual bool EndOperation(int index);
    // 16: passes the state of modifier key `keyKind` (3 Up, 4 Down; others ignored) to slot
    // `index` (11: every slot). False outside 0..9 and 11.
    virtual bool SetOperationKey(int keyKind, bool down, int index);
    // 17: stores the cursor in slot `index` (11: every slot). False outside 0..9 and 11.
    virtual bool SetOperationCursor(int x, int y, int index);

    // 18-32: create the shot of the kind, copy the record into it and start it (StartShot).
    // False when no class exists for the kind.
    virtual bool PlayLookAtShot(const LookAtShotParameters& p);
    virtual bool PlayZoomRectShot(const PanZoomShotParameters& p);
    virtual bool PlayProjectionTransitionShot(const ProjectionTransitionShotParameters& p);
    virtual bool PlayPanZoomShot(const PanZoomShotParameters& p);
    virtual bool PlayCenterShot(const CenterShotParameters& p);
    virtual bool PlayKeyframeShot(const KeyframeShotParameters& p);
    virtual bool PlayTransitionShot(const TransitionShotParameters& p);
    virtual bool PlayClosestViewAlignShot(const ClosestViewAlignShotParameters& p);
    virtual bool PlayViewAlignShot(const ViewAlignShotParameters& p);
    virtual bool PlayLookShot(const LookShotParameters& p);
    virtual bool PlaySpinShot(const SpinShotParameters& p);
    virtual bool PlayCraneShot(const CraneShotParameters& p);
    virtual bool PlayOrbitShot(const OrbitShotParameters& p);
    virtual bool PlayZoomShot(const ZoomShotParameters& p);
    virtual bool PlayTrackShot(const TrackShotParameters& p);

    // 33: ends the running shot (telling its observer, then the host) and deletes it. True.
    virtual bool StopShot();
    // 34: advances the running shot by `seconds` at once (starting it part-way); writes the
    // camera when the shot still runs and the frame changed. False without a shot.
    virtual bool StepShot(double seconds);
    // 35: slot `index` (0..9) occupied, or any slot for 11; false for other indices.
    virtual bool IsOperationActive(int index) const;
    // 36
    virtual bool IsShotActive() const;
    // 37: the operation in slot `index`; null when empty or outside 0..9.
    virtual Operation* GetOperation(int index) const;
    // 38: the running shot or null.
    virtual Shot* GetShot() const;
    // 39: only while a shot runs and for a non-null observer (not owned): stores it. The
    // observer is told once when that shot ends and then forgotten.
    virtual bool SetShotObserver(ShotObserver* observer);
    // 40-41: the one parameter record (the same object).
    virtual ApplicationParameters& GetParameters();
    virtual const ApplicationParameters& GetParametersConst() const;
    // 42: the cached frame: the camera as of the last GetCamera or Tick.
    virtual CameraFrame& GetCameraFrame();
    // 43 (host): whether two frames show the same view. CameraOperations::CamerasEqual is the
    // library's own comparison, which a host may call or replace: vectors equal within a
    // squared distance of 0.0001, angles and fields within 0.0001, projection equal, blend
    // exactly equal.
    virtual bool CamerasEqual(const CameraFrame& a, const CameraFrame& b) const = 0;
    // 44-45: observers (not owned), called in registration order. Null is ignored;
    // Unregister removes every entry equal to the observer.
    virtual void RegisterObserver(CameraOperationObserver* observer);
    virtual void UnregisterObserver(CameraOperationObserver* observer);
    // 46: when the pivot is outside the view (or behind the eye), moves it onto the view axis
    // at its depth and re-aims the target toward the focus centre. True when it moved.
    virtual bool BringPivotIntoView();
    // 47: removes the camera's roll about the up axis with a transition shot of `seconds`.
    // False when the camera is level, rolled by 90 degrees or looks along the up axis.
    virtual bool LevelCamera(double seconds);
    // 48: makes the camera perspective (blended when animateProjection is set) and clears
    // orthoOnAligned. False when allowPerspectiveSwitch is clear and a switch is needed.
    virtual bool SwitchToPerspective();
    // 49: whether the scene sphere lies wholly outside the view volume of `frame` (near and
    // side planes; there is no far plane).
    virtual bool IsSceneOutsideView(const CameraFrame& frame) const;
    // 50-51 (host): a shot became the running shot; a shot ends, before it is deleted.
    virtual void OnShotStarted(Shot* shot) = 0;
    virtual void OnShotEnded(Shot* shot) = 0;

    // Ends any running shot, reads the camera, begins `shot` and makes it the running shot
    // (with no observer), tells the host and asks for a redraw. False for a null shot.
    bool StartShot(std::unique_ptr<Shot> shot);

    // The stopwatch that measures the time between ticks, and the elapsed time of the
    // current tick in seconds.
    Stopwatch& GetStopwatch() { return stopwatch; }
    double GetElapsed() const { return elapsed; }

    // Where operations and shots come from; replace entries to add or stand in classes.
    MotionFactory& GetMotionFactory() { return factory; }

private:
    template <class Record>
    bool PlayShot(const MotionFactory::ShotCreator<Record>& creator, const Record& record);
    // Tells every observer in registration order, from a copy of the list, so that an observer
    // may register or unregister observers while it is told.
    template <class Call>
    void NotifyObservers(Call call) {
        const std::vector<CameraOperationObserver*> toTell = observers;
        for (CameraOperationObserver* observer : toTell) {
            call(*observer);
        }
    }
    // Calls `call` for the operation in slot `index`, or in every occupied slot for 11. False
    // for an index outside 0..9 and 11.
    template <class Call>
    bool ForEachOperationIn(int index, Call call) {
        if (index != kAllOperations && (index < 0 || index >= kOperationSlotCount)) {
            return false;
        }
        for (int i = 0; i < kOperationSlotCount; ++i) {
            if ((index == kAllOperations || i == index) && operationSlots[i]) {
                call(*operationSlots[i]);
            }
        }
        return true;
    }
    bool RunningShotIs(ShotKind kind) const { return runningShot != nullptr && runningShot->Kind() == kind; }
    void ApplyOrthoOnAligned(bool rotating);
    bool BlendProjection(bool moved);

    CameraFrame cachedFrame;  // the frame the operations and shots move
    ApplicationParameters parameters;
    std::array<std::unique_ptr<Operation>, kOperationSlotCount> operationSlots;  // owned; null when empty
    std::unique_ptr<Shot> runningShot;                // owned; null when no shot runs
    ShotObserver* shotObserver = nullptr;             // not owned
    Stopwatch stopwatch;                              // the time between ticks
    double elapsed = 0.0;                             // seconds, the elapsed time of the current tick
    std::vector<CameraOperationObserver*> observers;  // not owned
    bool pivotSet = false;
    MotionFactory factory;
    uint64_t shotSerial = 0;  // counts StartShot calls, so a replaced shot is recognised
};

}  // namespace Navora
