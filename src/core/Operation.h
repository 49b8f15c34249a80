// Operation: the base of the camera operations that turn a cursor drag into camera motion.
//
// Only CameraOperations creates, drives and deletes operations. One drag runs:
//   Begin(x, y, camera)                      inside BeginOperation
//   per tick: SetCursor / SetKey (any number), then Apply(dt, frame), then CommitCursor
//   deletion                                 inside EndOperation
// An operation never talks to the host: it rewrites the frame it is handed and reads the
// parameters through camera->GetParametersConst().
#pragma once

#include <cstdint>

#include "core/CameraFrame.h"

namespace Navora {

class CameraOperations;

// Index of an operation in the ten slots of CameraOperations.
enum OperationKind : int {
    kPanOperation = 0,
    kOrbitOperation = 1,
    kLookOperation = 2,
    kFlyOperation = 3,
    kDollyOperation = 4,
    kZoomOperation = 5,
    kZoom2DOperation = 6,
    kHeightOperation = 7,
    kSlideOperation = 8,
    kRollOperation = 9,
    kOperationSlotCount = 10,
    kAllOperations = 11,  // "every slot" / "any slot" where a call accepts it; no operation has it
};

// Key indices an operation reacts to (SetKey, CameraOperations::SetOperationKey).
inline constexpr int kOperationUpKey = 3;    // the Up arrow
inline constexpr int kOperationDownKey = 4;  // the Down arrow

// A cursor position in view pixels: x grows to the right, y downwards.
struct CursorPosition {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

class Operation {
public:
    Operation() = default;
    virtual ~Operation() = default;
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // cursor, startCursor and lastCursor := (x, y); camera := camera (not owned). Subclasses
    // call this first, then take their snapshot (usually camera->GetCameraFrame()).
    virtual void Begin(int x, int y, CameraOperations* camera);
    // Rewrites `frame` for the current cursor; dt is the tick's elapsed time in seconds.
    virtual void Apply(double dt, CameraFrame& frame) = 0;

    // cursor := (x, y).
    void SetCursor(int x, int y) { cursor = {x, y}; }
    // Key 3 sets upKeyDown, key 4 downKeyDown; other keys are ignored.
    void SetKey(int key, bool down);
    // lastCursor := cursor (once per tick, after Apply).
    void CommitCursor() { lastCursor = cursor; }
    // fx := dx / viewWidth, fy := dy / viewHeight. Both 0 without a camera or for a view
    // side of 0 pixels or less.
    void ToViewFraction(int dx, int dy, double& fx, double& fy) const;

    const CursorPosition& Cursor() const { return cursor; }
    const CursorPosition& StartCursor() const { return startCursor; }
    const CursorPosition& LastCursor() const { return lastCursor; }
    bool UpKeyDown() const { return upKeyDown; }
    bool DownKeyDown() const { return downKeyDown; }
    CameraOperations* Camera() const { return camera; }

protected:
    CursorPosition cursor;       // current cursor position
    CursorPosition startCursor;  // cursor position at Begin
    CursorPosition lastCursor;   // cursor position at the end of the previous tick
    bool upKeyDown = false;
    bool downKeyDown = false;
    CameraOperations* camera = nullptr;  // not owned; the object that owns this operation
};

}  // namespace Navora
