// The tracking menu on a two-region disc: hit testing by key colour, the boundary hold, presses
// carried across regions, tooltip timing, following the cursor, hiding, drawing, opacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/Icons.h"
#include "support/CaseName.h"
#include "wheel/RegionListener.h"
#include "wheel/WheelFixture.h"

namespace Navora::testing {
namespace {

// View y grows upward in these tests: a cursor at kCy + 20 lies in the upper half and selects the
// region with this key, and kCy - 20 lies in the lower half.
const Vector3 kTop{1.0, 0.0, 0.0};     // the upper half of the disc (sector 0)
const Vector3 kBottom{0.0, 1.0, 0.0};  // the lower half (sector 1)
constexpr int kCx = 300;
constexpr int kCy = 200;
constexpr int kSide = 128;  // drawn size: two view pixels per image pixel

// Logs the calls the menu makes and passes the mouse calls on to RegionListener. The forwarding
// matters because IsPressed() is answered by the base class, so an override that only logged would
// leave the pressed state untouched.
class RecordingListener : public RegionListener {
public:
    std::vector<std::string> calls;
    bool keeps = false;
    bool OnMouseMove(int x, int y) override {
        calls.push_back("move");
        return RegionListener::OnMouseMove(x, y);
    }
    bool OnButtonDown(int x, int y) override {
        calls.push_back("down");
        return RegionListener::OnButtonDown(x, y);
    }
    bool OnButtonUp(int x, int y) override {
        calls.push_back("up");
        return RegionListener::OnButtonUp(x, y);
    }
    // Answers true by itself without asking the base class, so a key press counts as handled.
    // Update and SetLoaded likewise stop at the log.
    bool OnKeyDown(int) override {
        calls.push_back("keydown");
        return true;
    }
    void Update() override { calls.push_back("update"); }
    void SetLoaded(bool loaded) override { calls.push_back(loaded ? "loaded" : "unloaded"); }
    // Decides whether the menu ends the press when a drag leaves this region. Tests set `keeps`
    // before dragging.
    bool KeepsPress() override { return keeps; }
    int Count(const std::string& c) const { return static_cast<int>(std::count(calls.begin(), calls.end(), c)); }
};

// Sets up a visible-sized menu with a background region, and prepares two more regions without
// adding them, so that a test can first change their fields. The menu is given the addresses of
// the fixture's listeners and pictures, which stay the fixture's own.
class TrackMenuTest : public ManualClockTest {
protected:
    void SetUp() override {
        renderer.Give("EHRRegions", {{kTop, kBottom}});
        camera.GetCamera(camera.GetCameraFrame());
        menu.SetCameraOperations(&camera);
        menu.SetRenderer(&renderer);
        // The camera and renderer go in first. The image below needs the renderer in particular,
        // since SetImage fails on a menu that has none.
        ASSERT_TRUE(menu.Initialize());
        menu.SetViewSize(800, 600);
        ASSERT_TRUE(menu.SetImage(ImageIdOfName("EHRRegions")));
        menu.SetPosition(kCx, kCy);
        RegionEntry background;
        background.listener = &none;
        background.picture = &backgroundPicture;
        // The background's cursor is the one applied while the menu is shown, whichever region is
        // active. The ids 1 and 2 below take effect when the menu is hidden.
        background.cursorId = 26;
        ASSERT_TRUE(menu.SetDefaultRegion(background));
        top.keyColour = kTop;
        top.listener = &topListener;
        top.picture = &topPicture;
        // Zero is a real text id here, not "no tooltip": the loading test counts one use of text
        // 0.
        top.tooltipTextId = 0;
        top.hintTextId = 55;
        top.cursorId = 1;
        bottom.keyColour = kBottom;
        bottom.listener = &bottomListener;
        bottom.picture = &bottomPicture;
        bottom.tooltipTextId = 1;
        bottom.cursorId = 2;
    }

