// Mouse and keys through the engine: the y flip, the key map, auto-repeat, the space-and-
// Control chord, the plus keys and positions far outside the view.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/NavoraInstance.h"
#include "support/CaseName.h"
#include "support/EngineStandIns.h"

namespace Navora {
namespace {

using testing::EngineRig;
using Positions = std::vector<std::pair<int, int>>;

class EngineInput : public ::testing::Test {
protected:
    void SetUp() override { rig.AttachAndSize(400, 300); }
    EngineRig rig;
};

TEST_F(EngineInput, PositionsReachTheViewManagerWithYFlipped) {
    // View pixels have their origin at the bottom left: (x, viewHeight - y) with height 300.
    rig.engine->OnMouseMove(10, 0);
    rig.engine->OnMouseMove(10, 300);
    rig.engine->OnLButtonDown(20, 100);
    rig.engine->OnLButtonUp(30, 290);
    rig.engine->OnRButtonDown(40, 1);
    rig.engine->OnRButtonUp(50, 299);
    EXPECT_EQ(rig.viewManager->moves, (Positions{{10, 300}, {10, 0}}));
    EXPECT_EQ(rig.viewManager->downs, (Positions{{20, 200}}));
    EXPECT_EQ(rig.viewManager->ups, (Positions{{30, 10}}));
    EXPECT_EQ(rig.viewManager->rightDowns, (Positions{{40, 299}}));
    EXPECT_EQ(rig.viewManager->rightUps, (Positions{{50, 1}}));
}

TEST_F(EngineInput, PositionsFarOutsideTheViewStayWithinTheIntRange) {
    // 300 - INT_MIN does not fit an int: it is held at INT_MAX; 300 - INT_MAX fits.
    rig.engine->OnMouseMove(INT_MAX, INT_MIN);
    rig.engine->OnMouseMove(INT_MIN, INT_MAX);
    EXPECT_EQ(rig.viewManager->moves, (Positions{{INT_MAX, INT_MAX}, {INT_MIN, 300 - INT_MAX}}));
}

TEST_F(EngineInput, AHandledPressCapturesUntilTheRelease) {
    rig.viewManager->handles = true;
    EXPECT_TRUE(rig.engine->OnLButtonDown(5, 5));
    rig.viewManager->handles = false;
    // While captured the right button and moves are the engine's, and keys report capture.
    EXPECT_TRUE(rig.engine->OnRButtonDown(5, 5));
    EXPECT_TRUE(rig.viewManager->rightDowns.empty());
    EXPECT_TRUE(rig.engine->OnMouseMove(6, 6));
    EXPECT_TRUE(rig.engine->OnKeyDown(65, 0, 0));
    EXPECT_FALSE(rig.engine->OnLButtonUp(7, 7));
    EXPECT_FALSE(rig.engine->OnMouseMove(8, 8));
    EXPECT_FALSE(rig.engine->OnKeyDown(65, 0, 0));
    EXPECT_EQ(rig.engine->GetRedrawFlags() & kRedrawWidgets, kRedrawWidgets);
}

TEST_F(EngineInput, AReplayedEventIsConsumedByTheNextPress) {
    rig.renderer->pendingReplays = 1;
    EXPECT_TRUE(rig.engine->OnLButtonDown(5, 5));
    EXPECT_TRUE(rig.viewManager->downs.empty());
    EXPECT_FALSE(rig.engine->OnLButtonDown(5, 5));
    EXPECT_EQ(rig.viewManager->downs.size(), 1u);
}

TEST_F(EngineInput, ReleaseRefreshesPivotAndFocusWhenAsked) {
    rig.view.boundsRadius = 7.0f;
    rig.engine->OnLButtonUp(5, 5);
    EXPECT_EQ(rig.engine->GetCameraOperations().GetParametersConst().focusRadius, 1.0);  // untouched
    rig.engine->SetRefreshPivotOnRelease(true);
    rig.engine->OnLButtonUp(5, 5);
    EXPECT_EQ(rig.engine->GetCameraOperations().GetParametersConst().focusRadius, 7.0);
    EXPECT_TRUE(rig.engine->GetCameraOperations().HasPivot());
}

TEST_F(EngineInput, MovesDuringACameraChangeOwnTheCursor) {
    rig.renderer->cursorOwned.clear();
    rig.engine->OnMouseMove(5, 5);
    EXPECT_TRUE(rig.renderer->cursorOwned.empty());
    rig.viewManager->handles = true;
    rig.engine->OnMouseMove(6, 6);
    EXPECT_EQ(rig.renderer->cursorOwned, std::vector<bool>{true});
    EXPECT_EQ(rig.engine->GetRedrawFlags() & kRedrawWidgets, kRedrawWidgets);
}

TEST_F(EngineInput, HandledRightButtonsRedrawTheWidgets) {
    rig.engine->Update(0, false, 0);
    EXPECT_FALSE(rig.engine->OnRButtonDown(5, 5));
    EXPECT_EQ(rig.engine->GetRedrawFlags(), 0);
    rig.viewManager->handles = true;
    EXPECT_TRUE(rig.engine->OnRButtonUp(5, 5));
    EXPECT_EQ(rig.engine->GetRedrawFlags(), kRedrawWidgets);
}

struct RepeatCase {
    const char* name;
    int virtualKey;
    std::vector<int> viewManagerKeys;  // key indices a repeating key-down gives the view manager
    std::vector<int> wheelKeys;        // key indices it gives the wheel
};

class EngineAutoRepeat : public EngineInput, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(EngineAutoRepeat, OnlyArrowAndPlusKeysRepeat) {
    const RepeatCase& c = GetParam();
    rig.engine->OnKeyDown(c.virtualKey, 0, kKeyRepeatFlag);
    EXPECT_EQ(rig.viewManager->keyDowns, c.viewManagerKeys);
    EXPECT_EQ(rig.wheel->keyDowns, c.wheelKeys);
}

// The key map: 16 Shift 0, 17 Control 1, 38 Up 3, 40 Down 4, 39 Right 5, 37 Left 6; 187 and
// 107 are the plus keys, which go to the wheel as index 11. Repeats of anything else stop.
INSTANTIATE_TEST_SUITE_P(Keys, EngineAutoRepeat,
                         ::testing::Values(RepeatCase{"Up", 38, {3}, {}}, RepeatCase{"Down", 40, {4}, {}},
                                           RepeatCase{"Left", 37, {6}, {}}, RepeatCase{"Right", 39, {5}, {}},
                                           RepeatCase{"Plus", 187, {}, {11}},
                                           RepeatCase{"KeypadPlus", 107, {}, {11}},
                                           RepeatCase{"Shift", 16, {}, {}}, RepeatCase{"Control", 17, {}, {}},
                                           RepeatCase{"Space", 32, {}, {}}, RepeatCase{"LetterA", 65, {}, {}}),
                         testing::CaseName());

struct KeyMapCase {
    const char* name;
    int virtualKey;
    std::vector<int> keys;  // key indices a first key-down and its key-up give the view manager
};

class EngineKeyMap : public EngineInput, public ::testing::WithParamInterface<KeyMapCase> {};

TEST_P(EngineKeyMap, FirstPressesMapToKeyIndices) {
    const KeyMapCase& c = GetParam();
    EXPECT_FALSE(rig.engine->OnKeyDown(c.virtualKey, 0, 0));
    EXPECT_FALSE(rig.engine->OnKeyUp(c.virtualKey, 0, 0));
    EXPECT_EQ(rig.viewManager->keyDowns, c.keys);
    EXPECT_EQ(rig.viewManager->keyUps, c.keys);
}

INSTANTIATE_TEST_SUITE_P(Keys, EngineKeyMap,
                         ::testing::Values(KeyMapCase{"Shift", 16, {0}}, KeyMapCase{"Control", 17, {1}},
                                           KeyMapCase{"Up", 38, {3}}, KeyMapCase{"Down", 40, {4}},
                                           KeyMapCase{"Right", 39, {5}}, KeyMapCase{"Left", 37, {6}},
                                           KeyMapCase{"Space", 32, {}}, KeyMapCase{"Plus", 187, {}},
                                           KeyMapCase{"LetterW", 87, {}}, KeyMapCase{"Escape", 27, {}}),
                         testing::CaseName());

// Index 2 among the key indices the view manager got.
int ChordCount(const std::vector<int>& keys) {
    int n = 0;
    for (int k : keys) n += k == NavKey::kSpaceChord ? 1 : 0;
    return n;
}

TEST_F(EngineInput, SpaceAndControlTogetherGiveOneChord) {
    rig.engine->OnKeyDown(32, 0, 0);
    rig.engine->OnKeyDown(17, 0, 0);
    // Repeats of either key (which the engine drops) and a second Control press change nothing.
    rig.engine->OnKeyDown(32, 0, kKeyRepeatFlag);
    rig.engine->OnKeyDown(17, 0, kKeyRepeatFlag);
    rig.engine->OnKeyDown(17, 0, 0);
    EXPECT_EQ(ChordCount(rig.viewManager->keyDowns), 1);
    EXPECT_EQ(ChordCount(rig.viewManager->keyUps), 0);
    rig.engine->OnKeyUp(32, 0, 0);
    EXPECT_EQ(ChordCount(rig.viewManager->keyUps), 1);
    rig.engine->OnKeyUp(17, 0, 0);
    EXPECT_EQ(ChordCount(rig.viewManager->keyUps), 1);
}

TEST_F(EngineInput, ReleasingControlFirstAlsoEndsTheChordOnce) {
    rig.engine->OnKeyDown(17, 0, 0);
    rig.engine->OnKeyDown(32, 0, 0);
    rig.engine->OnKeyUp(17, 0, 0);
    rig.engine->OnKeyUp(32, 0, 0);
    EXPECT_EQ(ChordCount(rig.viewManager->keyDowns), 1);
    EXPECT_EQ(ChordCount(rig.viewManager->keyUps), 1);
    // Space alone afterwards is no chord.
    rig.engine->OnKeyDown(32, 0, 0);
    EXPECT_EQ(ChordCount(rig.viewManager->keyDowns), 1);
}

TEST_F(EngineInput, PlusKeysGoToTheWheelAsIndexEleven) {
    rig.engine->OnKeyDown(187, 0, 0);
    rig.engine->OnKeyUp(187, 0, 0);
    rig.engine->OnKeyDown(107, 0, 0);
    rig.engine->OnKeyUp(107, 0, 0);
    EXPECT_EQ(rig.wheel->keyDowns, (std::vector<int>{11, 11}));
    EXPECT_EQ(rig.wheel->keyUps, (std::vector<int>{11, 11}));
}

}  // namespace
}  // namespace Navora
