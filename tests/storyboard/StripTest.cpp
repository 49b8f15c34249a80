// The storyboard strip: tile layout with its piles, scrolling, clicks against drags, reordering
// by dragging with Control, and the player bar's images.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/Icons.h"
#include "storyboard/StoryboardTestSupport.h"
#include "support/RecordingRenderer.h"

namespace Navora {
namespace {

using testing::ShotNames;

// Thumbnails that exist (so tiles show their buttons) and the resource images drawn, by id.
class StripRenderer : public testing::RecordingRenderer {
public:
    // Each call returns a new icon whose id is 400 plus the running count, so the first thumbnail
    // is 401 and none can equal the resource ids 133 and 134 tested below. The renderer keeps no
    // pointer to the icon it hands out.
    DynamicIcon2D* RenderThumbnail(int, int, const CameraFrame*) override {
        ++thumbnailsMade;
        return new DynamicIcon2D(400 + thumbnailsMade);
    }
    // Ids pile up in images across draws, so a test that asks about one frame must clear the list
    // before that Draw.
    bool DrawResourceIcon(ResourceIcon2D* icon) override {
        images.push_back(icon->GetImageId());
        return true;
    }
    bool Drew(int id) const { return std::find(images.begin(), images.end(), id) != images.end(); }
    int thumbnailsMade = 0;
    std::vector<int> images;
};

// The strip at origin (0, 0), so the panel's corner P is (15, 15), 640 pixels wide: sequence
// tiles have their left edges at 30 + 134 k and bottoms at 30; the open sequence's shots are
// centred at y = 30 + 167 = 197, x = 63 + 70 k.
class StripTest : public testing::StoryboardTest {
protected:
    // The base constructor has already attached the camera and editor and initialized the board.
    // The view width and the strip width are both 640, the figure from which the tests derive
    // their right limit of 475.
    StripTest() {
        camera.GetParameters().viewWidth = 640;
        camera.GetParameters().viewHeight = 480;
        board.SetRenderer(&renderer);
        board.SetStripOrigin(0, 0);
        board.SetStripSize(640, 300);
        board.ShowStrip(true);
    }
    // The renderer is a member of this class and dies before the base's board, so the board is
    // shut down and detached from it here. The base destructor then calls Shutdown a second time,
    // which therefore has to tolerate being repeated.
    ~StripTest() override {
        board.Shutdown();
        board.SetRenderer(nullptr);
    }

    // Puts the shots s0, s1 and so on straight into the model, without recording them, so none of
    // them reaches the editor. As the board takes no part in that, Refresh has to follow.
    StoryboardSequence& SequenceOf(int shots) {
        StoryboardSequence& s = *board.NewSequence();
        for (int i = 0; i < shots; ++i) Put(s, L"s" + std::to_wstring(i));
        board.Refresh();
        return s;
    }
    // Lays out first, so the edges reflect the current scroll and content. The new-sequence tile
    // is included at the end: n sequences give n + 1 values.
    std::vector<double> SequenceLefts() {
        board.LayOut();
        std::vector<double> lefts;
        for (const StripTile& t : board.GetSequenceTiles()) lefts.push_back(t.bounds.Left());
        return lefts;
    }
    // Hovers, presses, moves by dx and releases there, in the order a real pointer would. A failed
    // ASSERT_TRUE leaves only this helper; the calling test runs on.
    void Click(int x, int y, int dx = 0) {
        board.OnMouseMove(x, y);
        ASSERT_TRUE(board.OnButtonDown(x, y));
        board.OnMouseMove(x + dx, y);
        board.OnButtonUp(x + dx, y);
    }

