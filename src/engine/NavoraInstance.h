// NavoraInstance: the engine behind INavoraEngine and INavoraEngineAdapter. It owns the host
// camera binding, the renderer, the view manager, the cube and wheel widgets and the trigger
// registry; it flips the host's y-down positions to view pixels (origin bottom left), maps
// virtual keys to key indices and turns handled events into redraws.
//
//   NavoraInstance engine(parts);      // or NavoraEngine::CreateInstance for the host
//   engine.Attach(&view, driver, key, notify);
//   engine.SetViewSize(800, 600);
//   engine.OnLButtonDown(x, y);        // y down; the view manager gets (x, 600 - y)
//   engine.Update(0, false, 0);        // every frame
//   engine.Detach();
//
// Sections: [INavoraEngine, slot order] [INavoraEngineAdapter] [internals] [state]. The
// operations are defined in NavoraInstance.cpp (lifecycle, frames, widgets and settings),
// NavoraInstanceInput.cpp (mouse and keys) and NavoraInstanceCamera.cpp (camera moves).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BindingEngine.h"
#include "core/CameraFrame.h"
#include "core/CameraOperationsImpl.h"
#include "core/NavKey.h"
#include "core/Vector3.h"
#include "engine/EngineParts.h"
#include "navora/INavoraEngine.h"

namespace Navora {

class EngineNavigationBar;
class EngineStoryboard;

// OnKeyDown flags bit 14: the key is repeating.
inline constexpr int kKeyRepeatFlag = 0x4000;
// redrawFlags bits.
inline constexpr int kRedrawWidgets = 1;
inline constexpr int kRedrawFull = 2;

class NavoraInstance final : public virtual NavoraEngine, public BindingEngine, public RendererEngine {
public:
    // Builds the camera binding and the key map and installs the document axes. The count
    // starts at 0; CreateInstance takes the first reference.
    explicit NavoraInstance(EngineParts parts = DefaultEngineParts());
    ~NavoraInstance() override;  // slot 0: the teardown, then the binding

