/*
 * Checks how a POSIX locale name becomes a language tag and which environment variable supplies
 * that name. Both are driven by tables whose rows each become one test case, named after the row.
 * The environment is passed in as a lookup function, so the precedence cases do not depend on the
 * variables of the machine running them.
 */
#include "platform/system/Locale.h"

#include <gtest/gtest.h>

#include <map>

namespace navora::platform::system {
namespace {

struct TagCase {
    const char* name;
    const char* posix;
    const char* tag;  // "" when the text names no language and territory
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace
// for failures to show the row's name.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

// Expected tags follow the POSIX locale form language[_territory][.codeset][@modifier].
const TagCase kTagCases[] = {
    {"LanguageAndTerritoryWithCodeset", "de_DE.UTF-8", "de-DE"},
    {"ModifierIsDropped", "de_DE@euro", "de-DE"},
    {"CodesetAndModifier", "fr_CA.ISO-8859-1@x", "fr-CA"},
    {"CaseIsNormalised", "EN_us", "en-US"},
    {"HyphenSeparatorAccepted", "pt-BR", "pt-BR"},
    {"NumericTerritory", "es_419.UTF-8", "es-419"},
    {"ThreeLetterLanguage", "fil_PH", "fil-PH"},
    {"LanguageOnlyHasNoTag", "de", ""},
    {"CLocale", "C", ""},
    {"CUtf8Locale", "C.UTF-8", ""},
    {"PosixLocale", "POSIX", ""},
    {"Empty", "", ""},
    {"TerritoryTooLong", "de_DEU", ""},
    {"DigitsInLanguage", "d3_DE", ""},
    {"PathLikeText", "../../etc", ""},
};

class PosixLocaleToTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(PosixLocaleToTagTest, MapsToLanguageDashTerritory) {
    EXPECT_EQ(PosixLocaleToTag(GetParam().posix), GetParam().tag);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the table.
INSTANTIATE_TEST_SUITE_P(Table, PosixLocaleToTagTest, ::testing::ValuesIn(kTagCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A bare language still parses, although the table above expects no tag for "de": the missing
// territory comes back as empty text, not as a failed parse.
TEST(ParsePosixLocale, KeepsALanguageWithoutTerritory) {
    const auto name = ParsePosixLocale("de.UTF-8");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->language, "de");
    EXPECT_EQ(name->territory, "");
}

struct PrecedenceCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* expected;
};

void PrintTo(const PrecedenceCase& c, std::ostream* os) { *os << c.name; }

// POSIX precedence for messages: LC_ALL, then LC_MESSAGES, then LANG; empty counts as unset.
const PrecedenceCase kPrecedenceCases[] = {
    {"AllWins", {{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "it_IT"}}, "de_DE"},
    {"MessagesBeforeLang", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "it_IT"}}, "fr_FR"},
    {"LangLast", {{"LANG", "it_IT"}}, "it_IT"},
    {"EmptyAllIsSkipped", {{"LC_ALL", ""}, {"LANG", "it_IT"}}, "it_IT"},
    {"NothingSet", {}, ""},
};

class UserLocaleTextTest : public ::testing::TestWithParam<PrecedenceCase> {};

TEST_P(UserLocaleTextTest, FollowsPosixPrecedence) {
    const auto& env = GetParam().environment;
    // Like getenv, gives null for an unset variable but "" for an empty one. In EmptyAllIsSkipped,
    // LC_ALL gives "", LC_MESSAGES null and LANG "it_IT", which wins.
    auto lookup = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(UserLocaleText(lookup), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, UserLocaleTextTest, ::testing::ValuesIn(kPrecedenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace navora::platform::system
