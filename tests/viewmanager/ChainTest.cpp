// The event chains: which handlers claim an event → which handlers saw it, in order, and what
// the view manager returns.
#include <string>
#include <vector>

#include "viewmanager/ViewManagerFixture.h"

namespace Navora::testing {
namespace {

// Sends mouse and key events to the view manager, then checks its answers and the shared log in
// which the recording handlers leave "handler:event" entries. A table row arms some recorders with
// claims, prepares the state it needs, fires one event and compares the whole log, so a missing,
// extra or reordered call fails. The later tests send several events in a row to follow the
// temporary pan, orbit and zoom as they start, replace one another and end. Claims have to be set
// before the event they answer, and clearing the log after the preparation leaves just what the
// checked events caused.
enum class Ev { kMove, kLeftDown, kLeftUp, kRightDown, kRightUp, kKeyDown, kKeyUp, kWheel };

// Rows fill this by position, so a flag can be set only by spelling out the ones before it:
// result, pressFirst, wheelOpen, storyPlaying, cubeNear, key. A tail of "false, false, false,
// false, true" therefore means result false and cubeNear true. Adding or moving a field shifts the
// meaning of existing rows.
struct ChainCase {
    const char* name;
    Ev event;
    std::vector<std::string> claimers;  // "handler:event" entries that claim
    std::vector<std::string> seen;      // the log after the event, in order
    bool result;
    bool pressFirst = false;    // press the same button first (for releases)
    bool wheelOpen = false;     // open wheel kind 2 first
    bool storyPlaying = false;  // the storyboard plays
    bool cubeNear = false;      // the pointer is over the cube
    // Used by the key events alone. The default is neither 0 (Shift) nor 1 (Control), the two keys
    // these tests treat as modifiers.
    int key = 13;
};

// GoogleTest builds a new fixture object for each row, so claims, pressed buttons and log entries
// of one row cannot leak into the next.
class ChainTest : public ViewManagerFixture, public ::testing::WithParamInterface<ChainCase> {
protected:
    // Maps the part of a claim before the colon to the recorder that will answer for it. The names
    // match the prefixes used in the log, so a row writes claimers and seen in the same
    // vocabulary. An unknown name gives nullptr, which the test body turns into a failure naming
    // the claim.
    Recorder* RecorderOf(const std::string& name) {
        if (name == "bar") return &bar.rec;
        if (name == "tb1") return &tb1.rec;
        if (name == "tb2") return &tb2.rec;
        if (name == "cube") return &cube.rec;
        if (name == "wheel") return &wheel.rec;
        if (name == "story") return &story.rec;
        if (name == "tool") return &tool->rec;
        if (name == "orbitT") return &vm.TempOrbit()->rec;
        if (name == "panT") return &vm.TempPan()->rec;
        if (name == "zoomT") return &vm.TempZoom()->rec;
        return nullptr;
    }

