#include "motion/ZoomOperation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CameraOperations.h"

namespace Navora {

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// Below kLargest and not NaN.
bool IsBelowLargest(double v) { return v < kLargest; }

// 1 - r, r being how far k still is from the closest approach (1 at the start, 0 at the limit).
double ZoomInDirection(double k, double minFraction) {
    const double span = 1.0 - minFraction;
    if (!(span > 0.0)) {
        return 1.0;  // no room to zoom in at all: the limit is reached
    }
    return 1.0 - std::clamp((k - minFraction) / span, 0.0, 1.0);
}

}  // namespace

void ZoomOperation::Begin(int x, int y, CameraOperations* camera_) {
    Operation::Begin(x, y, camera_);
    direction = 0.0;
    targetBeyondPivot = 0.0;
    if (camera == nullptr) {
        return;
    }
    startFrame = camera->GetCameraFrame();
    const Vector3 d = Normalized(startFrame.target - startFrame.eye);
    targetBeyondPivot =
        Length(startFrame.target - startFrame.eye) - Dot(d, startFrame.pivot - startFrame.eye);
    if (std::fabs(targetBeyondPivot) < 0.00001) {
        targetBeyondPivot = 0.0;
    }
}

void ZoomOperation::Apply(double /*dt*/, CameraFrame& frame) {
    if (camera == nullptr) {
        return;
    }
    const ApplicationParameters& p = camera->GetParametersConst();
    // In double: the pixel sum of two int32 differences can exceed the int range.
    double n = (static_cast<double>(startCursor.x) - cursor.x) + (static_cast<double>(cursor.y) - startCursor.y);
    if (p.invertZoom) {
        n = -n;
    }
    const double k = std::pow(p.zoomBase, n);
    if (!IsBelowLargest(k)) {
        return;
    }
    const Vector3 keptEye = frame.eye;
    const Vector3 keptTarget = frame.target;

    if (n > 0.0) {
        if (!ZoomOut(n, frame)) {
            return;
        }
    } else if (!ZoomIn(n, k, frame)) {
        return;
    }

    const double length = Length(frame.target - frame.eye);
    if (length <= 0.0001 || !IsBelowLargest(length)) {
        frame.eye = keptEye;
        frame.target = keptTarget;
    }
    // A start camera without a viewing distance gives no ratio to scale the field by.
    const double startLength = Length(startFrame.target - startFrame.eye);
    if (startLength > 0.0) {
        const double ratio = Length(frame.target - frame.eye) / startLength;
        if (IsBelowLargest(ratio)) {
            frame.fieldWidth = startFrame.fieldWidth * ratio;
            frame.fieldHeight = startFrame.fieldHeight * ratio;
        }
    }
}

bool ZoomOperation::ZoomOut(double n, CameraFrame& frame) {
    const ApplicationParameters& p = camera->GetParametersConst();
    if (p.zoomOutDeadZone > n) {
        direction = 0.0;
        return false;
    }
    const Vector3 pivot = startFrame.pivot;
    const Vector3 d = Normalized(startFrame.target - startFrame.eye);
    const double k = std::pow(p.zoomBase, n - p.zoomOutDeadZone);
    frame.eye = pivot - (pivot - startFrame.eye) * k;

    const Vector3 w = Normalized(pivot - startFrame.eye);
    const double back = Dot(frame.eye - startFrame.eye, -w);
    if (p.zoomOutLimit < back) {
        frame.eye = startFrame.eye - w * p.zoomOutLimit;
        direction = p.zoomOutLimit > 0.0 ? -1.0 : 0.0;
    } else {
        // A limit of 0 (or less) leaves no fraction to report.
        direction = p.zoomOutLimit > 0.0 ? -back / p.zoomOutLimit : 0.0;
    }

    frame.target = frame.eye + d * Dot(d, pivot - frame.eye);
    if (frame.projection == kOrthographic) {
        frame.target += d * (targetBeyondPivot * k);
    }
    return true;
}

bool ZoomOperation::ZoomIn(double n, double k, CameraFrame& frame) {
    const ApplicationParameters& p = camera->GetParametersConst();
    const double minFraction = p.zoomMinFraction;
    const Vector3 pivot = startFrame.pivot;
    const Vector3 d = Normalized(startFrame.target - startFrame.eye);

    if (frame.projection == kOrthographic) {
        if (Length(frame.target - frame.eye) < minFraction || k < minFraction) {
            direction = 1.0;
            return false;
        }
        frame.eye = pivot - (pivot - startFrame.eye) * k;
        frame.target = frame.eye + d * Dot(d, pivot - frame.eye) + d * (targetBeyondPivot * k);
        direction = ZoomInDirection(k, minFraction);
        return true;
    }

    if (k >= minFraction) {
        frame.eye = pivot - (pivot - startFrame.eye) * k;
        frame.target = frame.eye + d * Dot(d, pivot - frame.eye);
        direction = ZoomInDirection(k, minFraction);
        return true;
    }

    // The closest approach is reached.
    const Vector3 closest = pivot - (pivot - startFrame.eye) * minFraction;
    frame.eye = closest;
    frame.target = closest + d * Dot(d, pivot - closest);
    const double over = std::fabs(n) - std::fabs(std::log(minFraction) / std::log(p.zoomBase));
    if (!p.zoomPushThrough || !(over > p.zoomPushThreshold)) {
        direction = 1.0;
        return false;
    }
    // Whole pixels past the threshold, as a fraction of the view height (none without a view).
    const double pixels = std::trunc(over - p.zoomPushThreshold);
    const double f = p.viewHeight > 0 ? pixels / p.viewHeight : 0.0;
    const double step = p.zoomPushSpeed * -f;
    const Vector3 pushed = closest - (pivot - startFrame.eye) * step;
    frame.eye = pushed;
    frame.target = pushed + d * minFraction;
    direction = f + 1.0;
    return true;
}

}  // namespace Navora
