#include "navora/Export.h"

// The exported module name; a host can check that it loaded the library it expects.
extern "C" NAVORA_API const char* NavoraModuleName() { return "NavoraBridge"; }
