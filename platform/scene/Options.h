// Options: the option-string grammar every attribute call of the scene layer takes.
//
//   item   := "no" phrase | phrase | phrase "=" value | group [word...]
//   value  := group [word...] | word...
//   group  := "(" item {[","] item} ")"
//
// Items are separated by commas; inside a group they may also be separated by white space
// ("R = 0.5 G = 0.2 B = 0.1"): there a value phrase ends before a word that is itself
// followed by "=". At the top level a value runs to the next comma, so "culling = maximum
// extent = 2" is one item with the value "maximum extent = 2". Names are folded to lower case with
// single spaces; values keep their spelling. The parser never fails: stray ")" are skipped, an open
// group ends with the text, nesting deeper than kMaxOptionDepth is flattened.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navora::platform::scene {

inline constexpr int kMaxOptionDepth = 16;

struct OptionItem {
    std::string name;              // lower case, words joined by one space; "" for a bare group
    bool negated = false;          // written "no name"
    bool hasValue = false;         // "name = ..." (a word value or a group)
    std::string value;             // the word value as written ("" for a group value)
    bool isGroup = false;          // the value (or the bare item) is a parenthesised list
    std::vector<OptionItem> list;  // the group's items
    std::vector<std::string> trailing;  // bare words after a group ("(...) HRE1texture5")
};

// The plain entry point (also the fuzz entry point): parses any text into items.
std::vector<OptionItem> ParseOptions(std::string_view text);

// Lower case with runs of white space folded to one space and the ends trimmed.
std::string FoldName(std::string_view text);

// The item's truth: false for "no name" and for the values off/no/false/0, true otherwise.
bool IsOn(const OptionItem& item);

// The first item of a list whose name is one of the given names, or null.
const OptionItem* FindOption(const std::vector<OptionItem>& items, std::string_view name);

// A finite number written as a decimal or hexadecimal ("0x...") literal; nothing otherwise.
std::optional<double> ParseNumber(std::string_view text);

// What a number written with "%f" (six decimals, C locale) reads back as through ParseNumber,
// without writing it: v rounded to a multiple of 0.000001. Not finite: v itself.
double ReadBackFixed(double v);

// The numbers of a group's bare items in order ("(0.001, 0.01)" gives two); non-numbers
// are skipped.
std::vector<double> GroupNumbers(const OptionItem& item);

}  // namespace navora::platform::scene
