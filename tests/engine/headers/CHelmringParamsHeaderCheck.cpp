// The wheel settings header compiles on its own: a 32-byte record.
#include "navora/CHelmringParams.h"

#include <type_traits>

static_assert(sizeof(CHelmringParams) == 32);
static_assert(std::is_trivially_destructible_v<CHelmringParams>);
static_assert(std::is_copy_assignable_v<CHelmringParams>);
