// The typed attribute setters against the option text they stand for: each case sets the same
// thing once as text (numbers written with "%f", as the overlay renderer always wrote them) and
// once typed (numbers as they read back from that text), in two databases, and the segment
// attributes and the unknown options must come out the same. ReadBackFixed is checked against
// writing and reading the text itself.
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/Database.h"
#include "platform/scene/Options.h"

namespace navora::platform::scene {
namespace {

// Prints one double through a format that must hold exactly one floating conversion, so text with
// two numbers is joined from two calls, as Depth does. Output past 255 characters would be cut
// off, which the formats and values used here stay well below.
std::string F(const char* format, double a) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, a);
    return buf;
}

// What a "%f" text of v reads back as, the slow way.
double ThroughText(double v) {
    // A large double takes many digits under "%f": 1.0e300 has 301 before the point and six after
    // it. A shorter buffer would cut the text, and the reference value would be wrong.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%f", v);
    const auto n = ParseNumber(buf);
    // Text that ParseNumber gets no number from leaves v as it was.
    return n ? *n : v;
}

// Comparison is exact, with no tolerance, so a typed setter that skips the six-decimal rounding
// fails. A NaN left in a floating-point field compared directly would fail too, even if both sides
// held it, since NaN does not equal itself.
void ExpectSameAttributes(const SegmentAttributes& a, const SegmentAttributes& b) {
    EXPECT_EQ(a.backplaneCull, b.backplaneCull);
    EXPECT_EQ(a.heuristicsText, b.heuristicsText);
    EXPECT_EQ(a.heuristicValues, b.heuristicValues);
    // The assertion leaves this helper when only one side has a value. Testing a alone is then
    // enough before both optionals are read; the same holds for the screen range and face diffuse
    // below.
    ASSERT_EQ(a.depthRange.has_value(), b.depthRange.has_value());
    if (a.depthRange) {
        EXPECT_EQ(a.depthRange->nearValue, b.depthRange->nearValue);
        EXPECT_EQ(a.depthRange->farValue, b.depthRange->farValue);
    }
    EXPECT_EQ(a.blended, b.blended);
    EXPECT_EQ(a.painters, b.painters);
    EXPECT_EQ(a.layerOpacity, b.layerOpacity);
    ASSERT_EQ(a.screenRange.has_value(), b.screenRange.has_value());
    if (a.screenRange) {
        EXPECT_EQ(a.screenRange->left, b.screenRange->left);
        EXPECT_EQ(a.screenRange->right, b.screenRange->right);
        EXPECT_EQ(a.screenRange->bottom, b.screenRange->bottom);
        EXPECT_EQ(a.screenRange->top, b.screenRange->top);
    }
    EXPECT_EQ(a.visibility.set, b.visibility.set);
    EXPECT_EQ(a.visibility.on, b.visibility.on);
    ASSERT_EQ(a.faceDiffuse.has_value(), b.faceDiffuse.has_value());
    if (a.faceDiffuse) {
        EXPECT_EQ(a.faceDiffuse->colour, b.faceDiffuse->colour);
        EXPECT_EQ(a.faceDiffuse->texture, b.faceDiffuse->texture);
    }
    EXPECT_EQ(a.faceTransmission, b.faceTransmission);
    EXPECT_EQ(a.edgeColour, b.edgeColour);
    EXPECT_EQ(a.edgeTransmission, b.edgeTransmission);
}

// One setting in two forms. Each callback runs on its own database while "/view" is open and must
// leave that segment open. The factories below capture by value because the callbacks run long
// after the factory has returned.
struct TypedCase {
    std::string name;
    std::function<void(Database&)> asText;
    std::function<void(Database&)> typed;
};

// Lets GoogleTest print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const TypedCase& c) { return os << c.name; }

class TypedAttributes : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedAttributes, LeaveTheAttributesOfTheirText) {
    Database text;
    Database typed;
    // Something set before, so that what a setting leaves alone shows too.
    for (Database* db : {&text, &typed}) {
        db->OpenSegment("/view");
        // With lines on beforehand, "off, faces = on" has to clear them while "faces = off" has to
        // leave them alone, so a typed setter that touches too many or too few flags shows up.
        db->SetVisibility("lines = on, markers = off");
        db->SetColor("edge = (R = 0.3 G = 0.3 B = 0.3)");
    }
    GetParam().asText(text);
    GetParam().typed(typed);
    // The attributes are read while the segment is still open; nothing here depends on closing it.
    const SegmentAttributes& a = text.FindSegmentByKey(text.FindSegment("/view"))->attributes;
    const SegmentAttributes& b = typed.FindSegmentByKey(typed.FindSegment("/view"))->attributes;
    ExpectSameAttributes(a, b);
    EXPECT_EQ(text.UnknownOptions(), typed.UnknownOptions());
}

