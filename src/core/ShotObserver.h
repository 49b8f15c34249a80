// ShotObserver: told once when the observed shot ends.
#pragma once

#include "core/CameraFrame.h"

namespace Navora {

class Shot;

// Registered with CameraOperations::SetShotObserver while a shot runs; told once, then
// forgotten. CameraOperations never deletes it.
class ShotObserver {
public:
    virtual ~ShotObserver() = default;
    // The running shot ends, normally or because another shot or StopShot ended it; `frame`
    // is the cached camera frame.
    virtual void OnShotFinished(Shot* shot, CameraFrame& frame) = 0;
};

}  // namespace Navora
