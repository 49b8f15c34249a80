#include "core/RewindHistory.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"

namespace Navora {

CameraFrame LevelRewoundFrame(const CameraFrame& frame, Vector3 upAxis) {
    constexpr double t = kRewindSameViewTolerance;
    const Vector3 axis = Normalized(upAxis);
    const Vector3 view = Normalized(frame.target - frame.eye);
    const Vector3 up = Normalized(frame.up);
    if (LengthSquared(axis) == 0.0 || LengthSquared(view) == 0.0 || LengthSquared(up) == 0.0) return frame;
    const double v = std::fabs(Dot(view, axis));
    const double u = std::fabs(Dot(up, axis));
    if (v > 1.0 - t || v < t || u > 1.0 - t || u < t) return frame;
    CameraFrame f = frame;
    f.up = Normalized(axis - view * Dot(axis, view));
    return f;
}

// [observers]
template <typename Call>
void RewindHistory::Notify(Call call) {
    // A copy: an observer may remove itself while it is told.
    const std::set<RewindHistoryObserver*> told = observers;
    for (RewindHistoryObserver* o : told) call(*o);
}

bool RewindHistory::AddObserver(RewindHistoryObserver* observer) {
    if (observer == nullptr) return false;
    return observers.insert(observer).second;
}

void RewindHistory::RemoveObserver(RewindHistoryObserver* observer) { observers.erase(observer); }

// [helpers]
bool RewindHistory::ShowsNothing(const CameraFrame& frame) const {
    return camera != nullptr && camera->IsSceneOutsideView(frame);
}

bool RewindHistory::SameView(const CameraFrame& a, const CameraFrame& b) const {
    constexpr double t = kRewindSameViewTolerance;
    if (Length(a.up - b.up) > t) return false;
    if (Length(a.target - b.target) > t) return false;
    if (Length(a.eye - b.eye) > t) return false;
    if (Length(a.pivot - b.pivot) > t) return false;
    if (std::fabs(a.halfAngleX - b.halfAngleX) > t || std::fabs(a.halfAngleY - b.halfAngleY) > t) return false;
    if (std::fabs(a.fieldWidth - b.fieldWidth) > t || std::fabs(a.fieldHeight - b.fieldHeight) > t) return false;
    return true;
}

void RewindHistory::RemoveAt(int index) {
    Notify([index](RewindHistoryObserver& o) { o.OnEntryRemoved(index); });
    ReleaseThumbnail(entries[static_cast<size_t>(index)]);
    entries.erase(entries.begin() + index);
}

// [changes]
void RewindHistory::BeginChange(const CameraFrame& frame) {
    if (timelineShown) return;
    pendingFrame = frame;
    const bool pastCurrent = snapOffset.x < 0.0 && !relayout && !bracketSnapped && currentIndex < GetCount() - 1;
    if (!pastCurrent) {
        ReplaceEntry(currentIndex, frame);
        return;
    }
    // The camera was left between the current entry and the next newer one: the change starts
    // from that newer entry, which takes the blended view.
    ++currentIndex;
    Notify([this](RewindHistoryObserver& o) { o.OnCurrentChanged(currentIndex); });
    if (ReplaceEntry(currentIndex, frame) == -1) {
        --currentIndex;
        Notify([this](RewindHistoryObserver& o) { o.OnCurrentChanged(currentIndex); });
    }
}

void RewindHistory::EndChange(const CameraFrame& frame) {
    if (timelineShown) return;
    if (!SameView(pendingFrame, frame)) Append(frame, nullptr);
}

int RewindHistory::Append(const CameraFrame& frame, DynamicIcon2D* thumbnail) {
    if (ShowsNothing(frame)) return currentIndex;
    if (capacity != 0 && GetCount() >= capacity) RemoveOldest(GetCount() + 1 - capacity);
    RewindEntry entry;
    entry.camera = frame;
    entry.thumbnail = thumbnail;
    entry.halfSize = Point2(thumbnailSize / 2.0, thumbnailSize / 2.0);
    entries.push_back(entry);
    // The weights and offset of an earlier scrub do not fit the longer strip.
    relayout = true;
    const int index = GetCount() - 1;
    currentIndex = index;
    scrubIndex = index;
    if (thumbnail != nullptr) PlaceThumbnail(entries.back());
    Notify([index, &frame](RewindHistoryObserver& o) { o.OnEntryAdded(index, frame); });
    if (thumbnail == nullptr) RenderThumbnails();
    return index;
}

int RewindHistory::ReplaceEntry(int index, const CameraFrame& frame) {
    if (ShowsNothing(frame)) return -1;
    relayout = true;
    if (index < 0 || index >= GetCount()) {
        Append(frame, nullptr);
        return 1;
    }
    for (int i = GetCount() - 1; i > index; --i) RemoveAt(i);
    currentIndex = std::min(currentIndex, index);
    scrubIndex = std::min(scrubIndex, index);
    RewindEntry& entry = entries[static_cast<size_t>(index)];
    entry.weight = 0.0;
    if (camera != nullptr && camera->CamerasEqual(entry.camera, frame)) return 1;
    entry.camera = frame;
    ReleaseThumbnail(entry);
    Notify([index, &frame](RewindHistoryObserver& o) { o.OnEntryReplaced(index, frame); });
    RenderThumbnails();
    return 1;
}

int RewindHistory::RemoveOldest(int n) {
    if (entries.empty() || timelineShown || n <= 0) return 0;
    if (n >= GetCount()) {
        const int all = GetCount();
        Clear();
        return all;
    }
    for (int k = 0; k < n; ++k) {
        RemoveAt(0);
        if (currentIndex > 0) {
            --currentIndex;
            if (scrubIndex > 0) --scrubIndex;
            Notify([this](RewindHistoryObserver& o) { o.OnCurrentChanged(currentIndex); });
        }
    }
    relayout = true;
    return n;
}

void RewindHistory::Clear() {
    for (RewindEntry& entry : entries) ReleaseThumbnail(entry);
    currentIndex = 0;
    scrubIndex = 0;
    relayout = true;
    entries.clear();
    Notify([](RewindHistoryObserver& o) { o.OnCleared(); });
}

bool RewindHistory::StepBack() {
    if (snapOffset.x < 0.0 && !relayout) {
        // The camera rests between the current entry and the next newer one, so going back
        // means going to the current entry itself.
        relayout = true;
        return true;
    }
    if (entries.empty() || currentIndex == 0) return false;
    --currentIndex;
    scrubIndex = currentIndex;
    relayout = true;
    Notify([this](RewindHistoryObserver& o) { o.OnCurrentChanged(currentIndex); });
    return true;
}

bool RewindHistory::GetCurrentFrame(CameraFrame& out) const { return GetEntry(currentIndex, out); }

bool RewindHistory::GetEntry(int index, CameraFrame& out) const {
    if (index < 0 || index >= GetCount()) return false;
    out = entries[static_cast<size_t>(index)].camera;
    return true;
}

// [timeline]
void RewindHistory::ShowTimeline(Point2 at, const CameraFrame&) {
    const double p = Pitch();
    scrubIndex = currentIndex;
    if (relayout) {
        snapOffset = Point2();
        bracketSnapped = snapping;
    }
    for (int i = 0; i < GetCount(); ++i) {
        RewindEntry& entry = entries[static_cast<size_t>(i)];
        // The strip keeps the offset between the bracket and the heaviest entry that the last
        // scrub left (zero after a re-layout).
        entry.position = Point2(at.x + (i - currentIndex) * p + snapOffset.x, at.y);
        PlaceThumbnail(entry);
        if (relayout) entry.weight = i == currentIndex ? 1.0 : 0.0;
    }
    relayout = false;
    timelineShown = true;
    anchor = at;
    bracket = at;
    stripStart = at;
    leftLimit = Point2(2.0 * p, at.y);
    rightLimit = Point2(viewWidth - 2.0 * p, at.y);
    if (leftLimit.x > rightLimit.x) std::swap(leftLimit, rightLimit);
    grabOffset = Point2();
    pendingSnapShift = Point2();
    Notify([](RewindHistoryObserver& o) { o.OnTimelineShown(); });
}

void RewindHistory::HideTimeline(Point2) {
    if (scrubIndex != currentIndex) {
        currentIndex = scrubIndex;
        Notify([this](RewindHistoryObserver& o) { o.OnCurrentChanged(currentIndex); });
    }
    timelineShown = false;
    Notify([](RewindHistoryObserver& o) { o.OnTimelineHidden(); });
}

void RewindHistory::Scrub(Point2 cursor) {
    if (!timelineShown || entries.empty()) return;
    const double p = Pitch();
    const double margin = 2.0 * p;
    const Point2 c = cursor - grabOffset;

    // Scrolling: past a limit the bracket stays and the strip slides under it, but never so
    // far that the oldest (newest) thumbnail leaves the left (right) margin.
    double q = 0.0;
    const double firstX = entries.front().position.x;
    const double lastX = entries.back().position.x;
    if (c.x < leftLimit.x) {
        q = c.x - leftLimit.x;
        if (firstX - q > margin) q = std::min(firstX - margin, 0.0);
    } else if (c.x > rightLimit.x) {
        q = c.x - rightLimit.x;
        if (lastX - q < viewWidth - margin) q = std::max(lastX - (viewWidth - margin), 0.0);
    }
    anchor.x += q;
    leftLimit.x += q;
    rightLimit.x += q;
    bracket.x = c.x - (anchor.x - stripStart.x);
    double shift = -q + pendingSnapShift.x;
    pendingSnapShift = Point2();
    Point2 s = c - (anchor - stripStart);

    // Snapping onto the first thumbnail near the scrub point.
    if (snapping) {
        const double reach = bracketSnapped ? kRewindSnapHold : kRewindSnapCatch;
        bool caught = false;
        for (const RewindEntry& entry : entries) {
            const double x = entry.position.x + shift;
            if (std::fabs(x - s.x) > reach) continue;
            const double d = x - s.x;
            if (q == 0.0) {
                bracket.x += d;
            } else {
                // The strip is scrolling: the thumbnail comes to the bracket instead.
                pendingSnapShift.x = d;
                shift -= d;
            }
            s.x = entry.position.x + shift;
            caught = true;
            break;
        }
        bracketSnapped = caught;
    }

    // Weights by distance from the scrub point, one pitch wide on either side.
    int heaviest = 0;
    double sum = 0.0;
    const int last = GetCount() - 1;
    for (int i = 0; i <= last; ++i) {
        RewindEntry& entry = entries[static_cast<size_t>(i)];
        entry.position.x += shift;
        PlaceThumbnail(entry);
        const double t = std::clamp((s.x - entry.position.x) / p, -1.0, 1.0);
        entry.weight = 1.0 - std::fabs(t);
        if ((i == 0 && s.x < entry.position.x) || (i == last && s.x > entry.position.x)) entry.weight = 1.0;
        if (entry.weight > entries[static_cast<size_t>(heaviest)].weight) heaviest = i;
        sum += entry.weight;
    }
    scrubIndex = heaviest;
    const RewindEntry& top = entries[static_cast<size_t>(heaviest)];
    snapOffset.x = top.position.x - s.x;
    if (snapping && top.weight == 1.0) {
        snapOffset.x = 0.0;
        bracketSnapped = true;
    }
    if (sum > 0.0) {
        for (RewindEntry& entry : entries) entry.weight /= sum;
    }

    // The bracket stays over the strip; the grab offset keeps it there until the cursor
    // comes back.
    const double leftmost = entries.front().position.x;
    const double rightmost = entries.back().position.x;
    if (leftmost > bracket.x) {
        grabOffset.x -= leftmost - bracket.x;
        bracket.x = leftmost;
    } else if (rightmost < bracket.x) {
        grabOffset.x -= rightmost - bracket.x;
        bracket.x = rightmost;
    }
    const double weight = entries[static_cast<size_t>(scrubIndex)].weight;
    Notify([this, weight](RewindHistoryObserver& o) { o.OnScrubbed(scrubIndex, weight); });
}

}  // namespace Navora
