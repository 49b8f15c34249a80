// Resource modules and language, the host's side. The library loads its two resource modules
// (<folder of libNavoraBridge.so>/<language>/NavoraRes.nvres and NavoraBridgeRes.nvres, data
// files checked whole before use) once, on the first engine creation or on
// NavoraInitializeResources(); without them no engine is created.
//
//   NavoraSetHostLanguage("de-DE");       // optional: follow the host's own language
//   NavoraSetResourceFolder("/opt/app/lib");  // optional: the language folders lie there
//   NavoraSetMessageHandler(ShowDialog, this);  // optional: standard error otherwise
//   if (!NavoraInitializeResources()) { /* the user has seen "Locale Resource Error" */ }
//   ...
//   NavoraShutdownResources();            // optional: unloading the library does it too
#pragma once

#include "navora/Export.h"

extern "C" {

// Loads both modules once; true when they are loaded. Later calls repeat the first answer
// until NavoraShutdownResources().
NAVORA_API bool NavoraInitializeResources(void);
// Frees both modules; the next initialisation chooses and loads again.
NAVORA_API void NavoraShutdownResources(void);

// Names the host's language folder ("de-DE"), which then wins over the "Locale" setting
// when that folder has the modules; null or "" says the host has no folder of its own (the
// user's locale stands for it). Takes effect at the next load.
NAVORA_API void NavoraSetHostLanguage(const char* folder);

// Names the folder that holds the language folders (<folder>/<language>/NavoraRes.nvres); null
// or "" restores the folder of libNavoraBridge.so. Takes effect at the next load.
NAVORA_API void NavoraSetResourceFolder(const char* folder);

// Receives the library's message boxes (caption, text, style 48 = OK with exclamation icon).
typedef void (*NavoraMessageHandler)(const char* caption, const char* text, int style, void* context);
// Installs handler (null restores standard error); context is passed back unchanged.
NAVORA_API void NavoraSetMessageHandler(NavoraMessageHandler handler, void* context);

}  // extern "C"
