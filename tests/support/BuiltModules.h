// Where the resource modules built from resources/ lie in the build tree (beside
// libNavoraBridge.so): <BuiltLibraryDir()><language>/<Name>.nvres.
#pragma once

#include <string>

#include "platform/system/ResourceFile.h"

namespace Navora::testing {

inline std::string BuiltLibraryDir() {
#ifdef NAVORA_RESOURCE_LIB_DIR
    return NAVORA_RESOURCE_LIB_DIR;
#else
    return {};
#endif
}

inline std::string BuiltModule(const std::string& language, const std::string& name) {
    return BuiltLibraryDir() + language + "/" + name + navora::platform::system::kResourceFileExtension;
}

}  // namespace Navora::testing
