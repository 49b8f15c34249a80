// The exported functions of include/navora/NavoraTools.h.
#include "navora/NavoraTools.h"

#include <limits>
#include <memory>

#include "core/CameraOperations.h"
#include "core/NavKey.h"
#include "core/Operation.h"
#include "engine/NavoraInstance.h"
#include "tools/LookAtTool.h"
#include "tools/LookMoveTool.h"
#include "tools/LookTool.h"
#include "tools/MouseWheelZoomTool.h"
#include "tools/OrbitTool.h"
#include "tools/PanTool.h"
#include "tools/RectZoomTool.h"
#include "tools/WalkTool.h"
#include "tools/ZoomTool.h"
#include "viewmanager/ViewManager.h"

namespace {

// The attached engine's view manager; null for a foreign or detached engine.
Navora::ViewManager* ManagerOf(INavoraEngine* engine) {
    auto* instance = dynamic_cast<Navora::NavoraInstance*>(engine);
    return instance != nullptr ? instance->GetViewManager() : nullptr;
}

// A drag that runs one camera operation from the press to the release, with one history entry:
// the host's way to the height and roll operations, which no other built-in tool drives.
class OperationDragTool final : public Navora::Tool {
public:
    // cursorId belongs to the base class, so it is assigned in the body; an initializer list can
    // name only this class's own members and its bases.
    OperationDragTool(int operationKind, int cursor) : kind(operationKind) { cursorId = cursor; }

    bool OnButtonDown(int x, int y) override {
        const bool handled = Tool::OnButtonDown(x, y);
        // The base tool sees the press first. If it takes the press, or the tool is not equipped,
        // no operation starts and engaged stays unset.
        if (handled || !IsEquipped()) return handled;
        // A further press during a drag is swallowed, because a second BeginOperation and
        // BeginHistoryChange would have no release of their own to end them.
        if (engaged) return true;
        engaged = true;
        camera->BeginOperation(kind, x, OperationY(y));
        BeginHistoryChange();
        return true;
    }
    bool OnMouseMove(int x, int y) override {
        const bool handled = Tool::OnMouseMove(x, y);
        if (!engaged || camera == nullptr) return handled;
        camera->SetOperationCursor(x, OperationY(y), kind);
        return true;
    }
    bool OnButtonUp(int x, int y) override {
        const bool handled = Tool::OnButtonUp(x, y);
        if (!engaged || camera == nullptr) return handled;
        // Ends what OnButtonDown began, in the same order: the operation, then the history change.
        // Clearing engaged makes a second release fall through to the base tool's result.
        engaged = false;
        camera->EndOperation(kind);
        EndHistoryChange();
        return true;
    }

private:
    int kind;
};

// Each tool id needs a case here; an id below kNavoraToolCount without one makes
// NavoraRegisterTools return false.
std::unique_ptr<Navora::Tool> CreateTool(int id) {
    switch (id) {
    case kNavoraToolOrbit: return std::make_unique<Navora::OrbitTool>();
    case kNavoraToolPan: return std::make_unique<Navora::PanTool>();
    case kNavoraToolZoom: return std::make_unique<Navora::ZoomTool>();
    case kNavoraToolRectZoom: return std::make_unique<Navora::RectZoomTool>();
    case kNavoraToolWheelZoom: return std::make_unique<Navora::MouseWheelZoomTool>();
    case kNavoraToolLook: return std::make_unique<Navora::LookTool>();
    case kNavoraToolLookMove: return std::make_unique<Navora::LookMoveTool>();
    case kNavoraToolLookAt: return std::make_unique<Navora::LookAtTool>();
    case kNavoraToolWalk: return std::make_unique<Navora::WalkTool>();
    case kNavoraToolHeight: return std::make_unique<OperationDragTool>(Navora::kHeightOperation, Navora::kCursorPan);
    case kNavoraToolRoll: return std::make_unique<OperationDragTool>(Navora::kRollOperation, Navora::kCursorOrbit);
    default: return nullptr;
    }
}

}  // namespace

extern "C" NAVORA_API bool NavoraRegisterTools(INavoraEngine* engine) {
    Navora::ViewManager* vm = ManagerOf(engine);
    if (vm == nullptr) return false;
    bool all = true;
    for (int id = kNavoraToolNone + 1; id < kNavoraToolCount; ++id) {
        // An id that already has a tool is skipped, so calling this again is harmless and a tool
        // the host registered itself under that id is kept.
        if (vm->GetRegisteredTool(id) != nullptr) continue;
        std::unique_ptr<Navora::Tool> tool = CreateTool(id);
        // The view manager owns what it accepts.
        if (tool != nullptr && vm->RegisterTool(id, tool.get())) {
            // Ownership is given up only after the tool was accepted; a refused one is still held
            // by the unique_ptr and destroyed at the end of this pass.
            tool.release();
        } else {
            // One failure does not stop the loop, so the remaining tools are still registered.
            all = false;
        }
    }
    return all;
}

extern "C" NAVORA_API bool NavoraSelectTool(INavoraEngine* engine, int toolId) {
    Navora::ViewManager* vm = ManagerOf(engine);
    return vm != nullptr && vm->SelectTool(toolId);
}

extern "C" NAVORA_API int NavoraGetSelectedTool(INavoraEngine* engine) {
    Navora::ViewManager* vm = ManagerOf(engine);
    return vm != nullptr ? vm->GetSelectedToolId() : kNavoraToolNone;
}

extern "C" NAVORA_API int NavoraGetToolState(INavoraEngine* engine, int toolId) {
    Navora::ViewManager* vm = ManagerOf(engine);
    const Navora::Tool* tool = vm != nullptr ? vm->GetRegisteredTool(toolId) : nullptr;
    if (tool == nullptr) return 0;
    // An id without a tool gave 0 above; otherwise the registered bit is set, with the engaged and
    // busy bits added as they apply.
    return kNavoraToolRegistered | (tool->IsEngaged() ? kNavoraToolEngaged : 0) | (tool->IsBusy() ? kNavoraToolBusy : 0);
}

extern "C" NAVORA_API bool NavoraToolMouseWheel(INavoraEngine* engine, int x, int y, int delta) {
    Navora::ViewManager* vm = ManagerOf(engine);
    if (vm == nullptr) return false;
    // The view manager counts rows up from the bottom.
    const long long flipped = static_cast<long long>(vm->GetViewHeight()) - y;
    // The subtraction is done in long long because an extreme y would overflow an int. With a
    // height of 800, y = 100 gives 700, while y = -2147483648 gives 2147484448, which is held at
    // 2147483647.
    const int viewY = flipped > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                      : flipped < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                                  : static_cast<int>(flipped);
    return vm->OnMouseWheel(x, viewY, delta);
}

extern "C" NAVORA_API bool NavoraToolPlusKey(INavoraEngine* engine, bool down) {
    Navora::ViewManager* vm = ManagerOf(engine);
    if (vm == nullptr) return false;
    return down ? vm->OnKeyDown(Navora::NavKey::kPlus) : vm->OnKeyUp(Navora::NavKey::kPlus);
}
