// Where the resource modules built from resources/ lie in the build tree (beside
// libNavoraBridge.so): <BuiltLibraryDir()><language>/<Name>.so.
#pragma once

#include <string>

namespace Navora::testing {

inline std::string BuiltLibraryDir() {
#ifdef NAVORA_RESOURCE_LIB_DIR
    return NAVORA_RESOURCE_LIB_DIR;
#else
    return {};
#endif
}

inline std::string BuiltModule(const std::string& language, const std::string& name) {
    return BuiltLibraryDir() + language + "/" + name + ".so";
}

}  // namespace Navora::testing
