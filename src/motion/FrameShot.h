// FrameShot: the base of the shots that animate away from the camera they start on, and the
// small helpers the shots share.
//
// Sections: [anchor] [ratios] [FrameShot]
#pragma once

#include <cmath>
#include <cstdint>

#include "core/CameraFrame.h"
#include "core/Shot.h"
#include "core/ShotParameters.h"

namespace Navora {

// [anchor] The offset of an anchor (0 -> 0, 1 -> 0.5, 2 -> 1) into `offset`; false for any
// other value, which ends the shot without moving the camera.
inline bool AnchorOffset(int32_t anchor, double& offset) {
    switch (anchor) {
        case kAnchorStart:
            offset = 0.0;
            return true;
        case kAnchorCentre:
            offset = 0.5;
            return true;
        case kAnchorEnd:
            offset = 1.0;
            return true;
        default:
            return false;
    }
}

// [ratios] length / startLength, or 1 when the start length is 0 (a degenerate start view
// whose field then keeps its size instead of becoming not a number).
inline double LengthRatio(double length, double startLength) {
    return startLength > 0.0 ? length / startLength : 1.0;
}

// The ease span of a record, with 1 (ease over the whole duration) standing in for a span
// that is not a number.
inline double UsableEaseSpan(double easeSpan) { return std::isnan(easeSpan) ? 1.0 : easeSpan; }

// [FrameShot]
class FrameShot : public Shot {
public:
    // startFrame := the cached frame of `camera`; a null camera leaves the shot untouched.
    void Begin(CameraOperations* camera) override;

protected:
    explicit FrameShot(ShotKind kind) : Shot(kind) {}

    // Takes the start frame; false (nothing taken) for a null camera.
    bool TakeStartFrame(CameraOperations* camera);

    CameraFrame startFrame;
    // Begin has taken the start frame. A shot that was never begun ends on its first Update
    // without writing the frame.
    bool begun = false;
};

}  // namespace Navora