    StripRenderer renderer;
};

// Right limit for tile k of n = 12: (640 - 165) - 3 min(5, 12 - k) = 460 up to k = 7, then
// 463, 466, 469, 472, and 475 for the new-sequence tile; nominal edges 30 + 134 k pass it
// from k = 4 on.
TEST_F(StripTest, TwelveSequencesPileUpAtTheRightEdgeThreePixelsApartAtMostFiveDeep) {
    for (int i = 0; i < 12; ++i) SequenceOf(1);
    EXPECT_EQ(SequenceLefts(),
              (std::vector<double>{30, 164, 298, 432, 460, 460, 460, 460, 463, 466, 469, 472, 475}));
    int piled = 0;
    for (const StripTile& t : board.GetSequenceTiles()) piled += t.rightPile ? 1 : 0;
    // Tiles 4 to 12 are piled, the new-sequence tile among them. Tile 3 has its nominal edge at 30
    // + 402 = 432, still short of 460, and stays free.
    EXPECT_EQ(piled, 9);
}

TEST_F(StripTest, DraggingTheSequenceRowScrollsItAndLeftMovesItBackByFive) {
    for (int i = 0; i < 3; ++i) SequenceOf(1);
    ASSERT_EQ(SequenceLefts()[0], 30.0);
    // The point lies 64 pixels right of the first tile's left edge at 30, so the press lands on a
    // sequence tile.
    board.OnMouseMove(94, 94);
    ASSERT_TRUE(board.OnButtonDown(94, 94));
    // Two moves of 50 pixels add up to a scroll of 100, which takes the edges 30, 164 and 298 to
    // 130, 264 and 398.
    board.OnMouseMove(144, 94);
    board.OnMouseMove(194, 94);
    board.OnButtonUp(194, 94);
    // The new-sequence tile, nominally at 532, stops at the right limit (640 - 165) - 0 = 475.
    EXPECT_EQ(SequenceLefts(), (std::vector<double>{130, 264, 398, 475}));
    EXPECT_EQ(board.GetOpenSequence(), nullptr) << "a drag is no click";
    board.OnKeyDown(kStripKeyLeft);
    EXPECT_EQ(SequenceLefts()[0], 125.0);
}

struct ClickCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    std::string name;
    int moved;  // pixels between press and release
    bool click;
};

class StripClickTest : public StripTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(StripClickTest, AMoveOfThreePixelsOrLessIsAClick) {
    StoryboardSequence& s = SequenceOf(2);
    Click(94, 94, GetParam().moved);
    if (GetParam().click) {
        EXPECT_EQ(board.GetOpenSequence(), &s);
        // A click must not leave its small movement behind as scroll: the two-pixel case ends at
        // 0, not 2.
        EXPECT_EQ(board.GetSequenceScroll(), 0);
    } else {
        EXPECT_EQ(board.GetOpenSequence(), nullptr);
        // Once the movement counts as a drag, all of it scrolls the row. Four pixels give a scroll
        // of 4, not just the part beyond the threshold.
        EXPECT_EQ(board.GetSequenceScroll(), GetParam().moved);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, StripClickTest,
                         ::testing::Values(ClickCase{"Still", 0, true}, ClickCase{"TwoPixels", 2, true},
                                           ClickCase{"FourPixels", 4, false}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

class StripReorderTest : public StripTest {
protected:
    // Opening the sequence gives it a shot row, and the layout puts its tiles in place before any
    // press has to hit one. Shots s0, s1 and s2 are centred at x = 63, 133 and 203, the new-shot
    // tile at 273.
    StripReorderTest() {
        sequence = &SequenceOf(3);
        board.SetOpenSequence(sequence);
        board.LayOut();
    }
    // Control held, the first shot pressed and dragged to x, released there.
    void DragFirstShotTo(int x) {
        // Control goes down before the press and comes up only after the release, so the whole
        // drag is a reorder rather than a scroll.
        board.OnKeyDown(kStripKeyControl);
        board.OnMouseMove(63, 197);
        ASSERT_TRUE(board.OnButtonDown(63, 197));
        board.OnMouseMove(x, 197);
        board.OnButtonUp(x, 197);
        board.OnKeyUp(kStripKeyControl);
    }
    // Points into the board's content, which owns the sequence.
    StoryboardSequence* sequence = nullptr;
};

TEST_F(StripReorderTest, TheShotRowLiesAboveTheOpenSequenceWithANewShotTileLast) {
    const auto& tiles = board.GetShotTiles();
    ASSERT_EQ(tiles.size(), 4u);
    for (size_t k = 0; k < tiles.size(); ++k) {
        EXPECT_EQ(tiles[k].bounds.center.x, 63.0 + 70.0 * static_cast<double>(k));
        EXPECT_EQ(tiles[k].bounds.center.y, 197.0);
    }
    EXPECT_TRUE(tiles[3].IsNewTile());
}

TEST_F(StripReorderTest, DroppingAShotOntoItsOwnGapsChangesNothing) {
    // 98 = 133 - 35 is the gap after s0 and 28 = 63 - 35 the gap before it. Both lead back to
    // where s0 already is, so the second drag can start from the same spot as the first.
    for (int x : {98, 28}) {
        SCOPED_TRACE(x);
        DragFirstShotTo(x);
        EXPECT_EQ(ShotNames(*sequence), (std::vector<std::wstring>{L"s0", L"s1", L"s2"}));
    }
}

TEST_F(StripReorderTest, DroppingAShotBeforeTheNewShotTileMovesItToTheEnd) {
    // 238 lies midway between s2 at 203 and the new-shot tile at 273. No shot follows that gap, so
    // s0 becomes the last one.
    DragFirstShotTo(273 - 35);
    EXPECT_EQ(ShotNames(*sequence), (std::vector<std::wstring>{L"s1", L"s2", L"s0"}));
}

TEST_F(StripReorderTest, DroppingAShotBeforeAnotherPutsItThere) {
    // 168 lies midway between s1 at 133 and s2 at 203, so s0 is put before s2.
    DragFirstShotTo(203 - 35);
    EXPECT_EQ(ShotNames(*sequence), (std::vector<std::wstring>{L"s1", L"s0", L"s2"}));
}

TEST_F(StripReorderTest, ARecordedShotGetsItsTileAtOnce) {
    ASSERT_EQ(board.GetShotTiles().size(), 4u);
    StoryboardShot* added = board.AddShot(sequence);
    ASSERT_NE(added, nullptr);
    board.LayOut();
    const auto& tiles = board.GetShotTiles();
    // Four shots and the new-shot tile. The recorded shot takes index 3, where the new-shot tile
    // was, and pushes that tile to index 4.
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_EQ(tiles[3].shot, added);
    EXPECT_TRUE(tiles[3].current) << "the new shot is the one the sequence shows";
    EXPECT_NE(tiles[3].thumbnail, nullptr);
}

TEST_F(StripReorderTest, DuringAReorderDragAGhostOfTheShotFollowsThePointer) {
    board.OnKeyDown(kStripKeyControl);
    board.OnMouseMove(63, 197);
    ASSERT_TRUE(board.OnButtonDown(63, 197));
    // The pointer moves 87 pixels across and 13 up, well past a click's tolerance, and the button
    // stays down so that the drag can be examined midway.
    board.OnMouseMove(150, 210);
    const auto& tiles = board.GetShotTiles();
    // Three shots, the new-shot tile and the ghost, which comes last. The dragged shot keeps its
    // own tile, so during the drag two tiles refer to it.
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_TRUE(tiles.back().ghost);
    EXPECT_EQ(tiles.back().shot, sequence->ShotAt(0));
    EXPECT_EQ(tiles.back().bounds.center.x, 150.0);
    EXPECT_EQ(tiles.back().bounds.center.y, 210.0);
    EXPECT_FALSE(tiles.back().hovered) << "the ghost never reacts to the pointer";
    board.OnButtonUp(150, 210);
    board.OnKeyUp(kStripKeyControl);
    for (const StripTile& t : board.GetShotTiles()) EXPECT_FALSE(t.ghost);
}

TEST_F(StripReorderTest, KeySevenDeletesTheShownShotUndoably) {
    // The fixture starts without a queue; it has to be attached before the deletion for Undo to
    // have a command to take back.
    UseQueue();
    board.SelectShot(sequence->ShotAt(1));
    board.LayOut();
    // The key deletes the shot and still returns false, so the return value does not tell whether
    // anything was deleted.
    EXPECT_FALSE(board.OnKeyDown(kStripKeyDelete));
    EXPECT_EQ(ShotNames(*sequence), (std::vector<std::wstring>{L"s0", L"s2"}));
    ASSERT_TRUE(queue.Undo());
    EXPECT_EQ(ShotNames(*sequence), (std::vector<std::wstring>{L"s0", L"s1", L"s2"}));
}

TEST_F(StripReorderTest, ARightClickOnAShotTileAsksTheHostForItsMenuOnlyThere) {
    board.OnMouseMove(133, 197);
    // OnRightButtonUp takes no position: it acts on the tile under the last OnMouseMove, so each
    // check moves the pointer first. x = 133 is the second shot.
    EXPECT_TRUE(board.OnRightButtonUp());
    EXPECT_EQ(renderer.mouseEvents, (std::vector<int>{5}));
    EXPECT_TRUE(board.GetShotTiles()[1].menuOpen);
    board.OnMouseMove(94, 94);  // a sequence tile
    EXPECT_FALSE(board.OnRightButtonUp());
    EXPECT_EQ(renderer.mouseEvents.size(), 1u);
    // The pointer returns to the shot tile that gave a menu before, so the refusal can come only
    // from the read-only state.
    board.SetReadOnly(true);
    board.OnMouseMove(133, 197);
    EXPECT_FALSE(board.OnRightButtonUp());
    EXPECT_EQ(renderer.mouseEvents.size(), 1u);
}

// The play button at (P.x + 100, P.y + 243) = (115, 258).
TEST_F(StripTest, WhilePausedThePlayButtonShowsThePressedPauseAndHoveredTheHighlightedPause) {
    StoryboardSequence& s = SequenceOf(1);
    s.ShotAt(0)->motion = kMotionOrbit;
    ASSERT_TRUE(board.PlayShot(s.ShotAt(0)));
    ASSERT_TRUE(board.Pause());
    // Emptied after the setup, so that Drew answers for the next Draw alone.
    renderer.images.clear();
    board.Draw();
    EXPECT_TRUE(renderer.Drew(134));
    board.OnMouseMove(115, 258);
    renderer.images.clear();
    board.Draw();
    EXPECT_TRUE(renderer.Drew(133));
    // The highlighted image replaces the pressed one; it is not drawn on top of it.
    EXPECT_FALSE(renderer.Drew(134));
    // A press resumes.
    ASSERT_TRUE(board.OnButtonDown(115, 258));
    board.OnButtonUp(115, 258);
    EXPECT_TRUE(board.IsPlaying());
}

TEST_F(StripTest, ClickingTheNewSequenceTileRecordsIntoANewOpenSequence) {
    SequenceOf(1);
    // With one sequence the new-sequence tile has index 1 and its left edge at 164, so x = 228 is
    // 64 pixels into it.
    Click(30 + 134 + 64, 94);
    ASSERT_EQ(Root().sequences.size(), 2u);
    StoryboardSequence* added = Root().SequenceAt(1);
    EXPECT_EQ(board.GetOpenSequence(), added);
    EXPECT_EQ(added->shots.size(), 1u);
    // One click does it all: it makes the sequence, opens it, records its first shot and hands
    // that shot to the editor.
    EXPECT_EQ(editor.GetShot(), added->ShotAt(0));
}

TEST_F(StripTest, EventsWhileHiddenAreIgnoredAndHidingDropsTheEditedShot) {
    StoryboardSequence& s = SequenceOf(1);
    // The editor must hold a shot first, or finding it empty after hiding would prove nothing.
    board.SelectShot(s.ShotAt(0));
    ASSERT_EQ(editor.GetShot(), s.ShotAt(0));
    board.ShowStrip(false);
    EXPECT_EQ(editor.GetShot(), nullptr);
    // The same point lies on the sequence's tile while the strip is shown, so the refusal comes
    // from hiding and not from missing a tile.
    EXPECT_FALSE(board.OnButtonDown(94, 94));
    EXPECT_FALSE(board.OnMouseMove(94, 94));
    EXPECT_EQ(board.GetReservedBottom(), 0);
}

}  // namespace
}  // namespace Navora
