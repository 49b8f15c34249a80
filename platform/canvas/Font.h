// Font: a named font family at a pixel size, resolved through fontconfig, with text measuring.
//
//   auto font = Font::Create("MS Shell Dlg 2", 14.0, FontWeight::Bold);   // DejaVu Sans Bold
//   TextSize size = font->Measure("Front", 600.0, 500.0);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _cairo_scaled_font;

namespace navora::platform::canvas {

enum class FontWeight { Regular, Bold };

struct TextSize {
    double width = 0.0;
    double height = 0.0;
};

// One laid-out line: its text (UTF-8, trailing spaces dropped) and advance width in pixels.
struct TextLine {
    std::string text;
    double width = 0.0;
};

// Lines of a text broken to a box; width and height are the bounding box of the lines.
struct TextLayout {
    std::vector<TextLine> lines;
    double width = 0.0;
    double height = 0.0;
};

// The installed family a requested name stands for: "MS Shell Dlg" and "MS Shell Dlg 2" are
// DejaVu Sans; other names are looked up as they stand.
std::string ResolveFontFamily(std::string_view family);

class Font {
public:
    // Largest pixel size accepted.
    static constexpr double kMaxPixelSize = 1000.0;

    // std::nullopt for an empty family, a size that is not finite or outside (0, kMaxPixelSize],
    // or a family that is not installed (no silent substitution of another family).
    static std::optional<Font> Create(std::string_view family, double pixelSize, FontWeight weight);

    Font(const Font& other);
    Font& operator=(const Font& other);
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;
    ~Font();

    const std::string& Family() const { return family; }  // the installed family used
    double PixelSize() const { return pixelSize; }
    FontWeight Weight() const { return weight; }
    double Ascent() const { return ascent; }          // baseline below a line's top
    double LineHeight() const { return lineHeight; }  // distance between baselines

    // Advance width of one line of UTF-8 text (no wrapping; line breaks count as nothing).
    double Advance(std::string_view utf8) const;

    // Breaks the text into lines no wider than maxWidth: at "\n" (and "\r\n"), else after the last
    // space that fits, else inside a word that is wider than the box. Lines starting at or below
    // maxHeight are dropped and the height is limited to it. A maxWidth or maxHeight that is not
    // positive means no limit. Empty text gives no lines and a 0 × 0 box.
    TextLayout Layout(std::string_view utf8, double maxWidth, double maxHeight) const;

    // The bounding box of Layout(utf8, maxWidth, maxHeight).
    TextSize Measure(std::string_view utf8, double maxWidth, double maxHeight) const;

    // For Bitmap: the cairo scaled font (not owned by the caller).
    _cairo_scaled_font* Scaled() const { return scaledFont; }

private:
    // The advance of one character, remembered per font.
    double CharAdvance(char32_t c) const;

    Font(_cairo_scaled_font* font, std::string familyName, double size, FontWeight fontWeight);

    _cairo_scaled_font* scaledFont = nullptr;  // owned reference
    std::string family;
    double pixelSize = 0.0;
    FontWeight weight = FontWeight::Regular;
    double ascent = 0.0;
    double lineHeight = 0.0;
    mutable std::unordered_map<char32_t, double> advances;
};

}  // namespace navora::platform::canvas
