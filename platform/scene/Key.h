// Key: the handle of a segment or a piece of geometry.
#pragma once

#include <cstdint>

namespace navora::platform::scene {

using Key = int32_t;
inline constexpr Key kNoKey = -1;
// Anonymous segments take keys from here downwards, so that their negations (thumbnail
// texture ids) never meet image ids 0..170 or dynamic ids 173 + n.
inline constexpr Key kFirstAnonymousKey = -16777216;

}  // namespace navora::platform::scene
