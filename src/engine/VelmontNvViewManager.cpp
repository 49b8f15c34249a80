/*
 * Widens the base view manager's answers to mouse events by testing the cube's hover state and the
 * wheel's state, and adds tool and key lookups. The button handlers make that test before they
 * pass the event on, so the claim reflects what was hovered or open when the event arrived, and
 * then combine it with the base's result. The cube is reached through EnabledCube, so a missing or
 * disabled cube claims nothing.
 */
#include "engine/VelmontNvViewManager.h"

#include "cube/Facetor.h"
#include "cube/FacetorModel.h"
#include "engine/EngineParts.h"
#include "wheel/Helmring.h"

namespace Navora {

namespace {

// Hit indices of the cube: regions and compass letters, then the ring; buttons up to the menu,
// then the label.
constexpr int kLastRegionOrLetter = kFacetorFirstRing - 1;
constexpr int kLastCompass = kFacetorDirectionCount - 1;

bool Within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

VelmontNvViewManager::VelmontNvViewManager(HostRendererHooks* hooks) : rendererHooks(hooks) {
    keyMap.insert(NavKey::kVirtualKeys.begin(), NavKey::kVirtualKeys.end());
}

VelmontNvViewManager::~VelmontNvViewManager() { keyMap.clear(); }

Facetor* VelmontNvViewManager::EnabledCube() const {
    return facetor != nullptr && facetor->GetParameters().enabled ? facetor : nullptr;
}

void VelmontNvViewManager::Draw() {
    ViewManager::Draw();
    if (rendererHooks != nullptr) {
        rendererHooks->ResetDepthRange();
    }
}

bool VelmontNvViewManager::OnMouseMove(int x, int y) {
    bool handled = ViewManager::OnMouseMove(x, y);
    const Facetor* cube = EnabledCube();
    // While a button is held the base's answer stands alone, so a drag that passes near the cube
    // is not claimed here.
    if (cube != nullptr && cube->IsCursorNear() && !leftPressed && !middlePressed && !rightPressed) {
        handled = true;
    }
    return handled;
}

bool VelmontNvViewManager::OnRButtonDown(int x, int y) {
    const Facetor* cube = EnabledCube();
    bool claimed = cube != nullptr && Within(cube->GetHoveredIndex(), 0, kLastRegionOrLetter);
    if (!claimed) {
        claimed = helmring != nullptr && helmring->GetKind() != kHelmringClosed;
    }
    // The base call stands on the left so that || cannot skip it: the event reaches the base even
    // when already claimed.
    return ViewManager::OnRButtonDown(x, y) || claimed;
}

bool VelmontNvViewManager::OnRButtonUp(int x, int y) {
    bool claimed = false;
    if (const Facetor* cube = EnabledCube()) {
        const int index = cube->GetHoveredIndex();
        const int button = cube->GetHoveredButton();
        claimed = Within(index, 0, kLastRegionOrLetter) || Within(button, 0, kFacetorMenu) ||
                  Within(index, kFacetorFirstLetter, kLastCompass) ||
                  (button == kFacetorLabel && cube->GetParameters().buttonsShown);
    }
    if (!claimed) {
        claimed = helmring != nullptr && helmring->IsOpen();
    }
    return ViewManager::OnRButtonUp(x, y) || claimed;
}

Tool* VelmontNvViewManager::GetTool(int id) const { return id != 0 ? GetRegisteredTool(id) : nullptr; }

int VelmontNvViewManager::MapKey(int virtualKey) const {
    // find, unlike operator[], adds no entry for an unknown key, which also lets this method stay
    // const.
    const auto found = keyMap.find(virtualKey);
    return found != keyMap.end() ? found->second : NavKey::kOther;
}

}  // namespace Navora
