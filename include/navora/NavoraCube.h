// The orientation cube as a host sees it from outside: where it lies, what it shows, where
// each of its regions and buttons is on the screen, and its home command. Meant for hosts that
// script or test the cube (clicking a region needs its position) and for a host menu's "Home".
//
//   NavoraCubeState cube;
//   if (NavoraGetCubeState(engine, &cube)) { /* cube.side, cube.currentRegion, ... */ }
//   int x, y;
//   if (NavoraFindCubeRegion(engine, 4, &x, &y)) engine->OnLButtonDown(x, y);
//   NavoraCubeGoHome(engine);
//
// Every function returns false and leaves its outputs alone for a null engine, for an engine
// this library did not create, and while the engine has no cube (before Attach).
#pragma once

#include "navora/Export.h"

class INavoraEngine;

// Cube regions 0..25 (6 faces, 12 edges, 8 corners), compass letters 26..29 and the compass
// ring 30..57: the indices NavoraCubeState::hoveredIndex and NavoraFindCubeRegion use.
inline constexpr int kNavoraCubeRegionCount = 26;
inline constexpr int kNavoraCubeFirstLetter = 26;
inline constexpr int kNavoraCubeFirstRing = 30;
inline constexpr int kNavoraCubeIndexCount = 58;

// The buttons around the cube.
inline constexpr int kNavoraCubeRollCounterClockwise = 0;
inline constexpr int kNavoraCubeRollClockwise = 1;
inline constexpr int kNavoraCubeHome = 2;
inline constexpr int kNavoraCubeLock = 3;
inline constexpr int kNavoraCubeMenu = 4;
inline constexpr int kNavoraCubeLabel = 5;
inline constexpr int kNavoraCubeButtonCount = 6;

// The cube's layout and state. The viewport is in view pixels, origin at the bottom left, as
// the cube lays itself out.
struct NavoraCubeState {
    int side = 0;            // edge of the cube's square, pixels
    int corner = 0;          // the corner of the view it sits in, as in effect
    double viewportLeft = 0.0;
    double viewportBottom = 0.0;
    double viewportWidth = 0.0;
    double viewportHeight = 0.0;
    int viewHeight = 0;      // the view's height the cube laid itself out in, pixels
    int currentRegion = -1;  // the region the camera looks at, -1 none
    int hoveredIndex = -1;   // the region, letter or ring index under the cursor, -1 none
};

// A button's rectangle: its centre in window pixels (y counted down from the top, the rows
// as the host's mouse events number them) and its size in pixels.
struct NavoraCubeRect {
    double centerX = 0.0;
    double centerY = 0.0;
    double width = 0.0;
    double height = 0.0;
};

extern "C" {

// The cube's layout and state into `out` (not null).
NAVORA_API bool NavoraGetCubeState(INavoraEngine* engine, NavoraCubeState* out);

// Button kNavoraCubeHome..kNavoraCubeLabel (2..5; the menu button's hit area) into `out` (not
// null); false for another index (the roll arrows are triangles, not rectangles).
NAVORA_API bool NavoraGetCubeButton(INavoraEngine* engine, int button, NavoraCubeRect* out);

// The window pixel (y down) a host moves the mouse to for region, letter or ring `index`
// (0..57): of the pixels the cube's own hit test maps to `index` (every other one in each
// direction), the one nearest their mean. False for another index and when the index is not
// on screen (a compass part with the compass hidden, a region out of sight). The cube's hover
// is as before the call.
NAVORA_API bool NavoraFindCubeRegion(INavoraEngine* engine, int index, int* x, int* y);

// Turns the camera to the home view, as the cube's home button does.
NAVORA_API bool NavoraCubeGoHome(INavoraEngine* engine);

}  // extern "C"
