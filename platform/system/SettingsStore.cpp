/*
 * Maps a key path to a file below one of two roots and reads its lines into a SettingsKey. OpenKey
 * asks KeyFilePath for the file name, checks and reads the file, and has Parse fill the values
 * that ReadString later searches. The store keeps only the roots, so each OpenKey reads the disk
 * afresh and a SettingsKey is a snapshot.
 */
#include "platform/system/SettingsStore.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace navora::platform::system {

namespace {

// Settings files are a few lines; anything larger is not one.
constexpr long kMaxFileBytes = 64 * 1024;

// The result points into the caller's text. A carriage return is cut only at the end, which is
// where a CRLF line keeps it after the split at the newline.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Folds only A to Z, independent of the locale; other bytes, such as those of UTF-8 letters, must
// match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// An unset variable and an empty lookup function both give "", so callers treat unset and
// set-but-empty alike.
std::string NonEmpty(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup ? lookup(name) : nullptr;
    return value ? std::string(value) : std::string();
}

void Parse(std::string_view text, std::vector<std::pair<std::string, std::string>>& out) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a final newline, end is npos and substr takes the rest, so the last line still
        // counts.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = Trim(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.find('\0') != std::string_view::npos) continue;
        // Only the first '=' splits: "Path = a=b" gives the name "Path" and the value "a=b".
        // "Path=" is kept with an empty value, which differs from a missing name.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view name = Trim(line.substr(0, eq));
        if (name.empty()) continue;
        out.emplace_back(std::string(name), std::string(Trim(line.substr(eq + 1))));
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::optional<std::string> SettingsKey::ReadString(std::string_view name) const {
    for (const auto& [key, value] : values) {
        if (EqualsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

SettingsRoots SettingsStore::RootsFromEnvironment(const EnvironmentLookup& lookup) {
    SettingsRoots roots;
    const std::string override = NonEmpty(lookup, "NAVORA_SETTINGS_ROOT");
    if (!override.empty()) {
        roots.machine = override + "/machine";
        roots.user = override + "/user";
        return roots;
    }
    std::string dirs = NonEmpty(lookup, "XDG_CONFIG_DIRS");
    // "/a:/b" gives "/a"; without a colon the whole text stays. A leading colon leaves nothing, so
    // the default below applies.
    dirs = dirs.substr(0, dirs.find(':'));
    roots.machine = dirs.empty() ? std::string("/etc/xdg") : dirs;
    roots.user = NonEmpty(lookup, "XDG_CONFIG_HOME");
    if (roots.user.empty()) {
        const std::string home = NonEmpty(lookup, "HOME");
        if (!home.empty()) roots.user = home + "/.config";
    }
    return roots;
}

SettingsRoots SettingsStore::RootsFromEnvironment() {
    return RootsFromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

std::string SettingsStore::KeyFilePath(SettingsRoot root, std::string_view keyPath) const {
    const std::string& base = root == SettingsRoot::Machine ? settingsRoots.machine : settingsRoots.user;
    if (base.empty() || keyPath.empty()) return {};
    std::string path = base;
    while (!keyPath.empty()) {
        const auto sep = keyPath.find('\\');
        const std::string_view part = keyPath.substr(0, sep);
        keyPath = sep == std::string_view::npos ? std::string_view() : keyPath.substr(sep + 1);
        // Each part must be one step down from the root: "A\..\B", "A/B" and "\A" all give an
        // empty path, which OpenKey reports as no key.
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string_view::npos) {
            if (part.empty() && keyPath.empty()) break;  // a trailing backslash names the same key
            return {};
        }
        path.push_back('/');
        path.append(part);
    }
    return path;
}

std::optional<SettingsKey> SettingsStore::OpenKey(SettingsRoot root, std::string_view keyPath) const {
    const std::string path = KeyFilePath(root, keyPath);
    if (path.empty()) return std::nullopt;
    struct stat info {};
    // Checked before fopen, since opening a FIFO for reading could block.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    SettingsKey key;
    if (info.st_size > kMaxFileBytes) return key;
    // One byte more than the limit (65537), so that a file that has grown since stat is still
    // noticed as too large.
    std::string text(static_cast<std::size_t>(kMaxFileBytes) + 1, '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), file.get());
    if (std::ferror(file.get())) return std::nullopt;  // e.g. a file that cannot be read
    if (read > static_cast<std::size_t>(kMaxFileBytes)) return key;
    text.resize(read);
    Parse(text, key.values);
    return key;
}

}  // namespace navora::platform::system
