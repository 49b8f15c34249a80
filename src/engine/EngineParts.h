// EngineParts: what the engine asks of the parts it creates, and where they come from.
//
// The engine owns a renderer, a view manager, the host cube and wheel widgets and the trigger
// registry, and creates each of them through a creator held here, so that a host build plugs
// in the real classes and tests plug in recording ones. A missing creator (or one that gives
// null) leaves the part missing, and the engine's operations that need it do nothing.
//
//   EngineParts parts = DefaultEngineParts();
//   parts.renderer = [] { return std::make_unique<MyRenderer>(); };
//   NavoraInstance engine(std::move(parts));
//
// Sections: [renderer hooks] [cube widget] [wheel widget] [trigger registry] [creators]
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/CameraFrame.h"
#include "navora/CHelmringParams.h"
#include "render/RendererLinks.h"
#include "navora/FacetorParams.h"

class IHostView;
class IHostUi;
class INavoraEngine;
class INavoraHistoryNotify;
class INavoraTrigger;

namespace Navora {

class CameraOperations;
class CameraOperationsImpl;
class Facetor;
class Helmring;
class Renderer;
class RewindHistory;
class ViewManager;

// [renderer hooks]
// The record through which the renderer's text layer reaches the cube (owned by the engine).
class FacetorLink final : public RendererCubeLink {
public:
    FacetorLink(Facetor* cube, Renderer* r) : facetor(cube), renderer(r) {}
    // The cube's size mode, -1 without a cube.
    int GetCubeSizeMode() override;

    Facetor* facetor = nullptr;    // not owned; null while there is no cube
    Renderer* renderer = nullptr;  // not owned
};

// The host renderer's operations beyond the Renderer contract. The engine finds them on the
// renderer it created (a renderer without them is driven through the contract alone).
class HostRendererHooks {
public:
    virtual ~HostRendererHooks() = default;
    virtual void SetEngine(RendererEngine* engine) = 0;  // not owned; read for the cube label
    // Whether the library owns the system cursor (it applies cursors only then).
    virtual void SetCursorOwned(bool owned) = 0;
    // True once, and cleared, when a replayed mouse event is pending.
    virtual bool TakeReplayPending() = 0;
    virtual void SetHostUi(IHostUi* hostUi) = 0;  // not owned; null
    virtual void SetLink(FacetorLink* link) = 0;  // not owned; null
    // Prepares the widget, texture and thumbnail segments below the host's view segment.
    virtual void AttachScene(int driverKey, int viewKey, IHostView* host) = 0;
    virtual void SetViewSize(int width, int height) = 0;
    // Deletes last frame's overlay geometry.
    virtual void ClearOverlay() = 0;
    // Has the host redraw the widget segment (quickly or fully).
    virtual void RefreshWidgetSegment(bool quick, bool unsetRedraw) = 0;
    virtual void ResetDepthRange() = 0;
};

// [cube widget]
// The host cube widget as the engine drives it.
class EngineFacetor {
public:
    virtual ~EngineFacetor() = default;
    virtual Facetor& Cube() = 0;  // the widget itself, as the view manager holds it
    // Registers the host's observer of cube drags; true when registered.
    virtual bool SetHost(IHostView* host) = 0;
    // The host's settings in and out; `focusLocked` is not the cube's and stays untouched.
    virtual void ApplyParams(const FacetorParams& params) = 0;
    virtual void GetParams(FacetorParams& out) = 0;
    virtual void UpdateFocus(bool redraw) = 0;
    // The cube rests exactly on one of its six face views.
    virtual bool IsOnFace() = 0;
};

// [wheel widget]
// What the wheel widget is created with; every pointer is not owned.
struct HelmringContext {
    CameraOperations* camera = nullptr;
    Renderer* renderer = nullptr;
    IHostView* host = nullptr;
    INavoraHistoryNotify* historyNotify = nullptr;  // may be null
    INavoraEngine* engine = nullptr;
};

// The host wheel widget as the engine drives it.
class EngineHelmring {
public:
    virtual ~EngineHelmring() = default;
    virtual Helmring& Wheel() = 0;  // the widget itself, as the view manager holds it
    // The host's settings in, and out over the fields the wheel keeps (the rest of `out`
    // stays as it was); flyConstrainPitch and pivotAtBoundsCenter are not the wheel's.
    virtual void ApplyParams(const CHelmringParams& params) = 0;
    virtual void GetParams(CHelmringParams& out) = 0;
    // Opens kind 0..6 or closes the wheel.
    virtual void Show(bool show, int kind) = 0;
    // The menu's centre in whole pixels; false without a position.
    virtual bool GetPosition(int& x, int& y) = 0;
    // The camera history's views, oldest first, and appending one.
    virtual std::vector<CameraFrame> HistoryFrames() = 0;
    virtual void AppendHistoryFrame(const CameraFrame& frame) = 0;
};

// [trigger registry]
// The host's own tools, driven through triggers.
class EngineTriggers {
public:
    virtual ~EngineTriggers() = default;
    // Leaves *out alone for kinds that name no trigger.
    virtual void GetTrigger(int kind, INavoraTrigger** out) = 0;
    // A trigger's tool is in a drag.
    virtual bool IsAnyButtonDown() = 0;
    // Per frame, after the camera tick.
    virtual void TickCurrent() = 0;
};

// [creators]
struct EngineParts {
    std::function<std::unique_ptr<Renderer>()> renderer;
    // `rendererHooks` are those of the renderer the engine made, or null without them.
    std::function<std::unique_ptr<ViewManager>(HostRendererHooks* rendererHooks)> viewManager;
    std::function<std::unique_ptr<EngineFacetor>()> facetor;
    std::function<std::unique_ptr<EngineHelmring>(const HelmringContext&)> helmring;
    // `binding` is the view manager's camera access when it is the host binding, else null.
    std::function<std::unique_ptr<EngineTriggers>(ViewManager* viewManager, CameraOperationsImpl* binding)> triggers;
};

// The host's platform services an engine's renderer draws and points through (not owned; they
// must outlive the engine's attachment). Null services make the renderer's operations that
// need them neutral.
struct HostPlatform {
    navora::platform::scene::Database* scene = nullptr;
    navora::platform::system::CursorSink* cursors = nullptr;
};

// The parts of the shipped library on a platform: the host renderer, the view manager and the
// cube and wheel widgets; the trigger registry is not part of it yet.
EngineParts HostEngineParts(const HostPlatform& platform);
// The same without a scene or cursor.
EngineParts DefaultEngineParts();

}  // namespace Navora
