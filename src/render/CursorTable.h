// Cursor ids: indices into the cursor table of 25 named cursor resources, plus the three ids
// that stand for no cursor, the system arrow and "keep the current cursor".
#pragma once

#include <cstdint>

namespace Navora {

inline constexpr int32_t kCursorNone = 0;  // no cursor is shown
inline constexpr int32_t kCursorOrbit = 1;
inline constexpr int32_t kCursorZoom = 2;
inline constexpr int32_t kCursorPan = 3;
inline constexpr int32_t kCursorLook = 4;
inline constexpr int32_t kCursorLookAt = 5;
inline constexpr int32_t kCursorWalk = 6;
// The walk cursors: the direction the cursor's offset from the walk centre steers, normal and
// in fast mode.
inline constexpr int32_t kCursorWalkF = 7;
inline constexpr int32_t kCursorWalkB = 8;
inline constexpr int32_t kCursorWalkR = 9;
inline constexpr int32_t kCursorWalkL = 10;
inline constexpr int32_t kCursorWalkFR = 11;
inline constexpr int32_t kCursorWalkFL = 12;
inline constexpr int32_t kCursorWalkBR = 13;
inline constexpr int32_t kCursorWalkBL = 14;
inline constexpr int32_t kCursorWalkFastF = 15;
inline constexpr int32_t kCursorWalkFastB = 16;
inline constexpr int32_t kCursorWalkFastR = 17;
inline constexpr int32_t kCursorWalkFastL = 18;
inline constexpr int32_t kCursorWalkFastFR = 19;
inline constexpr int32_t kCursorWalkFastFL = 20;
inline constexpr int32_t kCursorWalkFastBR = 21;
inline constexpr int32_t kCursorWalkFastBL = 22;
inline constexpr int32_t kCursorInvalidArea = 23;
inline constexpr int32_t kCursorPointer = 24;  // the cube's pointing hand
inline constexpr int32_t kCursorArrow = 26;    // the system arrow, the normal cursor
inline constexpr int32_t kCursorKeep = 27;     // leave the cursor as it is

// Number of entries of the cursor resource table (ids 0..24).
inline constexpr int32_t kCursorResourceCount = 25;

// The resource name of a cursor id, or nullptr for ids without a resource (0, 25..27, others).
constexpr const char* CursorResourceName(int32_t id) {
    constexpr const char* kNames[kCursorResourceCount] = {
        nullptr,        "HROrbit",      "HRZoom",       "HRPan",         "HRLook",
        "HRLookAt",     "HRWalk",       "HRWalkF",      "HRWalkB",       "HRWalkR",
        "HRWalkL",      "HRWalkFR",     "HRWalkFL",     "HRWalkBR",      "HRWalkBL",
        "HRWalkFastF",  "HRWalkFastB",  "HRWalkFastR",  "HRWalkFastL",   "HRWalkFastFR",
        "HRWalkFastFL", "HRWalkFastBR", "HRWalkFastBL", "HRInvalidArea", "FTPointer",
    };
    return (id >= 0 && id < kCursorResourceCount) ? kNames[id] : nullptr;
}

}  // namespace Navora
