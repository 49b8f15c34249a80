// Attributes: the appliers that turn option strings into segment attributes.
// Sections: helpers for colours and flags; named colours; heuristics; rendering options;
// visibility and selectability; colours; driver options and the window-id key.
#include "platform/scene/Attributes.h"

#include "platform/scene/NetAttributes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace navora::platform::scene {
namespace {

// "faces" -> "face", "cutting planes" -> "cutting plane"; other names unchanged.
std::string Singular(const std::string& name) {
    // Only one trailing s is dropped and a lone "s" stays as it is. Callers compare with the
    // singular spelling alone, so "edge" and "edges" both match.
    if (name.size() > 1 && name.back() == 's' && name != "text" && name != "hsra") {
        return name.substr(0, name.size() - 1);
    }
    return name;
}

// The clamp runs on the double before narrowing, so 1e300 becomes 1. A NaN would pass through,
// because both comparisons with it are false; that is why the typed setters test isfinite first.
float Clamp01(double v) {
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// A colour given as a named colour word, "(R = a G = b B = c)" or "(a b c)".
std::optional<Rgb> ParseColourValue(const OptionItem& item) {
    // A value without brackets is read as a colour word only; a single number there gives no
    // colour.
    if (!item.isGroup)
        return NamedColour(item.value);
    // Channels that are not named keep 0, so "(R = 1)" is pure red. `any` records that at least
    // one named channel was read, which tells black written as "(R = 0)" from no colour at all.
    Rgb rgb{0.0f, 0.0f, 0.0f};
    bool any = false;
    std::vector<double> bare;
    for (const OptionItem& c : item.list) {
        if (c.hasValue && !c.isGroup) {
            const auto n = ParseNumber(c.value);
            if (!n)
                continue;
            if (c.name == "r" || c.name == "red")
                rgb.r = Clamp01(*n), any = true;
            if (c.name == "g" || c.name == "green")
                rgb.g = Clamp01(*n), any = true;
            if (c.name == "b" || c.name == "blue")
                rgb.b = Clamp01(*n), any = true;
        } else if (!c.hasValue && !c.isGroup) {
            // Entries without "=" are either numbers, gathered in order, or words. The first word
            // that names a colour ends the search at once and wins over channels read before it.
            if (auto n = ParseNumber(c.name))
                bare.push_back(*n);
            else if (auto named = NamedColour(c.name))
                return named;
        }
    }
    // Bare numbers count only when no channel was named. The first three are used and further ones
    // are ignored: "(1 0.5 2)" gives 1, 0.5 and, after the clamp, 1. Fewer than three give no
    // colour.
    if (!any && bare.size() >= 3) {
        rgb = {Clamp01(bare[0]), Clamp01(bare[1]), Clamp01(bare[2])};
        any = true;
    }
    if (!any)
        return std::nullopt;
    return rgb;
}

// Transmission as one value: the mean of its three channels.
std::optional<float> ParseTransmission(const OptionItem& item) {
    // Going through the colour parser lets a transmission be a word or a group: "gray" gives 0.5.
    // Channels left out count as 0 in the mean, so "(R = 0.9)" gives 0.3.
    const auto rgb = ParseColourValue(item);
    if (!rgb)
        return std::nullopt;
    return (rgb->r + rgb->g + rgb->b) / 3.0f;
}

// What one colour value sets. An empty member means the text did not mention it or it could not be
// read, and ApplyColor then leaves that attribute alone.
struct ChannelSet {
    std::optional<FaceDiffuse> diffuse;
    std::optional<float> transmission;
};

// Accepts three shapes: a colour word, a group that is itself a colour, and a group of channels.
// The shape is settled before anything is read, because the two kinds of group need different
// parsers.
ChannelSet ParseChannels(const OptionItem& item, std::vector<std::string>& unknown) {
    ChannelSet out;
    if (!item.isGroup) {
        if (auto rgb = NamedColour(item.value))
            out.diffuse = FaceDiffuse{*rgb, {}};
        else
            unknown.push_back(item.name + "=" + item.value);
        return out;
    }
    // A group: either a colour itself "(R = .. G = .. B = ..)" or a list of channels.
    bool channelList = false;
    // One channel name or one nested group is enough to make this a channel list. "(R = 1 G = 0 B
    // = 0)" has neither and is read as a colour; "((R = 1), transmission = gray)" has both.
    for (const OptionItem& c : item.list) {
        if (c.name == "diffuse" || c.name == "transmission" || c.name == "gloss" ||
            c.name == "specular" || c.name == "emission" || c.name == "ambient" || c.isGroup) {
            channelList = true;
        }
    }
    if (!channelList) {
        if (auto rgb = ParseColourValue(item))
            out.diffuse = FaceDiffuse{*rgb, {}};
        return out;
    }
    for (const OptionItem& c : item.list) {
        // A nested group without a name stands for the diffuse colour, the form used in "edge =
        // ((R = ..), transmission = ..)".
        if (c.name == "diffuse" || (c.name.empty() && c.isGroup)) {
            auto rgb = ParseColourValue(c);
            if (!rgb) {
                // An unreadable diffuse entry is recorded and skipped, so the other channels of
                // the same list still apply.
                unknown.push_back("diffuse");
                continue;
            }
            FaceDiffuse d{*rgb, {}};
            // Words after the closing bracket of the group are kept in `trailing`; the first one
            // is the texture name.
            if (!c.trailing.empty())
                d.texture = c.trailing.front();
            out.diffuse = d;
        } else if (c.name == "transmission") {
            if (auto t = ParseTransmission(c))
                out.transmission = t;
        } else if (c.name == "gloss" || c.name == "specular") {
            // No highlights are drawn; recorded only.
        } else if (!c.hasValue && !c.isGroup) {
            // A bare colour word in the list replaces the whole diffuse value, including a texture
            // given by an earlier entry.
            if (auto rgb = NamedColour(c.name))
                out.diffuse = FaceDiffuse{*rgb, {}};
            else
                unknown.push_back(c.name);
        } else {
            unknown.push_back(c.name);
        }
    }
    return out;
}

// Shared by visibility and selectability. Items are applied in the order written and later ones
// win, so "off, faces = on" leaves only faces on. "geometry" covers every flag but lights and the
// non-culled edge flag: 511 without 256 and 4 is mask 251.
void ApplyFlags(std::string_view text, FlagSet& flags, std::vector<std::string>& unknown) {
    for (const OptionItem& item : ParseOptions(text)) {
        const std::string name = Singular(item.name);
        const bool on = IsOn(item);
        // "on" and "off" act on all flags only when they stand alone. With a value they match none
        // of the names below and end up in `unknown`.
        if (name == "everything" || ((name == "off" || name == "on") && !item.hasValue)) {
            flags.Set(kAllFlags, name == "on" || (name == "everything" && on));
            if (!on || name == "off")
                flags.Set(kNonculledEdges, false);
            continue;
        }
        if (name == "face")
            flags.Set(kFaces, on);
        else if (name == "edge") {
            // Each edge item writes both edge flags, so "edges = on" after "edge = nonculled"
            // lifts the restriction to faces that survive culling.
            const bool nonculled = FoldName(item.value) == "nonculled";
            flags.Set(kEdges, on);
            flags.Set(kNonculledEdges, nonculled);
        } else if (name == "light")
            flags.Set(kLights, on);
        else if (name == "line" || name == "polyline")
            flags.Set(kLines, on);
        else if (name == "text")
            flags.Set(kText, on);
        else if (name == "image")
            flags.Set(kImages, on);
        else if (name == "marker")
            flags.Set(kMarkers, on);
        else if (name == "cutting plane")
            flags.Set(kCuttingPlanes, on);
        else if (name == "geometry")
            flags.Set(kAllFlags & ~kNonculledEdges & ~kLights, on);
        else
            unknown.push_back(item.name);
    }
}

}  // namespace

// An empty result is how the parsers above tell a colour word from any other word, so a name added
// here is accepted at once wherever a colour word may stand.
std::optional<Rgb> NamedColour(std::string_view name) {
    const std::string n = FoldName(name);
    if (n == "black")
        return Rgb{0.0f, 0.0f, 0.0f};
    if (n == "white")
        return Rgb{1.0f, 1.0f, 1.0f};
    if (n == "red")
        return Rgb{1.0f, 0.0f, 0.0f};
    if (n == "green")
        return Rgb{0.0f, 1.0f, 0.0f};
    if (n == "blue")
        return Rgb{0.0f, 0.0f, 1.0f};
    if (n == "yellow")
        return Rgb{1.0f, 1.0f, 0.0f};
    if (n == "cyan")
        return Rgb{0.0f, 1.0f, 1.0f};
    if (n == "magenta")
        return Rgb{1.0f, 0.0f, 1.0f};
    if (n == "gray" || n == "grey")
        return Rgb{0.5f, 0.5f, 0.5f};
    return std::nullopt;
}

void ApplyHeuristics(std::string_view text, SegmentAttributes& a,
                     std::vector<std::string>& unknown) {
    // The text is replaced as a whole on each call, while the parsed values below are merged into
    // those of earlier calls.
    a.heuristicsText = std::string(text);
    for (const OptionItem& item : ParseOptions(text)) {
        if (item.name == "backplane cull") {
            // This heuristic has a field of its own; the `continue` keeps it out of
            // heuristicValues and past the check for unknown names.
            a.backplaneCull = IsOn(item);
            continue;
        }
        // The value is stored before the name is checked, so a name missing from the list below
        // can still be looked up later although it is also recorded as unknown. Items without a
        // value are not stored.
        if (item.hasValue)
            a.heuristicValues[item.name] = item.value;
        // Names accepted without a report. Apart from storing a value given with them, nothing is
        // done with them here.
        static constexpr std::string_view kRecorded[] = {"culling",
                                                         "polygon handedness",
                                                         "intersecting polygons",
                                                         "related selection limit",
                                                         "selection sorting",
                                                         "quick moves",
                                                         "hidden surface removal algorithm"};
        if (std::find(std::begin(kRecorded), std::end(kRecorded), item.name) ==
            std::end(kRecorded)) {
            unknown.push_back(item.name);
        }
    }
}

void ApplyRenderingOptions(std::string_view text, SegmentAttributes& a,
                           std::vector<std::string>& unknown) {
    for (const OptionItem& item : ParseOptions(text)) {
        if (item.name == "depth range") {
            // Exactly two numbers are needed. They are clamped and then put in order, so "(0.8,
            // 0.2)" becomes near 0.2 and far 0.8, and a stored range has near no greater than far.
            const std::vector<double> v = GroupNumbers(item);
            if (item.isGroup && v.size() == 2) {
                DepthRange d{Clamp01(v[0]), Clamp01(v[1])};
                if (d.farValue < d.nearValue)
                    std::swap(d.nearValue, d.farValue);
                a.depthRange = d;
            } else {
                unknown.push_back(item.name);
            }
        } else if (item.name == "transparency") {
            for (const OptionItem& t : item.list) {
                // Style blends for any word except the three listed. For hsra, anything other than
                // "painters" stores false rather than clearing the field, so it overrides a parent
                // that set it to true.
                const std::string v = FoldName(t.value);
                if (t.name == "style")
                    a.blended = v != "off" && v != "none" && v != "screen door";
                else if (t.name == "hsra")
                    a.painters = v == "painters";
                else
                    unknown.push_back("transparency " + t.name);
            }
            // The short form, such as "transparency = off", has no list to walk and sets blending
            // alone; `painters` is left as it was.
            if (!item.isGroup)
                a.blended = IsOn(item);
        } else if (item.name == "layer opacity") {
            // A group is refused before its value is read as a number. The finite test must come
            // before the clamp, which would let a NaN through.
            const std::optional<double> v = item.isGroup ? std::nullopt : ParseNumber(item.value);
            if (v && std::isfinite(*v)) {
                a.layerOpacity = static_cast<float>(Clamp01(*v));
            } else {
                unknown.push_back(item.name);
            }
        } else if (item.name == "screen range") {
            const std::vector<double> v = GroupNumbers(item);
            if (item.isGroup && v.size() == 4) {
                // The four numbers are stored in the order left, right, bottom, top, neither
                // clamped nor sorted.
                a.screenRange = ScreenRect{v[0], v[1], v[2], v[3]};
            } else {
                unknown.push_back(item.name);
            }
        } else {
            // These names are known but change no attribute here; the list only keeps them out of
            // `unknown`.
            static constexpr std::string_view kRecorded[] = {"force gray scale",
                                                             "texture interpolation",
                                                             "attribute lock",
                                                             "simple shadow",
                                                             "lod",
                                                             "display lists"};
            if (std::find(std::begin(kRecorded), std::end(kRecorded), item.name) ==
                std::end(kRecorded)) {
                unknown.push_back(item.name);
            }
        }
    }
}

// Visibility and selectability share one grammar and differ only in the FlagSet the caller passes,
// so a change to ApplyFlags affects both.
void ApplyVisibility(std::string_view text, FlagSet& flags, std::vector<std::string>& unknown) {
    ApplyFlags(text, flags, unknown);
}

void ApplySelectability(std::string_view text, FlagSet& flags, std::vector<std::string>& unknown) {
    ApplyFlags(text, flags, unknown);
}

void ApplyColor(std::string_view text, SegmentAttributes& a, std::vector<std::string>& unknown) {
    for (const OptionItem& item : ParseOptions(text)) {
        const std::string target = Singular(item.name);
        // "geometry" is both a face and an edge target, so one item can write both sets of fields
        // below.
        const bool faces = target == "face" || target == "geometry";
        const bool edges = target == "edge" || target == "geometry";
        if (!faces && !edges) {
            // A bare named colour applies to all geometry.
            if (!item.hasValue) {
                if (auto rgb = NamedColour(item.name)) {
                    // A bare word such as "red" colours faces and edges, and drops any face
                    // texture. Transmissions stay as they are.
                    a.faceDiffuse = FaceDiffuse{*rgb, {}};
                    a.edgeColour = *rgb;
                    continue;
                }
            }
            unknown.push_back(item.name);
            continue;
        }
        if (!item.hasValue) {
            unknown.push_back(item.name);
            continue;
        }
        // Parsed once even when both targets apply, so an unreadable entry is recorded once, not
        // twice.
        const ChannelSet ch = ParseChannels(item, unknown);
        if (faces) {
            // Only the channels present in the text are written: "faces = (transmission = gray)"
            // keeps the colour and texture set earlier.
            if (ch.diffuse)
                a.faceDiffuse = ch.diffuse;
            if (ch.transmission)
                a.faceTransmission = ch.transmission;
        }
        if (edges) {
            // Edges have no texture field, so only the colour part of the diffuse value is taken.
            if (ch.diffuse)
                a.edgeColour = ch.diffuse->colour;
            if (ch.transmission)
                a.edgeTransmission = ch.transmission;
        }
    }
}

void ApplyDriverOptions(std::string_view text, SegmentAttributes& a) {
    for (const OptionItem& item : ParseOptions(text)) {
        if (item.name.empty())
            continue;
        // An option without a value is stored with an empty string, so a lookup can still see that
        // it was given. A repeated name replaces the earlier value.
        a.driverOptions[item.name] = item.hasValue ? item.value : std::string();
    }
}

// ---- typed appliers ----

void SetBackplaneCull(SegmentAttributes& a, bool on) {
    // Writes the same text the string form would leave, so ShowHeuristics reads alike whichever
    // way the setting was made.
    a.heuristicsText = on ? "backplane cull" : "no backplane cull";
    a.backplaneCull = on;
}

void SetDepthRange(SegmentAttributes& a, double nearValue, double farValue,
                   std::vector<std::string>& unknown) {
    // Tested before the clamp, which a NaN would survive. One bad end rejects the pair, and the
    // earlier range stays.
    if (!std::isfinite(nearValue) || !std::isfinite(farValue)) {
        unknown.push_back("depth range");
        return;
    }
    DepthRange d{Clamp01(nearValue), Clamp01(farValue)};
    if (d.farValue < d.nearValue)
        std::swap(d.nearValue, d.farValue);
    a.depthRange = d;
}

void SetTransparency(SegmentAttributes& a, bool painters) {
    // Both fields are always set, so painters = false is a local value that overrides the parent
    // rather than inheriting from it.
    a.blended = true;
    a.painters = painters;
}

void SetLayerOpacity(SegmentAttributes& a, double opacity, std::vector<std::string>& unknown) {
    if (!std::isfinite(opacity)) {
        unknown.push_back("layer opacity");
        return;
    }
    a.layerOpacity = static_cast<float>(Clamp01(opacity));
}

void SetScreenRange(SegmentAttributes& a, double left, double right, double bottom, double top,
                    std::vector<std::string>& unknown) {
    // One bad side rejects all four, so a rectangle never mixes old and new sides.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) ||
        !std::isfinite(top)) {
        unknown.push_back("screen range");
        return;
    }
    a.screenRange = ScreenRect{left, right, bottom, top};
}

