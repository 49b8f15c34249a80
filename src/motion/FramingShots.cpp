/*
 * Computes the path of two shots once in Begin, from the start frame, and replays it in Update.
 * Both rebuild each frame from startFrame and the current progress, so rounding does not
 * accumulate from tick to tick, and progress is read only after BeginStep. The centring shot
 * blends towards a stored end frame, while the window zoom scales a fixed eye shift and derives
 * its field from the pivot's depth.
 */
#include "motion/FramingShots.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"

namespace Navora {

namespace {

constexpr double kSmallestField = 0.01;  // world units: the window zoom's narrowest field

}  // namespace

void CenterShot::Begin(CameraOperations* camera) {
    if (!TakeStartFrame(camera)) {
        return;
    }
    const CameraFrame& s = startFrame;
    endFrame = s;
    if (s.projection == kOrthographic) {
        endFrame.eye = s.eye + (params.point - s.target);
    } else {
        // Only the parts of the offset across the view are added, so direction and depth stay.
        // With the eye at (0,0,0) looking along x, up z and the point at (10,3,2), the eye ends at
        // (0,3,2), 10 units from the point.
        const Vector3 offset = params.point - s.eye;
        const Vector3 q = Normalized(s.target - s.eye);
        const Vector3 b = Normalized(Cross(q, s.up));
        const Vector3 t = Normalized(Cross(b, q));
        endFrame.eye = s.eye + b * Dot(b, offset) + t * Dot(t, offset);
    }
    endFrame.target = params.point;
    endFrame.pivot = params.point;
}

bool CenterShot::Update(double dt, CameraFrame& frame) {
    if (!begun) {
        return false;
    }
    const bool finished = BeginStep(params.duration, UsableEaseSpan(params.easeSpan));
    const CameraFrame& s = startFrame;
    const double p = progress;
    frame = s;
    frame.eye = s.eye * (1.0 - p) + endFrame.eye * p;
    frame.target = s.target * (1.0 - p) + endFrame.target * p;
    frame.pivot = s.pivot * (1.0 - p) + endFrame.pivot * p;
    // Scaling by distance keeps the field angle: a view distance going from 20 to 10 halves the
    // field. In orthographic projection eye and target shift equally, so the ratio stays 1.
    const double ratio = LengthRatio(Length(frame.target - frame.eye), Length(s.target - s.eye));
    frame.fieldWidth = s.fieldWidth * ratio;
    frame.fieldHeight = s.fieldHeight * ratio;
    return EndStep(dt, finished);
}

void ZoomRectShot::Begin(CameraOperations* camera) {
    if (!TakeStartFrame(camera)) {
        return;
    }
    valid = true;
    scale = 1.0;
    const CameraFrame& s = startFrame;
    if (Length(s.target - s.eye) >= 0.0001) {
        const Vector3 q = Normalized(s.target - s.eye);
        const Vector3 r = Normalized(Cross(q, s.up));
        // The up square to the view, as the window-zoom tool splits its offset.
        const Vector3 u = Cross(r, q);
        eyeShift = r * params.right + u * params.up + q * params.forward;
    }
    if (s.projection == kOrthographic && (s.fieldWidth <= kSmallestField || s.fieldHeight <= kSmallestField)) {
        valid = false;
        elapsed = params.duration;
    }
}

bool ZoomRectShot::Update(double dt, CameraFrame& frame) {
    if (!begun) {
        return false;
    }
    const bool finished = BeginStep(params.duration);
    if (!valid) {
        return EndStep(dt, finished);
    }
    const CameraFrame& s = startFrame;
    const Vector3 q = Normalized(s.target - s.eye);
    frame = s;
    frame.eye = s.eye + eyeShift * progress;
    // Until the last frame the target only carries the direction, one unit ahead. The last one
    // takes the pivot's depth, made positive so that the target stays in front, and at least
    // 0.0101 so that it never meets the eye.
    if (progress < 1.0) {
        frame.target = frame.eye + q;
    } else {
        double k = std::fabs(Dot(frame.pivot - frame.eye, q));
        if (k < kSmallestField) {
            k = kSmallestField + 0.0001;
        }
        frame.target = frame.eye + q * k;
    }
    // With the eye at the pivot's depth, the pivot in the start eye's plane or no view
    // direction the factor has no usable value; the last one stands.
    const double depth = Dot(s.pivot - frame.eye, q);
    if (depth != 0.0) {
        // A pivot 10 units ahead and a forward shift of 5 give 10 / 5 = 2 at the end, which halves
        // the field.
        const double factor = Dot(s.pivot - s.eye, q) / depth;
        if (std::isfinite(factor) && factor != 0.0) {
            scale = factor;
        }
    }
    // The floor also catches a negative factor, which arises once the eye has passed the pivot.
    frame.fieldWidth = std::max(s.fieldWidth / scale, kSmallestField);
    frame.fieldHeight = std::max(s.fieldHeight / scale, kSmallestField);
    return EndStep(dt, finished);
}

}  // namespace Navora
