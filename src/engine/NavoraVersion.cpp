/*
 * Reports the library version to C callers, as numbers or as one string joined at compile time.
 */
#include "navora/NavoraVersion.h"

// Two levels, since # alone would quote the macro's name instead of its value.
#define NAVORA_STRINGIFY_(x) #x
#define NAVORA_STRINGIFY(x) NAVORA_STRINGIFY_(x)

extern "C" NAVORA_API void NavoraGetVersion(int* major, int* minor, int* patch) {
    if (major)
        *major = NAVORA_VERSION_MAJOR;
    if (minor)
        *minor = NAVORA_VERSION_MINOR;
    if (patch)
        *patch = NAVORA_VERSION_PATCH;
}

extern "C" NAVORA_API const char* NavoraVersionString(void) {
    return NAVORA_STRINGIFY(NAVORA_VERSION_MAJOR) "." NAVORA_STRINGIFY(
        NAVORA_VERSION_MINOR) "." NAVORA_STRINGIFY(NAVORA_VERSION_PATCH);
}
