// The exported functions of include/navora/NavoraWheel.h.
#include "navora/NavoraWheel.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/CameraOperations.h"
#include "engine/HelmringWidget.h"
#include "engine/NavoraInstance.h"
#include "render/Icons.h"
#include "wheel/Helmring.h"
#include "wheel/TrackMenu.h"

// NavoraGetWheelState copies the wheel's kind out unchanged, so the public constant for a closed
// wheel must equal the internal one.
static_assert(kNavoraWheelClosed == Navora::kHelmringClosed);

namespace {

using Navora::Helmring;
using Navora::TrackMenu;

// Gives null for a null engine, for an INavoraEngine that is not a NavoraInstance, and for an
// engine without a wheel widget, so the exported functions need just one check.
Helmring* WheelOf(INavoraEngine* engine) {
    auto* instance = dynamic_cast<Navora::NavoraInstance*>(engine);
    Navora::EngineHelmring* widget = instance != nullptr ? instance->GetHelmringWidget() : nullptr;
    return widget != nullptr ? &widget->Wheel() : nullptr;
}

// View pixels count rows up from the bottom; the window counts them down from the top.
double WindowRow(const TrackMenu& menu, double viewY) { return menu.GetViewHeight() - 1 - viewY; }

// The wedge code of the selectable region whose key is `colour`, -1 for none. Later entries
// win, as in the menu's own tracking.
int WedgeOfColour(TrackMenu& menu, const Navora::Vector3& colour) {
    // The loop runs to the end without a break, which is what lets a later match replace an
    // earlier one. Regions that cannot be selected are passed over even when their key matches.
    int code = -1;
    for (unsigned i = 0; i < menu.GetRegionCount(); ++i) {
        const Navora::RegionEntry* entry = menu.GetRegion(i);
        if (entry != nullptr && entry->selectable && TrackMenu::KeysMatch(entry->keyColour, colour)) code = entry->value;
    }
    return code;
}

}  // namespace

extern "C" NAVORA_API bool NavoraGetWheelState(INavoraEngine* engine, NavoraWheelState* out) {
    Helmring* wheel = WheelOf(engine);
    if (wheel == nullptr || out == nullptr) return false;
    const auto* widget = dynamic_cast<const Navora::HelmringWidget*>(wheel);
    out->kind = wheel->GetKind();
    // Only a HelmringWidget can say whether it is activated; another kind of wheel is reported as
    // activated.
    out->activated = widget == nullptr || widget->IsActivated();
    // Without a current menu, the menu of the last kind supplies the size and the view height for
    // the row conversion.
    const TrackMenu* menu = wheel->GetCurrentMenu() != nullptr ? wheel->GetCurrentMenu() : wheel->GetMenu(wheel->GetLastKind());
    const Navora::Point2 c = wheel->GetCenter();
    out->centerX = c.x;
    // With a view height of 600, a centre at view row 100 is reported as window row 499. Without a
    // menu the height is unknown and the row is passed on unconverted.
    out->centerY = menu != nullptr ? WindowRow(*menu, c.y) : c.y;
    out->width = menu != nullptr ? menu->GetWidth() : 0;
    out->height = menu != nullptr ? menu->GetHeight() : 0;
    out->hoveredWedge = -1;
    if (TrackMenu* current = wheel->GetCurrentMenu()) {
        const Navora::RegionEntry& active = current->GetActiveRegion();
        // The default region stands for no wedge, so an active region sharing its listener leaves
        // the result at -1.
        if (active.listener != nullptr && active.listener != current->GetDefaultRegion().listener) {
            out->hoveredWedge = active.value;
        }
    }
    return true;
}

extern "C" NAVORA_API bool NavoraMoveWheel(INavoraEngine* engine, int x, int y) {
    Helmring* wheel = WheelOf(engine);
    const TrackMenu* menu = wheel != nullptr ? (wheel->GetCurrentMenu() != nullptr ? wheel->GetCurrentMenu()
                                                                                     : wheel->GetMenu(wheel->GetLastKind()))
                                             : nullptr;
    if (menu == nullptr) return false;
    // The row conversion is its own inverse: at a view height of 600, window row 499 gives view
    // row 100, so a centre read from NavoraGetWheelState can be passed back here.
    wheel->MoveTo(Navora::Point2(x, WindowRow(*menu, y)));
    if (Navora::CameraOperations* ops = wheel->GetCameraOperations()) ops->UpdateView();
    return true;
}

