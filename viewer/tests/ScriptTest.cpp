// The script reader: what each command line becomes, and the line numbers of errors.
#include <gtest/gtest.h>

#include "viewer/Keys.h"
#include "viewer/Script.h"

namespace navora::viewer {
namespace {

// One row of the table: a script text that must read as exactly one command, and the kind, numbers
// and button expected of it. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct GoodLine {
    const char* name;
    const char* text;
    CommandKind kind;
    std::vector<double> numbers;
    MouseButton button;
};

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ReadAsWritten) {
    const GoodLine& c = GetParam();
    std::vector<ScriptCommand> commands;
    ScriptError error;
    // These two checks are ASSERTs because the lines after them index commands[0], which exists
    // only when the reading gave a command.
    ASSERT_TRUE(ParseScript(c.text, commands, error)) << error.message;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, c.kind);
    // Compared as exact doubles, order and count included: "+0.6" must give the same value as the
    // literal 0.6, and a command without numbers must leave the list empty.
    EXPECT_EQ(commands[0].numbers, c.numbers);
    // Checked for commands that name no button too: "size 640 480" must still leave the button at
    // left.
    EXPECT_EQ(commands[0].button, c.button);
}

// The numbers are the arguments as written; a drag gets 10 steps unless it names others.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodLines,
    ::testing::Values(
        GoodLine{"Size", "size 640 480", CommandKind::kSize, {640, 480}, MouseButton::kLeft},
        GoodLine{"ZeroSize", "size 0 0", CommandKind::kSize, {0, 0}, MouseButton::kLeft},
        GoodLine{"MoveOutside", "move -5 9000", CommandKind::kMove, {-5, 9000}, MouseButton::kLeft},
        GoodLine{"PressDefault", "press 1 2", CommandKind::kPress, {1, 2}, MouseButton::kLeft},
        GoodLine{"ReleaseRight", "release 1 2 right", CommandKind::kRelease, {1, 2}, MouseButton::kRight},
        GoodLine{"DragDefaults", "drag 0 0 50 60", CommandKind::kDrag, {0, 0, 50, 60, 10}, MouseButton::kLeft},
        GoodLine{"DragSteps", "drag 0 0 50 60 3", CommandKind::kDrag, {0, 0, 50, 60, 3}, MouseButton::kLeft},
        GoodLine{"DragButtonOnly", "drag 0 0 50 60 middle", CommandKind::kDrag, {0, 0, 50, 60, 10},
                 MouseButton::kMiddle},
        GoodLine{"DragBoth", "drag 0 0 5 6 2 right", CommandKind::kDrag, {0, 0, 5, 6, 2}, MouseButton::kRight},
        GoodLine{"ScrollFraction", "scroll -0.25", CommandKind::kScroll, {-0.25}, MouseButton::kLeft},
        GoodLine{"ScrollPlus", "scroll +2", CommandKind::kScroll, {2}, MouseButton::kLeft},
        GoodLine{"Wait", "wait 250", CommandKind::kWait, {250}, MouseButton::kLeft},
        GoodLine{"Tool", "tool window", CommandKind::kTool, {}, MouseButton::kLeft},
        GoodLine{"ToolWalk", "tool walk", CommandKind::kTool, {}, MouseButton::kLeft},
        GoodLine{"CameraSet", "camera set 0.5 0.6 -4.5 0.5 +0.6 -2", CommandKind::kCamera, {0.5, 0.6, -4.5, 0.5, 0.6, -2},
                 MouseButton::kLeft},
        GoodLine{"CommentAfter", "camera   # the camera", CommandKind::kCamera, {}, MouseButton::kLeft},
        GoodLine{"Tabs", "\tmove\t3\t4\r", CommandKind::kMove, {3, 4}, MouseButton::kLeft}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptLines, CommentsAndBlankLinesKeepTheLineNumbers) {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(ParseScript("# a script\n\nsize 10 10\r\n   \nsnap one\n", commands, error));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].line, 5);
    EXPECT_EQ(commands[1].name, "one");

    // The second bad line is never reached: the first one stops the reading.
    EXPECT_FALSE(ParseScript("camera\n\n# x\nmove 1 two\nfly away\n", commands, error));
    EXPECT_EQ(error.line, 4);
    EXPECT_NE(error.message.find("move X Y"), std::string::npos) << error.message;
}

