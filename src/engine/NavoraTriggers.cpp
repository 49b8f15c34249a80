/*
 * Keeps one lazily made trigger per kind and a current kind, which GetTrigger sets and TickCurrent
 * updates. A trigger registers its tool while it is constructed, so requesting a kind for the
 * first time is what brings its tool into the view manager. Orbit availability is read from the
 * registered tool's own key state.
 */
#include "engine/NavoraTriggers.h"

namespace Navora {

bool NavoraOrbitTrigger::KindEnabled() const {
    if (manager == nullptr) return false;
    const Tool* orbit = manager->GetTool(kVelmontOrbitToolId);
    return orbit != nullptr && (orbit->IsShiftDown() || orbit->IsControlDown());
}

TriggerRegistry::TriggerRegistry(ViewManager* vm, CameraOperationsImpl* b) : binding(b), viewManager(vm) {}

TriggerRegistry::~TriggerRegistry() = default;

void TriggerRegistry::GetTrigger(int kind, INavoraTrigger** out) {
    // Set before the range check, so that 5 or an invalid -1 also stops TickCurrent.
    currentKind = kind;
    if (kind < 0 || kind >= kTriggerKinds) return;
    std::unique_ptr<INavoraTrigger>& slot = triggers[static_cast<size_t>(kind)];
    if (!slot) {
        switch (kind) {
        case kTriggerPan: slot = std::make_unique<VelmontPanTrigger>(viewManager); break;
        case kTriggerOrbit: slot = std::make_unique<VelmontOrbitTrigger>(viewManager); break;
        case kTriggerZoom: slot = std::make_unique<VelmontZoomTrigger>(viewManager); break;
        default: slot = std::make_unique<VelmontTurntableTrigger>(viewManager); break;
        }
    }
    if (out != nullptr) *out = slot.get();
    if (kind == kTriggerTurntable) {
        // The cast holds because slot 3 is filled only by the default branch above.
        auto* trigger = static_cast<VelmontTurntableTrigger*>(slot.get());
        if (VelmontTurntableTool* tool = trigger->GetTool()) tool->LevelForTurntable();
    }
}

bool TriggerRegistry::IsAnyButtonDown() {
    for (const std::unique_ptr<INavoraTrigger>& t : triggers) {
        if (t && t->IsButtonDown()) return true;
    }
    return false;
}

void TriggerRegistry::TickCurrent() {
    if (binding != nullptr && binding->IsShotRunning()) return;
    if (currentKind < 0 || currentKind >= kTriggerKinds) return;
    INavoraTrigger* current = triggers[static_cast<size_t>(currentKind)].get();
    if (current != nullptr) current->Update();
}

}  // namespace Navora
