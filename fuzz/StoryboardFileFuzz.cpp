// Storyboard files: any bytes through the loader (tests/support/StoryboardFileInput.h). A text it
// refuses must say why and give nothing; one it accepts must save and read back as itself.
#include <cstdio>
#include <cstdlib>

#include "support/StoryboardFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto fault = Navora::testing::CheckStoryboardFileInput(data, size)) {
        std::fprintf(stderr, "%s\n", fault->c_str());
        std::abort();
    }
    return 0;
}
