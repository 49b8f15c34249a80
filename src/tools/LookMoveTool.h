// LookMoveTool: the look tool with walking on the arrow keys. While the drag lasts a slide
// operation (kind 8) runs beside the look; the held arrows set its velocity, moveSpeed * 1000
// pixels of offset per arrow (slideSpeed world units per second for each view size of offset).
#pragma once

#include "tools/LookTool.h"

namespace Navora {

class LookMoveTool : public LookTool {
public:
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    // Up, Down, Right and Left while engaged; other keys are not taken.
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;

    void SetMoveSpeed(double speed) { moveSpeed = speed; }
    double GetMoveSpeed() const { return moveSpeed; }

protected:
    // Hands the held arrows to the slide operation as its offset from (0, 0).
    void UpdateSlide();
    // Sets or clears the flag of an arrow key; false for another key.
    bool SetArrow(int key, bool down);

    double moveSpeed = 1.0;
    bool rightDown = false;
    bool leftDown = false;
    bool upDown = false;
    bool downDown = false;
};

}  // namespace Navora
