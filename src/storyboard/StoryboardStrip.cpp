// The storyboard's strip: tiles laid out in two rows with piles at the edges, hover and hot
// spots, drawing through the renderer, and the pointer and key events.
#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"
#include "render/Icons.h"
#include "render/Renderer.h"
#include "storyboard/ShotEditor.h"
#include "storyboard/Storyboard.h"
#include "storyboard/StoryboardObserver.h"

namespace Navora {

namespace {

// Images of the strip.
enum : int {
    // The values count up from 102 in the order written, so kImgBorderHighlighted is 103. A name
    // put in the middle shifts the ids of all the names behind it.
    kImgBorder = 102, kImgBorderHighlighted, kImgBorderSelected, kImgBorderSelectedHighlighted,
    kImgNewSlide, kImgNewSlideHighlighted,
    kImgSmallBorder, kImgSmallBorderHighlighted, kImgSmallBorderSelected, kImgSmallBorderSelectedHighlighted,
    kImgSmallNewSlide, kImgSmallNewSlideHighlighted,
    kImgTitleTall, kImgTitleShort, kImgSequenceOpen,
    kImgShotTarget, kImgShotTargetHighlight, kImgShotPause, kImgShotPauseHighlight, kImgShotPlay, kImgShotPlayHighlight,
    kImgSequenceTarget, kImgSequenceTargetHighlight, kImgSequencePause, kImgSequencePauseHighlight,
    kImgSequencePlay, kImgSequencePlayHighlight,
    kImgClose, kImgCloseHighlight, kImgClosePress,
    kImgPause, kImgPauseHighlight, kImgPausePress,
    kImgPlay, kImgPlayHighlight, kImgPlayPress,
    kImgLoop, kImgLoopHighlight, kImgNoLoop, kImgNoLoopHighlight,
    kImgStop, kImgStopHighlight, kImgStopPress,
    kImgShotBar, kImgSequenceBar,
};
// ShowStrip retains and releases the whole range between these two ids. A name added after
// kImgSequenceBar is left out unless kLastStripImage moves with it.
constexpr int kFirstStripImage = kImgBorder;
constexpr int kLastStripImage = kImgSequenceBar;

// Each pitch is its tile plus a gap of 6: 128 + 6 = 134 and 64 + 6 = 70. Half a pitch, 67 or 35,
// comes back in UpdateHover and DrawStrip as the distance from a tile's centre to the middle of
// the gap, so these numbers must change together.
constexpr double kSequenceTile = 128.0;
constexpr double kSequencePitch = 134.0;
constexpr double kShotTile = 64.0;
constexpr double kShotPitch = 70.0;
// A pointer that has moved this far or less from the press still counts as a click.
constexpr double kDragThreshold = 3.0;

// Compares squares, so no root is needed; a point exactly on the edge is inside.
bool InCircle(Point2 p, Point2 c, double r) {
    const double dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

// The amounts are added to the half sizes, so the rectangle grows by dx and dy on each side and by
// twice that in total.
Rect2 Grown(const Rect2& r, double dx, double dy) {
    return Rect2(r.center, Point2(r.halfSize.x + dx, r.halfSize.y + dy));
}

// The thumbnail's place on a tile: shrunk by 2 and 9.5, moved up by 9.5.
Rect2 ThumbnailRect(const Rect2& tile) {
    // Half sizes take half of the shrink: a tile 128 wide and high gets a thumbnail 126 wide and
    // 118.5 high.
    return Rect2(tile.center.x, tile.center.y + 9.5, tile.halfSize.x - 1.0, tile.halfSize.y - 4.75);
}

}  // namespace

// ---------------------------------------------------------------- showing

void Storyboard::ShowStrip(bool visible) {
    // A repeated call must stop here. Otherwise the icons would be retained or released twice and
    // the observers would be told of a change that did not happen.
    if (visible == stripShown) return;
    stripShown = visible;
    // Empty rows are the sign for LayOut to build new tiles.
    sequenceTiles.clear();
    shotTiles.clear();
    if (visible) LayOut();
    if (camera != nullptr) camera->UpdateView();
    if (!visible && shotEditor != nullptr) shotEditor->SetShot(nullptr, nullptr);
    for (StoryboardObserver* o : observers) {
        if (visible) {
            o->OnShown(readOnly);
        } else {
            o->OnHidden();
        }
    }
    if (renderer != nullptr) {
        // Retain on showing and release on hiding cover the same ids, so the two balance. The
        // renderer is synced once after the loop, not per image.
        for (int id = kFirstStripImage; id <= kLastStripImage; ++id) {
            if (visible) {
                renderer->RetainResourceIcon(id);
            } else {
                renderer->ReleaseResourceIcon(id);
            }
        }
        renderer->SyncResourceIcons();
    }
}

StoryboardSequence* Storyboard::GetOpenSequence() const {
    // The open sequence is remembered per root, so changing to another root and back finds the
    // earlier choice again. Without an entry nothing is open.
    const auto it = openSequences.find(GetRoot());
    return it != openSequences.end() ? it->second : nullptr;
}

void Storyboard::SetOpenSequence(StoryboardSequence* sequence) {
    StoryboardRoot* root = GetRoot();
    if (root == nullptr) return;
    // Only a sequence that belongs to the current root can be opened. Null, or a sequence of
    // another root, closes the open one instead.
    if (sequence != nullptr && root->IndexOf(sequence) >= 0) {
        openSequences[root] = sequence;
    } else {
        openSequences.erase(root);
    }
    // The shot row depends on the open sequence, so both rows are dropped here and built again at
    // the next LayOut.
    sequenceTiles.clear();
    shotTiles.clear();
}

// Renders the start view of the sequence's first shot once and keeps the icon by sequence. Later
// calls return the kept icon even if that view has changed, until ReleaseSequenceThumbnail drops
// it. A sequence without shots gives null.
DynamicIcon2D* Storyboard::SequenceThumbnail(const StoryboardSequence* sequence) {
    if (sequence == nullptr || renderer == nullptr || sequence->ShotAt(0) == nullptr) return nullptr;
    const auto it = sequenceThumbnails.find(sequence);
    if (it != sequenceThumbnails.end()) return it->second;
    DynamicIcon2D* icon =
        renderer->RenderThumbnail(kSequenceThumbnailWidth, kSequenceThumbnailHeight, &sequence->ShotAt(0)->startView);
    // The result is stored as it comes, so a null icon would be kept too, which is why the release
    // tests for it.
    sequenceThumbnails[sequence] = icon;
    return icon;
}

void Storyboard::ReleaseSequenceThumbnail(const StoryboardSequence* sequence) {
    const auto it = sequenceThumbnails.find(sequence);
    if (it == sequenceThumbnails.end()) return;
    // The renderer gets the address of the pointer inside the map entry, so the entry may be
    // erased only afterwards.
    if (renderer != nullptr && it->second != nullptr) renderer->ReleaseDynamicIcon(&it->second);
    sequenceThumbnails.erase(it);
}

// ---------------------------------------------------------------- layout

void Storyboard::LayOut() {
    // A drag changes the scroll or the ghost's place with each move, so the tiles are built anew
    // each time. Outside a drag they are kept and only the hover flags are refreshed.
    if (dragging) {
        sequenceTiles.clear();
        shotTiles.clear();
    }
    // Only the sequence row is tested. Code that changes scroll, selection or content has to clear
    // sequenceTiles; clearing shotTiles alone brings no rebuild.
    if (sequenceTiles.empty()) BuildTiles();
    UpdateHover();
}

// Places the sequence tiles first, then the shots of the open sequence relative to its tile. Tiles
// that would leave the strip are stopped at a limit on that side and form a pile, each shifted by
// 3 so that the edges stay visible.
void Storyboard::BuildTiles() {
    sequenceTiles.clear();
    shotTiles.clear();
    // These two members count the shot row's piles, and OnMouseMove reads them to decide whether
    // that row may scroll. The sequence row uses local counters instead.
    leftPileCount = rightPileCount = 0;
    StoryboardRoot* root = GetRoot();
    if (root == nullptr) return;
    const Point2 p = PanelCorner();
    const double left0 = p.x + 15.0;
    const double bottom = p.y + 15.0;
    const int n = static_cast<int>(root->sequences.size());
    StoryboardSequence* open = GetOpenSequence();
    int leftCount = 0, rightCount = 0;
    // An editable strip gets one more tile, with a null sequence, behind the last one. A click on
    // it makes a new sequence.
    const int tiles = n + (readOnly ? 0 : 1);
    for (int k = 0; k < tiles; ++k) {
        StripTile t;
        t.root = root;
        t.sequence = k < n ? root->SequenceAt(k) : nullptr;
        double left = left0 + sequenceScroll + kSequencePitch * k;
        // With sequenceScroll -200, tile 0 would start at left0 - 200 and goes to left0 + 3, tile
        // 1 at left0 - 66 goes to left0 + 6, and tile 2 stays free at left0 + 68. The shift stops
        // growing after five tiles, so a long pile is no wider.
        const double leftLimit = left0 + 3.0 * std::min(5, leftCount);
        // The limit grows towards the end of the row: with stripWidth 600 and four sequences, tile
        // 3 is stopped at 432 and the new tile behind it at 435.
        const double rightLimit = (stripWidth - 165.0) - 3.0 * std::min(5, n - k);
        if (left < leftLimit) {
            ++leftCount;
            t.leftPile = true;
            left = left0 + 3.0 * std::min(5, leftCount);
        } else if (left > rightLimit) {
            ++rightCount;
            t.rightPile = true;
            // On a narrow strip the right limit can lie left of the row's start; the larger value
            // keeps the pile from sliding out there.
            left = std::max(left0 + 3.0 * std::min(5, rightCount), rightLimit);
        }
        t.bounds = Rect2(left + kSequenceTile / 2, bottom + kSequenceTile / 2, kSequenceTile / 2, kSequenceTile / 2);
        t.current = t.sequence != nullptr && t.sequence == open;
        t.thumbnail = SequenceThumbnail(t.sequence);
        sequenceTiles.push_back(t);
    }
    AppendGhost(sequenceTiles, false);
    // The open sequence's shots above it.
    const StripTile* openTile = nullptr;
    // The ghost is already in the row but is never current, so this finds the tile in its real
    // place. The pointer stays valid because sequenceTiles is not changed again below.
    for (const StripTile& t : sequenceTiles) {
        if (t.current) openTile = &t;
    }
    // Without an open sequence the shot row stays empty. Past this line open is not null, since a
    // current tile requires it.
    if (openTile == nullptr) return;
    const double tileLeft = openTile->bounds.Left();
    const double centreX = openTile->bounds.center.x;
    // This is the centre of the shot tiles. Their lower edge is at 167 - 32 = 135 above the
    // sequence tile's bottom, 7 above its top.
    const double y = openTile->bounds.Bottom() + 167.0;
    const int m = static_cast<int>(open->shots.size());
    const int shotTileCount = m + (readOnly ? 0 : 1);
    StoryboardShot* shown = GetShownShot(open);
    for (int k = 0; k < shotTileCount; ++k) {
        StripTile t;
        t.root = root;
        t.sequence = open;
        t.isShotTile = true;
        t.shot = k < m ? open->ShotAt(k) : nullptr;
        // Unlike in the sequence row, x is the tile's centre. With shotScroll 0 the first shot is
        // at tileLeft + 33, just right of its limit of tileLeft + 32; a scroll of -2 already puts
        // it on the left pile.
        double x = tileLeft + 33.0 + shotScroll + kShotPitch * k;
        const double leftLimit = centreX - 32.0 + 3.0 * leftPileCount;
        // Here the shift of 3 per tile has no cap of five, so the piles of a long sequence keep
        // getting wider.
        const double rightLimit = (stripWidth - 67.0) - 3.0 * (m - k);
        if (x < leftLimit) {
            t.leftPile = true;
            x = leftLimit;
            ++leftPileCount;
        } else if (x > rightLimit) {
            t.rightPile = true;
            // If the two limits cross, the left one wins, so no shot is pushed left of the open
            // tile's pile.
            x = std::max(leftLimit, rightLimit);
            ++rightPileCount;
        }
        t.bounds = Rect2(x, y, kShotTile / 2, kShotTile / 2);
        t.current = t.shot != nullptr && t.shot == shown;
        t.thumbnail = GetThumbnail(t.shot);
        shotTiles.push_back(t);
    }
    AppendGhost(shotTiles, true);
}

// During a reorder drag the dragged tile's copy follows the pointer, last in its row.
void Storyboard::AppendGhost(std::vector<StripTile>& row, bool shots) {
    // A ghost exists only while Control is held and the pointer has passed the drag threshold; a
    // scroll drag has none.
    if (!(controlHeld && dragging)) return;
    for (const StripTile& t : row) {
        const bool dragged = shots ? t.shot != nullptr && t.shot == draggedShot
                                   : t.sequence != nullptr && t.sequence == draggedSequence;
        if (!dragged) continue;
        // Taken as a copy, because push_back may move the row's elements and leave t dangling. For
        // the same reason the function returns right after the push.
        StripTile ghost = t;
        ghost.ghost = true;
        ghost.current = false;
        // Without the pile flags the ghost cannot be taken for the top of a pile in UpdateHover.
        ghost.leftPile = ghost.rightPile = false;
        ghost.bounds.center = pointer;
        row.push_back(ghost);
        return;
    }
}

// Works out from the pointer which tile, hot spot, player button or drop gap is under it, and sets
// pointerOverStrip, which the press handlers test. The view is updated only when a hover flag
// differs from before.
void Storyboard::UpdateHover() {
    bool over = false;
    bool changed = false;
    auto hoverRow = [&](std::vector<StripTile>& row, bool shots) {
        // Of a pile only its topmost tile reacts: the last of the left pile, the first of the
        // right pile.
        int topLeft = -1, topRight = -1;
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            if (row[i].leftPile) topLeft = i;
            if (row[i].rightPile && topRight < 0) topRight = i;
        }
        // The hot spots are circles given from the tile's centre, y upwards, so play lies above
        // target. Both fit inside the tile: 47 + 10 is below 64, and 20 + 8 is below 32.
        const double r = shots ? 8.0 : 10.0;
        const Point2 play = shots ? Point2(20, 20) : Point2(47, 46);
        const Point2 target = shots ? Point2(20, -4) : Point2(47, -30);
        const double gap = shots ? 35.0 : 67.0;
        const StripTile* dragged = nullptr;
        for (const StripTile& t : row) {
            // The ghost is left out, so dragged is the tile at its original place, whose gaps
            // matter below.
            if (!t.ghost && ((shots && t.shot != nullptr && t.shot == draggedShot) ||
                             (!shots && t.sequence != nullptr && t.sequence == draggedSequence && !t.isShotTile))) {
                dragged = &t;
            }
        }
        // A drop zone is centred on the gap beside the tile, is as wide as the tile and twice as
        // high, so the pointer need not hit the narrow gap itself.
        auto leftZone = [&](const StripTile& t) {
            return Rect2(t.bounds.center.x - gap, t.bounds.center.y, t.bounds.halfSize.x,
                         t.bounds.halfSize.y + t.bounds.halfSize.x);
        };
        auto rightZone = [&](const StripTile& t) {
            return Rect2(t.bounds.center.x + gap, t.bounds.center.y, t.bounds.halfSize.x,
                         t.bounds.halfSize.y + t.bounds.halfSize.x);
        };
        const bool reorder = controlHeld && (shots ? draggedShot != nullptr : draggedSequence != nullptr) && dragging;
        // Dropping into a gap next to the dragged tile would leave it where it is, so in that case
        // no tile gets a drop mark.
        const bool ownGap = reorder && dragged != nullptr &&
                            (leftZone(*dragged).Contains(pointer) || rightZone(*dragged).Contains(pointer));
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            StripTile& t = row[i];
            const bool reacts = (!t.leftPile || i == topLeft) && (!t.rightPile || i == topRight) && !t.ghost;
            const bool hovered = reacts && t.bounds.Contains(pointer);
            const bool playHot = hovered && InCircle(pointer, t.bounds.center + play, r);
            const bool targetHot = hovered && InCircle(pointer, t.bounds.center + target, r);
            // The comparison has to come before the flags are overwritten.
            changed = changed || hovered != t.hovered || playHot != t.playHot || targetHot != t.targetHot;
            t.hovered = hovered;
            t.playHot = playHot;
            t.targetHot = targetHot;
            // The margin of 6 equals the gap between neighbouring tiles, so a pointer between two
            // tiles still counts as over the strip.
            if (reacts && (hovered || Grown(t.bounds, 6, 6).Contains(pointer))) over = true;
            t.dropBefore = t.dropAfter = false;
            if (reorder && !ownGap && &t != dragged && reacts) {
                // Between two free neighbours the right zone of one is the left zone of the next,
                // so one gap marks both tiles. OnButtonUp uses the tile with dropBefore; behind
                // the last item that is the new tile, whose shot or sequence is null.
                t.dropBefore = leftZone(t).Contains(pointer);
                t.dropAfter = !t.dropBefore && t.thumbnail != nullptr && rightZone(t).Contains(pointer);
            }
        }
    };
    hoverRow(sequenceTiles, false);
    hoverRow(shotTiles, true);
    const Point2 p = PanelCorner();
    // DrawStrip repeats these positions, and both must change together or clicks miss the drawn
    // buttons.
    auto button = [&](double x) { return Rect2(p.x + x, p.y + 243.0, 8.0, 8.0); };
    const bool play = button(100).Contains(pointer), stop = button(121).Contains(pointer),
               loopButton = button(142).Contains(pointer), close = button(175).Contains(pointer);
    changed = changed || play != playHover || stop != stopHover || loopButton != loopHover || close != closeHover;
    playHover = play;
    stopHover = stop;
    loopHover = loopButton;
    closeHover = close;
    // The bar counts as strip beyond its buttons: 100 plus or minus 93, so from 7 to 193 right of
    // the panel's corner.
    if (play || stop || loopButton || close || Grown(button(100), 85, 8).Contains(pointer)) over = true;
    pointerOverStrip = over;
    if (changed && camera != nullptr) camera->UpdateView();
}

