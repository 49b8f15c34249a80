// The UI side of the host renderer: the system cursor, replayed mouse events, the context menu,
// and the cursor position in view coordinates.
#include <gtest/gtest.h>

#include <memory>

#include "RendererImplFixture.h"
#include "render/TextIcons.h"
#include "support/CaseName.h"

namespace Navora::testing {
namespace {

using navora::platform::system::BasicWindow;
using navora::platform::system::WindowPoint;

struct ApplyCase {
    const char* name;
    bool owned;
    int window;  // 0 the view's window, 1 another window, 2 none
    bool replayPending;
    int cursorId;
    bool result;
    std::vector<std::string> calls;
};

class ApplyCursorCases : public HostUiTest, public ::testing::WithParamInterface<ApplyCase> {};

// ApplyCursor returns true only when the cursor is owned, the pointer is over the view's own
// window, no replay is pending and the id names a cursor to show or hide.
TEST_P(ApplyCursorCases, ChangeTheSystemCursorOnlyOverTheOwnWindowWithNoReplayPending) {
    const ApplyCase& c = GetParam();
    BasicWindow other(10, 10);
    renderer.SetCursorOwned(c.owned);
    cursors.windowAtCursor = c.window == 0 ? &host.window : c.window == 1 ? &other : nullptr;
    if (c.replayPending) {
        // Sending an event is how the pending state is reached. It is asserted, because without it
        // the case would check the ordinary path.
        ASSERT_TRUE(renderer.SendMouseEvent(0));
    }
    EXPECT_EQ(renderer.ApplyCursor(c.cursorId), c.result);
    EXPECT_EQ(cursors.calls, c.calls);
}

// Each refused case differs from ArrowOverOwnWindow in one condition, so a failure points at the
// check that broke. The ids -1 and 40 lie on either side of the accepted range.
const ApplyCase kApplyCases[] = {
    {"ArrowOverOwnWindow", true, 0, false, kCursorArrow, true, {"arrow"}},
    {"NoneHidesTheCursor", true, 0, false, kCursorNone, true, {"hide"}},
    {"Id25HidesTheCursor", true, 0, false, 25, true, {"hide"}},
    {"NotOwned", false, 0, false, kCursorArrow, false, {}},
    {"PointerOverAnotherWindow", true, 1, false, kCursorArrow, false, {}},
    {"PointerOverNoWindow", true, 2, false, kCursorArrow, false, {}},
    {"ReplayPending", true, 0, true, kCursorArrow, false, {}},
    {"KeepIdChangesNothing", true, 0, false, kCursorKeep, false, {}},
    {"IdPastTheTable", true, 0, false, 40, false, {}},
    {"NegativeId", true, 0, false, -1, false, {}},
};
INSTANTIATE_TEST_SUITE_P(Renderer, ApplyCursorCases, ::testing::ValuesIn(kApplyCases), CaseName());

TEST_F(HostUiTest, TakingTheReplayLetsTheCursorChangeAgain) {
    ASSERT_TRUE(renderer.SendMouseEvent(4));
    EXPECT_FALSE(renderer.ApplyCursor(kCursorArrow));
    // Taking the replay reads the pending mark and clears it in one call: the first call gives
    // true, the second false. Until it is taken, ApplyCursor refuses.
    EXPECT_TRUE(renderer.TakeReplayPending());
    EXPECT_FALSE(renderer.TakeReplayPending());
    EXPECT_TRUE(renderer.ApplyCursor(kCursorArrow));
    // Through the base class: SetCursor applies at once when not held.
    renderer.SetCursor(kCursorNone);
    // The refused call at the start left no entry, so the log holds just the two changes made
    // after the replay was taken.
    EXPECT_EQ(cursors.calls, (std::vector<std::string>{"arrow", "hide"}));
}

// One event kind and the button it must replay. The value -1 stands for a refusal, and the test
// derives the expected return value from it.
struct MouseCase {
    const char* name;
    int kind;
    int button;  // -1: refused
};

class SendMouseEventCases : public HostUiTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(SendMouseEventCases, MapKindsToButtonsAtTheCursorsScreenPosition) {
    const MouseCase& c = GetParam();
    cursors.position = WindowPoint{120, 70};
    // The host's UI is set to accept replays, so a false result can only come from the kind.
    ui.replayResult = true;
    EXPECT_EQ(renderer.SendMouseEvent(c.kind), c.button >= 0);
    if (c.button < 0) {
        EXPECT_TRUE(ui.replays.empty());
        // A refused kind must not leave a replay pending, or the cursor would stay blocked with no
        // replay to wait for.
        EXPECT_FALSE(renderer.TakeReplayPending());
        return;
    }
    // The size is asserted before the first entry is read, which would be out of bounds in an
    // empty list.
    ASSERT_EQ(ui.replays.size(), 1u);
    EXPECT_EQ(ui.replays[0].button, c.button);
    EXPECT_EQ(ui.replays[0].x, 120);
    EXPECT_EQ(ui.replays[0].y, 70);
    EXPECT_TRUE(renderer.TakeReplayPending());
}

constexpr MouseCase kMouseCases[] = {
    {"Kind0Left", 0, kHostUiLeftButton},   {"Kind1Left", 1, kHostUiLeftButton},
    {"Kind2Middle", 2, kHostUiMiddleButton}, {"Kind4Right", 4, kHostUiRightButton},
    {"Kind3Refused", 3, -1},               {"Kind5Refused", 5, -1},
    {"NegativeRefused", -1, -1},
};
INSTANTIATE_TEST_SUITE_P(Renderer, SendMouseEventCases, ::testing::ValuesIn(kMouseCases), CaseName());

// Without a host UI the event is refused and nothing becomes pending, so the cursor is not held
// back by a replay that never happens.
TEST_F(HostUiTest, WithoutAHostUiNothingIsReplayedOrShown) {
    renderer.SetHostUi(nullptr);
    EXPECT_FALSE(renderer.SendMouseEvent(0));
    EXPECT_FALSE(renderer.TakeReplayPending());
    EXPECT_FALSE(renderer.ShowContextMenu(10, 20));
    EXPECT_EQ(ui.menusCreated, 0);
}

// One combination of engine, label and document title. The last field tells whether the label's
// measured height is added to the fixed distance of 6.
struct MenuCase {
    const char* name;
    bool engine;
    const wchar_t* label;
    bool labelStyle;
    const wchar_t* title;
    bool measured;  // offset from the label's height, else 6
};

class ContextMenuCases : public HostUiTest, public ::testing::WithParamInterface<MenuCase> {};

// The menu's y counts down from the top of the view, unlike the cursor position. With the view's
// corner at (100, 50) on the screen, (10, 20) becomes x 100 + 10 = 110 and y 50 + 20 = 70, plus
// the offset.
TEST_P(ContextMenuCases, ShowsBelowTheLabelInScreenCoordinates) {
    const MenuCase& c = GetParam();
    StubEngine engine;
    engine.label = c.label;
    engine.labelStyle = c.labelStyle;
    if (c.engine) renderer.SetEngine(&engine);
    ui.title = c.title;
    ui.menuResult = true;
    EXPECT_TRUE(renderer.ShowContextMenu(10, 20));
    ASSERT_EQ(ui.menuShows.size(), 1u);
    // The height is measured here with the renderer's own function, so the expected offset follows
    // the label's font instead of a fixed number.
    const int offset = c.measured ? MeasureLabelHeight(c.label) + 6 : 6;
    EXPECT_EQ(ui.menuShows[0].x, 110);
    EXPECT_EQ(ui.menuShows[0].y, 70 + offset);
    EXPECT_EQ(ui.menusCreated, 1);
    // The menu is created and deleted within the one call, so none is left over.
    EXPECT_EQ(ui.menusDeleted, 1);
}

// The height counts in one case only: an engine is set, the label style is off and the title
// differs from the label. The other three each break one of these conditions and keep the plain 6.
const MenuCase kMenuCases[] = {
    {"NoEngine", false, L"Cube", false, L"Doc", false},
    {"PlainLabelIsMeasured", true, L"Cube", false, L"Doc", true},
    {"LabelStyleKeepsSix", true, L"Cube", true, L"Doc", false},
    {"TitleEqualToTheLabelKeepsSix", true, L"Cube", false, L"Cube", false},
};
INSTANTIATE_TEST_SUITE_P(Renderer, ContextMenuCases, ::testing::ValuesIn(kMenuCases), CaseName());

TEST_F(HostUiTest, CursorPositionIsInViewCoordinatesFromTheBottomLeft) {
    // Screen rect (100, 50)-(164, 114): x + left, bottom − y.
    ASSERT_TRUE(renderer.SetCursorPosition(10, 20));
    // x is 100 + 10 = 110 and y is 114 − 20 = 94, as the screen counts y downwards and the view
    // upwards.
    EXPECT_EQ(cursors.calls, (std::vector<std::string>{"move 110,94"}));
    int x = -1, y = -1;
    ASSERT_TRUE(renderer.GetCursorPosition(x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    cursors.positionReadable = false;
    // When the system gives no position the call returns false and leaves both outputs as they
    // were, so the 7s must survive.
    x = y = 7;
    EXPECT_FALSE(renderer.GetCursorPosition(x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
}

}  // namespace
}  // namespace Navora::testing
