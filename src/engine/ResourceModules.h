// Loading the two resource modules, "NavoraRes" (cursors, widget texts, images) and
// "NavoraBridgeRes" (host-side bitmaps, shot editor texts), from the language folders beside
// the library file: <libraryDir><language>/<Name>.nvres, data files checked before use (a file
// cut short or damaged counts as missing).
//
// The process loads them once, on the first InitializeResources() (the engine calls it from
// CreateInstance; a host may call it earlier), and frees them on ShutdownResources() or when
// the library is unloaded. Without both modules the library refuses to work: the message
// "Locale Resource Error" is shown once and InitializeResources() stays false.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/LanguageChoice.h"
#include "platform/system/ResourceModule.h"

namespace Navora {

using navora::platform::system::ResourceModule;

inline constexpr const char* kResourceModuleName = "NavoraRes";
inline constexpr const char* kBridgeResourceModuleName = "NavoraBridgeRes";
inline constexpr const char* kResourceErrorCaption = "Locale Resource Error";
inline constexpr const char* kResourceErrorText = "Unable to load the following locale resource:\n";

// Loads fileName from the folder of language (the "Locale" setting when none is given), else
// from "en-US"; when both fail, shows the resource error with the "en-US" path and returns null.
std::unique_ptr<ResourceModule> LoadLocalized(const std::optional<std::string>& language, std::string_view fileName,
                                              const LanguageEnvironment& env);

// The whole choice for one module: the setting's language with its fallback, then, when the
// host named a language other than the loaded module's folder, that language's module
// instead (the first one is released when a different one loads).
std::unique_ptr<ResourceModule> LoadResourceModule(std::string_view baseName, const LanguageEnvironment& env);

// The two modules of a process (or of a test).
class ResourceModuleSet {
public:
    // Loads "NavoraBridgeRes", then "NavoraRes"; on a failure releases what it loaded and
    // returns false (only the failing module's message is shown).
    bool Load(const LanguageEnvironment& env);
    void Unload();

    const ResourceModule* Resources() const { return resourceModule.get(); }
    const ResourceModule* BridgeResources() const { return bridgeResourceModule.get(); }

private:
    std::unique_ptr<ResourceModule> bridgeResourceModule;  // owned
    std::unique_ptr<ResourceModule> resourceModule;        // owned
};

// The environment of this process: the folder of the loaded library (or the one given by
// SetResourceFolder), the settings store of the environment's roots, the user's locale and the
// host language given by SetHostLanguage.
LanguageEnvironment DefaultLanguageEnvironment();

// Process-wide loading. The first call decides; later calls return its result until
// ShutdownResources(). The overload with an environment is the seam for tests and for hosts
// that keep the modules elsewhere.
bool InitializeResources();
bool InitializeResources(const LanguageEnvironment& env);
void ShutdownResources();

// The loaded modules; null before a successful InitializeResources().
const ResourceModule* GetResourceModule();
const ResourceModule* GetBridgeResourceModule();

// The host's language folder, consulted by the next load: unset (the default) when the host
// says nothing, "" when the host has no language folder of its own.
void SetHostLanguage(std::optional<std::string> language);

// The folder that holds the language folders, consulted by the next load; "" restores the
// folder of the library file. A final '/' is added when missing.
void SetResourceFolder(std::string_view folder);

}  // namespace Navora
