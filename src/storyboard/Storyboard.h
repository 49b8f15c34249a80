// Storyboard: recorded camera shots in named sequences, played back as camera animations (one
// shot, a sequence, or everything, optionally looping, with fades between shots), with undoable
// edits and an on-screen strip.
//
//   Storyboard board;
//   board.SetCameraOperations(&ops); board.SetRenderer(&renderer);
//   board.SetShotEditor(&editor); board.SetUndoQueue(&queue);
//   board.Initialize();                          // one empty root
//   StoryboardSequence& s = board.NewSequence();
//   board.AddShot(&s);                           // from the current camera
//   board.PlaySequence(&s);                      // advances on every Draw
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/CameraFrame.h"
#include "render/Rect2.h"
#include "storyboard/StoryboardModel.h"

namespace Navora {

class CameraOperations;
class DynamicIcon2D;
class Renderer;
class RewindHistory;
class StoryboardObserver;
class ShotEditor;
class UndoQueue;

// StoryboardAction codes, reported before the action is carried out.
enum StoryboardAction : int32_t {
    kActionPlayAll = 0,
    kActionPause = 1,
    kActionResume = 2,
    kActionStop = 3,
    kActionLoopOn = 4,
    kActionLoopOff = 5,
    kActionClose = 6,
    kActionNewSequence = 7,
    kActionPlaySequence = 8,
    kActionPauseSequence = 9,
    kActionResumeSequence = 10,
    kActionGoToSequence = 11,
    kActionSelectSequence = 12,
    kActionDeselectSequence = 13,
    kActionNewShot = 14,
    kActionPlayShot = 15,
    kActionPauseShot = 16,
    kActionResumeShot = 17,
    kActionGoToShot = 18,
    kActionSelectShot = 19,
};

// Thumbnails of recorded shots and of sequences (their first shot).
inline constexpr int kShotThumbnailWidth = 62;
inline constexpr int kShotThumbnailHeight = 45;
inline constexpr int kSequenceThumbnailWidth = 126;
inline constexpr int kSequenceThumbnailHeight = 109;

// Key indices the strip reacts to.
inline constexpr int kStripKeyControl = 1;
inline constexpr int kStripKeyRight = 5;
inline constexpr int kStripKeyLeft = 6;
inline constexpr int kStripKeyDelete = 7;  // deletes the open sequence's shown shot
inline constexpr int kStripKeyStop = 8;

// One tile of the strip: a sequence tile (shot null) or a shot tile; the new-sequence tile has
// no sequence, the new-shot tile no shot.
struct StripTile {
    StoryboardRoot* root = nullptr;
    StoryboardSequence* sequence = nullptr;
    StoryboardShot* shot = nullptr;
    bool isShotTile = false;
    Rect2 bounds;
    DynamicIcon2D* thumbnail = nullptr;  // owned by the storyboard's caches
    bool hovered = false;
    bool current = false;
    bool playHot = false;
    bool targetHot = false;
    bool ghost = false;
    bool dropBefore = false;
    bool dropAfter = false;
    bool leftPile = false;
    bool rightPile = false;
    bool menuOpen = false;
    bool IsNewTile() const { return isShotTile ? shot == nullptr : sequence == nullptr; }
};

class Storyboard {
public:
    Storyboard();
    Storyboard(const Storyboard&) = delete;
    Storyboard& operator=(const Storyboard&) = delete;

    // Virtual operations, slot order.
    virtual ~Storyboard();                                    // 0
    virtual void SetCameraOperations(CameraOperations* ops);  // 1
    virtual void SetRenderer(Renderer* r);                    // 2
    virtual void SetHistory(RewindHistory* h);                // 3
    virtual void SetShotEditor(ShotEditor* editor);           // 4
    virtual void SetUndoQueue(UndoQueue* queue);              // 5
    virtual bool Initialize();                                // 6: one empty root; true
    virtual bool Shutdown();                                  // 7
    virtual void Draw();                                      // 8: advances playback, draws fades
    virtual bool OnMouseMove(int x, int y);                   // 9
    virtual bool OnButtonDown(int x, int y);                  // 10
    virtual bool OnButtonUp(int x, int y);                    // 11
    virtual bool OnKeyDown(int key);                          // 12
    virtual bool OnKeyUp(int key);                            // 13
    virtual bool OnRightButtonUp();                           // 14

