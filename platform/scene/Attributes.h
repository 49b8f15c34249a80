// Attributes: what a segment sets, parsed from the option strings of the attribute calls.
// Every field is optional (or a mask of set flags); at render time a segment's values
// override its parent's, so the last value set applies to everything below.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/Options.h"

namespace navora::platform::scene {

// Flags of visibility and selectability.
enum GeometryFlag : uint32_t {
    kFaces = 1u << 0,
    kEdges = 1u << 1,
    kLights = 1u << 2,
    kLines = 1u << 3,
    kText = 1u << 4,
    kImages = 1u << 5,
    kMarkers = 1u << 6,
    kCuttingPlanes = 1u << 7,
    kNonculledEdges = 1u << 8,  // edges only of faces that survive back-plane culling
    kAllFlags = (1u << 9) - 1,
};

// A set of flags some of which a segment sets locally.
struct FlagSet {
    uint32_t set = 0;  // which flags this segment sets
    uint32_t on = 0;   // their values
    void Set(uint32_t mask, bool value) {
        set |= mask;
        on = value ? (on | mask) : (on & ~mask);
    }
    uint32_t Resolve(uint32_t inherited) const { return (inherited & ~set) | (on & set); }
};

struct Rgb {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct DepthRange {
    float nearValue = 0.0f;  // 0..1, smaller is nearer
    float farValue = 1.0f;
};

// (left, right, bottom, top) in the parent's [-1, 1] units.
struct ScreenRect {
    double left = -1.0;
    double right = 1.0;
    double bottom = -1.0;
    double top = 1.0;
};

struct FaceDiffuse {
    Rgb colour;
    std::string texture;  // texture name, "" for none
};

struct SegmentAttributes {
    // heuristics
    std::optional<bool> backplaneCull;
    std::map<std::string, std::string> heuristicValues;  // "quick moves" and the like
    std::string heuristicsText;                          // as last set, for ShowHeuristics
    // rendering options
    std::optional<DepthRange> depthRange;
    std::optional<bool> blended;
    std::optional<bool> painters;
    std::optional<ScreenRect> screenRange;
    // The segment's subtree is drawn opaque and then blended over what lies beneath at this
    // opacity, as one layer (0 invisible .. 1 opaque).
    std::optional<float> layerOpacity;
    // window
    std::optional<ScreenRect> window;
    std::optional<std::string> windowPattern;
    // visibility and selectability
    FlagSet visibility;
    FlagSet selectability;
    // colours
    std::optional<FaceDiffuse> faceDiffuse;
    std::optional<float> faceTransmission;  // 0 opaque .. 1 invisible
    std::optional<Rgb> edgeColour;
    std::optional<float> edgeTransmission;
    std::optional<bool> edgeDotted;
    std::optional<float> edgeWeight;  // pixels
    // Faces and edges drawn with anti-aliased edges (the widget overlays).
    std::optional<bool> smoothEdges;
    // The segment's subtree is drawn as one layer whose outline is smoothed from n x n
    // samples a pixel (n > 1; see Database::SetSupersampling).
    std::optional<uint8_t> samplesPerSide;  // a byte: it takes no room of its own
    // camera
    CameraComponents camera;
    // driver options (name -> value as written)
    std::map<std::string, std::string> driverOptions;
};

// The appliers parse one option string into the segment's attributes. Names they do not
// know are appended to `unknown` (recorded, never an error).
void ApplyHeuristics(std::string_view text, SegmentAttributes& a,
                     std::vector<std::string>& unknown);
void ApplyRenderingOptions(std::string_view text, SegmentAttributes& a,
                           std::vector<std::string>& unknown);
void ApplyVisibility(std::string_view text, FlagSet& flags, std::vector<std::string>& unknown);
void ApplySelectability(std::string_view text, FlagSet& flags, std::vector<std::string>& unknown);
void ApplyColor(std::string_view text, SegmentAttributes& a, std::vector<std::string>& unknown);
void ApplyDriverOptions(std::string_view text, SegmentAttributes& a);

// Typed appliers: each changes the attributes exactly as the option text beside it does when
// given to the applier of its kind, for the same numbers (numbers in option text are read as
// doubles; ReadBackFixed gives what a "%f" number reads back as). A number that is not finite
// makes the setting unknown, as it does in text.
//   SetBackplaneCull(a, on)                heuristics "backplane cull" / "no backplane cull"
//   SetDepthRange(a, n, f, unknown)        rendering options "depth range = (n, f)"
//   SetTransparency(a, painters)           rendering options
//                                          "transparency = ( style = blended, hsra = painters )"
//                                          / "... hsra = none )"
//   SetScreenRange(a, l, r, b, t, unknown) rendering options "screen range=(l, r, b, t)"
//   SetLayerOpacity(a, o, unknown)         rendering options "layer opacity = o"
//   SetFlags(flags, off, on)               visibility "off" (kAllFlags) or "faces = off" ...
//                                          followed by "faces = on" ..., with kEdges |
//                                          kNonculledEdges on meaning "edge = nonculled"
//   SetFaceColour(a, r, g, b, texture, t)  color "faces = (diffuse = (R = r G = g B = b)
//                                          [texture], transmission = (R = t G = t B = t))"
//   SetEdgeColour(a, r, g, b, t)           color "edge = ((R = r G = g B = b),
//                                          transmission = (R = t G = t B = t))"
void SetBackplaneCull(SegmentAttributes& a, bool on);
void SetDepthRange(SegmentAttributes& a, double nearValue, double farValue,
                   std::vector<std::string>& unknown);
void SetTransparency(SegmentAttributes& a, bool painters);
void SetLayerOpacity(SegmentAttributes& a, double opacity, std::vector<std::string>& unknown);
void SetScreenRange(SegmentAttributes& a, double left, double right, double bottom, double top,
                    std::vector<std::string>& unknown);
void SetFlags(FlagSet& flags, uint32_t off, uint32_t on);
void SetFaceColour(SegmentAttributes& a, double r, double g, double b, std::string_view texture,
                   double transmission, std::vector<std::string>& unknown);
void SetEdgeColour(SegmentAttributes& a, double r, double g, double b, double transmission,
                   std::vector<std::string>& unknown);

// A named colour ("green", "black", ...) or nothing.
std::optional<Rgb> NamedColour(std::string_view name);

// The fuzz-friendly entry point: parses the text and feeds it to every applier.
void ExerciseOptionParsers(std::string_view text);

}  // namespace navora::platform::scene
