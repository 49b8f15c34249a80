// The triggers: the host's handles on its four navigation tools. A trigger converts the host's
// window coordinates (y down) and virtual keys for the tool it registered in the view manager
// under a fixed id; the registry makes each trigger on first request and ticks the current one
// once per frame.
//
//   TriggerRegistry registry(viewManager, binding);   // the engine's, on its first GetTrigger
//   INavoraTrigger* orbit = nullptr;
//   registry.GetTrigger(kTriggerOrbit, &orbit);
//   orbit->OnButtonDown(x, y); orbit->OnMouseMove(x, y); orbit->OnButtonUp(x, y);
//   registry.TickCurrent();                           // every frame, after the camera tick
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/CameraOperationsImpl.h"
#include "engine/EngineParts.h"
#include "engine/VelmontHostTools.h"
#include "engine/VelmontNvViewManager.h"
#include "navora/INavoraTrigger.h"

namespace Navora {

// Trigger kinds; 4 and 5 name no trigger and switch the tick off (5 is the host's "none").
inline constexpr int kTriggerPan = 0;
inline constexpr int kTriggerOrbit = 1;
inline constexpr int kTriggerZoom = 2;
inline constexpr int kTriggerTurntable = 3;
inline constexpr int kTriggerKinds = 4;

// The tag classes: the view manager and the kind's own answer to IsEnabled.
class NavoraTriggerTag {
public:
    explicit NavoraTriggerTag(ViewManager* vm) : manager(dynamic_cast<VelmontNvViewManager*>(vm)) {}

protected:
    VelmontNvViewManager* manager;  // not owned; null for a view manager of another class
};

class NavoraPanTrigger : public NavoraTriggerTag {
public:
    using NavoraTriggerTag::NavoraTriggerTag;
    bool KindEnabled() const { return true; }
};

class NavoraZoomTrigger : public NavoraTriggerTag {
public:
    using NavoraTriggerTag::NavoraTriggerTag;
    bool KindEnabled() const { return true; }
};

class NavoraTurntableTrigger : public NavoraTriggerTag {
public:
    using NavoraTriggerTag::NavoraTriggerTag;
    bool KindEnabled() const { return true; }
};

// The orbit is offered while its tool holds Shift or Control (an axis lock or the roll).
class NavoraOrbitTrigger : public NavoraTriggerTag {
public:
    using NavoraTriggerTag::NavoraTriggerTag;
    bool KindEnabled() const;
};

template <class Tag, class ToolClass, int ToolId>
class NvTrigger final : public INavoraTrigger, public Tag {
public:
    // Registers a new tool of the class under the id (the view manager owns it from then on).
    explicit NvTrigger(ViewManager* vm) : Tag(vm), viewManager(dynamic_cast<VelmontNvViewManager*>(vm)) {
        if (viewManager == nullptr) return;
        auto made = std::make_unique<ToolClass>();
        if (viewManager->RegisterTool(ToolId, made.get())) made.release();
        tool = dynamic_cast<ToolClass*>(viewManager->GetTool(ToolId));
        if (tool != nullptr) binding = dynamic_cast<CameraOperationsImpl*>(tool->GetCameraOperations());
    }

    void OnMouseMove(int x, int y) override {
        if (tool == nullptr) return;
        if (binding != nullptr) binding->SetUpdatesSuspended(false);
        tool->OnMouseMove(x, ToolY(y));
    }
    void OnButtonDown(int x, int y) override {
        if (tool == nullptr) return;
        // A click without movement then repaints nothing before the release.
        if (binding != nullptr) binding->SetUpdatesSuspended(true);
        tool->OnButtonDown(x, ToolY(y));
    }
    void OnButtonUp(int x, int y) override {
        if (tool == nullptr) return;
        if (binding != nullptr) binding->SetUpdatesSuspended(false);
        tool->OnButtonUp(x, ToolY(y));
    }
    void OnKeyDown(int virtualKey) override {
        if (tool != nullptr) tool->OnKeyDown(viewManager->MapKey(virtualKey));
    }
    void OnKeyUp(int virtualKey) override {
        if (tool != nullptr) tool->OnKeyUp(viewManager->MapKey(virtualKey));
    }
    bool IsButtonDown() override { return tool != nullptr && tool->IsButtonDown(); }
    // Ends a drag as a release where the cursor last was, and lets go of Shift and Control.
    void Cancel() override {
        if (tool == nullptr) return;
        tool->OnButtonUp(tool->GetCursorX(), tool->GetCursorY());
        tool->OnKeyUp(NavKey::kShift);
        tool->OnKeyUp(NavKey::kControl);
    }
    bool IsEnabled() override { return tool != nullptr && Tag::KindEnabled(); }
    void Update() override {
        if (tool != nullptr) tool->Update();
    }

    ToolClass* GetTool() const { return tool; }

private:
    // The view manager's coordinates, y up, in the host's convention for its tools.
    int ToolY(int y) const {
        return static_cast<int>(static_cast<int64_t>(viewManager->GetViewHeight()) - y + 1);
    }

    VelmontNvViewManager* viewManager = nullptr;  // not owned
    ToolClass* tool = nullptr;                    // not owned: registered in the view manager
    CameraOperationsImpl* binding = nullptr;      // not owned; null unless the host binding
};

using VelmontPanTrigger = NvTrigger<NavoraPanTrigger, VelmontPanTool, kVelmontPanToolId>;
using VelmontOrbitTrigger = NvTrigger<NavoraOrbitTrigger, VelmontOrbitTool, kVelmontOrbitToolId>;
using VelmontZoomTrigger = NvTrigger<NavoraZoomTrigger, VelmontZoomTool, kVelmontZoomToolId>;
using VelmontTurntableTrigger = NvTrigger<NavoraTurntableTrigger, VelmontTurntableTool, kVelmontTurntableToolId>;

// The engine's triggers, made on first request and owned here; their tools stay with the
// view manager.
class TriggerRegistry final : public EngineTriggers {
public:
    // `binding` is the view manager's camera access when it is the host binding, else null.
    TriggerRegistry(ViewManager* viewManager, CameraOperationsImpl* binding);
    ~TriggerRegistry() override;

    // Kinds 0..3: the trigger (made on first use), and every turntable request levels the
    // camera for turning. 4 and 5 only stop the tick; `out` is left alone for them and for
    // kinds that are not valid.
    void GetTrigger(int kind, INavoraTrigger** out) override;
    bool IsAnyButtonDown() override;
    // The current trigger's Update, unless a shot runs or the current kind names no trigger.
    void TickCurrent() override;

    int GetCurrentKind() const { return currentKind; }

private:
    std::array<std::unique_ptr<INavoraTrigger>, kTriggerKinds> triggers;  // owned, by kind
    CameraOperationsImpl* binding = nullptr;                              // not owned
    ViewManager* viewManager = nullptr;                                   // not owned
    int32_t currentKind = 5;
};

}  // namespace Navora
