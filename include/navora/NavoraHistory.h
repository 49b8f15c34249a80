// The camera history for a host that offers its own "back" command or keeps the history across
// sessions. The history belongs to the navigation wheel: until the wheel has been shown once
// (INavoraEngine::ShowHelmring) the engine has none.
//
//   if (NavoraHistoryStepBack(engine)) { /* a half-second transition to the previous view runs */ }
//   int views = NavoraHistoryCount(engine);           // -1: no history
//   engine->SaveRewindHistory();
//   int size = NavoraHistorySavedSize(engine);        // the saved views as a file's bytes
//   std::vector<unsigned char> file(size);
//   NavoraHistoryGetSaved(engine, file.data(), size);
//   ... later, another session ...
//   if (NavoraHistorySetSaved(engine, file.data(), size)) engine->RestoreRewindHistory();
//
// Every function gives a neutral result (false, -1 or 0) for a null engine and for an engine
// this library did not create.
#pragma once

#include "navora/Export.h"

class INavoraEngine;

extern "C" {

// The number of recorded views; -1 when the engine has no history.
NAVORA_API int NavoraHistoryCount(INavoraEngine* engine);
// The index of the current view (0 the oldest); -1 when there is none.
NAVORA_API int NavoraHistoryCurrent(INavoraEngine* engine);
// Goes one view back and plays a half-second transition to it, levelled to the document's up
// axis; false at the oldest view, with an empty history or without one.
NAVORA_API bool NavoraHistoryStepBack(INavoraEngine* engine);

// The size in bytes of the views the last SaveRewindHistory kept (0 before any), and a copy of
// them into `out` when `capacity` is at least that size (false otherwise).
NAVORA_API int NavoraHistorySavedSize(INavoraEngine* engine);
NAVORA_API bool NavoraHistoryGetSaved(INavoraEngine* engine, unsigned char* out, int capacity);
// Takes saved views for the next RestoreRewindHistory; false, keeping the views it had, for
// bytes that are not an intact saved history.
NAVORA_API bool NavoraHistorySetSaved(INavoraEngine* engine, const unsigned char* bytes, int size);

}  // extern "C"
