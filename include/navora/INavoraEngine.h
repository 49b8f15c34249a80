// INavoraEngine: one navigation engine per 3D view. It draws the orientation cube and the
// navigation wheel over the view, runs the navigation tools and camera animations, and moves
// the host's camera through the host's view object (IHostView).
//
// The whole host loop (the host includes include/navora/ and links libNavoraBridge.so and
// libNavoraPlatform.so, whose clock and timer service it pumps):
//
//   INavoraEngine* engine = nullptr;
//   NavoraEngine::CreateInstance(&engine);      // count 1; stays null without resources
//   if (engine == nullptr) return;
//   NavoraSetEnginePlatform(engine, &scene, &cursors);  // NavoraPlatform.h: what it draws on
//   engine->SetFacetorParams(cubeSettings);     // optional, kept until the cube exists
//   engine->Attach(&view, driverKey, viewKey, &historyHook);
//   engine->SetHostUi(&hostUi);                 // context menus and replayed clicks
//   engine->SetViewSize(width, height);
//   engine->OnSceneChanged();                   // and whenever the document changes
//   NavoraRegisterTools(engine);                // optional, NavoraTools.h: the built-in tools
//   NavoraSelectTool(engine, kNavoraToolOrbit); //   a left drag orbits
//   // For every window event, in client pixels with y down, virtual-key codes for keys:
//   if (!engine->OnLButtonDown(x, y)) { /* the host's own handling */ }
//   engine->OnMouseMove(x, y);  engine->OnLButtonUp(x, y);
//   engine->OnKeyDown(vk, 0, flags);            // flags bit 14: auto-repeat
//   dynamic_cast<INavoraEngineAdapter*>(engine)->OnMouseWheel(notches);
//   CurrentTimerService().Pump();               // platform/system: the engine's timers
//   engine->Update(0, false, 0);                // once per displayed frame
//   engine->Paint();                            // on every repaint
//   engine->Detach();
//   engine->Release();                          // count 0: the engine is done with
//
// Every call comes from the host's UI thread. "Handled" results mean the engine consumed the
// event and the host must not act on it. Operations are in slot order; none throws.
#pragma once

#include <cstdint>

#include "navora/CHelmringParams.h"
#include "navora/Export.h"
#include "navora/FacetorParams.h"
#include "navora/INavoraHistoryNotify.h"
#include "navora/INavoraTrigger.h"

class IHostView;
class IHostUi;

class NAVORA_API INavoraEngine {
public:
    // The front and up axes of the host's document format.
    static const float kQVFFront[3];  // (0, 0, -1)
    static const float kQVFUp[3];     // (0, 1, 0)