    // [content]
    // Replaces everything with the root (a new empty one for null): playback stops, the edited
    // shot is dropped, every shot's icons are released.
    void SetRoot(std::unique_ptr<StoryboardRoot> root);
    // The root every operation works on; null before Initialize.
    StoryboardRoot* GetRoot() const { return roots.empty() ? nullptr : roots.front().get(); }
    // Appends an empty sequence with the default name; null without a root or read-only.
    StoryboardSequence* NewSequence();
    // Records the current camera as a new shot at the end of the sequence and hands it to the
    // editor; null without a sequence, camera operations or shot editor, or read-only.
    StoryboardShot* AddShot(StoryboardSequence* sequence);
    // Deletes the shot (its sequence too when it was the only one), undoably with a queue.
    bool DeleteShot(StoryboardShot* shot);
    // Moves the shot before another of its sequence (to the end for null), undoably.
    bool MoveShot(StoryboardShot* shot, StoryboardShot* target);
    bool MoveSequence(StoryboardSequence* sequence, StoryboardSequence* target);
    bool DefaultShotParameters(StoryboardShot* shot) { return shot != nullptr && Navora::DefaultShotParameters(*shot); }
    // The shot a sequence shows in the strip (the last recorded or selected), or null.
    StoryboardShot* GetShownShot(const StoryboardSequence* sequence) const;
    void SetReadOnly(bool on) { readOnly = on; }
    bool IsReadOnly() const { return readOnly; }

    // What commands and the editor call back: the strip's tiles are laid out again; a shot is
    // made the edited and shown one (playback stops).
    void Refresh();
    void SelectShot(StoryboardShot* shot);
    ShotEditor* GetShotEditor() const { return shotEditor; }
    UndoQueue* GetUndoQueue() const { return undoQueue; }
    // The thumbnail of a recorded shot (rendered on first use), null without a renderer.
    DynamicIcon2D* GetThumbnail(const StoryboardShot* shot);
    // The shot's thumbnail and label are made anew (after an edit).
    void RestoreShotIcons(StoryboardSequence* sequence, StoryboardShot* shot);

    // [playback]
    bool PlayShot(StoryboardShot* shot);
    bool PlaySequence(StoryboardSequence* sequence);
    bool PlayAll(StoryboardRoot* root);
    bool Pause();
    bool Resume();
    bool StopPlayback();
    bool GoToShot(StoryboardShot* shot);
    bool GoToSequence(StoryboardSequence* sequence);
    // The camera to the shot's start view and its motion started; the history told the view
    // left. False when the animation did not start.
    bool StartShot(StoryboardShot* shot);
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return paused; }
    void SetLoop(bool on) { loop = on; }
    bool GetLoop() const { return loop; }
    StoryboardShot* GetCurrentShot() const { return currentShot; }
    StoryboardSequence* GetCurrentSequence() const { return currentSequence; }
    // The fade drawn over the view this frame: its colour (0 black, 1 white) and alpha (0: none).
    int GetFadeKind() const { return fadeKind; }
    double GetFadeAlpha() const { return fadeAlpha; }

