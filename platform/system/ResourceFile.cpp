/*
 * Writes resource modules into a byte vector and checks such bytes before handing out entries that
 * point into them. Writer and checker share the field offsets and the little-endian helpers, so a
 * layout change must reach both and the format version. The writer computes the full size first,
 * fills the records and payload in one pass and stores the checksum last. The checker goes from
 * the header to the checksum, then to the table and each entry, and stops at the first fault.
 */
#include "platform/system/ResourceFile.h"

#include <array>
#include <cstring>

namespace navora::platform::system {

namespace {

// Byte offsets of the header's fields and of an entry record's fields.
constexpr std::size_t kVersionAt = 8, kCountAt = 12, kSizeAt = 16, kReservedAt = 28;
constexpr std::size_t kKindAt = 0, kIdAt = 4, kNameOffsetAt = 8, kNameSizeAt = 12,
                      kDataOffsetAt = 16, kDataSizeAt = 20, kHotSpotXAt = 24, kHotSpotYAt = 28;

// A table far larger than ours (a few hundred entries) is not one of ours.
constexpr std::uint32_t kMaxEntries = 1u << 16;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters. Each byte
// is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit a signed
// int.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::uint64_t U64(const std::uint8_t* p) {
    return std::uint64_t(U32(p)) | (std::uint64_t(U32(p + 4)) << 32);
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutU64(std::uint8_t* p, std::uint64_t v) {
    PutU32(p, static_cast<std::uint32_t>(v));
    PutU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

// Eight tables for reading eight bytes per step; table 0 is the plain byte-wise one.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t i = 0; i < 256; ++i) {
        // t[k][i] is the effect of byte i followed by k zero bytes: each table takes the previous
        // one's value through one more zero byte. Table k therefore needs table k - 1 complete for
        // that i.
        for (std::size_t k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
    return t;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

// The file's CRC with its checksum field counted as four zero bytes.
std::uint32_t FileCrc(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kZero[4] = {};
    // The checksum cannot cover itself, so three chained calls take bytes 0 to 23, four zeros in
    // place of the field, and everything from byte 28 on. The caller must pass at least a whole
    // header.
    std::uint32_t crc = Crc32(bytes.first(kResourceFileChecksumOffset));
    crc = Crc32(kZero, crc);
    return Crc32(bytes.subspan(kResourceFileChecksumOffset + 4), crc);
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    const auto& t = kCrcTables;
    // Undoes the inversion of the previous call's result, so Crc32(b, Crc32(a)) equals the CRC of
    // a followed by b. A start value of 0 becomes all ones.
    crc = ~crc;
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    while (n >= 8) {
        // The running CRC only reaches the first four bytes. The first byte of the eight has seven
        // after it and so uses table 7, the last one table 0; up to seven left-over bytes go
        // through the byte-wise loop below.
        const std::uint32_t lo = U32(p) ^ crc;
        const std::uint32_t hi = U32(p + 4);
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
              t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    while (n--) crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::vector<std::uint8_t> WriteResourceFile(std::span<const ResourceFileEntry> entries) {
    if (entries.size() > kMaxEntries)
        return {};
    // Summed in 64 bits and tested against the limit before anything is allocated. That limit also
    // makes every offset and size stored below fit its 32-bit field. One entry with name "ab" and
    // 5 data bytes takes 32 + 32 + 3 + 5 = 72 bytes.
    std::uint64_t size = kResourceFileHeaderSize + kResourceFileEntrySize * entries.size();
    for (const ResourceFileEntry& e : entries) {
        if (e.name.find('\0') != std::string_view::npos)
            return {};
        if (!e.name.empty())
            size += e.name.size() + 1;
        size += e.data.size();
    }
    if (size > kResourceFileMaxSize)
        return {};

    // The zero fill matters: the reserved word, the NUL after each name and the offsets of absent
    // names or data are never written later.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size), 0);
    std::memcpy(out.data(), kResourceFileSignature, sizeof kResourceFileSignature);
    PutU32(&out[kVersionAt], kResourceFileVersion);
    PutU32(&out[kCountAt], static_cast<std::uint32_t>(entries.size()));
    PutU64(&out[kSizeAt], size);
    // Next free payload byte. It must advance by exactly what the size sum counted; in the 72-byte
    // example the name lands at 64, the data at 67, and it ends at 72.
    std::size_t at = kResourceFileHeaderSize + kResourceFileEntrySize * entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ResourceFileEntry& e = entries[i];
        std::uint8_t* record = &out[kResourceFileHeaderSize + kResourceFileEntrySize * i];
        PutU32(record + kKindAt, e.kind);
        PutU32(record + kIdAt, static_cast<std::uint32_t>(e.id));
        if (!e.name.empty()) {
            PutU32(record + kNameOffsetAt, static_cast<std::uint32_t>(at));
            PutU32(record + kNameSizeAt, static_cast<std::uint32_t>(e.name.size()));
            std::memcpy(&out[at], e.name.data(), e.name.size());
            at += e.name.size() + 1;  // the NUL byte is already there
        }
        if (!e.data.empty()) {
            PutU32(record + kDataOffsetAt, static_cast<std::uint32_t>(at));
            PutU32(record + kDataSizeAt, static_cast<std::uint32_t>(e.data.size()));
            std::memcpy(&out[at], e.data.data(), e.data.size());
            at += e.data.size();
        }
        PutU32(record + kHotSpotXAt, static_cast<std::uint32_t>(e.hotSpotX));
        PutU32(record + kHotSpotYAt, static_cast<std::uint32_t>(e.hotSpotY));
    }
    // Comes last because it covers every other byte; a later change to out would make the checker
    // refuse the file.
    PutU32(&out[kResourceFileChecksumOffset], FileCrc(out));
    return out;
}

ResourceFileFault CheckResourceFile(std::span<const std::uint8_t> bytes,
                                    std::vector<NavoraResourceEntry>* entries) {
    // Cleared before the first test, so no refusal leaves old entries behind.
    if (entries)
        entries->clear();
    // The fixed header fields are read without further bounds tests, so this must come first.
    if (bytes.size() < kResourceFileHeaderSize)
        return ResourceFileFault::kTooShort;
    const std::uint8_t* p = bytes.data();
    if (std::memcmp(p, kResourceFileSignature, sizeof kResourceFileSignature) != 0)
        return ResourceFileFault::kNotModule;
    if (U32(p + kVersionAt) != kResourceFileVersion)
        return ResourceFileFault::kVersion;
    // Settled before the checksum, which has to read the whole file, so that a truncated file is
    // reported as such and not as damaged.
    if (U64(p + kSizeAt) != bytes.size())
        return ResourceFileFault::kSize;
    if (U32(p + kResourceFileChecksumOffset) != FileCrc(bytes))
        return ResourceFileFault::kChecksum;

    // The checksum says the bytes are as written; the structure is still checked in full, so
    // that a file written wrongly (or on purpose) cannot send a reader outside it.
    const std::uint32_t count = U32(p + kCountAt);
    if (U32(p + kReservedAt) != 0 || count > kMaxEntries)
        return ResourceFileFault::kTable;
    const std::uint64_t payloadStart =
        kResourceFileHeaderSize + std::uint64_t(kResourceFileEntrySize) * count;
    if (payloadStart > bytes.size())
        return ResourceFileFault::kTable;
    // Whether [offset, offset + size) lies in the payload (64-bit sums: no wrap-around).
    auto inPayload = [&](std::uint64_t offset, std::uint64_t size) {
        // The lower bound keeps names and data from overlapping the header or the table.
        return offset >= payloadStart && offset + size <= bytes.size();
    };

    std::vector<NavoraResourceEntry> out;
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* r =
            p + kResourceFileHeaderSize + std::size_t(kResourceFileEntrySize) * i;
        NavoraResourceEntry e{};
        e.kind = U32(r + kKindAt);
        // Ids and hot spots travel as unsigned words and regain their sign here: 0xFFFFFFFF is -1.
        e.id = static_cast<std::int32_t>(U32(r + kIdAt));
        e.hotSpotX = static_cast<std::int32_t>(U32(r + kHotSpotXAt));
        e.hotSpotY = static_cast<std::int32_t>(U32(r + kHotSpotYAt));
        const std::uint32_t nameOffset = U32(r + kNameOffsetAt), nameSize = U32(r + kNameSizeAt);
        const std::uint32_t dataOffset = U32(r + kDataOffsetAt), dataSize = U32(r + kDataSizeAt);
        // An absent name has offset and size both zero, as the writer leaves them, and its pointer
        // stays null.
        if (nameSize == 0) {
            if (nameOffset != 0)
                return ResourceFileFault::kEntry;
        } else {
            // The name, its NUL byte after it and none inside.
            if (!inPayload(nameOffset, std::uint64_t(nameSize) + 1) ||
                p[nameOffset + nameSize] != 0 ||
                std::memchr(p + nameOffset, 0, nameSize) != nullptr) {
                return ResourceFileFault::kEntry;
            }
            // Usable as a C string without a copy, because the NUL was just verified.
            e.name = reinterpret_cast<const char*>(p + nameOffset);
        }
        if (dataSize == 0) {
            if (dataOffset != 0)
                return ResourceFileFault::kEntry;
        } else {
            if (!inPayload(dataOffset, dataSize))
                return ResourceFileFault::kEntry;
            e.data = p + dataOffset;
            e.size = dataSize;
        }
        out.push_back(e);
    }
    // Handed over only after every entry passed, so a bad last entry exposes none of the earlier
    // ones. Moving the vector leaves the pointers into bytes unchanged.
    if (entries)
        *entries = std::move(out);
    return ResourceFileFault::kNone;
}

const char* ResourceFileFaultText(ResourceFileFault fault) {
    switch (fault) {
        case ResourceFileFault::kNone:
            return "whole";
        case ResourceFileFault::kTooShort:
            return "shorter than a module header";
        case ResourceFileFault::kNotModule:
            return "not a resource module";
        case ResourceFileFault::kVersion:
            return "a module format this reader does not know";
        case ResourceFileFault::kSize:
            return "cut short or appended to";
        case ResourceFileFault::kChecksum:
            return "damaged (checksum mismatch)";
        case ResourceFileFault::kTable:
            return "entry table outside the file";
        case ResourceFileFault::kEntry:
            return "an entry outside the file";
    }
    // Reached only by a value outside the enumerators.
    return "unknown fault";
}

}  // namespace navora::platform::system
