#include "motion/MotionFactory.h"

namespace Navora {

MotionFactory BuiltinMotionFactory() {
    MotionFactory factory;
    // Operation classes: factory.operations[kPanOperation] = [] { return std::make_unique<...>(); };
    // Shot classes:      factory.track = [](const TrackShotParameters& p) { return ...(p); };
    return factory;
}

}  // namespace Navora