// Every other pixel of the hit image's rectangle is read for its colour.
extern "C" NAVORA_API bool NavoraFindWheelWedge(INavoraEngine* engine, int code, int* x, int* y) {
    Helmring* wheel = WheelOf(engine);
    // The range check also keeps -1 out, which wedgeAt returns for pixels without a wedge and
    // which would otherwise match them. The outputs are written only on success.
    if (wheel == nullptr || x == nullptr || y == nullptr || code < 0 || code >= kNavoraWedgeCount) return false;
    // There is no fallback to the last menu here, so the search fails when the wheel has no
    // current menu.
    TrackMenu* menu = wheel->GetCurrentMenu();
    const Navora::PixelIcon2D* image = menu != nullptr ? menu->GetHitImage() : nullptr;
    if (image == nullptr) return false;
    const Navora::Rect2& r = image->GetRect();
    auto wedgeAt = [&](int column, int row) {
        Navora::Vector3 colour;
        // A pixel that cannot be read counts as no wedge, so probing past the image's edge is
        // harmless to the search.
        return image->GetPixelColor(Navora::Point2(column, row), colour) ? WedgeOfColour(*menu, colour) : -1;
    };
    // A pixel whose neighbours 4 pixels away belong to the wedge too: the menu's boundary hold
    // (3 pixels) keeps a region the cursor comes from, so a point nearer another wedge might
    // not choose this one.
    auto inside = [&](int column, int row) {
        // Tests nine points, the pixel itself and its eight neighbours at offsets of -4, 0 and 4;
        // one miss rejects the pixel.
        for (int dy = -4; dy <= 4; dy += 4) {
            for (int dx = -4; dx <= 4; dx += 4) {
                if (wedgeAt(column + dx, row + dy) != code) return false;
            }
        }
        return true;
    };
    std::vector<std::pair<int, int>> hits;  // view pixels
    // Rows count upwards in view pixels, so the scan runs from Bottom to Top. Rounding outwards
    // keeps fractional edges inside the scan.
    for (int row = static_cast<int>(std::floor(r.Bottom())); row <= static_cast<int>(std::ceil(r.Top())); row += 2) {
        for (int column = static_cast<int>(std::floor(r.Left())); column <= static_cast<int>(std::ceil(r.Right()));
             column += 2) {
            if (wedgeAt(column, row) == code) hits.emplace_back(column, row);
        }
    }
    if (hits.empty()) return false;
    std::vector<std::pair<int, int>> interior;
    for (const auto& [hx, hy] : hits) {
        if (inside(hx, hy)) interior.emplace_back(hx, hy);
    }
    // A wedge too thin to have interior pixels keeps all its hits, so a point is still found.
    if (!interior.empty()) hits.swap(interior);
    // The mean of a curved wedge's pixels can lie outside the wedge, so it serves only as a target
    // and the nearest hit is returned. Hits at columns 0, 2 and 10 of one row have mean 4 and
    // squared distances 16, 4 and 36, so column 2 wins.
    double mx = 0.0, my = 0.0;
    for (const auto& [hx, hy] : hits) mx += hx, my += hy;
    mx /= static_cast<double>(hits.size());
    my /= static_cast<double>(hits.size());
    double best = 1e300;
    std::pair<int, int> found = hits.front();
    for (const auto& hit : hits) {
        const double d = (hit.first - mx) * (hit.first - mx) + (hit.second - my) * (hit.second - my);
        // The strict comparison keeps the first of equally near hits, so the same image gives the
        // same point each time.
        if (d < best) best = d, found = hit;
    }
    *x = found.first;
    *y = static_cast<int>(WindowRow(*menu, found.second));
    return true;
}
