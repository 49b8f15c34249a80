/*
 * Checks how the widget and bridge resource modules are chosen by language, loaded, reported when
 * missing and released. The fixture builds a scratch library folder and an environment, and its
 * cases pass that environment to a ResourceModuleSet, to LoadResourceModule or to the process-wide
 * InitializeResources. The last tests go through the exported functions, once by way of the shared
 * library itself. Process-wide loading remembers its outcome, failure included, until it is shut
 * down, so the cases that use it call the shutdown before they start and between attempts.
 */
#include "engine/ResourceModules.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "navora/Resources.h"
#include "support/BuiltModules.h"
#include "support/RecordingMessageSink.h"
#include "support/ScratchFolder.h"

namespace Navora {
namespace {

namespace sys = navora::platform::system;
using testing::BuiltLibraryDir;
using testing::BuiltModule;
using sys::testing::RecordingMessageSink;
using sys::testing::ScratchFolder;

constexpr const char* kModulesKeyFile = "SOFTWARE/Corvane/Velmont/Settings";

// A library folder of its own: language folders linking to the built modules, a settings
// store and a recording sink, all pointed to by env.
class LanguageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
        // The trailing '/' is part of the value: language folders are appended to it directly, as
        // the expected message texts below show.
        env.libraryDir = (folder.Path() / "lib").string() + "/";
        env.settings = &store;
        env.messages = &sink;
        env.userLanguage = "en-US";
    }
    // Puts the built module of language into the folder named folderName.
    void Install(const std::string& language, const std::string& name, const std::string& folderName = "") {
        // With no folderName the folder is named after the language. Install("de-DE",
        // kResourceModuleName, "deutsch") instead links the German module at
        // lib/deutsch/NavoraRes.nvres.
        const std::string dir = "lib/" + (folderName.empty() ? language : folderName) + "/";
        folder.Link(dir + name + sys::kResourceFileExtension, BuiltModule(language, name));
    }
    void InstallBoth(const std::string& language) {
        Install(language, kResourceModuleName);
        Install(language, kBridgeResourceModuleName);
    }
    // Writes under the machine root, the first of the store's two roots. The store is constructed
    // before this file exists, so the cases rely on the key being read at lookup. Call it before
    // loading.
    void SetLocale(const std::string& value) {
        std::string key("machine/");  // appended: GCC 12 warns falsely on `string + literal`
        key.append(kModulesKeyFile);
        folder.Write(key, "Locale=" + value + "\n");
    }

    // The text of the cube label (text id 67, string 1901) in the loaded widget module.
    static std::wstring LabelOf(const ResourceModule* module) {
        std::wstring text;
        // A null module yields an empty label, so a failed load shows up as a text mismatch
        // instead of a crash.
        if (module) module->LoadString(1901, text);
        return text;
    }

    // The order of these members matters: store takes its roots from folder when it is
    // constructed, so folder has to be declared first. The environment holds plain pointers to
    // store and sink.
    ScratchFolder folder;
    sys::SettingsStore store{{(folder.Path() / "machine").string(), (folder.Path() / "user").string()}};
    RecordingMessageSink sink;
    LanguageEnvironment env;
};

// The label's wording in each shipped language, from the string sources in resources/.
const wchar_t* const kEnglishLabel = L"Current View";
const wchar_t* const kGermanLabel = L"Aktuelle Ansicht";

