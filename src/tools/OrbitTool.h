// OrbitTool: drags turn the view about the pivot (orbit operation, kind 1); with `turntable`
// only horizontal motion counts. Its press, move and release behaviour arrives with the tools;
// until then it behaves as the base Tool.
#pragma once

#include "tools/Tool.h"

namespace Navora {

class OrbitTool : public Tool {
public:
    OrbitTool() { cursorId = kCursorOrbit; }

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
