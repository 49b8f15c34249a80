/*
 * Each Update rebuilds the camera from stored frames instead of nudging the previous result, so
 * the view follows the progress and not the number of steps. The transition and projection shots
 * need a successful Begin, which captures the start frame; BeginStep then comes before any use of
 * progress, and EndStep closes the step with the finished flag. The keyframe shot needs only its
 * parameters and works out its own progress from the elapsed time.
 */
#include "motion/TransitionShots.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"
#include "core/Easing.h"

namespace Navora {

namespace {

Vector3 Lerp(double p, const Vector3& a, const Vector3& b) { return a * (1.0 - p) + b * p; }
double Lerp(double p, double a, double b) { return (1.0 - p) * a + p * b; }

// Clamps v into [lo, hi]; when hi < lo the upper bound wins.
double ClampTo(double v, double lo, double hi) { return std::min(hi, std::max(lo, v)); }

}  // namespace

// ---- transition ----

void TransitionShot::Begin(CameraOperations* camera) {
    if (!TakeStartFrame(camera)) {
        return;
    }
    const CameraFrame& s = startFrame;
    const CameraFrame& v = params.view;
    startOrientation = OrientationOf(s.eye, s.target, s.up);
    endOrientation = OrientationOf(v.eye, v.target, v.up);
}

bool TransitionShot::Update(double dt, CameraFrame& frame) {
    if (!begun) {
        return false;
    }
    const bool finished = BeginStep(params.duration, UsableEaseSpan(params.easeSpan));
    const CameraFrame& s = startFrame;
    const CameraFrame& v = params.view;
    const double p = progress;
    // Saved before the start frame overwrites it, since the incoming blend must survive this shot.
    const double blend = frame.projectionBlend;
    frame = s;
    // Distance blends apart from direction: swinging between two eyes both 10 units from the same
    // target keeps 10 throughout, where a straight eye blend would cut inside the arc.
    const double distance = Lerp(p, Length(s.target - s.eye), Length(v.target - v.eye));
    const Basis3 o = ToBasis(Slerp(p, startOrientation, endOrientation));
    frame.target = Lerp(p, s.target, v.target);
    frame.eye = frame.target - o.r0 * distance;
    frame.up = o.r1;
    frame.pivot = Lerp(p, s.pivot, v.pivot);
    frame.projection = v.projection;
    frame.orthoOnAligned = v.orthoOnAligned;
    frame.projectionBlend = blend;
    frame.halfAngleX = Lerp(p, s.halfAngleX, v.halfAngleX);
    frame.halfAngleY = Lerp(p, s.halfAngleY, v.halfAngleY);
    frame.fieldWidth = Lerp(p, s.fieldWidth, v.fieldWidth);
    frame.fieldHeight = Lerp(p, s.fieldHeight, v.fieldHeight);
    return EndStep(dt, finished);
}

// ---- keyframe ----

KeyframeShot::KeyframeShot(const KeyframeShotParameters& p) : Shot(ShotKind::kKeyframe), params(p) {
    useTimes = !params.times.empty() && params.times.size() == params.frames.size() &&
               std::none_of(params.times.begin(), params.times.end(), [](double t) { return std::isnan(t); });
}

void KeyframeShot::Begin(CameraOperations*) {}  // plays from its own frames only

bool KeyframeShot::Update(double dt, CameraFrame& frame) {
    if (params.frames.empty()) {
        return false;
    }
    // Written as a negation so that a zero or NaN duration counts as finished and the division
    // below is skipped.
    const bool finished = !(elapsed < params.duration);
    const double t = finished ? 1.0 : std::max(elapsed / params.duration, 0.0);
    progress = t;
    const std::vector<CameraFrame>& frames = params.frames;
    const std::vector<double>& times = params.times;
    const int last = static_cast<int>(frames.size()) - 1;
    // Even spacing brackets t directly: 5 frames at t = 0.6 give 4 * 0.6 = 2.4, so lo is 2 and hi
    // is 3.
    int lo = std::clamp(static_cast<int>(std::floor(last * t)), 0, last);
    int hi = std::clamp(static_cast<int>(std::ceil(last * t)), 0, last);
    if (useTimes) {
        // The evenly spaced index is only a first guess here, moved until the times bracket t:
        // times 0, 0.2, 1 at t = 0.5 start at lo = 1, which stays, and hi becomes 2. The walk
        // relies on ascending times.
        if (t < times[lo]) {
            while (lo > 0 && t < times[lo]) {
                --lo;
            }
        } else if (t > times[lo]) {
            while (lo < last && t > times[lo + 1]) {
                ++lo;
            }
        }
        hi = (t == times[lo] || lo == last) ? lo : lo + 1;
    }
    if (lo == hi) {
        frame = frames[lo];
        return EndStep(dt, finished);
    }
    const double s = useTimes ? Ramp01(t, times[lo], times[hi]) : Ramp01(last * t, lo, hi);
    const CameraFrame& a = frames[lo];
    const CameraFrame& b = frames[hi];
    // Projection and its flags are not written between two frames and keep the values passed in.
    frame.eye = Lerp(s, a.eye, b.eye);
    frame.target = Lerp(s, a.target, b.target);
    frame.pivot = Lerp(s, a.pivot, b.pivot);
    frame.up = Normalized(Lerp(s, a.up, b.up));
    frame.halfAngleX = Lerp(s, a.halfAngleX, b.halfAngleX);
    frame.halfAngleY = Lerp(s, a.halfAngleY, b.halfAngleY);
    frame.fieldWidth = Lerp(s, a.fieldWidth, b.fieldWidth);
    frame.fieldHeight = Lerp(s, a.fieldHeight, b.fieldHeight);
    return EndStep(dt, finished);
}

// ---- projection transition ----

void ProjectionTransitionShot::Begin(CameraOperations* camera) {
    // Returning early leaves animated unset, which makes Update end the shot.
    if (camera == nullptr || !camera->GetParametersConst().animateProjection) {
        return;
    }
    TakeStartFrame(camera);
    animated = true;
    CameraFrame& s = startFrame;
    endFrame = s;
    if (s.projection != static_cast<uint32_t>(params.projection) && s.projection == kPerspective) {
        // s refers to startFrame itself, so Update starts from this adjusted blend.
        s.projectionBlend = 0.0001;
        endFrame.projection = kOrthographic;
        endFrame.projectionBlend = 1.0;
    } else if (s.projection != static_cast<uint32_t>(params.projection) && s.projection == kOrthographic) {
        endFrame.projection = kPerspective;
        s.projectionBlend = 0.9999;
        endFrame.projectionBlend = 0.0;
    } else {
        params.duration = 0.0;  // nothing to do
    }
}

bool ProjectionTransitionShot::Update(double dt, CameraFrame& frame) {
    if (!begun || !animated) {
        return false;
    }
    const bool finished = BeginStep(params.duration, UsableEaseSpan(params.easeSpan));
    const CameraFrame& s = startFrame;
    const CameraFrame& e = endFrame;
    frame = s;
    // Progress is added or subtracted directly, and the clamp takes up the small start offset:
    // 0.0001 + 1 is cut to 1, and 0.9999 - 1 is raised to 0.
    if (e.projectionBlend < s.projectionBlend) {
        frame.projectionBlend = ClampTo(s.projectionBlend - progress, e.projectionBlend, 1.0);
    } else {
        frame.projectionBlend = ClampTo(s.projectionBlend + progress, 0.0, e.projectionBlend);
    }
    frame.projection = e.projection;
    return EndStep(dt, finished);
}

}  // namespace Navora
