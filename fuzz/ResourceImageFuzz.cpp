// Resource image bytes through the decode path the renderer takes: the bytes of an entry
// decoded as a texture and as a pixel icon. Whatever the bytes, a decoded image must hold
// exactly width * height pixels.
//
// The fuzz preset compiles the PNG decoder in with coverage where its source could be fetched
// (scripts/fuzz-sources.sh), so that the fuzzer follows the decoder's branches too. Still, a
// byte-wise mutation almost always breaks a chunk's checksum, which the decoder refuses before
// anything past the chunk reader runs. The mutator therefore mostly works on the PNG's structure: it changes
// the header's size, depth, colour type and interlacing, the pixel rows before they are
// compressed, or a chunk's body, then writes every chunk with a correct checksum and the rows
// compressed again, so that the images reaching our wrapper (size checks, row conversion,
// texture and icon making) vary. One mutation in eight is a plain byte-wise one, so that broken
// files keep coming too.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "render/ImageNames.h"
#include "render/ResourceImage.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct Chunk {
    std::string kind;
    std::vector<uint8_t> body;
};

uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The chunks of a PNG, or nothing when the bytes are not one (no signature, a chunk cut short).
bool Split(const uint8_t* data, size_t size, std::vector<Chunk>& chunks) {
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
    size_t at = sizeof kSignature;
    while (at + 12 <= size) {
        const uint32_t length = ReadU32(data + at);
        if (length > size - at - 12) return false;
        Chunk c;
        c.kind.assign(reinterpret_cast<const char*>(data + at + 4), 4);
        c.body.assign(data + at + 8, data + at + 8 + length);
        chunks.push_back(std::move(c));
        at += 12 + length;
    }
    return !chunks.empty();
}

std::vector<uint8_t> Join(const std::vector<Chunk>& chunks) {
    std::vector<uint8_t> out(kSignature, kSignature + sizeof kSignature);
    for (const Chunk& c : chunks) {
        AppendU32(out, static_cast<uint32_t>(c.body.size()));
        const size_t kindAt = out.size();
        out.insert(out.end(), c.kind.begin(), c.kind.end());
        out.insert(out.end(), c.body.begin(), c.body.end());
        AppendU32(out, static_cast<uint32_t>(crc32(0, out.data() + kindAt, static_cast<uInt>(4 + c.body.size()))));
    }
    return out;
}

// The rows of every IDAT chunk, inflated (as far as they inflate).
std::vector<uint8_t> Inflate(const std::vector<Chunk>& chunks) {
    std::vector<uint8_t> packed;
    for (const Chunk& c : chunks) {
        if (c.kind == "IDAT") packed.insert(packed.end(), c.body.begin(), c.body.end());
    }
    std::vector<uint8_t> rows;
    z_stream z{};
    if (packed.empty() || inflateInit(&z) != Z_OK) return rows;
    z.next_in = packed.data();
    z.avail_in = static_cast<uInt>(packed.size());
    uint8_t buffer[4096];
    int status = Z_OK;
    while (status == Z_OK && rows.size() < (1u << 20)) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        rows.insert(rows.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    return rows;
}

// The chunks with their IDATs replaced by one holding `rows`, compressed.
void Deflate(std::vector<Chunk>& chunks, const std::vector<uint8_t>& rows) {
    uLongf length = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(length);
    if (compress(packed.data(), &length, rows.data(), static_cast<uLong>(rows.size())) != Z_OK) return;
    packed.resize(length);
    std::vector<Chunk> out;
    bool placed = false;
    for (Chunk& c : chunks) {
        if (c.kind != "IDAT") {
            out.push_back(std::move(c));
        } else if (!placed) {
            out.push_back({"IDAT", packed});
            placed = true;
        }
    }
    if (!placed) out.insert(out.end() - (out.empty() ? 0 : 1), Chunk{"IDAT", packed});
    chunks = std::move(out);
}

// A mutation through libFuzzer's own mutator on a byte vector.
void MutateBytes(std::vector<uint8_t>& bytes, size_t maxSize) {
    if (bytes.empty()) bytes.push_back(0);
    const size_t size = bytes.size();
    bytes.resize(std::max(maxSize, size + 1));
    bytes.resize(LLVMFuzzerMutate(bytes.data(), size, bytes.size()));
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::vector<Chunk> chunks;
    if (seed % 8 == 0 || !Split(data, size, chunks)) return LLVMFuzzerMutate(data, size, maxSize);
    switch ((seed / 8) % 4) {
    case 0: {  // the header's fields
        for (Chunk& c : chunks) {
            if (c.kind != "IHDR" || c.body.size() < 13) continue;
            static constexpr uint8_t kDepths[] = {1, 2, 4, 8, 16};
            static constexpr uint8_t kColours[] = {0, 2, 3, 4, 6};
            const unsigned pick = (seed / 32) % 5;
            if (pick == 0) c.body[3] = static_cast<uint8_t>(1 + (seed >> 8) % 64), c.body[2] = c.body[1] = c.body[0] = 0;
            if (pick == 1) c.body[7] = static_cast<uint8_t>(1 + (seed >> 8) % 64), c.body[6] = c.body[5] = c.body[4] = 0;
            if (pick == 2) c.body[8] = kDepths[(seed >> 8) % 5];
            if (pick == 3) c.body[9] = kColours[(seed >> 8) % 5];
            if (pick == 4) c.body[12] = static_cast<uint8_t>((seed >> 8) % 2);
            break;
        }
        break;
    }
    case 1: {  // the pixel rows
        std::vector<uint8_t> rows = Inflate(chunks);
        MutateBytes(rows, rows.size() + 64);
        Deflate(chunks, rows);
        break;
    }
    case 2: {  // one chunk's body
        Chunk& c = chunks[(seed / 32) % chunks.size()];
        MutateBytes(c.body, c.body.size() + 16);
        break;
    }
    default: {  // a chunk dropped, repeated or moved
        const size_t i = (seed / 32) % chunks.size(), j = (seed / 1024) % chunks.size();
        if ((seed >> 16) % 3 == 0) chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(i));
        else if ((seed >> 16) % 3 == 1) chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(j), chunks[i]);
        else std::swap(chunks[i], chunks[j]);
        break;
    }
    }
    const std::vector<uint8_t> out = Join(chunks);
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const Navora::ResourceLookup lookup = [bytes](std::string_view) { return bytes; };
    if (const auto texture = Navora::DecodeTextureImage(0, lookup)) {
        if (texture->width <= 0 || texture->height <= 0 ||
            texture->pixels.size() != static_cast<size_t>(texture->width) * texture->height * 4) {
            std::abort();
        }
    }
    (void)Navora::DecodePixelIcon(1, lookup);
    return 0;
}
