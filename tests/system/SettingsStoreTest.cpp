/*
 * Checks how settings are located and read. An environment lookup yields a machine root and a user
 * root, a backslash-separated key path becomes a file path below one of them, and the opened key
 * answers reads by name from that file's name=value lines. Failure shows at each stage in its own
 * form: an empty root, an empty path, a key that tests false, or a value that is absent. The file
 * tests build their roots inside a ScratchFolder.
 */
#include "platform/system/SettingsStore.h"

#include <gtest/gtest.h>

#include <map>

#include "support/ScratchFolder.h"

namespace navora::platform::system {
namespace {

using testing::ScratchFolder;

// The lambda holds its own copy of the map, so the pointers it returns stay valid only while that
// copy lives. An unset variable gives nullptr, which differs from one set to an empty string.
EnvironmentLookup LookupIn(const std::map<std::string, std::string>& env) {
    return [env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

struct RootsCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* machine;
    const char* user;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RootsCase; failures then show the case name.
void PrintTo(const RootsCase& c, std::ostream* os) { *os << c.name; }

// XDG base directories: $XDG_CONFIG_DIRS (first entry, default /etc/xdg) for the machine,
// $XDG_CONFIG_HOME (default $HOME/.config) for the user; the override replaces both.
const RootsCase kRootsCases[] = {
    {"Defaults", {{"HOME", "/home/ann"}}, "/etc/xdg", "/home/ann/.config"},
    {"XdgVariables", {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_CONFIG_DIRS", "/opt/xdg:/etc/xdg"}},
     "/opt/xdg", "/cfg"},
    {"OverrideWins", {{"NAVORA_SETTINGS_ROOT", "/tmp/s"}, {"XDG_CONFIG_HOME", "/cfg"}}, "/tmp/s/machine", "/tmp/s/user"},
    {"NoHomeNoUserRoot", {}, "/etc/xdg", ""},
};

class SettingsRootsTest : public ::testing::TestWithParam<RootsCase> {};

TEST_P(SettingsRootsTest, FollowTheEnvironment) {
    const SettingsRoots roots = SettingsStore::RootsFromEnvironment(LookupIn(GetParam().environment));
    EXPECT_EQ(roots.machine, GetParam().machine);
    EXPECT_EQ(roots.user, GetParam().user);
}

// The case name becomes part of the test name, so each name must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, SettingsRootsTest, ::testing::ValuesIn(kRootsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStore, KeyPathBecomesAFileBelowTheRoot) {
    SettingsStore store({"/m", "/u"});
    EXPECT_EQ(store.KeyFilePath(SettingsRoot::Machine, "SOFTWARE\\Corvane\\Velmont\\Settings"),
              "/m/SOFTWARE/Corvane/Velmont/Settings");
    // One trailing backslash is dropped, but an empty part in the middle, as in the double
    // backslash below, refuses the whole path.
    EXPECT_EQ(store.KeyFilePath(SettingsRoot::User, "A\\B\\"), "/u/A/B");
    // A parent-folder part gives no path at all; it is not resolved to /u/B.
    EXPECT_EQ(store.KeyFilePath(SettingsRoot::User, "A\\..\\B"), "");
    EXPECT_EQ(store.KeyFilePath(SettingsRoot::User, "A\\\\B"), "");
    // A forward slash is not accepted as a separator.
    EXPECT_EQ(store.KeyFilePath(SettingsRoot::User, "A/B"), "");
    EXPECT_EQ(SettingsStore({"", "/u"}).KeyFilePath(SettingsRoot::Machine, "A"), "");
}

TEST(SettingsStore, ReadsValuesOfAKeyFile) {
    ScratchFolder folder;
    // Blanks and the carriage return around Locale and de-DE are trimmed. Comments, blank lines, a
    // line without an equals sign and one with an empty name are skipped without spoiling the
    // lines after them.
    folder.Write("machine/K/S", "# comment\n; another\n\n  Locale = de-DE \r\nno equals sign\n=novalue\nLOCALE=fr-FR\n"
                                "Empty=\n");
    SettingsStore store({(folder.Path() / "machine").string(), ""});
    const auto key = store.OpenKey(SettingsRoot::Machine, "K\\S");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadString("locale"), "de-DE");  // names ignore case; the first line wins
    // A name with nothing after the equals sign is present and empty, unlike Missing, which has no
    // value.
    EXPECT_EQ(key->ReadString("Empty"), "");
    EXPECT_FALSE(key->ReadString("Missing"));
}

TEST(SettingsStore, KeysThatCannotBeOpened) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "machine/K/S");  // a folder where the file should be
    SettingsStore store({(folder.Path() / "machine").string(), (folder.Path() / "user").string()});
    EXPECT_FALSE(store.OpenKey(SettingsRoot::Machine, "K\\S"));
    EXPECT_FALSE(store.OpenKey(SettingsRoot::User, "K\\S"));  // no file at all
    EXPECT_FALSE(SettingsStore({"", ""}).OpenKey(SettingsRoot::User, "K\\S"));
}

TEST(SettingsStore, MalformedFilesOpenWithoutTheirGarbage) {
    ScratchFolder folder;
    folder.Write("m/Big", std::string(70 * 1024, 'x'));  // beyond the 64 KiB a settings file may have
    // The length 18 keeps the embedded NULs; without it the string would end after four bytes. The
    // literal is split after 7f because the E would otherwise be read as another hex digit.
    folder.Write("m/Binary", std::string("\x7f" "ELF\0\0Locale=xx\0\x01\x02", 18));
    SettingsStore store({(folder.Path() / "m").string(), ""});
    const auto big = store.OpenKey(SettingsRoot::Machine, "Big");
    ASSERT_TRUE(big);
    EXPECT_FALSE(big->ReadString("x"));
    const auto binary = store.OpenKey(SettingsRoot::Machine, "Binary");
    ASSERT_TRUE(binary);
    EXPECT_FALSE(binary->ReadString("Locale"));  // the line holds NUL bytes
}

}  // namespace
}  // namespace navora::platform::system
