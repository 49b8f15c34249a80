// The script reader on a stream: one line at a time, a bounded line length, and refused words
// quoted short and printable.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "viewer/Script.h"

namespace navora::viewer {
namespace {

struct QuoteCase {
    const char* name;
    std::string word;
    std::string quoted;
};

class QuotedWords : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedWords, AreShortAndPrintable) { EXPECT_EQ(QuoteWord(GetParam().word), GetParam().quoted); }

INSTANTIATE_TEST_SUITE_P(
    Table, QuotedWords,
    ::testing::Values(QuoteCase{"Plain", "jump", "'jump'"},
                      QuoteCase{"Empty", "", "''"},
                      // Exactly as long as a quote shows: whole, without the ellipsis.
                      QuoteCase{"AtTheLimit", std::string(kMaxQuotedWord, 'a'), "'" + std::string(kMaxQuotedWord, 'a') + "'"},
                      QuoteCase{"OneOver", std::string(kMaxQuotedWord + 1, 'a'),
                                "'" + std::string(kMaxQuotedWord, 'a') + "...'"},
                      QuoteCase{"Huge", std::string(1 << 20, 'z'), "'" + std::string(kMaxQuotedWord, 'z') + "...'"},
                      QuoteCase{"ControlBytes", std::string("a\0b\x1f\x7f", 5), "'a\\x00b\\x1f\\x7f'"},
                      QuoteCase{"HighBytes", "\xc3\xa9t\xff", "'\\xc3\\xa9t\\xff'"},
                      QuoteCase{"Backslash", "a\\b", "'a\\x5cb'"},
                      // Escapes count as one character each toward the limit.
                      QuoteCase{"EscapesCutAtTheLimit", std::string(kMaxQuotedWord + 2, '\x01'),
                                [] {
                                    std::string q = "'";
                                    for (size_t i = 0; i < kMaxQuotedWord; ++i) q += "\\x01";
                                    return q + "...'";
                                }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptReader, ReadsOnlyAsFarAsTheCommandItGives) {
    // The bad second command is not looked at before the first one has been handed out.
    std::istringstream in("# start\nsize 10 20\nfly away\nmove 1 2\n");
    ScriptReader reader(in);
    ScriptCommand command;
    ScriptError error;
    ASSERT_TRUE(reader.Next(command, error)) << error.message;
    EXPECT_EQ(command.kind, CommandKind::kSize);
    EXPECT_EQ(command.line, 2);
    EXPECT_EQ(reader.LineNumber(), 2);
    EXPECT_EQ(in.tellg(), std::streampos(19));  // just past the second line end
    EXPECT_FALSE(reader.Next(command, error));
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find("'fly'"), std::string::npos) << error.message;
    // Stopped for good: the good line after it is not read.
    EXPECT_FALSE(reader.Next(command, error));
    EXPECT_EQ(reader.LineNumber(), 3);
}

TEST(ScriptReader, TheEndIsFalseWithoutAnError) {
    std::istringstream in("camera\n\n   # nothing more");
    ScriptReader reader(in);
    ScriptCommand command;
    ScriptError error;
    ASSERT_TRUE(reader.Next(command, error));
    EXPECT_FALSE(reader.Next(command, error));
    EXPECT_EQ(error.message, "");
    EXPECT_EQ(reader.LineNumber(), 3);
}

TEST(ScriptReader, ALineUpToTheLimitIsReadAndOneByteMoreIsRefused) {
    const std::string command = "camera #";
    const std::string fits = command + std::string(kMaxScriptLine - command.size(), 'x');
    ASSERT_EQ(fits.size(), kMaxScriptLine);
    std::vector<ScriptCommand> commands;
    ScriptError error;
    // The line end, in either form, does not count.
    EXPECT_TRUE(ParseScript(fits + "\r\n" + fits, commands, error)) << error.message;
    EXPECT_EQ(commands.size(), 2u);

    EXPECT_FALSE(ParseScript("camera\n" + fits + "x\ncamera\n", commands, error));
    EXPECT_EQ(error.line, 2);
    EXPECT_NE(error.message.find("at most " + std::to_string(kMaxScriptLine) + " bytes"), std::string::npos);
    EXPECT_LT(error.message.size(), 200u) << error.message;
}

TEST(ScriptReader, ARefusedWordIsQuotedShortInTheMessage) {
    const std::string word(kMaxScriptLine - 10, 'q');
    for (const std::string& text : {word + " 1 2", "call " + word}) {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(ParseScript(text, commands, error));
        EXPECT_NE(error.message.find(QuoteWord(word)), std::string::npos) << error.message.substr(0, 300);
        EXPECT_LT(error.message.size(), 400u) << error.message.substr(0, 300);
    }
}

}  // namespace
}  // namespace navora::viewer