void SetFlags(FlagSet& flags, uint32_t off, uint32_t on) {
    // The clearing must come first so that a flag in both masks ends up on. With off = kAllFlags
    // and on = kFaces, `set` becomes 511 and `on` becomes 1: faces show, and everything else is
    // switched off locally instead of inherited.
    flags.Set(off, false);
    // "off" clears the non-culled edges too (they are one of kAllFlags).
    flags.Set(on, true);
}

namespace {

// A colour group "(R = r G = g B = b)" read back: all three numbers or none.
std::optional<Rgb> TypedColour(double r, double g, double b) {
    // A channel that is not a number is skipped; with none left the colour is not set.
    const bool fr = std::isfinite(r), fg = std::isfinite(g), fb = std::isfinite(b);
    // Only a colour with no usable channel is refused. (NaN, 0.5, 2) gives (0, 0.5, 1), since a
    // skipped channel keeps 0.
    if (!fr && !fg && !fb)
        return std::nullopt;
    Rgb rgb{0.0f, 0.0f, 0.0f};
    if (fr)
        rgb.r = Clamp01(r);
    if (fg)
        rgb.g = Clamp01(g);
    if (fb)
        rgb.b = Clamp01(b);
    return rgb;
}

// Takes the same path as the text form, three equal channels and their float mean, so that
// rounding agrees with ParseTransmission.
std::optional<float> TypedTransmission(double t) {
    const auto rgb = TypedColour(t, t, t);
    if (!rgb)
        return std::nullopt;
    return (rgb->r + rgb->g + rgb->b) / 3.0f;
}

}  // namespace

