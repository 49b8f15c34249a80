// MouseWheelZoomTool: zoom by wheel notches, ended by a pause of half a second. The notches of
// one zoom accumulate into a virtual cursor that climbs one pixel per 30 units of wheel delta
// above the first notch's position (a notch of 120: 4 pixels, zoomBase^4); the mouse button
// and motion events are swallowed while the zoom runs.
#pragma once

#include <cstdint>

#include "core/Stopwatch.h"
#include "tools/ZoomTool.h"

namespace Navora {

class MouseWheelZoomTool : public ZoomTool {
public:
    MouseWheelZoomTool() { clickZoom = false; }

    // Ends the zoom once half a second has passed since the last notch.
    void Update() override;
    bool OnMouseMove(int x, int y) override;
    bool OnMouseWheel(int x, int y, int delta) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    bool EndZoom() override;

    // Wheel delta per pixel of the virtual cursor, and the pause that ends a zoom.
    static constexpr int kDeltaPerPixel = 30;
    static constexpr double kIdleSeconds = 0.5;

protected:
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t wheelTotal = 0;
    Stopwatch idleWatch;
};

}  // namespace Navora
