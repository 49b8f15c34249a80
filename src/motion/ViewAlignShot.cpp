#include "motion/ViewAlignShot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/CameraOperations.h"

namespace Navora {

namespace {

// The first of `candidates` with the largest Dot(candidate, v); `fallback` when none beats -2.
template <std::size_t N>
Vector3 MostAlong(const std::array<Vector3, N>& candidates, const Vector3& v, const Vector3& fallback) {
    double best = -2.0;
    Vector3 chosen = fallback;
    for (const Vector3& c : candidates) {
        const double d = Dot(c, v);
        if (d > best) {
            best = d;
            chosen = c;
        }
    }
    return chosen;
}

Vector3 Lerp(double p, const Vector3& a, const Vector3& b) { return a * (1.0 - p) + b * p; }
double Lerp(double p, double a, double b) { return (1.0 - p) * a + p * b; }

}  // namespace

void ViewAlignShot::Begin(CameraOperations* camera) {
    if (!TakeStartFrame(camera)) {
        return;
    }
    const ApplicationParameters& ap = camera->GetParametersConst();
    const CameraFrame q = startFrame;
    const CameraFrame& s = startFrame;
    endFrame = q;
    CameraFrame& e = endFrame;

    // The model pair, whatever useModelAxes says.
    Vector3 up = Normalized(ap.upAxis);
    Vector3 front = Normalized(ap.frontAxis);
    Vector3 side = Normalized(Cross(front, up));

    Vector3 b;
    if (params.compassMode) {
        const Vector3& c = params.direction;
        b = Normalized(front * c.x + up * c.y + side * c.z);
        up = Normalized(params.up);
        front = Normalized(params.front);
        side = Normalized(Cross(front, up));
    } else {
        const std::array<Vector3, 6> axes = {front, -front, up, -up, side, -side};
        for (std::size_t i = 0; i < axes.size(); ++i) {
            if (params.axisFlags[i]) {
                b += axes[i];
            }
        }
    }
    // Nothing to look from: keep looking the way the camera looks.
    if (Length(Normalized(b)) == 0.0) {
        b = q.eye - q.target;
    }
    noDirection = Length(Normalized(b)) == 0.0;
    const Vector3 toEye = Normalized(b);

    if (!params.upright) {
        // Let the axes follow the camera's roll: turn up onto the axis nearest the camera up.
        const Vector3 g = s.up - Normalized(s.target - s.eye) * 0.0001;
        const Vector3 nearest = MostAlong(std::array<Vector3, 6>{front, -front, side, -side, up, -up}, g, up);
        const Quaternion r = FromTo(up, nearest);
        up = Rotate(r, up);
        side = Rotate(r, side);
        front = Rotate(r, front);
    }

    Vector3 endUp = up;
    const double alongUp = Dot(toEye, up);
    if (1.0 - std::fabs(alongUp) < 0.0001) {
        // A top or bottom view: up is the horizontal axis nearest the former viewing direction.
        const double o = alongUp > 0.0 ? 1.0 : -1.0;
        const Vector3 m = Normalized(Normalized(q.target - q.eye) + q.up * o);
        endUp = MostAlong(std::array<Vector3, 4>{front, -front, side, -side}, m, front) * o;
    } else if (!params.compassMode && std::fabs(1.0 - Dot(Normalized(q.target - q.eye), -toEye)) < 0.0001) {
        // Already looking that way: an up that is one of the axes stays.
        for (const Vector3& axis : {front, -front, up, -up, side, -side}) {
            if (Length(q.up - axis) <= 0.0001) {
                endUp = q.up;
                break;
            }
        }
    }

    double distance = Length(q.target - q.eye);
    if (params.fit && ap.focusRadius > 0.0) {
        // A half angle of 0 has no distance that frames the sphere; the current one stays.
        const double sine = std::sin(std::min(q.halfAngleX, q.halfAngleY) * kDegToRad);
        if (sine > 0.0) {
            distance = ap.focusRadius / sine;
        }
        const double field = std::min(e.fieldWidth, e.fieldHeight);
        if (field > 0.0) {
            const double k = 2.0 * ap.focusRadius / field;
            e.fieldWidth *= k;
            e.fieldHeight *= k;
        }
        e.target = ap.focusCenter;
        e.pivot = e.target;
        startDistance = Length(s.target - s.eye);
        endDistance = distance;
    } else {
        startDistance = endDistance = Length(s.pivot - s.eye);
    }
    e.eye = e.target + toEye * distance;
    e.up = endUp;

    startOrientation = OrientationOf(s.eye, s.target, s.up);
    const Basis3 eb = CameraBasis(e.eye, e.target, e.up);
    const Quaternion oe = Normalized(FromBasis(eb.r0, eb.r1, eb.r2));
    endOrientation = Normalized(Multiply(Multiply(oe, FromAxisAngle(eb.r0, -params.roll * kDegToRad)),
                                         FromAxisAngle(eb.r1, params.heading * kDegToRad)));
}

bool ViewAlignShot::Update(double dt, CameraFrame& frame) {
    if (!begun || noDirection) {
        return false;
    }
    const bool finished = BeginStep(params.duration);
    const CameraFrame& s = startFrame;
    const CameraFrame& e = endFrame;
    const double p = progress;
    const Quaternion turn = Slerp(p, startOrientation, endOrientation);
    const Basis3 o = ToBasis(turn);
    const double distance = Lerp(p, startDistance, endDistance);
    if (params.fit) {
        frame.target = Lerp(p, s.target, e.target);
        frame.eye = frame.target - o.r0 * distance;
        frame.up = o.r1;
        frame.pivot = frame.target;
    } else {
        // Orbit about the (blended) pivot: the start view direction turned by the change of
        // orientation so far.
        frame.pivot = Lerp(p, s.pivot, e.pivot);
        const Quaternion change = Normalized(Multiply(Inverse(startOrientation), turn));
        const Vector3 v = Normalized(Rotate(change, s.target - s.eye));
        frame.eye = frame.pivot - v * distance;
        frame.target = frame.eye + o.r0 * distance;
        frame.up = o.r1;
    }
    frame.halfAngleX = Lerp(p, s.halfAngleX, e.halfAngleX);
    frame.halfAngleY = Lerp(p, s.halfAngleY, e.halfAngleY);
    frame.fieldWidth = Lerp(p, s.fieldWidth, e.fieldWidth);
    frame.fieldHeight = Lerp(p, s.fieldHeight, e.fieldHeight);
    return EndStep(dt, finished);
}

}  // namespace Navora
