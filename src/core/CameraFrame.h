// CameraFrame: what the library keeps of a camera.
#pragma once

#include <cstdint>

#include "core/Vector3.h"

namespace Navora {

// Projection values of CameraFrame::projection.
inline constexpr uint32_t kPerspective = 0;
inline constexpr uint32_t kOrthographic = 1;

struct CameraFrame {
    Vector3 eye;     // camera position
    Vector3 target;  // point looked at; target - eye is the viewing direction
    Vector3 up;      // up direction, not necessarily unit or orthogonal to the view
    Vector3 pivot;   // centre of rotation for orbiting (kept beside the host camera)
    double halfAngleX = 0.0;   // degrees
    double halfAngleY = 0.0;   // degrees
    double fieldWidth = 0.0;   // world units at the target
    double fieldHeight = 0.0;  // world units at the target
    uint32_t projection = kPerspective;  // 0 perspective, 1 orthographic
    bool orthoOnAligned = false;  // Tick switches to orthographic when aligned with a model axis
    double projectionBlend = 0.0;  // 0 fully perspective .. 1 fully orthographic
};

}  // namespace Navora
