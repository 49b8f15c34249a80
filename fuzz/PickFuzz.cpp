// Picking by ray: a scene of segments, shells, spheres, transforms, flags and culling built
// from the input, and every pick through the database's hierarchy compared bit for bit with the
// face-by-face search (tests/support/PickStream.h). A difference aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/PickStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto failure = navora::platform::scene::testing::RunPickStream(data, size)) {
        std::fprintf(stderr, "pick: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
