/*
 * Maps a key name to its virtual-key code, ignoring case: a lone letter or digit is computed,
 * other names are looked up in a table.
 */
#include "viewer/Keys.h"

#include <cctype>
#include <string>

namespace navora::viewer {

std::optional<int> VirtualKeyForName(std::string_view name) {
    std::string lower;
    // std::tolower is undefined for negative values, so a char above 127 must pass through
    // unsigned char first.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() == 1) {
        const char c = lower[0];
        // For example "c" gives 'A' + 2 = 67.
        if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');  // VK_A .. VK_Z are the capitals
        if (c >= '0' && c <= '9') return c;                // VK_0 .. VK_9 are the digits
        if (c == '+') return kVkPlus;
    }
    struct Named {
        const char* name;
        int code;
    };
    static constexpr Named kNamed[] = {{"shift", kVkShift}, {"control", kVkControl}, {"space", kVkSpace},
                                       {"up", kVkUp},       {"down", kVkDown},       {"left", kVkLeft},
                                       {"right", kVkRight}, {"plus", kVkPlus},       {"escape", kVkEscape},
                                       {"keypadplus", kVkAdd}};
    for (const Named& n : kNamed) {
        if (lower == n.name) return n.code;
    }
    // An empty name ends here too.
    return std::nullopt;
}

}  // namespace navora::viewer
