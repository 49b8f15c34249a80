// RotateAbout and SignedAngle: the library's one rotation sense for every operation and shot.
#pragma once

#include "core/Vector3.h"

namespace Navora {

// v turned about `axis` by angleRad radians clockwise as seen from the tip of the axis (by
// -angleRad in the right-hand sense); pass a unit axis (a zero axis leaves v unchanged).
// Example: (1, 0, 0) about (0, 0, 1) by +90 degrees gives (0, -1, 0).
Vector3 RotateAbout(const Vector3& v, const Vector3& axis, double angleRad);

// The angle in radians for which RotateAbout(from, axis, angle) points along `to`, in
// (-pi, pi]; `axis` only chooses the sense. Parallel vectors give 0, opposite ones pi.
double SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

}  // namespace Navora
