// The locale query: the user's interface locale from the environment, as a language and a
// territory. LC_ALL, then LC_MESSAGES, then LANG; the first one set and non-empty counts
// (POSIX precedence), so "de_DE.UTF-8" in LANG reads as language "de", territory "DE".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/SettingsStore.h"

namespace navora::platform::system {

struct LocaleName {
    std::string language;   // ISO 639 code, lower case: "de"
    std::string territory;  // ISO 3166 code, upper case ("DE"), or three digits; may be empty
};

// Parses "ll[_TT][.codeset][@modifier]" ('-' also separates); nothing for "C", "POSIX", ""
// and anything that is not a language code.
std::optional<LocaleName> ParsePosixLocale(std::string_view text);

// The locale text the environment gives for messages ("" when none is set).
std::string UserLocaleText(const EnvironmentLookup& lookup);

// The user's locale, parsed; nothing when unset or not a valid locale.
std::optional<LocaleName> UserLocale(const EnvironmentLookup& lookup);
std::optional<LocaleName> UserLocale();

// "de_DE.UTF-8" -> "de-DE"; "" when the text has no language and territory.
std::string PosixLocaleToTag(std::string_view text);

}  // namespace navora::platform::system
