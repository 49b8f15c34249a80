/*
 * Converts between UTF-8, code points and wide strings, putting U+FFFD in place of input that is
 * not a valid character instead of reporting an error. Both encoders go through Append, so their
 * output is well-formed UTF-8 whatever they are given.
 */
#include "platform/canvas/Utf8.h"

#include <cstdint>
#include <type_traits>

namespace navora::platform::canvas {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// The lead byte carries the length and top bits, and each following byte six more: U+20AC becomes
// E2 82 AC.
void Append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each step consumes at least one byte per code point, so this capacity is enough.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0u) == 0xC0u) {
            length = 2, cp = lead & 0x1Fu, minimum = 0x80;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3, cp = lead & 0x0Fu, minimum = 0x800;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4, cp = lead & 0x07u, minimum = 0x10000;
        }
        // Length is still 0 for a stray continuation byte or a lead of 0xF8 and above. The bounds
        // test comes first so that the loop cannot read past the end.
        bool ok = length != 0 && i + length <= utf8.size();
        for (size_t k = 1; ok && k < length; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            ok = IsContinuation(c);
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        ok = ok && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (ok) {
            out.push_back(cp);
            i += length;
        } else {
            out.push_back(kReplacement);
            // Skips one byte rather than the claimed length, so valid text after a broken sequence
            // survives: E2 41 gives U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Going through the unsigned type prevents sign extension where wchar_t is signed and
        // narrower than char32_t.
        auto cp = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
        // Two-byte wchar_t holds UTF-16, so surrogate pairs are joined here; an unpaired half
        // reaches Append and becomes U+FFFD.
        if constexpr (sizeof(wchar_t) == 2) {
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size()) {
                const auto low = static_cast<char32_t>(static_cast<uint16_t>(text[i + 1]));
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
        }
        Append(out, cp);
    }
    return out;
}

}  // namespace navora::platform::canvas
