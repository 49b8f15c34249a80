// MotionFactory: the seam through which CameraOperations creates operations and shots.
//
// Each CameraOperations holds its own MotionFactory, filled from BuiltinMotionFactory() at
// construction; tests replace entries on their instance:
//
//   camera.GetMotionFactory().operations[kOrbitOperation] = [] {
//       return std::make_unique<RecordingOperation>();
//   };
//   camera.GetMotionFactory().transition = [](const TransitionShotParameters& p) {
//       return std::make_unique<TransitionShot>(p);   // the shot copies the record
//   };
//
// An empty entry means "no class for that kind": BeginOperation and the Play...Shot
// operations then return false.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "core/Operation.h"
#include "core/Shot.h"
#include "core/ShotParameters.h"

namespace Navora {

struct MotionFactory {
    template <class Record>
    using ShotCreator = std::function<std::unique_ptr<Shot>(const Record&)>;
    using OperationCreator = std::function<std::unique_ptr<Operation>()>;

    // Indexed by OperationKind 0..9.
    std::array<OperationCreator, kOperationSlotCount> operations;

    ShotCreator<LookAtShotParameters> lookAt;
    ShotCreator<PanZoomShotParameters> zoomRect;
    ShotCreator<ProjectionTransitionShotParameters> projectionTransition;
    ShotCreator<PanZoomShotParameters> panZoom;
    ShotCreator<CenterShotParameters> center;
    ShotCreator<KeyframeShotParameters> keyframe;
    ShotCreator<TransitionShotParameters> transition;
    ShotCreator<ClosestViewAlignShotParameters> closestViewAlign;
    ShotCreator<ViewAlignShotParameters> viewAlign;
    ShotCreator<LookShotParameters> look;
    ShotCreator<SpinShotParameters> spin;
    ShotCreator<CraneShotParameters> crane;
    ShotCreator<OrbitShotParameters> orbit;
    ShotCreator<ZoomShotParameters> zoom;
    ShotCreator<TrackShotParameters> track;
};

// The library's own operation and shot classes, one entry per kind that exists. New
// operation and shot classes add their entry in MotionFactory.cpp.
MotionFactory BuiltinMotionFactory();

}  // namespace Navora
