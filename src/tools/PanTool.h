// PanTool: drags move the scene point under the cursor with the cursor (pan operation, kind 0).
// For the drag the camera's pivot is the scene point under the press (the operation scales by
// its depth); the previous pivot is put back at release.
#pragma once

#include "core/Vector3.h"
#include "tools/Tool.h"

namespace Navora {

class PanTool : public Tool {
public:
    PanTool() { cursorId = kCursorPan; }

    bool OnButtonDown(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonUp(int x, int y) override;

protected:
    Vector3 savedPivot;
};

}  // namespace Navora
