// The dialog script lines: read into their sub-command and arguments, or refused with the usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/Script.h"

namespace navora::viewer {
namespace {

// Each LineCase pairs a script line with the sub-command and arguments expected from it, and the
// parameterised test parses the text and compares the single command it yields. Lines with
// missing, surplus or unknown words go through a separate plain test, which looks for the usage in
// the error message.
struct LineCase {
    const char* name;
    const char* text;
    const char* sub;
    std::vector<std::string> args;
};

class DialogLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(DialogLines, ReadAsWritten) {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    // Both checks are fatal because commands[0] is read below and must exist.
    ASSERT_TRUE(ParseScript(GetParam().text, commands, error)) << error.message;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, CommandKind::kDialog);
    EXPECT_EQ(commands[0].name, GetParam().sub);
    EXPECT_EQ(commands[0].args, GetParam().args);
}

// An open without a name gets "Sequence 1". Words of a name are joined by one blank into a single
// argument, so "Halle  Nord" arrives as "Halle Nord". The row name becomes part of the test's
// name, so it must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Lines, DialogLines,
    ::testing::Values(LineCase{"State", "dialog", "", {}},
                      LineCase{"OpenInTheFirstSequence", "dialog open", "open", {"Sequence 1"}},
                      LineCase{"OpenInANamedSequence", "dialog open Halle  Nord", "open", {"Halle Nord"}},
                      LineCase{"SetANumber", "dialog set duration 2.5", "set", {"duration", "2.5"}},
                      LineCase{"SetANameOfWords", "dialog set name Zur Tür", "set", {"name", "Zur Tür"}},
                      LineCase{"Press", "dialog press ok", "press", {"ok"}},
                      LineCase{"Where", "dialog where close", "where", {"close"}},
                      LineCase{"Values", "dialog values", "values", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialogLines, BadLinesAreRefusedWithTheUsage) {
    for (const char* text : {"dialog close", "dialog set duration", "dialog press", "dialog press ok now",
                             "dialog values now", "dialog where"}) {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(ParseScript(text, commands, error)) << text;
        EXPECT_NE(error.message.find("dialog [open"), std::string::npos) << text << ": " << error.message;
    }
}

}  // namespace
}  // namespace navora::viewer
