/*
 * Merges camera settings down the segment tree and turns the result into a view basis, a fitted
 * field and a near plane. Inheritance works on optional components, so gaps survive until
 * ResolveCamera fills them from DefaultCamera. ResolveCamera then checks the values, builds the
 * basis and fits the field to the viewport. A camera it cannot use comes back with `valid` false,
 * which callers must test before using the rest.
 */
#include "platform/scene/Camera.h"

#include <algorithm>
#include <cmath>

namespace navora::platform::scene {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

CameraComponents CameraComponents::InheritFrom(const CameraComponents& parent) const {
    CameraComponents out = parent;
    if (position)
        out.position = position;
    if (target)
        out.target = target;
    if (up)
        out.up = up;
    if (field)
        out.field = field;
    if (orthographic)
        out.orthographic = orthographic;
    if (nearLimit)
        out.nearLimit = nearLimit;
    return out;
}

CameraComponents DefaultCamera() {
    CameraComponents c;
    c.position = Vector3(0.0, 0.0, -5.0);
    c.target = Vector3(0.0, 0.0, 0.0);
    c.up = Vector3(0.0, 1.0, 0.0);
    c.field = Point2(2.0, 2.0);
    c.orthographic = true;
    c.nearLimit = 0.0;
    return c;
}

Point2 FitField(Point2 field, double viewportWidth, double viewportHeight) {
    // The negated comparisons also catch NaN, for which a plain "<= 0" would be false.
    if (!(viewportWidth > 0.0) || !(viewportHeight > 0.0) || !(field.x > 0.0) || !(field.y > 0.0)) {
        return field;
    }
    const double viewAspect = viewportWidth / viewportHeight;
    // A (2, 2) field in 800 x 400 has ratio 1 against 2, so the width grows to 4.
    if (field.x / field.y < viewAspect) {
        field.x = field.y * viewAspect;
    } else {
        field.y = field.x / viewAspect;
    }
    return field;
}

ResolvedCamera ResolveCamera(const CameraComponents& camera, double viewportWidth,
                             double viewportHeight) {
    ResolvedCamera r;
    const CameraComponents full = DefaultCamera();
    const Vector3 eye = camera.position.value_or(*full.position);
    const Vector3 target = camera.target.value_or(*full.target);
    Vector3 up = camera.up.value_or(*full.up);
    const Point2 field = camera.field.value_or(*full.field);
    if (!Finite(eye) || !Finite(target) || !Finite(up) || !std::isfinite(field.x) ||
        !std::isfinite(field.y) || !(field.x > 0.0) || !(field.y > 0.0)) {
        return r;
    }
    Vector3 forward = target - eye;
    const double distance = Length(forward);
    // Written so that a NaN distance is refused too; the division below needs a length above zero.
    if (!(distance > 1e-12))
        return r;
    forward = forward * (1.0 / distance);
    Vector3 right = Cross(forward, up);
    // The limit scales with the length of `up`, so a long vector almost parallel to the view is
    // caught as well.
    if (Length(right) < 1e-9 * std::max(1.0, Length(up))) {
        // Up along the view direction: any perpendicular will do.
        const Vector3 helper =
            std::fabs(forward.y) < 0.9 ? Vector3(0.0, 1.0, 0.0) : Vector3(1.0, 0.0, 0.0);
        right = Cross(forward, helper);
    }
    // `right` must have unit length before the next cross product, or `up` would not have it.
    right = right * (1.0 / Length(right));
    up = Cross(right, forward);

    r.eye = eye;
    r.forward = forward;
    r.right = right;
    r.up = up;
    r.distance = distance;
    r.orthographic = camera.orthographic.value_or(*full.orthographic);
    const Point2 fitted = FitField(field, viewportWidth, viewportHeight);
    r.fieldWidth = fitted.x;
    r.fieldHeight = fitted.y;
    const double limit = camera.nearLimit.value_or(0.0);
    // The cap keeps the near plane in front of the target. Without a limit, a distance of 5 gives
    // 0.005.
    const double fraction =
        std::isfinite(limit) && limit > 0.0 ? std::min(limit, 0.999) : kDefaultNearFraction;
    r.nearPlane = fraction * distance;
    r.valid = true;
    return r;
}

}  // namespace navora::platform::scene
