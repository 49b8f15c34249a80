// The tools header compiles on its own and names the engine only by declaration.
#include "navora/NavoraTools.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&NavoraRegisterTools), bool (*)(INavoraEngine*)>);
static_assert(std::is_same_v<decltype(&NavoraSelectTool), bool (*)(INavoraEngine*, int)>);
static_assert(std::is_same_v<decltype(&NavoraGetSelectedTool), int (*)(INavoraEngine*)>);
static_assert(std::is_same_v<decltype(&NavoraGetToolState), int (*)(INavoraEngine*, int)>);
static_assert(std::is_same_v<decltype(&NavoraToolMouseWheel), bool (*)(INavoraEngine*, int, int, int)>);
// The state bits are distinct.
static_assert((kNavoraToolRegistered & kNavoraToolEngaged) == 0 && (kNavoraToolEngaged & kNavoraToolBusy) == 0 &&
              (kNavoraToolRegistered & kNavoraToolBusy) == 0);