// ---------------------------------------------------------------- drawing

void Storyboard::DrawImage(int imageId, const Rect2& rect, double alpha) {
    ResourceIcon2D icon(imageId);
    icon.SetRect(rect);
    icon.SetOpacity(alpha);
    renderer->DrawResourceIcon(&icon);
}

void Storyboard::DrawStrip() {
    // Draws the state the last LayOut left and changes no layout. Both camera and renderer have to
    // be set. If the overlay cannot begin, nothing is drawn and EndOverlay is not called.
    const double w = camera->GetParameters().viewWidth, h = camera->GetParameters().viewHeight;
    if (!renderer->BeginOverlay(Rect2(w / 2, h / 2, w / 2, h / 2), camera->GetCameraFrame(), kOverlay2D)) return;
    const Point2 p = PanelCorner();
    DrawImage(kImgTitleTall, Rect2(p.x + 256, p.y + 128, 256, 128), 1.0);
    // The player bar.
    auto button = [&](double x) { return Rect2(p.x + x, p.y + 243.0, 8.0, 8.0); };
    int playImage = kImgPlay;
    if (playHover) {
        playImage = playing || paused ? kImgPauseHighlight : kImgPlayHighlight;
    } else {
        playImage = playing ? kImgPause : paused ? kImgPausePress : kImgPlay;
    }
    DrawImage(playImage, button(100), 1.0);
    DrawImage(stopHover ? kImgStopHighlight : kImgStop, button(121), 1.0);
    DrawImage(loop ? (loopHover ? kImgLoopHighlight : kImgLoop) : (loopHover ? kImgNoLoopHighlight : kImgNoLoop),
              button(142), 1.0);
    DrawImage(closeHover ? kImgCloseHighlight : kImgClose, button(175), 1.0);

    const bool drag = dragging;
    // Right pile from its last tile back, then the others, the current one on top.
    auto order = [](const std::vector<StripTile>& row) {
        // Later entries are drawn on top. With tiles 0 and 1 on the left pile, 2 current, and 3
        // and 4 on the right pile, the order is 4, 3, 0, 1, 2. The tops are then 1 and 3, the same
        // tiles that react in UpdateHover.
        std::vector<size_t> out;
        for (size_t i = row.size(); i-- > 0;) {
            if (row[i].rightPile && !row[i].current) out.push_back(i);
        }
        for (size_t i = 0; i < row.size(); ++i) {
            if (!row[i].rightPile && !row[i].current) out.push_back(i);
        }
        for (size_t i = 0; i < row.size(); ++i) {
            if (row[i].current) out.push_back(i);
        }
        return out;
    };
    for (size_t i : order(sequenceTiles)) {
        StripTile& t = sequenceTiles[i];
        if (t.current && !t.ghost) DrawImage(kImgTitleShort, Rect2(t.bounds.center.x + 60, p.y + 137, 128, 128), 1.0);
        // Both the ghost and the tile left in place are dimmed while a sequence is dragged.
        const double alpha = t.ghost || (t.sequence != nullptr && t.sequence == draggedSequence) ? 0.4 : 1.0;
        if (t.thumbnail != nullptr) {
            t.thumbnail->SetRect(ThumbnailRect(t.bounds));
            t.thumbnail->SetOpacity(alpha);
            renderer->DrawDynamicIcon(t.thumbnail);
        }
        int frame = kImgBorder;
        // The new tile keeps its highlight during a drag; other tiles lose theirs, and their play
        // and target images as well.
        if (t.IsNewTile()) {
            frame = t.hovered ? kImgNewSlideHighlighted : kImgNewSlide;
        } else if (t.hovered && !drag) {
            frame = kImgBorderHighlighted;
        }
        DrawImage(frame, t.bounds, alpha);
        if (t.hovered && t.thumbnail != nullptr && !drag) {
            const bool thisPlays = playing && currentSequence == t.sequence;
            DrawImage(thisPlays ? (t.playHot ? kImgSequencePauseHighlight : kImgSequencePause)
                                : (t.playHot ? kImgSequencePlayHighlight : kImgSequencePlay),
                      t.bounds, alpha);
            DrawImage(t.targetHot ? kImgSequenceTargetHighlight : kImgSequenceTarget, t.bounds, alpha);
        }
        if (drag && draggedSequence != nullptr && (t.dropBefore || t.dropAfter)) {
            DrawImage(kImgSequenceBar, Rect2(t.bounds.center.x + (t.dropBefore ? -67 : 67), t.bounds.center.y, 4, 128),
                      1.0);
        }
    }
    const bool editorShows = shotEditor != nullptr && shotEditor->IsVisible();
    for (size_t i : order(shotTiles)) {
        StripTile& t = shotTiles[i];
        const double alpha = t.ghost || (t.shot != nullptr && t.shot == draggedShot) ? 0.4 : 1.0;
        if (t.thumbnail != nullptr) {
            t.thumbnail->SetRect(ThumbnailRect(t.bounds));
            t.thumbnail->SetOpacity(alpha);
            renderer->DrawDynamicIcon(t.thumbnail);
        }
        // The current shot looks selected only while the shot editor is visible; a shot being
        // played looks selected regardless.
        const bool selected = t.shot != nullptr && ((playing && currentShot == t.shot) || (t.current && editorShows));
        int frame = kImgSmallBorder;
        if (selected) {
            frame = t.hovered ? kImgSmallBorderSelectedHighlighted : kImgSmallBorderSelected;
        } else if (t.IsNewTile()) {
            frame = t.hovered ? kImgSmallNewSlideHighlighted : kImgSmallNewSlide;
        } else if (t.hovered && !drag) {
            frame = kImgSmallBorderHighlighted;
        }
        DrawImage(frame, t.bounds, alpha);
        if (t.hovered && t.thumbnail != nullptr && !drag) {
            const bool thisPlays = playing && currentShot == t.shot;
            DrawImage(thisPlays ? (t.playHot ? kImgShotPauseHighlight : kImgShotPause)
                                : (t.playHot ? kImgShotPlayHighlight : kImgShotPlay),
                      t.bounds, alpha);
            DrawImage(t.targetHot ? kImgShotTargetHighlight : kImgShotTarget, t.bounds, alpha);
        }
        if (drag && draggedShot != nullptr && (t.dropBefore || t.dropAfter)) {
            DrawImage(kImgShotBar, Rect2(t.bounds.center.x + (t.dropBefore ? -35 : 35), t.bounds.center.y, 4, 64), 1.0);
        }
    }
    renderer->EndOverlay();
}