void SetFaceColour(SegmentAttributes& a, double r, double g, double b, std::string_view texture,
                   double transmission, std::vector<std::string>& unknown) {
    // Colour and transmission are handled apart: when the colour is refused, the old colour and
    // texture stay, yet the transmission can still change. A colour that is accepted replaces the
    // texture too, and an empty name removes it.
    if (auto rgb = TypedColour(r, g, b))
        a.faceDiffuse = FaceDiffuse{*rgb, std::string(texture)};
    else
        unknown.push_back("diffuse");
    if (auto t = TypedTransmission(transmission))
        a.faceTransmission = t;
}

void SetEdgeColour(SegmentAttributes& a, double r, double g, double b, double transmission,
                   std::vector<std::string>& unknown) {
    // As for faces, a refused colour keeps the earlier one and does not stop the transmission from
    // being set.
    if (auto rgb = TypedColour(r, g, b))
        a.edgeColour = *rgb;
    else
        unknown.push_back("diffuse");
    if (auto t = TypedTransmission(transmission))
        a.edgeTransmission = t;
}

void ExerciseOptionParsers(std::string_view text) {
    // All results go into locals and are dropped at the end, so a call leaves no trace. The
    // appliers run one after another on the same record, each meeting what the earlier ones left
    // there.
    SegmentAttributes a;
    std::vector<std::string> unknown;
    ApplyHeuristics(text, a, unknown);
    ApplyRenderingOptions(text, a, unknown);
    ApplyVisibility(text, a.visibility, unknown);
    ApplySelectability(text, a.selectability, unknown);
    ApplyColor(text, a, unknown);
    ApplyDriverOptions(text, a);
}

}  // namespace navora::platform::scene

namespace navora::platform::scene {

// Reads the option from this segment alone, without asking its parents. Every failure, from a
// missing option to text that is not wholly a number, gives kNoKey.
Key DriverImageKey(const SegmentAttributes& a) {
    auto it = a.driverOptions.find("use window id");
    if (it == a.driverOptions.end())
        return kNoKey;
    std::string_view text = it->second;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int base = 10;
    // The prefix counts only when something follows it. A lone "0x" stays decimal, stops at the x
    // and is refused below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // Parsed as 64 bits unsigned, so a leading minus sign is refused. A negative key arrives as
    // its sign-extended pattern: 0xffffffffff000000 keeps 0xff000000, which is -16777216 as a key.
    uint64_t value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The end pointer must reach the end of the text, or "12px" would pass as 12. Numbers too
    // large for 64 bits fail through `ec`.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return kNoKey;
    // A pointer-sized value: the key is its low 32 bits (sign-extended keys come back).
    return static_cast<Key>(static_cast<uint32_t>(value & 0xffffffffu));
}

}  // namespace navora::platform::scene
