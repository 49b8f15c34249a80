// ResourceFileInput: arbitrary bytes as a resource module file, the fuzz target's body and what
// the suite plays its inputs through. The bytes are checked as they are, then with their header
// made consistent (signature, version, their own size and a checksum written over it), so that
// every check after the checksum is reached. Whatever the check accepts has every entry's name
// and data inside the bytes; what it refuses leaves no entries.
//
//   if (auto fault = CheckResourceFileInput(data, size)) { /* *fault says what broke */ }
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/ResourceFile.h"

namespace navora::platform::system::testing {

inline std::optional<std::string> CheckResourceFileBytes(const std::vector<std::uint8_t>& b) {
    std::vector<NavoraResourceEntry> entries;
    if (CheckResourceFile(b, &entries) != ResourceFileFault::kNone) {
        if (!entries.empty())
            return "a refused file left entries";
        return std::nullopt;
    }
    const std::uint8_t* begin = b.data();
    const std::uint8_t* end = b.data() + b.size();
    const std::size_t table = kResourceFileHeaderSize + kResourceFileEntrySize * entries.size();
    for (const NavoraResourceEntry& e : entries) {
        if (e.size > 0 && (e.data == nullptr || e.data < begin + table || e.data + e.size > end))
            return "an entry's data lies outside the payload";
        if (e.name) {
            const auto* name = reinterpret_cast<const std::uint8_t*>(e.name);
            if (name < begin + table || name >= end ||
                std::memchr(name, 0, static_cast<std::size_t>(end - name)) == nullptr)
                return "an entry's name lies outside the payload";
        }
    }
    return std::nullopt;
}

inline std::optional<std::string> CheckResourceFileInput(const std::uint8_t* data,
                                                         std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (auto fault = CheckResourceFileBytes(bytes))
        return "as given: " + *fault;
    if (bytes.size() < kResourceFileHeaderSize)
        return std::nullopt;
    std::memcpy(bytes.data(), kResourceFileSignature, sizeof kResourceFileSignature);
    const std::uint64_t fields[] = {kResourceFileVersion, bytes.size()};
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<std::uint8_t>(fields[0] >> (8 * i));
    for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<std::uint8_t>(fields[1] >> (8 * i));
    std::memset(&bytes[kResourceFileChecksumOffset], 0, 4);
    const std::uint32_t crc = Crc32(bytes);
    for (int i = 0; i < 4; ++i)
        bytes[kResourceFileChecksumOffset + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    if (auto fault = CheckResourceFileBytes(bytes))
        return "sealed: " + *fault;
    return std::nullopt;
}

}  // namespace navora::platform::system::testing
