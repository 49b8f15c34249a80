// ViewRay: the ray through a view pixel, for picking in the scene.
#pragma once

#include "core/CameraFrame.h"
#include "core/Vector3.h"

namespace Navora {

// The ray through pixel (x, y) of a view of viewWidth x viewHeight pixels (origin bottom left).
// Orthographic: origin on the view plane at the eye, direction target - eye. Perspective:
// origin the eye, direction through the pixel with the length of target - eye. A view side of
// 0 pixels or less counts as the view centre on that side.
void ViewRay(int x, int y, int viewWidth, int viewHeight, const CameraFrame& frame, Vector3& origin,
             Vector3& direction);

}  // namespace Navora
