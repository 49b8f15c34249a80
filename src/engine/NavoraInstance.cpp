// NavoraInstance: lifecycle, frames, widgets and settings.
//
// Sections: [parts] [lifecycle] [frames] [widgets] [settings] [small operations] [helpers]
#include "engine/NavoraInstance.h"

#include <cmath>
#include <mutex>
#include <utility>

#include "core/RewindHistory.h"
#include "cube/Facetor.h"
#include "engine/EngineNavigationBar.h"
#include "engine/EngineStoryboard.h"
#include "engine/FacetorWidget.h"
#include "engine/HelmringWidget.h"
#include "engine/HostRenderer.h"
#include "engine/NavoraTriggers.h"
#include "engine/ResourceModules.h"
#include "engine/RewindHistoryFile.h"
#include "engine/VelmontNvViewManager.h"
#include "navora/IHostView.h"
#include "navora/Q3DCamera.h"
#include "platform/system/Window.h"
#include "render/Renderer.h"
#include "viewmanager/ViewManager.h"
#include "wheel/Helmring.h"

namespace Navora {

// [parts]
int FacetorLink::GetCubeSizeMode() { return facetor != nullptr ? facetor->GetParameters().sizeMode : -1; }

// With no platform given, the parts are the same factories over a value-initialised HostPlatform;
// SetPlatform can put a real scene and cursors in before the next Attach.
EngineParts DefaultEngineParts() { return HostEngineParts(HostPlatform{}); }

// Nothing is built here: each factory runs later, the renderer, view manager and widgets during
// Attach and the triggers on the first GetTrigger. An engine can therefore be attached again and
// again from one set of parts.
EngineParts HostEngineParts(const HostPlatform& platform) {
    EngineParts parts;
    // The platform is captured by value because the factory outlives this call; a reference to the
    // argument would dangle by the time Attach runs it.
    parts.renderer = [platform]() -> std::unique_ptr<Renderer> {
        const RendererServices services{platform.scene, platform.cursors, GetResourceModule(),
                                        GetBridgeResourceModule()};
        return std::make_unique<HostRenderer>(services);
    };
    parts.viewManager = [](HostRendererHooks* rendererHooks) {
        return std::make_unique<VelmontNvViewManager>(rendererHooks);
    };
    parts.facetor = [] { return std::make_unique<FacetorWidget>(); };
    parts.helmring = [](const HelmringContext& context) { return std::make_unique<HelmringWidget>(context); };
    parts.triggers = [](ViewManager* viewManager, CameraOperationsImpl* binding) -> std::unique_ptr<EngineTriggers> {
        return std::make_unique<TriggerRegistry>(viewManager, binding);
    };
    return parts;
}

// Takes over the renderer factory alone, so any other factories the engine was constructed with
// stay in place. A renderer that is already running keeps its old platform until the next Attach
// makes a new one.
void NavoraInstance::SetPlatform(const HostPlatform& platform) {
    EngineParts host = HostEngineParts(platform);
    parts.renderer = std::move(host.renderer);
}

// Goes through GetFacetorParams, so a live cube answers with its own label and the kept settings
// answer only while there is no cube.
void NavoraInstance::GetCubeLabel(std::wstring& label, bool& labelStyle) {
    FacetorParams p;
    GetFacetorParams(p);
    label = p.label;
    labelStyle = p.labelStyle;
}

// [lifecycle]
NavoraInstance::NavoraInstance(EngineParts engineParts)
    : cameraOps(std::make_unique<CameraOperationsImpl>(this)), parts(std::move(engineParts)) {
    keyMap.insert(NavKey::kVirtualKeys.begin(), NavKey::kVirtualKeys.end());
    // ResetAxes returns at once unless this flag is up, so it is raised just for the call, which
    // lowers it again: a new engine reports AreAxesCustom as false.
    axesDirty = true;  // installs the document axes
    ResetAxes();
}

// The view manager and the widgets were given the binding's address, so they are torn down while
// it still exists.
NavoraInstance::~NavoraInstance() {
    Teardown();
    cameraOps.reset();
}

// fetch_add hands back the count before the addition, hence the + 1: the first reference returns
// 1.
int32_t NavoraInstance::AddReference() { return refCount.fetch_add(1) + 1; }

namespace {

// Engines released to a count of 0, kept for the life of the process (see Retire).
std::mutex& RetiredMutex() {
    // A function-local static is built on first use, by one thread only, so the mutex is ready
    // whenever the first engine retires.
    static std::mutex mutex;
    return mutex;
}
// Head of a list threaded through nextRetired. Read or change it only with RetiredMutex held.
NavoraInstance*& RetiredHead() {
    static NavoraInstance* head = nullptr;
    return head;
}

}  // namespace

void NavoraInstance::Release() {
    if (released) return;  // the host released it once too often: nothing left to do
    // fetch_sub gives the count before the call, so 1 means the last reference just went. With two
    // references, the first Release sees 2 and does nothing more; the second sees 1 and retires
    // the engine.
    if (refCount.fetch_sub(1) == 1) Retire();
}

// The object is not deleted: a host that calls it again after the last Release (its fault, but
// an easy one to make) finds a detached engine that refuses to attach, not freed memory. What
// stays is the object itself, without any of the parts an attachment makes; the list keeps it
// reachable.
void NavoraInstance::Retire() {
    Detach();
    released = true;
    // Emptying the factories frees what they captured and also keeps later calls such as
    // CreateFacetor from building anything, since each factory is tested before use.
    parts = EngineParts{};
    keyMap.clear();
    savedHistory = {};
    // Only the list is shared between engines, so the lock starts here and the teardown above runs
    // without it.
    const std::lock_guard<std::mutex> lock(RetiredMutex());
    // Pushes at the front: after A and then B retire, the head is B and B points to A.
    nextRetired = RetiredHead();
    RetiredHead() = this;
}

void NavoraInstance::FreeReleasedEngines() {
    NavoraInstance* head = nullptr;
    {
        const std::lock_guard<std::mutex> lock(RetiredMutex());
        // The whole list is taken in one step and deleted after the lock is gone, so no destructor
        // runs with the mutex held; an engine retired meanwhile starts a new list. The loop below
        // reads nextRetired before the delete that would free it.
        head = std::exchange(RetiredHead(), nullptr);
    }
    while (head != nullptr) delete std::exchange(head, head->nextRetired);
}

// Builds from the bottom up: renderer, link, view manager, then the widgets that need them. When
// no view manager can be made the answer is false, but the renderer, the link and the host
// pointers set so far stay until the next Attach or Detach.
bool NavoraInstance::Attach(IHostView* hostView, int32_t driverKey, int32_t viewKey,
                            INavoraHistoryNotify* notify) {
    if (released) return false;
    Teardown();  // a second Attach replaces what the first one created
    cameraOps->SetHost(hostView);

    renderer = parts.renderer ? parts.renderer() : nullptr;
    // A renderer need not offer the hooks, and there may be no renderer at all; both cases give
    // null here, which is why each use of rendererHooks tests it first.
    rendererHooks = dynamic_cast<HostRendererHooks*>(renderer.get());
    if (renderer) {
        renderer->Initialize();
    }
    if (rendererHooks != nullptr) {
        rendererHooks->SetEngine(this);
        rendererHooks->SetCursorOwned(false);
    }
    // The link starts without a cube and reports size mode -1 until CreateFacetor fills it in. The
    // renderer can thus hold the link from the start, whatever happens to the cube.
    link = std::make_unique<FacetorLink>(nullptr, renderer.get());
    if (rendererHooks != nullptr) {
        rendererHooks->SetLink(link.get());
        rendererHooks->AttachScene(driverKey, viewKey, hostView);
    }

    // Cleared first, so that a host which writes no window leaves null and not the window of an
    // earlier attachment.
    hostWindow = nullptr;
    if (hostView != nullptr) {
        hostView->GetWindow(&hostWindow);
    }
    // Both must be set before the widgets are made below, because CreateFacetor and ShowHelmring
    // pass them on.
    host = hostView;
    historyNotify = notify;

    viewManager = parts.viewManager ? parts.viewManager(rendererHooks) : nullptr;
    if (!viewManager) {
        return false;
    }
    // GetTrigger later compares this pointer with the engine's own binding to decide whether the
    // triggers may use it.
    viewManager->SetCameraOperations(cameraOps.get());
    viewManager->SetRenderer(renderer.get());
    viewManager->SetReservedAreaEnabled(false);

    // The cube comes first and finds no history yet; ShowHelmring then makes the wheel and hands
    // its history to the cube. Passing kHelmringClosed leaves helmringKindGiven false, so the
    // wheel exists without counting as chosen by the host.
    CreateFacetor();
    ShowHelmring(true, kHelmringClosed);
    const bool initialized = viewManager->Initialize();
    // The cube took the kept settings before it had a renderer, so their label was dropped, and
    // loading its resources gave it the "current view" text; a label the host set replaces it.
    if (facetor && !facetorParams.label.empty()) {
        facetor->Cube().SetLabelText(facetorParams.label, false);
    }
    return initialized;
}

// Only the attachment goes. The cube and wheel settings and the saved history stay in the engine,
// so a later Attach applies the same settings and RestoreRewindHistory can still bring the views
// back.
void NavoraInstance::Detach() {
    Teardown();
    // The host may free its view after detaching; nothing keeps pointing at it.
    host = nullptr;
    hostWindow = nullptr;
    historyNotify = nullptr;
    cameraOps->SetHost(nullptr);
}

bool NavoraInstance::AttachNavigationBar(int dock) {
    // The old bar goes before any test, so a false answer always means there is no bar.
    navigationBar.reset();
    if (!viewManager || !renderer) return false;
    auto bar = std::make_unique<EngineNavigationBar>(*this, dock);
    // The bar is stored only once it has attached; a failed one is destroyed on return.
    if (!bar->Attach()) return false;
    navigationBar = std::move(bar);
    return true;
}

void NavoraInstance::DetachNavigationBar() {
    navigationBar.reset();
    Invalidate();
}

bool NavoraInstance::AttachStoryboard() {
    // Unlike the navigation bar, an existing storyboard is kept as it is, so asking twice does not
    // replace it.
    if (storyboard) return true;
    if (!viewManager || !renderer) return false;
    auto board = std::make_unique<EngineStoryboard>(*this);
    if (!board->Attach()) return false;
    storyboard = std::move(board);
    return true;
}

void NavoraInstance::DetachStoryboard() {
    storyboard.reset();
    Invalidate();
}

bool NavoraInstance::ShowStoryboard(bool show) {
    // Hiding what does not exist already holds, so no storyboard is made just to be hidden.
    if (!show && !storyboard) return true;
    if (!AttachStoryboard()) return false;
    storyboard->Board().ShowStrip(show);
    Invalidate();
    return true;
}

// Takes everything down in the reverse of its dependencies: whoever holds a pointer is told to
// drop it before the object is freed. Attach, Detach and the destructor all call it, so each step
// tests for null and a second run in a row does no harm.
void NavoraInstance::Teardown() {
    // Has to come while rendererHooks is still set; after the renderer is gone this call would do
    // nothing.
    SetHostUi(nullptr);
    // Forgetting the size matters for the next attachment: if the host sends 800 by 600 again,
    // SetViewSize would otherwise see no change and the new renderer and view manager would never
    // hear of it.
    viewWidth = viewHeight = 0;
    if (facetor) {
        if (viewManager) viewManager->SetFacetor(nullptr);
        facetor.reset();
        if (link) link->facetor = nullptr;
    }
    navigationBar.reset();
    // The storyboard goes before the wheel whose history it tells.
    storyboard.reset();
    if (helmring) {
        if (viewManager) viewManager->SetHelmring(nullptr);
        helmring.reset();
    }
    // The view manager holds the renderer and its hooks, so it shuts down before them.
    if (viewManager) {
        viewManager->Shutdown();
        viewManager.reset();
    }
    if (rendererHooks != nullptr) {
        // The renderer outlives the link by a few lines and must not keep its address.
        rendererHooks->SetLink(nullptr);
    }
    link.reset();
    if (renderer) {
        renderer->Shutdown();
        // The hooks are another face of the renderer object, so this pointer is dropped before the
        // object is.
        rendererHooks = nullptr;
        renderer.reset();
    }
    // With these gone, the next GetTrigger builds new ones on the view manager of that time.
    triggers.reset();
    captured = false;
}

// [frames]
void NavoraInstance::Update(int flags, bool unsetRedraw, int hostArg) {
    // Leaving early keeps redrawFlags, so a redraw asked for while the window is minimised is done
    // in the first Update after it is shown again.
    if (ShownWindow() == nullptr || !renderer || !viewManager) {
        return;
    }
    // The cursor's owner is worked out afresh each frame, except during a cube drag, when the last
    // answer stands.
    if (helmring && facetor && triggers && !facetor->Cube().IsDragging()) {
        const Facetor& cube = facetor->Cube();
        bool busy = helmringKindGiven || helmring->Wheel().IsOpen();
        const bool cubeHovered = cube.GetHoveredIndex() >= 0 || cube.GetHoveredButton() >= 0;
        // Hovering counts only with no mouse button down, so a drag begun elsewhere that passes
        // over the cube does not take the cursor.
        if (cube.GetParameters().enabled && cubeHovered && !triggers->IsAnyButtonDown()) {
            busy = true;
        }
        TellCursorOwned(busy);
    }

    // Ticking comes before the decision to draw, because a camera write in the tick asks for a
    // redraw; ticking later would lose that request when the flags are cleared below.
    cameraOps->Tick();
    if (triggers) {
        triggers->TickCurrent();
    }

    // Playback advances when the storyboard draws: every frame while it plays.
    if (storyboard && storyboard->Board().IsPlaying()) redrawFlags |= kRedrawWidgets;
    // A full redraw can come from the engine's own flags or from the caller's argument. After
    // SetViewSize redrawFlags holds 2 and full is true; after Invalidate alone it holds 1, which
    // draws without being full.
    const bool full = (redrawFlags & kRedrawFull) != 0 || (flags & kRedrawFull) != 0;
    bool drawn = false;
    if (cameraOps->WasRedrawRequested() || full || (redrawFlags & kRedrawWidgets) != 0) {
        if (rendererHooks != nullptr) rendererHooks->ClearOverlay();
        viewManager->Draw();
        drawn = true;
    }
    // A full frame refreshes whether or not the camera moved. A partial one does so only if
    // something was drawn and the camera was not written in this frame.
    if (rendererHooks != nullptr) {
        if (full) {
            rendererHooks->RefreshWidgetSegment(false, false);
        } else if (drawn && !cameraOps->WasCameraWritten()) {
            rendererHooks->RefreshWidgetSegment(true, unsetRedraw);
        }
    }
    cameraOps->EndFrame(full, hostArg);
    // Cleared after drawing and EndFrame, so an Invalidate made during either is dropped too.
    // Storyboard playback keeps going because its state is tested again in every Update.
    redrawFlags = 0;
    cameraOps->ClearFrameFlags();
}

// Draws at once for the host, without ticking the camera and without touching redrawFlags, so a
// pending redraw is still done by the next Update.
void NavoraInstance::Paint() {
    if (ShownWindow() == nullptr) {
        return;
    }
    if (rendererHooks != nullptr) {
        rendererHooks->ClearOverlay();
    }
    // A paint that arrives while the engine is setting the host's camera clears the overlay but
    // does not draw.
    if (viewManager && !IsSettingHostCamera()) {
        viewManager->Draw();
    }
}

// [widgets]
void NavoraInstance::CreateFacetor() {
    // A cube needs the view manager that routes its events; there is only ever one.
    if (!viewManager || facetor || !parts.facetor) {
        return;
    }
    facetor = parts.facetor();
    if (!facetor) {
        return;
    }
    viewManager->SetFacetor(&facetor->Cube());
    if (link) link->facetor = &facetor->Cube();
    facetor->SetHost(host);
    // The kept settings are applied here so that values set before the cube existed are not lost.
    facetor->ApplyParams(facetorParams);
    if (RewindHistory* history = History()) {
        facetor->Cube().SetHistory(history);
    }
}

void NavoraInstance::ShowHelmring(bool show, int kind) {
    ApplicationParameters& p = cameraOps->GetParameters();
    // Every call lifts both orbit locks, whether it shows or hides.
    p.orbitLockHorizontal = false;
    p.orbitLockVertical = false;
    if (helmring) {
        // An existing wheel is only shown or hidden. A wheel is built solely on a request to show
        // it, and hiding before that creates nothing.
        helmring->Show(show, kind);
    } else if (show && viewManager && parts.helmring) {
        helmring = parts.helmring(HelmringContext{cameraOps.get(), renderer.get(), host, historyNotify, this});
        if (helmring) {
            viewManager->SetHelmring(&helmring->Wheel());
            helmring->ApplyParams(helmringParams);
        }
    }
    // Cube and wheel share one history, owned on the wheel's side; this covers a cube made before
    // the wheel.
    if (facetor && History() != nullptr) {
        facetor->Cube().SetHistory(History());
    }
    redrawFlags |= kRedrawWidgets;
    if (host != nullptr) {
        host->OnHelmringShown(!show);
    }
    helmringHidden = !show;
    // Kinds below kHelmringClosed count as a choice by the host; Update then treats the cursor as
    // owned even when the wheel is not open.
    helmringKindGiven = kind < kHelmringClosed;
}

bool NavoraInstance::GetHelmringKind(int* out) {
    if (!helmring || out == nullptr) {
        return false;
    }
    *out = helmring->Wheel().GetKind();
    return true;
}

bool NavoraInstance::GetHelmringPosition(int* x, int* y) {
    if (!helmring || x == nullptr || y == nullptr) {
        return false;
    }
    return helmring->GetPosition(*x, *y);
}

void NavoraInstance::GetTrigger(int kind, INavoraTrigger** out) {
    // Built on the first request, so an engine that was never asked for a trigger has none and
    // Update skips both their tick and the cursor check.
    if (!triggers && parts.triggers) {
        // The triggers get the binding when the view manager's camera access is the engine's.
        CameraOperationsImpl* binding = nullptr;
        if (viewManager && viewManager->GetCameraOperations() == cameraOps.get()) {
            binding = cameraOps.get();
        }
        triggers = parts.triggers(viewManager.get(), binding);
    }
    // Without an answer to write, the request still changes the current kind (5 stops the tick).
    if (triggers) {
        triggers->GetTrigger(kind, out);
    }
}

// Adds the saved views, in their stored order, behind what the wheel already holds, so a second
// call adds them again. Needs the wheel, hence a call after Attach; bytes that do not decode add
// nothing.
void NavoraInstance::RestoreRewindHistory() {
    std::vector<CameraFrame> frames;
    if (!helmring || !DecodeSavedHistory(savedHistory, frames)) {
        return;
    }
    for (const CameraFrame& frame : frames) {
        helmring->AppendHistoryFrame(frame);
    }
}

// Must run before Detach: without a wheel it still clears the saved views and leaves nothing to
// restore.
void NavoraInstance::SaveRewindHistory() {
    savedHistory.clear();
    if (helmring) {
        savedHistory = EncodeSavedHistory(helmring->HistoryFrames());
    }
}

// Decoding serves only as the check here. The frames are thrown away and the bytes kept as given,
// to be decoded again by RestoreRewindHistory.
bool NavoraInstance::SetSavedHistory(const std::vector<uint8_t>& bytes) {
    std::vector<CameraFrame> frames;
    if (!DecodeSavedHistory(bytes, frames)) {
        return false;
    }
    savedHistory = bytes;
    return true;
}

// Pairs with EndRewindChange: the two record the camera before and after one change. Without a
// wheel there is no history and both do nothing.
void NavoraInstance::BeginRewindChange() {
    if (RewindHistory* history = History()) {
        // The frame starts from the binding's own, so it is filled in before GetCamera reads the
        // current camera into it.
        CameraFrame frame = cameraOps->GetCameraFrame();
        cameraOps->GetCamera(frame);
        history->BeginChange(frame);
    }
}

void NavoraInstance::EndRewindChange() {
    if (RewindHistory* history = History()) {
        CameraFrame frame = cameraOps->GetCameraFrame();
        cameraOps->GetCamera(frame);
        history->EndChange(frame);
    }
}

void NavoraInstance::UpdateFacetorFocus(bool redraw) {
    if (facetor) facetor->UpdateFocus(redraw);
}

bool NavoraInstance::IsFacetorOnFace() { return facetor && facetor->IsOnFace(); }

// [settings]
void NavoraInstance::SetFacetorParams(const FacetorParams& params) {
    facetorParams = params;
    if (facetor) {
        facetor->ApplyParams(params);
    }
    // The binding holds the value that counts: RefreshPivotAndFocus reads it there, and
    // GetFacetorParams reports it from there.
    cameraOps->GetParameters().focusLocked = params.focusLocked;
    if (viewManager) {
        viewManager->Layout();
    }
}

void NavoraInstance::GetFacetorParams(FacetorParams& out) {
    if (facetor) {
        facetor->GetParams(out);
    } else {
        out = facetorParams;
    }
    out.focusLocked = cameraOps->GetParametersConst().focusLocked;
}

void NavoraInstance::SetHelmringParams(const CHelmringParams& params) {
    helmringParams = params;
    if (helmring) {
        helmring->ApplyParams(params);
    }
    ApplicationParameters& p = cameraOps->GetParameters();
    p.flyConstrainPitch = params.flyConstrainPitch;
    // The walk speed reaches the walk tools a host selects itself as well as the wheel's.
    if (params.factorTenths > 0) p.walkSpeed.SetValue(params.factorTenths / 10.0);
    // Refreshing asks the host for bounds and may clear the pivot, so it happens only on a real
    // change. The new value is stored first because RefreshPivotAndFocus reads it.
    if (p.pivotAtBoundsCenter != params.pivotAtBoundsCenter) {
        p.pivotAtBoundsCenter = params.pivotAtBoundsCenter;
        RefreshPivotAndFocus();
    }
}

void NavoraInstance::GetHelmringParams(CHelmringParams& out) {
    // Starts from the kept settings, lets a live wheel write its own over them, and ends with the
    // two values the binding actually uses.
    out = helmringParams;
    if (helmring) {
        helmring->GetParams(out);
    }
    const ApplicationParameters& p = cameraOps->GetParametersConst();
    out.flyConstrainPitch = p.flyConstrainPitch;
    out.pivotAtBoundsCenter = p.pivotAtBoundsCenter;
}

// [small operations]
bool NavoraInstance::SetViewSize(int width, int height) {
    // A negative size becomes 0, so -5 by 600 is taken as 0 by 600.
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    if (width == viewWidth && height == viewHeight) {
        return false;
    }
    viewWidth = width;
    viewHeight = height;
    if (rendererHooks != nullptr) rendererHooks->SetViewSize(width, height);
    if (viewManager) viewManager->SetViewSize(width, height);
    redrawFlags |= kRedrawFull;
    return true;
}

// The engine keeps no copy: without hooks the call has no effect, and Teardown clears it, so a
// host sets it again after each Attach.
void NavoraInstance::SetHostUi(IHostUi* hostUi) {
    if (rendererHooks != nullptr) rendererHooks->SetHostUi(hostUi);
}

// Answers true once the binding is gone, which keeps Paint from drawing during destruction.
bool NavoraInstance::IsSettingHostCamera() { return !cameraOps || cameraOps->IsSettingHostCamera(); }
void NavoraInstance::SetSettingHostCamera(bool setting) { cameraOps->SetSettingHostCamera(setting); }
bool NavoraInstance::GetBindingFlag() { return cameraOps->GetBindingFlag(); }
void NavoraInstance::SetBindingFlag(bool flag) { cameraOps->SetBindingFlag(flag); }
void NavoraInstance::TakeCursor() { TellCursorOwned(true); }
void NavoraInstance::SetInvertZoom(bool invert) { cameraOps->GetParameters().invertZoom = invert; }
bool NavoraInstance::HasPivot() { return cameraOps->HasPivot(); }
void NavoraInstance::Invalidate() { redrawFlags |= kRedrawWidgets; }

// Copies the host's current camera into its home camera. The binding's homeView is not changed
// here; OnSceneChanged reads it back from the host.
void NavoraInstance::StoreHomeView() {
    if (host == nullptr) {
        return;
    }
    Q3DCamera camera;
    host->GetCamera(&camera);
    host->SetHomeCamera(&camera);
}

// [helpers]
void NavoraInstance::TellCursorOwned(bool owned) {
    if (rendererHooks != nullptr) rendererHooks->SetCursorOwned(owned);
}

bool NavoraInstance::TakeReplayPending() { return rendererHooks != nullptr && rendererHooks->TakeReplayPending(); }

// Asks the host each time and does not rely on the hostWindow kept by Attach, so a changed or
// closed window is noticed on the next frame.
NavoraWindow* NavoraInstance::ShownWindow() const {
    if (host == nullptr) {
        return nullptr;
    }
    NavoraWindow* window = nullptr;
    host->GetWindow(&window);
    if (window == nullptr || !window->IsValid() || !window->IsVisible() || window->IsMinimized()) {
        return nullptr;
    }
    return window;
}

RewindHistory* NavoraInstance::History() const { return helmring ? helmring->Wheel().GetHistory() : nullptr; }

}  // namespace Navora
