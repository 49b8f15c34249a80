/*
 * Reads the platform clock in fractional seconds: 1500 ms gives 1.5.
 */
#include "core/Stopwatch.h"

#include "platform/system/Clock.h"

namespace Navora {

double Now() { return static_cast<double>(navora::platform::system::CurrentClock().NowMs()) / 1000.0; }

}  // namespace Navora
