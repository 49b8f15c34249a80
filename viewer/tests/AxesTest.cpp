// The document's axes: their names, the defaults per format and from a file's metadata, the
// command line's axes put in, and the fitted view that keeps them upright.
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <cmath>
#include <set>
#include <string>

#include "navora/Q3DCamera.h"
#include "viewer/Axes.h"
#include "viewer/ViewerHost.h"

namespace navora::viewer {
namespace {

struct ParseCase {
    const char* name;
    const char* text;
    int axis;  // 0: refused
};

class ParseAxisTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseAxisTest, ReadsSignedAxesOnly) {
    const ParseCase& c = GetParam();
    const std::optional<int> axis = ParseAxis(c.text);
    if (c.axis == 0) {
        EXPECT_FALSE(axis.has_value()) << c.text;
    } else {
        ASSERT_TRUE(axis.has_value()) << c.text;
        EXPECT_EQ(*axis, c.axis);
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, ParseAxisTest,
                         testing::Values(ParseCase{"PlusX", "+x", 1}, ParseCase{"MinusY", "-y", -2},
                                         ParseCase{"BareZIsPlus", "z", 3}, ParseCase{"UpperCase", "-Z", -3},
                                         ParseCase{"Empty", "", 0}, ParseCase{"SignOnly", "+", 0},
                                         ParseCase{"OtherLetter", "w", 0}, ParseCase{"TwoLetters", "+xy", 0},
                                         ParseCase{"SignAfter", "x+", 0}, ParseCase{"Number", "1", 0}),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(Axes, NamesAndVectorsOfTheSixAxes) {
    const std::pair<int, std::array<float, 3>> axes[] = {{1, {1, 0, 0}},  {-1, {-1, 0, 0}}, {2, {0, 1, 0}},
                                                         {-2, {0, -1, 0}}, {3, {0, 0, 1}},  {-3, {0, 0, -1}}};
    for (const auto& [axis, vector] : axes) {
        EXPECT_EQ(ParseAxis(AxisName(axis)), axis) << AxisName(axis);
        EXPECT_EQ(AxisVector(axis), vector) << AxisName(axis);
    }
    EXPECT_EQ(AxisName(0), "none");
    EXPECT_EQ(AxisName(4), "none");
    EXPECT_EQ(AxisVector(-4), (std::array<float, 3>{0, 0, 0}));
}

// The menu steps through the axes: from any axis across `other` the steps visit the four axes
// across `other` and come back, never offering one parallel to it.
TEST(Axes, NextAxisCyclesThroughTheFourAcrossTheOther) {
    const int all[] = {1, -1, 2, -2, 3, -3};
    for (int other : all) {
        for (int start : all) {
            if (AxesParallel(start, other)) continue;
            std::set<int> seen;
            int axis = start;
            for (int step = 0; step < 4; ++step) {
                axis = NextAxis(axis, other);
                EXPECT_FALSE(AxesParallel(axis, other)) << AxisName(axis) << " after " << AxisName(start);
                seen.insert(axis);
            }
            EXPECT_EQ(seen.size(), 4u) << "from " << AxisName(start) << " across " << AxisName(other);
            EXPECT_EQ(axis, start);
        }
    }
}

struct DefaultCase {
    const char* name;
    const char* path;
    FileAxes reported;
    int up;
    int front;
};

class DefaultAxesTest : public testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultAxesTest, ByFormatUnlessTheFileSays) {
    const DefaultCase& c = GetParam();
    const DocumentAxes axes = DefaultAxesFor(c.path, c.reported);
    EXPECT_EQ(AxisName(axes.up), AxisName(c.up));
    EXPECT_EQ(AxisName(axes.front), AxisName(c.front));
    EXPECT_FALSE(axes.source.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Axes, DefaultAxesTest,
    testing::Values(DefaultCase{"Gltf", "a/b.gltf", {}, 2, 3}, DefaultCase{"GlbUpperCase", "B.GLB", {}, 2, 3},
                    DefaultCase{"Collada", "scene.dae", {}, 2, 3}, DefaultCase{"ThreeDs", "old.3ds", {}, 2, 3},
                    DefaultCase{"Stl", "part.stl", {}, 3, -2}, DefaultCase{"Obj", "house.obj", {}, 2, 3},
                    DefaultCase{"NoExtension", "model", {}, 2, 3},
                    DefaultCase{"MetadataWins", "rig.fbx", {3, -2}, 3, -2},
                    DefaultCase{"MetadataOverStl", "part.stl", {2, 3}, 2, 3},
                    // Only an up axis given, parallel to the format's front: the front moves on
                    // to the next axis across it (-y, then -z in the order +x +y +z -x -y -z).
                    DefaultCase{"MetadataUpAlongTheDefaultFront", "part.stl", {-2, 0}, -2, -3},
                    DefaultCase{"MetadataFrontOnly", "rig.fbx", {0, -1}, 2, -1}),
    [](const testing::TestParamInfo<DefaultCase>& info) { return info.param.name; });

struct MetadataCase {
    const char* name;
    int upAxis, upSign, frontAxis, frontSign;  // -9: entry missing
    FileAxes expected;
};

class MetadataAxesTest : public testing::TestWithParam<MetadataCase> {};

TEST_P(MetadataAxesTest, IndexAndSignEntries) {
    const MetadataCase& c = GetParam();
    aiMetadata metadata;
    auto put = [&](const char* key, int value) {
        if (value != -9) metadata.Add(key, static_cast<int32_t>(value));
    };
    put("UpAxis", c.upAxis);
    put("UpAxisSign", c.upSign);
    put("FrontAxis", c.frontAxis);
    put("FrontAxisSign", c.frontSign);
    const FileAxes axes = AxesFromMetadata(&metadata);
    EXPECT_EQ(axes.up, c.expected.up);
    EXPECT_EQ(axes.front, c.expected.front);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, MetadataAxesTest,
    testing::Values(MetadataCase{"YUp", 1, 1, 2, 1, {2, 3}}, MetadataCase{"ZUpFrontMinusY", 2, 1, 1, -1, {3, -2}},
                    MetadataCase{"SignsMissingArePlus", 0, -9, 2, -9, {1, 3}},
                    MetadataCase{"NothingGiven", -9, -9, -9, -9, {0, 0}},
                    MetadataCase{"IndexOutOfRange", 3, 1, 2, 1, {0, 3}},
                    MetadataCase{"SignNeitherPlusNorMinus", 1, 0, 2, 1, {0, 3}},
                    MetadataCase{"ParallelGivesNothing", 2, 1, 2, -1, {0, 0}}),
    [](const testing::TestParamInfo<MetadataCase>& info) { return info.param.name; });

TEST(Axes, MetadataOfAnotherTypeOrNoneSaysNothing) {
    aiMetadata metadata;
    metadata.Add("UpAxis", 2.0f);  // a float, not the index the readers write
    const FileAxes axes = AxesFromMetadata(&metadata);
    EXPECT_EQ(axes.up, 0);
    EXPECT_EQ(AxesFromMetadata(nullptr).up, 0);
}

TEST(Axes, CommandLineAxesPutInAndParallelOnesRefused) {
    std::string why;
    DocumentAxes stl = DefaultAxesFor("part.stl", {});
    ASSERT_TRUE(ApplyAxisOptions(stl, 0, 1, why)) << why;  // --front +x over up +z
    EXPECT_EQ(stl.up, 3);
    EXPECT_EQ(stl.front, 1);

    DocumentAxes refused = DefaultAxesFor("part.stl", {});
    EXPECT_FALSE(ApplyAxisOptions(refused, 0, -3, why));  // --front -z against up +z
    EXPECT_NE(why.find("+z"), std::string::npos) << why;
    EXPECT_NE(why.find("-z"), std::string::npos) << why;
    EXPECT_NE(why.find("parallel"), std::string::npos) << why;
    EXPECT_EQ(refused.front, -2);  // left as they were

    DocumentAxes both = DefaultAxesFor("a.gltf", {});
    ASSERT_TRUE(ApplyAxisOptions(both, -1, 2, why)) << why;
    EXPECT_EQ(AxesText(both), "up -x front +y (the command line)");
}

// A Z-up document (front -y): the right of a front view is up x front = +x, so the fitted
// eye lies along 1 right + 0.8 up + 1.25 front = (1, -1.25, 0.8) from the target, at the
// distance 1.15 r / sin(30 degrees), with the document's up as the camera's up.
TEST(FittedView, KeepsTheDocumentsUpAndFront) {
    BoundingSphere sphere;
    sphere.centre = {0, 0, 0};
    sphere.radius = 1;
    sphere.found = true;
    const Q3DCamera c = ViewerHost::FittedView(sphere, {0, 0, 1}, {0, -1, 0});
    float eye[3], up[3];
    c.getPosition(eye);
    c.getUpVector(up);
    const float length = std::sqrt(1.0f + 1.25f * 1.25f + 0.8f * 0.8f);
    const float distance = 1.15f / 0.5f;
    EXPECT_NEAR(eye[0], 1.0f / length * distance, 1e-5f);
    EXPECT_NEAR(eye[1], -1.25f / length * distance, 1e-5f);
    EXPECT_NEAR(eye[2], 0.8f / length * distance, 1e-5f);
    EXPECT_EQ(up[0], 0.0f);
    EXPECT_EQ(up[1], 0.0f);
    EXPECT_EQ(up[2], 1.0f);
}

}  // namespace
}  // namespace navora::viewer
