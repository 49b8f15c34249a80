// PanTool: drags move the scene point under the cursor with the cursor (pan operation, kind 0).
// Its press, move and release behaviour arrives with the tools; until then it behaves as the
// base Tool.
#pragma once

#include "core/Vector3.h"
#include "tools/Tool.h"

namespace Navora {

class PanTool : public Tool {
public:
    PanTool() { cursorId = kCursorPan; }

protected:
    Vector3 savedPivot;
};

}  // namespace Navora
