// EngineNavigationBar: the navigation bar a host asked the engine for, with the engine's answers
// to its items: the cube button shows or hides the cube, a wheel opens that wheel, the close
// button hides the bar, and the menus go to the host's handler.
//
//   auto bar = std::make_unique<EngineNavigationBar>(engine, kDockLinked);
//   if (bar->Attach()) { ... }   // initialised and handed to the view manager
#pragma once

#include "navbar/NavigationBar.h"
#include "navora/NavoraBar.h"

namespace Navora {

class NavoraInstance;
class ViewManager;

class EngineNavigationBar final : public NavigationBarObserver {
public:
    EngineNavigationBar(NavoraInstance& engine, int dock);
    ~EngineNavigationBar() override;
    EngineNavigationBar(const EngineNavigationBar&) = delete;
    EngineNavigationBar& operator=(const EngineNavigationBar&) = delete;

    // Initialises the bar with the engine's camera and renderer and hands it to the view manager.
    bool Attach();
    NavigationBar& Bar() { return bar; }
    void SetMenuHandler(NavoraBarMenuHandler handler, void* context);
    // A click on the item as the user's would be; false for an id the bar does not have.
    bool Click(int id);

    void OnItemActivated(int id) override;
    bool OnContextMenu(int, int, int) override { return false; }
    bool OnFlyoutMenu(int& id, int x, int y) override;
    bool OnCustomizeMenu(int x, int y) override;
    void OnItemsBuilt() override {}
    int OnMoreMenu(int x, int y) override;
    void OnAddItems(std::vector<ToolbarItem>&) override {}
    void OnPositionChanged(bool byUser) override;

private:
    // The handler's answer for a menu at an overlay point; 0 without a handler.
    int AskMenu(int menu, int x, int y);

    NavoraInstance& engine;
    NavigationBar bar;
    NavoraBarMenuHandler menuHandler = nullptr;
    void* menuContext = nullptr;
    bool attached = false;
};

}  // namespace Navora
