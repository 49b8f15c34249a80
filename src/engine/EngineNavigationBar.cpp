/*
 * Puts a navigation bar to work inside the engine. The object registers itself as the bar's
 * observer, so activated items arrive in OnItemActivated, which toggles the cube, bar or
 * storyboard strip or opens a wheel, while menu requests go through AskMenu to the host's handler.
 * The view manager holds a plain pointer to the bar member from a successful Attach until the
 * destructor clears it.
 */
#include "engine/EngineNavigationBar.h"

#include "engine/EngineStoryboard.h"
#include "engine/NavoraInstance.h"
#include "viewmanager/ViewManager.h"

namespace Navora {

EngineNavigationBar::EngineNavigationBar(NavoraInstance& owner, int dock) : engine(owner) {
    bar.SetDock(dock);
    bar.AddObserver(this);
}

EngineNavigationBar::~EngineNavigationBar() {
    // The bar is a member and dies with this object, so the view manager must drop its pointer
    // first.
    if (attached) {
        if (ViewManager* vm = engine.GetViewManager()) {
            vm->SetNavigationBar(nullptr);
            vm->Layout();
        }
    }
    // The observer stays registered during Shutdown, so a callback made from there still reaches a
    // live object.
    bar.Shutdown();
    bar.RemoveObserver(this);
}

bool EngineNavigationBar::Attach() {
    ViewManager* vm = engine.GetViewManager();
    if (vm == nullptr || engine.GetRenderer() == nullptr) return false;
    bar.SetCameraOperations(&engine.GetCameraOperations());
    bar.SetRenderer(engine.GetRenderer());
    // On failure `attached` stays false, and the destructor then leaves the view manager's bar
    // alone.
    if (!bar.Initialize()) return false;
    vm->SetNavigationBar(&bar);
    attached = true;
    // Lays the bar out in the view as it is, beside the cube.
    vm->SetViewSize(vm->GetViewWidth(), vm->GetViewHeight());
    vm->Layout();
    engine.Invalidate();
    return true;
}

void EngineNavigationBar::SetMenuHandler(NavoraBarMenuHandler handler, void* context) {
    menuHandler = handler;
    menuContext = context;
}

int EngineNavigationBar::AskMenu(int menu, int x, int y) {
    if (menuHandler == nullptr) return 0;
    // Overlay pixels count rows up from the bottom; the host counts them down from the top.
    const int rows = engine.GetViewManager() != nullptr ? engine.GetViewManager()->GetViewHeight() : 0;
    // In a view 600 rows high, overlay row 0 becomes 599 and row 599 becomes 0.
    return menuHandler(menuContext, menu, x, rows - 1 - y);
}

bool EngineNavigationBar::Click(int id) {
    Toolbar* toolbar = bar.GetToolbar();
    if (toolbar == nullptr) return false;
    for (ToolbarItem& item : toolbar->Items()) {
        if (item.id == id) {
            // These two kinds open a menu, so they go through the bar's press path; the other
            // clickable kinds go through activation.
            if (item.kind == kItemCustomize || item.kind == kItemMore) {
                bar.OnToolbarItemPressed(item);
                return true;
            }
            if (item.kind == kItemSeparator || item.kind == kItemGrip) return false;
            bar.OnToolbarItemActivated(item);
            return true;
        }
    }
    // A wheel that is not the fly-out's face: chosen from its menu.
    if (WheelKindOfNavItem(id) < 0 || !bar.SelectFlyoutChild(id)) return false;
    // The id is not among the toolbar's items here, so there is no item to pass to the bar and the
    // observer method is called directly.
    OnItemActivated(id);
    return true;
}

void EngineNavigationBar::OnItemActivated(int id) {
    ViewManager* vm = engine.GetViewManager();
    if (vm == nullptr) return;
    // Wheel kinds start at 0, so only a negative result means the id is not a wheel.
    if (const int kind = WheelKindOfNavItem(id); kind >= 0) {
        engine.ShowHelmring(true, kind);
    } else if (id == kNavItemCube) {
        vm->SetFacetorVisible(!vm->IsFacetorVisible());
    } else if (id == kNavItemClose) {
        vm->SetNavigationBarShown(false);
    } else if (id == kNavItemStoryboard) {
        // The strip opens or closes; the first click makes the engine's storyboard.
        const EngineStoryboard* story = engine.GetStoryboard();
        engine.ShowStoryboard(story == nullptr || !story->Board().IsStripShown());
    }
    engine.Invalidate();
}

bool EngineNavigationBar::OnFlyoutMenu(int& id, int x, int y) {
    const int chosen = AskMenu(kNavoraBarMenuFlyout, x, y);
    // `id` is written only when the host chose a wheel; otherwise the caller's value stays as it
    // was.
    if (WheelKindOfNavItem(chosen) < 0) return false;
    id = chosen;
    return true;
}

bool EngineNavigationBar::OnCustomizeMenu(int x, int y) {
    const int chosen = AskMenu(kNavoraBarMenuCustomize, x, y);
    if (chosen == 0) return false;
    // The same choice works as a switch: a visible item is hidden, and a hidden one comes back.
    bar.SetItemHidden(chosen, !bar.IsItemHidden(chosen));
    if (ViewManager* vm = engine.GetViewManager()) vm->Layout();
    return true;
}

int EngineNavigationBar::OnMoreMenu(int x, int y) { return AskMenu(kNavoraBarMenuMore, x, y); }

void EngineNavigationBar::OnPositionChanged(bool byUser) {
    // Other moves only ask for a redraw, so a move reported during a layout does not start another
    // layout from here.
    if (byUser) {
        if (ViewManager* vm = engine.GetViewManager()) vm->Layout();
    }
    engine.Invalidate();
}

}  // namespace Navora