    // [INavoraEngine, slot order]
    void Release() override;
    bool Attach(IHostView* host, int32_t driverKey, int32_t viewKey, INavoraHistoryNotify* historyNotify) override;
    void Detach() override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool OnRButtonDown(int x, int y) override;
    bool OnRButtonUp(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    bool SetViewSize(int width, int height) override;
    bool OnKeyDown(int virtualKey, int ignored, int flags) override;
    bool OnKeyUp(int virtualKey, int ignored, int flags) override;
    void Update(int flags, bool unsetRedraw, int hostArg) override;
    void CreateFacetor() override;
    void ShowHelmring(bool show, int kind) override;
    bool GetHelmringKind(int* out) override;
    void Reserved16(int, int) override {}
    void SetFacetorParams(const FacetorParams& params) override;
    void GetFacetorParams(FacetorParams& out) override;
    void SetHelmringParams(const CHelmringParams& params) override;
    void GetHelmringParams(CHelmringParams& out) override;
    bool GetHelmringPosition(int* x, int* y) override;
    void Reserved22(int, int) override {}
    void GetTrigger(int kind, INavoraTrigger** out) override;
    void SetHostUi(IHostUi* hostUi) override;
    bool IsSettingHostCamera() override;
    void OnSceneChanged() override;
    void RestoreRewindHistory() override;
    void SaveRewindHistory() override;
    void SetSettingHostCamera(bool setting) override;
    bool IsHelmringHidden() override { return helmringHidden; }
    bool WasHelmringKindGiven() override { return helmringKindGiven; }
    bool GetHostFlag() override { return hostFlag; }
    void SetHostFlag(bool flag) override { hostFlag = flag; }
    void TakeCursor() override;
    void SetUpAxis(const float axis[3]) override;
    void SetFrontAxis(const float axis[3]) override;
    void SetInvertZoom(bool invert) override;
    bool HasPivot() override;
    void UpdateFacetorFocus(bool redraw) override;
    bool IsFacetorOnFace() override;
    bool GetBindingFlag() override;
    void SetBindingFlag(bool flag) override;
    void LevelView() override;
    void LookAtPoint(const float point[3]) override;
    void TakeAxesFromView() override;
    void ResetAxes() override;
    bool AreAxesCustom() override { return axesDirty; }
    void StoreHomeView() override;
    void ZoomStep(bool zoomIn) override;
    void Invalidate() override;  // also the binding's request before every camera write
    void Invalidate2() override { Invalidate(); }
    void Paint() override;
    void SetPivotPoint(const float point[3]) override;
    void BeginRewindChange() override;
    void EndRewindChange() override;
    void SetRefreshPivotOnRelease(bool refresh) override { refreshPivotOnRelease = refresh; }

    // [INavoraEngineAdapter]
    void OnMouseWheel(float delta) override;
    void FitView() override;

    // [internals] The cube label the renderer draws (from the cube settings).
    void GetCubeLabel(std::wstring& label, bool& labelStyle) override;
    // The scene and cursor the next Attach's renderer works on (not owned).
    void SetPlatform(const HostPlatform& platform);
    // One reference more (CreateInstance takes the first); the count after it.
    int32_t AddReference();
    // The count went to 0: the engine is detached for good (see Release).
    bool IsReleased() const { return released; }
    // Frees every engine released to a count of 0 so far, each one made by CreateInstance.
    // Only for a process that holds no pointer to any of them any more (a test driver between
    // two runs); a host never calls it.
    static void FreeReleasedEngines();
    int32_t GetReferenceCount() const { return refCount.load(); }
    int GetRedrawFlags() const { return redrawFlags; }
    // The views SaveRewindHistory kept, as the bytes of a saved-history file, and setting them
    // from such a file for RestoreRewindHistory; a file that is not intact is refused (false)
    // and the kept views stay.
    const std::vector<uint8_t>& GetSavedHistory() const { return savedHistory; }
    bool SetSavedHistory(const std::vector<uint8_t>& bytes);
    // The wheel's camera history; null until the wheel exists.
    RewindHistory* GetHistory() const { return History(); }
    CameraOperationsImpl& GetCameraOperations() { return *cameraOps; }
    ViewManager* GetViewManager() const { return viewManager.get(); }
    Renderer* GetRenderer() const { return renderer.get(); }
    EngineFacetor* GetFacetorWidget() const { return facetor.get(); }
    EngineHelmring* GetHelmringWidget() const { return helmring.get(); }
    // The navigation bar a host asked for (NavoraAttachNavigationBar); null when there is none.
    EngineNavigationBar* GetNavigationBar() const { return navigationBar.get(); }
    // Replaces the bar with a new one docked so; false without a view manager and renderer.
    bool AttachNavigationBar(int dock);
    void DetachNavigationBar();
    // The storyboard a host asked for (NavoraAttachStoryboard, or the bar's storyboard button);
    // null when there is none.
    EngineStoryboard* GetStoryboard() const { return storyboard.get(); }
    // Makes the storyboard when there is none (its strip hidden); false without a view manager
    // and renderer.
    bool AttachStoryboard();
    void DetachStoryboard();
    // Shows or hides the strip, making the storyboard first when needed.
    bool ShowStoryboard(bool show);
    IHostView* GetHost() const { return host; }

private:
    // What the host answers to a bounds query.
    struct HostBounds {
        int status = -1;
        Vector3 center;
        double radius = 0.0;
        bool found = false;
        bool usable = false;  // status 0, found, and every value a finite number
    };
    // The position the mouse was last seen at, and the view window on the screen.
    struct MouseTracker {
        int32_t x = 0;
        int32_t y = 0;
        int32_t windowLeft = 0;
        int32_t windowTop = 0;
        int32_t windowRight = 0;
        int32_t windowBottom = 0;
    };

    void Teardown();
    // The last reference went: detaches and keeps the object, released, for the process's life.
    void Retire();
    // y in view pixels: viewHeight - y, kept within the int range.
    int FlipY(int y) const;
    HostBounds QueryBounds(bool pivotSphere) const;
    // The pivot at the bounds' centre and the focus sphere from the host's bounds.
    void RefreshPivotAndFocus();
    void TellCursorOwned(bool owned);
    bool TakeReplayPending();
    // The host's window when it is valid, visible and not minimised; else null.
    NavoraWindow* ShownWindow() const;
    bool ShotRuns() const { return cameraOps->IsShotRunning(); }
    RewindHistory* History() const;

    // [state]
    bool hostFlag = false;
    std::unique_ptr<CameraOperationsImpl> cameraOps;
    std::unique_ptr<Renderer> renderer;
    HostRendererHooks* rendererHooks = nullptr;  // the renderer's hooks, or null; not owned
    std::unique_ptr<EngineFacetor> facetor;
    std::unique_ptr<EngineHelmring> helmring;
    CHelmringParams helmringParams;
    FacetorParams facetorParams;
    std::unique_ptr<EngineTriggers> triggers;
    IHostView* host = nullptr;                  // not owned
    NavoraWindow* hostWindow = nullptr;         // not owned; the host's view window
    MouseTracker mouse;
    std::atomic<int32_t> refCount{0};
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    bool cursorHidden = false;
    bool spaceDown = false;
    bool controlDown = false;
    bool chordActive = false;
    bool captured = false;
    std::map<int, int> keyMap;  // virtual-key code -> key index
    bool axesDirty = false;
    int32_t redrawFlags = 0;
    std::vector<uint8_t> savedHistory;  // the saved views, encoded (RewindHistoryFile.h)
    int32_t savedMouseX = 0;
    int32_t savedMouseY = 0;
    INavoraHistoryNotify* historyNotify = nullptr;  // not owned; may be null
    bool helmringHidden = false;
    bool helmringKindGiven = false;
    std::unique_ptr<FacetorLink> link;
    std::unique_ptr<ViewManager> viewManager;
    std::unique_ptr<EngineNavigationBar> navigationBar;  // destroyed before the view manager
    std::unique_ptr<EngineStoryboard> storyboard;        // likewise
    bool refreshPivotOnRelease = false;
    EngineParts parts;
    bool released = false;                  // the count reached 0: calls find a detached engine
    NavoraInstance* nextRetired = nullptr;  // the engine released before this one
};

}  // namespace Navora