    // Adds top as index 0 and bottom as index 1, then starts from the background, so a later
    // change of active region comes from the test's own moves. A failed ASSERT leaves only this
    // helper, and the calling test runs on.
    void AddBoth() {
        ASSERT_TRUE(menu.AddRegion(top));
        ASSERT_TRUE(menu.AddRegion(bottom));
        menu.SetActiveRegion(menu.GetDefaultRegion());
    }

    // Tests recognise a region by the address of its listener, so regions that must be told apart
    // need different listeners.
    RegionListener* Active() { return menu.GetActiveRegion().listener; }

    FakeCameraOperations camera;
    WheelRenderer renderer;
    TrackMenu menu;
    NullRegionListener none;
    RecordingListener topListener;
    RecordingListener bottomListener;
    ResourceIcon2D backgroundPicture{ImageIdOfName("EHRDisabled")};
    ResourceIcon2D topPicture{ImageIdOfName("EHRX")};
    ResourceIcon2D bottomPicture{ImageIdOfName("EHRZ")};
    RegionEntry top;
    RegionEntry bottom;
};

TEST_F(TrackMenuTest, KeyColourUnderTheCursorSelectsItsRegion) {
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    EXPECT_EQ(Active(), &topListener);
    menu.OnMouseMove(kCx + 20, kCy - 20);
    EXPECT_EQ(Active(), &bottomListener);
    EXPECT_EQ(menu.GetActiveRegion().picture, &bottomPicture);
}

// The cursor crosses the boundary on each of 200 moves, yet the pixels are loaded once, when the
// image is set. Loading them per move would make hovering costly.
TEST_F(TrackMenuTest, HoverIsALookupInTheDecodedImage) {
    AddBoth();
    menu.Show(true);
    for (int i = 0; i < 200; ++i) menu.OnMouseMove(kCx + 20, kCy + (i % 2 == 0 ? 20 : -20));
    EXPECT_EQ(renderer.pixelLoads[ImageIdOfName("EHRRegions")], 1);
}

// Entering a region that is not selectable leaves the previous one active, not the background.
TEST_F(TrackMenuTest, NotSelectableRegionNeverComesInByColour) {
    bottom.selectable = false;
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    menu.OnMouseMove(kCx + 20, kCy - 20);
    EXPECT_EQ(Active(), &topListener);
    menu.GetRegion(1)->selectable = true;
    // Looks up the region again at the last cursor position, so the changed flag takes effect
    // without another mouse move.
    EXPECT_TRUE(menu.TrackRegion());
    EXPECT_EQ(Active(), &bottomListener);
}

// Both regions carry the same key colour, so the order of adding decides: the later entry takes
// precedence over the earlier one.
TEST_F(TrackMenuTest, LastOfSeveralMatchingRegionsWins) {
    RecordingListener second;
    RegionEntry twin = top;
    twin.listener = &second;
    ASSERT_TRUE(menu.AddRegion(top));
    ASSERT_TRUE(menu.AddRegion(twin));
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    EXPECT_EQ(Active(), &second);
}

TEST_F(TrackMenuTest, TransparentPixelWithoutButtonKeepsTheRegion) {
    AddBoth();
    menu.SetPinned(true);  // the picture stays put, so the cursor really is off it
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    // The drawn picture reaches 64 pixels from its centre, so an offset of 100 on both axes is
    // well outside it.
    menu.OnMouseMove(kCx + 100, kCy + 100);
    EXPECT_EQ(Active(), &topListener);
    // In the alternate display the same empty spot gives the background instead of the last
    // region. The next move shifts by one pixel to bring about a new lookup.
    menu.SetAlternateDisplay(true);
    menu.OnMouseMove(kCx + 101, kCy + 100);
    EXPECT_EQ(Active(), &none);
}

// A drag may run far off a pinned picture without ending: the pressed region stays active and its
// listener gets no release.
TEST_F(TrackMenuTest, HeldButtonKeepsTheRegionOffThePicture) {
    AddBoth();
    menu.SetPinned(true);
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy - 20);
    menu.OnButtonDown(kCx + 20, kCy - 20);
    menu.OnMouseMove(kCx + 200, kCy + 150);
    EXPECT_EQ(Active(), &bottomListener);
    EXPECT_EQ(bottomListener.Count("up"), 0);
}

struct HoldCase {
    const char* name;
    bool hold;
    int pastBoundary;  // pixels below the boundary after starting one pixel above it
    bool switches;
};

// With the hold, 2 pixels past the boundary means y = kCy - 2, and looking 3 up reaches kCy + 1,
// still the top colour. At 4 past, the look ends at kCy - 1, which is the bottom colour, so the
// region changes. Without the hold one pixel is enough.
const HoldCase kHolds[] = {
    {"HoldTwoPixelsKeeps", true, 2, false},
    {"HoldFourPixelsSwitches", true, 4, true},
    {"NoHoldOnePixelSwitches", false, 1, true},
};

class BoundaryHold : public TrackMenuTest, public ::testing::WithParamInterface<HoldCase> {};

// The boundary runs along y = kCy; the hold looks 3 pixels around the cursor.
TEST_P(BoundaryHold, KeepsTheRegionWithinThreePixelsOfItsColour) {
    const HoldCase& c = GetParam();
    // The hold belongs to the region being left, so it is set on top, and before AddBoth hands the
    // entry to the menu.
    top.boundaryHold = c.hold;
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 1);
    ASSERT_EQ(Active(), &topListener);
    menu.OnMouseMove(kCx + 20, kCy - c.pastBoundary);
    EXPECT_EQ(Active(), c.switches ? static_cast<RegionListener*>(&bottomListener) : &topListener);
}

