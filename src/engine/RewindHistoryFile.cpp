/*
 * Converts a list of camera frames to a byte image and back, in a fixed little-endian layout free
 * of struct padding. The image holds a header with its own checksum, the frames, and a checksum
 * over everything before it. Decoding verifies sizes and checksums before it reads a frame, and
 * fills a local list first, so the caller gets the complete list or an empty one. Encoder and
 * decoder must list the fields in the same order, and the size constants must match what is
 * written.
 */
#include "engine/RewindHistoryFile.h"

#include <array>
#include <cmath>
#include <cstring>

namespace Navora {

namespace {

constexpr uint8_t kMagic[4] = {'N', 'V', 'R', 'H'};

// Each entry is the effect of eight single-bit steps on one byte value, so the checksum loop can
// work bytewise. For n = 128, seven shifts leave 1 and the eighth step gives 0xEDB88320.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out(out) {}
    void U8(uint8_t v) { out.push_back(v); }
    void U16(uint16_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Stores the bit pattern, so a finite value comes back exactly.
    void F64(double d) {
        uint64_t v = 0;
        std::memcpy(&v, &d, sizeof v);
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void V3(const Vector3& v) {
        F64(v.x);
        F64(v.y);
        F64(v.z);
    }

private:
    std::vector<uint8_t>& out;
};

// Reads within bounds the caller has checked; `ok` turns false on a value out of range.
class Reader {
public:
    explicit Reader(const uint8_t* p) : p(p) {}
    uint8_t U8() { return *p++; }
    uint16_t U16() {
        uint16_t v = 0;
        for (int i = 0; i < 2; ++i) v = static_cast<uint16_t>(v | (static_cast<uint16_t>(*p++) << (8 * i)));
        return v;
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(*p++) << (8 * i);
        return v;
    }
    double F64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(*p++) << (8 * i);
        double d = 0.0;
        std::memcpy(&d, &v, sizeof d);
        // Reading goes on after a NaN or an infinity; DecodeSavedHistory checks ok once, after the
        // last frame.
        if (!std::isfinite(d)) ok = false;
        return d;
    }
    Vector3 V3() {
        const double x = F64();
        const double y = F64();
        const double z = F64();
        return {x, y, z};
    }
    bool ok = true;

private:
    const uint8_t* p;
};

}  // namespace

// The common reflected CRC-32, with the start value and the result inverted. Zero bytes of input
// give 0.
uint32_t SavedHistoryCrc32(const uint8_t* bytes, size_t size) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodeSavedHistory(const std::vector<CameraFrame>& frames) {
    std::vector<uint8_t> out;
    // Too many frames give an empty result, unlike an empty history, which still encodes to a
    // header and a closing checksum.
    if (frames.size() > kMaxSavedHistoryFrames) return out;
    out.reserve(kSavedHistoryHeaderSize + frames.size() * kSavedHistoryFrameSize + 4);
    Writer w(out);
    for (uint8_t b : kMagic) w.U8(b);
    w.U16(kSavedHistoryVersion);
    w.U16(static_cast<uint16_t>(kSavedHistoryHeaderSize));
    w.U16(static_cast<uint16_t>(kSavedHistoryFrameSize));
    w.U16(0);
    w.U32(static_cast<uint32_t>(frames.size()));
    // At this point out holds the 16 bytes written above, the same range that the decoder checks.
    w.U32(SavedHistoryCrc32(out.data(), out.size()));
    // One frame takes 141 bytes: sixteen doubles, a 4-byte projection, a 1-byte flag and a last
    // double.
    for (const CameraFrame& f : frames) {
        w.V3(f.eye);
        w.V3(f.target);
        w.V3(f.up);
        w.V3(f.pivot);
        w.F64(f.halfAngleX);
        w.F64(f.halfAngleY);
        w.F64(f.fieldWidth);
        w.F64(f.fieldHeight);
        w.U32(f.projection);
        w.U8(f.orthoOnAligned ? 1 : 0);
        w.F64(f.projectionBlend);
    }
    w.U32(SavedHistoryCrc32(out.data(), out.size()));
    return out;
}

bool DecodeSavedHistory(const uint8_t* bytes, size_t size, std::vector<CameraFrame>& out) {
    out.clear();
    // The smallest valid image is an empty history. This bound also keeps the header reads and
    // size - 4 below within the buffer.
    if (bytes == nullptr || size < kSavedHistoryHeaderSize + 4) return false;
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return false;
    Reader header(bytes + 4);
    const uint16_t version = header.U16();
    const uint16_t headerSize = header.U16();
    const uint16_t frameSize = header.U16();
    const uint16_t reserved = header.U16();
    const uint32_t count = header.U32();
    const uint32_t headerCrc = header.U32();
    if (version != kSavedHistoryVersion || headerSize != kSavedHistoryHeaderSize ||
        frameSize != kSavedHistoryFrameSize || reserved != 0 || count > kMaxSavedHistoryFrames) {
        return false;
    }
    if (headerCrc != SavedHistoryCrc32(bytes, 16)) return false;
    // The count is bounded, so the product cannot overflow.
    if (size != kSavedHistoryHeaderSize + static_cast<size_t>(count) * kSavedHistoryFrameSize + 4) return false;
    Reader tail(bytes + size - 4);
    if (tail.U32() != SavedHistoryCrc32(bytes, size - 4)) return false;

    // Allocated only now, when count is known to agree with the real size, so a damaged count
    // cannot cause a large allocation.
    std::vector<CameraFrame> frames(count);
    Reader r(bytes + kSavedHistoryHeaderSize);
    for (CameraFrame& f : frames) {
        f.eye = r.V3();
        f.target = r.V3();
        f.up = r.V3();
        f.pivot = r.V3();
        f.halfAngleX = r.F64();
        f.halfAngleY = r.F64();
        f.fieldWidth = r.F64();
        f.fieldHeight = r.F64();
        f.projection = r.U32();
        const uint8_t flag = r.U8();
        f.projectionBlend = r.F64();
        // A matching checksum does not prove the values are in range, so both are checked here.
        if (f.projection > kOrthographic || flag > 1) return false;
        f.orthoOnAligned = flag == 1;
    }
    if (!r.ok) return false;
    out = std::move(frames);
    return true;
}

}  // namespace Navora
