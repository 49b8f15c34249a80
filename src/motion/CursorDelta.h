// CursorDelta: the pixel distance between two cursor positions, safe for any int32 pair, and
// the cursor's travel as a fraction of the view.
#pragma once

#include <cstdint>
#include <limits>

#include "core/Operation.h"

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

// The travel of the operation's cursor since `from` (its start or last cursor), as fractions
// of the view width and height (Operation::ToViewFraction).
inline void TravelFraction(const Operation& operation, const CursorPosition& from, double& fx, double& fy) {
    const CursorPosition& to = operation.Cursor();
    operation.ToViewFraction(CursorDelta(to.x, from.x), CursorDelta(to.y, from.y), fx, fy);
}

}  // namespace Navora