// German is installed as well, so getting English proves a choice and not just the lack of an
// alternative.
TEST_F(LanguageFixture, NoSettingLoadsEnglish) {
    InstallBoth("en-US");
    InstallBoth("de-DE");
    ResourceModuleSet set;
    ASSERT_TRUE(set.Load(env));
    EXPECT_EQ(LanguageFolderOf(set.Resources(), env), "en-US");
    EXPECT_EQ(LanguageFolderOf(set.BridgeResources(), env), "en-US");
    EXPECT_EQ(LabelOf(set.Resources()), kEnglishLabel);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(LanguageFixture, GermanSettingLoadsGermanStrings) {
    InstallBoth("en-US");
    InstallBoth("de-DE");
    SetLocale("de-DE");
    ResourceModuleSet set;
    ASSERT_TRUE(set.Load(env));
    EXPECT_EQ(LabelOf(set.Resources()), kGermanLabel);
    // A string from the second module shows that the setting governs both modules, not just the
    // widget one.
    std::wstring preview;
    set.BridgeResources()->LoadString(10004, preview);
    EXPECT_EQ(preview, L"Vorschau");
}

TEST_F(LanguageFixture, SettingNamingAMissingFolderFallsBackSilently) {
    InstallBoth("en-US");
    SetLocale("fr-FR");
    ResourceModuleSet set;
    ASSERT_TRUE(set.Load(env));
    EXPECT_EQ(LanguageFolderOf(set.Resources(), env), "en-US");
    EXPECT_TRUE(sink.messages.empty());
}

// Both modules are missing, yet one message appears and it names the bridge module: that one is
// tried first, and its failure ends the load.
TEST_F(LanguageFixture, NoModuleAnywhereShowsOneMessageAndLoadsNothing) {
    SetLocale("de-DE");
    ResourceModuleSet set;
    EXPECT_FALSE(set.Load(env));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].caption, "Locale Resource Error");
    // The path of the fallback attempt, in full.
    EXPECT_EQ(sink.messages[0].text,
              "Unable to load the following locale resource:\n" + env.libraryDir + "en-US/NavoraBridgeRes.nvres");
    EXPECT_EQ(sink.messages[0].style, 48);
    EXPECT_FALSE(set.Resources());
    EXPECT_FALSE(set.BridgeResources());
}

// Loading is all or nothing: the bridge module is found first, but must not stay loaded once the
// widget module fails.
TEST_F(LanguageFixture, MissingWidgetModuleReleasesTheBridgeModule) {
    Install("en-US", kBridgeResourceModuleName);
    ResourceModuleSet set;
    EXPECT_FALSE(set.Load(env));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
              "Unable to load the following locale resource:\n" + env.libraryDir + "en-US/NavoraRes.nvres");
    EXPECT_FALSE(set.BridgeResources());
}

// With no Locale setting the first choice is en-US; the host's de-DE then takes its place because
// a module exists there.
TEST_F(LanguageFixture, HostLanguageReplacesTheFirstModule) {
    InstallBoth("en-US");
    InstallBoth("de-DE");
    env.hostLanguage = "de-DE";
    auto module = LoadResourceModule(kResourceModuleName, env);
    ASSERT_TRUE(module);
    EXPECT_EQ(LanguageFolderOf(module.get(), env), "de-DE");
    EXPECT_EQ(LabelOf(module.get()), kGermanLabel);
}