    // [strip state the view manager reads and sets]
    bool IsStripShown() const { return stripShown; }
    // Pixels above the bottom edge that the strip keeps for itself while it is shown, else 0.
    int GetReservedBottom() const { return stripShown ? kReservedBottom : 0; }
    // A press or drag on the strip is in progress.
    bool IsBusy() const { return buttonDown || dragging; }
    // Shows or hides the strip (its images are acquired while it shows).
    void ShowStrip(bool visible);
    // The tiles as last laid out (Draw and the pointer events lay them out).
    const std::vector<StripTile>& GetSequenceTiles() const { return sequenceTiles; }
    const std::vector<StripTile>& GetShotTiles() const { return shotTiles; }
    void LayOut();
    // The root's open sequence (its shots form the upper row), or null.
    StoryboardSequence* GetOpenSequence() const;
    void SetOpenSequence(StoryboardSequence* sequence);
    int GetSequenceScroll() const { return sequenceScroll; }
    int GetShotScroll() const { return shotScroll; }
    bool IsPointerOverStrip() const { return pointerOverStrip; }
    // The panel's bottom-left corner is (x + 15, y + 15).
    void SetStripOrigin(int x, int y);
    void SetStripSize(int width, int height);
    int GetStripX() const { return stripX; }
    int GetStripY() const { return stripY; }
    int GetStripWidth() const { return stripWidth; }
    int GetStripHeight() const { return stripHeight; }
    bool AddObserver(StoryboardObserver* observer);
    void RemoveObserver(StoryboardObserver* observer);

protected:
    // For subclasses that stand in for playback and the strip's own showing.
    void SetPlaying(bool on) { playing = on; }
    void SetStripShown(bool on) { stripShown = on; }

private:
    // Where playback goes after the current shot: the shot and its place.
    struct Next {
        StoryboardShot* shot = nullptr;
        StoryboardSequence* sequence = nullptr;
        int sequenceIndex = 0;
        int shotIndex = 0;
    };
    Next FindNext() const;
    void Advance();
    void UpdateFade();
    void DrawFade();
    void EndPlayback();
    void ReleaseIcons();
    bool InRoot(const StoryboardShot* shot) const;
    DynamicIcon2D* SequenceThumbnail(const StoryboardSequence* sequence);
    void ReleaseSequenceThumbnail(const StoryboardSequence* sequence);
    void BuildTiles();
    void AppendGhost(std::vector<StripTile>& row, bool shots);
    void UpdateHover();
    void DrawStrip();
    void DrawImage(int imageId, const Rect2& rect, double alpha);
    void ApplyClick();
    Point2 PanelCorner() const { return Point2(stripX, stripY); }

    static constexpr int kReservedBottom = 300;
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    RewindHistory* history = nullptr;    // not owned
    ShotEditor* shotEditor = nullptr;    // not owned
    UndoQueue* undoQueue = nullptr;      // not owned
    std::vector<std::unique_ptr<StoryboardRoot>> roots;
    std::map<const StoryboardSequence*, StoryboardShot*> shownShots;
    std::map<const StoryboardShot*, DynamicIcon2D*> thumbnails;  // owned through the renderer
    bool readOnly = false;

    bool playing = false;
    bool paused = false;
    bool loop = false;
    StoryboardRoot* playAllRoot = nullptr;
    int32_t sequenceIndex = 0;  // in the play-all root
    StoryboardSequence* currentSequence = nullptr;
    int32_t shotIndex = 0;  // in the current sequence
    StoryboardShot* currentShot = nullptr;
    struct Saved {
        StoryboardRoot* playAllRoot = nullptr;
        int32_t sequenceIndex = 0;
        StoryboardSequence* sequence = nullptr;
        int32_t shotIndex = 0;
        StoryboardShot* shot = nullptr;
        double elapsed = 0.0;
    } saved;
    bool historyPending = false;
    int32_t fadeKind = -1;
    double fadeAlpha = 0.0;

    bool stripShown = false;
    bool buttonDown = false;
    bool dragging = false;
    bool controlHeld = false;
    bool pressInSequenceRow = false;
    bool pointerOverStrip = false;
    bool playHover = false, stopHover = false, loopHover = false, closeHover = false;
    int32_t sequenceScroll = 0;
    int32_t shotScroll = 0;  // never positive
    Point2 pointer;
    Point2 press;
    Point2 lastDrag;
    StoryboardShot* draggedShot = nullptr;
    StoryboardSequence* draggedSequence = nullptr;
    int32_t leftPileCount = 0;
    int32_t rightPileCount = 0;
    std::map<const StoryboardRoot*, StoryboardSequence*> openSequences;
    std::map<const StoryboardSequence*, DynamicIcon2D*> sequenceThumbnails;  // owned through the renderer
    std::vector<StripTile> sequenceTiles;
    std::vector<StripTile> shotTiles;
    int32_t stripX = 15;
    int32_t stripY = 15;
    int32_t stripWidth = 0;
    int32_t stripHeight = 0;
    std::set<StoryboardObserver*> observers;  // not owned
};

}  // namespace Navora
