// The main public header compiles on its own; the host cannot make or copy-assign an engine
// but through the factory.
#include "navora/INavoraEngine.h"

#include <type_traits>

static_assert(std::is_abstract_v<INavoraEngine>);
static_assert(std::is_abstract_v<INavoraEngineAdapter>);
static_assert(std::is_base_of_v<INavoraEngine, NavoraEngine>);
static_assert(std::is_base_of_v<INavoraEngineAdapter, NavoraEngine>);
static_assert(!std::is_default_constructible_v<NavoraEngine>, "engines come from CreateInstance");
static_assert(std::has_virtual_destructor_v<INavoraEngine>);
