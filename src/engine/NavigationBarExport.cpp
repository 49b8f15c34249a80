// The exported functions of include/navora/NavoraBar.h.
#include "navora/NavoraBar.h"

#include <algorithm>
#include <cwchar>

#include "engine/EngineNavigationBar.h"
#include "engine/NavoraInstance.h"
#include "viewmanager/ViewManager.h"

// The exports pass dock, item, kind and state numbers between host and engine without converting
// them, so the public constants must equal the internal ones. The pairs below are samples; a value
// changed between them would not stop the build.
static_assert(kNavoraBarLinked == Navora::kDockLinked && kNavoraBarBottom == Navora::kDockBottom);
static_assert(kNavoraBarClose == Navora::kNavItemClose && kNavoraBarStoryboard == Navora::kNavItemStoryboard);
static_assert(kNavoraBarWheelFull == Navora::kNavItemFullWheel && kNavoraBarWheelTwoD == Navora::kNavItemTwoDWheel);
static_assert(kNavoraBarKindFlyout == Navora::kItemFlyout && kNavoraBarKindSeparator == Navora::kItemSeparator);
static_assert(kNavoraBarStatePressedArrow == Navora::kItemPressedArrow);

namespace {

using Navora::EngineNavigationBar;
using Navora::NavoraInstance;

NavoraInstance* InstanceOf(INavoraEngine* engine) { return dynamic_cast<NavoraInstance*>(engine); }

// Null without an instance and also while no bar is attached, so the callers need not tell the two
// apart.
EngineNavigationBar* BarOf(INavoraEngine* engine) {
    NavoraInstance* instance = InstanceOf(engine);
    return instance != nullptr ? instance->GetNavigationBar() : nullptr;
}

Navora::ViewManager* ViewManagerOf(INavoraEngine* engine) {
    NavoraInstance* instance = InstanceOf(engine);
    return instance != nullptr ? instance->GetViewManager() : nullptr;
}

// The range test relies on the dock values running without gaps from linked to bottom.
bool ValidDock(int dock) { return dock >= kNavoraBarLinked && dock <= kNavoraBarBottom; }

}  // namespace

extern "C" NAVORA_API bool NavoraAttachNavigationBar(INavoraEngine* engine, int dock) {
    NavoraInstance* instance = InstanceOf(engine);
    return instance != nullptr && ValidDock(dock) && instance->AttachNavigationBar(dock);
}

// Looks for the bar first, so that detaching twice reports false the second time.
extern "C" NAVORA_API bool NavoraDetachNavigationBar(INavoraEngine* engine) {
    NavoraInstance* instance = InstanceOf(engine);
    if (instance == nullptr || instance->GetNavigationBar() == nullptr) return false;
    instance->DetachNavigationBar();
    return true;
}

// The change goes through the view manager instead of the bar, and the engine is invalidated
// afterwards so that the next picture shows it.
extern "C" NAVORA_API bool NavoraShowNavigationBar(INavoraEngine* engine, bool show) {
    Navora::ViewManager* vm = ViewManagerOf(engine);
    if (BarOf(engine) == nullptr || vm == nullptr) return false;
    vm->SetNavigationBarShown(show);
    engine->Invalidate();
    return true;
}

// False means hidden or not attached.
extern "C" NAVORA_API bool NavoraIsNavigationBarShown(INavoraEngine* engine) {
    EngineNavigationBar* bar = BarOf(engine);
    return bar != nullptr && bar->Bar().IsShown();
}

// A linked bar takes its place from the link, so that branch sets no dock. For a fixed dock the
// link is dropped before the edge is set. A bad dock value is refused before anything changes.
extern "C" NAVORA_API bool NavoraSetNavigationBarDock(INavoraEngine* engine, int dock) {
    EngineNavigationBar* bar = BarOf(engine);
    Navora::ViewManager* vm = ViewManagerOf(engine);
    if (bar == nullptr || vm == nullptr || !ValidDock(dock)) return false;
    Navora::NavigationBar& b = bar->Bar();
    if (dock == kNavoraBarLinked) {
        vm->SetNavigationBarLinked(true);
    } else {
        vm->SetNavigationBarLinked(false);
        b.SetDock(dock);
        // An offset kept from the earlier edge would otherwise carry over to the new one.
        if (Navora::Toolbar* t = b.GetToolbar()) t->SetEdgeOffset(Navora::Point2());
    }
    // Passes the view's present size, so nothing is resized; the call has to follow the changes to
    // link and dock above.
    vm->SetViewSize(vm->GetViewWidth(), vm->GetViewHeight());
    engine->Invalidate();
    return true;
}

