// CursorDelta: the pixel distance between two cursor positions, safe for any int32 pair.
#pragma once

#include <cstdint>
#include <limits>

namespace Navora {

// to - from, saturated to the int range (a drag from one end of the int range to the other
// would overflow a plain subtraction).
inline int CursorDelta(int32_t to, int32_t from) {
    const int64_t d = static_cast<int64_t>(to) - static_cast<int64_t>(from);
    if (d > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (d < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(d);
}

}  // namespace Navora
