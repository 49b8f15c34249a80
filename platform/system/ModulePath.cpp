#include "platform/system/ModulePath.h"

#include <dlfcn.h>

namespace navora::platform::system {

std::string OwnLibraryDirectory() {
    Dl_info info{};
    // Any symbol of this object names the object; this function is one.
    if (dladdr(reinterpret_cast<void*>(&OwnLibraryDirectory), &info) == 0 || !info.dli_fname) return "./";
    std::string dir = DirectoryOf(info.dli_fname);
    return dir.empty() ? "./" : dir;
}

std::string DirectoryOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string LanguageFolderOfPath(std::string_view modulePath) {
    const auto slash = modulePath.rfind('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view dir = modulePath.substr(0, slash);
    const auto parent = dir.rfind('/');
    return std::string(parent == std::string_view::npos ? dir : dir.substr(parent + 1));
}

}  // namespace navora::platform::system