INSTANTIATE_TEST_SUITE_P(Table, BoundaryHold, ::testing::ValuesIn(kHolds), CaseName());

// Crossing with the button down gives the old listener a release and the new one a press, so
// exactly one of the two is left pressed.
TEST_F(TrackMenuTest, DraggingIntoAnotherRegionEndsThePressAndStartsTheNext) {
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    menu.OnButtonDown(kCx + 20, kCy + 20);
    menu.OnMouseMove(kCx + 20, kCy - 20);
    EXPECT_EQ(topListener.Count("up"), 1);
    EXPECT_FALSE(topListener.IsPressed());
    EXPECT_EQ(bottomListener.Count("down"), 1);
    EXPECT_TRUE(bottomListener.IsPressed());
}

// With KeepsPress() true the old listener gets no release, but the new one still gets its press.
// Both are then pressed at once.
TEST_F(TrackMenuTest, ListenerThatKeepsPressesIsNotReleasedWhenLeft) {
    topListener.keeps = true;
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    menu.OnButtonDown(kCx + 20, kCy + 20);
    menu.OnMouseMove(kCx + 20, kCy - 20);
    EXPECT_EQ(topListener.Count("up"), 0);
    EXPECT_TRUE(topListener.IsPressed());
    EXPECT_EQ(bottomListener.Count("down"), 1);
}

TEST_F(TrackMenuTest, HoveringIntoARegionStartsNoPress) {
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    menu.OnMouseMove(kCx + 20, kCy - 20);
    EXPECT_EQ(topListener.Count("down") + bottomListener.Count("down"), 0);
}

// Both limits are inclusive: hidden at 1999 ms, shown at 2000 and still shown at 6000. The
// neighbour entered at that moment skips the two-second wait but keeps the four seconds of
// display, so 4001 ms later its tooltip is gone.
TEST_F(TrackMenuTest, TooltipShowsFromTwoToSixSecondsAndCarriesOverToTheNeighbour) {
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    ASSERT_NE(menu.GetActiveRegion().tooltipIcon, nullptr);
    clock.Advance(1999);
    menu.Update();
    EXPECT_FALSE(menu.IsTooltipVisible());
    clock.Advance(1);
    menu.Update();
    EXPECT_TRUE(menu.IsTooltipVisible());
    clock.Advance(4000);
    menu.Update();
    EXPECT_TRUE(menu.IsTooltipVisible());
    // A neighbour entered while a tooltip shows brings its own at once.
    menu.OnMouseMove(kCx + 20, kCy - 20);
    EXPECT_EQ(Active(), &bottomListener);
    EXPECT_TRUE(menu.IsTooltipVisible());
    clock.Advance(4001);
    menu.Update();
    EXPECT_FALSE(menu.IsTooltipVisible());
}

