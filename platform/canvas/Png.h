// PNG decoding from memory and encoding to memory.
//
//   auto image = DecodePng(bytes.data(), bytes.size());   // std::nullopt on bad input
//   std::vector<uint8_t> png = EncodePng(*image);          // empty on failure
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/ArgbImage.h"

namespace navora::platform::canvas {

// Decodes a PNG held in memory into straight ARGB pixels (every PNG colour type and depth; 16-bit
// channels are reduced to 8). Null data, zero size, a truncated or corrupt stream, a zero or
// over-large size (ImageSizeAllowed), a chunk before the image data that runs past the end
// all give std::nullopt; nothing is ever read past size.
std::optional<ArgbImage> DecodePng(const uint8_t* data, size_t size);

// The image as an 8-bit RGBA PNG; empty when the image is invalid or encoding fails.
std::vector<uint8_t> EncodePng(const ArgbImage& image);

// Writes EncodePng(image) to a file; false when encoding or writing fails.
bool WritePngFile(const ArgbImage& image, const std::string& path);

}  // namespace navora::platform::canvas
