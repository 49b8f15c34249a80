#include "motion/MotionFactory.h"

#include "motion/BuiltinShots.h"

namespace Navora {

MotionFactory BuiltinMotionFactory() {
    MotionFactory factory;
    // Operation classes: factory.operations[kPanOperation] = [] { return std::make_unique<...>(); };
    AddBuiltinShots(factory);
    return factory;
}

}  // namespace Navora
