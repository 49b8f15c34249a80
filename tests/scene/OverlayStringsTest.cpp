// The option strings the overlay renderer sends, each through the call it uses: every one
// is understood (nothing lands among the unknown options) and has its documented effect.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/scene/Database.h"
#include "platform/scene/NetAttributes.h"

namespace navora::platform::scene {
namespace {

// Names the Database setter that a string goes through. The text alone does not tell: "faces =
// off" occurs in the table both for selectability and for visibility. A new value needs its own
// case in the switch below, or the string would never be sent and the test would pass without
// checking it.
enum class Call { Heuristics, Rendering, Selectability, Visibility, Colour, Driver };

struct StringCase {
    const char* label;
    Call call;
    const char* text;
};

class OverlayOptionStrings : public ::testing::TestWithParam<StringCase> {};

TEST_P(OverlayOptionStrings, AreUnderstood) {
    // A new database for each string starts with an empty list of unknown options, so whatever is
    // found there comes from this string.
    Database db;
    db.OpenSegment("/view/s");
    const char* t = GetParam().text;
    switch (GetParam().call) {
        case Call::Heuristics:
            db.SetHeuristics(t);
            break;
        case Call::Rendering:
            db.SetRenderingOptions(t);
            break;
        case Call::Selectability:
            db.SetSelectability(t);
            break;
        case Call::Visibility:
            db.SetVisibility(t);
            break;
        case Call::Colour:
            db.SetColor(t);
            break;
        case Call::Driver:
            db.SetDriverOptions(t);
            break;
    }
    // The message after the check is evaluated only when the check fails, which is when the list
    // has a first element. Calling front() outside the failure message would be undefined for an
    // empty list.
    EXPECT_TRUE(db.UnknownOptions().empty()) << t << " -> " << db.UnknownOptions().front();
}

// These cases ask only whether the names are known; effects are checked in the tests below. They
// differ in spacing and number form, such as "(0.001, 0.01)" beside "(0.001,0.001)", so a parser
// that came to depend on one spelling fails here under that case's label. Depth ranges of zero
// width, (0,0) among them, count as understood too.
INSTANTIATE_TEST_SUITE_P(
    Table, OverlayOptionStrings,
    ::testing::Values(
        StringCase{"CullingOff", Call::Heuristics, "culling=off"},
        StringCase{"Handedness", Call::Heuristics, "polygon handedness = right"},
        StringCase{"Cull", Call::Heuristics, "backplane cull"},
        StringCase{"NoCull", Call::Heuristics, "no backplane cull"},
        StringCase{"Intersecting", Call::Heuristics, "intersecting polygons = on"},
        StringCase{"MaximumExtent", Call::Heuristics, "culling = maximum extent = 2"},
        StringCase{"Selection", Call::Heuristics,
                   "related selection limit = 0, selection sorting = on"},
        StringCase{"QuickMoves", Call::Heuristics, "quick moves = spriting"},
        StringCase{"GrayScale", Call::Rendering, "no force gray scale"},
        StringCase{"Interpolation", Call::Rendering,
                   "texture interpolation= (faces = on), attribute lock=(selectability), simple "
                   "shadow=off"},
        StringCase{"LockEdges", Call::Rendering, "attribute lock=(visibility=edges)"},
        StringCase{"LockFaces", Call::Rendering, "attribute lock=(visibility=faces)"},
        StringCase{"LockColour", Call::Rendering, "attribute lock= (color = edges)"},
        StringCase{"ShadowLod", Call::Rendering, "simple shadow=off, lod=off"},
        StringCase{"DisplayLists", Call::Rendering, "display lists = off"},
        StringCase{"Shadow", Call::Rendering, "simple shadow = off"},
        StringCase{"DepthRange", Call::Rendering, "depth range = (0.001, 0.01)"},
        StringCase{"DepthPrintf", Call::Rendering, "depth range = (0.009985, 0.009990)"},
        StringCase{"DepthSame", Call::Rendering, "depth range = (0.001,0.001)"},
        StringCase{"DepthZero", Call::Rendering, "depth range = (0,0)"},
        StringCase{"Painters", Call::Rendering,
                   "transparency = ( style = blended, hsra = painters)"},
        StringCase{"PaintersSpace", Call::Rendering,
                   "transparency = ( style = blended, hsra = painters )"},
        StringCase{"HsraNone", Call::Rendering, "transparency = ( style = blended, hsra = none )"},
        StringCase{"ScreenRange", Call::Rendering,
                   "screen range=(-0.500000, 1.000000, -1.000000, 0.250000)"},
        StringCase{"NothingSelectable", Call::Selectability,
                   "faces = off, edges = off, lines = off, text = off"},
        StringCase{"EverythingOff", Call::Selectability, "everything=off"},
        StringCase{"CacheVisibility", Call::Visibility,
                   "markers=off, lights=off, lines=off, edges=off, faces=off, images = off, "
                   "cutting planes = off"},
        StringCase{"OffFacesOn", Call::Visibility, "off, faces = on"},
        StringCase{"FacesOff", Call::Visibility, "faces = off"},
        StringCase{"Nonculled", Call::Visibility, "edge = nonculled"},
        StringCase{"Sphere", Call::Visibility, "off, faces=on,lights=on"},
        StringCase{"Thumbnail", Call::Visibility, "text = off, lines = on"},
        StringCase{"Off", Call::Visibility, "off"},
        StringCase{"FaceColour", Call::Colour,
                   "faces = (diffuse = (R = 0.200000 G = 0.300000 B = 0.400000), transmission = (R "
                   "= 0.000000 G = 0.000000 B = 0.000000))"},
        StringCase{"TexturedColour", Call::Colour,
                   "faces = (diffuse =(R = 1.000000 G = 1.000000 B = 1.000000) HRE2texture15, "
                   "transmission = (R = 0.500000 G = 0.500000 B = 0.500000))"},
        StringCase{"EdgeColour", Call::Colour,
                   "edge = ((R = 0.000000 G = 0.000000 B = 0.000000), transmission = (R = 0.000000 "
                   "G = 0.000000 B = 0.000000))"},
        StringCase{"Opaque", Call::Colour, "geometry=(transmission = (r=0.0 g=0.0 b=0.0))"},
        StringCase{"Translucent", Call::Colour, "geometry=(transmission = (r=0.7 g=0.7 b=0.7))"},
        StringCase{"Green", Call::Colour, "geometry =(diffuse=green, gloss=1.0, specular=black)"},
        StringCase{"Driver", Call::Driver,
                   "isolated, use window id = 0x7ffd0000002a,debug=17825792"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OverlayOptionStrings, SettingsTheRendererReliesOn) {
    Database db;
    db.OpenSegment("/view/NAVORAWIDGETSEGMENT");
    // The settings made here on the widget segment are the inherited ones for the two levels
    // opened below it. Neither is closed before the checks, so each setter acts on the segment
    // opened last.
    db.SetHeuristics("backplane cull");
    db.SetRenderingOptions("depth range = (0.001, 0.01)");
    db.SetSelectability("faces = off, edges = off, lines = off, text = off");
    db.SetVisibility(
        "markers=off, lights=off, lines=off, edges=off, faces=off, images = off, cutting planes = "
        "off");
    const Key overlay = db.OpenSegment("2doverlay");
    db.SetHeuristics("no backplane cull");
    const Key quad = db.OpenSegment("");
    // The bare "off" sets every flag on the quad itself, so nothing of the widget's own visibility
    // list gets through.
    db.SetVisibility("off, faces = on");
    db.SetColor(
        "faces = (diffuse =(R = 1 G = 0.5 B = 0.25) HRE2texture15, transmission = (R = 0.25 G = "
        "0.25 B = 0.25))");
    // Sets only the transparency on the quad. The depth range, given through the same call two
    // levels up, has to remain inherited.
    db.SetRenderingOptions("transparency = ( style = blended, hsra = none )");
    const NetAttributes net = NetAttributesOf(db.FindSegmentByKey(quad));
    EXPECT_FALSE(net.cull);  // the overlay's own "no backplane cull"
    // Compares the whole mask, not just the faces bit, so a flag leaking in from an ancestor would
    // fail the test.
    EXPECT_EQ(net.visibility, static_cast<uint32_t>(kFaces));
    EXPECT_EQ(net.selectability & kFaces, 0u);  // nothing below the widgets is pickable
    // Comes from the widget segment, two levels above the quad, since neither segment below it
    // sets a depth range.
    EXPECT_FLOAT_EQ(net.depth.nearValue, 0.001f);
    EXPECT_EQ(net.face.texture, "HRE2texture15");
    EXPECT_FLOAT_EQ(net.faceTransmission, 0.25f);
    EXPECT_FALSE(net.painters);
    // The widget segment itself shows no faces or edges (text is not in its list).
    EXPECT_EQ(NetAttributesOf(db.FindSegmentByKey(overlay)).visibility & (kFaces | kEdges), 0u);
    // Unsetting the face colour falls back to the inherited (default white, untextured).
    db.UnSetFaceColor();
    // The quad is still the innermost open segment, so the unset acted on it. The attributes are
    // worked out again because net still holds the result from before.
    const NetAttributes after = NetAttributesOf(db.FindSegmentByKey(quad));
    EXPECT_EQ(after.face.texture, "");
    EXPECT_EQ(after.face.colour, (Rgb{1.0f, 1.0f, 1.0f}));
}

TEST(OverlayOptionStrings, DegenerateQuadsStillDrawTheirOutline) {
    // A "line" sent as a quad with repeated corners: its edges are drawn, its face is not.
    Database db;
    testing::Open2D(db, 64, 64);
    // Set on the segment around the quad. A quad without area has no front or back to judge by, so
    // the outline has to appear although culling is on.
    db.SetHeuristics("backplane cull");
    db.OpenSegment("");
    // Corners 0 and 3 are both (10, 30), and corners 1 and 2 are both (50, 30). The outline is
    // therefore the line from x = 10 to x = 50, drawn there and back, plus two sides of no length.
    const float p[12] = {10, 30, 0, 50, 30, 0, 50, 30, 0, 10, 30, 0};
    // The leading 4 is the number of corners, followed by their indices; the 5 passed below is the
    // length of this whole list.
    const int faces[5] = {4, 0, 1, 2, 3};
    db.InsertShell(4, p, 5, faces);
    db.SetVisibility("faces = off");
    db.SetColor("edge = ((R = 1 G = 0 B = 0), transmission = (R = 0 G = 0 B = 0))");
    // A second visibility call adds to the first one: faces stay off while edges come on in their
    // nonculled form.
    db.SetVisibility("edge = nonculled");
    db.CloseSegment();
    // The count below leaves out two columns at either end of the line, so it does not depend on
    // how end pixels are drawn. Columns 12 to 47 make 48 - 12 = 36 pixels; a line two rows thick
    // would give 72, and a gap would give fewer.
    Target t(64, 64);
    db.UpdateDisplay(db.FindSegment("/view"), t);
    // Columns 12..47 of the line y = 30 are red (one row wide).
    EXPECT_EQ(testing::CountView(t, 12, 28, 48, 33, 255, 0, 0), 36);
}

}  // namespace
}  // namespace navora::platform::scene
