// StoryboardFile: a storyboard's content as a small versioned JSON text, and back.
//
//   std::string text = SaveStoryboardText(*board.GetRoot());
//   std::unique_ptr<StoryboardRoot> root;
//   std::string problem;
//   if (LoadStoryboardText(text, root, problem)) board.SetRoot(std::move(root));
//   else std::cerr << problem;   // e.g. "sequences[0].shots[2].motion: 12 is not a motion (0..10)"
//
// The text is an object {"format": "navora-storyboard", "version": 1, "name", "sequences"}; each
// sequence has a name and shots, each shot every property with its start view and keyframes.
// Names are UTF-8. Numbers are written so that they read back to the same doubles.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "storyboard/StoryboardModel.h"

namespace Navora {

inline constexpr const char* kStoryboardFormat = "navora-storyboard";
inline constexpr int kStoryboardFileVersion = 1;

std::string SaveStoryboardText(const StoryboardRoot& root);

// The root the text describes into `out`; false for a text that is not JSON, not this format, of
// a later version, or holds a value out of range, with `problem` naming where and what. `out` is
// left alone then.
bool LoadStoryboardText(std::string_view text, std::unique_ptr<StoryboardRoot>& out, std::string& problem);

// UTF-8 and the library's wide strings (code points that are not Unicode scalar values become
// U+FFFD on the way out; malformed UTF-8 is refused on the way in).
std::string ToUtf8(const std::wstring& text);
bool FromUtf8(std::string_view text, std::wstring& out);

}  // namespace Navora
