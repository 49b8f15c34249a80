// Navigation: the library's built-in tools on the engine's view manager, and the host behaviour
// around them. The viewer registers the tools under their ids and selects the orbit tool; keys O, P,
// Z and W select orbit, pan, drag zoom and window zoom. The mouse wheel zooms toward the cursor
// with the wheel-zoom tool, which is selected for the zoom and gives way to the previous tool
// once the zoom has ended; the middle button pans (orbits with Shift) by selecting pan (orbit)
// for the drag and restoring the previous tool on release.
//
//   Navigation nav;
//   nav.Attach(engine);                 // after the engine is attached; registers the tools
//   nav.Select(ToolIdForName("walk"));  // a name of kToolNames
//   nav.Wheel(x, y, 1.0f);              // one notch away from the user, window pixels (y down)
//   nav.AfterFrame();                   // after every engine Update
#pragma once

#include <string>

#include "navora/NavoraTools.h"

class INavoraEngine;

namespace navora::viewer {

// The tools the viewer offers, by the library's ids.
inline constexpr int kToolNone = kNavoraToolNone;
inline constexpr int kToolOrbit = kNavoraToolOrbit;
inline constexpr int kToolPan = kNavoraToolPan;
inline constexpr int kToolZoom = kNavoraToolZoom;            // drag zoom (a click zooms a step)
inline constexpr int kToolWindow = kNavoraToolRectZoom;      // window zoom: a dragged rectangle fills the view
inline constexpr int kToolWheelZoom = kNavoraToolWheelZoom;  // the mouse wheel's zoom; not selected by name
inline constexpr int kToolLook = kNavoraToolLook;
inline constexpr int kToolLookMove = kNavoraToolLookMove;  // look; the arrow keys slide while dragging
inline constexpr int kToolLookAt = kNavoraToolLookAt;      // a click on a surface flies to face it
inline constexpr int kToolWalk = kNavoraToolWalk;          // Up / Down raise and lower, plus: fast cursors
inline constexpr int kToolHeight = kNavoraToolHeight;
inline constexpr int kToolRoll = kNavoraToolRoll;
// Wheel delta of one notch.
inline constexpr int kWheelDeltaPerNotch = 120;

// The tool id of a name (orbit, pan, zoom, window, look, lookmove, lookat, walk, height, roll,
// none); -1 for any other name.
int ToolIdForName(const std::string& name);
// The names ToolIdForName knows, for messages and --help.
inline constexpr const char* kToolNames = "orbit, pan, zoom, window, look, lookmove, lookat, walk, height, roll, none";

class Navigation {
public:
    // Registers the tools with the engine's view manager and selects the orbit tool; nothing
    // for an engine that is not attached. The engine is not owned.
    void Attach(INavoraEngine* engine);
    void Detach();

    // Selects a tool by id; false while a drag or a wheel zoom runs, or for an unknown id.
    bool Select(int id);
    int Selected() const;
    // The tool id a key selects ('O', 'P', 'Z', 'W', 'K', 'M', 'A', 'G', 'U', 'R'), or -1.
    static int ToolIdForKey(int virtualKey);

    // Shift for the middle drag, the tool keys, and the plus keys for the walk tool's fast mode
    // (the engine gives them to its wheel only).
    void Key(int virtualKey, bool down, bool repeat);
    // A middle press or release at window pixels (y down); false when nothing was done.
    bool Middle(bool down, int x, int y);
    bool MiddleDragging() const { return middleDrag; }
    // Wheel notches (positive away from the user) at window pixels (y down).
    void Wheel(int x, int y, float notches);
    // Gives the previous tool back once the wheel zoom has ended; keeps the frames coming
    // while it runs.
    void AfterFrame();

private:
    INavoraEngine* attachedEngine = nullptr;  // not owned; null unless attached with its tools
    bool shiftDown = false;
    bool middleDrag = false;
    int beforeMiddle = kToolNone;  // the tool selected before the middle drag
    bool wheelZoom = false;
    int beforeWheel = kToolNone;   // the tool selected before the wheel zoom
};

}  // namespace navora::viewer
