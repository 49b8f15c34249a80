// The menu, cube and view script lines, and the viewer menu's layout and items.
#include <gtest/gtest.h>

#include "viewer/ContextMenu.h"
#include "viewer/Script.h"

namespace navora::viewer {
namespace {

ScriptCommand ParseOne(const std::string& text) {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    EXPECT_TRUE(ParseScript(text, commands, error)) << text << ": " << error.message;
    return commands.empty() ? ScriptCommand{} : commands[0];
}

TEST(CubeScriptLines, ReadAsWritten) {
    const ScriptCommand menu = ParseOne("menu");
    EXPECT_EQ(menu.kind, CommandKind::kMenu);
    EXPECT_EQ(menu.name, "");
    const ScriptCommand choose = ParseOne("menu choose Set current view as home");
    EXPECT_EQ(choose.name, "choose");
    EXPECT_EQ(choose.args, std::vector<std::string>{"Set current view as home"});
    const ScriptCommand find = ParseOne("cube find 25");
    EXPECT_EQ(find.kind, CommandKind::kCube);
    EXPECT_EQ(find.numbers, std::vector<double>{25});
    const ScriptCommand label = ParseOne("cube set label Halle  Nord");
    // Blanks between words become one.
    EXPECT_EQ(label.args, (std::vector<std::string>{"label", "Halle Nord"}));
    const ScriptCommand view = ParseOne("view 1 -2 0.5 0 1 0");
    EXPECT_EQ(view.kind, CommandKind::kView);
    EXPECT_EQ(view.numbers, (std::vector<double>{1, -2, 0.5, 0, 1, 0}));
    EXPECT_EQ(ParseOne("cube set northAngle nan").args[1], "nan");
}

TEST(CubeScriptLines, BadLinesAreRefusedWithTheirUsage) {
    const std::pair<const char*, const char*> table[] = {
        {"menu open", "menu choose"},        {"menu choose", "menu choose"},
        {"cube", "cube get"},                {"cube find 58", "cube find"},
        {"cube find -1", "cube find"},       {"cube button 1", "cube button"},
        {"cube set size 2", "FIELD one of"}, {"cube set corner two", "FIELD one of"},
        {"cube set keepUpright 2", "FIELD one of"}, {"cube set northAngle inf", "FIELD one of"},
        {"cube get now", "cube get"},        {"view 0 0 0", "view DX"},
        {"view 1 2", "view DX"},             {"view 1 2 3 4", "view DX"},
    };
    for (const auto& [text, usage] : table) {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(ParseScript(text, commands, error)) << text;
        EXPECT_NE(error.message.find(usage), std::string::npos) << text << ": " << error.message;
    }
}

TEST(ViewerMenu, ItemsSayWhatChoosingThemDoes) {
    MenuState state;
    state.orthographic = true;
    state.corner = 3;  // the next corner wraps to top right
    state.sizeIndex = 2;
    state.compassShown = false;
    state.labelShown = true;
    // Up +x and front +y: the next up in the order +x +y +z -x -y -z skips +y, the front's
    // line, for +z; the next front after +y is +z, across +x.
    state.upAxis = 1;
    state.frontAxis = 2;
    const std::vector<MenuItem> items = ContextMenu::ItemsFor(state);
    const std::vector<std::string> texts = {"Home", "Fit view", "Set current view as home", "Orthographic",
                                            "Cube to the top right", "Cube size small", "Show compass",
                                            "Show label", "Up axis to +z", "Front axis to +z"};
    // The settings turned on and off are toggles, checked while on.
    const std::vector<int> toggles = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0};
    const std::vector<int> checked = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
    ASSERT_EQ(items.size(), texts.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].text, texts[i]);
        EXPECT_EQ(items[i].toggle, toggles[i] == 1);
        EXPECT_EQ(items[i].checked, checked[i] == 1);
    }
    // Out-of-range settings move to the first corner and size.
    EXPECT_EQ(ContextMenu::NextCorner(7), 0);
    EXPECT_EQ(ContextMenu::NextSize(-3), 0);
}

TEST(ViewerMenu, OpensInsideTheViewAndFindsItemsByPixel) {
    ContextMenu menu;
    EXPECT_EQ(menu.ItemAt(10, 10), -1);  // closed
    menu.Open(700, 500, ContextMenu::ItemsFor({}), 800, 600);
    // Height: 10 items of 22 pixels and 4 pixels above and below = 228; kept inside 800 x 600.
    EXPECT_EQ(menu.Height(), 228);
    EXPECT_EQ(menu.Left(), 800 - ContextMenu::kWidth);
    EXPECT_EQ(menu.Top(), 600 - 228);
    const int x = menu.Left() + 5, y = menu.Top() + 4;
    EXPECT_EQ(menu.ItemAt(x, y), 0);
    EXPECT_EQ(menu.ItemAt(x, y + 21), 0);
    EXPECT_EQ(menu.ItemAt(x, y + 22), 1);
    EXPECT_EQ(menu.ItemAt(x, y + 9 * 22 + 21), 9);
    EXPECT_EQ(menu.ItemAt(x, y + 10 * 22), -1);  // the bottom padding
    EXPECT_EQ(menu.ItemAt(x - 6, y), -1);        // left of the menu
    EXPECT_EQ(menu.Find("Fit view"), 1);
    EXPECT_EQ(menu.Find("fit view"), -1);
    // A view smaller than the menu shows its top left at the view's corner.
    menu.Open(50, 50, ContextMenu::ItemsFor({}), 100, 80);
    EXPECT_EQ(menu.Left(), 0);
    EXPECT_EQ(menu.Top(), 0);
}

}  // namespace
}  // namespace navora::viewer
