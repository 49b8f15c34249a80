// CameraOperations: view geometry — bringing the pivot into view, levelling the camera,
// switching to perspective and whether the scene is outside the view.
#include <array>
#include <cmath>

#include "core/CameraOperations.h"

namespace Navora {

namespace {

// A plane through `point` whose unit `normal` points into the view volume.
struct Plane {
    Vector3 point;
    Vector3 normal;
};

}  // namespace

bool CameraOperations::BringPivotIntoView() {
    CameraFrame f;
    GetCamera(f);
    const Vector3 s = f.pivot - f.eye;
    Vector3 r = f.target - f.eye;
    Vector3 p = Cross(f.up, r);
    Vector3 q = Cross(r, p);
    Normalize(p);
    Normalize(q);
    Normalize(r);

    const double h = Dot(s, p);  // sideways offset
    const double v = Dot(s, q);  // vertical offset
    const double d = Dot(s, r);  // depth
    double halfW = 0.0;
    double halfH = 0.0;
    if (f.projection == kOrthographic) {
        halfW = f.fieldWidth / 2.0;
        halfH = f.fieldHeight / 2.0;
    } else {
        halfW = std::tan(f.halfAngleX * kDegToRad) * d;
        halfH = std::tan(f.halfAngleY * kDegToRad) * d;
    }
    if (std::fabs(h) <= halfW && std::fabs(v) <= halfH && d > 0.0) {
        return false;
    }

    f.pivot = f.eye + r * std::fabs(d);
    const Vector3 g = parameters.focusCenter;
    const Vector3 m = g - f.pivot;
    const Vector3 l = g - f.eye;
    if (Dot(r, l) * Dot(r, m) < 0.0) {
        f.target = f.eye + r * Length(l);
    } else {
        f.target = f.pivot + r * Length(m);
    }
    SetCamera(f);
    GetCamera(cachedFrame);
    return true;
}

bool CameraOperations::LevelCamera(double seconds) {
    CameraFrame f;
    GetCamera(f);
    const Vector3 u = Normalized(parameters.upAxis);
    const Vector3 w = Normalized(f.target - f.eye);
    const Vector3 n = Normalized(f.up);
    const double a = Dot(u, n);
    const double b = Dot(u, w);
    constexpr double kEps = 0.0001;
    // Already level, rolled by 90 degrees, or looking straight along the up axis.
    if (1.0 - std::fabs(a) <= kEps || std::fabs(a) <= kEps || 1.0 - std::fabs(b) <= kEps ||
        std::fabs(b) <= kEps) {
        return false;
    }
    f.up = Cross(Cross(w, u), w);
    if (a < 0.0) {
        f.up = -f.up;  // an upside-down camera stays upside down
    }
    PlayTransitionShot(TransitionShotParameters{.view = f, .easeSpan = 1.0, .duration = seconds});
    return true;
}

bool CameraOperations::SwitchToPerspective() {
    CameraFrame f;
    GetCamera(f);
    if (f.projection == kPerspective && !f.orthoOnAligned) {
        return true;
    }
    if (!parameters.allowPerspectiveSwitch) {
        return false;
    }
    if (parameters.animateProjection) {
        f.projectionBlend = 0.9999;
    }
    f.projection = kPerspective;
    f.orthoOnAligned = false;
    SetCamera(f);
    return true;
}

bool CameraOperations::IsSceneOutsideView(const CameraFrame& frame) const {
    constexpr double kNear = 0.001;
    const Vector3 w = Normalized(frame.eye - frame.target);  // backwards
    const Vector3 x = Normalized(Cross(frame.up, w));        // right
    const Vector3 y = Normalized(Cross(w, x));               // up
    const Vector3 n = frame.eye - w * kNear;                 // the near point
    const Vector3 forward = -w;

    std::array<Plane, 5> planes;
    planes[0] = {n, forward};
    if (frame.projection == kOrthographic) {
        const double halfW = frame.fieldWidth / 2.0;
        const double halfH = frame.fieldHeight / 2.0;
        planes[1] = {n + y * halfH, -y};
        planes[2] = {n - y * halfH, y};
        planes[3] = {n - x * halfW, x};
        planes[4] = {n + x * halfW, -x};
    } else {
        const double halfW = kNear * std::tan(frame.halfAngleX * kDegToRad);
        const double halfH = kNear * std::tan(frame.halfAngleY * kDegToRad);
        // Each side plane holds the eye and one edge of the near rectangle; the cross product
        // of the direction to the edge's middle and the edge direction points inwards.
        const Vector3 top = Normalized(n + y * halfH - frame.eye);
        const Vector3 bottom = Normalized(n - y * halfH - frame.eye);
        const Vector3 right = Normalized(n + x * halfW - frame.eye);
        const Vector3 left = Normalized(n - x * halfW - frame.eye);
        planes[1] = {frame.eye, Normalized(Cross(top, x))};
        planes[2] = {frame.eye, Normalized(Cross(x, bottom))};
        planes[3] = {frame.eye, Normalized(Cross(y, right))};
        planes[4] = {frame.eye, Normalized(Cross(left, y))};
    }

    for (const Plane& plane : planes) {
        const double distance = Dot(plane.normal, parameters.sceneCenter - plane.point);
        if (distance < 0.0 && -distance > parameters.sceneRadius) {
            return true;
        }
    }
    return false;
}

}  // namespace Navora
