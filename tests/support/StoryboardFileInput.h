// StoryboardFileInput: arbitrary bytes as a storyboard file, the fuzz target's body and what the
// suite plays its seeds through. A refused text must say why and give nothing; an accepted one
// must save to a text that reads back as the same storyboard and saves to the same bytes again.
//
//   if (auto fault = CheckStoryboardFileInput(data, size)) { /* *fault says what broke */ }
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storyboard/StoryboardFile.h"

namespace Navora::testing {

inline bool SameStoryboard(const StoryboardRoot& a, const StoryboardRoot& b) {
    if (a.name != b.name || a.sequences.size() != b.sequences.size()) return false;
    for (size_t i = 0; i < a.sequences.size(); ++i) {
        const StoryboardSequence& x = *a.sequences[i];
        const StoryboardSequence& y = *b.sequences[i];
        if (x.name != y.name || x.shots.size() != y.shots.size()) return false;
        for (size_t j = 0; j < x.shots.size(); ++j) {
            if (!(*x.shots[j] == *y.shots[j])) return false;
        }
    }
    return true;
}

inline std::optional<std::string> CheckStoryboardFileInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<StoryboardRoot> root;
    std::string problem;
    if (!LoadStoryboardText(text, root, problem)) {
        if (problem.empty()) return "refused without a reason";
        if (root != nullptr) return "refused but gave a storyboard";
        return std::nullopt;
    }
    if (root == nullptr) return "accepted but gave no storyboard";
    const std::string saved = SaveStoryboardText(*root);
    std::unique_ptr<StoryboardRoot> again;
    if (!LoadStoryboardText(saved, again, problem)) return "its own save was refused: " + problem;
    if (!SameStoryboard(*root, *again)) return "its own save read back differently";
    if (SaveStoryboardText(*again) != saved) return "saving it twice gave different texts";
    return std::nullopt;
}

}  // namespace Navora::testing
