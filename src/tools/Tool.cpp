#include "tools/Tool.h"

#include "render/Renderer.h"

namespace Navora {

Tool::~Tool() = default;

void Tool::SetCameraOperations(CameraOperations* ops) { camera = ops; }
void Tool::SetRenderer(Renderer* r) { renderer = r; }
void Tool::SetHistory(RewindHistory* h) { history = h; }

void Tool::Update() {
    // Placing and drawing the cursor and label icons needs the icon classes; it arrives with
    // them. The cursor rule needs only the renderer.
    if (engaged && cursorId != kCursorKeep && renderer != nullptr) renderer->SetCursor(cursorId);
}

bool Tool::OnMouseMove(int x, int y) {
    cursorX = x;
    cursorY = y;
    if (buttonDown) dragged = true;
    return busy;
}

bool Tool::OnMouseWheel(int x, int y, int) {
    cursorX = x;
    cursorY = y;
    return busy;
}

bool Tool::OnButtonDown(int x, int y) {
    cursorX = pressX = x;
    cursorY = pressY = y;
    buttonDown = true;
    dragged = false;
    return busy;
}

bool Tool::OnButtonUp(int x, int y) {
    buttonDown = false;
    cursorX = x;
    cursorY = y;
    return busy;
}

bool Tool::OnKeyDown(int key) {
    if (key == 0) shiftDown = true;
    if (key == 1) controlDown = true;
    return false;
}

bool Tool::OnKeyUp(int key) {
    if (key == 0) shiftDown = false;
    if (key == 1) controlDown = false;
    return false;
}

}  // namespace Navora
