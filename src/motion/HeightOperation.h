// HeightOperation: moves the eye along the up axis inside the height range of the focus sphere.
#pragma once

#include "core/CameraFrame.h"
#include "core/Operation.h"
#include "core/Vector3.h"

namespace Navora {

// Incremental: each tick's vertical cursor step moves the eye by its signed square (fast
// motions move more than proportionally), scaled to the height range and heightSpeed. A step
// downwards (positive y) lowers the eye. The range is the focus sphere's extent along the up
// axis, widened to include the start eye; the eye never leaves it, and pushing against a limit
// does not pile up travel that would have to be dragged back first.
class HeightOperation : public Operation {
public:
    void Begin(int x, int y, CameraOperations* camera) override;
    void Apply(double dt, CameraFrame& frame) override;

    // The eye height of the cached frame as a fraction 0..1 of the range (the up/down wedge's
    // gauge).
    double GetLevel() const;

    double MinHeight() const { return minHeight; }
    double MaxHeight() const { return maxHeight; }
    bool AtTop() const { return atTop; }
    bool AtBottom() const { return atBottom; }

protected:
    CameraFrame startFrame;
    double minHeight = 0.0;
    double maxHeight = 0.0;
    Vector3 upAxis;             // unit
    double heightOffset = 0.0;  // accumulated travel below the start eye, world units
    bool atTop = false;         // the drag pushes against the top of the range
    bool atBottom = false;      // the drag pushes against the bottom
};

}  // namespace Navora
