// RewindHistory: the camera history. Everything that moves the camera tells it the frame
// before a change (BeginChange) and after it (EndChange); a change that ends on another view
// records that view as a new entry with a small rendered thumbnail. The rewind wedge steps
// back through the entries, or shows them as a strip (the timeline) under the cursor and scrubs
// through them with the camera blended between neighbouring views.
//
//   RewindHistory history;                 // capacity 100, snapping on
//   history.SetCameraOperations(&ops);     // not owned; asked whether a view shows the scene
//   history.SetRenderer(&renderer);        // not owned; renders and draws the thumbnails
//   history.BeginChange(ops.GetCameraFrame());
//   ...                                    // a drag or a shot moves the camera
//   history.EndChange(ops.GetCameraFrame());
//   history.ShowTimeline(press, frame);    // the strip, the current entry under the press
//   history.Scrub(cursor);                 // every move
//   history.GetBlendedCamera(out);         // the camera between the entries under the bracket
//   history.HideTimeline(cursor);          // the heaviest entry becomes the current one
//
// The operations that touch thumbnails and the renderer are defined in
// render/RewindHistoryPictures.cpp, the blended camera in motion/RewindHistoryBlend.cpp; the
// rest in RewindHistory.cpp.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "core/CameraFrame.h"
#include "core/Vector3.h"

namespace Navora {

class CameraOperations;
class DynamicIcon2D;
class Renderer;

// Follows a RewindHistory's changes. Registered observers are not owned.
class RewindHistoryObserver {
public:
    virtual ~RewindHistoryObserver() = default;                            // 0
    virtual void OnCurrentChanged(int index) = 0;                          // 1
    virtual void OnEntryAdded(int index, const CameraFrame& frame) = 0;    // 2: appended
    virtual void OnEntryReplaced(int index, const CameraFrame& frame) = 0; // 3
    virtual void OnEntryRemoved(int index) = 0;                            // 4: about to go
    virtual void OnCleared() = 0;                                          // 5
    virtual void OnTimelineHidden() = 0;                                   // 6
    virtual void OnTimelineShown() = 0;                                    // 7
    virtual void OnScrubbed(int index, double weight) = 0;                 // 8: normalised weight
};

// One recorded view.
struct RewindEntry {
    CameraFrame camera;
    DynamicIcon2D* thumbnail = nullptr;  // null until rendered; owned by the renderer's icon store
    Point2 position;                     // centre of the thumbnail in the timeline, view pixels
    Point2 halfSize;                     // half the thumbnail side on both axes
    double weight = 0.0;                 // share in the scrubbed camera, 0..1
};

// How far two frames may differ and still count as the same view for EndChange: lengths of the
// differences of up, target, eye and pivot, and differences of the angles and fields.
inline constexpr double kRewindSameViewTolerance = 0.0001;
// Snapping distances of the bracket: to catch a thumbnail, and to stay on it once caught.
inline constexpr double kRewindSnapCatch = 4.0;
inline constexpr double kRewindSnapHold = 16.0;
// Side of the bracket image in pixels.
inline constexpr double kRewindBracketSide = 128.0;

// A recorded view about to be played back upright: its up vector replaced by the part of
// `upAxis` perpendicular to the view direction. Left as it is when the view direction or the
// up vector lies within 0.0001 (in the cosine) of parallel or perpendicular to the axis.
CameraFrame LevelRewoundFrame(const CameraFrame& frame, Vector3 upAxis);

class RewindHistory {
public:
    RewindHistory() = default;
    RewindHistory(const RewindHistory&) = delete;
    RewindHistory& operator=(const RewindHistory&) = delete;
    // Releases the thumbnails through the renderer, which must still be alive.
    ~RewindHistory();

    void SetCameraOperations(CameraOperations* ops) { camera = ops; }
    // A different renderer first gets back the thumbnails the old one made.
    void SetRenderer(Renderer* r);
    void SetViewSize(int width, int height) {
        viewWidth = width;
        viewHeight = height;
    }
    // Pixels; every entry's half size becomes (s/2, s/2) and its thumbnail s x s.
    void SetThumbnailSize(float s);
    void SetThumbnailGap(float gap) { thumbnailGap = gap; }
    float GetThumbnailSize() const { return thumbnailSize; }
    float GetThumbnailGap() const { return thumbnailGap; }
    // Entries kept at most; 0 keeps all.
    void SetCapacity(int n) { capacity = n < 0 ? 0 : n; }
    int GetCapacity() const { return capacity; }
    void SetSnapping(bool on) { snapping = on; }

