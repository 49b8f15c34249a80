/*
 * Turns a family name, pixel size and weight into a cairo scaled font, and breaks UTF-8 text into
 * measured lines with it. Create resolves the name, takes a face from a process-wide cache behind
 * a mutex and hands the finished scaled font to a Font, which owns one reference. Layout decodes
 * the text, splits it into cleaned paragraphs and fills lines greedily from sums of character
 * advances; Measure keeps just the resulting box. The const measuring methods write to the Font's
 * own advance table without a lock, so threads must not measure with the same Font object at once.
 */
#include "platform/canvas/Font.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "platform/canvas/Utf8.h"

namespace navora::platform::canvas {

namespace {

// Longer texts are cut to this many code points before layout.
constexpr size_t kMaxLayoutLength = 8192;

bool SameFamily(std::string_view a, std::string_view b) {
    // The casts matter because std::tolower is undefined for negative values, which a plain char
    // above 0x7F can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Font faces are shared by every Font of a family and weight and live as long as the process;
// cairo keeps its own references to them besides.
class FaceCache {
public:
    static FaceCache& Instance() {
        static FaceCache cache;
        return cache;
    }

    // A new reference to the face, or null when the family is not installed.
    cairo_font_face_t* Find(const std::string& family, FontWeight weight) {
        // Held during Load as well, so two threads asking for the same new face cannot both create
        // it.
        std::lock_guard<std::mutex> lock(cacheMutex);
        const auto key = std::make_pair(family, weight == FontWeight::Bold);
        auto it = faces.find(key);
        // A failed load is stored as null too, so a missing family is searched for once; a font
        // installed later is not noticed until the process restarts.
        if (it == faces.end()) it = faces.emplace(key, Load(family, weight)).first;
        // The map keeps its own reference, so the caller can destroy the one returned here without
        // freeing the cached face.
        return it->second != nullptr ? cairo_font_face_reference(it->second) : nullptr;
    }

private:
    static cairo_font_face_t* Load(const std::string& family, FontWeight weight) {
        FcPattern* pattern = FcPatternCreate();
        if (pattern == nullptr) return nullptr;
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        // Both substitutions have to run before FcFontMatch, which expects a pattern completed by
        // the configuration and the defaults.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (match == nullptr) return nullptr;

        // FcFontMatch returns the nearest font even when the family is absent, so the match counts
        // only if one of its names is the requested one. A font can list several family names,
        // hence the loop.
        bool installed = false;
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (SameFamily(reinterpret_cast<const char*>(name), family)) installed = true;
        }
        cairo_font_face_t* face = nullptr;
        if (installed) {
            face = cairo_ft_font_face_create_for_pattern(match);
            // On failure cairo returns an error object rather than null, so the status has to be
            // asked.
            if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
                cairo_font_face_destroy(face);
                face = nullptr;
            }
        }
        FcPatternDestroy(match);
        return face;
    }

    std::mutex cacheMutex;
    // Holds one reference per loaded face; a null value records that the family was not found.
    std::map<std::pair<std::string, bool>, cairo_font_face_t*> faces;
};

bool IsSpace(char32_t c) { return c == U' '; }

// Tabs become spaces and other control characters vanish, so that every code point left draws.
std::u32string CleanParagraph(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c == U'\t') {
            out.push_back(U' ');
        } else if (c >= 0x20 && c != 0x7F) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<std::u32string> SplitParagraphs(std::u32string_view text) {
    std::vector<std::u32string> out;
    size_t start = 0;
    // Runs one step past the end so that the last paragraph is pushed as well: "a\n" gives "a" and
    // an empty paragraph.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n' || text[i] == U'\r') {
            out.push_back(CleanParagraph(text.substr(start, i - start)));
            // Skips the "\n" of a "\r\n" pair, so "a\r\nb" gives two paragraphs and not three. A
            // lone "\r" also ends a paragraph.
            if (i < text.size() && text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            start = i + 1;
        }
    }
    return out;
}

}  // namespace

std::string ResolveFontFamily(std::string_view family) {
    if (SameFamily(family, "MS Shell Dlg") || SameFamily(family, "MS Shell Dlg 2")) return "DejaVu Sans";
    return std::string(family);
}

