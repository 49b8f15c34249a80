#include "engine/LanguageChoice.h"

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

namespace Navora {
namespace {

namespace sys = navora::platform::system;
using sys::testing::ScratchFolder;

constexpr const char* kKeyFile = "SOFTWARE/Corvane/Velmont/Settings";

struct SettingCase {
    const char* name;
    const char* machine;  // contents of the machine key file; null: no file
    const char* user;     // contents of the user key file; null: no file
    const char* expected;
};

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

// The machine key first; the user key only when the machine key cannot be opened; "en-US"
// whenever the value is missing, empty or does not fit the 16-character buffer.
const SettingCase kSettingCases[] = {
    {"NoKeyAnywhere", nullptr, nullptr, "en-US"},
    {"MachineValue", "Locale=de-DE\n", "Locale=fr-FR\n", "de-DE"},
    {"UserValueWhenMachineKeyMissing", nullptr, "Locale=fr-FR\n", "fr-FR"},
    {"MachineKeyWithoutValueHidesUser", "Other=1\n", "Locale=fr-FR\n", "en-US"},
    {"EmptyValue", "Locale=\n", nullptr, "en-US"},
    {"FifteenCharactersFit", "Locale=abcdefghijklmno\n", nullptr, "abcdefghijklmno"},
    {"SixteenCharactersDoNot", "Locale=abcdefghijklmnop\n", nullptr, "en-US"},
    {"NotAFolderName", "Locale=../de-DE\n", nullptr, "en-US"},
    {"DotDot", "Locale=..\n", nullptr, "en-US"},
    {"GarbageFile", "\x01\x02\x03 garbage without pairs", "Locale=fr-FR\n", "en-US"},
};

// The key file below a root; built by appending (GCC 12 warns falsely on `string + literal`).
std::string KeyFileUnder(const char* root) {
    std::string path(root);
    path.append(kKeyFile);
    return path;
}

class ReadLanguageSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(ReadLanguageSettingTest, ChoosesTheLanguage) {
    ScratchFolder folder;
    if (GetParam().machine) folder.Write(KeyFileUnder("machine/"), GetParam().machine);
    if (GetParam().user) folder.Write(KeyFileUnder("user/"), GetParam().user);
    const sys::SettingsStore store({(folder.Path() / "machine").string(), (folder.Path() / "user").string()});
    EXPECT_EQ(ReadLanguageSetting(&store), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadLanguageSettingTest, ::testing::ValuesIn(kSettingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadLanguageSetting, UnreadableMachineKeyFallsToTheUser) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "machine" / kKeyFile);  // a folder cannot be read as a key
    folder.Write(KeyFileUnder("user/"), "Locale=de-DE\n");
    const sys::SettingsStore store({(folder.Path() / "machine").string(), (folder.Path() / "user").string()});
    EXPECT_EQ(ReadLanguageSetting(&store), "de-DE");
    EXPECT_EQ(ReadLanguageSetting(nullptr), "en-US");
}

struct LocaleCase {
    const char* name;
    const char* posix;
    const char* folder;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

// The locale reduced to its primary language, which stands for its default territory
// (German for Germany, English for the United States, Chinese for Taiwan, Portuguese for
// Brazil); Chinese of the PRC stays whole; no valid locale gives "en-US".
const LocaleCase kLocaleCases[] = {
    {"German", "de_DE.UTF-8", "de-DE"},
    {"AustrianGermanIsGerman", "de_AT.UTF-8", "de-DE"},
    {"BritishEnglishIsEnglish", "en_GB", "en-US"},
    {"CanadianFrenchIsFrench", "fr_CA", "fr-FR"},
    {"ChinesePrcStaysWhole", "zh_CN.UTF-8", "zh-CN"},
    {"OtherChineseIsTaiwan", "zh_SG", "zh-TW"},
    {"PortugueseIsBrazilian", "pt_PT", "pt-BR"},
    {"LanguageOnlyTakesItsTerritory", "ja", "ja-JP"},
    {"UnknownLanguageKeepsItsTerritory", "eu_ES", "eu-ES"},
    {"UnknownLanguageAloneFallsBack", "eu", "en-US"},
    {"CLocaleFallsBack", "C", "en-US"},
    {"NothingSetFallsBack", "", "en-US"},
};

class UserLanguageFolderTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(UserLanguageFolderTest, MapsTheLocale) {
    EXPECT_EQ(UserLanguageFolder(sys::ParsePosixLocale(GetParam().posix)), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Table, UserLanguageFolderTest, ::testing::ValuesIn(kLocaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageFolderOf, WithoutAModuleIsTheUsersLanguage) {
    LanguageEnvironment env;
    env.userLanguage = "de-DE";
    EXPECT_EQ(LanguageFolderOf(nullptr, env), "de-DE");
}

}  // namespace
}  // namespace Navora
