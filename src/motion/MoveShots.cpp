/*
 * Computes the camera of four shots from the start frame and the current progress, not from the
 * previous result, so rounding does not build up from step to step. Each Update first checks its
 * state and parameters, then calls BeginStep, writes the frame and returns what EndStep makes of
 * the finished flag. A failed check returns false ahead of BeginStep and leaves the frame as it
 * was.
 */
#include "motion/MoveShots.h"

#include <cmath>

#include "core/Vector3.h"

namespace Navora {

bool TrackShot::Update(double dt, CameraFrame& frame) {
    double o = 0.0;
    if (!begun || !AnchorOffset(params.anchor, o)) {
        return false;
    }
    const CameraFrame& s = startFrame;
    const Vector3 d = s.target - s.eye;
    Vector3 v;
    // Cross(d, up) points to the right of the view, so 0 is right, 1 left, 2 forward and 3
    // backward.
    switch (params.direction) {
        case 0:
            v = Normalized(Cross(d, s.up));
            break;
        case 1:
            v = -Normalized(Cross(d, s.up));
            break;
        case 2:
            v = Normalized(d);
            break;
        case 3:
            v = -Normalized(d);
            break;
        default:
            return false;
    }
    const bool finished = BeginStep(params.duration);
    frame = s;
    // With an offset of 0.5 and a distance of 10 the eye runs from 5 units before its start
    // position to 5 units past it.
    frame.eye = s.eye + v * ((progress - o) * params.distance);
    // Moving the target by the same vector keeps direction and distance. With keepTarget it stays
    // at the start target, so the view turns as the eye moves.
    if (!params.keepTarget) {
        frame.target = frame.eye + d;
    }
    return EndStep(dt, finished);
}

bool ZoomShot::Update(double dt, CameraFrame& frame) {
    double o = 0.0;
    if (!begun || !AnchorOffset(params.anchor, o)) {
        return false;
    }
    double r = 0.0;
    if (params.zoomOut == 0) {
        r = params.amount;
    } else if (params.zoomOut == 1) {
        r = -params.amount;
    } else {
        return false;
    }
    const CameraFrame& s = startFrame;
    double c = r * o;
    if (s.projection == kOrthographic) {
        // The eye never reaches the pivot: a flat view has no depth to zoom through.
        if (r - c >= 1.0) {
            // The factor r * progress - c runs from -c to r - c, and a factor of 1 would put the
            // eye on the pivot. The start anchor therefore ends at 0.9999, and the centre anchor
            // runs from -1 to 0.9999.
            if (params.anchor == kAnchorStart) {
                r = 0.9999;
                c = 0.0;
            } else if (params.anchor == kAnchorCentre) {
                r = 1.9999;
                c = 1.0;
            }
        } else if (c <= -1.0) {
            // When zooming out with a displaced anchor the eye is closest to the pivot at progress
            // 0, so here the starting factor -c is held at 0.9999.
            c = -0.9999;
            r = params.anchor == kAnchorCentre ? -2.0 : -1.0;
        }
    }
    const bool finished = BeginStep(params.duration);
    const Vector3 d = Normalized(s.target - s.eye);
    frame = s;
    frame.eye = s.eye + (s.pivot - s.eye) * (r * progress - c);
    // The target is the pivot projected onto the start view direction, so a pivot off the view
    // axis does not turn the camera.
    frame.target = frame.eye + d * Dot(d, s.pivot - frame.eye);
    frame.pivot = s.pivot;
    // Keeps eye and target apart, so the frame still has a viewing direction when the eye reaches
    // the pivot's depth.
    if (Length(frame.target - frame.eye) <= 0.0001) {
        frame.target = frame.eye + d * 0.0001;
    }
    const double ratio = LengthRatio(Length(frame.pivot - frame.eye), Length(s.pivot - s.eye));
    frame.fieldWidth = s.fieldWidth * ratio;
    frame.fieldHeight = s.fieldHeight * ratio;
    return EndStep(dt, finished);
}

bool CraneShot::Update(double dt, CameraFrame& frame) {
    double o = 0.0;
    if (!begun || !AnchorOffset(params.anchor, o) || (params.kind != 0 && params.kind != 1)) {
        return false;
    }
    const bool finished = BeginStep(params.duration);
    const CameraFrame& s = startFrame;
    const Vector3 q = Normalized(s.target - s.eye);
    const Vector3 side = Normalized(Cross(q, s.up));
    // The camera's up is not unit by contract; the heights are world units along it.
    const Vector3 u = Normalized(s.up);
    const double h = std::fabs(params.height);
    const double f = params.forwardRatio * h;
    const double theta = 90.0 * kDegToRad * progress;
    double back = 0.0;
    double down = 0.0;
    double along = 0.0;
    double rise = 0.0;
    // Kind 0, height 4, forwardRatio 0.5, offset 0: down and rise are both 4 at progress 0, so the
    // eye starts at its start position. Halfway it is about 0.59 forward and 2.83 lower, and at
    // the end 2 forward and 4 lower. Kind 1 runs the same quarter circle with the angle counted
    // back from 90 degrees.
    if (params.kind == 0) {
        back = f * o;
        down = (1.0 - o) * h;
        along = (1.0 - std::cos(theta)) * std::fabs(f);
        rise = (1.0 - std::sin(theta)) * h;
    } else {
        back = f * (1.0 - o);
        down = o * h;
        along = std::fabs(f) * (1.0 - std::cos(90.0 * kDegToRad - theta));
        rise = (1.0 - std::sin(90.0 * kDegToRad - theta)) * h;
    }
    const double across = o * params.sideways;
    const Vector3 base = s.eye - q * back - u * down - side * across;
    frame = s;
    frame.eye = base + q * along + u * rise + side * (params.sideways * progress);
    if (!params.keepTarget) {
        // Looks along the start direction at the eye's present distance from the start target, so
        // the field ratio below is the same with and without keepTarget. The pivot follows the
        // target.
        frame.target = frame.eye + q * Length(s.target - frame.eye);
        frame.pivot = frame.target;
    }
    const double ratio = LengthRatio(Length(frame.target - frame.eye), Length(s.target - s.eye));
    frame.fieldWidth = s.fieldWidth * ratio;
    frame.fieldHeight = s.fieldHeight * ratio;
    return EndStep(dt, finished);
}

bool PanZoomShot::Update(double dt, CameraFrame& frame) {
    double o = 0.0;
    const CameraFrame& s = startFrame;
    const Vector3 d = s.target - s.eye;
    const double length = Length(d);
    if (!begun || !AnchorOffset(params.anchor, o) || length < 0.0001) {
        return false;
    }
    const bool finished = BeginStep(params.duration);
    const double t = progress - o;
    double forward = params.forward * t;
    // In a flat view the eye must stay in front of the target, so the forward travel ends 0.0001
    // short of it.
    if (s.projection == kOrthographic && length <= forward) {
        forward = length - 0.0001;
    }
    const Vector3 across = Normalized(Cross(d, s.up)) * (params.right * t) + Normalized(s.up) * (params.up * t);
    frame = s;
    frame.eye = s.eye + across + Normalized(d) * forward;
    // The target takes only the sideways part, so forward travel changes the distance: from 10
    // units, moving 4 forward leaves 6.
    frame.target = s.target + across;
    const double ratio = LengthRatio(Length(frame.target - frame.eye), length);
    frame.fieldWidth = s.fieldWidth * ratio;
    frame.fieldHeight = s.fieldHeight * ratio;
    return EndStep(dt, finished);
}

}  // namespace Navora