std::optional<Font> Font::Create(std::string_view family, double pixelSize, FontWeight weight) {
    // NaN would pass both range comparisons, so the isfinite test is what rejects it.
    if (family.empty() || !std::isfinite(pixelSize) || pixelSize <= 0.0 || pixelSize > kMaxPixelSize) {
        return std::nullopt;
    }
    const std::string resolved = ResolveFontFamily(family);
    cairo_font_face_t* face = FaceCache::Instance().Find(resolved, weight);
    if (face == nullptr) return std::nullopt;

    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    // The size sits in the font matrix and the other matrix is the identity, so metrics come back
    // directly in pixels.
    cairo_matrix_init_scale(&fontMatrix, pixelSize, pixelSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey anti-aliasing on a pixel grid with whole-pixel advances.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    // The scaled font holds its own reference to the face, so this one is released whether or not
    // creation succeeded.
    cairo_font_face_destroy(face);
    if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(scaled);
        return std::nullopt;
    }
    return Font(scaled, resolved, pixelSize, weight);
}

// Takes over the caller's reference without adding another.
Font::Font(cairo_scaled_font_t* font, std::string familyName, double size, FontWeight fontWeight)
    : scaledFont(font), family(std::move(familyName)), pixelSize(size), weight(fontWeight) {
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaledFont, &extents);
    ascent = extents.ascent;
    lineHeight = extents.height;
}

// Shares the cairo font through a new reference. The advance table starts empty and refills on
// demand.
Font::Font(const Font& other)
    : scaledFont(cairo_scaled_font_reference(other.scaledFont)),
      family(other.family),
      pixelSize(other.pixelSize),
      weight(other.weight),
      ascent(other.ascent),
      lineHeight(other.lineHeight) {}

