/*
 * Borrows the engine's tool selection for middle-button drags and wheel zooms and hands it back
 * afterwards. Both save the selected tool, select their own and raise a flag; while either flag is
 * up, Select refuses and the other kind cannot start. A drag returns the tool on release, a wheel
 * zoom in AfterFrame, so the host has to keep calling that or the selection stays locked. Without
 * an attached engine, input only updates the Shift state.
 */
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
    if (name == "look") return kToolLook;
    if (name == "lookmove") return kToolLookMove;
    if (name == "lookat") return kToolLookAt;
    if (name == "walk") return kToolWalk;
    if (name == "height") return kToolHeight;
    if (name == "roll") return kToolRoll;
    if (name == "none") return kToolNone;
    return -1;
}

int Navigation::ToolIdForKey(int virtualKey) {
    switch (virtualKey) {
    case 'O': return kToolOrbit;
    case 'P': return kToolPan;
    case 'Z': return kToolZoom;
    case 'W': return kToolWindow;
    case 'K': return kToolLook;
    case 'M': return kToolLookMove;
    case 'A': return kToolLookAt;
    case 'G': return kToolWalk;
    case 'U': return kToolHeight;
    case 'R': return kToolRoll;
    default: return -1;
    }
}

void Navigation::Attach(INavoraEngine* engine) {
    attachedEngine = nullptr;
    if (!NavoraRegisterTools(engine)) return;
    attachedEngine = engine;
    NavoraSelectTool(attachedEngine, kToolOrbit);
}

void Navigation::Detach() {
    attachedEngine = nullptr;
    middleDrag = wheelZoom = false;
}

bool Navigation::Select(int id) {
    if (attachedEngine == nullptr || middleDrag || wheelZoom || id < 0) return false;
    return NavoraSelectTool(attachedEngine, id);
}

int Navigation::Selected() const { return attachedEngine != nullptr ? NavoraGetSelectedTool(attachedEngine) : kToolNone; }

void Navigation::Key(int virtualKey, bool down, bool repeat) {
    if (virtualKey == kVkShift) shiftDown = down;
    // Repeated presses of a held plus key are dropped, while a release is forwarded whatever its
    // repeat flag says.
    if (attachedEngine != nullptr && (virtualKey == kVkPlus || virtualKey == kVkAdd) && (!down || !repeat)) {
        NavoraToolPlusKey(attachedEngine, down);
    }
    if (down && !repeat) {
        const int id = ToolIdForKey(virtualKey);
        if (id >= 0) Select(id);
    }
}

bool Navigation::Middle(bool down, int x, int y) {
    if (attachedEngine == nullptr) return false;
    if (down) {
        if (middleDrag || wheelZoom) return false;
        const int before = NavoraGetSelectedTool(attachedEngine);
        // Shift counts only at the press; letting go of it during the drag does not change the
        // tool.
        if (!NavoraSelectTool(attachedEngine, shiftDown ? kToolOrbit : kToolPan)) return false;
        beforeMiddle = before;
        middleDrag = true;
        attachedEngine->OnLButtonDown(x, y);
        return true;
    }
    if (!middleDrag) return false;
    // The release goes out first, because selecting a tool can fail while a drag runs.
    attachedEngine->OnLButtonUp(x, y);
    middleDrag = false;
    NavoraSelectTool(attachedEngine, beforeMiddle);
    return true;
}

void Navigation::Wheel(int x, int y, float notches) {
    if (attachedEngine == nullptr || middleDrag || !std::isfinite(notches)) return;
    // Half a notch gives 60; 0.004 gives 0.48, which rounds to 0 and is dropped. The 1e9 bound
    // keeps the later cast within int.
    const double delta = std::round(static_cast<double>(notches) * kWheelDeltaPerNotch);
    if (delta == 0.0 || std::fabs(delta) > 1e9) return;
    // Later notches of a running zoom skip this, or beforeWheel would become the wheel-zoom tool
    // and the user's tool would be lost.
    if (!wheelZoom) {
        const int before = NavoraGetSelectedTool(attachedEngine);
        if (!NavoraSelectTool(attachedEngine, kToolWheelZoom)) return;  // a drag of the selected tool runs
        beforeWheel = before;
        wheelZoom = true;
    }
    NavoraToolMouseWheel(attachedEngine, x, y, static_cast<int>(delta));
    attachedEngine->Invalidate();
}

void Navigation::AfterFrame() {
    if (attachedEngine == nullptr || !wheelZoom) return;
    if (NavoraGetToolState(attachedEngine, kToolWheelZoom) & (kNavoraToolEngaged | kNavoraToolBusy)) {
        // The tool ends its zoom in its per-frame update, which runs only in a drawn frame.
        attachedEngine->Invalidate();
        return;
    }
    wheelZoom = false;
    NavoraSelectTool(attachedEngine, beforeWheel);
}

}  // namespace navora::viewer
