/*
 * Keeps the storyboard's ordered lists and turns a shot's stored values into a camera animation.
 * Sequences and roots forward their list operations to the same few templates, which find elements
 * by address and pass ownership through unique_ptr. A shot has general-purpose numbers whose
 * meaning depends on its motion: DefaultShotParameters fills them from the start view, and
 * StartMotion reads them back with the same meaning, so the two switches have to be changed
 * together. The name functions at the end number new elements from a pattern.
 */
#include "storyboard/StoryboardModel.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"
#include "core/ShotParameters.h"

namespace Navora {

namespace {

// Compares exactly, without a tolerance, so the smallest change in a view counts. A field added to
// CameraFrame has to be added here, or shots differing only in it compare equal.
bool SameFrame(const CameraFrame& a, const CameraFrame& b) {
    return a.eye == b.eye && a.target == b.target && a.up == b.up && a.pivot == b.pivot &&
           a.halfAngleX == b.halfAngleX && a.halfAngleY == b.halfAngleY && a.fieldWidth == b.fieldWidth &&
           a.fieldHeight == b.fieldHeight && a.projection == b.projection && a.orthoOnAligned == b.orthoOnAligned &&
           a.projectionBlend == b.projectionBlend;
}

// The length against which zoom amounts are turned into ratios and pan-zoom ratios into lengths.
double EyeTargetDistance(const CameraFrame& f) { return Length(f.target - f.eye); }

template <class T>
int IndexIn(const std::vector<std::unique_ptr<T>>& list, const T* element) {
    // Compares addresses, not contents: an equal copy of an element is not found.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == element) return static_cast<int>(i);
    }
    return -1;
}

template <class T>
T& InsertIn(std::vector<std::unique_ptr<T>>& list, int index, std::unique_ptr<T> element) {
    // Taken before the move, which leaves `element` empty. The reference stays valid when the
    // vector grows, because only the pointers are moved and not the objects. A null element is not
    // allowed.
    T& ref = *element;
    // The negative test comes first, since a negative index cast to size_t would become huge. A
    // result of -1 from IndexIn therefore means append.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        list.push_back(std::move(element));
    } else {
        list.insert(list.begin() + index, std::move(element));
    }
    return ref;
}

template <class T>
std::unique_ptr<T> RemoveFrom(std::vector<std::unique_ptr<T>>& list, const T* element) {
    const int i = IndexIn(list, element);
    if (i < 0) return nullptr;
    // Moved out before the erase, which would otherwise destroy the element. The caller then owns
    // it, and dropping the result deletes it.
    std::unique_ptr<T> out = std::move(list[static_cast<size_t>(i)]);
    list.erase(list.begin() + i);
    return out;
}

// Takes the element out and puts it before `before`, or at the end when `before` is null or no
// longer in the list (the element itself, or one taken away): it is never lost.
template <class T>
bool MoveIn(std::vector<std::unique_ptr<T>>& list, const T* element, const T* before) {
    std::unique_ptr<T> taken = RemoveFrom(list, element);
    if (!taken) return false;
    // The target's index is looked up after the removal, because taking out an earlier element
    // shifts it. Moving A before C in A, B, C leaves B, C, finds C at 1 and gives B, A, C.
    InsertIn(list, before != nullptr ? IndexIn(list, before) : -1, std::move(taken));
    return true;
}

}  // namespace

bool operator==(const StoryboardShot& a, const StoryboardShot& b) {
    // Equal counts are required first, so that the loop can index both lists with the same i.
    if (a.keyframes.size() != b.keyframes.size()) return false;
    for (size_t i = 0; i < a.keyframes.size(); ++i) {
        if (a.keyframes[i].time != b.keyframes[i].time || !SameFrame(a.keyframes[i].view, b.keyframes[i].view)) return false;
    }
    return SameFrame(a.startView, b.startView) && a.anchor == b.anchor && a.duration == b.duration &&
           a.amount == b.amount && a.angle == b.angle && a.amount2 == b.amount2 && a.flag == b.flag &&
           a.name == b.name && a.motion == b.motion && a.transitionKind == b.transitionKind &&
           a.transitionDuration == b.transitionDuration && a.extent == b.extent && a.angle2 == b.angle2;
}

int StoryboardSequence::IndexOf(const StoryboardShot* shot) const { return IndexIn(shots, shot); }
// The sequence keeps ownership. The pointer is valid until the shot is removed and destroyed, and
// an index outside the list gives null.
StoryboardShot* StoryboardSequence::ShotAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < shots.size() ? shots[static_cast<size_t>(index)].get() : nullptr;
}
StoryboardShot& StoryboardSequence::Append(std::unique_ptr<StoryboardShot> shot) { return InsertIn(shots, -1, std::move(shot)); }
StoryboardShot& StoryboardSequence::Insert(int index, std::unique_ptr<StoryboardShot> shot) {
    return InsertIn(shots, index, std::move(shot));
}
std::unique_ptr<StoryboardShot> StoryboardSequence::Remove(const StoryboardShot* shot) { return RemoveFrom(shots, shot); }
bool StoryboardSequence::Move(const StoryboardShot* shot, const StoryboardShot* before) { return MoveIn(shots, shot, before); }

