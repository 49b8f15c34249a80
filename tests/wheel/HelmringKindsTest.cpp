// The seven kinds, region by region: code, cursor, listener kind and selectability as the wedge
// tables fix them; every key colour selects exactly its region on the synthetic hit image, the
// key-switched twins never by colour.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "render/ImageNames.h"
#include "support/CaseName.h"
#include "wheel/GaugeWedges.h"
#include "wheel/RegionListener.h"
#include "wheel/RewindWedge.h"
#include "wheel/ToolWedges.h"
#include "wheel/WheelFixture.h"

namespace Navora::testing {
namespace {

// One enumerator for each listener class that the tables below can name. Pick stands for
// PivotPickRegionListener, and Null for the listener of the spacers and default regions.
enum class L { Null, Close, Menu, Rewind, Center, Orbit, Zoom, Forward, Look, Height, Pan, LookMove, Walk, Pick, Roll };

// Compares the exact dynamic type, so a class derived from the expected one does not pass, as it
// would with dynamic_cast. l must not be null, because typeid of a dereferenced null pointer
// throws std::bad_typeid.
bool IsKind(RegionListener* l, L kind) {
    switch (kind) {
        case L::Null: return typeid(*l) == typeid(NullRegionListener);
        case L::Close: return typeid(*l) == typeid(CloseRegionListener);
        case L::Menu: return typeid(*l) == typeid(MenuRegionListener);
        case L::Rewind: return typeid(*l) == typeid(RewindRegionListener);
        case L::Center: return typeid(*l) == typeid(CenterRegionListener);
        case L::Orbit: return typeid(*l) == typeid(OrbitRegionListener);
        case L::Zoom: return typeid(*l) == typeid(ZoomRegionListener);
        case L::Forward: return typeid(*l) == typeid(ForwardRegionListener);
        case L::Look: return typeid(*l) == typeid(LookRegionListener);
        case L::Height: return typeid(*l) == typeid(HeightRegionListener);
        case L::Pan: return typeid(*l) == typeid(PanRegionListener);
        case L::LookMove: return typeid(*l) == typeid(LookMoveRegionListener);
        case L::Walk: return typeid(*l) == typeid(WalkRegionListener);
        case L::Pick: return typeid(*l) == typeid(PivotPickRegionListener);
        case L::Roll: return typeid(*l) == typeid(RollRegionListener);
    }
    // Each enumerator returns above. A new listener class needs an enumerator and a case here;
    // without the case its rows would fail.
    return false;
}

// One expected region. kind and index say where it sits in the wheel's menus, and the rest is
// compared with its entry. Key components run from 0 to 1, and a twin repeats the key and picture
// of the wedge it stands in for.
struct RegionCase {
    const char* name;
    int kind;
    unsigned index;
    Vector3 key;
    bool selectable;
    const char* picture;
    L listener;
    int code;  // -1: none
    int cursor;
};

// NS marks the spacers and the twins. A twin has the same key as an S row of its kind, so if both
// could be picked by colour the result would depend on their order: Full 10 and 11, for example,
// both have (0.5, 0, 0).
constexpr bool S = true;
constexpr bool NS = false;

// The wedge tables of the seven kinds, row by row.
const RegionCase kRegions[] = {
    {"ViewObject0Close", 0, 0, {0.0, 1.0, 1.0}, S, "EHRX", L::Close, 1, 26},
    {"ViewObject1Menu", 0, 1, {0.0, 0.5, 0.0}, S, "EHRM", L::Menu, 4, 26},
    {"ViewObject2Rewind", 0, 2, {1.0, 1.0, 0.0}, S, "EHRR", L::Rewind, 7, 0},
    {"ViewObject3Center", 0, 3, {0.0, 0.0, 1.0}, S, "EHRC", L::Center, 0, 26},
    {"ViewObject4Orbit", 0, 4, {1.0, 0.0, 0.0}, S, "EHRO", L::Orbit, 5, 1},
    {"ViewObject5Zoom", 0, 5, {0.0, 1.0, 0.0}, S, "EHRZ", L::Zoom, 10, 2},
    {"Tour0Close", 1, 0, {0.0, 1.0, 1.0}, S, "IHRX", L::Close, 1, 26},
    {"Tour1Menu", 1, 1, {0.0, 0.5, 0.0}, S, "IHRM", L::Menu, 4, 26},
    {"Tour2Rewind", 1, 2, {0.0, 0.0, 1.0}, S, "IHRR", L::Rewind, 7, 0},
    {"Tour3Forward", 1, 3, {0.0, 1.0, 0.0}, S, "IHRF", L::Forward, 2, 0},
    {"Tour4Look", 1, 4, {1.0, 0.0, 0.0}, S, "IHRL", L::Look, 3, 4},
    {"Tour5Height", 1, 5, {1.0, 1.0, 0.0}, S, "IHRH", L::Height, 9, 0},
    {"Full0Close", 2, 0, {0.0, 1.0, 1.0}, S, "FHRX", L::Close, 1, 26},
    {"Full1Menu", 2, 1, {0.5, 0.0, 0.5}, S, "FHRM", L::Menu, 4, 26},
    {"Full2Rewind", 2, 2, {1.0, 0.0, 0.0}, S, "FHRR", L::Rewind, 7, 0},
    {"Full3Orbit", 2, 3, {0.0, 0.0, 1.0}, S, "FHRO", L::Orbit, 5, 1},
    {"Full4PivotPick", 2, 4, {0.0, 0.0, 1.0}, NS, "FHRO", L::Pick, 5, 26},
    {"Full5Roll", 2, 5, {0.0, 0.0, 1.0}, NS, "FHRO", L::Roll, 5, 0},
    {"Full6ZoomTwin", 2, 6, {1.0, 1.0, 0.0}, NS, "FHRZ", L::Zoom, 10, 2},
    {"Full7Zoom", 2, 7, {1.0, 1.0, 0.0}, S, "FHRZ", L::Zoom, 10, 2},
    {"Full8Pan", 2, 8, {0.0, 1.0, 0.0}, S, "FHRP", L::Pan, 6, 3},
    {"Full9LookMove", 2, 9, {0.0, 0.0, 0.5}, S, "FHRL", L::LookMove, 3, 4},
    {"Full10Walk", 2, 10, {0.5, 0.0, 0.0}, S, "FHRW", L::Walk, 8, 27},
    {"Full11WalkHeightTwin", 2, 11, {0.5, 0.0, 0.0}, NS, "FHRW", L::Height, 8, 0},
    {"Full12Height", 2, 12, {0.0, 0.5, 0.0}, S, "FHRH", L::Height, 9, 0},
    {"Full13Center", 2, 13, {0.5, 0.5, 0.5}, S, "FHRC", L::Center, 0, 26},
    {"Flat0Close", 3, 0, {0.0, 1.0, 1.0}, S, "DHRX", L::Close, 1, 26},
    {"Flat1Menu", 3, 1, {0.0, 0.5, 0.0}, S, "DHRM", L::Menu, 4, 26},
    {"Flat2Rewind", 3, 2, {0.0, 0.0, 1.0}, S, "DHRR", L::Rewind, 7, 0},
    {"Flat3Zoom", 3, 3, {1.0, 0.0, 0.0}, S, "DHRZ", L::Zoom, 10, 2},
    {"Flat4Pan", 3, 4, {0.0, 1.0, 0.0}, S, "DHRP", L::Pan, 6, 3},
    {"MiniView0Spacer", 4, 0, {1.0, 0.0, 1.0}, NS, "MMHRDisabled", L::Null, -1, 26},
    {"MiniView1Rewind", 4, 1, {1.0, 0.0, 0.0}, S, "MMHRR", L::Rewind, 7, 0},
    {"MiniView2Orbit", 4, 2, {0.0, 0.0, 1.0}, S, "MMHRO", L::Orbit, 5, 1},
    {"MiniView3PivotPick", 4, 3, {0.0, 0.0, 1.0}, NS, "MMHRO", L::Pick, 5, 26},
    {"MiniView4Roll", 4, 4, {0.0, 0.0, 1.0}, NS, "MMHRO", L::Roll, 5, 0},
    {"MiniView5ZoomTwin", 4, 5, {1.0, 1.0, 0.0}, NS, "MMHRZ", L::Zoom, 10, 2},
    {"MiniView6Zoom", 4, 6, {1.0, 1.0, 0.0}, S, "MMHRZ", L::Zoom, 10, 2},
    {"MiniView7Pan", 4, 7, {0.0, 1.0, 0.0}, S, "MMHRP", L::Pan, 6, 3},
    {"MiniTour0Spacer", 5, 0, {0.5, 0.0, 0.5}, NS, "MMHRDisabled", L::Null, -1, 26},
    {"MiniTour1Walk", 5, 1, {0.5, 0.0, 0.0}, S, "MM2HRW", L::Walk, 8, 27},
    {"MiniTour2WalkHeightTwin", 5, 2, {0.5, 0.0, 0.0}, NS, "MM2HRW", L::Height, 8, 0},
    {"MiniTour3LookMove", 5, 3, {0.0, 0.0, 0.5}, S, "MM2HRL", L::LookMove, 3, 4},
    {"MiniTour4Height", 5, 4, {0.0, 0.5, 0.0}, S, "MM2HRH", L::Height, 9, 0},
    {"MiniTour5Rewind", 5, 5, {1.0, 0.0, 0.0}, S, "MM2HRR", L::Rewind, 7, 0},
    {"MiniFull0Spacer", 6, 0, {0.5, 0.0, 0.5}, NS, "MMHRDisabled", L::Null, -1, 26},
    {"MiniFull1Rewind", 6, 1, {1.0, 0.0, 0.0}, S, "MMEHRR", L::Rewind, 7, 0},
    {"MiniFull2Orbit", 6, 2, {0.0, 0.0, 1.0}, S, "MMEHRO", L::Orbit, 5, 1},
    {"MiniFull3PivotPick", 6, 3, {0.0, 0.0, 1.0}, NS, "MMEHRO", L::Pick, 5, 26},
    {"MiniFull4Roll", 6, 4, {0.0, 0.0, 1.0}, NS, "MMEHRO", L::Roll, 5, 0},
    {"MiniFull5ZoomTwin", 6, 5, {1.0, 1.0, 0.0}, NS, "MMEHRZ", L::Zoom, 10, 2},
    {"MiniFull6Zoom", 6, 6, {1.0, 1.0, 0.0}, S, "MMEHRZ", L::Zoom, 10, 2},
    {"MiniFull7Pan", 6, 7, {0.0, 1.0, 0.0}, S, "MMEHRP", L::Pan, 6, 3},
    {"MiniFull8Walk", 6, 8, {0.5, 0.0, 0.0}, S, "MMEHRW", L::Walk, 8, 27},
    {"MiniFull9WalkHeightTwin", 6, 9, {0.5, 0.0, 0.0}, NS, "MMEHRW", L::Height, 8, 0},
    {"MiniFull10LookMove", 6, 10, {0.0, 0.0, 0.5}, S, "MMEHRL", L::LookMove, 3, 4},
    {"MiniFull11Height", 6, 11, {0.0, 0.5, 0.0}, S, "MMEHRH", L::Height, 9, 0},
    {"MiniFull12Center", 6, 12, {0.5, 0.5, 0.0}, S, "MMEHRC", L::Center, 0, 26},
};

class KindRegions : public WheelTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(KindRegions, EntryCarriesTheTablesKeyPictureListenerCodeAndCursor) {
    const RegionCase& c = GetParam();
    Open(c.kind);
    RegionEntry* e = wheel.GetMenu(c.kind)->GetRegion(c.index);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(TrackMenu::KeysMatch(e->keyColour, c.key));
    // KeysMatch is the menu's own comparison, so this second check measures the distance itself
    // and does not depend on how much difference KeysMatch accepts.
    EXPECT_LT(Length(e->keyColour - c.key), 1e-12);
    EXPECT_EQ(e->selectable, c.selectable);
    ASSERT_NE(e->picture, nullptr);
    EXPECT_EQ(e->picture->GetImageId(), ImageIdOfName(c.picture));
    ASSERT_NE(e->listener, nullptr);
    EXPECT_TRUE(IsKind(e->listener, c.listener)) << typeid(*e->listener).name();
    // The code belongs to the wedge, not to the listener. Full11WalkHeightTwin runs a
    // HeightRegionListener but keeps walk's 8 instead of height's own 9, and the pivot pick and
    // roll keep orbit's 5.
    EXPECT_EQ(e->value, c.code);
    EXPECT_EQ(e->cursorId, c.cursor);
    // The listener works on its own kind's menu.
    EXPECT_EQ(e->listener->GetMenu(), wheel.GetMenu(c.kind));
    // The mini kinds hold at their boundaries; the flag is read from the first region only.
    EXPECT_EQ(e->boundaryHold, c.kind >= 4 && c.index == 0);
    // Words overlay on the big kinds, labels on the mini ones.
    EXPECT_EQ(e->overlay != nullptr, c.kind < 4);
    EXPECT_EQ(e->labelTextId != kNoTextId, c.kind >= 4 && c.listener != L::Null);
}

TEST_P(KindRegions, KeyColourOnTheHitImageSelectsItsRegionOrLeavesTheActiveOne) {
    const RegionCase& c = GetParam();
    Open(c.kind);
    // Start on the default region: the hover test must pick the region by colour alone.
    Menu().SetActiveRegion(Menu().GetDefaultRegion());
    Hover(c.key);
    RegionListener* active = Menu().GetActiveRegion().listener;
    RegionListener* own = Menu().GetRegion(c.index)->listener;
    if (!c.selectable) {
        // A twin's colour does select something, namely the wedge that shares it: hovering (1, 1,
        // 0) on Full gives region 7, not 6. Here it is enough that the twin itself is not active.
        EXPECT_NE(active, own) << "a key-switched region came in by its colour";
        return;
    }
    // Among selectable regions of one colour the last one wins; no two share a colour here.
    EXPECT_EQ(active, own);
    // A listener pointer identifies a region just as long as no other region holds the same
    // object. Full has two zoom regions, 6 and 7, with listeners of one class, so the loop checks
    // that the active listener belongs to this region alone.
    for (unsigned i = 0; i < Menu().GetRegionCount(); ++i) {
        if (i != c.index) {
            EXPECT_NE(Menu().GetRegion(i)->listener, active) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KindRegions, ::testing::ValuesIn(kRegions), CaseName());

struct KindCase {
    const char* name;
    int kind;
    const char* hitImage;
    const char* defaultPicture;
    const char* overlay;  // null: none
    // Not the kind number: ViewObject has 1 and Tour 0, and the three mini kinds share 2 with
    // Full.
    int hostMenuEvent;
    // Equals the number of rows the kind has in kRegions: Full has 14, with indices 0 to 13. A
    // region added to one table has to be counted in the other.
    unsigned regions;
};

const KindCase kKinds[] = {
    {"ViewObject", 0, "EHRRegions", "EHRDisabled", "EHRWords", 1, 6},
    {"Tour", 1, "IHRRegions", "IHRDisabled", "IHRWords", 0, 6},
    {"Full", 2, "FHRRegions", "FHRDisabled", "FHRWords", 2, 14},
    {"Flat", 3, "DHRREGIONS", "DHRDISABLED", "DHRWORDS", 3, 5},
    {"MiniView", 4, "MMHRRegions", "MMHRDisabled", nullptr, 2, 8},
    {"MiniTour", 5, "MM2HRRegions", "MM2HRDisabled", nullptr, 2, 6},
    {"MiniFull", 6, "MMEHRREGIONS", "MMEHRDISABLED", nullptr, 2, 13},
};

class Kinds : public WheelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Kinds, BuildsFromItsHitImageWithDefaultRegionAndHostMenuEvent) {
    const KindCase& c = GetParam();
    Open(c.kind);
    TrackMenu& menu = *wheel.GetMenu(c.kind);
    // The count covers the build and the opening together, so opening a kind must not read its hit
    // image a second time.
    EXPECT_EQ(renderer.pixelLoads[ImageIdOfName(c.hitImage)], 1);
    EXPECT_EQ(menu.GetRegionCount(), c.regions);
    // The index just past the end gives null, not the default region, which is kept apart from the
    // numbered ones.
    EXPECT_EQ(menu.GetRegion(c.regions), nullptr);
    EXPECT_EQ(menu.GetHostMenuEvent(), c.hostMenuEvent);
    RegionEntry& background = menu.GetDefaultRegion();
    // The default region's key is black, a colour that no row of kRegions uses, so a region and
    // the background cannot be mixed up by key.
    EXPECT_LT(Length(background.keyColour), 1e-12);
    ASSERT_NE(background.picture, nullptr);
    EXPECT_EQ(background.picture->GetImageId(), ImageIdOfName(c.defaultPicture));
    EXPECT_TRUE(IsKind(background.listener, L::Null));
    EXPECT_EQ(background.cursorId, 26);
    if (c.overlay == nullptr) {
        EXPECT_EQ(background.overlay, nullptr);
    } else {
        ASSERT_NE(background.overlay, nullptr);
        EXPECT_EQ(background.overlay->GetImageId(), ImageIdOfName(c.overlay));
        // The default region's words are drawn at half the menu's opacity.
        EXPECT_DOUBLE_EQ(background.overlay->GetOpacity(), 0.5);
    }
    // Big kinds open at the big size, mini kinds at the mini size.
    EXPECT_EQ(wheel.GetKind(), c.kind);
    EXPECT_EQ(menu.GetWidth(), c.kind < 4 ? 128 : 64);
    EXPECT_DOUBLE_EQ(menu.GetHitImage()->GetWidth(), c.kind < 4 ? 128.0 : 64.0);
}

// The set-up is done step by step in place of Open, because the image has to be gone before
// Initialize and BuildKind run. One missing image makes Initialize fail, whichever kind it belongs
// to, but SetKind must still open that kind with zero regions.
TEST_P(Kinds, MissingHitImageFailsTheBuildAndTheWheelStillOpensAndIgnoresPresses) {
    const KindCase& c = GetParam();
    renderer.images.erase(ImageIdOfName(c.hitImage));
    wheel.GetParameters().neverShowBalloon = true;
    EXPECT_FALSE(wheel.Initialize());
    EXPECT_FALSE(wheel.BuildKind(c.kind));
    EXPECT_EQ(wheel.GetMenu(c.kind)->GetRegionCount(), 0u);
    wheel.SetViewSize(kWidth, kHeight);
    wheel.SetKind(c.kind);
    EXPECT_EQ(wheel.GetKind(), c.kind);
    const CameraFrame before = camera.hostCamera;
    // A full press: move onto the wheel, press, drag 40 pixels along both axes, release, with one
    // frame during the press and one after it. A listener that reacted at either moment would show
    // in the camera checks.
    wheel.OnMouseMove(kAtX, kAtY);
    wheel.OnButtonDown(kAtX, kAtY);
    wheel.OnMouseMove(kAtX + 40, kAtY + 40);
    Frame();
    wheel.OnButtonUp(kAtX + 40, kAtY + 40);
    Frame();
    // A count of 0 also rules out a camera set to the values it already had, which comparing eye
    // positions would miss.
    EXPECT_EQ(camera.setCameraCount, 0);
    EXPECT_LT(Length(camera.hostCamera.eye - before.eye), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, Kinds, ::testing::ValuesIn(kKinds), CaseName());

// Keys switch the twins in: Shift turns walk into up/down (and orbit into roll unless the scene
// is kept upright), Control turns orbit into the pivot pick.
struct TwinCase {
    const char* name;
    int kind;
    // 0 is Shift and 1 is Control.
    int key;
    bool keepUpright;
    Vector3 hovered;
    unsigned expected;  // region index that becomes active
};

// One wedge can lead to different twins: on Full, the orbit colour with Shift gives roll at 5 when
// the scene need not stay upright, and with Control the pivot pick at 4.
const TwinCase kTwins[] = {
    {"FullShiftWalkBecomesHeight", 2, 0, true, {0.5, 0.0, 0.0}, 11},
    {"FullShiftOrbitBecomesRoll", 2, 0, false, {0.0, 0.0, 1.0}, 5},
    {"FullControlOrbitBecomesPivotPick", 2, 1, true, {0.0, 0.0, 1.0}, 4},
    {"MiniViewShiftOrbitBecomesRoll", 4, 0, false, {0.0, 0.0, 1.0}, 4},
    {"MiniViewControlOrbitBecomesPivotPick", 4, 1, true, {0.0, 0.0, 1.0}, 3},
    {"MiniTourShiftWalkBecomesHeight", 5, 0, true, {0.5, 0.0, 0.0}, 2},
    {"MiniFullShiftWalkBecomesHeight", 6, 0, true, {0.5, 0.0, 0.0}, 9},
    {"MiniFullShiftOrbitBecomesRoll", 6, 0, false, {0.0, 0.0, 1.0}, 4},
    {"MiniFullControlOrbitBecomesPivotPick", 6, 1, true, {0.0, 0.0, 1.0}, 3},
};

class KeyTwins : public WheelTest, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(KeyTwins, KeyDownSwitchesTheTwinInAndKeyUpSwitchesItBack) {
    const TwinCase& c = GetParam();
    Open(c.kind);
    wheel.GetParameters().keepSceneUpright = c.keepUpright;
    Hover(c.hovered);
    RegionListener* plain = Menu().GetActiveRegion().listener;
    // If hovering alone already gave the twin, the checks after the key press would prove nothing.
    ASSERT_NE(plain, Menu().GetRegion(c.expected)->listener);
    wheel.OnKeyDown(c.key);
    EXPECT_EQ(Menu().GetActiveRegion().listener, Menu().GetRegion(c.expected)->listener);
    // Still the twin while the cursor moves on the same colour.
    Hover(c.hovered);
    EXPECT_EQ(Menu().GetActiveRegion().listener, Menu().GetRegion(c.expected)->listener);
    wheel.OnKeyUp(c.key);
    EXPECT_EQ(Menu().GetActiveRegion().listener, plain);
    // With the flag cleared the twin is again out of reach by colour, as its NS row in kRegions
    // demands.
    EXPECT_FALSE(Menu().GetRegion(c.expected)->selectable);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyTwins, ::testing::ValuesIn(kTwins), CaseName());

TEST_F(WheelTest, ShiftKeepsTheOrbitWedgeWhileTheSceneIsKeptUpright) {
    Open(2);
    // Asserted and not set, so the test relies on the fixture's starting value. With it false,
    // region 5 would take over, as in the FullShiftOrbitBecomesRoll row.
    ASSERT_TRUE(wheel.GetParameters().keepSceneUpright);
    Hover(Vector3(0.0, 0.0, 1.0));
    wheel.OnKeyDown(0);
    EXPECT_EQ(Menu().GetActiveRegion().listener, Menu().GetRegion(3)->listener);
    EXPECT_FALSE(Menu().GetRegion(5)->selectable);
}

TEST_F(WheelTest, ShiftLetGoDuringAPressTakesEffectAtTheRelease) {
    Open(2);
    Hover(Vector3(0.5, 0.0, 0.0));
    wheel.OnKeyDown(0);
    RegionListener* twin = Menu().GetRegion(11)->listener;
    ASSERT_EQ(Menu().GetActiveRegion().listener, twin);
    const Point2 p = PointOf(Vector3(0.5, 0.0, 0.0));
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    // Letting go of Shift changes nothing while the button is down: the press stays with the
    // listener it began with, region 11, and is not handed to region 10 halfway.
    wheel.OnKeyUp(0);
    EXPECT_TRUE(Menu().GetRegion(11)->selectable) << "switched back while the button is held";
    EXPECT_EQ(Menu().GetActiveRegion().listener, twin);
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    // The release carries out the switch left over from the key: region 11 loses its flag, 10 can
    // be picked, and 10 is active without another mouse move.
    EXPECT_FALSE(Menu().GetRegion(11)->selectable);
    EXPECT_TRUE(Menu().GetRegion(10)->selectable);
    EXPECT_EQ(Menu().GetActiveRegion().listener, Menu().GetRegion(10)->listener);
}

}  // namespace
}  // namespace Navora::testing
