// The rewind wedge of the navigation wheel. A click steps one view back through the camera
// history with a half-second transition and flashes the timeline for half a second; holding the
// wedge for a quarter second (or dragging it more than 3 pixels) opens the timeline under the
// press, and dragging then scrubs through the recorded views with the camera blended between
// them; the release keeps the view under the bracket, puts the cursor on its thumbnail and
// levels the camera when the scene is kept upright.
//
//   RewindRegionListener rewind(&menu, &wheel);   // the wheel makes one per rewind region
//   rewind.SetLoaded(true);                       // the timeline's images and both hints
//   rewind.OnButtonDown(x, y);                    // view pixels, origin bottom left
//   ... rewind.OnMouseMove(x, y); rewind.Update(); ...   // scrubbing, one Update per frame
//   rewind.OnButtonUp(x, y);
#pragma once

#include "core/Vector3.h"
#include "motion/IntervalTimer.h"
#include "wheel/RegionListener.h"

namespace Navora {

class DynamicIcon2D;

class RewindRegionListener : public RegionListener {
public:
    static constexpr double kShowDelaySeconds = 0.25;
    static constexpr double kHideDelaySeconds = 0.5;
    static constexpr double kTransitionSeconds = 0.5;
    static constexpr double kLevelSeconds = 0.5;
    // A press moved further than this on either axis opens the timeline before the delay.
    static constexpr int kDragThreshold = 3;
    // The scrub hint sits this far above (near the bottom) or below the current thumbnail.
    static constexpr double kHintOffset = 76.0;
    static constexpr int kEmptyTextId = 33;
    static constexpr int kHintTextId = 52;

    RewindRegionListener(TrackMenu* menu, Helmring* wheel);
    ~RewindRegionListener() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    void Update() override;
    void SetLoaded(bool loaded) override;

    bool IsShowTimerRunning() const { return showTimer.IsRunning(); }
    bool IsHideTimerRunning() const { return hideTimer.IsRunning(); }
    // The last click stepped back and played the transition.
    bool SteppedBack() const { return steppedBack; }
    // The retained text icons (null while unloaded).
    DynamicIcon2D* EmptyMessage() const { return emptyMessage; }
    DynamicIcon2D* Hint() const { return hint; }

    // Opens the timeline after a hold.
    class ShowTimelineTimer : public IntervalTimer {
    public:
        explicit ShowTimelineTimer(RewindRegionListener* l) : listener(l) {}
        void OnTimer() override { listener->ShowTimelineNow(); }
        RewindRegionListener* listener;  // not owned
    };
    // Closes the timeline a click flashed.
    class HideTimelineTimer : public IntervalTimer {
    public:
        explicit HideTimelineTimer(RewindRegionListener* l) : listener(l) {}
        void OnTimer() override { listener->HideTimelineNow(); }
        RewindRegionListener* listener;  // not owned
    };

protected:
    // Renders the missing thumbnails and opens the timeline at the press, unless it is open.
    void ShowTimelineNow();
    // The hide timer's action: closes the timeline and brings the wheel back.
    void HideTimelineNow();
    // The release over the open timeline: the view under the bracket stays.
    void ReleaseOverTimeline();
    // The release of a click: one view back, played as a transition, and the timeline flashed.
    void StepBackOnClick();
    void DrawHints();

    ShowTimelineTimer showTimer{this};
    HideTimelineTimer hideTimer{this};
    bool steppedBack = false;
    bool loadedImages = false;
    DynamicIcon2D* emptyMessage = nullptr;  // text 33, retained while loaded
    DynamicIcon2D* hint = nullptr;          // text 52, retained while loaded
};

}  // namespace Navora
