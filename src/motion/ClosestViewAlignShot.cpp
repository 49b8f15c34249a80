#include "motion/ClosestViewAlignShot.h"

#include <cmath>

#include "core/CameraOperations.h"
#include "core/Easing.h"

namespace Navora {

namespace {

// The soft pull weight of a distance d (1 - cos) against its span: G(1 - |d / span|) with the
// bump G(x) = exp(-(x - 1)^2 / (2 * 0.5^2)), ramped over 0..0.75. A distance of exactly 0
// pulls fully even for a span of 0, and a span that is not a number does not pull.
double SoftWeight(double d, double span) {
    const double ratio = d == 0.0 ? 0.0 : std::fabs(d / span);
    if (std::isnan(ratio)) {
        return 0.0;
    }
    // x - 1 = -ratio
    return Ramp01(std::exp(-(ratio * ratio) / (2.0 * 0.5 * 0.5)), 0.0, 0.75);
}

double HardWeight(double d, double span) { return d < 0.2 * span ? 1.0 : 0.0; }

}  // namespace

void ClosestViewAlignShot::Begin(CameraOperations* camera) {
    if (camera == nullptr) {
        return;
    }
    const ApplicationParameters& ap = camera->GetParametersConst();
    if (ap.orbitUseOrbitAxes) {
        snapFront = ap.orbitFrontAxis;
        snapUp = ap.orbitUpAxis;
    } else {
        camera->GetFrontAxis(snapFront);
        camera->GetUpAxis(snapUp);
    }
    Normalize(snapFront);
    Normalize(snapUp);
    snapSide = Normalized(Cross(snapFront, snapUp));
    snapUp = Normalized(Cross(snapFront, snapSide));
    snap = SnapDirections::FromBasis(snapFront, snapUp, snapSide);
    begun = true;
}

bool ClosestViewAlignShot::Update(double dt, CameraFrame& frame) {
    if (!begun) {
        return false;
    }
    const Vector3 r = Normalized(frame.target - frame.eye);
    const Vector3 toward = -Normalized(snap.Nearest(r, false));
    const Vector3 a = Normalized(frame.up);
    const Vector3 faceUp = -Normalized(snap.Nearest(a, true));

    const double dv = std::fabs(1.0 - Dot(r, toward));
    const double du = std::fabs(1.0 - Dot(a, faceUp));
    const double tolerance = params.tolerance;
    const double wv = params.soft ? SoftWeight(dv, tolerance) : HardWeight(dv, tolerance);
    const double wu = params.soft ? SoftWeight(du, 4.0 * tolerance) : HardWeight(du, tolerance);

    // The target's offset from the pivot across the view, carried into the new basis.
    const Vector3 m = Normalized(Cross(a, r));
    const Vector3 n = Normalized(Cross(m, r));
    const Vector3 offset = frame.target - frame.pivot;
    const double cm = Dot(m, offset);
    const double cn = Dot(n, offset);

    const Vector3 newUp = frame.up * (1.0 - wu) + faceUp * wu;
    const Vector3 c = Normalized(Cross(newUp, toward));
    const Vector3 nn = Normalized(Cross(c, toward));
    const Vector3 newTarget = frame.pivot + c * cm + nn * cn;

    const double depth = Dot(r, frame.pivot - frame.eye);
    const Vector3 newEye = newTarget - toward * depth;
    const Vector3 direction = r * (1.0 - wv) + toward * wv;
    frame.eye = frame.eye * (1.0 - wv) + newEye * wv;
    frame.target = frame.eye + direction * depth;
    frame.up = newUp;

    if (params.keepUpright && Length(Cross(snapUp, toward)) > 0.0001 && std::fabs(Dot(snapUp, a)) > 0.0001) {
        const Vector3 v = Dot(snapUp, a) > 0.0 ? snapUp : -snapUp;
        const Vector3 w = frame.target - frame.eye;
        frame.up = Normalized(Cross(Cross(w, v), w));
    }
    elapsed += dt;
    return true;
}

}  // namespace Navora
