// The table of a loaded resource module as ResourceModule indexes it: one record per entry,
// pointing into the module file's bytes once ResourceFile.h's check has passed. The records
// have plain C layout.
#pragma once

#include <cstdint>

extern "C" {

// What an entry holds. Images and cursors are found by name, strings and bitmaps by number.
enum NavoraResourceKind : std::uint32_t {
    kNavoraResourceImage = 1,   // PNG bytes, by name (resource type "DATA")
    kNavoraResourceCursor = 2,  // PNG bytes plus a hot spot, by name
    kNavoraResourceString = 3,  // UTF-8 text without terminator, by number
    kNavoraResourceBitmap = 4,  // PNG bytes, by number
};

struct NavoraResourceEntry {
    std::uint32_t kind;          // a NavoraResourceKind
    std::int32_t id;             // strings and bitmaps; -1 for named entries
    const char* name;            // images and cursors (NUL-terminated); null for numbered entries
    const unsigned char* data;   // the bytes; may be null only when size is 0
    std::uint32_t size;          // byte count of data
    std::int32_t hotSpotX;       // cursors: hot spot in pixels from the left edge
    std::int32_t hotSpotY;       // cursors: hot spot in pixels from the top edge
};

struct NavoraResourceTable {
    std::uint32_t magic;     // kNavoraResourceMagic
    std::uint32_t version;   // kNavoraResourceVersion
    std::uint32_t count;     // number of entries
    const NavoraResourceEntry* entries;
};

}  // extern "C"

inline constexpr std::uint32_t kNavoraResourceMagic = 0x4E565253u;  // "NVRS"
inline constexpr std::uint32_t kNavoraResourceVersion = 1u;
