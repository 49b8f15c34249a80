// A resource module with broken contents, built twice (as NavoraRes and NavoraBridgeRes) into
// <build>/lib/broken/en-US/: the cube's face map is not a PNG, the cube's home picture is a
// PNG cut short, the orbit cursor's picture is empty, string 1901 is not UTF-8 and everything
// else is missing. Not part of the test binary (tests/CMakeLists.txt leaves tests/modules/ out).
#include "platform/system/ResourceTable.h"

namespace {

const unsigned char kNotPng[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
// The signature and the start of an IHDR chunk, then nothing.
const unsigned char kCutPng[] = {137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0};
const unsigned char kBadUtf8[] = {0xff, 0xfe, 'A', 0xc3};

const NavoraResourceEntry kEntries[] = {
    {kNavoraResourceImage, -1, "FTfacemap", kNotPng, sizeof kNotPng, 0, 0},
    {kNavoraResourceImage, -1, "FThome", kCutPng, sizeof kCutPng, 0, 0},
    {kNavoraResourceCursor, -1, "HROrbit", nullptr, 0, 4, 4},
    {kNavoraResourceString, 1901, nullptr, kBadUtf8, sizeof kBadUtf8, 0, 0},
    {kNavoraResourceBitmap, 120, nullptr, kCutPng, sizeof kCutPng, 0, 0},
};

const NavoraResourceTable kTable = {kNavoraResourceMagic, kNavoraResourceVersion,
                                    sizeof kEntries / sizeof kEntries[0], kEntries};

}  // namespace

extern "C" __attribute__((visibility("default"))) const NavoraResourceTable* NavoraGetResourceTable(void) {
    return &kTable;
}
