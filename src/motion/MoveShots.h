// The shots that move the eye along the view's own axes: track, zoom, crane and pan-zoom.
//
// Each takes its record at construction and the start frame S at Begin; every Update writes
// the camera for the eased progress p of the elapsed time (the start view on the first Update,
// the end view, exactly, on the last). With the anchor offset o the motion is displaced by
// (p - o) times its amount from S. An invalid enumerated parameter ends the shot on its first
// Update without writing the frame.
#pragma once

#include "core/ShotParameters.h"
#include "motion/FrameShot.h"

namespace Navora {

// Moves the eye `distance` to the right, left, forward or backward; the view direction stays
// unless keepTarget holds the camera on the start target.
class TrackShot final : public FrameShot {
public:
    explicit TrackShot(const TrackShotParameters& p) : FrameShot(ShotKind::kTrack), params(p) {}
    bool Update(double dt, CameraFrame& frame) override;
    const TrackShotParameters& Parameters() const { return params; }

private:
    TrackShotParameters params;
};

// Moves the eye toward (zoomOut 0) or away from (1) the pivot by `amount` of the start
// eye-pivot distance, the target kept at the pivot's depth and the field scaled with the
// distance. In orthographic projection the eye stops just short of the pivot.
class ZoomShot final : public FrameShot {
public:
    explicit ZoomShot(const ZoomShotParameters& p) : FrameShot(ShotKind::kZoom), params(p) {}
    bool Update(double dt, CameraFrame& frame) override;
    const ZoomShotParameters& Parameters() const { return params; }

private:
    ZoomShotParameters params;
};

// Kind 0 lowers the eye by |height| along a quarter circle while it moves forward by
// |forwardRatio * height|; kind 1 raises it while it moves back. The eye also slides
// `sideways`; the view direction stays unless keepTarget.
class CraneShot final : public FrameShot {
public:
    explicit CraneShot(const CraneShotParameters& p) : FrameShot(ShotKind::kCrane), params(p) {}
    bool Update(double dt, CameraFrame& frame) override;
    const CraneShotParameters& Parameters() const { return params; }

private:
    CraneShotParameters params;
};

// Moves eye and target `right` and `up` across the view and the eye `forward` along it.
// Ends at once when the eye sits on the target.
class PanZoomShot final : public FrameShot {
public:
    explicit PanZoomShot(const PanZoomShotParameters& p) : FrameShot(ShotKind::kPanZoom), params(p) {}
    bool Update(double dt, CameraFrame& frame) override;
    const PanZoomShotParameters& Parameters() const { return params; }

private:
    PanZoomShotParameters params;
};

}  // namespace Navora
