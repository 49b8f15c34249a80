// The library's version. The build reads its version from the three macros below (the top-level
// CMakeLists.txt parses this file), so the package, the shared objects' sonames and this header
// cannot disagree. The major number is the soname's: it changes when the boundary breaks.
//
//   #if NAVORA_VERSION_NUMBER >= NAVORA_MAKE_VERSION(0, 1, 0)   // compile time
//   int major, minor, patch;
//   NavoraGetVersion(&major, &minor, &patch);                   // the library actually loaded
#pragma once

#include "navora/Export.h"

#define NAVORA_VERSION_MAJOR 0
#define NAVORA_VERSION_MINOR 1
#define NAVORA_VERSION_PATCH 0

#define NAVORA_MAKE_VERSION(major, minor, patch) ((major)*10000 + (minor)*100 + (patch))
#define NAVORA_VERSION_NUMBER \
    NAVORA_MAKE_VERSION(NAVORA_VERSION_MAJOR, NAVORA_VERSION_MINOR, NAVORA_VERSION_PATCH)

namespace navora {
inline constexpr int kVersionMajor = NAVORA_VERSION_MAJOR;
inline constexpr int kVersionMinor = NAVORA_VERSION_MINOR;
inline constexpr int kVersionPatch = NAVORA_VERSION_PATCH;
}  // namespace navora

extern "C" {

// The version of the libNavoraBridge.so in the process (which may be newer than the headers a
// host was compiled with); any pointer may be null.
NAVORA_API void NavoraGetVersion(int* major, int* minor, int* patch);
// The same as "major.minor.patch"; a static string.
NAVORA_API const char* NavoraVersionString(void);

}  // extern "C"