Font& Font::operator=(const Font& other) {
    if (this != &other) {
        // Copying first means that an exception while copying leaves this object unchanged; the
        // move then releases the old font.
        Font copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Leaves the source with a null font, for which the destructor does nothing, Advance gives 0 and
// Layout gives no lines.
Font::Font(Font&& other) noexcept
    : scaledFont(std::exchange(other.scaledFont, nullptr)),
      family(std::move(other.family)),
      pixelSize(other.pixelSize),
      weight(other.weight),
      ascent(other.ascent),
      lineHeight(other.lineHeight),
      advances(std::move(other.advances)) {}

Font& Font::operator=(Font&& other) noexcept {
    if (this != &other) {
        if (scaledFont != nullptr) cairo_scaled_font_destroy(scaledFont);
        scaledFont = std::exchange(other.scaledFont, nullptr);
        family = std::move(other.family);
        pixelSize = other.pixelSize;
        weight = other.weight;
        ascent = other.ascent;
        lineHeight = other.lineHeight;
        advances = std::move(other.advances);
    }
    return *this;
}

Font::~Font() {
    if (scaledFont != nullptr) cairo_scaled_font_destroy(scaledFont);
}

// Needs a non-null scaledFont; Advance and Layout check that before calling.
double Font::CharAdvance(char32_t c) const {
    const auto known = advances.find(c);
    if (known != advances.end()) return known->second;
    // CleanParagraph has already removed U+0000, which would end the C string early.
    const std::string glyph = EncodeUtf8(std::u32string_view(&c, 1));
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(scaledFont, glyph.c_str(), &extents);
    // FreeType measures in 1/64 pixel; snapping to that grid drops the font matrix's rounding
    // noise, so that sums of advances are exact.
    const double advance =
        std::isfinite(extents.x_advance) ? std::max(0.0, std::round(extents.x_advance * 64.0) / 64.0) : 0.0;
    // For example, 7.0000001 becomes 448.0000064 in 64ths, rounds to 448 and is stored as 7.
    advances.emplace(c, advance);
    return advance;
}

double Font::Advance(std::string_view utf8) const {
    if (scaledFont == nullptr || utf8.empty()) return 0.0;
    // Text is drawn glyph after glyph at their own (whole-pixel) advances, without kerning, so a
    // run is as wide as the sum of its characters.
    double width = 0.0;
    // Line breaks add no width but the parts on both sides do: "ab\ncd" at 7 pixels a character
    // gives 28.
    for (const std::u32string& p : SplitParagraphs(DecodeUtf8(utf8))) {
        for (char32_t c : p) width += CharAdvance(c);
    }
    return width;
}

TextLayout Font::Layout(std::string_view utf8, double maxWidth, double maxHeight) const {
    TextLayout layout;
    if (scaledFont == nullptr || utf8.empty()) return layout;
    const bool wrap = std::isfinite(maxWidth) && maxWidth > 0.0;
    std::u32string all = DecodeUtf8(utf8);
    // Cutting after decoding counts whole code points, so no UTF-8 sequence is split.
    if (all.size() > kMaxLayoutLength) all.resize(kMaxLayoutLength);

    std::vector<double> prefix;  // prefix[i]: width of the paragraph's first i characters
    for (const std::u32string& p : SplitParagraphs(all)) {
        prefix.assign(p.size() + 1, 0.0);
        for (size_t i = 0; i < p.size(); ++i) prefix[i + 1] = prefix[i] + CharAdvance(p[i]);
        // With advances 7, 3 and 7, prefix is 0, 7, 10, 17 and width(1, 3) is 10. Advances are not
        // negative, so prefix never falls, which the binary search below relies on.
        const auto width = [&prefix](size_t from, size_t to) { return prefix[to] - prefix[from]; };
        size_t pos = 0;
        // The body runs at least once, so an empty paragraph still yields an empty line and keeps
        // its height.
        do {
            size_t lineEnd = pos;
            size_t next = p.size();
            bool placed = false;
            for (size_t i = pos; i < p.size();) {
                size_t wordEnd = i;
                while (wordEnd < p.size() && !IsSpace(p[wordEnd])) ++wordEnd;
                // Measured from the line's start, so the spaces between words count. With letters
                // of 10, spaces of 5 and maxWidth 45, "aa bb" is exactly 45 and stays, while "aa
                // bb cc" is 70 and sends "cc" to the next line.
                if (wrap && width(pos, wordEnd) > maxWidth) {
                    if (!placed) {
                        // A word wider than the box is broken after the last character that fits,
                        // keeping at least one character per line.
                        size_t lo = pos + 1, hi = wordEnd;
                        // Rounding mid up makes lo = mid progress each time. Five characters of 10
                        // pixels in a width of 25: mid 3 is too wide, so hi is 2; mid 2 fits, so
                        // lo is 2 and the line takes two characters.
                        while (lo < hi) {
                            const size_t mid = (lo + hi + 1) / 2;
                            if (width(pos, mid) <= maxWidth) lo = mid; else hi = mid - 1;
                        }
                        lineEnd = lo;
                        next = lo;
                    } else {
                        // The word starts the next line; lineEnd stays at the last word that
                        // fitted, so the spaces between them belong to neither line.
                        next = i;
                    }
                    break;
                }
                lineEnd = wordEnd;
                placed = true;
                size_t s = wordEnd;
                while (s < p.size() && IsSpace(p[s])) ++s;
                i = s;
                next = s;
            }
            TextLine line;
            line.text = EncodeUtf8(std::u32string_view(p).substr(pos, lineEnd - pos));
            line.width = width(pos, lineEnd);
            layout.lines.push_back(std::move(line));
            pos = next;
        } while (pos < p.size());
    }

    if (std::isfinite(maxHeight) && maxHeight > 0.0 && lineHeight > 0.0) {
        // Keeps a line whose top is above maxHeight even if its bottom is not: 40 / 17 rounds up
        // to 3 lines, with tops at 0, 17 and 34. Their height of 51 is then limited to 40.
        const auto fit = static_cast<size_t>(std::ceil(maxHeight / lineHeight));
        if (layout.lines.size() > fit) layout.lines.resize(fit);
    }
    // Runs after the cut, so dropped lines do not widen the box.
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = static_cast<double>(layout.lines.size()) * lineHeight;
    if (std::isfinite(maxHeight) && maxHeight > 0.0) layout.height = std::min(layout.height, maxHeight);
    return layout;
}

TextSize Font::Measure(std::string_view utf8, double maxWidth, double maxHeight) const {
    const TextLayout layout = Layout(utf8, maxWidth, maxHeight);
    return TextSize{layout.width, layout.height};
}

}  // namespace navora::platform::canvas
