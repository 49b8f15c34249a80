// The engine under a stream of host calls (see tests/support/EngineCallStream.h); a broken
// invariant prints every call made and aborts.
#include <cstdio>
#include <cstdlib>

#include "engine/NavoraInstance.h"
#include "support/EngineCallStream.h"

// The widget images stay decoded for the whole run (see KeepSharedImages), so that the
// attachments a stream makes find them decoded.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Navora::testing::EngineCallStream::KeepSharedImages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        Navora::testing::EngineCallStream stream;
        if (const auto failure = stream.Run(data, size)) {
            std::fprintf(stderr, "%s\n", failure->c_str());
            std::abort();
        }
    }
    // A released engine stays allocated for the process's life (hosts may call it after the
    // last Release). Nothing points at this stream's engine any more: freeing it keeps every
    // input's allocations balanced, so that the fuzzer's leak check (which runs an input again
    // whenever they are not) stays off the common path.
    Navora::NavoraInstance::FreeReleasedEngines();
    return 0;
}