// ---------------------------------------------------------------- events

bool Storyboard::OnMouseMove(int x, int y) {
    if (!stripShown) return false;
    const Point2 previous = pointer;
    pointer = Point2(x, y);
    if (buttonDown) {
        const double dx = pointer.x - press.x, dy = pointer.y - press.y;
        if (!dragging && std::sqrt(dx * dx + dy * dy) > kDragThreshold) {
            dragging = true;
            // Starting from the press, not from the present point, makes the first step include
            // the way covered below the threshold: press at 100, move to 104, and the row moves by
            // 4.
            lastDrag = press;
        }
        if (dragging && !controlHeld) {
            const int step = static_cast<int>(std::lround(pointer.x - lastDrag.x));
            lastDrag = pointer;
            if (pressInSequenceRow) {
                sequenceScroll += step;
                // Shots are placed from the open tile, so moving left would pull them along.
                // Adding the same distance to shotScroll holds them still until it reaches 0: from
                // -4, a step of -10 gives 6, cut to 0 below.
                if (step < 0) shotScroll -= step;
            } else if ((step < 0 && rightPileCount > 0) || (step > 0 && leftPileCount > 0)) {
                // The shot row moves left only while shots are piled on the right, and right only
                // while some are piled on the left.
                shotScroll += step;
            }
            // A positive value would leave a gap before the first shot.
            shotScroll = std::min(shotScroll, 0);
            sequenceTiles.clear();
            shotTiles.clear();
        }
    }
    (void)previous;
    LayOut();
    return dragging && controlHeld;
}

