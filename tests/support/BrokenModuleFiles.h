// Resource module files with broken contents, written as both modules (NavoraRes and
// NavoraBridgeRes) into <libraryDir>en-US/: the files themselves are whole, what they hold is
// not. The cube's face map is not a PNG, the cube's home picture is a PNG cut short, the orbit
// cursor's picture is empty, string 1901 is not UTF-8, bitmap 120 is a PNG cut short and
// everything else is missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/ResourceFile.h"

namespace Navora::testing {

inline void WriteBrokenModules(const std::filesystem::path& libraryDir) {
    namespace sys = navora::platform::system;
    static const std::uint8_t kNotPng[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // The signature and the start of an IHDR chunk, then nothing.
    static const std::uint8_t kCutPng[] = {137, 80, 78, 71, 13, 10, 26, 10, 0,
                                           0,   0,  13, 73, 72, 68, 82, 0,  0};
    static const std::uint8_t kBadUtf8[] = {0xff, 0xfe, 'A', 0xc3};
    const sys::ResourceFileEntry entries[] = {
        {kNavoraResourceImage, -1, "FTfacemap", kNotPng, 0, 0},
        {kNavoraResourceImage, -1, "FThome", kCutPng, 0, 0},
        {kNavoraResourceCursor, -1, "HROrbit", {}, 4, 4},
        {kNavoraResourceString, 1901, "", kBadUtf8, 0, 0},
        {kNavoraResourceBitmap, 120, "", kCutPng, 0, 0},
    };
    const auto bytes = sys::WriteResourceFile(entries);
    const auto dir = libraryDir / "en-US";
    std::filesystem::create_directories(dir);
    for (const char* name : {"NavoraRes", "NavoraBridgeRes"}) {
        std::ofstream out(dir / (std::string(name) + sys::kResourceFileExtension),
                          std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace Navora::testing
