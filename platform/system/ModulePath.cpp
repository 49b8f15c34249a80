/*
 * Finds folders by asking the dynamic loader which object holds an address, then cutting its file
 * name as plain text; the disk is not consulted.
 */
#include "platform/system/ModulePath.h"

#include <dlfcn.h>

namespace navora::platform::system {

// Any symbol of this object names the object; this function is one.
std::string OwnLibraryDirectory() { return DirectoryOfObjectAt(reinterpret_cast<const void*>(&OwnLibraryDirectory)); }

std::string DirectoryOfObjectAt(const void* address) {
    Dl_info info{};
    // dladdr returns 0 on failure, unlike most calls of its kind.
    if (address == nullptr || dladdr(address, &info) == 0 || !info.dli_fname) return "./";
    std::string dir = DirectoryOf(info.dli_fname);
    return dir.empty() ? "./" : dir;
}

std::string DirectoryOf(std::string_view path) {
    const auto slash = path.rfind('/');
    // Keeps the slash, so "/a.so" gives "/" and a file name can be appended directly.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string LanguageFolderOfPath(std::string_view modulePath) {
    const auto slash = modulePath.rfind('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view dir = modulePath.substr(0, slash);
    const auto parent = dir.rfind('/');
    // A relative "de-DE/x.nvres" has no second slash; its whole directory part is the name.
    return std::string(parent == std::string_view::npos ? dir : dir.substr(parent + 1));
}

}  // namespace navora::platform::system
