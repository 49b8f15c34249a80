/*
 * Turns a view pixel into a picking ray, shifting the view axis along unit right and up vectors by
 * the pixel's fraction from the view centre.
 */
#include "core/ViewRay.h"

#include <cmath>

namespace Navora {

void ViewRay(int x, int y, int viewWidth, int viewHeight, const CameraFrame& frame, Vector3& origin,
             Vector3& direction) {
    const Vector3 d = frame.target - frame.eye;
    const Vector3 r = Cross(d, frame.up);
    const Vector3 u = Cross(r, d);
    // With viewWidth 200, x = 150 gives 0.25; the perspective branch doubles it, so the ray leans
    // by half of tan(halfAngleX).
    const double fx = viewWidth > 0 ? static_cast<double>(x) / viewWidth - 0.5 : 0.0;
    const double fy = viewHeight > 0 ? static_cast<double>(y) / viewHeight - 0.5 : 0.0;

    if (frame.projection == kOrthographic) {
        origin = frame.eye + Normalized(r) * (frame.fieldWidth * fx) + Normalized(u) * (frame.fieldHeight * fy);
        direction = d;
        return;
    }
    const double length = Length(d);
    origin = frame.eye;
    direction = Normalized(Normalized(d) + Normalized(r) * (std::tan(frame.halfAngleX * kDegToRad) * 2.0 * fx) +
                           Normalized(u) * (std::tan(frame.halfAngleY * kDegToRad) * 2.0 * fy)) *
                length;
}

}  // namespace Navora
