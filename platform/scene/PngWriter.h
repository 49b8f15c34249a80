// PngWriter: saves a target or an RGBA buffer as a PNG file (snapshots, test output).
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Target.h"

namespace navora::platform::scene {

// Writes width x height pixels of R,G,B,A bytes, top row first. False on any failure
// (bad size, null data, unwritable path).
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);

// Writes the target as it would appear on screen (its top row first).
bool WritePng(const std::string& path, const Target& target);

}  // namespace navora::platform::scene
