// Key indices: what the engine's key map turns a host key into, and what the view manager, the
// widgets and the tools receive in OnKeyDown and OnKeyUp. The one definition of these numbers.
#pragma once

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

}  // namespace Navora::NavKey