// Face colour text as the renderer wrote it, for colour (r, g, b), transmission h and texture.
std::string FaceText(double r, double g, double b, double h, const std::string& texture) {
    char buf[512];
    // The texture name follows the colour triple inside the diffuse group, so an untextured face
    // needs a format of its own. The one transmission value is written to all three channels:
    // opacity 0.73 gives h = 0.27, printed as "0.270000" three times.
    if (texture.empty()) {
        std::snprintf(buf, sizeof buf,
                      "faces = (diffuse = (R = %f G = %f B = %f), transmission = (R = %f G = %f B = %f))", r, g, b,
                      h, h, h);
    } else {
        std::snprintf(buf, sizeof buf,
                      "faces = (diffuse =(R = %f G = %f B = %f) %s, transmission = (R = %f G = %f B = %f))", r, g,
                      b, texture.c_str(), h, h, h);
    }
    return buf;
}

// Unlike the face text, the colour triple stands directly in the edge group, without "diffuse =".
std::string EdgeText(double r, double g, double b, double h) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "edge = ((R = %f G = %f B = %f), transmission = (R = %f G = %f B = %f))", r, g,
                  b, h, h, h);
    return buf;
}

// The typed side passes the rounded numbers, not n and f themselves. DepthDeepSlice shows why:
// 0.0012345678 is printed as "0.001235", so passing the raw double would leave a different range
// from the text.
TypedCase Depth(const std::string& name, double n, double f) {
    return {name,
            [=](Database& db) { db.SetRenderingOptions(F("depth range = (%f, ", n) + F("%f)", f)); },
            [=](Database& db) { db.SetDepthRange(ReadBackFixed(n), ReadBackFixed(f)); }};
}

// Opacity becomes transmission as 1.0 - opacity, computed in double on both sides before rounding.
// FaceClamped's opacity of -0.5 therefore asks for a transmission of 1.5, outside 0 to 1.
TypedCase Face(const std::string& name, float r, float g, float b, float opacity, const std::string& texture) {
    return {name, [=](Database& db) { db.SetColor(FaceText(r, g, b, 1.0 - opacity, texture)); },
            [=](Database& db) {
                db.SetFaceColour(ReadBackFixed(r), ReadBackFixed(g), ReadBackFixed(b), texture,
                                 ReadBackFixed(1.0 - opacity));
            }};
}

// Works as Face does, but without a texture, and replaces the grey edge colour the test set
// beforehand.
TypedCase Edge(const std::string& name, float r, float g, float b, float opacity) {
    return {name, [=](Database& db) { db.SetColor(EdgeText(r, g, b, 1.0 - opacity)); },
            [=](Database& db) {
                db.SetEdgeColour(ReadBackFixed(r), ReadBackFixed(g), ReadBackFixed(b), ReadBackFixed(1.0 - opacity));
            }};
}

// The order is left, right, bottom, top in both forms. In ScreenRangeOdd, 1.0 / 3.0 becomes
// 0.333333 and -1.0000004 becomes -1.000000 on both sides.
TypedCase Screen(const std::string& name, double l, double r, double b, double t) {
    return {name,
            [=](Database& db) {
                char buf[512];
                std::snprintf(buf, sizeof buf, "screen range=(%f, %f, %f, %f)", l, r, b, t);
                db.SetRenderingOptions(buf);
            },
            [=](Database& db) { db.SetScreenRange(ReadBackFixed(l), ReadBackFixed(r), ReadBackFixed(b), ReadBackFixed(t)); }};
}

TypedCase Layer(const std::string& name, double opacity) {
    return {name, [=](Database& db) { db.SetRenderingOptions(F("layer opacity = %f", opacity)); },
            [=](Database& db) { db.SetLayerOpacity(ReadBackFixed(opacity)); }};
}

// "%f" prints this as a word such as "nan", so the cases using it compare how the option parser
// takes a word in a number's place with what the typed setter does.
const double kNaN = std::nan("");

