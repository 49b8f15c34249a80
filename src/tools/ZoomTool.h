// ZoomTool: drag zoom toward the pivot or the cursor (zoom operation, kind 5). Adds three
// virtual operations after the Tool slots. A click without drag plays a zoom step (one third
// in, one half out with Shift) and the tool stays busy until that shot has ended. The live
// parameters may change between BeginZoom and EndZoom only; EndZoom restores all of them.
#pragma once

#include "core/ApplicationParameters.h"
#include "tools/Tool.h"

namespace Navora {

class ZoomTool : public Tool {
public:
    ZoomTool() { cursorId = kCursorZoom; }

    // Chooses the limit icon while engaged, ends a zoom step once its shot is over.
    void Update() override;
    // Press, move and release call BeginZoom, DragZoom and EndZoom unless the base handled them.
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;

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

    // The farthest the eye may move back from the camera so that the focus sphere (four times
    // its radius across) still fills the view: the framing distance minus the focus centre's
    // depth, never negative.
    static double FocusZoomOutLimit(const CameraFrame& frame, const ApplicationParameters& p);

protected:
    // Ends a zoom whose history entry is complete: hides the ball, tells the history.
    void FinishZoom();

    bool clickZoom = true;
    bool limitToFocus = false;
    bool zoomAtPivot = false;
    DynamicIcon2D* zoomInLimitIcon = nullptr;   // not owned
    DynamicIcon2D* zoomOutLimitIcon = nullptr;  // not owned
    ApplicationParameters savedParameters;      // the live parameters at BeginZoom
};

}  // namespace Navora
