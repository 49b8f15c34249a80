/*
 * Pins down the option-string grammar and the functions that turn parsed options into segment
 * attributes. The grammar tests print the parse tree back as text and compare it with strings
 * written by hand. The applier tests feed text to one attribute group at a time and check both the
 * fields set and the list of unknown names, which the caller owns and which grows across calls. A
 * last test sends arbitrary bytes through the parsers.
 */
#include "platform/scene/Options.h"

#include <gtest/gtest.h>

#include "platform/scene/Attributes.h"

namespace navora::platform::scene {
namespace {

// Renders parsed items back in one canonical form, so that a table can state the parse:
//   name, !name (negated), name=value, name=(items), (items)+trailing
std::string Show(const std::vector<OptionItem>& items);
// An unnamed group prints as "(...)" alone, since its name is empty and it has no value sign.
// Words that follow a group's closing parenthesis are kept apart in trailing, so a texture name
// after a colour shows as "+HRE3texture7".
std::string Show(const OptionItem& item) {
    std::string s = item.negated ? "!" + item.name : item.name;
    if (item.hasValue)
        s += "=";
    if (item.isGroup)
        s += "(" + Show(item.list) + ")";
    else
        s += item.value;
    for (const std::string& t : item.trailing) s += "+" + t;
    return s;
}
// Calls the item form, which calls this one for groups, so the output nests as deep as the parse.
// The "; " between items shows where the parser split, as opposed to a comma left inside a value.
std::string Show(const std::vector<OptionItem>& items) {
    std::string s;
    for (size_t i = 0; i < items.size(); ++i) s += (i ? "; " : "") + Show(items[i]);
    return s;
}

struct GrammarCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* label;
    const char* text;
    const char* parsed;  // written by hand from the grammar
};

class OptionGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(OptionGrammar, ParsesAsTheGrammarSays) {
    EXPECT_EQ(Show(ParseOptions(GetParam().text)), GetParam().parsed) << GetParam().text;
}

// At the top level a value runs to the next comma, so "maximum extent = 2" stays whole. Inside a
// group a following name with "=" also ends it, so "(a = b c = d)" gives two items. Names are
// folded to lower case and single spaces, while values such as 0x7FFE01 keep their spelling.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionGrammar,
    ::testing::Values(
        GrammarCase{"BareName", "backplane cull", "backplane cull"},
        GrammarCase{"NegatedName", "no backplane cull", "!backplane cull"},
        GrammarCase{"NameValue", "polygon handedness = right", "polygon handedness=right"},
        GrammarCase{"CaseAndSpaceFolded", "  Selection   SORTING=on ", "selection sorting=on"},
        GrammarCase{"CommaList", "markers=off, lights=off,images = off",
                    "markers=off; lights=off; images=off"},
        GrammarCase{"NumberGroup", "depth range = (0.001, 0.01)", "depth range=(0.001; 0.01)"},
        GrammarCase{"NestedGroup", "transparency = ( style = blended, hsra = painters )",
                    "transparency=(style=blended; hsra=painters)"},
        GrammarCase{"WhitespaceSeparatedGroup", "(R = 0.5 G = 0.25 B = 1)", "(r=0.5; g=0.25; b=1)"},
        GrammarCase{"TextureAfterDiffuse",
                    "faces = (diffuse =(R = 1 G = 1 B = 1) HRE3texture7, transmission = (R = 0 G = "
                    "0 B = 0))",
                    "faces=(diffuse=(r=1; g=1; b=1)+HRE3texture7; transmission=(r=0; g=0; b=0))"},
        GrammarCase{"UnnamedColourGroup",
                    "edge = ((R = 0 G = 0 B = 1), transmission = (R=0 G=0 B=0))",
                    "edge=((r=0; g=0; b=1); transmission=(r=0; g=0; b=0))"},
        GrammarCase{"TopLevelValueRunsToTheComma", "culling = maximum extent = 2, x",
                    "culling=maximum extent = 2; x"},
        GrammarCase{"GroupValueStopsBeforeNextName", "(a = b c = d)", "(a=b; c=d)"},
        GrammarCase{"HexValueKeepsSpelling", "isolated, use window id = 0x7FFE01,debug=17825792",
                    "isolated; use window id=0x7FFE01; debug=17825792"},
        GrammarCase{"StrayCloseSkipped", ") faces = on )", "faces=on"},
        GrammarCase{"UnclosedGroupEndsWithText", "screen range=(-1, 1", "screen range=(-1; 1)"},
        GrammarCase{"EmptyText", "", ""}, GrammarCase{"OnlySeparators", " , ,, ", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OptionGrammar, DeepNestingIsFlattenedWithoutRecursingForever) {
    std::string deep(10000, '(');
    deep += "x";
    const auto items = ParseOptions(deep);
    // One outer item; the nesting below kMaxOptionDepth is dropped, nothing overflows.
    ASSERT_EQ(items.size(), 1u);
    int depth = 0;
    // Follows the first child of each level and counts the groups passed, stopping at a plain item
    // or an empty group.
    for (const OptionItem* it = &items[0]; it->isGroup && !it->list.empty(); it = &it->list[0])
        ++depth;
    // Items hold their children by value, so destroying them recurses too; the bound limits that
    // depth as well.
    EXPECT_LE(depth, kMaxOptionDepth);
}

TEST(OptionGrammar, NumbersAcceptDecimalAndHexAndRejectTheRest) {
    EXPECT_EQ(ParseNumber("0.25"), 0.25);
    EXPECT_EQ(ParseNumber("-1.5e1"), -15.0);
    EXPECT_EQ(ParseNumber("+2"), 2.0);
    EXPECT_EQ(ParseNumber("0x10"), 16.0);
    // Text counts as a number only if all of it converts to a finite double: "nan" is refused,
    // 1e999 lies beyond the largest double (about 1.8e308), and "12abc" has letters left over.
    EXPECT_FALSE(ParseNumber("nan").has_value());
    EXPECT_FALSE(ParseNumber("1e999").has_value());
    EXPECT_FALSE(ParseNumber("12abc").has_value());
    EXPECT_FALSE(ParseNumber("").has_value());
}

TEST(OptionAppliers, ColourFormsOfTheOverlayRenderer) {
    SegmentAttributes a;
    std::vector<std::string> unknown;
    ApplyColor(
        "faces = (diffuse =(R = 0.5 G = 0.25 B = 1) HRE1texture12, transmission = "
        "(R = 0.4 G = 0.4 B = 0.4))",
        a, unknown);
    ASSERT_TRUE(a.faceDiffuse.has_value());
    EXPECT_EQ(a.faceDiffuse->colour, (Rgb{0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(a.faceDiffuse->texture, "HRE1texture12");
    // The three equal channels of a transmission end up as one number, here 0.4.
    EXPECT_FLOAT_EQ(*a.faceTransmission, 0.4f);
    // Naming only the faces leaves the edge colour unset, not black, so edges can still inherit.
    EXPECT_FALSE(a.edgeColour.has_value());

    ApplyColor("edge = ((R = 0 G = 0 B = 1), transmission = (R = 0.2 G = 0.2 B = 0.2))", a,
               unknown);
    EXPECT_EQ(*a.edgeColour, (Rgb{0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(*a.edgeTransmission, 0.2f);

    SegmentAttributes g;
    ApplyColor("geometry=(transmission = (r=0.7 g=0.7 b=0.7))", g, unknown);
    // "geometry" reaches faces and edges alike. This second call names no transmission, so the 0.7
    // from the first call must survive it, and gloss and specular must be accepted without
    // counting as unknown.
    ApplyColor("geometry =(diffuse=green, gloss=1.0, specular=black)", g, unknown);
    EXPECT_EQ(g.faceDiffuse->colour, (Rgb{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(*g.edgeColour, (Rgb{0.0f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(*g.faceTransmission, 0.7f);
    EXPECT_FLOAT_EQ(*g.edgeTransmission, 0.7f);
    EXPECT_TRUE(unknown.empty());
}

TEST(OptionAppliers, VisibilityOffThenOnSwitchesBack) {
    FlagSet v;
    std::vector<std::string> unknown;
    // Items apply from left to right: a bare "off" sets every flag to off, then faces and lights
    // come back on. In the opposite order nothing would be left on.
    ApplyVisibility("off, faces=on,lights=on", v, unknown);
    EXPECT_EQ(v.set, static_cast<uint32_t>(kAllFlags));
    EXPECT_EQ(v.on, static_cast<uint32_t>(kFaces | kLights));
    // Turns on two flags, the edges themselves and their nonculled form, and leaves faces and
    // lights as they were.
    ApplyVisibility("edge = nonculled", v, unknown);
    EXPECT_EQ(v.on, static_cast<uint32_t>(kFaces | kLights | kEdges | kNonculledEdges));
    // Unset flags inherit: only faces set here, the parent's edges stay.
    FlagSet child;
    ApplyVisibility("faces = off", child, unknown);
    // Flags set in the child replace the parent's and the others pass through: from edges and
    // faces, with faces set to off, only edges remain.
    EXPECT_EQ(child.Resolve(kEdges | kFaces), static_cast<uint32_t>(kEdges));
    EXPECT_TRUE(unknown.empty());
}

TEST(OptionAppliers, RenderingOptionsAndUnknownNames) {
    SegmentAttributes a;
    std::vector<std::string> unknown;
    ApplyRenderingOptions(
        "depth range = (0.01, 0.001), transparency = ( style = blended, hsra = "
        "none ), screen range=(-1.0, 0.5, -0.5, 1.0), warp drive = on",
        a, unknown);
    // A reversed pair is put in order.
    EXPECT_FLOAT_EQ(a.depthRange->nearValue, 0.001f);
    EXPECT_FLOAT_EQ(a.depthRange->farValue, 0.01f);
    EXPECT_TRUE(*a.blended);
    // "hsra = none" stores an explicit false, so the field has a value and can be read here.
    EXPECT_FALSE(*a.painters);
    // The four numbers are read in order, with right second and bottom third.
    EXPECT_DOUBLE_EQ(a.screenRange->right, 0.5);
    EXPECT_DOUBLE_EQ(a.screenRange->bottom, -0.5);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0], "warp drive");
}

TEST(OptionAppliers, HeuristicsKeepValuesAndTheCullFlag) {
    SegmentAttributes a;
    std::vector<std::string> unknown;
    ApplyHeuristics("quick moves = spriting, backplane cull", a, unknown);
    EXPECT_EQ(a.heuristicValues["quick moves"], "spriting");
    EXPECT_TRUE(*a.backplaneCull);
    // Negation stores false instead of clearing the field, which lets a segment override a cull
    // setting it would otherwise inherit.
    ApplyHeuristics("no backplane cull", a, unknown);
    EXPECT_FALSE(*a.backplaneCull);
    EXPECT_TRUE(unknown.empty());
}

// No name or value produced from any input holds a separator of the grammar.
void ExpectNoSeparators(const std::vector<OptionItem>& items) {
    for (const OptionItem& item : items) {
        EXPECT_EQ(item.name.find_first_of("(),="), std::string::npos) << item.name;
        EXPECT_EQ(item.value.find_first_of("(),="), std::string::npos) << item.value;
        // Groups keep their items in nested lists, so without this step only the outermost level
        // would be checked.
        ExpectNoSeparators(item.list);
    }
}

TEST(OptionAppliers, FuzzEntryTakesAnyBytes) {
    // Every byte value, unbalanced groups and stray separators.
    std::string junk;
    // Starts with a NUL byte and, where char is signed, makes negative values from 128 up. Both
    // are inputs that C string and character functions handle badly.
    for (int i = 0; i < 256; ++i) junk += static_cast<char>(i);
    junk += "((((= ,,)) no no = (R = G = B = ) HRE texture";
    ExerciseOptionParsers(junk);
    // Built from a count and a character, because a string made from the literal "\0" would be
    // empty.
    ExerciseOptionParsers(std::string(1, '\0'));
    const auto items = ParseOptions(junk);
    // Keeps the check below from passing merely because nothing was parsed.
    EXPECT_FALSE(items.empty());
    ExpectNoSeparators(items);
}

}  // namespace
}  // namespace navora::platform::scene
