// Key indices: what the engine's key map turns a host key into, and what the view manager, the
// widgets and the tools receive in OnKeyDown and OnKeyUp. The one definition of these numbers.
#pragma once

#include <array>
#include <utility>

namespace Navora::NavKey {

inline constexpr int kShift = 0;
inline constexpr int kControl = 1;
inline constexpr int kSpaceChord = 2;  // space held with Control
inline constexpr int kUp = 3;
inline constexpr int kDown = 4;
inline constexpr int kRight = 5;
inline constexpr int kLeft = 6;
inline constexpr int kCancel = 8;
inline constexpr int kPlus = 11;
inline constexpr int kOther = 13;  // any key outside the key map

// The key map of the engine and of the host view manager: Windows virtual-key code -> key index.
inline constexpr std::array<std::pair<int, int>, 6> kVirtualKeys = {
    {{16, kShift}, {17, kControl}, {38, kUp}, {40, kDown}, {37, kLeft}, {39, kRight}}};

}  // namespace Navora::NavKey