    // 0: tears the engine down; hosts call Release instead.
    virtual ~INavoraEngine();
    // 1: one reference less. The last one detaches the engine and frees everything it made;
    // the object itself stays for the life of the process (about 2.5 KB), so that a
    // call through a pointer the host kept finds a detached engine: Attach returns false, every
    // other call gives what it gives before Attach, and a further Release does nothing.
    virtual void Release() = 0;
    // 2: binds the engine to the host's view (not owned) and creates renderer, view manager,
    // cube and closed wheel. `historyNotify` (not owned) may be null. True when everything
    // initialised.
    virtual bool Attach(IHostView* host, int32_t driverKey, int32_t viewKey, INavoraHistoryNotify* historyNotify) = 0;
    // 3: deletes everything Attach created; the engine may be attached again.
    virtual void Detach() = 0;
    // 4-8: mouse events in client pixels (y down) -> handled.
    virtual bool OnLButtonDown(int x, int y) = 0;
    virtual bool OnLButtonUp(int x, int y) = 0;
    virtual bool OnRButtonDown(int x, int y) = 0;
    virtual bool OnRButtonUp(int x, int y) = 0;
    virtual bool OnMouseMove(int x, int y) = 0;
    // 9: the view's size in pixels (negative counts as 0); false when it did not change.
    virtual bool SetViewSize(int width, int height) = 0;
    // 10-11: Windows virtual-key codes; flags bit 14 (0x4000) marks an auto-repeat. The
    // result is whether the engine holds the mouse.
    virtual bool OnKeyDown(int virtualKey, int ignored, int flags) = 0;
    virtual bool OnKeyUp(int virtualKey, int ignored, int flags) = 0;
    // 12: the per-frame step: camera animation, widget drawing, IHostView::EndFrame. flags
    // bit 1 (value 2) asks for a full redraw; `hostArg` is handed back to EndFrame.
    virtual void Update(int flags, bool unsetRedraw, int hostArg) = 0;
    // 13: creates the orientation cube (once, while attached).
    virtual void CreateFacetor() = 0;
    // 14: shows the wheel in kind 0..6, or closes it (false, or a kind outside 0..6).
    virtual void ShowHelmring(bool show, int kind) = 0;
    // 15: the wheel's kind (8 closed); false without a wheel or a null `out`.
    virtual bool GetHelmringKind(int* out) = 0;
    virtual void Reserved16(int a, int b) = 0;  // 16: does nothing
    // 17-18: the cube settings; kept until the cube exists.
    virtual void SetFacetorParams(const FacetorParams& params) = 0;
    virtual void GetFacetorParams(FacetorParams& out) = 0;
    // 19-20: the wheel settings; kept until the wheel exists.
    virtual void SetHelmringParams(const CHelmringParams& params) = 0;
    virtual void GetHelmringParams(CHelmringParams& out) = 0;
    // 21: the wheel's centre in whole pixels; false without a wheel position.
    virtual bool GetHelmringPosition(int* x, int* y) = 0;
    virtual void Reserved22(int a, int b) = 0;  // 22: does nothing
    // 23: the trigger of kind 0 pan, 1 orbit, 2 zoom, 3 turntable (owned by the engine);
    // kinds 4 and 5 switch the per-frame trigger tick off and leave *out alone.
    virtual void GetTrigger(int kind, INavoraTrigger** out) = 0;
    // 24: the host object for replayed mouse events and context menus (not owned; null).
    virtual void SetHostUi(IHostUi* hostUi) = 0;
    // 25: true while the engine writes the host camera.
    virtual bool IsSettingHostCamera() = 0;
    // 26: the document changed: scene bounds, home view and pivot are read again.
    virtual void OnSceneChanged() = 0;
    // 27-28: copies the camera history out of the wheel and back into it.
    virtual void RestoreRewindHistory() = 0;
    virtual void SaveRewindHistory() = 0;
    virtual void SetSettingHostCamera(bool setting) = 0;  // 29: sets the flag of slot 25
    virtual bool IsHelmringHidden() = 0;                  // 30
    virtual bool WasHelmringKindGiven() = 0;              // 31: the last kind shown was 0..6
    virtual bool GetHostFlag() = 0;                       // 32: a flag kept for the host
    virtual void SetHostFlag(bool flag) = 0;              // 33
    virtual void TakeCursor() = 0;                        // 34: the engine sets the cursor
    // 35-36: the document's up and front axes (three floats; ignored unless finite and
    // nonzero).
    virtual void SetUpAxis(const float axis[3]) = 0;
    virtual void SetFrontAxis(const float axis[3]) = 0;
    virtual void SetInvertZoom(bool invert) = 0;  // 37
    virtual bool HasPivot() = 0;                  // 38
    virtual void UpdateFacetorFocus(bool redraw) = 0;  // 39
    virtual bool IsFacetorOnFace() = 0;           // 40: the cube rests on one of its faces
    virtual bool GetBindingFlag() = 0;            // 41: a flag kept for the host
    virtual void SetBindingFlag(bool flag) = 0;   // 42
    virtual void LevelView() = 0;                 // 43: a level view in half a second
    virtual void LookAtPoint(const float point[3]) = 0;  // 44: one-second turn to the point
    virtual void TakeAxesFromView() = 0;          // 45: the current view gives up and front
    virtual void ResetAxes() = 0;                 // 46: back to the document's axes
    virtual bool AreAxesCustom() = 0;             // 47
    virtual void StoreHomeView() = 0;             // 48: the current camera becomes home
    virtual void ZoomStep(bool zoomIn) = 0;       // 49: a quarter step in 0.125 s
    virtual void Invalidate() = 0;                // 50: redraw the widgets next frame
    virtual void Invalidate2() = 0;               // 51: the same
    virtual void Paint() = 0;                     // 52: the host repaints the view
    virtual void SetPivotPoint(const float point[3]) = 0;  // 53
    virtual void BeginRewindChange() = 0;         // 54: the camera before a host change
    virtual void EndRewindChange() = 0;           // 55: the camera after it
    virtual void SetRefreshPivotOnRelease(bool refresh) = 0;  // 56

protected:
    INavoraEngine();
    INavoraEngine(const INavoraEngine& other);
    // Copies nothing.
    INavoraEngine& operator=(const INavoraEngine& other);
};

class NAVORA_API INavoraEngineAdapter {
public:
    // 0: mouse-wheel notches, positive away from the user: a half-second zoom (no new zoom
    // while an animation runs).
    virtual void OnMouseWheel(float delta) = 0;
    // 1: fits the focus sphere into the view.
    virtual void FitView() = 0;

protected:
    INavoraEngineAdapter();
    INavoraEngineAdapter(const INavoraEngineAdapter& other);
    INavoraEngineAdapter& operator=(const INavoraEngineAdapter& other);
    ~INavoraEngineAdapter();
};

// The engine class behind both interfaces; CreateInstance makes one.
class NAVORA_API NavoraEngine : public INavoraEngine, public INavoraEngineAdapter {
public:
    // A new engine with one reference in *out. Nothing happens for a null `out`; *out stays
    // untouched when the library's resource modules cannot be loaded.
    static void CreateInstance(INavoraEngine** out);

    NavoraEngine(const NavoraEngine& other);
    NavoraEngine& operator=(const NavoraEngine& other);

protected:
    NavoraEngine();
    ~NavoraEngine() override;
    // Does nothing in this class.
    void Release() override;
};
