// printf-style formatting with the numbers of the C locale ('.' before the decimals, no digit
// grouping) whatever locale the host has set for the process or the calling thread. Every
// number the library writes into text that is read back (option strings, logs) goes through
// here: with a comma-decimal locale, plain printf writes "0,500000", which an option reader
// takes for two numbers.
//
//   char text[64];
//   FormatClassic(text, sizeof text, "layer opacity = %f", 0.5);  // "layer opacity = 0.500000"
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace navora::platform::system {

// vsnprintf in the C locale: the same result and truncation as vsnprintf.
int VFormatClassic(char* buffer, std::size_t size, const char* format, va_list args);

// snprintf in the C locale.
int FormatClassic(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The whole formatted text in the C locale, however long; "" on a format error.
std::string ClassicString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace navora::platform::system
