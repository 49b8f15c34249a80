// ZoomOperation: moves the eye toward or away from the pivot the camera had when the drag began.
#pragma once

#include "core/CameraFrame.h"
#include "core/Operation.h"

namespace Navora {

// Absolute from the drag start. The dragged pixel count n = (start.x - x) + (y - start.y)
// (negated with invertZoom) gives the factor zoomBase^n on the start eye-pivot distance:
// dragging up or right zooms in, down or left zooms out.
//   - zoom in stops at zoomMinFraction of the start distance; in perspective, with
//     zoomPushThrough, more than zoomPushThreshold further pixels push the eye on past it;
//   - zoom out ignores the first zoomOutDeadZone pixels and moves back at most zoomOutLimit;
//   - the field of view scales with the viewing distance (the orthographic zoom).
class ZoomOperation : public Operation {
public:
    void Begin(int x, int y, CameraOperations* camera) override;
    void Apply(double dt, CameraFrame& frame) override;
    // Which limit icon the zoom tool shows: 0 no limit, -1 the zoom-out limit reached, up to 1
    // how close the zoom-in limit is, above 1 pushing through.
    virtual double GetDirection() const { return direction; }

protected:
    CameraFrame startFrame;
    double direction = 0.0;
    double targetBeyondPivot = 0.0;  // how far the start target lies beyond the pivot's depth

private:
    // Zoom out by k (n > 0); false when nothing changes this tick.
    bool ZoomOut(double n, CameraFrame& frame);
    // Zoom in by k (n <= 0); false when this tick ends without the final distance check.
    bool ZoomIn(double n, double k, CameraFrame& frame);
};

}  // namespace Navora