// The host's language is only a preference: without a fr-FR folder the en-US module stays, and no
// message is shown.
TEST_F(LanguageFixture, HostLanguageWithoutModulesKeepsTheFirst) {
    InstallBoth("en-US");
    env.hostLanguage = "fr-FR";
    auto module = LoadResourceModule(kResourceModuleName, env);
    ASSERT_TRUE(module);
    EXPECT_EQ(LanguageFolderOf(module.get(), env), "en-US");
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(LanguageFixture, HostWithoutAFolderFollowsTheUsersLanguage) {
    InstallBoth("en-US");
    InstallBoth("de-DE");
    // An empty host language leaves the decision to userLanguage, here changed from the fixture's
    // en-US.
    env.hostLanguage = "";
    env.userLanguage = "de-DE";
    auto module = LoadResourceModule(kResourceModuleName, env);
    ASSERT_TRUE(module);
    EXPECT_EQ(LabelOf(module.get()), kGermanLabel);
}

TEST_F(LanguageFixture, HostLanguageIsFollowedFromAFolderOfThatName) {
    // The host's folder name need not be a locale: the library looks for its own folder of it.
    InstallBoth("en-US");
    Install("de-DE", kResourceModuleName, "deutsch");
    env.hostLanguage = "deutsch";
    auto module = LoadResourceModule(kResourceModuleName, env);
    ASSERT_TRUE(module);
    // The answer is the name of the folder the module came from, not the language of its strings.
    EXPECT_EQ(LanguageFolderOf(module.get(), env), "deutsch");
}

TEST_F(LanguageFixture, ProcessLoadsOnceUntilShutDown) {
    ShutdownResources();
    // Nothing installed: the first initialisation fails with one message, and stays failed.
    EXPECT_FALSE(InitializeResources(env));
    // Repeats the remembered failure without trying to report it again, hence the single message.
    EXPECT_FALSE(InitializeResources(env));
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_FALSE(GetResourceModule());
    // Shutting down also forgets a failure. Without it the next call would still answer false,
    // although the modules are now installed.
    ShutdownResources();
    InstallBoth("en-US");
    EXPECT_TRUE(InitializeResources(env));
    ASSERT_TRUE(GetResourceModule());
    ASSERT_TRUE(GetBridgeResourceModule());
    EXPECT_EQ(LabelOf(GetResourceModule()), kEnglishLabel);
    ShutdownResources();
    EXPECT_FALSE(GetResourceModule());
    EXPECT_FALSE(GetBridgeResourceModule());
}

// Caption and text keep the last call's values, while calls reveals any repetition.
struct HandlerRecord {
    int calls = 0;
    std::string caption, text;
};

// The context is the pointer registered with the handler and has to point to a live HandlerRecord.
// Both strings are copied, so the record does not depend on the caller's buffers.
void RecordHandler(const char* caption, const char* text, int, void* context) {
    auto* record = static_cast<HandlerRecord*>(context);
    ++record->calls;
    record->caption = caption;
    record->text = text;
}

TEST(ExportedResources, WithoutModulesBesideTheLibraryTheHostHearsOnce) {
    // The tests' own binary has no language folders beside it.
    ShutdownResources();
    HandlerRecord record;
    NavoraSetMessageHandler(RecordHandler, &record);
    EXPECT_FALSE(NavoraInitializeResources());
    EXPECT_FALSE(NavoraInitializeResources());
    NavoraShutdownResources();
    // The record is a local variable, so the handler is removed before it goes out of scope. The
    // checks above are EXPECTs, which do not return early and skip this.
    NavoraSetMessageHandler(nullptr, nullptr);
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(record.caption, "Locale Resource Error");
    // Only the end of the path is compared, since the front depends on where the test binary lies.
    EXPECT_NE(record.text.find("/en-US/NavoraBridgeRes.nvres"), std::string::npos);
}

TEST(ExportedResources, AHostNamedFolderWinsUntilItIsCleared) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP();
    ShutdownResources();
    RecordingMessageSink sink;
    sys::SetMessageSink(&sink);
    // The build tree's folder, without its final '/', which is added.
    std::string folder = BuiltLibraryDir();
    folder.pop_back();
    NavoraSetResourceFolder(folder.c_str());
    EXPECT_TRUE(NavoraInitializeResources());
    // Drops the successful result, so that the next initialisation searches again instead of
    // repeating true.
    NavoraShutdownResources();
    // Back to the folder of the library file: the tests' own binary has no modules beside it.
    NavoraSetResourceFolder(nullptr);
    EXPECT_FALSE(NavoraInitializeResources());
    NavoraShutdownResources();
    sys::SetMessageSink(nullptr);
    // The one message comes from the second attempt; loading from the named folder succeeded
    // silently.
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST(ExportedResources, TheSharedLibraryFindsTheModulesBesideItself) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP();
    std::string path = BuiltLibraryDir();
    path.append("libNavoraBridge.so");
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << dlerror();
    // Looking the functions up through this handle runs the shared library's own copies, not those
    // linked into the test binary, so "beside itself" means the build's library folder. The casts
    // must match the exported signatures, because dlsym returns an untyped address.
    auto initialize = reinterpret_cast<bool (*)()>(dlsym(library, "NavoraInitializeResources"));
    auto shutdown = reinterpret_cast<void (*)()>(dlsym(library, "NavoraShutdownResources"));
    ASSERT_TRUE(initialize && shutdown);
    EXPECT_TRUE(initialize());
    // Shutdown comes before dlclose, while the library's code is still mapped.
    shutdown();
    dlclose(library);
}

}  // namespace
}  // namespace Navora
