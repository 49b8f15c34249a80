// The history hook header compiles on its own; the engine never deletes the host's hook.
#include "navora/INavoraHistoryNotify.h"

#include <type_traits>

static_assert(std::is_abstract_v<INavoraHistoryNotify>);
static_assert(!std::is_destructible_v<INavoraHistoryNotify>, "the host owns its history hook");
