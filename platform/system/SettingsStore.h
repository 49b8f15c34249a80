// The settings store: two roots of keys standing for the machine's and the user's settings.
// A key path such as "SOFTWARE\Corvane\Velmont\Settings" names a file below a root
// (<root>/SOFTWARE/Corvane/Velmont/Settings) whose lines are "Name=Value" pairs; blank lines
// and lines starting with '#' or ';' are ignored. The library only ever reads it.
//
// Roots: machine = the first folder of $XDG_CONFIG_DIRS (default /etc/xdg), user =
// $XDG_CONFIG_HOME (default $HOME/.config). $NAVORA_SETTINGS_ROOT, when set, replaces both
// with <it>/machine and <it>/user (for tests and sandboxed runs).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace navora::platform::system {

enum class SettingsRoot { Machine, User };

struct SettingsRoots {
    std::string machine;  // folder; empty means the root does not exist
    std::string user;
};

// Looks up an environment variable; null when unset (the shape of getenv).
using EnvironmentLookup = std::function<const char*(const char*)>;

// One opened key: the values of its file, in file order.
class SettingsKey {
public:
    // The value of name (names compare without regard to ASCII case); the first line wins.
    std::optional<std::string> ReadString(std::string_view name) const;

private:
    friend class SettingsStore;
    std::vector<std::pair<std::string, std::string>> values;
};

class SettingsStore {
public:
    explicit SettingsStore(SettingsRoots roots) : settingsRoots(std::move(roots)) {}

    // The roots the process environment names (see the file comment).
    static SettingsRoots RootsFromEnvironment(const EnvironmentLookup& lookup);
    static SettingsRoots RootsFromEnvironment();

    const SettingsRoots& Roots() const { return settingsRoots; }

    // The file standing for keyPath under root; "" when the root is unset or the path has an
    // empty, "." or ".." component.
    std::string KeyFilePath(SettingsRoot root, std::string_view keyPath) const;

    // The key, or nothing when its file does not exist or cannot be read (the key cannot be
    // opened). A file too large to be a settings file opens with no values.
    std::optional<SettingsKey> OpenKey(SettingsRoot root, std::string_view keyPath) const;

private:
    SettingsRoots settingsRoots;
};

}  // namespace navora::platform::system
