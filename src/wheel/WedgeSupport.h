// What the gauge wedges share: their collaborators reached through the menu and the wheel, the
// 2D overlay over the menu's whole view, and retaining the images and text icons they draw.
#pragma once

#include "core/CameraOperations.h"
#include "render/Icons.h"
#include "render/Rect2.h"
#include "render/Renderer.h"
#include "wheel/Helmring.h"
#include "wheel/TrackMenu.h"

namespace Navora::wedge {

inline CameraOperations* Ops(const TrackMenu* menu) { return menu != nullptr ? menu->GetCameraOperations() : nullptr; }
inline Renderer* Rend(const TrackMenu* menu) { return menu != nullptr ? menu->GetRenderer() : nullptr; }
inline RewindHistory* History(const Helmring* wheel) { return wheel != nullptr ? wheel->GetHistory() : nullptr; }
inline PivotBall* Ball(const Helmring* wheel) { return wheel != nullptr ? wheel->GetPivotBall() : nullptr; }

// Opens the 2D overlay over the menu's whole view; false without renderer or camera access.
inline bool BeginViewOverlay(TrackMenu* menu) {
    Renderer* r = Rend(menu);
    CameraOperations* ops = Ops(menu);
    if (r == nullptr || ops == nullptr) return false;
    const double hw = menu->GetViewWidth() / 2.0;
    const double hh = menu->GetViewHeight() / 2.0;
    return r->BeginOverlay(Rect2(hw, hh, hw, hh), ops->GetCameraFrame(), kOverlay2D);
}

// Counts an image of the resource module in (load) or out.
inline void RetainImage(Renderer* r, int imageId, bool load) {
    if (r == nullptr) return;
    if (load) {
        r->RetainResourceIcon(imageId);
    } else {
        r->ReleaseResourceIcon(imageId);
    }
}

// Retains text icon `textId` into `icon` once (load), or gives it back and clears `icon`.
inline void RetainText(Renderer* r, int textId, DynamicIcon2D*& icon, bool load) {
    if (r == nullptr) return;
    if (load) {
        if (icon == nullptr) icon = r->RetainTextIcon(textId);
    } else if (icon != nullptr) {
        icon = r->ReleaseTextIcon(textId);
    }
}

// A text icon centred at `center` in the overlay over the menu's whole view.
inline void DrawMessageAt(TrackMenu* menu, DynamicIcon2D* icon, Point2 center) {
    if (icon == nullptr || !BeginViewOverlay(menu)) return;
    icon->SetCenter(center);
    menu->GetRenderer()->DrawDynamicIcon(icon);
    menu->GetRenderer()->EndOverlay();
}

// A text icon centred at the bottom of the view, its centre its own height above the edge.
inline void DrawBottomMessage(TrackMenu* menu, DynamicIcon2D* icon) {
    if (icon == nullptr || menu == nullptr) return;
    DrawMessageAt(menu, icon, Point2(menu->GetViewWidth() / 2.0, icon->GetHeight()));
}

}  // namespace Navora::wedge
