/*
 * Holds the cursor and key state that an operation works from during a drag, and scales pixel
 * offsets by the view size.
 */
#include "core/Operation.h"

#include "core/CameraOperations.h"

namespace Navora {

void Operation::Begin(int x, int y, CameraOperations* camera_) {
    cursor = startCursor = lastCursor = {x, y};
    camera = camera_;
}

void Operation::SetKey(int key, bool down) {
    if (key == kOperationUpKey) {
        upKeyDown = down;
    } else if (key == kOperationDownKey) {
        downKeyDown = down;
    }
}

void Operation::ToViewFraction(int dx, int dy, double& fx, double& fy) const {
    // Zeroed first, so the early return and a skipped division still leave both outputs defined.
    fx = 0.0;
    fy = 0.0;
    if (camera == nullptr) {
        return;
    }
    const ApplicationParameters& p = camera->GetParametersConst();
    if (p.viewWidth > 0) {
        // A dx of -50 in a 200-pixel-wide view gives -0.25.
        fx = static_cast<double>(dx) / p.viewWidth;
    }
    if (p.viewHeight > 0) {
        fy = static_cast<double>(dy) / p.viewHeight;
    }
}

}  // namespace Navora
