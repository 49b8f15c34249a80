// The library's own shot classes, entered into a MotionFactory.
#pragma once

#include "core/MotionFactory.h"

namespace Navora {

// Fills every shot entry of `factory` with the creator of the library's class for that kind
// (the shot copies the record); operation entries are left as they are.
void AddBuiltinShots(MotionFactory& factory);

}  // namespace Navora
