// The choice of language folder for the resource modules: the "Locale" setting, the user's
// locale and the folder a loaded module lies in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/Locale.h"
#include "platform/system/MessageSink.h"
#include "platform/system/ResourceModule.h"
#include "platform/system/SettingsStore.h"

namespace Navora {

// The folder that must always exist and that every other choice falls back to.
inline constexpr const char* kFallbackLanguage = "en-US";
// The settings key that holds the "Locale" value.
inline constexpr const char* kSettingsKeyPath = "SOFTWARE\\Corvane\\Velmont\\Settings";
inline constexpr const char* kLanguageValueName = "Locale";

// Everything the choice reads from outside; the process builds one from its own library
// folder and environment (DefaultLanguageEnvironment), tests point it at their own folders.
struct LanguageEnvironment {
    // Folder of the library file, with its final '/'; modules lie in <libraryDir><language>/.
    std::string libraryDir;
    // Where the "Locale" value is read; not owned; null means no key can be opened.
    const navora::platform::system::SettingsStore* settings = nullptr;
    // The user's language folder, what LanguageFolderOf answers without a module.
    std::string userLanguage = kFallbackLanguage;
    // Where the message about missing modules goes; not owned; null is the process's sink.
    navora::platform::system::MessageSink* messages = nullptr;
    // The language the host named for itself: unset when the host said nothing; "" when the
    // host has no language folder of its own (the user's language stands for it then).
    std::optional<std::string> hostLanguage;
};

// The "Locale" value of the machine key, or of the user key when the machine key cannot be
// opened; "en-US" when neither opens, the value is missing or empty, longer than 15
// characters, or not a folder name.
std::string ReadLanguageSetting(const navora::platform::system::SettingsStore* settings);

// The folder a module lies in; without a module, the environment's user language.
std::string LanguageFolderOf(const navora::platform::system::ResourceModule* module, const LanguageEnvironment& env);

// The language folder for a user locale: the locale reduced to its primary language (which
// takes that language's default territory), except Chinese of the PRC (zh-CN), which stays
// whole; "en-US" without a locale, or for a language of unknown default territory that
// gives none of its own.
std::string UserLanguageFolder(const std::optional<navora::platform::system::LocaleName>& locale);

}  // namespace Navora
