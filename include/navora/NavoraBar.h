// The navigation bar, for a host that wants one: a strip of buttons linked under the cube (or
// docked at an edge) with a cube button, a fly-out of the seven wheels and a storyboard button,
// a grip to drag it to an edge, a customise menu and a more button when the view is too small.
//
//   NavoraAttachNavigationBar(engine, kNavoraBarLinked);   // after Attach
//   NavoraSetNavigationBarMenuHandler(engine, &ShowMenu, this);
//   NavoraClickNavigationBarItem(engine, kNavoraBarWheelMiniObject);   // opens that wheel
//
// The engine creates no bar by itself. Clicks on its buttons do what a user expects: the cube
// button shows or hides the cube, a wheel opens that wheel (and becomes the fly-out's face), the
// close button hides the bar. The menus (the wheel fly-out's arrow, the more button, the
// customise button) are the host's to show: its handler is asked for the id the user chose.
//
// Every function returns false (or 0) and leaves its outputs alone for a null engine, for an
// engine this library did not create, and while the engine has no bar.
#pragma once

#include "navora/Export.h"

class INavoraEngine;

// Docks.
inline constexpr int kNavoraBarLinked = 0;  // under the cube, placed with it
inline constexpr int kNavoraBarLeft = 1;
inline constexpr int kNavoraBarTop = 2;
inline constexpr int kNavoraBarRight = 3;
inline constexpr int kNavoraBarBottom = 4;

// Item ids.
inline constexpr int kNavoraBarClose = 1;
inline constexpr int kNavoraBarCustomize = 2;
inline constexpr int kNavoraBarGrip = 3;
inline constexpr int kNavoraBarMore = 4;
inline constexpr int kNavoraBarCube = 5;
inline constexpr int kNavoraBarWheelFull = 6;
inline constexpr int kNavoraBarWheelMiniFull = 7;
inline constexpr int kNavoraBarWheelMiniObject = 8;
inline constexpr int kNavoraBarWheelMiniBuilding = 9;
inline constexpr int kNavoraBarWheelObject = 10;
inline constexpr int kNavoraBarWheelBuilding = 11;
inline constexpr int kNavoraBarWheelTwoD = 12;
inline constexpr int kNavoraBarStoryboard = 13;

// Item kinds and states, as NavoraBarItem reports them.
inline constexpr int kNavoraBarKindButton = 0;
inline constexpr int kNavoraBarKindFlyout = 1;
inline constexpr int kNavoraBarKindClose = 3;
inline constexpr int kNavoraBarKindCustomize = 4;
inline constexpr int kNavoraBarKindGrip = 5;
inline constexpr int kNavoraBarKindMore = 6;
inline constexpr int kNavoraBarKindSeparator = 7;
inline constexpr int kNavoraBarStateDisabled = 0;
inline constexpr int kNavoraBarStateNormal = 1;
inline constexpr int kNavoraBarStateChecked = 2;
inline constexpr int kNavoraBarStateHover = 3;
inline constexpr int kNavoraBarStateHoverArrow = 4;
inline constexpr int kNavoraBarStatePressed = 5;
inline constexpr int kNavoraBarStatePressedArrow = 6;

// One item of the bar. Bounds are window pixels, y counted down from the top (as the host's
// mouse events number rows); they are empty for a hidden or overflowed item.
struct NavoraBarItem {
    int id = 0;
    int kind = 0;
    int state = 0;
    bool hidden = false;      // taken out by the customise menu or because it has no use now
    bool overflowed = false;  // did not fit: reached through the more button
    bool checked = false;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    wchar_t tooltip[64] = {};  // cut to fit, always terminated
};

// The menus a handler is asked to show, at window pixel (x, y) (y down).
inline constexpr int kNavoraBarMenuFlyout = 1;     // the wheels: a wheel id (6..12), or 0
inline constexpr int kNavoraBarMenuMore = 2;       // the overflowed items: an item id, or 0
inline constexpr int kNavoraBarMenuCustomize = 3;  // an item id whose hidden flag to toggle, or 0
typedef int (*NavoraBarMenuHandler)(void* context, int menu, int x, int y);

extern "C" {

// Creates the bar with the given dock (kNavoraBarLinked..kNavoraBarBottom), shown. Replaces a
// bar made before. False before Attach, or for another dock.
NAVORA_API bool NavoraAttachNavigationBar(INavoraEngine* engine, int dock);
// Takes the bar away.
NAVORA_API bool NavoraDetachNavigationBar(INavoraEngine* engine);

NAVORA_API bool NavoraShowNavigationBar(INavoraEngine* engine, bool show);
NAVORA_API bool NavoraIsNavigationBarShown(INavoraEngine* engine);
// Linked, or one of the four edges; the dock in effect (after a drag too), -1 without a bar.
NAVORA_API bool NavoraSetNavigationBarDock(INavoraEngine* engine, int dock);
NAVORA_API int NavoraGetNavigationBarDock(INavoraEngine* engine);

// What a click on the item does (a wheel id chooses that wheel from the fly-out; customise and
// more ask the handler). False for an id the bar does not have.
NAVORA_API bool NavoraClickNavigationBarItem(INavoraEngine* engine, int id);
// Shows or hides an item as the customise menu does.
NAVORA_API bool NavoraSetNavigationBarItemHidden(INavoraEngine* engine, int id, bool hidden);

// Up to `capacity` items in bar order into `out` (wheel ids as the fly-out's face); the number
// of items the bar has. With a null `out` only the number.
NAVORA_API int NavoraGetNavigationBarItems(INavoraEngine* engine, NavoraBarItem* out, int capacity);
// The bar's rectangle in window pixels (y down); false while it is hidden.
NAVORA_API bool NavoraGetNavigationBarBounds(INavoraEngine* engine, double* left, double* top, double* right,
                                             double* bottom);

// The host's menus; a null handler shows none (the menus choose nothing).
NAVORA_API bool NavoraSetNavigationBarMenuHandler(INavoraEngine* engine, NavoraBarMenuHandler handler, void* context);

}  // extern "C"
