// CameraOperationsImpl: CameraOperations bound to the host's view and its camera record.
//
// It converts between CameraFrame and Q3DCamera, writes the camera through IHostView, keeps
// the pivot the host camera cannot hold, keeps the eye from reaching the target, and tells
// the host when shots run and when the window must be repainted. The engine owns it:
//
//   CameraOperationsImpl camera(&engine);   // engine: not owned
//   camera.SetHost(&view);                  // on attach
//   camera.Tick();                          // every frame
//   if (camera.WasRedrawRequested() || camera.WasCameraWritten()) { /* redraw widgets */ }
//   camera.EndFrame(full, hostArg);
//   camera.ClearFrameFlags();
//
// Without a host every operation returns without effect.
#pragma once

#include "core/BindingEngine.h"
#include "core/CameraFrame.h"
#include "core/CameraOperations.h"
#include "core/Vector3.h"
#include "navora/IHostView.h"
#include "navora/Q3DCamera.h"

namespace Navora {

class CameraOperationsImpl : public CameraOperations {
public:
    // The closest a perspective eye may come to its target, as a fraction of focusRadius.
    static constexpr double kMinimumDistanceFactor = 0.0025;
    // Writes with the eye closer to the target than this are dropped (world units).
    static constexpr double kEyeOnTarget = 0.0001;
    // Half angles above 89.99 + 0.001 degrees read from the host are held at this.
    static constexpr double kMaxHalfAngleX = 89.999;

    // `engine` (not owned, may be null) is told to invalidate before every camera write.
    explicit CameraOperationsImpl(BindingEngine* engine) : engine(engine) {}

    // The six host operations.
    // Writes `frame` to the host camera. Perspective writes keep the eye at least
    // focusRadius * 0.0025 from the target (moving the target out; during a shot dropping
    // the write, with a larger limit when the host asks for it). Writes with the eye on the
    // target, or with values that are not finite numbers, are dropped.
    void SetCamera(const CameraFrame& frame) override;
    // Reads the host camera into `frame` (perspective while the fly operation runs).
    void GetCamera(CameraFrame& frame) override;
    // Asks the host window to repaint unless updates are suspended.
    void UpdateView() override;
    // Every vector component and the angles and fields compared in single precision, equal
    // within 0.00001; projections equal; blends exactly equal.
    bool CamerasEqual(const CameraFrame& a, const CameraFrame& b) const override;
    // Tell the host a shot runs (SetBusy true) or has ended (SetBusy false).
    void OnShotStarted(Shot* shot) override;
    void OnShotEnded(Shot* shot) override;

    // The host's view (not owned; null detaches).
    void SetHost(IHostView* host) { hostView = host; }
    IHostView* GetHost() const { return hostView; }
    // The pivot kept beside the host camera; every read frame carries it.
    void SetStoredPivot(Vector3 pivot) { storedPivot = pivot; }
    Vector3 GetStoredPivot() const { return storedPivot; }
    // True while the binding writes the host camera, so that host callbacks can tell the
    // library's own writes apart. The host may also set it.
    void SetSettingHostCamera(bool setting) { settingHostCamera = setting; }
    bool IsSettingHostCamera() const { return settingHostCamera; }
    // A flag the host keeps here; the library does not read it.
    void SetBindingFlag(bool flag) { bindingFlag = flag; }
    bool GetBindingFlag() const { return bindingFlag; }
    // Between OnShotStarted and OnShotEnded.
    bool IsShotRunning() const { return shotRunning; }

    // Per-frame flags: the host camera was written; a repaint was requested.
    bool WasCameraWritten() const { return cameraWrittenThisFrame; }
    bool WasRedrawRequested() const { return redrawRequested; }
    // Passes the end of the frame on to the host.
    void EndFrame(bool full, int hostArg);
    void ClearFrameFlags() { cameraWrittenThisFrame = redrawRequested = false; }

    // While set, UpdateView repaints nothing; clearing it repaints once.
    void SetUpdatesSuspended(bool suspended);
    bool AreUpdatesSuspended() const { return updatesSuspended; }

    // While the look operation runs: makes the host camera perspective, and has the host
    // window handle a mouse move at the cursor unless a move from the user is waiting.
    void ForcePerspectiveForLook();

    // Converts a host camera record to `frame`: the vectors, the projection (record 0
    // orthographic is frame 1), the half angles from the field, and the field widened to the
    // window's aspect. The pivot is the stored pivot; projectionBlend is left as it was. A
    // record with values that are not finite numbers leaves `frame` unchanged and returns
    // false.
    bool ToFrame(const Q3DCamera& camera, CameraFrame& frame);

private:
    // The host's window, or null (also without a host).
    NavoraWindow* HostWindow() const;

    Vector3 storedPivot;              // the pivot of the last written frame
    IHostView* hostView = nullptr;    // not owned; null until the engine attaches
    BindingEngine* engine = nullptr;  // not owned
    bool bindingFlag = false;
    bool settingHostCamera = false;
    bool shotRunning = false;
    bool cameraWrittenThisFrame = false;
    bool redrawRequested = false;
    bool updatesSuspended = false;
};

}  // namespace Navora