TEST_F(TrackMenuTest, TooltipIsDrawnAboveThePictureWithItsOpacity) {
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    DynamicIcon2D* tip = menu.GetActiveRegion().tooltipIcon;
    ASSERT_NE(tip, nullptr);
    // A known height makes the expected position computable: 200 + 64 + 5 + 16 = 285 for the
    // centre's y.
    tip->SetSize(40, 10);
    clock.Advance(2500);
    menu.Update();
    renderer.drawnIcons.clear();
    menu.Draw();
    EXPECT_NE(std::find(renderer.drawnIcons.begin(), renderer.drawnIcons.end(), tip), renderer.drawnIcons.end());
    // Centre: floor(128 / 2) + floor(10 / 2) + 16 pixels above the picture's centre.
    EXPECT_DOUBLE_EQ(tip->GetRect().center.x, kCx);
    EXPECT_DOUBLE_EQ(tip->GetRect().center.y, kCy + 64 + 5 + 16);
    // No time passes between the two draws, so the tooltip's absence from the second one is due to
    // the flag and not to the timer.
    const bool off = false;
    menu.SetTooltipsFlag(&off);
    renderer.drawnIcons.clear();
    menu.Draw();
    EXPECT_EQ(std::find(renderer.drawnIcons.begin(), renderer.drawnIcons.end(), tip), renderer.drawnIcons.end());
}

// The picture extends at most 64 pixels from its centre, so with the cursor on its rim at x = 450
// the centre must be near 386 or further right. The bound of 380 leaves room for rounding.
TEST_F(TrackMenuTest, CursorOutsideThePicturePullsItAlongOntoItsRim) {
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 150, kCy);
    const Point2 c = menu.GetHitImage()->GetRect().center;
    EXPECT_NEAR(c.y, kCy, 1.0);
    EXPECT_GT(c.x, kCx + 80.0);
    // The cursor sits on the rim: one image pixel (two view pixels) inward is opaque, one
    // outward is not.
    Vector3 colour;
    const PixelIcon2D* image = menu.GetHitImage();
    EXPECT_TRUE(image->GetPixelColor(Point2(kCx + 150 - 2, kCy), colour));
    EXPECT_FALSE(image->GetPixelColor(Point2(kCx + 150 + 2, kCy), colour));
    // The pictures go with it.
    EXPECT_EQ(menu.GetRegion(0)->picture->GetRect().center, c);
}

TEST_F(TrackMenuTest, PinnedOrFrozenMenuStaysWhereItIs) {
    AddBoth();
    menu.Show(true);
    menu.SetFrozen(true);
    menu.OnMouseMove(kCx + 150, kCy);
    EXPECT_EQ(menu.GetHitImage()->GetRect().center, Point2(kCx, kCy));
    // The cursor is still at its initial 0 because a frozen menu drops the move altogether. A
    // pinned menu does follow the cursor but leaves its picture in place.
    EXPECT_EQ(menu.GetCursorX(), 0) << "a frozen menu ignores moves";
    menu.SetFrozen(false);
    menu.SetPinned(true);
    menu.OnMouseMove(kCx + 150, kCy);
    EXPECT_EQ(menu.GetHitImage()->GetRect().center, Point2(kCx, kCy));
}

