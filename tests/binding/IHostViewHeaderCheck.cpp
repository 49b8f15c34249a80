// The public host view header compiles on its own, and the library cannot delete the host's
// view through it.
#include "navora/IHostView.h"

#include <type_traits>

static_assert(std::is_abstract_v<IHostView>);
static_assert(!std::is_destructible_v<IHostView>, "the host owns its view object");
