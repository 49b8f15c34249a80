// The platform setter header compiles on its own, naming the platform types only by
// declaration.
#include "navora/NavoraPlatform.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&NavoraSetEnginePlatform),
                             void (*)(INavoraEngine*, navora::platform::scene::Database*,
                                      navora::platform::system::CursorSink*)>);