// The press lies 20 pixels right of and above the centre, and the hidden picture keeps that offset
// from the wrapped cursor. The same image point therefore stays under the cursor, which is why the
// top region remains active.
TEST_F(TrackMenuTest, HiddenMenuTracksTheWrappedCursorWithThePressOffset) {
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    menu.OnButtonDown(kCx + 20, kCy + 20);
    menu.Show(false);
    // 1000 wraps to 200 in an 800-pixel view, -50 to 550 in a 600-pixel one.
    menu.OnMouseMove(1000, -50);
    const Point2 c = menu.GetHitImage()->GetRect().center;
    EXPECT_DOUBLE_EQ(c.x, 200 - 20);
    EXPECT_DOUBLE_EQ(c.y, 550 - 20);
    EXPECT_EQ(Active(), &topListener);
}

TEST_F(TrackMenuTest, DrawsTheActivePictureShownAndTheHintHidden) {
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    renderer.drawnIcons.clear();
    renderer.appliedCursors.clear();
    menu.Draw();
    ASSERT_FALSE(renderer.drawnIcons.empty());
    EXPECT_EQ(renderer.drawnIcons.front(), &topPicture);
    EXPECT_EQ(renderer.GetCursor(), 26);
    // Zero means that each overlay opened during the draw was also closed.
    EXPECT_EQ(renderer.openOverlays, 0);
    EXPECT_EQ(topListener.Count("update"), 1);
    menu.Show(false);
    renderer.drawnIcons.clear();
    menu.Draw();
    DynamicIcon2D* hint = menu.GetActiveRegion().hintIcon;
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(renderer.drawnIcons.size(), 1u);
    EXPECT_EQ(renderer.drawnIcons[0], hint);
    // The hint sits 64 pixels below the cursor: from (320, 220) it goes to (320, 156).
    EXPECT_EQ(hint->GetRect().center, Point2(kCx + 20, kCy + 20 - 64));
    EXPECT_EQ(renderer.GetCursor(), 1) << "hidden, the region's own cursor";
}

// The fallback happens inside SetInteractive, without waiting for a move, and later moves over a
// region do not bring it back.
TEST_F(TrackMenuTest, NotInteractiveMenuFallsBackToTheDefaultRegion) {
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    menu.SetInteractive(false);
    EXPECT_EQ(Active(), &none);
    menu.OnMouseMove(kCx + 20, kCy - 20);
    EXPECT_EQ(Active(), &none);
}

