// OrbitTool: drags turn the view about the pivot (orbit operation, kind 1); with `turntable`
// only horizontal motion counts, about the model's up axis. The orbit parameters the tool
// changes for a drag (orbitConstrained, orbitLevel, orbitUseOrbitAxes) are restored at release.
#pragma once

#include "tools/Tool.h"

namespace Navora {

class OrbitTool : public Tool {
public:
    OrbitTool() { cursorId = kCursorOrbit; }

    // Press: shows the pivot ball on the pivot (brought into view) and begins the orbit.
    bool OnButtonDown(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    // Release: ends the orbit, hides the ball, restores the orbit parameters.
    bool OnButtonUp(int x, int y) override;

    void SetConstrained(bool on) { constrained = on; }
    bool IsConstrained() const { return constrained; }
    void SetTurntable(bool on) { turntable = on; }
    bool IsTurntable() const { return turntable; }

protected:
    bool constrained = true;
    bool turntable = false;
    bool savedConstrained = true;
    bool savedLevel = true;
};

}  // namespace Navora
