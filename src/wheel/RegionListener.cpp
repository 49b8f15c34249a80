/*
 * Keeps the cursor and press state that the wedges build on, and adds the close and menu wedges. A
 * press sets pressed and clears dragged, a move while pressed sets dragged, and the release clears
 * pressed but leaves dragged for the subclass to read. The overrides call the base first, then act
 * on the menu or wheel if there is one.
 */
#include "wheel/RegionListener.h"

#include <cstdint>

#include "core/PixelMath.h"
#include "wheel/Helmring.h"
#include "wheel/TrackMenu.h"

namespace Navora {

RegionListener::~RegionListener() = default;

bool RegionListener::OnMouseMove(int x, int y) {
    cursorX = x;
    cursorY = y;
    // Even a move of one pixel counts; a wedge that wants a threshold measures from pressX and
    // pressY itself.
    if (pressed) dragged = true;
    return true;
}

bool RegionListener::OnButtonDown(int x, int y) {
    cursorX = pressX = x;
    cursorY = pressY = y;
    pressed = true;
    dragged = false;
    return true;
}

bool RegionListener::OnButtonUp(int x, int y) {
    cursorX = x;
    cursorY = y;
    pressed = false;
    return true;
}

bool RegionListener::OnKeyDown(int) { return false; }
bool RegionListener::OnKeyUp(int) { return false; }
void RegionListener::Update() {}
void RegionListener::SetLoaded(bool) {}
bool RegionListener::KeepsPress() { return false; }

void RegionListener::ShowWheel(bool show) {
    if (menu != nullptr) menu->Show(show);
}

// With a view height of 600, y 0 becomes 599 and y 599 becomes 0. Without a menu the height counts
// as 0.
int RegionListener::OperationY(int y) const {
    const int h = menu != nullptr ? menu->GetViewHeight() : 0;
    // In 64 bits: a cursor far outside the view must not overflow the flip.
    return ToPixel(static_cast<double>(static_cast<int64_t>(h) - 1 - y));
}

bool RegionListener::IsBigViewKind() const {
    if (wheel == nullptr) return false;
    const int kind = wheel->GetKind();
    return kind == 0 || kind == 1;
}

// ---- close and menu ------------------------------------------------------------------------

bool CloseRegionListener::OnButtonDown(int x, int y) {
    RegionListener::OnButtonDown(x, y);
    if (menu != nullptr) menu->SetFrozen(true);
    return true;
}

bool CloseRegionListener::OnButtonUp(int x, int y) {
    RegionListener::OnButtonUp(x, y);
    if (menu != nullptr) menu->SetFrozen(false);
    if (wheel != nullptr) wheel->SetKind(kHelmringClosed);
    return true;
}

bool MenuRegionListener::OnButtonDown(int x, int y) {
    RegionListener::OnButtonDown(x, y);
    if (menu != nullptr) menu->SetFrozen(true);
    return true;
}

bool MenuRegionListener::OnButtonUp(int x, int y) {
    RegionListener::OnButtonUp(x, y);
    if (menu != nullptr) {
        // Ends the freeze begun by the press before the host's menu opens.
        menu->SetFrozen(false);
        menu->ShowHostMenu();
    }
    return true;
}

}  // namespace Navora
