// The navigation tools built into the library, for a host that offers them itself (buttons,
// keys, its own wheel handling) on the engine's view manager. Each has a fixed id; a host
// registers them once the engine is attached, then selects one at a time.
//
//   engine->Attach(&view, driverKey, viewKey, &historyHook);
//   NavoraRegisterTools(engine);                       // every built-in tool under its id
//   NavoraSelectTool(engine, kNavoraToolOrbit);        // a drag with the left button orbits
//   NavoraSelectTool(engine, kNavoraToolWheelZoom);    // for a wheel zoom toward the cursor:
//   NavoraToolMouseWheel(engine, x, y, 120);           //   one notch, window pixels (y down)
//   while (NavoraGetToolState(engine, kNavoraToolWheelZoom) & kNavoraToolBusy) { /* frames */ }
//   NavoraSelectTool(engine, previous);
//
// Every function gives a neutral result (false, 0) for a null engine, for an engine this
// library did not create, and before Attach or after Detach.
#pragma once

#include "navora/Export.h"

class INavoraEngine;

// Tool ids. 0 is no tool.
inline constexpr int kNavoraToolNone = 0;
inline constexpr int kNavoraToolOrbit = 1;      // a drag orbits about the pivot
inline constexpr int kNavoraToolPan = 2;        // a drag moves the view in its plane
inline constexpr int kNavoraToolZoom = 3;       // a vertical drag zooms; a click zooms one step
inline constexpr int kNavoraToolRectZoom = 4;   // a dragged rectangle fills the view
inline constexpr int kNavoraToolWheelZoom = 5;  // the mouse wheel zooms toward the cursor
inline constexpr int kNavoraToolLook = 6;       // a drag turns the view about the eye
inline constexpr int kNavoraToolLookMove = 7;   // as look; the arrow keys walk while dragging
inline constexpr int kNavoraToolLookAt = 8;     // a click on a surface flies the view to face it
                                                // (needs the renderer's surface picking)
inline constexpr int kNavoraToolWalk = 9;       // hold the button to walk, steered by the cursor's
                                                // offset from the walk centre; Up / Down raise
                                                // and lower the eye
inline constexpr int kNavoraToolHeight = 10;    // a vertical drag raises (up) or lowers (down)
                                                // the eye within the scene's height range
inline constexpr int kNavoraToolRoll = 11;      // a horizontal drag turns the view about its
                                                // viewing axis through the pivot
// One above the largest built-in id.
inline constexpr int kNavoraToolCount = 12;

// Bits of NavoraGetToolState.
inline constexpr int kNavoraToolRegistered = 1;  // the id holds a tool
inline constexpr int kNavoraToolEngaged = 2;     // the tool has a drag or a zoom in hand
inline constexpr int kNavoraToolBusy = 4;        // the tool still moves the camera

extern "C" {

// Registers every built-in tool under its id, leaving ids already holding a tool as they are.
// True when every built-in id holds a tool afterwards.
NAVORA_API bool NavoraRegisterTools(INavoraEngine* engine);

// Selects the tool registered under `toolId`; kNavoraToolNone deselects. False for an id
// holding no tool and while the selected tool is engaged.
NAVORA_API bool NavoraSelectTool(INavoraEngine* engine, int toolId);

// The id of the selected tool; kNavoraToolNone when none is selected.
NAVORA_API int NavoraGetSelectedTool(INavoraEngine* engine);

// What the tool under `toolId` is doing: kNavoraToolRegistered, kNavoraToolEngaged and
// kNavoraToolBusy bits; 0 for an id holding no tool.
NAVORA_API int NavoraGetToolState(INavoraEngine* engine, int toolId);

// A mouse-wheel turn of `delta` (120 a notch, positive away from the user) at window pixels
// (x, y), y counted down from the top, handed to the view manager's tools (the temporary zoom
// of a shown navigation wheel, else the selected tool). True when a tool took it. The host asks for the frames that
// let the tool finish (INavoraEngine::Invalidate).
NAVORA_API bool NavoraToolMouseWheel(INavoraEngine* engine, int x, int y, int delta);

// A plus key (either of the two) pressed (`down`) or released, handed to the view manager's
// tools: the walk tool's fast-walk cursors. INavoraEngine::OnKeyDown gives the plus keys only to
// the navigation wheel, so a host that offers the walk tool itself calls this as well. True when
// a tool took it.
NAVORA_API bool NavoraToolPlusKey(INavoraEngine* engine, bool down);

}  // extern "C"
