// RewindHistoryFile: the saved camera history as bytes, to keep across sessions or hand to a
// file. Every field is little-endian:
//
//   offset  size  field
//   0       4     magic "NVRH"
//   4       2     version (1)
//   6       2     header size in bytes (20)
//   8       2     frame record size in bytes (141)
//   10      2     reserved, 0
//   12      4     frame count (at most kMaxSavedHistoryFrames)
//   16      4     CRC-32 of the header's first 16 bytes
//   20      n     the frames, oldest first: eye, target, up, pivot (3 doubles each), half
//                 angles x and y, field width and height (doubles), projection (uint32),
//                 orthographic-on-aligned (one byte, 0 or 1), projection blend (double)
//   20 + n  4     CRC-32 of everything before it
//
// Decoding refuses anything else whole: another magic or version, sizes that do not add up to
// the length, a wrong checksum, a projection other than 0 or 1, a flag byte other than 0 or 1,
// or a number that is not finite. A refused file leaves the output empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/CameraFrame.h"

namespace Navora {

inline constexpr uint16_t kSavedHistoryVersion = 1;
inline constexpr size_t kSavedHistoryHeaderSize = 20;
inline constexpr size_t kSavedHistoryFrameSize = 141;
// Far more than a history holds (100 by default), and small enough that a count read from a
// damaged file cannot ask for much memory.
inline constexpr uint32_t kMaxSavedHistoryFrames = 100000;

// The bytes of `frames`; empty when there are more than kMaxSavedHistoryFrames.
std::vector<uint8_t> EncodeSavedHistory(const std::vector<CameraFrame>& frames);

// The frames of `bytes`; false (and `out` empty) for a file that is not a whole, intact saved
// history.
bool DecodeSavedHistory(const uint8_t* bytes, size_t size, std::vector<CameraFrame>& out);
inline bool DecodeSavedHistory(const std::vector<uint8_t>& bytes, std::vector<CameraFrame>& out) {
    return DecodeSavedHistory(bytes.data(), bytes.size(), out);
}

// The CRC-32 of the zlib and PNG files (reflected polynomial 0xEDB88320).
uint32_t SavedHistoryCrc32(const uint8_t* bytes, size_t size);

}  // namespace Navora
