// A shell inserted again after the segment holding the same points and faces was deleted (as
// overlays are redrawn every frame) must come out as a freshly built one: points, faces,
// normals, bounds, and no vertex parameters until they are set again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/scene/Database.h"

namespace navora::platform::scene {
namespace {

void ExpectSameShell(const Shell& a, const Shell& b) {
    // Bit for bit: a point that is not a number stays one.
    ASSERT_EQ(a.points.size(), b.points.size());
    EXPECT_EQ(std::memcmp(a.points.data(), b.points.data(), a.points.size() * sizeof(float)), 0);
    EXPECT_EQ(a.uvs, b.uvs);
    EXPECT_EQ(a.hasParameters, b.hasParameters);
    EXPECT_EQ(a.faceStart, b.faceStart);
    EXPECT_EQ(a.faceIndices, b.faceIndices);
    EXPECT_EQ(a.faceNormals, b.faceNormals);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(a.boundsMin[k], b.boundsMin[k]);
        EXPECT_EQ(a.boundsMax[k], b.boundsMax[k]);
    }
}

struct SpareCase {
    std::string name;
    std::vector<float> first;   // points of the shell deleted
    std::vector<float> second;  // points inserted afterwards
    std::vector<int> faces;
};

std::ostream& operator<<(std::ostream& os, const SpareCase& c) { return os << c.name; }

class SpareShell : public ::testing::TestWithParam<SpareCase> {};

TEST_P(SpareShell, ReinsertedShellIsAFreshOne) {
    const SpareCase& c = GetParam();
    const int n = static_cast<int>(c.second.size() / 3);
    Database db;
    db.OpenSegment("/view/overlay");
    const Key old = db.InsertShell(static_cast<int>(c.first.size() / 3), c.first.data(), static_cast<int>(c.faces.size()),
                                   c.faces.data());
    std::vector<float> uv(static_cast<size_t>(2 * n), 0.25f);
    if (old != kNoKey) db.SetVertexParameters(old, 0, static_cast<int>(c.first.size() / 3), 2, uv.data());
    db.CloseSegment();
    db.DeleteSegment("/view/overlay");
    db.OpenSegment("/view/overlay");
    const Key again = db.InsertShell(n, c.second.data(), static_cast<int>(c.faces.size()), c.faces.data());
    db.CloseSegment();
    ASSERT_NE(again, kNoKey);
    Shell fresh;
    ASSERT_TRUE(BuildShell(n, c.second.data(), static_cast<int>(c.faces.size()), c.faces.data(), fresh));
    ExpectSameShell(*db.FindGeometry(again)->shell, fresh);
}

const std::vector<float> kQuad = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
const std::vector<float> kTwoQuads = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, SpareShell,
    ::testing::Values(SpareCase{"SamePointsAndFaces", kTwoQuads, kTwoQuads, {4, 0, 1, 2, 3, 4, 4, 5, 6, 7}},
                      SpareCase{"OnePointMoved", kTwoQuads,
                                {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 2, 1, 0, 1, 1},
                                {4, 0, 1, 2, 3, 4, 4, 5, 6, 7}},
                      SpareCase{"OtherFaceOrder", kTwoQuads, kTwoQuads, {4, 0, 1, 2, 3, 4, 7, 6, 5, 4}},
                      SpareCase{"FaceDroppedBefore", {0, 0, 0, 1, 0, 0, 1, 1, 0, NAN, 1, 0}, {0, 0, 0, 1, 0, 0, 1, 1, 0, NAN, 1, 0},
                                {4, 0, 1, 2, 3, 3, 0, 1, 2}},
                      SpareCase{"TruncatedFaceList", kQuad, kQuad, {4, 0, 1, 2, 3, 4, 0, 1}}),
    [](const ::testing::TestParamInfo<SpareCase>& info) { return info.param.name; });

}  // namespace
}  // namespace navora::platform::scene
