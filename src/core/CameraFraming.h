// CameraFraming: pure functions that compute a new camera frame from an old one, for the
// camera commands that frame a sphere and level the view. They move nothing themselves; the
// callers play the result as a transition.
//
//   std::optional<CameraFrame> f = FitSphere(camera.GetCameraFrame(), center, radius);
//   if (f) camera.PlayTransitionShot(TransitionShotParameters{*f, 1.0, 0.5});
//   CameraFrame level = LevelFrame(camera.GetCameraFrame(), parameters.upAxis);
#pragma once

#include <optional>

#include "core/CameraFrame.h"
#include "core/Vector3.h"

namespace Navora {

// A view whose direction d and up axis u have 1 − |d·u| at or below this counts as vertical:
// it has no horizontal direction, so LevelFrame looks along the old up vector instead.
inline constexpr double kLevelVerticalThreshold = 0.0001;

// The frame that shows the sphere: the eye on the current line of sight (from the target back
// to the eye) at radius / sin(a) from the centre, a the narrower half field angle, so that the
// sphere touches the narrower edges; target and pivot at the centre; both field sizes scaled so
// that the narrower one spans the diameter (left alone when the narrower one is not positive);
// up unchanged. Empty for a centre that is not finite, a radius that is not a positive finite
// number, or a field angle whose sine is not positive.
std::optional<CameraFrame> FitSphere(const CameraFrame& frame, Vector3 center, double radius);

// The level frame: up := the unit up axis; the target turned about the eye into the horizontal
// plane through the eye, at the same distance (along the old up vector when the view is
// vertical, see kLevelVerticalThreshold). Eye and pivot are kept.
CameraFrame LevelFrame(const CameraFrame& frame, Vector3 upAxis);

}  // namespace Navora
