#include "core/Shot.h"

#include "core/Easing.h"

namespace Navora {

bool Shot::BeginStep(double duration, double easeSpan) {
    progress = 0.0;
    // Written as "not below" so that a duration that is not a number ends the shot instead of
    // filling the frame with NaN.
    if (!(elapsed < duration)) {
        progress = 1.0;
        return true;
    }
    progress = Smooth01(elapsed / duration, 0.0, easeSpan);
    return false;
}

}  // namespace Navora
