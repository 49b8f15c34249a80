/*
 * Turns vertical cursor steps into travel along the up axis, summed in heightOffset and applied to
 * the frame taken at the start. Begin has to run first, since it fixes the height range, the unit
 * up axis and the start frame that the later ticks work from. The sum may overshoot a limit by a
 * step, but the eye written to the frame is clamped.
 */
#include "motion/HeightOperation.h"

#include <algorithm>
#include <cstdint>

#include "core/CameraOperations.h"
#include "core/Easing.h"

namespace Navora {

void HeightOperation::Begin(int x, int y, CameraOperations* camera_) {
    Operation::Begin(x, y, camera_);
    heightOffset = 0.0;
    atTop = atBottom = false;
    if (camera == nullptr)
        return;
    const ApplicationParameters& p = camera->GetParametersConst();
    startFrame = camera->GetCameraFrame();
    camera->GetUpAxis(upAxis);
    Normalize(upAxis);
    // Heights are projections on the unit up axis. A focus centre at 50 with radius 20 gives 30 to
    // 70; a start eye at 100 widens that to 30 to 100.
    const double c = Dot(p.focusCenter, upAxis);
    const double e = Dot(startFrame.eye, upAxis);
    minHeight = std::min(c - p.focusRadius, e);
    maxHeight = std::max(c + p.focusRadius, e);
}

void HeightOperation::Apply(double /*dt*/, CameraFrame& frame) {
    if (camera == nullptr)
        return;
    const ApplicationParameters& p = camera->GetParametersConst();
    const double range = maxHeight - minHeight;

    // The signed square of the step, in 64 bits and divided as a real number: an integer
    // quotient would drop every step shorter than the square root of the view height.
    const int64_t dyPix = static_cast<int64_t>(cursor.y) - lastCursor.y;
    const double q =
        static_cast<double>(dyPix) * static_cast<double>(dyPix) * (dyPix < 0 ? -1.0 : 1.0);
    double f = 0.0;
    // A 10 pixel step in a 1000 pixel view with a range of 200 and heightSpeed 1 gives 100 / 1000
    // * 200 * 0.01 = 0.2 units.
    if (p.viewHeight > 0)
        f = q / p.viewHeight * range * 0.01 * p.heightSpeed;

    double candidate = Dot(startFrame.eye - upAxis * (heightOffset + f), upAxis);
    const double current = Dot(startFrame.eye - upAxis * heightOffset, upAxis);
    const double margin = range / 1000.0;
    // Reversing away from a limit places the candidate just inside the range, so the checks below
    // let this step through although the summed height may still lie outside.
    if (atTop && dyPix > 0) {
        atTop = false;
        candidate = maxHeight - margin;
    } else if (atBottom && dyPix < 0) {
        atBottom = false;
        candidate = minHeight + margin;
    }
    if (minHeight > candidate) {
        if (minHeight > current) {
            atBottom = true;
            f = 0.0;
        }
    } else if (candidate > maxHeight && current > maxHeight) {
        atTop = true;
        f = 0.0;
    }
    heightOffset += f;

    Vector3 e = startFrame.eye - upAxis * heightOffset;
    const double h = Dot(e, upAxis);
    if (h < minHeight) {
        e += upAxis * (minHeight - h);
    } else if (h > maxHeight) {
        e += upAxis * (maxHeight - h);
    }
    frame.eye = e;
    // The target moves along with the eye, so the view direction and distance stay those of the
    // start.
    frame.target = frame.eye + (startFrame.target - startFrame.eye);
}

double HeightOperation::GetLevel() const {
    if (camera == nullptr)
        return 0.0;
    return Ramp01(Dot(camera->GetCameraFrame().eye, upAxis), minHeight, maxHeight);
}

}  // namespace Navora
