/*
 * Binds the shot entries of a factory to small functions that build a shot from its parameter
 * record. Creator makes such a function from a shot class and its record type, and AddBuiltinShots
 * assigns the results in one pass.
 */
#include "motion/BuiltinShots.h"

#include <memory>

#include "motion/ClosestViewAlignShot.h"
#include "motion/FramingShots.h"
#include "motion/LookAtShot.h"
#include "motion/MoveShots.h"
#include "motion/TransitionShots.h"
#include "motion/TurnShots.h"
#include "motion/ViewAlignShot.h"

namespace Navora {

namespace {

// The creator of shot class S from its record R.
template <class S, class R>
MotionFactory::ShotCreator<R> Creator() {
    // Nothing is captured, so a creator holds no state: every call builds a new shot, which the
    // caller owns.
    return [](const R& record) -> std::unique_ptr<Shot> { return std::make_unique<S>(record); };
}

}  // namespace

void AddBuiltinShots(MotionFactory& factory) {
    // Plain assignment replaces a creator already in the entry, so a custom one must be set after
    // this call to survive.
    factory.lookAt = Creator<LookAtShot, LookAtShotParameters>();
    // Takes the same record type as panZoom, so only the shot class named here tells the two
    // entries apart.
    factory.zoomRect = Creator<ZoomRectShot, PanZoomShotParameters>();
    factory.projectionTransition = Creator<ProjectionTransitionShot, ProjectionTransitionShotParameters>();
    factory.panZoom = Creator<PanZoomShot, PanZoomShotParameters>();
    factory.center = Creator<CenterShot, CenterShotParameters>();
    factory.keyframe = Creator<KeyframeShot, KeyframeShotParameters>();
    factory.transition = Creator<TransitionShot, TransitionShotParameters>();
    factory.closestViewAlign = Creator<ClosestViewAlignShot, ClosestViewAlignShotParameters>();
    factory.viewAlign = Creator<ViewAlignShot, ViewAlignShotParameters>();
    factory.look = Creator<LookShot, LookShotParameters>();
    factory.spin = Creator<SpinShot, SpinShotParameters>();
    factory.crane = Creator<CraneShot, CraneShotParameters>();
    factory.orbit = Creator<OrbitShot, OrbitShotParameters>();
    factory.zoom = Creator<ZoomShot, ZoomShotParameters>();
    factory.track = Creator<TrackShot, TrackShotParameters>();
}

}  // namespace Navora
