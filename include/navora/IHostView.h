// IHostView: the host's view object, which the host implements and passes to
// INavoraEngine::Attach. The library reads and writes the view's camera through it, asks it
// for its window, the scene's bounds and the home camera, and tells it about busy periods,
// the near limit and the navigation wheel.
//
//   class MyView : public IHostView {
//       void GetCamera(Q3DCamera* camera) override { *camera = camera_; }
//       void SetCamera(const Q3DCamera* camera) override { camera_ = *camera; Redraw(); }
//       int GetWindow(NavoraWindow** window) override { *window = &window_; return 0; }
//       ...
//   };
//
// The host keeps ownership of the object; the library never deletes it, hence the protected
// destructor. Every call comes from the host's UI thread. The operations are in slot order;
// slot 8 is kept free and never called.
#pragma once

#include <cstdint>

#include "navora/Export.h"

class Q3DCamera;

namespace navora::platform::system {
class Window;
}

// The view window the host gives out: the platform layer's window object, declared here only,
// so this header needs nothing outside include/navora/ (a host that makes windows includes
// platform/system/Window.h from the platform layer's headers).
using NavoraWindow = navora::platform::system::Window;

class NAVORA_API IHostView {
public:
    // 0: fills `camera` with the view's current camera.
    virtual void GetCamera(Q3DCamera* camera) = 0;
    // 1: the view's camera becomes `camera`.
    virtual void SetCamera(const Q3DCamera* camera) = 0;
    // 2: the end of every engine Update; `full` when the whole view was redrawn, `hostArg` as
    // the host passed it to Update.
    virtual void EndFrame(bool full, int hostArg) = 0;
    // 3: fills `window` with the view window (not owned by the caller), or null. The result
    // is the host's own status; the library looks only at the window.
    virtual int GetWindow(NavoraWindow** window) = 0;
    // 4: key of a scene segment through which thumbnails may be rendered and which the
    // renderer may delete when it detaches; -1 when there is none.
    virtual int32_t GetThumbnailSegment() = 0;
    // 5: with `pivotSphere` false the whole scene's bounding sphere, with it true the sphere
    // the pivot is placed on. Status 0 and *found true when a sphere was given.
    virtual int GetBounds(bool pivotSphere, float (*center)[3], float* radius, bool* found) = 0;
    // 6: fills `camera` with the document's home camera.
    virtual void GetHomeCamera(Q3DCamera* camera) = 0;
    // 7: stores a new home camera.
    virtual void SetHomeCamera(const Q3DCamera* camera) = 0;
    // 8: not called.
    virtual void Reserved8() {}
    // 9: true while a shot plays or a cube or wheel drag runs, false afterwards.
    virtual void SetBusy(bool busy) = 0;
    // 10: the view's mode; the library compares it with 1 and 2.
    virtual int GetViewMode() = 0;
    // 11: whether to redraw the widget segment in quick mode.
    virtual void SetQuickMoves(bool quick) = 0;
    // 12: true when a camera write was stopped or moved at the minimum distance to the
    // target, false for a write that was not.
    virtual void OnNearLimit(bool atLimit) = 0;
    // 13: whether shots keep a larger minimum distance (and thumbnails are framed
    // differently).
    virtual bool UsesLargeNearLimit() = 0;
    // 14: with slot 13, how thumbnails are framed.
    virtual bool UsesBoundsForThumbnails() = 0;
    // 15-16: the navigation wheel changed its kind; it closed.
    virtual void OnHelmringKindChanged() = 0;
    virtual void OnHelmringClosed() = 0;
    // 17: selects how the overlay viewport is set.
    virtual bool UsesScreenRange() = 0;
    // 18: the wheel was shown (`hidden` false) or hidden.
    virtual void OnHelmringShown(bool hidden) = 0;

protected:
    IHostView() = default;
    IHostView(const IHostView&) = default;
    IHostView& operator=(const IHostView&) = default;
    ~IHostView() = default;
};
