/*
 * Works out the name of a language folder such as "de-DE" from one of three sources: a settings
 * value, the path of a loaded module or the user's locale. The three functions are independent and
 * keep nothing between calls, so a changed setting is seen at the next read. The setting and the
 * locale fall back to en-US when they give no usable name, while a missing module gives the
 * environment's user language.
 */
#include "engine/LanguageChoice.h"

#include <array>

#include "platform/system/ModulePath.h"

namespace Navora {

namespace sys = navora::platform::system;

namespace {

// The setting is read into a buffer of 16 characters with its terminator.
constexpr std::size_t kLanguageValueMaxChars = 15;

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so the limit applies
// to characters: the two bytes C3 A9 count as one.
std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

// The name becomes a single path component, so the empty name, the two dot names and names with a
// slash, which would lead to another folder, are refused.
bool IsFolderName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

struct DefaultTerritory {
    const char* language;
    const char* territory;
};

// The territory each primary language stands for when only the language is known.
constexpr std::array<DefaultTerritory, 24> kDefaultTerritories{{
    {"ar", "SA"}, {"cs", "CZ"}, {"da", "DK"}, {"de", "DE"}, {"el", "GR"}, {"en", "US"},
    {"es", "ES"}, {"fi", "FI"}, {"fr", "FR"}, {"he", "IL"}, {"hu", "HU"}, {"it", "IT"},
    {"ja", "JP"}, {"ko", "KR"}, {"nb", "NO"}, {"nl", "NL"}, {"no", "NO"}, {"pl", "PL"},
    {"pt", "BR"}, {"ru", "RU"}, {"sv", "SE"}, {"tr", "TR"}, {"uk", "UA"}, {"zh", "TW"},
}};

}  // namespace

std::string ReadLanguageSetting(const sys::SettingsStore* settings) {
    std::string result = kFallbackLanguage;
    if (!settings) return result;
    auto key = settings->OpenKey(sys::SettingsRoot::Machine, kSettingsKeyPath);
    // The user key is tried just when the machine key cannot be opened. A machine key that opens
    // without a usable value still gives en-US, not the user's value.
    if (!key) key = settings->OpenKey(sys::SettingsRoot::User, kSettingsKeyPath);
    if (!key) return result;
    const auto value = key->ReadString(kLanguageValueName);
    if (value && CharacterCount(*value) <= kLanguageValueMaxChars && IsFolderName(*value)) result = *value;
    return result;
}

std::string LanguageFolderOf(const sys::ResourceModule* module, const LanguageEnvironment& env) {
    if (!module) return env.userLanguage;
    return sys::LanguageFolderOfPath(module->Path());
}

std::string UserLanguageFolder(const std::optional<sys::LocaleName>& locale) {
    if (!locale) return kFallbackLanguage;
    // Must come before the table, whose "zh" entry would turn this locale into zh-TW.
    if (locale->language == "zh" && locale->territory == "CN") return "zh-CN";
    for (const auto& entry : kDefaultTerritories) {
        // The locale's own territory is dropped for a listed language: de-AT gives de-DE and en-GB
        // gives en-US.
        if (locale->language == entry.language) return locale->language + "-" + entry.territory;
    }
    // Reached for languages outside the table, which keep their own territory: sk with SK gives
    // sk-SK, and sk alone gives en-US.
    if (locale->territory.empty()) return kFallbackLanguage;
    return locale->language + "-" + locale->territory;
}

}  // namespace Navora
