// Compiled as a target of C++17 that links NavoraStatic or NavoraBridge: the library's targets
// carry their C++20 requirement, so this builds (as C++20) only while they do. The boundary's
// headers use C++20 (Q3DCamera's defaulted comparison).
#include "navora/NavoraVersion.h"
#include "navora/Q3DCamera.h"

static_assert(__cplusplus >= 202002L, "a target linking the library is compiled as C++20");

int main() {
    const Q3DCamera a;
    const Q3DCamera b;
    return a == b && navora::kVersionMajor == NAVORA_VERSION_MAJOR ? 0 : 1;
}
