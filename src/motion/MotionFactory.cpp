/*
 * Fills a table from operation ids to creator functions, then lets AddBuiltinShots extend the same
 * factory before it is returned by value. Filling the table constructs no operation; that happens
 * when a creator is called, and the caller then owns the result through a unique_ptr.
 */
#include "core/MotionFactory.h"

#include "motion/BuiltinShots.h"
#include "motion/DollyOperation.h"
#include "motion/FlyOperation.h"
#include "motion/HeightOperation.h"
#include "motion/LookOperation.h"
#include "motion/OrbitOperation.h"
#include "motion/PanOperation.h"
#include "motion/RollOperation.h"
#include "motion/SlideOperation.h"
#include "motion/Zoom2DOperation.h"
#include "motion/ZoomOperation.h"

namespace Navora {

namespace {

// The lambda captures nothing, so two calls share no state and give two separate objects. T must
// be default-constructible; start data arrives later, as with OrbitOperation::Begin.
template <class T>
MotionFactory::OperationCreator Creates() {
    return [] { return std::make_unique<T>(); };
}

}  // namespace

MotionFactory BuiltinMotionFactory() {
    MotionFactory factory;
    factory.operations[kPanOperation] = Creates<PanOperation>();
    factory.operations[kOrbitOperation] = Creates<OrbitOperation>();
    factory.operations[kLookOperation] = Creates<LookOperation>();
    factory.operations[kFlyOperation] = Creates<FlyOperation>();
    factory.operations[kDollyOperation] = Creates<DollyOperation>();
    factory.operations[kZoomOperation] = Creates<ZoomOperation>();
    factory.operations[kZoom2DOperation] = Creates<Zoom2DOperation>();
    factory.operations[kHeightOperation] = Creates<HeightOperation>();
    factory.operations[kSlideOperation] = Creates<SlideOperation>();
    factory.operations[kRollOperation] = Creates<RollOperation>();
    AddBuiltinShots(factory);
    return factory;
}

}  // namespace Navora