bool Storyboard::OnButtonDown(int x, int y) {
    if (!stripShown) return false;
    pointer = Point2(x, y);
    // The hover flags must belong to the point of the press, since everything below decides by
    // them.
    LayOut();
    if (!pointerOverStrip || buttonDown) return false;
    buttonDown = true;
    press = pointer;
    dragging = false;
    // The sequence tiles start 15 above the corner and are 128 high, so 143 is their upper edge.
    pressInSequenceRow = press.y < PanelCorner().y + 143.0;
    // With Control held a press only picks up the tile under the pointer for a reorder; the player
    // buttons do not react. The new tile has no item and is not picked up.
    if (controlHeld && !readOnly) {
        draggedShot = nullptr;
        draggedSequence = nullptr;
        for (const StripTile& t : shotTiles) {
            if (t.hovered && t.shot != nullptr) draggedShot = t.shot;
        }
        for (const StripTile& t : sequenceTiles) {
            if (t.hovered && t.sequence != nullptr) draggedSequence = t.sequence;
        }
        return true;
    }
    auto tell = [&](int code) {
        for (StoryboardObserver* o : observers) o->OnAction(code);
    };
    // Player buttons act at the press, while tiles wait for the release in ApplyClick. Observers
    // hear of the action before it is carried out.
    if (playHover) {
        if (playing) {
            tell(kActionPause);
            Pause();
        } else if (paused) {
            tell(kActionResume);
            Resume();
        } else {
            tell(kActionPlayAll);
            PlayAll(GetRoot());
        }
    } else if (stopHover) {
        tell(kActionStop);
        StopPlayback();
    } else if (loopHover) {
        // The code names the mode being switched to, so it is chosen before loop is flipped.
        tell(loop ? kActionLoopOff : kActionLoopOn);
        loop = !loop;
    } else if (closeHover) {
        tell(kActionClose);
        StopPlayback();
        ShowStrip(false);
        // The pointer handlers return early while the strip is hidden, so the flag would otherwise
        // keep its old value.
        pointerOverStrip = false;
    }
    return true;
}

