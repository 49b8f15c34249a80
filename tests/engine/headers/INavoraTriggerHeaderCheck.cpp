// The trigger header compiles on its own; the host only uses triggers the engine owns.
#include "navora/INavoraTrigger.h"

#include <type_traits>

static_assert(std::is_abstract_v<INavoraTrigger>);
static_assert(std::has_virtual_destructor_v<INavoraTrigger>);
static_assert(!std::is_default_constructible_v<INavoraTrigger>);