    // The frame before a change; ignored while the timeline is shown. It replaces the current
    // entry (cutting off every newer one), or the next newer one when the camera was left
    // blended just past the current entry.
    void BeginChange(const CameraFrame& frame);
    // The frame after a change; ignored while the timeline is shown. Appended when it differs
    // from the last BeginChange frame by more than kRewindSameViewTolerance.
    void EndChange(const CameraFrame& frame);
    // The last frame passed to BeginChange.
    const CameraFrame& GetPendingFrame() const { return pendingFrame; }

    // Appends a view (a view showing nothing of the scene is refused and the current index
    // returned), dropping the oldest entries beyond the capacity. The thumbnail, when given,
    // becomes the entry's; otherwise thumbnails are rendered. Returns the new index.
    int Append(const CameraFrame& frame, DynamicIcon2D* thumbnail);
    // Cuts off every entry after `index` and gives it this view; appends for an index outside
    // the list. -1 when the view shows nothing of the scene, else 1.
    int ReplaceEntry(int index, const CameraFrame& frame);
    // Removes the n oldest entries (all of them when n reaches the count); nothing while the
    // timeline is shown. Returns how many went.
    int RemoveOldest(int n);
    void Clear();
    // One entry back; false at the oldest entry or with an empty list. Right after a scrub
    // that left the camera just past the current entry, the current entry is the target and
    // nothing moves (true).
    bool StepBack();
    bool GetCurrentFrame(CameraFrame& out) const;
    bool GetEntry(int index, CameraFrame& out) const;
    bool IsEmpty() const { return entries.empty(); }
    int GetCount() const { return static_cast<int>(entries.size()); }
    int GetCurrentIndex() const { return currentIndex; }
    int GetScrubIndex() const { return scrubIndex; }
    // The entries, oldest first (positions and weights are the timeline's).
    const std::vector<RewindEntry>& GetEntries() const { return entries; }

    // [timeline]
    // Lays the strip out with the current entry at the anchor and opens it.
    void ShowTimeline(Point2 anchor, const CameraFrame& camera);
    // Closes it; the entry last scrubbed to becomes the current one.
    void HideTimeline(Point2 cursor);
    bool IsTimelineShown() const { return timelineShown; }
    // Moves the bracket to the cursor (scrolling the strip at the margins, snapping onto
    // thumbnails) and weighs the entries by their distance from it.
    void Scrub(Point2 cursor);
    // The camera of the weighted entries; false with an empty list.
    bool GetBlendedCamera(CameraFrame& out) const;
    // The bracket, the thumbnails and their borders in the 2D overlay over the whole view.
    void DrawTimeline(const CameraFrame& camera);
    // Renders the thumbnail of every entry that has none.
    void RenderThumbnails();
    Point2 GetBracketPosition() const { return bracket; }
    bool IsBracketSnapped() const { return bracketSnapped; }
    // x: the heaviest entry's centre minus the scrub point after the last scrub.
    double GetSnapOffset() const { return snapOffset.x; }

    // Null is refused; an observer is held once.
    bool AddObserver(RewindHistoryObserver* observer);
    void RemoveObserver(RewindHistoryObserver* observer);

private:
    // The strip's pitch: thumbnail size plus gap.
    double Pitch() const { return static_cast<double>(thumbnailSize) + static_cast<double>(thumbnailGap); }
    bool ShowsNothing(const CameraFrame& frame) const;
    bool SameView(const CameraFrame& a, const CameraFrame& b) const;
    void RemoveAt(int index);
    // Moves and sizes an entry's thumbnail onto its place in the strip (render side).
    void PlaceThumbnail(RewindEntry& entry);
    void ReleaseThumbnail(RewindEntry& entry);
    template <typename Call>
    void Notify(Call call);

    std::vector<RewindEntry> entries;  // oldest first
    float thumbnailSize = 64.0f;
    float thumbnailGap = 4.0f;
    int32_t capacity = 100;
    bool snapping = true;
    int32_t currentIndex = 0;
    int32_t scrubIndex = 0;
    bool timelineShown = false;
    bool relayout = false;
    // The strip layout.
    Point2 anchor;
    Point2 bracket;
    Point2 leftLimit;
    Point2 rightLimit;
    Point2 stripStart;
    Point2 grabOffset;
    Point2 pendingSnapShift;  // x only
    Point2 snapOffset;        // x only
    bool bracketSnapped = false;
    CameraFrame pendingFrame;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    std::set<RewindHistoryObserver*> observers;  // not owned
};

}  // namespace Navora
