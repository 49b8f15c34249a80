// The table a resource module exports: the one binary contract between a module built from
// resources/ and the loader in ResourceModule. The records have plain C layout, so a module
// built by another compiler reads the same; it defines NavoraGetResourceTable() with C linkage
// and default visibility.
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

// The exported entry point of every resource module.
typedef const NavoraResourceTable* (*NavoraResourceTableFunction)(void);
// Its name: const NavoraResourceTable* NavoraGetResourceTable(void);

}  // extern "C"

inline constexpr std::uint32_t kNavoraResourceMagic = 0x4E565253u;  // "NVRS"
inline constexpr std::uint32_t kNavoraResourceVersion = 1u;
inline constexpr const char* kNavoraResourceTableSymbol = "NavoraGetResourceTable";
