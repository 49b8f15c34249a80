// OrbitOperation: the 26 standard directions and the magnetic snapping response.
#include <cmath>

#include "core/CameraOperations.h"
#include "motion/OrbitOperation.h"

namespace Navora {

// In axis coordinates (front, up, side): the six faces (-/+ on each axis in turn), the twelve
// edges (each pair of consecutive axes at every sign combination) and the eight corners (front
// varying slowest), then turned into world directions.
void OrbitOperation::BuildSnapDirections() {
    const ApplicationParameters& p = camera->GetParametersConst();
    std::array<Vector3, kSnapDirectionCount> local{};
    int n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (const double sign : {-1.0, 1.0}) {
            double c[3] = {0.0, 0.0, 0.0};
            c[axis] = sign;
            local[n++] = {c[0], c[1], c[2]};
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (const double a : {-1.0, 1.0}) {
            for (const double b : {-1.0, 1.0}) {
                double c[3] = {0.0, 0.0, 0.0};
                c[j] = a;
                c[(j + 1) % 3] = b;
                local[n++] = {c[0], c[1], c[2]};
            }
        }
    }
    for (const double x : {-1.0, 1.0}) {
        for (const double y : {-1.0, 1.0}) {
            for (const double z : {-1.0, 1.0}) {
                local[n++] = {x, y, z};
            }
        }
    }

    // Note the model pair goes with useModelAxes here, the reverse of GetUpAxis/GetFrontAxis.
    const Vector3 front = Normalized(p.useModelAxes ? p.defaultFrontAxis : p.frontAxis);
    const Vector3 up = Normalized(p.useModelAxes ? p.defaultUpAxis : p.upAxis);
    const Vector3 side = Normalized(Cross(front, up));
    for (int i = 0; i < kSnapDirectionCount; ++i) {
        snapDirections[i] = front * local[i].x + up * local[i].y + side * local[i].z;
    }
}

Vector3 OrbitOperation::NearestSnap(const Vector3& v, bool facesOnly) const {
    const int count = facesOnly ? kSnapFaceCount : kSnapDirectionCount;
    int best = 0;
    double bestDot = Dot(-Normalized(snapDirections[0]), v);
    for (int i = 1; i < count; ++i) {
        const double dot = Dot(-Normalized(snapDirections[i]), v);
        if (dot > bestDot) {
            best = i;
            bestDot = dot;
        }
    }
    return snapDirections[best];
}

double OrbitOperation::SnapStep(SnapAxis axis, double toSnap, double drag) {
    const ApplicationParameters& p = camera->GetParametersConst();
    const bool horizontal = axis == SnapAxis::kHorizontal;
    const OrbitSnapGroup& group = horizontal ? p.horizontalSnap : p.verticalSnap;
    bool& snapped = horizontal ? yawSnapped : pitchSnapped;
    double& holdDrag = horizontal ? yawHoldDrag : pitchHoldDrag;

    if (snapped) {
        holdDrag += drag;
        const double hold = holdDrag;
        if (hold < -p.orbitSnapHold) {
            snapped = false;
            return p.orbitSpeed * (p.orbitSnapHold + hold) / group.orbitSnapInnerGain;
        }
        if (hold > p.orbitSnapHold) {
            snapped = false;
            return p.orbitSpeed * (hold - p.orbitSnapHold) / group.orbitSnapInnerGain;
        }
        return 0.0;  // the view stays on the standard direction
    }

    const double step = p.orbitSpeed * drag;
    double result = step;
    if (std::fabs(toSnap) <= group.orbitSnapAngle) {
        const bool toward = drag * toSnap > 0.0;
        const bool inner = std::fabs(toSnap) <= group.orbitSnapAngle * (1.0 - group.orbitSnapInnerFraction);
        const double gain = inner ? group.orbitSnapInnerGain : group.orbitSnapOuterGain;
        result = toward ? step * gain : step / gain;
    }
    if (result * toSnap > 0.0 && std::fabs(toSnap) < std::fabs(result)) {
        yawHoldDrag = pitchHoldDrag = 0.0;
        snapped = true;
        return toSnap;
    }
    return result;
}

}  // namespace Navora
