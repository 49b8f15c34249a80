// RewindHistory: the camera history. Everything that moves the camera tells it the frame
// before a change (BeginChange) and after it (EndChange). It keeps no entries: it holds the
// pending frame and the timeline flag, which is what the camera movers call on.
#pragma once

#include <cstdint>

#include "core/CameraFrame.h"

namespace Navora {

class CameraOperations;
class Renderer;

class RewindHistory {
public:
    RewindHistory() = default;
    RewindHistory(const RewindHistory&) = delete;
    RewindHistory& operator=(const RewindHistory&) = delete;

    void SetCameraOperations(CameraOperations* ops) { camera = ops; }
    void SetRenderer(Renderer* r) { renderer = r; }
    void SetViewSize(int width, int height) {
        viewWidth = width;
        viewHeight = height;
    }

    // The frame before a change; ignored while the timeline is shown.
    void BeginChange(const CameraFrame& frame);
    // The frame after a change; ignored while the timeline is shown.
    void EndChange(const CameraFrame& frame);
    bool IsTimelineShown() const { return timelineShown; }
    // One entry back; false when there is none to go back to (the history keeps no entries).
    bool StepBack();
    // The current entry's view; false when there is none.
    bool GetCurrentFrame(CameraFrame& out) const;
    bool IsEmpty() const { return true; }
    // The last frame passed to BeginChange.
    const CameraFrame& GetPendingFrame() const { return pendingFrame; }

protected:
    bool timelineShown = false;
    CameraFrame pendingFrame;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
};

}  // namespace Navora
