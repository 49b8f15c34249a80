// Camera: the camera components a segment may set, and the camera they resolve to for a
// viewport. Components inherit one by one: a segment that sets only the position keeps its
// parent's projection, field and the rest.
#pragma once

#include <optional>

#include "platform/scene/SceneVector.h"

namespace navora::platform::scene {

struct CameraComponents {
    std::optional<Vector3> position;
    std::optional<Vector3> target;
    std::optional<Vector3> up;
    std::optional<Point2> field;  // width and height in world units at the target
    std::optional<bool> orthographic;
    std::optional<double> nearLimit;  // fraction of the eye-target distance; 0 or unset: small

    bool Any() const { return position || target || up || field || orthographic || nearLimit; }
    // Each component this record does not set is taken from the parent.
    CameraComponents InheritFrom(const CameraComponents& parent) const;
};

// The camera a segment sees when nothing above it sets one.
CameraComponents DefaultCamera();

// A field fitted to a viewport by enlarging the narrower dimension: (4, 3) in 400 x 400
// becomes (4, 4). Non-positive viewports leave the field as it is.
Point2 FitField(Point2 field, double viewportWidth, double viewportHeight);

// A camera ready to project: an orthonormal basis, the fitted field and the near plane.
struct ResolvedCamera {
    bool valid = false;  // false for non-finite values, eye = target or a non-positive field
    Vector3 eye;
    Vector3 right;
    Vector3 up;
    Vector3 forward;        // unit, from the eye towards the target
    double distance = 0.0;  // eye-target distance
    bool orthographic = false;
    double fieldWidth = 0.0;   // fitted
    double fieldHeight = 0.0;  // fitted
    double nearPlane = 0.0;    // perspective only: geometry nearer than this is clipped
};

// Small near plane of a perspective camera without a near limit, as a fraction of the
// eye-target distance.
inline constexpr double kDefaultNearFraction = 0.001;

// Resolves the components (all set, e.g. by InheritFrom(DefaultCamera())) for a viewport in
// pixels. An up vector parallel to the view direction is replaced by a perpendicular one.
ResolvedCamera ResolveCamera(const CameraComponents& camera, double viewportWidth,
                             double viewportHeight);

}  // namespace navora::platform::scene
