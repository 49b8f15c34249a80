// The shots that carry the camera to given views: transition (to one camera), keyframe
// (through a list of cameras) and projection transition (perspective <-> orthographic).
#pragma once

#include "core/CameraFrame.h"
#include "core/ShotParameters.h"
#include "motion/FrameShot.h"
#include "motion/Quaternion.h"

namespace Navora {

// Moves to `view`: the orientation slerps, target, pivot, distance, half angles and field
// size blend, with the progress eased over `easeSpan` of the duration. Projection and
// orthoOnAligned are the view's from the first frame; the projection blend is left alone.
class TransitionShot final : public FrameShot {
public:
    explicit TransitionShot(const TransitionShotParameters& p) : FrameShot(ShotKind::kTransition), params(p) {}
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const TransitionShotParameters& Parameters() const { return params; }

private:
    TransitionShotParameters params;
    Quaternion startOrientation;
    Quaternion endOrientation;
};

// Plays back through `frames`, linear in time: evenly spaced without `times`, else frame i at
// times[i] of the duration. Between two frames eye, target, pivot, up (renormalised) and the
// field values blend linearly; on a frame the whole frame is written. Times that do not match
// the frames one to one, or that are not numbers, are ignored; an empty list ends the shot
// without writing the frame.
class KeyframeShot final : public Shot {
public:
    explicit KeyframeShot(const KeyframeShotParameters& p);
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const KeyframeShotParameters& Parameters() const { return params; }

private:
    KeyframeShotParameters params;
    bool useTimes = false;
};

// Blends the projection toward `projection` (with animateProjection set; otherwise it leaves
// the camera alone and ends): projectionBlend runs from just off the start projection to the
// end one with the eased progress.
class ProjectionTransitionShot final : public FrameShot {
public:
    explicit ProjectionTransitionShot(const ProjectionTransitionShotParameters& p)
        : FrameShot(ShotKind::kProjectionTransition), params(p) {}
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const ProjectionTransitionShotParameters& Parameters() const { return params; }

private:
    ProjectionTransitionShotParameters params;
    CameraFrame endFrame;
    bool animated = false;  // animateProjection was set at Begin
};

}  // namespace Navora
