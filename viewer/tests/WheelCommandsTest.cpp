// The wheel and navigation bar script commands as the reader takes them, and the names they
// share with the menus.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "navora/NavoraBar.h"
#include "viewer/Script.h"
#include "viewer/WheelCommands.h"

namespace navora::viewer {
namespace {

// One row of the table: a line and the command it must give. The sub word is the one after the
// verb, expected in the command's name, and the numbers are the arguments after names have been
// turned into codes.
struct WheelLine {
    const char* name;
    const char* text;
    CommandKind kind;
    const char* sub;
    std::vector<double> numbers;
};

class WheelLines : public ::testing::TestWithParam<WheelLine> {};

TEST_P(WheelLines, ReadAsWritten) {
    const WheelLine& c = GetParam();
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(ParseScript(c.text, commands, error)) << error.message;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, c.kind);
    EXPECT_EQ(commands[0].name, c.sub);
    // A name and a number end in the same form: "mini-full" gives 6 just as "3" gives 3, and "drag
    // orbit 10 -5" gives 5, 10, -5. Code that runs the command need not know which way it was
    // written.
    EXPECT_EQ(commands[0].numbers, c.numbers);
}

// Kinds and bar items by number or name; a wedge drag is its code and the offset.
INSTANTIATE_TEST_SUITE_P(
    Table, WheelLines,
    ::testing::Values(WheelLine{"OpenByNumber", "wheel open 3", CommandKind::kWheel, "open", {3}},
                      WheelLine{"OpenByName", "wheel open mini-full", CommandKind::kWheel, "open", {6}},
                      WheelLine{"Close", "wheel close", CommandKind::kWheel, "close", {}},
                      WheelLine{"Get", "wheel get", CommandKind::kWheel, "get", {}},
                      WheelLine{"Find", "wheel find updown", CommandKind::kWheel, "find", {9}},
                      WheelLine{"Drag", "wheel drag orbit 10 -5", CommandKind::kWheel, "drag", {5, 10, -5}},
                      WheelLine{"ClickByName", "navbar click cube", CommandKind::kNavbar, "click", {kNavoraBarCube}},
                      WheelLine{"ClickWheel", "navbar click mini-object", CommandKind::kNavbar, "click",
                                {kNavoraBarWheelMiniObject}},
                      WheelLine{"ClickById", "navbar click 12", CommandKind::kNavbar, "click", {12}},
                      WheelLine{"Dock", "navbar dock bottom", CommandKind::kNavbar, "dock", {kNavoraBarBottom}},
                      WheelLine{"BarGet", "navbar get", CommandKind::kNavbar, "get", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WheelLines, OutOfRangeOrUnknownWordsAreRefusedWithTheUsage) {
    // The list mixes missing words, extra words, unknown names and values outside the range. "2d2"
    // begins with a digit but is no number, so it must be refused and not read as item 2.
    for (const char* text : {"wheel", "wheel open 7", "wheel open -1", "wheel open big", "wheel open",
                             "wheel close now", "wheel drag spin 1 1", "wheel drag orbit 1", "wheel drag orbit 1 1.5",
                             "wheel find", "navbar", "navbar click 14", "navbar click 0", "navbar click 2d2",
                             "navbar dock middle", "navbar get x"}) {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(ParseScript(text, commands, error)) << text;
        EXPECT_EQ(error.line, 1) << text;
        // For a text of one word, find returns npos and substr then keeps the whole text, so
        // "wheel" gives "wheel" just as "wheel open 7" does.
        const std::string verb = std::string(text).substr(0, std::string(text).find(' '));
        // The space after the verb asks for a usage text such as "wheel ..." in the message, not
        // merely the bare word.
        EXPECT_NE(error.message.find(verb + " "), std::string::npos) << text << ": " << error.message;
    }
}

// Every kind's name reads back as the kind and names one bar item of its own, which leads back.
TEST(WheelNames, KindsNamesAndBarIdsGoBothWays) {
    // Collects the bar ids so that two kinds sharing one id show up: the set drops the duplicate
    // and its size falls below the kind count.
    std::set<int> ids;
    for (int kind = 0; kind < kWheelKindCount; ++kind) {
        SCOPED_TRACE(kind);
        // The name and the decimal number of a kind must both lead back to it, since a script may
        // use either.
        EXPECT_EQ(WheelKindFor(WheelKindName(kind)), kind);
        EXPECT_EQ(WheelKindFor(std::to_string(kind)), kind);
        const int id = BarIdOfWheelKind(kind);
        EXPECT_GE(id, kNavoraBarWheelFull);
        EXPECT_LE(id, kNavoraBarWheelTwoD);
        EXPECT_EQ(WheelKindOfBarId(id), kind);
        ids.insert(id);
        EXPECT_FALSE(WheelKindTitle(kind).empty());
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(kWheelKindCount));
    // A bar item that is no wheel gives -1, which cannot be mistaken for a kind because kinds
    // count from 0.
    EXPECT_EQ(WheelKindOfBarId(kNavoraBarCube), -1);
    EXPECT_EQ(WheelKindFor("7"), -1);
}

}  // namespace
}  // namespace navora::viewer