    // Turns an Ev into the matching view manager call and hands back its answer. All pointer
    // events share the point (300, 200), so a press and its release happen at one place; key
    // matters only for kKeyDown and kKeyUp.
    bool Fire(Ev ev, int key) {
        switch (ev) {
            case Ev::kMove: return vm.OnMouseMove(300, 200);
            case Ev::kLeftDown: return vm.OnLButtonDown(300, 200);
            case Ev::kLeftUp: return vm.OnLButtonUp(300, 200);
            case Ev::kRightDown: return vm.OnRButtonDown(300, 200);
            case Ev::kRightUp: return vm.OnRButtonUp(300, 200);
            case Ev::kKeyDown: return vm.OnKeyDown(key);
            case Ev::kKeyUp: return vm.OnKeyUp(key);
            case Ev::kWheel: return vm.OnMouseWheel(300, 200, 120);
        }
        // Reached only by a value that is no enumerator; the switch has no default, which lets
        // compilers warn when a new Ev lacks a case.
        return false;
    }
};

TEST_P(ChainTest, FirstClaimStopsTheChain) {
    const ChainCase& c = GetParam();
    // Kind 2 stands for any open wheel here. It has to be opened before the event because being
    // open changes the route of a notch: the temporary zoom is asked and not the tool.
    if (c.wheelOpen) wheel.SetKind(2);
    story.SetPlaying(c.storyPlaying);
    cube.SetNear(c.cubeNear);
    for (const std::string& claim : c.claimers) {
        // Each claim needs its colon: "tb2:down" splits into the recorder tb2 and the event name
        // "down". Without one, npos + 1 wraps to 0 and the whole text would be inserted as the
        // event name.
        const auto colon = claim.find(':');
        Recorder* rec = RecorderOf(claim.substr(0, colon));
        ASSERT_NE(rec, nullptr) << claim;
        rec->claims.insert(claim.substr(colon + 1));
    }
    // Anything but kLeftUp gets a right press, so pressFirst makes sense only on the two release
    // events. The claims are already armed, but a row claiming "up" does not thereby claim the
    // "down" sent here.
    if (c.pressFirst) Fire(c.event == Ev::kLeftUp ? Ev::kLeftDown : Ev::kRightDown, c.key);
    // Drops the entries of the preparing press, so seen lists the release alone.
    log.clear();
    EXPECT_EQ(Fire(c.event, c.key), c.result);
    EXPECT_EQ(log, c.seen);
}

// The full order of a move that nobody stops. Rows take the start of this list up to and including
// the claimer, so a change to the order must also change the counts passed to Prefix.
const std::vector<std::string> kMoveAll = {"orbitT:move", "panT:move",  "zoomT:move", "bar:move",
                                           "tb1:move",    "tb2:move",   "cube:move",  "wheel:move",
                                           "story:move",  "tool:move"};

// Copies the first n entries; n must not exceed the size of the list. As the claimer itself is
// logged, n is its position counted from 1: panT is second, so Prefix(kMoveAll, 2) gives orbitT
// and panT. The cast avoids mixing an unsigned count with signed iterator arithmetic.
std::vector<std::string> Prefix(const std::vector<std::string>& all, size_t n) {
    return {all.begin(), all.begin() + static_cast<long>(n)};
}

// When the last handler of a chain claims, the log is the same as when nobody does, so only result
// tells MoveToolClaims from MoveNobody. The name of a row becomes part of the test name, so it
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ChainTest,
    ::testing::Values(
        // Mouse move: temporary tools first, then bars, cube, wheel, storyboard, tool.
        ChainCase{"MoveNobody", Ev::kMove, {}, kMoveAll, false},
        ChainCase{"MovePanToolClaims", Ev::kMove, {"panT:move"}, Prefix(kMoveAll, 2), true},
        ChainCase{"MoveBarClaims", Ev::kMove, {"bar:move"}, Prefix(kMoveAll, 4), true},
        ChainCase{"MoveSecondToolbarClaims", Ev::kMove, {"tb2:move"}, Prefix(kMoveAll, 6), true},
        ChainCase{"MoveZoomToolClaims", Ev::kMove, {"zoomT:move"}, Prefix(kMoveAll, 3), true},
        ChainCase{"MoveCubeDrags", Ev::kMove, {"cube:move"}, Prefix(kMoveAll, 7), true},
        ChainCase{"MoveWheelClaims", Ev::kMove, {"wheel:move"}, Prefix(kMoveAll, 8), true},
        ChainCase{"MoveStoryboardClaims", Ev::kMove, {"story:move"}, Prefix(kMoveAll, 9), true},
        ChainCase{"MoveToolClaims", Ev::kMove, {"tool:move"}, kMoveAll, true},
        // Left press: the tool only while the pointer is free.
        ChainCase{"LeftDownNobody",
                  Ev::kLeftDown,
                  {},
                  {"bar:down", "tb1:down", "tb2:down", "cube:down", "wheel:down", "story:down",
                   "tool:down"},
                  false},
        ChainCase{"LeftDownBarClaims", Ev::kLeftDown, {"bar:down"}, {"bar:down"}, true},
        ChainCase{"LeftDownSecondToolbarClaims", Ev::kLeftDown, {"tb2:down"},
                  {"bar:down", "tb1:down", "tb2:down"}, true},
        ChainCase{"LeftDownCubeClaims", Ev::kLeftDown, {"cube:down"},
                  {"bar:down", "tb1:down", "tb2:down", "cube:down"}, true},
        ChainCase{"LeftDownWheelClaims", Ev::kLeftDown, {"wheel:down"},
                  {"bar:down", "tb1:down", "tb2:down", "cube:down", "wheel:down"}, true},
        ChainCase{"LeftDownStoryboardClaims", Ev::kLeftDown, {"story:down"},
                  {"bar:down", "tb1:down", "tb2:down", "cube:down", "wheel:down", "story:down"},
                  true},
        ChainCase{"LeftDownToolClaims",
                  Ev::kLeftDown,
                  {"tool:down"},
                  {"bar:down", "tb1:down", "tb2:down", "cube:down", "wheel:down", "story:down",
                   "tool:down"},
                  true},
        ChainCase{"LeftDownOverCubeSkipsTool", Ev::kLeftDown, {"tool:down"},
                  {"bar:down", "tb1:down", "tb2:down", "cube:down", "wheel:down", "story:down"},
                  false, false, false, false, true},
        // Left release: the same chain, only after a press; the tool gets it without the
        // pointer test.
        ChainCase{"LeftUpNobody",
                  Ev::kLeftUp,
                  {},
                  {"bar:up", "tb1:up", "tb2:up", "cube:up", "wheel:up", "story:up", "tool:up"},
                  false, true},
        ChainCase{"LeftUpBarClaims", Ev::kLeftUp, {"bar:up"}, {"bar:up"}, true, true},
        ChainCase{"LeftUpCubeClaims", Ev::kLeftUp, {"cube:up"},
                  {"bar:up", "tb1:up", "tb2:up", "cube:up"}, true, true},
        ChainCase{"LeftUpToolbarClaims", Ev::kLeftUp, {"tb1:up"}, {"bar:up", "tb1:up"}, true,
                  true},
        ChainCase{"LeftUpStoryboardClaims", Ev::kLeftUp, {"story:up"},
                  {"bar:up", "tb1:up", "tb2:up", "cube:up", "wheel:up", "story:up"}, true, true},
        ChainCase{"LeftUpWithoutPressReachesNobody", Ev::kLeftUp, {"bar:up"}, {}, false},
        // Right press: bars only; a playing storyboard takes it at once.
        ChainCase{"RightDownNobody", Ev::kRightDown, {}, {"bar:rdown", "tb1:rdown", "tb2:rdown"},
                  false},
        ChainCase{"RightDownBarClaims", Ev::kRightDown, {"bar:rdown"}, {"bar:rdown"}, true},
        ChainCase{"RightDownToolbarClaims", Ev::kRightDown, {"tb1:rdown"},
                  {"bar:rdown", "tb1:rdown"}, true},
        ChainCase{"RightDownWhileStoryboardPlays", Ev::kRightDown, {}, {}, true, false, false,
                  true},
        // Right release: bars; when nobody took it, cube, wheel and storyboard are told and
        // their answers do not count.
        ChainCase{"RightUpNobodyTellsTheRest",
                  Ev::kRightUp,
                  {},
                  {"bar:rup", "tb1:rup", "tb2:rup", "cube:rup", "wheel:rup", "story:rup"},
                  false, true},
        ChainCase{"RightUpStoryboardAnswerDoesNotCount",
                  Ev::kRightUp,
                  {"story:rup"},
                  {"bar:rup", "tb1:rup", "tb2:rup", "cube:rup", "wheel:rup", "story:rup"},
                  false, true},
        ChainCase{"RightUpBarClaims", Ev::kRightUp, {"bar:rup"}, {"bar:rup"}, true, true},
        ChainCase{"RightUpSecondToolbarClaims", Ev::kRightUp, {"tb2:rup"},
                  {"bar:rup", "tb1:rup", "tb2:rup"}, true, true},
        ChainCase{"RightUpWithoutPress", Ev::kRightUp, {}, {}, false},
        ChainCase{"RightUpWhileStoryboardPlays", Ev::kRightUp, {}, {}, true, true, false, true},
        // Keys: wheel, storyboard, tool.
        ChainCase{"KeyDownNobody", Ev::kKeyDown, {}, {"wheel:keydown", "story:keydown", "tool:keydown"},
                  false},
        ChainCase{"KeyDownWheelClaims", Ev::kKeyDown, {"wheel:keydown"}, {"wheel:keydown"}, true},
        ChainCase{"KeyDownStoryboardClaims", Ev::kKeyDown, {"story:keydown"},
                  {"wheel:keydown", "story:keydown"}, true},
        ChainCase{"KeyUpWheelClaims", Ev::kKeyUp, {"wheel:keyup"}, {"wheel:keyup"}, true},
        ChainCase{"ShiftDownToolClaims", Ev::kKeyDown, {"tool:keydown"},
                  {"wheel:keydown", "story:keydown", "tool:keydown"}, true, false, false, false,
                  false, 0},
        ChainCase{"ControlUpStoryboardClaims", Ev::kKeyUp, {"story:keyup"},
                  {"wheel:keyup", "story:keyup"}, true, false, false, false, false, 1},
        // Mouse wheel: with the wheel closed only the tool; with it open the temporary zoom.
        ChainCase{"WheelClosedGoesToTool", Ev::kWheel, {"zoomT:wheel", "tool:wheel"},
                  {"tool:wheel"}, true},
        ChainCase{"WheelClosedNobody", Ev::kWheel, {}, {"tool:wheel"}, false},
        ChainCase{"WheelOpenTempZoomClaims", Ev::kWheel, {"zoomT:wheel"}, {"zoomT:wheel"}, true,
                  false, true},
        // Opening the wheel deselected the tool, so an unclaimed zoom reaches nobody else.
        ChainCase{"WheelOpenTempZoomRefuses", Ev::kWheel, {}, {"zoomT:wheel"}, false, false,
                  true}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// ---- temporary tools as sequences of events ----

TEST_F(ViewManagerFixture, MiddleButtonWithWheelClosedDoesNothing) {
    // The pan tool is willing to take the press, so the false answers and the empty log below can
    // come only from the view manager not offering it.
    vm.TempPan()->rec.claims = {"down"};
    EXPECT_FALSE(vm.OnMButtonDown(10, 10));
    EXPECT_FALSE(vm.OnMButtonUp(10, 10));
    EXPECT_TRUE(log.empty());
}

TEST_F(ViewManagerFixture, ShiftSwitchesMiddleDragBetweenPanAndOrbit) {
    wheel.SetKind(2);
    // The press below at (90, 80) lies 10 left of and 20 above this centre, which gives the offset
    // (10, 20) used at the release.
    wheel.MoveTo(Point2(100, 100));
    vm.TempPan()->rec.claims = {"down"};
    vm.TempOrbit()->rec.claims = {"down"};
    log.clear();

    ASSERT_TRUE(vm.OnMButtonDown(90, 80));
    EXPECT_TRUE(vm.IsTempPanActive());
    EXPECT_FALSE(wheel.IsVisible());  // the wheel hides while a temporary tool runs
    EXPECT_EQ(vm.TempPan()->lastX, 90);

    // No mouse event comes between the two tools: the key alone ends one and starts the other, so
    // orbit must claim "down" here just as pan did at the press.
    vm.OnKeyDown(0);  // Shift: pan ends, orbit begins at once
    EXPECT_FALSE(vm.IsTempPanActive());
    EXPECT_TRUE(vm.IsTempOrbitActive());
    EXPECT_EQ(vm.GetPivotBall()->GetLabelTextId(), 41);

    vm.OnKeyUp(0);  // and back
    EXPECT_TRUE(vm.IsTempPanActive());
    EXPECT_FALSE(vm.IsTempOrbitActive());

    // Neither tool claims "up", yet the release must be reported as handled because it ends a
    // running temporary tool.
    ASSERT_TRUE(vm.OnMButtonUp(200, 150));
    EXPECT_FALSE(vm.IsTempPanActive());
    EXPECT_TRUE(wheel.IsVisible());
    // Back at the cursor plus the offset remembered at the press: (200, 150) + (10, 20).
    EXPECT_EQ(wheel.GetCenter(), Point2(210, 170));

    // The switch comes before the key is offered to the handlers: "panT:up" and "orbitT:down"
    // precede "wheel:keydown". The selected tool has no entry, since opening the wheel deselected
    // it.
    const std::vector<std::string> expected = {"panT:down",   "panT:up",        "orbitT:down",
                                               "wheel:keydown", "story:keydown", "orbitT:up",
                                               "panT:down",   "wheel:keyup",    "story:keyup",
                                               "panT:up"};
    EXPECT_EQ(log, expected);
    // Label icons: orbit 50 and pan 51 were asked for (style 1 range), and all released again.
    EXPECT_EQ(renderer.GetTextIconUseCount(50), 0);
    EXPECT_EQ(renderer.GetTextIconUseCount(51), 0);
}

// Shift is already down when the button goes down, so orbit starts directly. The log holds one
// entry, which shows that pan is not started first and then exchanged.
TEST_F(ViewManagerFixture, ShiftAtPressStartsOrbit) {
    wheel.SetKind(2);
    vm.TempOrbit()->rec.claims = {"down"};
    vm.OnKeyDown(0);
    log.clear();
    EXPECT_TRUE(vm.OnMButtonDown(5, 5));
    EXPECT_TRUE(vm.IsTempOrbitActive());
    EXPECT_EQ(log, std::vector<std::string>{"orbitT:down"});
}

// Both tools would claim, so the refusals come from the wheel kind and not from the tools.
TEST_F(ViewManagerFixture, TourWheelAllowsNoTemporaryTools) {
    wheel.SetKind(1);
    vm.TempPan()->rec.claims = {"down"};
    vm.TempZoom()->rec.claims = {"wheel"};
    EXPECT_FALSE(vm.CanUseTempTools());
    EXPECT_FALSE(vm.OnMButtonDown(5, 5));
    EXPECT_FALSE(vm.OnMouseWheel(5, 5, 120));
    EXPECT_FALSE(vm.IsTempZoomActive());
}

// kind goes to SetKind, control decides whether key 1 is pressed before the notch, and atPivot is
// the flag the temporary zoom should have received.
struct ZoomAtPivotCase {
    const char* name;
    int kind;
    bool control;
    bool atPivot;
};

class TempZoomAtPivot : public ViewManagerFixture,
                        public ::testing::WithParamInterface<ZoomAtPivotCase> {};

// zoomAtPivot := Control held or the wheel is the view-object kind 0.
TEST_P(TempZoomAtPivot, FromControlOrWheelKind) {
    const ZoomAtPivotCase& c = GetParam();
    wheel.SetKind(c.kind);
    // Control goes down before the notch because the notch starts the zoom, and the flag is
    // checked right after it.
    if (c.control) vm.OnKeyDown(1);
    vm.TempZoom()->rec.claims = {"wheel"};
    ASSERT_TRUE(vm.OnMouseWheel(40, 50, -240));
    EXPECT_EQ(vm.TempZoom()->GetZoomAtPivot(), c.atPivot);
    // The delta reaches the tool unscaled and with its sign.
    EXPECT_EQ(vm.TempZoom()->lastDelta, -240);
    EXPECT_EQ(vm.TempZoom()->lastX, 40);
}

// The two rows of kind 2 differ only in Control, so they isolate its effect; kind 0 gives true
// without it.
INSTANTIATE_TEST_SUITE_P(Table, TempZoomAtPivot,
                         ::testing::Values(ZoomAtPivotCase{"ViewObjectKind", 0, false, true},
                                           ZoomAtPivotCase{"FullKind", 2, false, false},
                                           ZoomAtPivotCase{"FullKindControl", 2, true, true},
                                           ZoomAtPivotCase{"MiniKind", 4, false, false}),
                         [](const auto& info) { return info.param.name; });

// A wheel zoom has no button release to end it. The view manager notices in Draw that the tool is
// no longer engaged, and then cleans up and shows the wheel again.
TEST_F(ViewManagerFixture, WheelZoomContinuesThenDrawEndsItWhenTheToolLetsGo) {
    wheel.SetKind(2);
    vm.TempZoom()->rec.claims = {"wheel"};
    ASSERT_TRUE(vm.OnMouseWheel(40, 50, 120));
    ASSERT_TRUE(vm.IsTempZoomActive());
    EXPECT_FALSE(wheel.IsVisible());
    log.clear();
    EXPECT_TRUE(vm.OnMouseWheel(41, 50, 120));  // the running zoom takes further notches
    EXPECT_EQ(log, std::vector<std::string>{"zoomT:wheel"});

    vm.Draw();  // still engaged: nothing ends
    EXPECT_TRUE(vm.IsTempZoomActive());

    // Stands in for the tool's own timeout, so the test needs no clock. The view manager still
    // counts the zoom as active until the next Draw.
    vm.TempZoom()->SetEngaged(false);  // the pause ended the zoom inside the tool
    log.clear();
    vm.Draw();
    EXPECT_FALSE(vm.IsTempZoomActive());
    EXPECT_TRUE(wheel.IsVisible());
    // EndButtonTool ends the zoom, then a move at the last position follows.
    ASSERT_GE(log.size(), 5u);
    // Three entries come before the end of the zoom and are left unchecked; the size check above
    // keeps these two lookups in range.
    EXPECT_EQ(log[3], "zoomT:endzoom");
    EXPECT_EQ(log[4], "orbitT:move");
}

// The order in the log is the point: the zoom is closed before pan sees its press, so the two
// temporary tools never overlap.
TEST_F(ViewManagerFixture, MiddlePressEndsARunningWheelZoomFirst) {
    wheel.SetKind(2);
    vm.TempZoom()->rec.claims = {"wheel"};
    vm.TempPan()->rec.claims = {"down"};
    ASSERT_TRUE(vm.OnMouseWheel(40, 50, 120));
    log.clear();
    EXPECT_TRUE(vm.OnMButtonDown(40, 50));
    EXPECT_FALSE(vm.IsTempZoomActive());
    EXPECT_TRUE(vm.IsTempPanActive());
    EXPECT_EQ(log, (std::vector<std::string>{"zoomT:endzoom", "panT:down"}));
}

// The reverse case is not symmetric: a press ends a running zoom, but a notch does not end a
// running pan. The zoom tool would claim the notch, so the empty log shows that it was never
// asked.
TEST_F(ViewManagerFixture, MouseWheelIsNotOfferedToZoomWhilePanning) {
    wheel.SetKind(2);
    vm.TempPan()->rec.claims = {"down"};
    vm.TempZoom()->rec.claims = {"wheel"};
    ASSERT_TRUE(vm.OnMButtonDown(40, 50));
    log.clear();
    EXPECT_FALSE(vm.OnMouseWheel(40, 50, 120));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Navora::testing
