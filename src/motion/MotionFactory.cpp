#include "motion/MotionFactory.h"

#include "motion/DollyOperation.h"
#include "motion/OrbitOperation.h"
#include "motion/PanOperation.h"
#include "motion/Zoom2DOperation.h"
#include "motion/ZoomOperation.h"

namespace Navora {

namespace {

template <class T>
MotionFactory::OperationCreator Creates() {
    return [] { return std::make_unique<T>(); };
}

}  // namespace

MotionFactory BuiltinMotionFactory() {
    MotionFactory factory;
    // Operation classes: factory.operations[kPanOperation] = Creates<PanOperation>();
    // Shot classes:      factory.track = [](const TrackShotParameters& p) { return ...(p); };
    factory.operations[kPanOperation] = Creates<PanOperation>();
    factory.operations[kOrbitOperation] = Creates<OrbitOperation>();
    factory.operations[kDollyOperation] = Creates<DollyOperation>();
    factory.operations[kZoomOperation] = Creates<ZoomOperation>();
    factory.operations[kZoom2DOperation] = Creates<Zoom2DOperation>();
    return factory;
}

}  // namespace Navora
