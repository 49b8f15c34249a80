// CameraOperationObserver: told when camera operations start, tick and end.
#pragma once

#include "core/CameraFrame.h"

namespace Navora {

// Registered with CameraOperations (not owned by it) and called in registration order.
class CameraOperationObserver {
public:
    virtual ~CameraOperationObserver() = default;
    // An operation of kind `index` began on `frame` (the camera as read at the start).
    virtual void OnOperationStarted(int index, const CameraFrame& frame) = 0;
    // The operation of kind `index` was applied with `elapsed` seconds; `frame` is the result.
    virtual void OnOperationTicked(int index, double elapsed, const CameraFrame& frame) = 0;
    // The operation of kind `index` ended.
    virtual void OnOperationEnded(int index) = 0;
};

}  // namespace Navora
