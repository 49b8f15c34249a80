// Resource module files: any bytes through the check that stands before every use of a module,
// as given and with a consistent header (tests/support/ResourceFileInput.h). A file it accepts
// must have every entry inside its bytes; one it refuses must leave no entries.
#include <cstdlib>

#include "support/ResourceFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (navora::platform::system::testing::CheckResourceFileInput(data, size)) std::abort();
    return 0;
}
