/*
 * Turns the environment's locale setting into a language and territory pair. The text is picked
 * first and parsed afterwards, so a chosen value that does not parse yields nothing instead of
 * trying the next variable. Letter tests and case changes cover ASCII only and do not depend on
 * the C library's current locale.
 */
#include "platform/system/Locale.h"

#include <cstdlib>

namespace navora::platform::system {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True for empty text too, so callers test the length as well.
template <typename Pred>
bool All(std::string_view s, Pred pred) {
    for (char c : s) {
        if (!pred(c)) return false;
    }
    return true;
}

}  // namespace

std::optional<LocaleName> ParsePosixLocale(std::string_view text) {
    // The codeset goes first because it may hold a '-': "de.UTF-8" would otherwise split inside
    // "UTF-8".
    text = text.substr(0, text.find_first_of(".@"));
    const auto sep = text.find_first_of("_-");
    const std::string_view language = text.substr(0, sep);
    const std::string_view territory = sep == std::string_view::npos ? std::string_view() : text.substr(sep + 1);
    if (language.size() < 2 || language.size() > 3 || !All(language, IsAsciiLetter)) return std::nullopt;
    const bool letters = territory.size() == 2 && All(territory, IsAsciiLetter);
    const bool digits = territory.size() == 3 && All(territory, IsDigit);
    // A separator needs a valid territory after it: "de" and "es_419" pass, "de_" and "zh_Hant" do
    // not.
    if (sep != std::string_view::npos && !letters && !digits) return std::nullopt;
    LocaleName name;
    for (char c : language) name.language.push_back(Lower(c));
    for (char c : territory) name.territory.push_back(Upper(c));
    return name;
}

std::string UserLocaleText(const EnvironmentLookup& lookup) {
    if (!lookup) return {};
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(variable);
        // An empty value counts as unset, but LC_ALL=C still hides LANG=de_DE.
        if (value && *value) return value;
    }
    return {};
}

std::optional<LocaleName> UserLocale(const EnvironmentLookup& lookup) { return ParsePosixLocale(UserLocaleText(lookup)); }

std::optional<LocaleName> UserLocale() {
    return UserLocale([](const char* name) -> const char* { return std::getenv(name); });
}

std::string PosixLocaleToTag(std::string_view text) {
    const auto name = ParsePosixLocale(text);
    if (!name || name->territory.empty()) return {};
    return name->language + "-" + name->territory;
}

}  // namespace navora::platform::system
