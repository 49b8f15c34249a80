// The shots that reframe the view on a point or a window: centre and window zoom.
#pragma once

#include "core/ShotParameters.h"
#include "core/Vector3.h"
#include "motion/FrameShot.h"

namespace Navora {

// Slides the eye across the view until `point` lies on the view axis (in orthographic
// projection: by the offset of the point from the target), then targets and pivots on it. The
// progress eases over `easeSpan` of the duration; the field scales with the view distance.
class CenterShot final : public FrameShot {
public:
    explicit CenterShot(const CenterShotParameters& p) : FrameShot(ShotKind::kCenter), params(p) {}
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const CenterShotParameters& Parameters() const { return params; }

private:
    CenterShotParameters params;
    CameraFrame endFrame;
};

// The window zoom: moves the eye by `right` and `up` across the view and `forward` along it
// (the anchor of the record is not used) and divides the field by the zoom factor `scale`,
// the ratio of the pivot's depth before and after. The last frame targets the pivot's depth.
// An orthographic view whose field is 0.01 or smaller is left alone and the shot ends.
class ZoomRectShot final : public FrameShot {
public:
    explicit ZoomRectShot(const PanZoomShotParameters& p) : FrameShot(ShotKind::kZoomRect), params(p) {}
    void Begin(CameraOperations* camera) override;
    bool Update(double dt, CameraFrame& frame) override;
    const PanZoomShotParameters& Parameters() const { return params; }
    // The current zoom factor: 1 at the start, start pivot depth / current pivot depth.
    virtual double GetScale() const { return scale; }

private:
    PanZoomShotParameters params;
    double scale = 1.0;
    Vector3 eyeShift;
    bool valid = false;
};

}  // namespace Navora
