// The script's key names reach every key the window mode passes on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "viewer/Keys.h"
#include "viewer/SdlPlatform.h"

namespace navora::viewer {
namespace {

// The names the script knows, as --help and the script's messages list them.
std::set<int> CodesOfTheListedNames() {
    std::set<int> codes;
    const std::string list = kKeyNames;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(", ", start);
        if (end == std::string::npos) end = list.size();
        const std::string name = list.substr(start, end - start);
        if (name.size() == 3 && name[1] == '-') {  // a range: a-z, 0-9
            for (char c = name[0]; c <= name[2]; ++c) {
                const auto code = VirtualKeyForName(std::string(1, c));
                EXPECT_TRUE(code.has_value()) << c;
                if (code) codes.insert(*code);
            }
        } else {
            const auto code = VirtualKeyForName(name);
            EXPECT_TRUE(code.has_value()) << name;
            if (code) codes.insert(*code);
        }
        start = end + 2;
    }
    return codes;
}

TEST(ScriptKeys, EveryWindowKeyHasAListedName) {
    const std::set<int> named = CodesOfTheListedNames();
    // Every key code SDL can report: the characters and the keys named by scan code.
    std::set<SDL_Keycode> keys;
    for (int c = 0; c < 128; ++c) keys.insert(static_cast<SDL_Keycode>(c));
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) keys.insert(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(s)));
    int passedOn = 0;
    for (SDL_Keycode key : keys) {
        const int vk = VirtualKeyForSdl(key);
        if (vk == 0) continue;
        ++passedOn;
        EXPECT_TRUE(named.count(vk) == 1) << "SDL key " << key << " (" << SDL_GetKeyName(key)
                                          << ") becomes virtual key " << vk << ", which no script name gives";
    }
    // Letters, digits, the modifiers, space, the arrows, the pluses and Escape at least.
    EXPECT_GE(passedOn, 26 + 10 + 2 + 1 + 4 + 1 + 1);
}

TEST(ScriptKeys, NamesAreCaseInsensitiveAndUnknownOnesRefused) {
    EXPECT_EQ(VirtualKeyForName("Escape"), kVkEscape);
    EXPECT_EQ(VirtualKeyForName("Q"), 'Q');
    EXPECT_EQ(VirtualKeyForName("keypadplus"), kVkAdd);
    EXPECT_EQ(VirtualKeyForName("+"), kVkPlus);
    EXPECT_FALSE(VirtualKeyForName("f13").has_value());
    EXPECT_FALSE(VirtualKeyForName("").has_value());
}

}  // namespace
}  // namespace navora::viewer
