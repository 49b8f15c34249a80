// The navigation wheel as a host (or a script driving one) reads it: its kind, where it
// stands, which wedge the cursor is on, and where on screen a named wedge lies.
//
//   NavoraWheelState state;
//   if (NavoraGetWheelState(engine, &state) && state.kind != kNavoraWheelClosed) { ... }
//   int x = 0, y = 0;
//   if (NavoraFindWheelWedge(engine, kNavoraWedgeOrbit, &x, &y)) { /* press there */ }
//
// Positions are window pixels, y counted down from the top (as the host's mouse events
// number rows). Every function returns false and leaves its outputs alone for a null engine,
// an engine this library did not create, or one without a wheel.
#pragma once

#include "navora/Export.h"

class INavoraEngine;

// Kinds (ShowHelmring's kind argument); 8 is closed.
inline constexpr int kNavoraWheelObject = 0;
inline constexpr int kNavoraWheelBuilding = 1;
inline constexpr int kNavoraWheelFull = 2;
inline constexpr int kNavoraWheelTwoD = 3;
inline constexpr int kNavoraWheelMiniObject = 4;
inline constexpr int kNavoraWheelMiniBuilding = 5;
inline constexpr int kNavoraWheelMiniFull = 6;
inline constexpr int kNavoraWheelClosed = 8;

// Wedge codes.
inline constexpr int kNavoraWedgeCenter = 0;
inline constexpr int kNavoraWedgeClose = 1;
inline constexpr int kNavoraWedgeForward = 2;
inline constexpr int kNavoraWedgeLook = 3;
inline constexpr int kNavoraWedgeMenu = 4;
inline constexpr int kNavoraWedgeOrbit = 5;
inline constexpr int kNavoraWedgePan = 6;
inline constexpr int kNavoraWedgeRewind = 7;
inline constexpr int kNavoraWedgeWalk = 8;
inline constexpr int kNavoraWedgeUpDown = 9;
inline constexpr int kNavoraWedgeZoom = 10;
inline constexpr int kNavoraWedgeCount = 11;

struct NavoraWheelState {
    int kind = kNavoraWheelClosed;  // 0..6, 8 when closed
    bool activated = false;         // shown at least once (before that it takes no events)
    double centerX = 0.0;           // the current (or, closed, the last) kind's menu centre
    double centerY = 0.0;
    int width = 0;                  // that menu's size in pixels
    int height = 0;
    int hoveredWedge = -1;          // the wedge code of the active region, -1 on none
};

extern "C" {

NAVORA_API bool NavoraGetWheelState(INavoraEngine* engine, NavoraWheelState* out);
// Puts the centre of the open (or, closed, the last) kind's menu at window pixel (x, y), as a
// host does that opens the wheel under the cursor.
NAVORA_API bool NavoraMoveWheel(INavoraEngine* engine, int x, int y);
// The window pixel nearest the middle of the pixels of the open kind's hit image that belong
// to a region of wedge `code` that can be chosen by the cursor now (preferring pixels at least
// 4 pixels inside it); false when the wheel is closed or the open kind has no such wedge.
NAVORA_API bool NavoraFindWheelWedge(INavoraEngine* engine, int code, int* x, int* y);

}  // extern "C"
