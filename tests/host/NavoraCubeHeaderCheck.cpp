// The cube header compiles on its own and names the engine only by declaration.
#include "navora/NavoraCube.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&NavoraGetCubeState), bool (*)(INavoraEngine*, NavoraCubeState*)>);
static_assert(std::is_same_v<decltype(&NavoraGetCubeButton), bool (*)(INavoraEngine*, int, NavoraCubeRect*)>);
static_assert(std::is_same_v<decltype(&NavoraFindCubeRegion), bool (*)(INavoraEngine*, int, int*, int*)>);
static_assert(std::is_same_v<decltype(&NavoraCubeGoHome), bool (*)(INavoraEngine*)>);
// Plain records a C-style boundary can pass.
static_assert(std::is_standard_layout_v<NavoraCubeState> && std::is_standard_layout_v<NavoraCubeRect>);
