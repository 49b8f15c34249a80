#include "viewer/Navigation.h"

#include <cmath>

#include "navora/INavoraEngine.h"
#include "navora/NavoraTools.h"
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
    engine_ = nullptr;
    if (!NavoraRegisterTools(engine)) return;
    engine_ = engine;
    NavoraSelectTool(engine_, kToolOrbit);
}

void Navigation::Detach() {
    engine_ = nullptr;
    middleDrag_ = wheelZoom_ = false;
}

bool Navigation::Select(int id) {
    if (engine_ == nullptr || middleDrag_ || wheelZoom_ || id < 0) return false;
    return NavoraSelectTool(engine_, id);
}

int Navigation::Selected() const { return engine_ != nullptr ? NavoraGetSelectedTool(engine_) : kToolNone; }

void Navigation::Key(int virtualKey, bool down, bool repeat) {
    if (virtualKey == kVkShift) shiftDown_ = down;
    if (down && !repeat) {
        const int id = ToolIdForKey(virtualKey);
        if (id >= 0) Select(id);
    }
}

bool Navigation::Middle(bool down, int x, int y) {
    if (engine_ == nullptr) return false;
    if (down) {
        if (middleDrag_ || wheelZoom_) return false;
        const int before = NavoraGetSelectedTool(engine_);
        if (!NavoraSelectTool(engine_, shiftDown_ ? kToolOrbit : kToolPan)) return false;
        beforeMiddle_ = before;
        middleDrag_ = true;
        engine_->OnLButtonDown(x, y);
        return true;
    }
    if (!middleDrag_) return false;
    engine_->OnLButtonUp(x, y);
    middleDrag_ = false;
    NavoraSelectTool(engine_, beforeMiddle_);
    return true;
}

void Navigation::Wheel(int x, int y, float notches) {
    if (engine_ == nullptr || middleDrag_ || !std::isfinite(notches)) return;
    const double delta = std::round(static_cast<double>(notches) * kWheelDeltaPerNotch);
    if (delta == 0.0 || std::fabs(delta) > 1e9) return;
    if (!wheelZoom_) {
        const int before = NavoraGetSelectedTool(engine_);
        if (!NavoraSelectTool(engine_, kToolWheelZoom)) return;  // a drag of the selected tool runs
        beforeWheel_ = before;
        wheelZoom_ = true;
    }
    NavoraToolMouseWheel(engine_, x, y, static_cast<int>(delta));
    engine_->Invalidate();
}

void Navigation::AfterFrame() {
    if (engine_ == nullptr || !wheelZoom_) return;
    if (NavoraGetToolState(engine_, kToolWheelZoom) & (kNavoraToolEngaged | kNavoraToolBusy)) {
        // The tool ends its zoom in its per-frame update, which runs only in a drawn frame.
        engine_->Invalidate();
        return;
    }
    wheelZoom_ = false;
    NavoraSelectTool(engine_, beforeWheel_);
}

}  // namespace navora::viewer
