#include "tools/MouseWheelZoomTool.h"

#include <cstdint>
#include <limits>


namespace Navora {

namespace {

// a + b within the int32 range: a long burst of notches must not wrap the total around.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace

bool MouseWheelZoomTool::OnMouseWheel(int x, int y, int delta) {
    const bool handled = Tool::OnMouseWheel(x, y, delta);
    if (handled) return handled;
    if (BeginZoom(x, y)) {
        anchorX = x;
        anchorY = y;
        wheelTotal = 0;
    }
    if (!engaged) return handled;
    idleWatch.Reset();
    idleWatch.Restart();
    wheelTotal = SaturatingAdd(wheelTotal, delta);
    // Integer division truncates toward zero, as the climb of the virtual cursor must.
    DragZoom(anchorX, SaturatingAdd(anchorY, wheelTotal / kDeltaPerPixel));
    return true;
}

bool MouseWheelZoomTool::OnMouseMove(int x, int y) { return Tool::OnMouseMove(x, y) || engaged; }
bool MouseWheelZoomTool::OnButtonDown(int x, int y) { return Tool::OnButtonDown(x, y) || engaged; }
bool MouseWheelZoomTool::OnButtonUp(int x, int y) { return Tool::OnButtonUp(x, y) || engaged; }

void MouseWheelZoomTool::Update() {
    if (engaged) {
        idleWatch.Update();
        if (idleWatch.total < kIdleSeconds) {
            idleWatch.Restart();
        } else {
            EndZoom();
        }
    }
    ZoomTool::Update();
}

bool MouseWheelZoomTool::EndZoom() {
    const bool ended = ZoomTool::EndZoom();
    if (ended) idleWatch.Reset();
    return ended;
}

}  // namespace Navora
