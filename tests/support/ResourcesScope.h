// ResourcesScope: the process's resource modules loaded from the build tree (or, when not
// `available`, from nowhere), released again at the end of the test.
#pragma once

#include "engine/LanguageChoice.h"
#include "engine/ResourceModules.h"
#include "support/BuiltModules.h"
#include "support/RecordingMessageSink.h"

namespace Navora::testing {

class ResourcesScope {
public:
    explicit ResourcesScope(bool available) {
        Navora::ShutdownResources();
        env.libraryDir = available ? BuiltLibraryDir() : "/nonexistent/";
        env.messages = &sink;
        loaded = Navora::InitializeResources(env);
    }
    ~ResourcesScope() { Navora::ShutdownResources(); }
    ResourcesScope(const ResourcesScope&) = delete;
    ResourcesScope& operator=(const ResourcesScope&) = delete;

    Navora::LanguageEnvironment env;
    navora::platform::system::testing::RecordingMessageSink sink;
    bool loaded = false;
};

}  // namespace Navora::testing
