// ZoomTool: drag zoom toward the pivot or the cursor (zoom operation, kind 5). Adds three
// virtual operations after the Tool slots. The zoom behaviour arrives with the tools; until
// then the zoom slots report that no zoom runs.
#pragma once

#include "tools/Tool.h"

namespace Navora {

class ZoomTool : public Tool {
public:
    ZoomTool() { cursorId = kCursorZoom; }

    // Virtual operations after the Tool slots.
    virtual bool BeginZoom(int x, int y);  // 12: false when already engaged or collaborators miss
    virtual bool DragZoom(int x, int y);   // 13: false unless engaged
    virtual bool EndZoom();                // 14: false unless engaged

    void SetClickZoom(bool on) { clickZoom = on; }
    bool GetClickZoom() const { return clickZoom; }
    void SetLimitToFocus(bool on) { limitToFocus = on; }
    bool GetLimitToFocus() const { return limitToFocus; }
    void SetZoomAtPivot(bool on) { zoomAtPivot = on; }
    bool GetZoomAtPivot() const { return zoomAtPivot; }
    void SetLimitIcons(DynamicIcon2D* zoomIn, DynamicIcon2D* zoomOut) {
        zoomInLimitIcon = zoomIn;
        zoomOutLimitIcon = zoomOut;
    }

protected:
    bool clickZoom = true;
    bool limitToFocus = false;
    bool zoomAtPivot = false;
    DynamicIcon2D* zoomInLimitIcon = nullptr;   // not owned
    DynamicIcon2D* zoomOutLimitIcon = nullptr;  // not owned
};

}  // namespace Navora