// The link takes precedence: while the bar is linked, its position is not reported. Without a bar
// the answer is -1.
extern "C" NAVORA_API int NavoraGetNavigationBarDock(INavoraEngine* engine) {
    EngineNavigationBar* bar = BarOf(engine);
    if (bar == nullptr) return -1;
    return bar->Bar().IsLinked() ? kNavoraBarLinked : bar->Bar().GetPosition();
}

extern "C" NAVORA_API bool NavoraClickNavigationBarItem(INavoraEngine* engine, int id) {
    EngineNavigationBar* bar = BarOf(engine);
    return bar != nullptr && bar->Click(id);
}

extern "C" NAVORA_API bool NavoraSetNavigationBarItemHidden(INavoraEngine* engine, int id, bool hidden) {
    EngineNavigationBar* bar = BarOf(engine);
    Navora::ViewManager* vm = ViewManagerOf(engine);
    // An id is accepted when the bar has such an item or when it names a wheel kind, so a wheel
    // kind can be hidden without being an item of the bar itself.
    if (bar == nullptr || vm == nullptr || (!bar->Bar().HasItem(id) && Navora::WheelKindOfNavItem(id) < 0)) return false;
    bar->Bar().SetItemHidden(id, hidden);
    vm->Layout();
    engine->Invalidate();
    return true;
}

// Returns the number of items on the toolbar, not the number written. A null array asks for that
// number alone. With 12 items and a capacity of 8, the first 8 are written and 12 is returned,
// which tells the host that its array was too short.
extern "C" NAVORA_API int NavoraGetNavigationBarItems(INavoraEngine* engine, NavoraBarItem* out, int capacity) {
    EngineNavigationBar* bar = BarOf(engine);
    Navora::ViewManager* vm = ViewManagerOf(engine);
    if (bar == nullptr || vm == nullptr || bar->Bar().GetToolbar() == nullptr) return 0;
    const auto& items = bar->Bar().GetToolbar()->Items();
    const int count = static_cast<int>(items.size());
    if (out == nullptr) return count;
    const double rows = vm->GetViewHeight();
    for (int i = 0; i < std::min(count, capacity); ++i) {
        const Navora::ToolbarItem& item = items[static_cast<size_t>(i)];
        NavoraBarItem& o = out[i];
        // Resets the whole record, so that an item skipped by the bounds step below does not keep
        // values the host left in its array.
        o = NavoraBarItem{};
        o.id = item.id;
        o.kind = item.kind;
        o.state = item.state;
        o.hidden = item.hidden;
        o.overflowed = item.overflowed;
        o.checked = item.checked;
        if (!item.hidden && !item.overflowed) {
            o.left = item.bounds.Left();
            o.right = item.bounds.Right();
            // Flips the vertical axis, as the host counts from the top of the view. In a view 600
            // high, an item with Top 40 and Bottom 8 comes out with top 560 and bottom 592.
            o.top = rows - item.bounds.Top();
            o.bottom = rows - item.bounds.Bottom();
        }
        // One element is held back for the terminator, so a tooltip that is too long is cut and
        // still ends properly.
        const size_t n = std::min(item.tooltip.size(), std::size(o.tooltip) - 1);
        std::wmemcpy(o.tooltip, item.tooltip.data(), n);
        o.tooltip[n] = L'\0';
    }
    return count;
}

// The four results are written together or not at all: with no bar, a hidden toolbar or a null
// pointer among them they stay untouched. The vertical values are flipped as for the items.
extern "C" NAVORA_API bool NavoraGetNavigationBarBounds(INavoraEngine* engine, double* left, double* top, double* right,
                                                        double* bottom) {
    EngineNavigationBar* bar = BarOf(engine);
    Navora::ViewManager* vm = ViewManagerOf(engine);
    if (bar == nullptr || vm == nullptr || !left || !top || !right || !bottom) return false;
    const Navora::Toolbar* t = bar->Bar().GetToolbar();
    if (t == nullptr || !t->IsShown()) return false;
    const Navora::Rect2 g = t->GetGeometry();
    const double rows = vm->GetViewHeight();
    *left = g.Left();
    *right = g.Right();
    *top = rows - g.Top();
    *bottom = rows - g.Bottom();
    return true;
}

// The handler is kept by the bar, so a bar must be attached before one can be set.
extern "C" NAVORA_API bool NavoraSetNavigationBarMenuHandler(INavoraEngine* engine, NavoraBarMenuHandler handler,
                                                             void* context) {
    EngineNavigationBar* bar = BarOf(engine);
    if (bar == nullptr) return false;
    bar->SetMenuHandler(handler, context);
    return true;
}
