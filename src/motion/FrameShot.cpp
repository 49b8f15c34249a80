/*
 * Takes the camera's cached frame into startFrame and marks the shot begun; a null camera changes
 * neither.
 */
#include "motion/FrameShot.h"

#include "core/CameraOperations.h"

namespace Navora {

void FrameShot::Begin(CameraOperations* camera) { TakeStartFrame(camera); }

bool FrameShot::TakeStartFrame(CameraOperations* camera) {
    if (camera == nullptr) {
        return false;
    }
    startFrame = camera->GetCameraFrame();
    begun = true;
    return true;
}

}  // namespace Navora
