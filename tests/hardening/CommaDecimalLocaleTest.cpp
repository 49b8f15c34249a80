// A host that switches the process to a comma-decimal locale (de_DE.UTF-8) changes nothing the
// library writes or reads as text: option strings, the scene's call log and the numbers read
// back from them keep '.' decimals. Each test switches the locale itself and restores it.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "platform/scene/NetAttributes.h"
#include "platform/scene/Options.h"
#include "platform/system/ClassicFormat.h"
#include "render/RendererSceneLayer.h"
#include "support/CommaDecimalLocale.h"
#include "support/RealEngine.h"
#include "tests/render/RendererImplFixture.h"

namespace Navora {
namespace {

namespace scene = navora::platform::scene;
namespace sys = navora::platform::system;
using testing::CommaDecimalLocale;

#define NAVORA_NEED_COMMA_LOCALE(comma) \
    if (!(comma).Available()) GTEST_SKIP() << (comma).Missing()

struct FormatCase {
    const char* name;
    std::string (*format)();
    const char* expected;  // as the C standard defines the conversion in the "C" locale
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

const FormatCase kFormatCases[] = {
    {"FixedSixDecimals", [] { return sys::ClassicString("%f", 0.5); }, "0.500000"},
    {"FixedNegative", [] { return sys::ClassicString("%.3f", -2.25); }, "-2.250"},
    {"General", [] { return sys::ClassicString("%g", 1234.5); }, "1234.5"},
    {"GeneralNine", [] { return sys::ClassicString("%.9g", 0.1f); }, "0.100000001"},
    {"Exponent", [] { return sys::ClassicString("%e", 1e-7); }, "1.000000e-07"},
    // The thousands flag groups only where the locale says so; the C locale does not.
    {"NoGrouping", [] { return sys::ClassicString("%'d", 1234567); }, "1234567"},
    {"SeveralNumbers", [] { return sys::ClassicString("(%f, %f)", 0.001, 0.01); }, "(0.001000, 0.010000)"},
    {"IntoABuffer",
     [] {
         char text[8];
         sys::FormatClassic(text, sizeof text, "%f", 12.5);  // cut to 7 characters
         return std::string(text);
     },
     "12.5000"},
    {"OptionText", [] { return OptionText("depth range = (%f, %f)", 0.0, 0.5); }, "depth range = (0.000000, 0.500000)"},
};

class ClassicFormatInACommaLocale : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ClassicFormatInACommaLocale, WritesPointDecimals) {
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    EXPECT_EQ(GetParam().format(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ClassicFormatInACommaLocale, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClassicFormat, TextLongerThanAnyFirstBufferComesWhole) {
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    const std::string word(300, 'x');
    EXPECT_EQ(sys::ClassicString("%s=%.2f", word.c_str(), 0.25), word + "=0.25");
}

TEST(ClassicFormat, LeavesTheHostsLocaleAsItWas) {
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    sys::ClassicString("%f", 1.0);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0,5");
}

// The typed setters record their option text in the call log and set what the text says.
TEST(SceneInACommaLocale, TypedSettersLogPointDecimals) {
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    scene::Database db;
    db.OpenSegment("/view");
    db.SetDepthRange(0.25, 0.5);
    db.SetScreenRange(-1, 0.5, -0.75, 1);
    db.SetFaceColour(0.25, 0.5, 1, "", 0.125);
    const auto& log = db.Log().Records();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3].arguments, "depth range = (0.250000, 0.500000)");
    EXPECT_EQ(log[log.size() - 2].arguments, "screen range=(-1.000000, 0.500000, -0.750000, 1.000000)");
    EXPECT_EQ(log[log.size() - 1].arguments,
              "faces = (diffuse = (R = 0.250000 G = 0.500000 B = 1.000000), transmission = (R = 0.125000 G = "
              "0.125000 B = 0.125000))");
}

TEST(SceneInACommaLocale, OptionTextReadsPointDecimals) {
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    scene::SegmentAttributes a;
    std::vector<std::string> unknown;
    scene::ApplyRenderingOptions(OptionText("depth range = (%f, %f), layer opacity = %f", 0.25, 0.5, 0.75), a,
                                 unknown);
    EXPECT_TRUE(unknown.empty());
    ASSERT_TRUE(a.depthRange && a.layerOpacity);
    EXPECT_EQ(a.depthRange->nearValue, 0.25f);
    EXPECT_EQ(a.depthRange->farValue, 0.5f);
    EXPECT_EQ(*a.layerOpacity, 0.75f);
}

// Near a tie between two six-decimal texts the read-back writes the number out: the text must
// be the one the C locale writes, whatever the host's.
TEST(SceneInACommaLocale, ReadBackOfANumberNearATieIsTheCLocalesText) {
    // 0.0000125 lies (almost exactly) half-way between 0.000012 and 0.000013.
    const double v = 0.0000125;
    char text[64];
    std::snprintf(text, sizeof text, "%f", v);  // still the C locale here
    double expected = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), expected);
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    EXPECT_EQ(scene::ReadBackFixed(v), expected) << text;
}

