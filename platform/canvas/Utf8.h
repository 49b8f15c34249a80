// Conversions between UTF-8, UTF-32 and wide strings for the text routines.
#pragma once

#include <string>
#include <string_view>

namespace navora::platform::canvas {

// Code points of a UTF-8 string; malformed sequences become U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view utf8);

// UTF-8 of code points; surrogates and values above U+10FFFF become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

// UTF-8 of a wide string (wchar_t holds one code point on this platform; UTF-16 surrogate
// pairs are joined where wchar_t is 16 bits wide).
std::string WideToUtf8(std::wstring_view text);

}  // namespace navora::platform::canvas