bool Storyboard::OnButtonUp(int x, int y) {
    if (!stripShown || !buttonDown) return false;
    pointer = Point2(x, y);
    // Has to run while dragging is still set, because the drop marks for the release point are
    // worked out only during a drag.
    LayOut();
    if (draggedShot != nullptr) {
        for (const StripTile& t : shotTiles) {
            if (t.dropBefore) {
                MoveShot(draggedShot, t.shot);
                break;
            }
        }
    }
    if (draggedSequence != nullptr) {
        for (const StripTile& t : sequenceTiles) {
            if (t.dropBefore) {
                MoveSequence(draggedSequence, t.sequence);
                break;
            }
        }
    }
    draggedShot = nullptr;
    draggedSequence = nullptr;
    // Must be read before the flags are reset below. A release after a drag or with Control held
    // is not a click.
    const bool click = !controlHeld && !dragging;
    buttonDown = false;
    dragging = false;
    if (click) {
        ApplyClick();
        Refresh();
    }
    // With dragging reset, LayOut no longer rebuilds by itself; without this the ghost and old
    // positions would stay.
    sequenceTiles.clear();
    shotTiles.clear();
    LayOut();
    return true;
}

void Storyboard::ApplyClick() {
    auto tell = [&](int code) {
        for (StoryboardObserver* o : observers) o->OnAction(code);
    };
    StoryboardRoot* root = GetRoot();
    for (const StripTile& t : sequenceTiles) {
        if (!t.hovered) continue;
        if (t.IsNewTile()) {
            if (readOnly) return;
            tell(kActionNewSequence);
            StoryboardSequence* s = NewSequence();
            SetOpenSequence(s);
            // The new sequence gets its first shot at once; without one SequenceThumbnail has
            // nothing to render.
            AddShot(s);
        } else if (t.playHot) {
            // The same spot pauses this sequence if it plays, resumes it if it is the one saved at
            // the pause, and starts it otherwise. Shots below follow the same rule.
            if (playing && currentSequence == t.sequence) {
                tell(kActionPauseSequence);
                Pause();
            } else if (paused && saved.sequence == t.sequence) {
                tell(kActionResumeSequence);
                Resume();
            } else {
                tell(kActionPlaySequence);
                PlaySequence(t.sequence);
            }
        } else if (t.targetHot) {
            tell(kActionGoToSequence);
            GoToSequence(t.sequence);
        } else {
            // A click on the open sequence closes it, so the state is read before SetOpenSequence
            // changes it.
            const bool open = GetOpenSequence() == t.sequence;
            tell(open ? kActionDeselectSequence : kActionSelectSequence);
            SetOpenSequence(open ? nullptr : t.sequence);
            if (!open) shotScroll = 0;
            if (shotEditor != nullptr) {
                StoryboardShot* shown = GetShownShot(t.sequence);
                shotEditor->SetShot(shown != nullptr ? t.sequence : nullptr, shown);
            }
        }
        return;
    }
    for (const StripTile& t : shotTiles) {
        if (!t.hovered) continue;
        if (t.IsNewTile()) {
            if (readOnly) return;
            tell(kActionNewShot);
            AddShot(GetOpenSequence());
        } else if (t.playHot) {
            if (playing && currentShot == t.shot) {
                tell(kActionPauseShot);
                Pause();
            } else if (paused && saved.shot == t.shot) {
                tell(kActionResumeShot);
                Resume();
            } else {
                tell(kActionPlayShot);
                PlayShot(t.shot);
            }
        } else if (t.targetHot) {
            tell(kActionGoToShot);
            GoToShot(t.shot);
        } else if (GetShownShot(t.sequence) != t.shot) {
            // Reached only when the shot is not yet the shown one; clicking the shown shot again
            // tells the observers nothing.
            tell(kActionSelectShot);
            shownShots[t.sequence] = t.shot;
            if (shotEditor != nullptr) shotEditor->SetShot(t.sequence, t.shot);
        }
        return;
    }
    (void)root;
}

