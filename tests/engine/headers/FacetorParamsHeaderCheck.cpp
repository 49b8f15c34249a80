// The cube settings header compiles on its own and gives a copyable value type.
#include "navora/FacetorParams.h"

#include <type_traits>

static_assert(std::is_copy_constructible_v<FacetorParams>);
static_assert(std::is_copy_assignable_v<FacetorParams>);
static_assert(std::is_default_constructible_v<FacetorParams>);
