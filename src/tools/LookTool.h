// LookTool: a drag turns the view about the eye (look operation, kind 2). With `invert` the
// vertical axis is inverted for the drag; the parameters' invertLook is put back at release.
#pragma once

#include "tools/Tool.h"

namespace Navora {

class LookTool : public Tool {
public:
    LookTool() { cursorId = kCursorLook; }

    bool OnButtonDown(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonUp(int x, int y) override;

    void SetInvert(bool on) { invert = on; }
    bool GetInvert() const { return invert; }

protected:
    bool invert = false;
    bool savedInvertLook = false;  // the parameters' invertLook before the drag
};

}  // namespace Navora
