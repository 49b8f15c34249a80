// Rotation: the library's one rotation sense, shared by the camera operations and the shots.
//
// RotateAbout turns clockwise as seen from the tip of the axis (by -angle in the right-hand
// sense); SignedAngle is its inverse: RotateAbout(from, axis, SignedAngle(from, to, axis))
// points along `to`.
//
//   RotateAbout({1, 0, 0}, {0, 0, 1}, 90 * kDegToRad)   // (0, -1, 0)
//   SignedAngle({1, 0, 0}, {0, -1, 0}, {0, 0, 1})       // +pi/2
#pragma once

#include "core/Vector3.h"

namespace Navora {

// v turned about `axis` by `angle` radians, clockwise seen from the axis tip. The axis is used
// as given (callers pass unit axes); a zero axis leaves v unchanged.
Vector3 RotateAbout(const Vector3& v, const Vector3& axis, double angle);

// Radians: the angle that turns `from` about `axis` (RotateAbout's sense) to point along `to`.
// Parallel vectors give 0, opposite ones (and a zero `from` or `to`) give pi; only the side of
// `axis` matters, not its length.
double SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

}  // namespace Navora
