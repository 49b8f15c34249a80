// The session's navigation wheel and navigation bar: opening and closing the wheel, the bar
// attached under the cube, and the bar's menus shown as the viewer's own.
#include <string>
#include <vector>

#include "navora/INavoraEngine.h"
#include "navora/NavoraBar.h"
#include "navora/NavoraWheel.h"
#include "platform/canvas/Utf8.h"
#include "viewer/Session.h"
#include "viewer/WheelCommands.h"

namespace navora::viewer {

namespace {

std::string ToUtf8(const wchar_t* text) { return navora::platform::canvas::WideToUtf8(text); }

std::vector<NavoraBarItem> BarItems(INavoraEngine* engine) {
    const int count = NavoraGetNavigationBarItems(engine, nullptr, 0);
    std::vector<NavoraBarItem> items(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0) NavoraGetNavigationBarItems(engine, items.data(), count);
    return items;
}

// What the bar asks of its host: the menu opens as the viewer's own and stays open, so no
// choice is reported now; choosing an item later acts on the bar (Session::ChooseMenu).
int ShowBarMenu(void* context, int barMenu, int x, int y) {
    static_cast<Session*>(context)->OpenBarMenu(barMenu, x, y);
    return 0;
}

}  // namespace

void Session::AttachNavigationBar() {
    if (engine == nullptr || !NavoraAttachNavigationBar(engine, kNavoraBarLinked)) return;
    NavoraSetNavigationBarMenuHandler(engine, &ShowBarMenu, this);
}

void Session::OpenWheel(int kind) {
    if (engine == nullptr || kind < 0 || kind >= kWheelKindCount) return;
    engine->ShowHelmring(true, kind);
    lastWheelKind = kind;
    // Centred under the mouse; from there it follows the cursor.
    NavoraMoveWheel(engine, mouseX, mouseY);
    engine->OnMouseMove(mouseX, mouseY);
    engine->Invalidate();
    viewWindow.Invalidate();
}

void Session::CloseWheel() {
    if (engine == nullptr) return;
    engine->ShowHelmring(false, kWheelClosed);
    engine->Invalidate();
    viewWindow.Invalidate();
    FollowWheel();
}

void Session::ToggleWheel() {
    NavoraWheelState state;
    if (engine == nullptr || !NavoraGetWheelState(engine, &state)) return;
    if (state.kind == kWheelClosed) {
        OpenWheel(lastWheelKind);
    } else {
        CloseWheel();
    }
}

void Session::FollowWheel() {
    NavoraWheelState state;
    if (engine == nullptr || !NavoraGetWheelState(engine, &state)) return;
    const bool open = state.kind != kWheelClosed;
    if (open) {
        lastWheelKind = state.kind;
    } else if (wheelWasOpen) {
        // An open wheel takes the tool's place; once it closes (by its close wedge, the bar or
        // a command) the tool the viewer had comes back.
        navigation.Select(toolBeforeWheel);
    } else if (!navigation.MiddleDragging()) {
        const int selected = navigation.Selected();
        if (selected != kToolNone && selected != kToolWheelZoom) toolBeforeWheel = selected;
    }
    wheelWasOpen = open;
}

void Session::OpenBarMenu(int barMenu, int x, int y) {
    if (engine == nullptr) return;
    std::vector<MenuItem> items;
    if (barMenu == kNavoraBarMenuFlyout) {
        NavoraWheelState state;
        const int current = NavoraGetWheelState(engine, &state) ? state.kind : kWheelClosed;
        items = ContextMenu::WheelItems(MenuAction::kBarItem, current);
    } else {
        for (const NavoraBarItem& item : BarItems(engine)) {
            if (item.kind == kNavoraBarKindSeparator || item.kind == kNavoraBarKindMore ||
                item.kind == kNavoraBarKindCustomize || item.kind == kNavoraBarKindGrip) {
                continue;
            }
            const std::string text = ToUtf8(item.tooltip);
            if (barMenu == kNavoraBarMenuMore && item.overflowed && !item.hidden) {
                items.push_back({MenuAction::kBarItem, text, false, false, item.id});
            } else if (barMenu == kNavoraBarMenuCustomize) {
                items.push_back({MenuAction::kBarHidden, text, true, !item.hidden, item.id});
            }
        }
    }
    if (items.empty()) return;
    const auto rect = viewWindow.ClientRect();
    menu.Open(x, y, std::move(items), rect.Width(), rect.Height());
    viewWindow.Invalidate();
}

bool Session::ChooseBarOrWheelItem(const MenuItem& item) {
    switch (item.action) {
    case MenuAction::kWheels: {
        NavoraWheelState state;
        const int current = NavoraGetWheelState(engine, &state) ? state.kind : kWheelClosed;
        const auto rect = viewWindow.ClientRect();
        menu.Open(menu.Left(), menu.Top(), ContextMenu::WheelItems(MenuAction::kWheel, current), rect.Width(),
                  rect.Height());
        return true;
    }
    case MenuAction::kWheel: OpenWheel(item.value); return true;
    case MenuAction::kBarItem: NavoraClickNavigationBarItem(engine, item.value); return true;
    case MenuAction::kBarHidden: NavoraSetNavigationBarItemHidden(engine, item.value, item.checked); return true;
    default: return false;
    }
}

}  // namespace navora::viewer