int StoryboardRoot::IndexOf(const StoryboardSequence* sequence) const { return IndexIn(sequences, sequence); }
StoryboardSequence* StoryboardRoot::SequenceAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < sequences.size() ? sequences[static_cast<size_t>(index)].get()
                                                                       : nullptr;
}
StoryboardSequence& StoryboardRoot::Append(std::unique_ptr<StoryboardSequence> sequence) {
    return InsertIn(sequences, -1, std::move(sequence));
}
StoryboardSequence& StoryboardRoot::Insert(int index, std::unique_ptr<StoryboardSequence> sequence) {
    return InsertIn(sequences, index, std::move(sequence));
}
std::unique_ptr<StoryboardSequence> StoryboardRoot::Remove(const StoryboardSequence* sequence) {
    return RemoveFrom(sequences, sequence);
}
bool StoryboardRoot::Move(const StoryboardSequence* sequence, const StoryboardSequence* before) {
    return MoveIn(sequences, sequence, before);
}
// Searches the sequences in order by the shot's address, so a copy of a shot belongs to none.
StoryboardSequence* StoryboardRoot::SequenceOf(const StoryboardShot* shot) const {
    for (const auto& s : sequences) {
        if (s->IndexOf(shot) >= 0) return s.get();
    }
    return nullptr;
}

// Sets only the fields that the motion uses and leaves the others, including the duration, as they
// were. The start view must already be filled in, as the sizes are derived from it.
bool DefaultShotParameters(StoryboardShot& shot) {
    const CameraFrame& v = shot.startView;
    switch (shot.motion) {
        case kMotionTrackLeft:
        case kMotionTrackRight:
            shot.anchor = kAnchorCentre;
            // The track distance is one field width, rounded up: a width of 12.3 gives 13.
            shot.amount2 = std::ceil(v.fieldWidth);
            shot.flag = false;
            return true;
        case kMotionZoomIn:
        case kMotionZoomOut:
            // Zooming in ends at the start view and zooming out begins there, so the recorded view
            // is the near end of both.
            shot.anchor = shot.motion == kMotionZoomIn ? kAnchorEnd : kAnchorStart;
            // Three quarters of the distance to the target, rounded up: a distance of 10 gives 7.5
            // and then 8, which StartMotion turns into the ratio 0.8.
            shot.amount = std::ceil(0.75 * EyeTargetDistance(v));
            return true;
        case kMotionCraneUp:
        case kMotionCraneDown:
            shot.anchor = shot.motion == kMotionCraneUp ? kAnchorStart : kAnchorEnd;
            shot.extent = std::ceil(v.fieldHeight);
            // Half the height, which StartMotion divides by the height again to get a forward
            // ratio of 0.5. A field height of 6.2 gives extent 7 and amount 3.5.
            shot.amount = shot.extent * 0.5;
            shot.amount2 = 0.0;
            shot.flag = true;
            return true;
        case kMotionLook:
        case kMotionOrbit:
            shot.anchor = kAnchorStart;
            shot.angle = 45.0;
            shot.angle2 = 0.0;
            return true;
        case kMotionPanZoom:
            shot.anchor = kAnchorStart;
            shot.amount2 = 0.0;
            shot.extent = 0.0;
            // A fraction of the eye-to-target distance here, unlike the zoom's amount, which is a
            // length.
            shot.amount = 0.5;
            return true;
        case kMotionStatic:
            return true;
        case kMotionKeyframed:
            shot.anchor = kAnchorStart;
            return true;
        default:
            return false;
    }
}

void PrepareStartView(StoryboardShot& shot) {
    // Other motions keep their recorded pivot. A second call changes nothing, so StartMotion can
    // repeat it.
    if (shot.motion == kMotionZoomIn || shot.motion == kMotionZoomOut) shot.startView.pivot = shot.startView.target;
}