TEST(ScriptLines, NumbersOutOfRangeOrMalformedAreRefused) {
    // Besides values that are too large or negative, the list holds forms a lenient number parser
    // would take: nan, inf, hexadecimal, a unit after the digits. A fraction is refused for move
    // although scroll accepts -0.25, so the check depends on the command. "key down f1" fails
    // because f1 has no key code, as the key name table below also expects.
    for (const char* text : {"size 8193 10", "size 10 -1", "move 1000001 0", "drag 0 0 1 1 10001", "wait 3600001",
                             "scroll 1001", "scroll nan", "scroll inf", "move 1.5 2", "move 0x10 2", "wait 5ms",
                             "press 1 2 left extra", "snap", "snap a/b", "snap .hidden", "key tap", "key down f1"}) {
        // Declared inside the loop so that each text starts from a fresh error and cannot pass on
        // the line number left by the one before.
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(ParseScript(text, commands, error)) << text;
        EXPECT_EQ(error.line, 1) << text;
    }
}

// Walks the call table itself, so a new entry without arguments is covered with no change here. An
// entry that needs arguments must also be added to the map below, or it is tried with none and
// fails.
TEST(ScriptCalls, EveryTableEntryIsAcceptedWithItsOwnArguments) {
    // Arguments that fit each usage text of the call table.
    const std::map<std::string, std::vector<std::string>> fitting = {
        {"ZoomStep", {"in"}},          {"ShowHelmring", {"1", "2"}}, {"SetViewSize", {"320", "200"}},
        {"LookAtPoint", {"1", "2", "3.5"}}, {"SetPivotPoint", {"0", "0", "0"}}, {"SetInvertZoom", {"true"}}};
    for (const CallSpec& signature : CallTable()) {
        const auto it = fitting.find(signature.name);
        const std::vector<std::string> args = it != fitting.end() ? it->second : std::vector<std::string>{};
        EXPECT_EQ(CheckCall(signature.name, args), "") << signature.name;
        // One argument too many is always refused.
        std::vector<std::string> more = args;
        // ZoomStep is tried with "in" and then with "in", "1"; a call without arguments is tried
        // with "1" alone. A call with optional arguments would have to list all of them in the map
        // for this to hold.
        more.push_back("1");
        EXPECT_NE(CheckCall(signature.name, more), "") << signature.name;
    }
    EXPECT_NE(CheckCall("Release", {}), "");  // not reachable from a script
    // The count is right and only the word is wrong, so this shows that the argument's content is
    // checked as well.
    EXPECT_NE(CheckCall("ZoomStep", {"sideways"}), "");
}

TEST(KeyNames, VirtualKeyCodes) {
    // Windows virtual-key codes: letters and digits are their upper-case ASCII codes.
    const std::pair<const char*, std::optional<int>> table[] = {
        {"a", 0x41},       {"Z", 0x5A},    {"0", 0x30},     {"9", 0x39},      {"shift", 0x10},
        {"Control", 0x11}, {"space", 0x20}, {"left", 0x25},  {"up", 0x26},     {"right", 0x27},
        {"down", 0x28},    {"plus", 0xBB},  {"escape", 0x1B}, {"f1", std::nullopt}, {"", std::nullopt},
        {"aa", std::nullopt}};
    // Both sides are optionals, so an unknown name must give no value at all; a code of 0 would
    // not pass for it.
    for (const auto& [name, code] : table) EXPECT_EQ(VirtualKeyForName(name), code) << name;
}

}  // namespace
}  // namespace navora::viewer
