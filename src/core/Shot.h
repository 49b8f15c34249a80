// Shot: the base of the timed camera animations.
//
// Only CameraOperations runs shots, in this order: construction with the parameter record,
// Begin(camera) once, then Update(dt, frame) once per tick (and once per StepShot) until it
// returns false, then deletion. GetElapsed / GetProgress may be read at any time.
#pragma once

#include "core/CameraFrame.h"

namespace Navora {

class CameraOperations;

// What a shot is; CameraOperations::Tick treats some kinds specially.
enum class ShotKind {
    kTrack,
    kZoom,
    kOrbit,
    kCrane,
    kSpin,
    kLook,
    kLookAt,
    kCenter,
    kPanZoom,
    kZoomRect,
    kViewAlign,
    kClosestViewAlign,
    kTransition,
    kKeyframe,
    kProjectionTransition,
};

class Shot {
public:
    explicit Shot(ShotKind kind) : kind(kind) {}
    virtual ~Shot() = default;
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    // Takes the snapshots the shot needs (usually the start frame from GetCameraFrame), once,
    // after the host camera has been read. A null camera leaves the shot untouched.
    virtual void Begin(CameraOperations* camera) = 0;
    // Writes the camera for the current time into `frame`. True while the shot runs; false on
    // the tick on which it reached its end (that frame is the final view) or for invalid
    // parameters.
    virtual bool Update(double dt, CameraFrame& frame) = 0;
    // Seconds of animation so far.
    virtual double GetElapsed() const { return elapsed; }
    // Eased progress 0..1 of the last Update.
    virtual double GetProgress() const { return progress; }

    ShotKind Kind() const { return kind; }

protected:
    // The common timing at the start of Update: progress := Smooth01(elapsed / duration, 0,
    // easeSpan), or 1 once elapsed has reached the duration (at once for a duration of 0 or
    // one that is not a number). Returns whether this Update is the last one.
    bool BeginStep(double duration, double easeSpan = 1.0);
    // The common timing at the end of Update: elapsed += dt. Returns what Update returns.
    bool EndStep(double dt, bool finished) {
        elapsed += dt;
        return !finished;
    }

    double elapsed = 0.0;   // seconds of animation so far
    double progress = 0.0;  // eased progress 0..1 of the last Update

private:
    ShotKind kind;
};

}  // namespace Navora
