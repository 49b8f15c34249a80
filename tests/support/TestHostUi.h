// TestHostUi: an IHostUi whose menus and replays are recorded, with a title the test sets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "navora/IHostUi.h"

namespace Navora::testing {

// Plays the host's side of menus and mouse replays: it answers from fields the test sets and
// records what it was asked. Each menu it hands out belongs to the caller but writes its shows and
// its deletion back here, so this object must outlive its menus.
class TestHostUi : public IHostUi {
public:
    struct Replay {
        int button;
        int x;
        int y;
    };
    struct MenuShow {
        int x;
        int y;
    };

    // Answers.
    std::wstring title;
    bool replayResult = true;
    bool menuResult = true;
    bool hasMenu = true;

    // What the library did.
    std::vector<Replay> replays;
    std::vector<MenuShow> menuShows;
    int menusCreated = 0;
    int menusDeleted = 0;

    std::unique_ptr<IHostContextMenu> CreateContextMenu() override {
        // A refused request is not counted, so menusCreated equals menusDeleted once all menus are
        // gone.
        if (!hasMenu) return nullptr;
        ++menusCreated;
        return std::make_unique<Menu>(*this);
    }
    bool ReplayMouseEvent(int button, int screenX, int screenY) override {
        replays.push_back({button, screenX, screenY});
        return replayResult;
    }
    std::wstring GetTitleText() override { return title; }

private:
    class Menu : public IHostContextMenu {
    public:
        explicit Menu(TestHostUi& ui) : ui_(ui) {}
        ~Menu() override { ++ui_.menusDeleted; }
        bool Show(int x, int y) override {
            // Recorded before answering, so shows that fail through menuResult are listed too.
            ui_.menuShows.push_back({x, y});
            return ui_.menuResult;
        }

    private:
        TestHostUi& ui_;  // not owned
    };
};

}  // namespace Navora::testing
