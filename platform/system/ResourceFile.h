// The file a resource module is stored in, and the one check every byte of it passes before any
// entry is used. A module file holds, all numbers little-endian:
//
//   header (32 bytes)   8-byte signature, format version, entry count, the file's size in bytes
//                       (u64), a CRC-32 over the whole file taken with this field as zero, and
//                       a reserved word that must be zero
//   entry table         count records of 32 bytes: kind, id, name offset, name size, data offset,
//                       data size, hot spot x, hot spot y (offsets from the start of the file)
//   payload             names (each followed by a NUL byte, none inside) and data bytes
//
//   std::vector<NavoraResourceEntry> entries;
//   if (CheckResourceFile(bytes, &entries) == ResourceFileFault::kNone) { ... entries point into
//   bytes ... }
//
// Depends on the standard library only: the resource generator compiles it in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/system/ResourceTable.h"

namespace navora::platform::system {

inline constexpr std::uint8_t kResourceFileSignature[8] = {'N', 'V',  'R',  'E',
                                                           'S', '\r', '\n', 0x1A};
inline constexpr std::uint32_t kResourceFileVersion = 1;
inline constexpr std::size_t kResourceFileHeaderSize = 32;
inline constexpr std::size_t kResourceFileEntrySize = 32;
// Where the header keeps its checksum.
inline constexpr std::size_t kResourceFileChecksumOffset = 24;
// Larger files are refused before they are read (ours are a few megabytes).
inline constexpr std::uint64_t kResourceFileMaxSize = 256u << 20;
// The name a module file of base name N has: N + this.
inline constexpr const char* kResourceFileExtension = ".nvres";

// One entry as the writer takes it.
struct ResourceFileEntry {
    std::uint32_t kind = 0;  // a NavoraResourceKind
    std::int32_t id = -1;    // strings and bitmaps; -1 for named entries
    std::string_view name;   // images and cursors; empty for numbered entries
    std::span<const std::uint8_t> data;
    std::int32_t hotSpotX = 0;
    std::int32_t hotSpotY = 0;
};

// The bytes of a module file holding entries in their order. A name holding a NUL byte, or
// more than 4 GB in one entry, gives an empty result.
std::vector<std::uint8_t> WriteResourceFile(std::span<const ResourceFileEntry> entries);

// Why a file is refused, in the order the checks run.
enum class ResourceFileFault {
    kNone,
    kTooShort,   // shorter than the header
    kNotModule,  // no signature: another kind of file
    kVersion,    // a format version this reader does not know
    kSize,       // the file is not as long as its header says (cut short or appended to)
    kChecksum,   // some byte differs from what was written
    kTable,      // the entry table does not fit in the file, or the reserved word is set
    kEntry,      // an entry's name or data lies outside the payload, or a name is malformed
};

// Checks a whole module file. When it is whole and entries is given, entries receives one
// record per entry, pointing into bytes (valid as long as bytes is); otherwise entries is left
// empty.
ResourceFileFault CheckResourceFile(std::span<const std::uint8_t> bytes,
                                    std::vector<NavoraResourceEntry>* entries);

// A readable name for a fault ("cut short or appended to", ...).
const char* ResourceFileFaultText(ResourceFileFault fault);

// CRC-32 (the reflected polynomial 0xEDB88320 with pre- and post-inversion, as zip and PNG use)
// of bytes, continuing from crc (0 to start).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace navora::platform::system