// Maps the general fields to the parameters of each animation. The same field changes meaning:
// amount2 is the distance of a track, the sideways part of a crane and the rightward part of a
// pan-zoom, while extent is a crane's height and a pan-zoom's upward part.
bool StartMotion(CameraOperations& camera, StoryboardShot& shot) {
    switch (shot.motion) {
        case kMotionTrackLeft:
        case kMotionTrackRight: {
            TrackShotParameters p;
            p.direction = shot.motion == kMotionTrackLeft ? 1 : 0;
            p.anchor = shot.anchor;
            p.duration = shot.duration;
            p.distance = shot.amount2;
            p.keepTarget = shot.flag;
            return camera.PlayTrackShot(p);
        }
        case kMotionZoomIn:
        case kMotionZoomOut: {
            PrepareStartView(shot);
            const double d = EyeTargetDistance(shot.startView);
            ZoomShotParameters p;
            p.zoomOut = shot.motion == kMotionZoomOut ? 1 : 0;
            p.anchor = shot.anchor;
            p.duration = shot.duration;
            // The stored length becomes a ratio of the distance: 8 at a distance of 10 gives 0.8.
            // When eye and target nearly coincide the ratio is 0, which avoids dividing by almost
            // nothing.
            p.amount = d < 0.0001 ? 0.0 : shot.amount / d;
            return camera.PlayZoomShot(p);
        }
        case kMotionCraneUp:
        case kMotionCraneDown: {
            CraneShotParameters p;
            p.kind = shot.motion == kMotionCraneUp ? 1 : 0;
            p.anchor = shot.anchor;
            p.duration = shot.duration;
            p.height = shot.extent;
            p.sideways = shot.amount2;
            // Forward movement per unit of height, so amount 3.5 with extent 7 gives 0.5. An
            // extent below 0.0001, negative ones included, gives 1 instead of a division.
            p.forwardRatio = shot.extent < 0.0001 ? 1.0 : shot.amount / shot.extent;
            p.keepTarget = shot.flag;
            return camera.PlayCraneShot(p);
        }
        case kMotionLook: {
            LookShotParameters p;
            p.anchor = shot.anchor;
            p.duration = shot.duration;
            // Look passes both angles with the sign reversed, while orbit passes them as stored:
            // an angle of 45 gives a yaw of -45 here and 45 there.
            p.yaw = -shot.angle;
            p.pitch = -shot.angle2;
            return camera.PlayLookShot(p);
        }
        case kMotionOrbit: {
            OrbitShotParameters p;
            p.anchor = shot.anchor;
            p.duration = shot.duration;
            p.yaw = shot.angle;
            p.pitch = shot.angle2;
            return camera.PlayOrbitShot(p);
        }
        case kMotionPanZoom: {
            PanZoomShotParameters p;
            p.anchor = shot.anchor;
            p.duration = shot.duration;
            p.right = shot.amount2;
            p.up = shot.extent;
            // Scaled by the start view's distance when the shot is played: the default 0.5 at a
            // distance of 10 moves 5 forward.
            p.forward = shot.amount * EyeTargetDistance(shot.startView);
            return camera.PlayPanZoomShot(p);
        }
        case kMotionKeyframed:
            // A keyframed shot without frames has nothing to interpolate and falls through to the
            // static case, which uses the start view.
            if (!shot.keyframes.empty()) {
                KeyframeShotParameters p;
                // The last frame's time is the divisor that brings the times to 0..1: 0, 2 and 4
                // become 0, 0.5 and 1. The playing time comes from the shot's duration instead.
                const double last = shot.keyframes.back().time;
                for (const StoryboardKeyframe& k : shot.keyframes) {
                    p.frames.push_back(k.view);
                    // A last time of 0 would divide by nothing: the frames then share time 0..1
                    // evenly.
                    p.times.push_back(last > 0.0 ? k.time / last : 0.0);
                }
                if (!(last > 0.0)) p.times.clear();
                p.duration = shot.duration;
                return camera.PlayKeyframeShot(p);
            }
            [[fallthrough]];
        case kMotionStatic: {
            TransitionShotParameters p;
            // The start view is the transition's destination. The anchor is not used for static
            // shots.
            p.view = shot.startView;
            p.easeSpan = 1.0;
            p.duration = shot.duration;
            return camera.PlayTransitionShot(p);
        }
        default:
            return false;
    }
}

std::wstring FormatName(const std::wstring& pattern, int n) {
    // The pattern comes from a resource module: only its first "%d" is replaced, so that no
    // other conversion in it is ever read as one.
    std::wstring text = pattern;
    const size_t at = text.find(L"%d");
    // Replaces the two characters of "%d", so "Shot %d" with 3 gives "Shot 3". A pattern without
    // it is kept as it is.
    if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(n));
    if (text.size() > 255) text.resize(255);  // the names' buffer of 256 characters
    return text;
}

std::wstring DefaultName(const std::wstring& pattern, const std::vector<const std::wstring*>& names) {
    // Counting restarts at 1 on each call, so gaps are filled: with "Shot 1" and "Shot 3" taken,
    // the result is "Shot 2".
    for (int n = 1;; ++n) {
        const std::wstring candidate = FormatName(pattern, n);
        // The comparison is exact, including case, and the pointers in `names` must not be null.
        const bool taken = std::any_of(names.begin(), names.end(), [&](const std::wstring* s) { return *s == candidate; });
        // Without "%d" each n would give the same text and the loop could not end, so the
        // candidate is returned even when it is taken.
        if (!taken || pattern.find(L"%d") == std::wstring::npos) return candidate;
    }
}

}  // namespace Navora
