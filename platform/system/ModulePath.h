// Where loaded code lives on disk: the folder of the shared object that holds this library,
// and the language folder a module lies in.
#pragma once

#include <string>
#include <string_view>

namespace navora::platform::system {

// The directory of the shared object (or executable) that contains this code, with its final
// '/'; "./" when the loader cannot say.
std::string OwnLibraryDirectory();

// The directory of the shared object (or executable) that holds the code or data at `address`
// (a function of the caller's own object names the caller's object), with its final '/'; "./"
// when the loader cannot say.
std::string DirectoryOfObjectAt(const void* address);

// The directory part of path with its final '/' ("" when path has none).
std::string DirectoryOf(std::string_view path);

// The name of the folder a module file lies in: for "/opt/lib/de-DE/NavoraRes.nvres", "de-DE";
// "" when the path has no folder.
std::string LanguageFolderOfPath(std::string_view modulePath);

}  // namespace navora::platform::system