bool Storyboard::OnKeyDown(int key) {
    if (!stripShown) return false;
    switch (key) {
        case kStripKeyControl:
            controlHeld = true;
            break;
        case kStripKeyRight:
        case kStripKeyLeft:
            sequenceScroll += key == kStripKeyRight ? 5 : -5;
            // The new scroll takes effect at the next LayOut, which finds the row empty.
            sequenceTiles.clear();
            shotTiles.clear();
            break;
        case kStripKeyDelete:
            for (const StripTile& t : shotTiles) {
                if (t.current && t.shot != nullptr) {
                    DeleteShot(t.shot);
                    break;
                }
            }
            break;
        case kStripKeyStop:
            StopPlayback();
            break;
        default:
            break;
    }
    return false;
}

bool Storyboard::OnKeyUp(int key) {
    if (stripShown && key == kStripKeyControl) controlHeld = false;
    return false;
}

bool Storyboard::OnRightButtonUp() {
    if (!stripShown || readOnly || !pointerOverStrip || buttonDown || renderer == nullptr) return false;
    bool asked = false;
    for (StripTile& t : shotTiles) {
        // At most one shot tile gets the menu, the first hovered one; the flag of the others is
        // cleared in the same pass.
        t.menuOpen = !asked && t.hovered && t.shot != nullptr;
        if (t.menuOpen) {
            asked = true;
            renderer->SendMouseEvent(5);
        }
    }
    for (StripTile& t : sequenceTiles) t.menuOpen = false;
    return asked;
}

}  // namespace Navora
