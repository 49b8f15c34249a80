// The engine under a stream of host calls (see tests/support/EngineCallStream.h); a broken
// invariant prints every call made and aborts.
#include <cstdio>
#include <cstdlib>

#include "support/EngineCallStream.h"

// The shared widget images stay decoded between inputs (see KeepSharedImages): a new engine
// for each input, at a twentieth of the cost.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Navora::testing::EngineCallStream::KeepSharedImages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Navora::testing::EngineCallStream stream;
    if (const auto failure = stream.Run(data, size)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
