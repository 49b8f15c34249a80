#include "viewer/Navigation.h"

#include <cmath>
#include <limits>

#include "core/ViewManager.h"
#include "engine/NavoraInstance.h"
#include "tools/MouseWheelZoomTool.h"
#include "tools/OrbitTool.h"
#include "tools/PanTool.h"
#include "tools/RectZoomTool.h"
#include "tools/ZoomTool.h"
#include "viewer/Keys.h"

namespace navora::viewer {

int ToolIdForName(const std::string& name) {
    if (name == "orbit") return kToolOrbit;
    if (name == "pan") return kToolPan;
    if (name == "zoom") return kToolZoom;
    if (name == "window") return kToolWindow;
    if (name == "none") return kToolNone;
    return -1;
}

int Navigation::ToolIdForKey(int virtualKey) {
    switch (virtualKey) {
    case 'O': return kToolOrbit;
    case 'P': return kToolPan;
    case 'Z': return kToolZoom;
    case 'W': return kToolWindow;
    default: return -1;
    }
}

void Navigation::Attach(INavoraEngine* engine) {
    engine_ = dynamic_cast<Navora::NavoraInstance*>(engine);
    Navora::ViewManager* vm = Manager();
    if (vm == nullptr) {
        engine_ = nullptr;
        return;
    }
    // The view manager owns what it accepts.
    vm->RegisterTool(kToolOrbit, new Navora::OrbitTool());
    vm->RegisterTool(kToolPan, new Navora::PanTool());
    vm->RegisterTool(kToolZoom, new Navora::ZoomTool());
    vm->RegisterTool(kToolWindow, new Navora::RectZoomTool());
    vm->RegisterTool(kToolWheelZoom, new Navora::MouseWheelZoomTool());
    vm->SelectTool(kToolOrbit);
}

void Navigation::Detach() {
    engine_ = nullptr;
    middleDrag_ = wheelZoom_ = false;
}

Navora::ViewManager* Navigation::Manager() const { return engine_ != nullptr ? engine_->GetViewManager() : nullptr; }

int Navigation::FlipY(int y) const {
    const Navora::ViewManager* vm = Manager();
    const long long flipped = static_cast<long long>(vm != nullptr ? vm->GetViewHeight() : 0) - y;
    if (flipped > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (flipped < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(flipped);
}

bool Navigation::Select(int id) {
    Navora::ViewManager* vm = Manager();
    if (vm == nullptr || middleDrag_ || wheelZoom_ || id < 0) return false;
    return vm->SelectTool(id);
}

int Navigation::Selected() const {
    Navora::ViewManager* vm = Manager();
    return vm != nullptr ? vm->GetSelectedToolId() : kToolNone;
}

void Navigation::Key(int virtualKey, bool down, bool repeat) {
    if (virtualKey == kVkShift) shiftDown_ = down;
    if (down && !repeat) {
        const int id = ToolIdForKey(virtualKey);
        if (id >= 0) Select(id);
    }
}

bool Navigation::Middle(bool down, int x, int y) {
    Navora::ViewManager* vm = Manager();
    if (vm == nullptr) return false;
    if (down) {
        if (middleDrag_ || wheelZoom_) return false;
        const int before = vm->GetSelectedToolId();
        if (!vm->SelectTool(shiftDown_ ? kToolOrbit : kToolPan)) return false;
        beforeMiddle_ = before;
        middleDrag_ = true;
        engine_->OnLButtonDown(x, y);
        return true;
    }
    if (!middleDrag_) return false;
    engine_->OnLButtonUp(x, y);
    middleDrag_ = false;
    vm->SelectTool(beforeMiddle_);
    return true;
}

void Navigation::Wheel(int x, int y, float notches) {
    Navora::ViewManager* vm = Manager();
    if (vm == nullptr || middleDrag_ || !std::isfinite(notches)) return;
    const double delta = std::round(static_cast<double>(notches) * kWheelDeltaPerNotch);
    if (delta == 0.0 || std::fabs(delta) > 1e9) return;
    if (!wheelZoom_) {
        const int before = vm->GetSelectedToolId();
        if (!vm->SelectTool(kToolWheelZoom)) return;  // a drag of the selected tool runs
        beforeWheel_ = before;
        wheelZoom_ = true;
    }
    vm->OnMouseWheel(x, FlipY(y), static_cast<int>(delta));
    engine_->Invalidate();
}

void Navigation::AfterFrame() {
    Navora::ViewManager* vm = Manager();
    if (vm == nullptr || !wheelZoom_) return;
    const Navora::Tool* tool = vm->GetRegisteredTool(kToolWheelZoom);
    if (tool != nullptr && (tool->IsEngaged() || tool->IsBusy())) {
        // The tool ends its zoom in its per-frame update, which runs only in a drawn frame.
        engine_->Invalidate();
        return;
    }
    wheelZoom_ = false;
    vm->SelectTool(beforeWheel_);
}

}  // namespace navora::viewer
