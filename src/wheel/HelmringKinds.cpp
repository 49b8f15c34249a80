// The seven kinds of the wheel: their hit images, default pictures, word overlays and wedges,
// region by region in the order the key handling addresses them.
#include <memory>
#include <string_view>

#include "render/Icons.h"
#include "render/ImageNames.h"
#include "render/Renderer.h"
#include "wheel/GaugeWedges.h"
#include "wheel/Helmring.h"
#include "wheel/RegionListener.h"
#include "wheel/RewindWedge.h"
#include "wheel/ToolWedges.h"
#include "wheel/TrackMenu.h"

namespace Navora {

namespace {

// Selects the constructor that MakeListener calls for a row. A new value needs a case there too;
// without one, its rows would get the NullRegionListener returned after the switch.
enum class Listener {
    kNull, kClose, kMenu, kRewind, kCenter, kOrbit, kZoom, kForward, kLook, kHeight, kPan, kLookMove,
    kWalk, kPivotPick, kRoll,
};

// Text ids of the resource module: wedge tooltips, the mini wheels' labels and the hints of the
// wedges that hide the wheel while held.
namespace Text {
// In the hint column this value also switches hint wrapping off, because BuildKind compares the
// hint with kNoTextId.
constexpr int kNone = kNoTextId;
// Tooltips of the view object, full navigation and mini wheels.
constexpr int kZoomTip = 0, kOrbitTip = 1, kPanTip = 2, kRewindTip = 3, kCenterTip = 4, kWalkTip = 5,
              kLookTip = 6, kUpDownTip = 7, kForwardTip = 8, kCloseTip = 9, kMenuTip = 10, kRollTip = 11,
              kPivotTip = 12;
// Tooltips of the tour building wheel.
constexpr int kTourForwardTip = 13, kTourLookTip = 14, kTourUpDownTip = 15, kTourRewindTip = 16,
              kTourCloseTip = 17, kTourMenuTip = 18;
// Tooltips of the two-dimensional wheel.
constexpr int kFlatPanTip = 20, kFlatZoomTip = 21, kFlatRewindTip = 22, kFlatCloseTip = 23, kFlatMenuTip = 24;
// Shared by the three mini tables, for the null region that heads each of them.
constexpr int kMiniTip = 25;
// Hints.
constexpr int kCenterHint = 47, kLookMoveHint = 49, kOrbitHint = 50, kPanHint = 51, kLookHint = 54,
              kZoomHint = 55;
// Labels of the mini wheels.
constexpr int kZoomLabel = 58, kRewindLabel = 59, kPanLabel = 60, kOrbitLabel = 61, kCenterLabel = 62,
              kWalkLabel = 63, kLookLabel = 64, kUpDownLabel = 65;
}  // namespace Text

// One region of a wheel as plain constant data. The tables fill it by position, so reordering or
// inserting a field means changing every row. BuildKind turns each row into a RegionEntry with its
// own picture and listener.
struct Row {
    Vector3 key;
    bool selectable;
    const char* picture;
    Listener listener;
    // Entries a row leaves out are zero, and MakeListener doesn't read them: center takes one id,
    // orbit two and zoom three. The orbit row {41, 100} therefore leaves an unused 0 in args[2].
    int args[3];   // text ids, in the listener's constructor order
    // Orbit and look-move read only the first flag, zoom reads both, and the other listeners read
    // neither.
    bool flags[2]; // the listener's flags, in constructor order
    // Several rows may carry the same code: orbit, pivot pick and roll all use kWedgeOrbit, so the
    // code alone doesn't identify a region.
    int code;      // wedge code; -1 for none
    int cursor;
    int tooltip;
    int label;
    int hint;
};

// Within one table a key colour has at most one selectable row, so a colour under the cursor leads
// to a single region. In the full navigation table (0, 0, 1) belongs to orbit, pivot pick and
// roll, and only orbit is selectable.
constexpr bool S = true;   // selectable by colour
// Such a row usually repeats the colour and picture of a selectable one, standing in for the same
// wedge with another listener or other arguments. The null rows of the mini tables are the
// exception, with a colour of their own.
constexpr bool NS = false; // switched in by keys only

// clang-format off
constexpr Row kViewObject[] = {
    {{0.0, 1.0, 1.0}, S, "EHRX", Listener::kClose, {}, {}, kWedgeClose, 26, Text::kCloseTip, Text::kNone, Text::kNone},
    {{0.0, 0.5, 0.0}, S, "EHRM", Listener::kMenu, {}, {}, kWedgeMenu, 26, Text::kMenuTip, Text::kNone, Text::kNone},
    {{1.0, 1.0, 0.0}, S, "EHRR", Listener::kRewind, {}, {}, kWedgeRewind, 0, Text::kRewindTip, Text::kNone, Text::kNone},
    {{0.0, 0.0, 1.0}, S, "EHRC", Listener::kCenter, {39}, {}, kWedgeCenter, 26, Text::kCenterTip, Text::kNone, Text::kCenterHint},
    {{1.0, 0.0, 0.0}, S, "EHRO", Listener::kOrbit, {41, 100}, {true}, kWedgeOrbit, 1, Text::kOrbitTip, Text::kNone, Text::kOrbitHint},
    {{0.0, 1.0, 0.0}, S, "EHRZ", Listener::kZoom, {39, 29, 30}, {true, false}, kWedgeZoom, 2, Text::kZoomTip, Text::kNone, Text::kZoomHint},
};
// Key colours have meaning only within one kind, since each kind has its own hit image. (0, 0, 1)
// is rewind here, center in the view object table and orbit in the full navigation table, so rows
// can't be copied across without checking the colour.
constexpr Row kTourBuilding[] = {
    {{0.0, 1.0, 1.0}, S, "IHRX", Listener::kClose, {}, {}, kWedgeClose, 26, Text::kTourCloseTip, Text::kNone, Text::kNone},
    {{0.0, 0.5, 0.0}, S, "IHRM", Listener::kMenu, {}, {}, kWedgeMenu, 26, Text::kTourMenuTip, Text::kNone, Text::kNone},
    {{0.0, 0.0, 1.0}, S, "IHRR", Listener::kRewind, {}, {}, kWedgeRewind, 0, Text::kTourRewindTip, Text::kNone, Text::kNone},
    {{0.0, 1.0, 0.0}, S, "IHRF", Listener::kForward, {}, {}, kWedgeForward, 0, Text::kTourForwardTip, Text::kNone, Text::kNone},
    {{1.0, 0.0, 0.0}, S, "IHRL", Listener::kLook, {}, {}, kWedgeLook, 4, Text::kTourLookTip, Text::kNone, Text::kLookHint},
    {{1.0, 1.0, 0.0}, S, "IHRH", Listener::kHeight, {}, {}, kWedgeUpDown, 0, Text::kTourUpDownTip, Text::kNone, Text::kNone},
};
// Row positions are the region indices: orbit is 3, its key variants pivot pick and roll are 4 and
// 5, and zoom is 6 for keys and 7 for the cursor. Inserting a row shifts every later index. The
// height row at 11 keeps the walk wedge's colour, picture and code, while the one at 12 is the
// up/down wedge itself.
constexpr Row kFullNavigation[] = {
    {{0.0, 1.0, 1.0}, S, "FHRX", Listener::kClose, {}, {}, kWedgeClose, 26, Text::kCloseTip, Text::kNone, Text::kNone},
    {{0.5, 0.0, 0.5}, S, "FHRM", Listener::kMenu, {}, {}, kWedgeMenu, 26, Text::kMenuTip, Text::kNone, Text::kNone},
    {{1.0, 0.0, 0.0}, S, "FHRR", Listener::kRewind, {}, {}, kWedgeRewind, 0, Text::kRewindTip, Text::kNone, Text::kNone},
    {{0.0, 0.0, 1.0}, S, "FHRO", Listener::kOrbit, {41, 35}, {false}, kWedgeOrbit, 1, Text::kOrbitTip, Text::kNone, Text::kOrbitHint},
    {{0.0, 0.0, 1.0}, NS, "FHRO", Listener::kPivotPick, {}, {}, kWedgeOrbit, 26, Text::kPivotTip, Text::kNone, Text::kNone},
    {{0.0, 0.0, 1.0}, NS, "FHRO", Listener::kRoll, {}, {}, kWedgeOrbit, 0, Text::kRollTip, Text::kNone, Text::kNone},
    {{1.0, 1.0, 0.0}, NS, "FHRZ", Listener::kZoom, {41, 100, 100}, {false, true}, kWedgeZoom, 2, Text::kZoomTip, Text::kNone, Text::kZoomHint},
    {{1.0, 1.0, 0.0}, S, "FHRZ", Listener::kZoom, {41, 100, 100}, {false, true}, kWedgeZoom, 2, Text::kZoomTip, Text::kNone, Text::kZoomHint},
    {{0.0, 1.0, 0.0}, S, "FHRP", Listener::kPan, {}, {}, kWedgePan, 3, Text::kPanTip, Text::kNone, Text::kPanHint},
    {{0.0, 0.0, 0.5}, S, "FHRL", Listener::kLookMove, {}, {true}, kWedgeLook, 4, Text::kLookTip, Text::kNone, Text::kLookMoveHint},
    {{0.5, 0.0, 0.0}, S, "FHRW", Listener::kWalk, {}, {}, kWedgeWalk, 27, Text::kWalkTip, Text::kNone, Text::kNone},
    {{0.5, 0.0, 0.0}, NS, "FHRW", Listener::kHeight, {}, {}, kWedgeWalk, 0, Text::kUpDownTip, Text::kNone, Text::kNone},
    {{0.0, 0.5, 0.0}, S, "FHRH", Listener::kHeight, {}, {}, kWedgeUpDown, 0, Text::kUpDownTip, Text::kNone, Text::kNone},
    {{0.5, 0.5, 0.5}, S, "FHRC", Listener::kCenter, {41}, {}, kWedgeCenter, 26, Text::kCenterTip, Text::kNone, Text::kCenterHint},
};
// The tooltips are this kind's own, but the zoom and pan hints are the ones the other kinds use,
// so changing those ids or their texts affects the other wheels too.
constexpr Row kTwoDimensional[] = {
    {{0.0, 1.0, 1.0}, S, "DHRX", Listener::kClose, {}, {}, kWedgeClose, 26, Text::kFlatCloseTip, Text::kNone, Text::kNone},
    {{0.0, 0.5, 0.0}, S, "DHRM", Listener::kMenu, {}, {}, kWedgeMenu, 26, Text::kFlatMenuTip, Text::kNone, Text::kNone},
    {{0.0, 0.0, 1.0}, S, "DHRR", Listener::kRewind, {}, {}, kWedgeRewind, 0, Text::kFlatRewindTip, Text::kNone, Text::kNone},
    {{1.0, 0.0, 0.0}, S, "DHRZ", Listener::kZoom, {39, 100, 100}, {false, true}, kWedgeZoom, 2, Text::kFlatZoomTip, Text::kNone, Text::kZoomHint},
    {{0.0, 1.0, 0.0}, S, "DHRP", Listener::kPan, {}, {}, kWedgePan, 3, Text::kFlatPanTip, Text::kNone, Text::kPanHint},
};
// The null row has to stay first, because BuildKind gives boundaryHold to row 0 of a mini kind.
// The two zoom rows differ in more than selectability: the key row passes 29, 30 and a true first
// flag, the selectable one 100, 100 and false.
constexpr Row kMiniViewObject[] = {
    {{1.0, 0.0, 1.0}, NS, "MMHRDisabled", Listener::kNull, {}, {}, -1, 26, Text::kMiniTip, Text::kNone, Text::kNone},
    {{1.0, 0.0, 0.0}, S, "MMHRR", Listener::kRewind, {}, {}, kWedgeRewind, 0, Text::kRewindTip, Text::kRewindLabel, Text::kNone},
    {{0.0, 0.0, 1.0}, S, "MMHRO", Listener::kOrbit, {41, 35}, {false}, kWedgeOrbit, 1, Text::kOrbitTip, Text::kOrbitLabel, Text::kOrbitHint},
    {{0.0, 0.0, 1.0}, NS, "MMHRO", Listener::kPivotPick, {}, {}, kWedgeOrbit, 26, Text::kPivotTip, Text::kOrbitLabel, Text::kNone},
    {{0.0, 0.0, 1.0}, NS, "MMHRO", Listener::kRoll, {}, {}, kWedgeOrbit, 0, Text::kRollTip, Text::kOrbitLabel, Text::kNone},
    {{1.0, 1.0, 0.0}, NS, "MMHRZ", Listener::kZoom, {41, 29, 30}, {true, true}, kWedgeZoom, 2, Text::kZoomTip, Text::kZoomLabel, Text::kZoomHint},
    {{1.0, 1.0, 0.0}, S, "MMHRZ", Listener::kZoom, {41, 100, 100}, {false, true}, kWedgeZoom, 2, Text::kZoomTip, Text::kZoomLabel, Text::kZoomHint},
    {{0.0, 1.0, 0.0}, S, "MMHRP", Listener::kPan, {}, {}, kWedgePan, 3, Text::kPanTip, Text::kPanLabel, Text::kPanHint},
};
// The height listener appears twice. The unselectable row borrows the walk wedge's colour, picture
// and code but shows the up/down tooltip and label; the selectable row is the up/down wedge with
// its own code.
constexpr Row kMiniTourBuilding[] = {
    {{0.5, 0.0, 0.5}, NS, "MMHRDisabled", Listener::kNull, {}, {}, -1, 26, Text::kMiniTip, Text::kNone, Text::kNone},
    {{0.5, 0.0, 0.0}, S, "MM2HRW", Listener::kWalk, {}, {}, kWedgeWalk, 27, Text::kWalkTip, Text::kWalkLabel, Text::kNone},
    {{0.5, 0.0, 0.0}, NS, "MM2HRW", Listener::kHeight, {}, {}, kWedgeWalk, 0, Text::kUpDownTip, Text::kUpDownLabel, Text::kNone},
    {{0.0, 0.0, 0.5}, S, "MM2HRL", Listener::kLookMove, {}, {true}, kWedgeLook, 4, Text::kLookTip, Text::kLookLabel, Text::kLookMoveHint},
    {{0.0, 0.5, 0.0}, S, "MM2HRH", Listener::kHeight, {}, {}, kWedgeUpDown, 0, Text::kUpDownTip, Text::kUpDownLabel, Text::kNone},
    {{1.0, 0.0, 0.0}, S, "MM2HRR", Listener::kRewind, {}, {}, kWedgeRewind, 0, Text::kRewindTip, Text::kRewindLabel, Text::kNone},
};
// Indices don't carry over from the full navigation table. There are no close and menu rows, the
// null row comes first, and walk precedes look: rewind is 1 here and 2 there, pan 7 here and 8
// there.
constexpr Row kMiniFullNavigation[] = {
    {{0.5, 0.0, 0.5}, NS, "MMHRDisabled", Listener::kNull, {}, {}, -1, 26, Text::kMiniTip, Text::kNone, Text::kNone},
    {{1.0, 0.0, 0.0}, S, "MMEHRR", Listener::kRewind, {}, {}, kWedgeRewind, 0, Text::kRewindTip, Text::kRewindLabel, Text::kNone},
    {{0.0, 0.0, 1.0}, S, "MMEHRO", Listener::kOrbit, {41, 35}, {false}, kWedgeOrbit, 1, Text::kOrbitTip, Text::kOrbitLabel, Text::kOrbitHint},
    {{0.0, 0.0, 1.0}, NS, "MMEHRO", Listener::kPivotPick, {}, {}, kWedgeOrbit, 26, Text::kPivotTip, Text::kOrbitLabel, Text::kNone},
    {{0.0, 0.0, 1.0}, NS, "MMEHRO", Listener::kRoll, {}, {}, kWedgeOrbit, 0, Text::kRollTip, Text::kOrbitLabel, Text::kNone},
    {{1.0, 1.0, 0.0}, NS, "MMEHRZ", Listener::kZoom, {41, 100, 100}, {false, true}, kWedgeZoom, 2, Text::kZoomTip, Text::kZoomLabel, Text::kZoomHint},
    {{1.0, 1.0, 0.0}, S, "MMEHRZ", Listener::kZoom, {41, 100, 100}, {false, true}, kWedgeZoom, 2, Text::kZoomTip, Text::kZoomLabel, Text::kZoomHint},
    {{0.0, 1.0, 0.0}, S, "MMEHRP", Listener::kPan, {}, {}, kWedgePan, 3, Text::kPanTip, Text::kPanLabel, Text::kPanHint},
    {{0.5, 0.0, 0.0}, S, "MMEHRW", Listener::kWalk, {}, {}, kWedgeWalk, 27, Text::kWalkTip, Text::kWalkLabel, Text::kNone},
    {{0.5, 0.0, 0.0}, NS, "MMEHRW", Listener::kHeight, {}, {}, kWedgeWalk, 0, Text::kUpDownTip, Text::kUpDownLabel, Text::kNone},
    {{0.0, 0.0, 0.5}, S, "MMEHRL", Listener::kLookMove, {}, {true}, kWedgeLook, 4, Text::kLookTip, Text::kLookLabel, Text::kLookMoveHint},
    {{0.0, 0.5, 0.0}, S, "MMEHRH", Listener::kHeight, {}, {}, kWedgeUpDown, 0, Text::kUpDownTip, Text::kUpDownLabel, Text::kNone},
    {{0.5, 0.5, 0.0}, S, "MMEHRC", Listener::kCenter, {41}, {}, kWedgeCenter, 26, Text::kCenterTip, Text::kCenterLabel, Text::kCenterHint},
};
// clang-format on

struct KindTable {
    // If the menu refuses this image, BuildKind gives up before it changes any region.
    const char* hitImage;
    const char* defaultPicture;
    const char* overlay;  // null on the mini kinds
    // Not the kind's own index: kinds 0 and 1 pass 1 and 0, and full navigation shares 2 with the
    // three mini kinds.
    int hostMenuEvent;
    // Points into one of the constant tables above, which last for the whole program, so nothing
    // is owned or freed here.
    const Row* rows;
    int rowCount;
};

// Taking the rows as an array reference lets the compiler deduce N, so rowCount follows the table
// when rows are added or removed. For kFullNavigation it comes out as 14.
template <size_t N>
constexpr KindTable Kind(const char* hit, const char* pic, const char* words, int event, const Row (&rows)[N]) {
    return {hit, pic, words, event, rows, static_cast<int>(N)};
}

// The position is the kind number, so the order must not change. BuildKind also relies on the mini
// kinds standing at 4 to 6, after the big ones.
const KindTable kKinds[kHelmringKindCount] = {
    Kind("EHRRegions", "EHRDisabled", "EHRWords", 1, kViewObject),
    Kind("IHRRegions", "IHRDisabled", "IHRWords", 0, kTourBuilding),
    Kind("FHRRegions", "FHRDisabled", "FHRWords", 2, kFullNavigation),
    Kind("DHRREGIONS", "DHRDISABLED", "DHRWORDS", 3, kTwoDimensional),
    Kind("MMHRRegions", "MMHRDisabled", nullptr, 2, kMiniViewObject),
    Kind("MM2HRRegions", "MM2HRDisabled", nullptr, 2, kMiniTourBuilding),
    Kind("MMEHRREGIONS", "MMEHRDISABLED", nullptr, 2, kMiniFullNavigation),
};

// Builds the listener a row names and passes ownership to the caller. The listener keeps plain
// pointers to the menu and the wheel, so both must outlive it.
std::unique_ptr<RegionListener> MakeListener(const Row& row, TrackMenu* menu, Helmring* wheel) {
    switch (row.listener) {
        case Listener::kNull: return std::make_unique<NullRegionListener>(menu, wheel);
        case Listener::kClose: return std::make_unique<CloseRegionListener>(menu, wheel);
        case Listener::kMenu: return std::make_unique<MenuRegionListener>(menu, wheel);
        case Listener::kRewind: return std::make_unique<RewindRegionListener>(menu, wheel);
        case Listener::kCenter: return std::make_unique<CenterRegionListener>(menu, wheel, row.args[0]);
        case Listener::kOrbit:
            // The view object's orbit row, {41, 100} and {true}, becomes (menu, wheel, 41, 100,
            // true).
            return std::make_unique<OrbitRegionListener>(menu, wheel, row.args[0], row.args[1], row.flags[0]);
        case Listener::kZoom:
            // The mini view object's key row, {41, 29, 30} and {true, true}, arrives here as 41,
            // 29, 30, true, true.
            return std::make_unique<ZoomRegionListener>(menu, wheel, row.args[0], row.args[1], row.args[2], row.flags[0],
                                                        row.flags[1]);
        case Listener::kForward: return std::make_unique<ForwardRegionListener>(menu, wheel);
        case Listener::kLook: return std::make_unique<LookRegionListener>(menu, wheel);
        case Listener::kHeight: return std::make_unique<HeightRegionListener>(menu, wheel);
        case Listener::kPan: return std::make_unique<PanRegionListener>(menu, wheel);
        case Listener::kLookMove: return std::make_unique<LookMoveRegionListener>(menu, wheel, row.flags[0]);
        case Listener::kWalk: return std::make_unique<WalkRegionListener>(menu, wheel);
        case Listener::kPivotPick: return std::make_unique<PivotPickRegionListener>(menu, wheel);
        case Listener::kRoll: return std::make_unique<RollRegionListener>(menu, wheel);
    }
    // Each enumerator has its own case, so this is reached only by a value outside the
    // enumeration; the region then still gets a listener instead of null. Leaving out a default
    // label lets compilers warn when a new enumerator has no case.
    return std::make_unique<NullRegionListener>(menu, wheel);
}

}  // namespace

// The kind's parts own the icon and the caller gets a plain pointer. Later pushes may move the
// owning pointers but not the icon, so the result stays valid until the parts are reset.
ResourceIcon2D* Helmring::MakePicture(KindParts& p, int imageId) {
    p.pictures.push_back(std::make_unique<ResourceIcon2D>(imageId));
    return p.pictures.back().get();
}

// Fills one kind's menu from its table: hit image and menu settings first, then the default
// region, then one region per row in table order. Returns false for a kind outside 0 to 6, for a
// refused hit image, or when any region is refused.
bool Helmring::BuildKind(int kind) {
    if (kind < 0 || kind >= kHelmringKindCount) return false;
    TrackMenu& menu = *menus[kind];
    const KindTable& table = kKinds[kind];
    // Tested before Release, so a refused image leaves the listeners and pictures of an earlier
    // build alive for the entries that use them.
    if (!menu.SetImage(ImageIdOfName(table.hitImage))) return false;
    menu.SetHostMenuEvent(table.hostMenuEvent);
    menu.SetMenuCursor(kCursorArrow);
    KindParts& p = parts[kind];
    // A kind built again starts from nothing: its old entries point at the old listeners.
    menu.Release();
    // Destroys the old listeners and pictures, so it must follow Release: until then the menu's
    // entries still hold plain pointers to them.
    p = KindParts();

    RegionEntry background;
    // Black is left to the background; no row in the tables uses it as a key.
    background.keyColour = Vector3(0.0, 0.0, 0.0);
    background.picture = MakePicture(p, ImageIdOfName(table.defaultPicture));
    if (table.overlay != nullptr) background.overlay = MakePicture(p, ImageIdOfName(table.overlay));
    p.listeners.push_back(std::make_unique<NullRegionListener>(&menu, this));
    background.listener = p.listeners.back().get();
    background.cursorId = kCursorArrow;
    // The same "no wedge" code that the null rows carry.
    background.value = -1;
    bool ok = menu.SetDefaultRegion(background);

    // One words icon serves all rows, separate from the one made for the background. On the mini
    // kinds it stays null, and the rows' labels name the wedges instead.
    ResourceIcon2D* words = table.overlay != nullptr ? MakePicture(p, ImageIdOfName(table.overlay)) : nullptr;
    // Kinds 4, 5 and 6, the same ones whose table has no overlay.
    const bool mini = kind >= 4;
    for (int i = 0; i < table.rowCount; ++i) {
        const Row& row = table.rows[i];
        RegionEntry e;
        e.keyColour = row.key;
        e.selectable = row.selectable;
        e.picture = MakePicture(p, ImageIdOfName(row.picture));
        e.overlay = words;
        // The background's listener is already at position 0, so row i has its listener at i + 1.
        p.listeners.push_back(MakeListener(row, &menu, this));
        e.listener = p.listeners.back().get();
        e.value = row.code;
        e.cursorId = row.cursor;
        e.tooltipTextId = row.tooltip;
        e.labelTextId = mini ? row.label : kNoTextId;
        e.hintTextId = row.hint;
        e.wrapHint = row.hint != kNoTextId;
        // Only the leading null row of a mini kind gets this, which is why that row must come
        // first in its table.
        e.boundaryHold = mini && i == 0;
        // AddRegion stands on the left so that it runs even after an earlier failure. With the
        // operands swapped, the first refused region would keep all later rows out of the menu.
        ok = menu.AddRegion(e) && ok;
    }
    return ok;
}

}  // namespace Navora
