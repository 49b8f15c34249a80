/*
 * Runs the rewind wedge as a small state machine over two timers and the wheel's shared history. A
 * press hides the wheel and starts the show timer; that timer or a long enough drag opens the
 * timeline, and further moves scrub it. The release either ends the scrub or, if the timeline
 * never opened, steps back and lets the hide timer close the flashed strip. The wheel hidden by
 * the press comes back in the release or in the hide timer's action.
 */
#include "wheel/RewindWedge.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/CameraOperations.h"
#include "core/PixelMath.h"
#include "core/RewindHistory.h"
#include "core/ShotParameters.h"
#include "render/ImageNames.h"
#include "wheel/WedgeSupport.h"

namespace Navora {

using wedge::DrawBottomMessage;
using wedge::DrawMessageAt;
using wedge::History;
using wedge::Ops;
using wedge::Rend;
using wedge::RetainImage;
using wedge::RetainText;

namespace {

// The timeline's pictures, held while the wedge is loaded.
constexpr const char* kTimelineImages[] = {"HRborderI", "HRborderA", "HRbracket", "HRbracketS", "HRrewind"};

}  // namespace

RewindRegionListener::RewindRegionListener(TrackMenu* m, Helmring* w) : RegionListener(m, w) {}

RewindRegionListener::~RewindRegionListener() = default;

// Reached from the show timer, a drag and a click. The check for an open timeline makes a second
// call do nothing, so the strip isn't opened twice.
void RewindRegionListener::ShowTimelineNow() {
    RewindHistory* history = History(wheel);
    CameraOperations* ops = Ops(menu);
    if (history == nullptr || ops == nullptr || history->IsTimelineShown()) return;
    history->RenderThumbnails();
    history->ShowTimeline(Point2(pressX, pressY), ops->GetCameraFrame());
    ops->UpdateView();
}

void RewindRegionListener::HideTimelineNow() {
    RewindHistory* history = History(wheel);
    if (history == nullptr || !history->IsTimelineShown()) return;
    history->HideTimeline(Point2(cursorX, cursorY));
    ShowWheel(true);
    if (CameraOperations* ops = Ops(menu)) ops->UpdateView();
}

bool RewindRegionListener::OnButtonDown(int x, int y) {
    RegionListener::OnButtonDown(x, y);
    ShowWheel(false);
    steppedBack = false;
    showTimer.Start(kShowDelaySeconds, false);
    return true;
}

bool RewindRegionListener::OnMouseMove(int x, int y) {
    RegionListener::OnMouseMove(x, y);
    RewindHistory* history = History(wheel);
    CameraOperations* ops = Ops(menu);
    if (history == nullptr || ops == nullptr) return true;
    if (pressed && !history->IsTimelineShown()) {
        // In 64 bits: a cursor far outside the view must not overflow the difference.
        const int64_t dx = static_cast<int64_t>(x) - pressX;
        const int64_t dy = static_cast<int64_t>(y) - pressY;
        // For a press at x 100, a move to 103 still waits for the timer, while 104 opens the
        // timeline at once.
        if (std::llabs(dx) > kDragThreshold || std::llabs(dy) > kDragThreshold) {
            showTimer.Stop();
            ShowTimelineNow();
        }
    }
    // While the hide timer runs, the strip is only being flashed after a click, so moves must not
    // scrub the camera.
    if (history->IsTimelineShown() && !hideTimer.IsRunning()) {
        history->Scrub(Point2(x, y));
        CameraFrame blended;
        if (history->GetBlendedCamera(blended)) ops->SetCamera(blended);
        ops->UpdateView();
    }
    return true;
}

bool RewindRegionListener::OnButtonUp(int x, int y) {
    // Read before the base operation, which clears pressed.
    const bool wasPressed = pressed;
    RegionListener::OnButtonUp(x, y);
    showTimer.Stop();
    RewindHistory* history = History(wheel);
    // A release whose press this wedge never had has nothing to end.
    if (!wasPressed) return true;
    if (history == nullptr || Ops(menu) == nullptr) {
        ShowWheel(true);
        return true;
    }
    if (history->IsTimelineShown()) {
        ReleaseOverTimeline();
    } else {
        StepBackOnClick();
    }
    return true;
}

void RewindRegionListener::ReleaseOverTimeline() {
    RewindHistory* history = History(wheel);
    CameraOperations* ops = Ops(menu);
    const int chosen = history->GetScrubIndex();
    const bool hasChosen = chosen >= 0 && chosen < history->GetCount();
    // Copied before HideTimeline, because a thumbnail has a place only while the strip is open.
    const Point2 place = hasChosen ? history->GetEntries()[static_cast<size_t>(chosen)].position : Point2();
    history->HideTimeline(Point2(cursorX, cursorY));
    // A hold released without any move leaves the cursor and the camera where they are; only the
    // strip closes.
    if (dragged && hasChosen) {
        // The cursor lands on the thumbnail of the view it chose, and the wheel comes back there.
        const int px = ToPixel(std::round(place.x));
        const int py = ToPixel(std::round(place.y));
        if (Renderer* r = Rend(menu)) r->SetCursorPosition(px, py);
        menu->OnMouseMove(px, py);
        if (wheel != nullptr && wheel->GetParameters().keepSceneUpright) ops->LevelCamera(kLevelSeconds);
    }
    ShowWheel(true);
    ops->UpdateView();
}

void RewindRegionListener::StepBackOnClick() {
    RewindHistory* history = History(wheel);
    CameraOperations* ops = Ops(menu);
    CameraFrame frame;
    // When there is no view to step back to, the camera stays and steppedBack keeps the false set
    // by the press, but the timeline is still flashed.
    if (history->StepBack() && history->GetCurrentFrame(frame)) {
        const CameraFrame level = LevelRewoundFrame(frame, ops->GetParametersConst().upAxis);
        steppedBack = ops->PlayTransitionShot(TransitionShotParameters{level, 1.0, kTransitionSeconds});
    }
    ShowTimelineNow();
    hideTimer.Start(kHideDelaySeconds, false);
}

void RewindRegionListener::Update() {
    RegionListener::Update();
    // After a click pressed is already false, so the hide timer is what keeps the flashed strip
    // drawn.
    if (!pressed && !hideTimer.IsRunning()) return;
    RewindHistory* history = History(wheel);
    CameraOperations* ops = Ops(menu);
    if (history == nullptr || ops == nullptr) return;
    if (history->IsTimelineShown()) history->DrawTimeline(ops->GetCameraFrame());
    DrawHints();
}

// Relies on Update having checked the history for null. An empty history gets the bottom message
// at most, never the thumbnail hint.
void RewindRegionListener::DrawHints() {
    RewindHistory* history = History(wheel);
    const bool messages = wheel != nullptr && wheel->GetParameters().showMessages;
    if (history->IsEmpty()) {
        if (messages) DrawBottomMessage(menu, emptyMessage);
        return;
    }
    const bool wanted = (wheel != nullptr && wheel->GetParameters().showRewindHint) || IsBigViewKind();
    // The hint goes with the current thumbnail, which has a place only while the strip is open.
    if (hideTimer.IsRunning() || !wanted || !history->IsTimelineShown()) return;
    const int current = history->GetCurrentIndex();
    if (current < 0 || current >= history->GetCount()) return;
    const Point2 at = history->GetEntries()[static_cast<size_t>(current)].position;
    // Above a thumbnail near the bottom edge, below any other.
    const double dy = at.y < kHintOffset ? kHintOffset : -kHintOffset;
    DrawMessageAt(menu, hint, Point2(at.x, at.y + dy));
}

void RewindRegionListener::SetLoaded(bool loaded) {
    RegionListener::SetLoaded(loaded);
    Renderer* r = Rend(menu);
    RetainText(r, kEmptyTextId, emptyMessage, loaded);
    RetainText(r, kHintTextId, hint, loaded);
    // The images are touched only when the state changes, so each retain is matched by one
    // release. Without a renderer loadedImages stays as it was, and a later call can still do the
    // work.
    if (loaded == loadedImages || r == nullptr) return;
    loadedImages = loaded;
    for (const char* name : kTimelineImages) RetainImage(r, ImageIdOfName(name), loaded);
}

}  // namespace Navora
