/*
 * Finds and opens the module files by language folder and keeps the result in one process-wide
 * object guarded by a mutex. A default load first copies the host language and folder into an
 * environment, then works from that copy. The outcome is remembered even when it is a failure, so
 * a language or folder set afterwards takes effect only after ShutdownResources and a new
 * InitializeResources.
 */
#include "engine/ResourceModules.h"

#include <mutex>

#include "platform/system/ModulePath.h"
#include "platform/system/ResourceFile.h"

namespace Navora {

namespace sys = navora::platform::system;

namespace {

// libraryDir must already end in '/', as none is added after it: "res/" with "en-US" and
// "NavoraRes.nvres" gives "res/en-US/NavoraRes.nvres".
std::string ModulePath(const LanguageEnvironment& env, std::string_view language, std::string_view fileName) {
    std::string path = env.libraryDir;
    path.append(language).push_back('/');
    path.append(fileName);
    return path;
}

// The process's modules and the host's language; destroyed (modules freed) when the library
// is unloaded or the process ends.
struct ProcessResources {
    std::recursive_mutex mutex;  // recursive: a host's message sink may call back in
    ResourceModuleSet modules;
    std::optional<bool> loaded;  // the first load's result, until shut down
    std::optional<std::string> hostLanguage;
    std::string resourceFolder;  // "" for the folder of the library file
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialized.
ProcessResources& Process() {
    static ProcessResources process;
    return process;
}

}  // namespace

std::unique_ptr<ResourceModule> LoadLocalized(const std::optional<std::string>& language, std::string_view fileName,
                                              const LanguageEnvironment& env) {
    const std::string chosen = language ? *language : ReadLanguageSetting(env.settings);
    if (auto module = ResourceModule::Open(ModulePath(env, chosen, fileName))) return module;
    const std::string fallback = ModulePath(env, kFallbackLanguage, fileName);
    if (auto module = ResourceModule::Open(fallback)) return module;
    sys::MessageSink& sink = env.messages ? *env.messages : sys::CurrentMessageSink();
    sink.Show(kResourceErrorCaption, std::string(kResourceErrorText) + fallback, sys::kMessageStyleExclamation);
    return nullptr;
}

std::unique_ptr<ResourceModule> LoadResourceModule(std::string_view baseName, const LanguageEnvironment& env) {
    const std::string fileName = std::string(baseName) + sys::kResourceFileExtension;
    auto module = LoadLocalized(std::nullopt, fileName, env);
    // No host language means the setting's choice stands. An empty one is a separate case and is
    // resolved through LanguageFolderOf.
    if (!module || !env.hostLanguage) return module;
    const std::string hostLanguage = env.hostLanguage->empty() ? LanguageFolderOf(nullptr, env) : *env.hostLanguage;
    // Compares with the module that was loaded, not the language asked for, because LoadLocalized
    // may have fallen back.
    if (hostLanguage == LanguageFolderOf(module.get(), env)) return module;
    auto hostModule = LoadLocalized(hostLanguage, fileName, env);
    // The same file opened twice shares one handle: dropping the second object releases only
    // its own reference. A failed second load keeps the first module.
    if (hostModule && hostModule->NativeHandle() != module->NativeHandle()) module = std::move(hostModule);
    return module;
}

bool ResourceModuleSet::Load(const LanguageEnvironment& env) {
    // Starting empty means that a failed load leaves both pointers null, not modules from an
    // earlier load.
    Unload();
    bridgeResourceModule = LoadResourceModule(kBridgeResourceModuleName, env);
    if (!bridgeResourceModule) return false;
    resourceModule = LoadResourceModule(kResourceModuleName, env);
    if (!resourceModule) {
        Unload();
        return false;
    }
    return true;
}

void ResourceModuleSet::Unload() {
    resourceModule.reset();
    bridgeResourceModule.reset();
}

LanguageEnvironment DefaultLanguageEnvironment() {
    // Static because the returned environment holds a pointer to it. The roots are therefore read
    // from the process environment once, on the first call.
    static const sys::SettingsStore settings(sys::SettingsStore::RootsFromEnvironment());
    LanguageEnvironment env;
    // This function's own object is the library file (the platform layers may lie elsewhere).
    env.libraryDir = sys::DirectoryOfObjectAt(reinterpret_cast<const void*>(&DefaultLanguageEnvironment));
    env.settings = &settings;
    env.userLanguage = UserLanguageFolder(sys::UserLocale());
    {
        // Both host values are copied under one lock, which is released before any file is opened.
        std::lock_guard lock(Process().mutex);
        env.hostLanguage = Process().hostLanguage;
        if (!Process().resourceFolder.empty()) env.libraryDir = Process().resourceFolder;
    }
    return env;
}

bool InitializeResources() {
    {
        // A remembered result saves building an environment. Two threads may both find none and go
        // on; the overload checks again under the lock, so only one of them loads.
        std::lock_guard lock(Process().mutex);
        if (Process().loaded) return *Process().loaded;
    }
    return InitializeResources(DefaultLanguageEnvironment());
}

bool InitializeResources(const LanguageEnvironment& env) {
    ProcessResources& process = Process();
    std::lock_guard lock(process.mutex);
    // The lock is held for the whole load, so other threads wait for the result. A stored false
    // counts as loaded and is not tried again.
    if (!process.loaded) process.loaded = process.modules.Load(env);
    return *process.loaded;
}

void ShutdownResources() {
    ProcessResources& process = Process();
    std::lock_guard lock(process.mutex);
    process.modules.Unload();
    process.loaded.reset();
}

// The lock covers reading the pointer, not its later use: ShutdownResources destroys the module,
// so callers must not keep the pointer beyond it.
const ResourceModule* GetResourceModule() {
    std::lock_guard lock(Process().mutex);
    return Process().modules.Resources();
}

const ResourceModule* GetBridgeResourceModule() {
    std::lock_guard lock(Process().mutex);
    return Process().modules.BridgeResources();
}

void SetHostLanguage(std::optional<std::string> language) {
    std::lock_guard lock(Process().mutex);
    Process().hostLanguage = std::move(language);
}

void SetResourceFolder(std::string_view folder) {
    std::string dir(folder);
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    std::lock_guard lock(Process().mutex);
    Process().resourceFolder = std::move(dir);
}

}  // namespace Navora
