// MouseWheelZoomTool: zoom by wheel notches, ended by a pause of half a second. Its wheel
// behaviour arrives with the tools; until then it behaves as the ZoomTool base.
#pragma once

#include <cstdint>

#include "tools/ZoomTool.h"

namespace Navora {

class MouseWheelZoomTool : public ZoomTool {
public:
    MouseWheelZoomTool() { clickZoom = false; }

protected:
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t wheelTotal = 0;
};

}  // namespace Navora
