// FlyOperation: walks through the scene steered by the cursor's offset from its start point.
//
// A cursor above the start point (smaller y) walks forward, below it backward; to the right it
// turns right, to the left left. Within cursorWrapMargin pixels of the start (the dead zone)
// nothing moves; beyond it the speed grows smoothly over the next flyRamp of the view and
// linearly after that. Speeds are per second: every tick moves by its elapsed time, so the
// walk does not depend on the frame rate. The Up and Down arrows raise and lower the eye by the
// tick's walk step, or by flyMinStep per tick while the walk stands still.
//
// While the cursor wraps around the view edges the positions reported keep counting whole view
// sizes; each time the cursor comes back over the start point (modulo the view size) the wrap
// offsets take up those whole views, so that the cursor steers from where it is seen.
#pragma once

#include <cstdint>

#include "core/CameraFrame.h"
#include "core/Operation.h"

namespace Navora {

class FlyOperation : public Operation {
public:
    void Begin(int x, int y, CameraOperations* camera) override;
    void Apply(double dt, CameraFrame& frame) override;

    // Where the cursor lies beyond the dead zone, after the wrap offsets are taken off.
    virtual bool IsForward() const;
    virtual bool IsBackward() const;
    virtual bool IsRight() const;
    virtual bool IsLeft() const;
    // The fast-walk flag, one for all fly operations of the process (false at start). It
    // outlives every operation and only selects the walk tool's cursor shapes.
    virtual bool IsFastMode() const;
    virtual void SetFastMode(bool on);

    // The cursor lies within cursorWrapMargin pixels of the start point in both directions,
    // both taken modulo the view size. True for a view without pixels.
    bool InDeadZone() const;
    // Called with InDeadZone() every tick: on entering the dead zone the wrap offsets take up
    // the whole views the cursor has travelled; inDeadZone := entering.
    void UpdateWrapOffset(bool entering);
    // The walk cursor for the cursor's position and the fast-walk flag (ids 6..22).
    int WalkCursorId() const;

    int32_t WrapOffsetX() const { return wrapOffsetX; }
    int32_t WrapOffsetY() const { return wrapOffsetY; }
    bool WasInDeadZone() const { return inDeadZone; }

protected:
    CameraFrame startFrame;
    int32_t wrapOffsetX = 0;  // pixels: whole view widths the cursor has wrapped by
    int32_t wrapOffsetY = 0;  // pixels: whole view heights
    bool inDeadZone = true;   // the dead-zone state of the previous tick

private:
    // The cursor's offset from the start with the wrap offsets taken off, in 64 bits.
    int64_t OffsetX() const;
    int64_t OffsetY() const;

    static bool fastMode;
};

}  // namespace Navora