// The default region's words are dimmed to half the menu opacity, capped at 0.7, while a normal
// region's words follow the menu opacity up to 1. Pictures are not capped: 1.6 reaches topPicture
// unchanged. The looser comparisons allow for 1.6f not being exact as a double.
TEST_F(TrackMenuTest, OpacityDimsTheDefaultWordsAndLabel) {
    ResourceIcon2D words{ImageIdOfName("EHRWords")};
    ResourceIcon2D topWords{ImageIdOfName("EHRWords")};
    RegionEntry background = menu.GetDefaultRegion();
    background.overlay = &words;
    menu.SetDefaultRegion(background);
    top.overlay = &topWords;
    AddBoth();
    menu.SetOpacity(1.0f);
    EXPECT_DOUBLE_EQ(backgroundPicture.GetOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(words.GetOpacity(), 0.5);  // min(1 / 2, 0.7)
    EXPECT_DOUBLE_EQ(topWords.GetOpacity(), 1.0);
    menu.SetOpacity(1.6f);
    EXPECT_NEAR(words.GetOpacity(), 0.7, 1e-6);  // min(0.8, 0.7)
    EXPECT_NEAR(topWords.GetOpacity(), 1.0, 1e-6);
    EXPECT_NEAR(topPicture.GetOpacity(), 1.6, 1e-6);
}

// Loading is counted per resource, so Release must undo precisely what Show took: picture and
// tooltip text go from one use back to zero. It also hides the menu and empties both the region
// list and the active region.
TEST_F(TrackMenuTest, ShowingLoadsEveryRegionAndReleaseGivesEverythingBack) {
    AddBoth();
    menu.Show(true);
    EXPECT_TRUE(menu.IsLoaded());
    EXPECT_EQ(topListener.Count("loaded"), 1);
    EXPECT_EQ(renderer.GetResourceUseCount(topPicture.GetImageId()), 1);
    EXPECT_EQ(renderer.GetTextIconUseCount(0), 1);
    EXPECT_TRUE(menu.Release());
    EXPECT_FALSE(menu.IsShown());
    EXPECT_EQ(menu.GetRegionCount(), 0u);
    EXPECT_EQ(topListener.Count("unloaded"), 1);
    EXPECT_EQ(renderer.GetResourceUseCount(topPicture.GetImageId()), 0);
    EXPECT_EQ(renderer.GetTextIconUseCount(0), 0);
    EXPECT_EQ(menu.GetActiveRegion().listener, nullptr);
}

// A menu without collaborators refuses setup calls by returning false, and input and ticks must
// pass through it without a crash. Once it has a renderer, an undecodable image is still refused
// and leaves GetImage() null.
TEST_F(TrackMenuTest, NeedsItsCollaboratorsAndAnImage) {
    TrackMenu bare;
    EXPECT_FALSE(bare.SetImage(ImageIdOfName("EHRRegions")));
    EXPECT_FALSE(bare.AddRegion(top));
    EXPECT_FALSE(bare.SetDefaultRegion(top));
    EXPECT_EQ(bare.GetRegion(0), nullptr);
    bare.OnMouseMove(5, 5);
    bare.OnButtonDown(5, 5);
    bare.OnButtonUp(5, 5);
    bare.Tick();
    bare.ShowHostMenu();
    EXPECT_FALSE(bare.OnKeyDown(0));
    bare.SetRenderer(&renderer);
    EXPECT_FALSE(bare.SetImage(ImageIdOfName("HRroll"))) << "an image the renderer cannot decode";
    EXPECT_EQ(bare.GetImage(), nullptr);
    EXPECT_EQ(menu.GetRegion(5), nullptr);
}

// Codes 0 and 1 stand for the first and second modifier. Both presses also reach the active
// region's listener, hence the count of two.
TEST_F(TrackMenuTest, KeysSetTheModifierFlagsAndReachTheListener) {
    AddBoth();
    menu.Show(true);
    menu.OnMouseMove(kCx + 20, kCy + 20);
    menu.OnKeyDown(0);
    EXPECT_TRUE(menu.IsFirstKeyDown());
    menu.OnKeyDown(1);
    EXPECT_TRUE(menu.IsSecondKeyDown());
    menu.OnKeyUp(0);
    EXPECT_FALSE(menu.IsFirstKeyDown());
    EXPECT_EQ(topListener.Count("keydown"), 2);
}

// Asking for the host menu sends the configured value to the renderer as a mouse event. A menu
// that is not interactive sends nothing, so the count stays at one.
TEST_F(TrackMenuTest, HostMenuIsAskedForWithTheEventValue) {
    menu.SetHostMenuEvent(3);
    menu.ShowHostMenu();
    ASSERT_EQ(renderer.mouseEvents.size(), 1u);
    EXPECT_EQ(renderer.mouseEvents[0], 3);
    EXPECT_FALSE(menu.IsHostMenuOpen());
    menu.SetInteractive(false);
    menu.ShowHostMenu();
    EXPECT_EQ(renderer.mouseEvents.size(), 1u);
}

// One call resizes the hit image, the region pictures and the background together. If they
// differed in size, the key colours would no longer lie under the drawn wedges.
TEST_F(TrackMenuTest, SizeReachesImageAndPictures) {
    AddBoth();
    menu.SetSize(64, 64);
    EXPECT_DOUBLE_EQ(menu.GetHitImage()->GetWidth(), 64.0);
    EXPECT_DOUBLE_EQ(topPicture.GetWidth(), 64.0);
    EXPECT_DOUBLE_EQ(backgroundPicture.GetHeight(), 64.0);
    EXPECT_TRUE(menu.IsFixedSize());
}

}  // namespace
}  // namespace Navora::testing
