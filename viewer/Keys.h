// Key names of the script language and the Windows virtual-key codes the engine takes.
#pragma once

#include <optional>
#include <string_view>

namespace navora::viewer {

inline constexpr int kVkShift = 0x10;
inline constexpr int kVkControl = 0x11;
inline constexpr int kVkEscape = 0x1B;
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkDown = 0x28;
inline constexpr int kVkAdd = 0x6B;   // keypad plus
inline constexpr int kVkPlus = 0xBB;  // main keyboard plus

// shift, control, space, up, down, left, right, plus, keypadplus, escape, a..z, 0..9
// (case-insensitive): every key the window mode passes on (VirtualKeyForSdl); nothing for any
// other name.
std::optional<int> VirtualKeyForName(std::string_view name);

// The names VirtualKeyForName knows, for messages.
inline constexpr const char* kKeyNames =
    "shift, control, space, up, down, left, right, plus, keypadplus, escape, a-z, 0-9";

}  // namespace navora::viewer