// The tint over a picked face takes the face's own depth range as option text.
class SurfacePickInACommaLocale : public testing::RendererImplTest {};

TEST_F(SurfacePickInACommaLocale, TheTintKeepsTheFacesDepthRange) {
    host.camera.setPosition(0, 0, 10);
    host.camera.setTarget(0, 0, 0);
    host.camera.setUpVector(0, 1, 0);
    host.camera.setField(2, 2);
    host.camera.setProjection(kQ3DOrthographic);
    ModelQuad(-1, -1, 1, 1, 0, 0, 0, 1);
    db.OpenSegment("/view/model");
    db.SetDepthRange(0.25, 0.5);
    db.CloseSegment();
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    Renderer& base = renderer;
    ASSERT_TRUE(base.BeginSurfacePick(true));
    Vector3 point, normal;
    ASSERT_TRUE(base.PickSurface(Point2(16, 16), point, normal));
    const scene::Key tint = db.FindSegment("/view/NAVORAPICKHIGHLIGHT");
    ASSERT_NE(tint, scene::kNoKey);
    const scene::DepthRange depth = scene::NetAttributesOf(db.FindSegmentByKey(tint)).depth;
    EXPECT_EQ(depth.nearValue, 0.25f);
    EXPECT_EQ(depth.farValue, 0.5f);
    base.EndSurfacePick();
}

// The call log of a few seconds of an engine with the cube and the wheel, hovered and dragged,
// with the renderer's instance number taken out of texture names.
std::vector<std::string> EngineLog() {
    testing::RealEngine rig;
    rig.engine.CreateFacetor();
    rig.engine.ShowHelmring(true, 1);
    rig.db.Log().Clear();
    rig.engine.OnMouseMove(350, 60);
    rig.RunFrames(0.5);
    rig.engine.OnLButtonDown(200, 150);
    rig.engine.OnMouseMove(260, 170);
    rig.RunFrames(0.5);
    rig.engine.OnLButtonUp(260, 170);
    rig.RunFrames(1.0);
    const std::regex instance("HRE[0-9]+texture");
    std::vector<std::string> out;
    for (const auto& r : rig.db.Log().Records())
        out.push_back(r.call + "(" + std::regex_replace(r.arguments, instance, "HRE#texture") + ")");
    return out;
}

TEST(EngineInACommaLocale, DrawsWithTheSameCallsAsInTheCLocale) {
    const std::vector<std::string> plain = EngineLog();
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    const std::vector<std::string> underComma = EngineLog();
    ASSERT_GT(plain.size(), 100u);
    // A number written with a comma shows as a record that differs from its twin.
    ASSERT_EQ(plain.size(), underComma.size());
    for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(underComma[i], plain[i]) << "record " << i;
}

}  // namespace
}  // namespace Navora
