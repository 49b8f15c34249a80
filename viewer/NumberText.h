// Numbers as the viewer writes them into text (JSON lines, option strings, messages): with '.'
// before the decimals whatever locale the process runs in, as printf writes them in the C
// locale. std::to_chars never reads the locale.
#pragma once

#include <charconv>
#include <string>

namespace navora::viewer {

// As "%.<digits>g" in the C locale: 0.5 -> "0.5", 1e-10 -> "1e-10".
inline std::string GeneralText(double v, int digits) {
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::general, digits);
    return std::string(text, r.ec == std::errc() ? r.ptr : text);
}

// As "%.<decimals>f" in the C locale: 0.25 with 4 decimals -> "0.2500".
inline std::string FixedText(double v, int decimals) {
    char text[400];  // the longest double in fixed notation has 309 digits before the point
    const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    return std::string(text, r.ec == std::errc() ? r.ptr : text);
}

}  // namespace navora::viewer
