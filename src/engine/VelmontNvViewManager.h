// VelmontNvViewManager: the host's view manager. It widens what counts as handled so that the
// host does not act on mouse events over the orientation cube or the open navigation wheel,
// restarts the renderer's depth layering after every frame, and lets the host triggers look up
// tools and key indices. The base chains always run first; the overrides only add to their
// result.
//
//   auto vm = std::make_unique<VelmontNvViewManager>(rendererHooks);  // made in the engine's Attach
//   vm->SetCameraOperations(&camera); vm->SetRenderer(&renderer); vm->Initialize();
//   vm->OnRButtonDown(x, y);            // true over a cube region even if no widget took it
//   Tool* orbit = vm->GetTool(id);      // a registered tool, or null
//   int key = vm->MapKey(16);           // 0 (Shift); 13 for keys outside the key map
#pragma once

#include <map>

#include "core/NavKey.h"
#include "viewmanager/ViewManager.h"

namespace Navora {

class HostRendererHooks;

class VelmontNvViewManager : public ViewManager {
public:
    // `rendererHooks` (not owned, may be null) restart the renderer's depth layering after Draw.
    explicit VelmontNvViewManager(HostRendererHooks* rendererHooks = nullptr);
    ~VelmontNvViewManager() override;  // slot 0: the key map, then the base

    // Slot 13: the base Draw, then the depth layering of the renderer starts again (through
    // the renderer hooks, when there are any).
    void Draw() override;
    // Slot 15: also handled while the pointer is near the enabled cube with no button held.
    bool OnMouseMove(int x, int y) override;
    // Slot 21: also handled over a cube region (0..29) or while the wheel is open.
    bool OnRButtonDown(int x, int y) override;
    // Slot 22: also handled over a cube region, button or the compass, over the label while the
    // buttons are shown, or while the wheel is open.
    bool OnRButtonUp(int x, int y) override;

    // The registered tool of a nonzero id, or null.
    Tool* GetTool(int id) const;
    // The key index of a Windows virtual-key code; NavKey::kOther for keys outside the map.
    int MapKey(int virtualKey) const;

private:
    // The cube, when it exists and is enabled; else null.
    Facetor* EnabledCube() const;

    std::map<int, int> keyMap;                     // virtual-key code -> key index
    HostRendererHooks* rendererHooks = nullptr;  // not owned
};

}  // namespace Navora
