// The camera history for a host that offers its own "back" command or keeps the history across
// sessions. The history belongs to the navigation wheel, which Attach creates (closed): an
// engine that was never attached has none.
//
//   if (NavoraHistoryStepBack(engine)) { /* a half-second transition to the previous view runs */ }
//   int views = NavoraHistoryCount(engine);           // -1: no history
//   engine->SaveRewindHistory();
//   int size = NavoraHistorySavedSize(engine);        // the saved views as a file's bytes
//   std::vector<unsigned char> file(size);
//   NavoraHistoryGetSaved(engine, file.data(), size);
//   ... later, another session ...
//   if (NavoraHistorySetSaved(engine, file.data(), size)) {
//       engine->RestoreRewindHistory();
//       NavoraHistoryRecordView(engine);              // where this session starts, after them
//   }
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

// Records the host's current camera as the newest view unless it is the current view already
// (or shows nothing of the scene, or the timeline is open): for a host that restored saved
// views, so that the view it starts in follows them and a step back reaches the newest of
// them. True when a view was added.
NAVORA_API bool NavoraHistoryRecordView(INavoraEngine* engine);

// The size in bytes of the views the last SaveRewindHistory kept (0 before any), and a copy of
// them into `out` when `capacity` is at least that size (false otherwise).
NAVORA_API int NavoraHistorySavedSize(INavoraEngine* engine);
NAVORA_API bool NavoraHistoryGetSaved(INavoraEngine* engine, unsigned char* out, int capacity);
// Takes saved views for the next RestoreRewindHistory; false, keeping the views it had, for
// bytes that are not an intact saved history.
NAVORA_API bool NavoraHistorySetSaved(INavoraEngine* engine, const unsigned char* bytes, int size);

}  // extern "C"