// Swapped, out-of-range and non-finite inputs only have to end the same by both routes; no
// expected result is written down. Cases with literal text pass plain numbers, since that text was
// not made with "%f". The visibility pairs treat the first argument as flags to clear and the
// second as flags to set: (kAllFlags, kFaces) stands for "off, faces = on". The attribute lock
// takes everything after the equals sign, leading space included.
INSTANTIATE_TEST_SUITE_P(
    Setters, TypedAttributes,
    ::testing::Values(
        TypedCase{"BackplaneCullOn", [](Database& db) { db.SetHeuristics("backplane cull"); },
                  [](Database& db) { db.SetBackplaneCull(true); }},
        TypedCase{"BackplaneCullOff", [](Database& db) { db.SetHeuristics("no backplane cull"); },
                  [](Database& db) { db.SetBackplaneCull(false); }},
        Depth("DepthSlice", 0.01 - 2 * 0.000005, 0.01 - 0.000005), Depth("DepthDeepSlice", 0.0012345678, 0.0012395678),
        Depth("DepthSwapped", 0.5, 0.25), Depth("DepthClamped", -0.2, 1.7), Depth("DepthNotANumber", kNaN, 0.01),
        TypedCase{"DepthConstant", [](Database& db) { db.SetRenderingOptions("depth range = (0.001,0.001)"); },
                  [](Database& db) { db.SetDepthRange(0.001, 0.001); }},
        TypedCase{"DepthZero", [](Database& db) { db.SetRenderingOptions("depth range = (0,0)"); },
                  [](Database& db) { db.SetDepthRange(0.0, 0.0); }},
        TypedCase{"TransparencyPainters",
                  [](Database& db) { db.SetRenderingOptions("transparency = ( style = blended, hsra = painters)"); },
                  [](Database& db) { db.SetTransparency(true); }},
        TypedCase{"TransparencyNone",
                  [](Database& db) { db.SetRenderingOptions("transparency = ( style = blended, hsra = none )"); },
                  [](Database& db) { db.SetTransparency(false); }},
        Screen("ScreenRange", -0.5, 0.5, -0.75, -0.25), Screen("ScreenRangeOdd", 0.123456789, 0.9876543, -1.0000004, 1.0 / 3.0),
        Screen("ScreenRangeNotFinite", 0.1, INFINITY, 0.2, 0.3), Layer("LayerOpacity", 0.537988),
        Layer("LayerOpacityClamped", 1.25), Layer("LayerOpacityNotANumber", kNaN),
        TypedCase{"VisibilityFacesOnly", [](Database& db) { db.SetVisibility("off, faces = on"); },
                  [](Database& db) { db.SetVisibilityFlags(kAllFlags, kFaces); }},
        TypedCase{"VisibilityFacesOff", [](Database& db) { db.SetVisibility("faces = off"); },
                  [](Database& db) { db.SetVisibilityFlags(kFaces, 0); }},
        TypedCase{"VisibilityNonculledEdges", [](Database& db) { db.SetVisibility("edge = nonculled"); },
                  [](Database& db) { db.SetVisibilityFlags(0, kEdges | kNonculledEdges); }},
        TypedCase{"AttributeLock", [](Database& db) { db.SetRenderingOptions("attribute lock= (color = edges)"); },
                  [](Database& db) { db.SetAttributeLock(" (color = edges)"); }},
        Face("FaceUntextured", 0.89f, 0.89f, 0.89f, 0.73f, ""), Face("FaceTextured", 0.71f, 0.84f, 0.95f, 0.5f, "HRE3texture0"),
        Face("FaceOddOpacity", 0.74f * 0.3f + 0.89f * 0.7f, 0.123456f, 1.0f, 0.5f + 0.5f * 0.61803f, "HRE12texture171"),
        Face("FaceClamped", 1.5f, -0.25f, 0.5f, -0.5f, ""), Face("FaceNotANumber", NAN, NAN, NAN, NAN, "HRE1texture2"),
        Face("FaceOneChannelNotANumber", NAN, 0.25f, 0.75f, 1.0f, ""), Edge("EdgeOutline", 0.44f, 0.44f, 0.44f, 0.85f),
        Edge("EdgeAccent", 0.0f, 0.38f, 0.75f, 1.0f), Edge("EdgeNotANumber", NAN, NAN, NAN, 0.5f)),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

TEST(ReadBackFixed, IsWhatTheSixDecimalTextReadsBackAs) {
    // The fixed seed repeats the same sequence of raw random numbers on each run.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> power(-12, 10);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // Scaling by powers from -12 to 10 covers values that vanish at six decimals as well as
        // ones in the billions. For example, -0.3 times 1e-8 prints as "-0.000000".
        const double v = unit(random) * std::pow(10.0, power(random));
        const double expected = ThroughText(v);
        const double got = ReadBackFixed(v);
        // The sign needs its own check because -0.0 == 0.0 holds, so the comparison below would
        // miss a lost minus sign.
        ASSERT_EQ(std::signbit(got), std::signbit(expected)) << v;
        // Seventeen significant digits identify a double exactly, so a failing value can be copied
        // from the message.
        ASSERT_EQ(got, expected) << F("%.17g", v);
        ++checked;
    }
    // Halfway between two six-decimal numbers (as closely as a double gets) and around the
    // limit of the quick rounding.
    for (double v : {0.0000005, 0.0000015, 0.0000025, -0.0000005, 0.1234565, 2.5e-7, 999999.9999995, 1000000.0000005,
                     1.0e6, -1.0e6, 123456789.0000005, 1.0e300, -1.0e-300, 0.0, -0.0}) {
        // Which way such a value rounds depends on the double actually stored, which may lie just
        // above or below the decimal written here. Scaling by a million and rounding can therefore
        // disagree with the printed text.
        EXPECT_EQ(ReadBackFixed(v), ThroughText(v)) << F("%.17g", v);
        EXPECT_EQ(std::signbit(ReadBackFixed(v)), std::signbit(ThroughText(v))) << F("%.17g", v);
    }
    // NaN is checked apart because an equality check would fail even for the right answer.
    EXPECT_TRUE(std::isnan(ReadBackFixed(std::nan(""))));
    EXPECT_EQ(checked, 200000);
}

}  // namespace
}  // namespace navora::platform::scene
