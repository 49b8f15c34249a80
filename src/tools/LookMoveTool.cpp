/*
 * Adds a slide to the look drag, driven by the arrow keys. Key events set or clear four flags, and
 * UpdateSlide() turns these into one cursor offset for the slide operation, which runs from press
 * to release.
 */
#include "tools/LookMoveTool.h"

#include "core/CameraOperations.h"
#include "core/NavKey.h"
#include "core/PixelMath.h"

namespace Navora {

bool LookMoveTool::OnButtonDown(int x, int y) {
    const bool wasEngaged = engaged;
    const bool result = LookTool::OnButtonDown(x, y);
    if (wasEngaged)
        return result;
    // Cleared at each new drag, since a key released after the last drag ended never reached
    // SetArrow().
    rightDown = leftDown = upDown = downDown = false;
    if (engaged)
        camera->BeginOperation(kSlideOperation, 0, 0);
    return result;
}

bool LookMoveTool::OnButtonUp(int x, int y) {
    // The slide ends first because LookTool::OnButtonUp() clears engaged and closes the history
    // change.
    if (engaged && camera != nullptr)
        camera->EndOperation(kSlideOperation);
    return LookTool::OnButtonUp(x, y);
}

bool LookMoveTool::OnKeyDown(int key) {
    const bool handled = Tool::OnKeyDown(key);
    if (handled || !engaged)
        return handled;
    if (!SetArrow(key, true))
        return false;
    UpdateSlide();
    return true;
}

bool LookMoveTool::OnKeyUp(int key) {
    const bool handled = Tool::OnKeyUp(key);
    if (handled || !engaged)
        return handled;
    if (!SetArrow(key, false))
        return false;
    UpdateSlide();
    return true;
}

bool LookMoveTool::SetArrow(int key, bool down) {
    switch (key) {
        case NavKey::kUp:
            upDown = down;
            return true;
        case NavKey::kDown:
            downDown = down;
            return true;
        case NavKey::kRight:
            rightDown = down;
            return true;
        case NavKey::kLeft:
            leftDown = down;
            return true;
        default:
            return false;
    }
}

void LookMoveTool::UpdateSlide() {
    if (camera == nullptr)
        return;
    const double f = moveSpeed * 1000.0;
    // Opposite arrows cancel out: with moveSpeed 1, Right and Up held give (1000, 1000), and
    // adding Left gives (0, 1000).
    const int across = (rightDown ? 1 : 0) - (leftDown ? 1 : 0);
    const int along = (upDown ? 1 : 0) - (downDown ? 1 : 0);
    camera->SetOperationCursor(ToPixel(across * f), ToPixel(f * along), kSlideOperation);
}

}  // namespace Navora
