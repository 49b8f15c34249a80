#include "navbar/Toolbar.h"

#include "core/CameraOperations.h"

namespace Navora {

Toolbar::~Toolbar() = default;

void Toolbar::Reload() {
    if (initialized) Layout();
}

// There are no item images to acquire: initialising needs a renderer, nothing more.
bool Toolbar::Initialize() {
    if (!initialized) initialized = renderer != nullptr;
    return initialized;
}

bool Toolbar::Shutdown() {
    if (!initialized) return false;
    initialized = false;
    return true;
}

void Toolbar::Layout() { invalid = false; }

// Without items there is nothing to draw or hit: a move reports the press in progress, the
// buttons report nothing handled.
void Toolbar::Draw() {}
bool Toolbar::OnMouseMove(int, int) { return pressed; }
bool Toolbar::OnButtonDown(int, int) { return false; }
bool Toolbar::OnButtonUp(int, int) { return false; }
bool Toolbar::OnRightButtonDown(int, int) { return false; }
bool Toolbar::OnRightButtonUp(int, int) { return false; }

void Toolbar::SetPosition(int p) {
    if (p == position || p < 0 || p > kToolbarBottomLeftCorner) return;
    position = p;
    horizontal = p == kToolbarTopEdge || p == kToolbarBottomEdge;
    Invalidate();
}

void Toolbar::SetMaxLengths(int h, int v) {
    if (h == maxHorizontalLength && v == maxVerticalLength) return;
    maxHorizontalLength = h;
    maxVerticalLength = v;
    Invalidate();
}

void Toolbar::SetReservedCorner(int width, int height) {
    reservedWidth = width;
    reservedHeight = height;
    Invalidate();
}

void Toolbar::SetViewSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
    Layout();
}

void Toolbar::Show(bool s) {
    if (shown == s) return;
    shown = s;
    Invalidate();
}

void Toolbar::Invalidate() {
    if (invalid || camera == nullptr) return;
    invalid = true;
    camera->UpdateView();
}

}  // namespace Navora
