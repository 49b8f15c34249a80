// Depth keys: the 32-bit float form of the reversed depth keeps the order of depths that the
// pictures depend on, in the model's range near 0 and in the overlay slices near 0.99.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "platform/scene/Database.h"
#include "platform/scene/Target.h"

namespace navora::platform::scene {
namespace {

using testing::CountAll;
using testing::FaceColour;
using testing::V;

struct KeyPair {
    const char* name;
    double nearer, farther;  // reversed depths: nearer > farther
};

class DepthKeyOrder : public ::testing::TestWithParam<KeyPair> {};

TEST_P(DepthKeyOrder, TheNearerDepthHasTheLargerKey) {
    const KeyPair& c = GetParam();
    ASSERT_GT(c.nearer, c.farther);
    EXPECT_GT(DepthKey(c.nearer), DepthKey(c.farther));
    EXPECT_EQ(DepthKey(c.nearer), DepthKey(c.nearer));
}

INSTANTIATE_TEST_SUITE_P(
    Depths, DepthKeyOrder,
    ::testing::Values(
        // A model at eye depths 10 and 10.0001, near plane 0.01: r = near / ze.
        KeyPair{"ModelDepthsOneMillionthApart", 0.01 / 10.0, 0.01 / 10.0001},
        KeyPair{"FarEndAboveTheClearedKey", 1e-30, 0.0},
        // The slices of successive overlay draws, 5e-6 apart from 0.99 up.
        KeyPair{"AdjacentSlicesAtTheAnchor", 0.990005, 0.99},
        KeyPair{"AdjacentSlicesFarUp", 0.999, 0.998995},
        // Two faces of the cube widget meeting at an edge in the second slice (1.2e-12
        // apart); a plain float of r holds 6e-8 there.
        KeyPair{"CubeFacesAtAnEdgeInTheSecondSlice", 0.99001000523376681, 0.99001000523256055},
        // The cube's own depth spread in its slice: 5e-6 of the slice times a thousandth.
        KeyPair{"FrontAndBackOfACubeInTheFirstSlice", 0.99000000000120, 0.99000000000100},
        KeyPair{"LowerHalfBelowTheMiddle", 0.5, 0.4999999},
        KeyPair{"MiddleBelowTheAnchor", 0.99, 0.9899999},
        KeyPair{"AcrossTheMiddle", 0.7, 0.3},
        KeyPair{"EdgesAtRangeZeroInFrontOfEverySlice", 1.0, 0.999995}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DepthKey, IsMonotoneOverTheWholeRange) {
    // Random depths over [-0.1, 1.6] (and the part boundaries): sorted depths give sorted
    // keys, and equal keys only for depths closer than the key's precision there.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> any(-0.1, 1.6);
    std::vector<double> r{0.0, 0.5, 0.99, 1.0, 1.49, 1.5, std::nextafter(0.5, 0.0),
                          std::nextafter(0.99, 0.0), std::nextafter(0.99, 1.0)};
    for (int i = 0; i < 200000; ++i) r.push_back(any(random));
    std::sort(r.begin(), r.end());
    for (size_t i = 1; i < r.size(); ++i) {
        ASSERT_LE(DepthKey(r[i - 1]), DepthKey(r[i])) << r[i - 1] << " " << r[i];
    }
    EXPECT_EQ(DepthKey(0.0), 0.0f);  // the cleared key is the far end
}

// A cube of side 1 seen in perspective from 5 units, without culling, drawn into one narrow
// overlay slice as the cube widget's faces are: every face of it lies within some 1e-9 of
// the slice's far end. The back face is submitted after the front face; the depth test must
// still keep the front.
struct SliceCase {
    const char* name;
    const char* range;
};

class NarrowSlice : public ::testing::TestWithParam<SliceCase> {};

TEST_P(NarrowSlice, TheNearFaceOfACubeHidesItsFarFace) {
    Database db;
    db.OpenSegment("/view");
    db.SetCamera(V(0, 0, 5), V(0, 0, 0), V(0, 1, 0), 2, 2, "perspective");
    db.SetHeuristics("no backplane cull");
    db.SetVisibility("lights = off");
    db.SetRenderingOptions(GetParam().range);
    const float p[24] = {-0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f,  0.5f,  0.5f,
                         0.5f,  -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, -0.5f, 0.5f,
                         -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f,  -0.5f};
    const int front[5] = {4, 0, 1, 2, 3};
    const int back[5] = {4, 5, 4, 7, 6};
    db.OpenSegment("front");
    db.InsertShell(8, p, 5, front);
    db.SetColor(FaceColour(1, 0, 0));
    db.CloseSegment();
    db.OpenSegment("back");
    db.InsertShell(8, p, 5, back);
    db.SetColor(FaceColour(0, 0, 1));
    db.CloseSegment();
    Target t(64, 64);
    db.UpdateDisplay(db.FindSegment("/view"), t);
    // The back face (distance 5.5) projects inside the front one (distance 4.5).
    EXPECT_EQ(CountAll(t, 0, 0, 255), 0);
    // Front face: half side 0.5 / 4.5 * 5 of the half field 1, times 32 pixels.
    EXPECT_NEAR(CountAll(t, 255, 0, 0), std::pow(2 * 32 * 0.5 / 4.5 * 5, 2), 80);
}

INSTANTIATE_TEST_SUITE_P(
    Slices, NarrowSlice,
    ::testing::Values(SliceCase{"WholeRange", "depth range = (0, 1)"},
                      SliceCase{"FirstOverlaySlice", "depth range = (0.009995, 0.01)"},
                      SliceCase{"TenthOverlaySlice", "depth range = (0.009945, 0.00995)"},
                      SliceCase{"LastOverlaySlice", "depth range = (0.001, 0.001005)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace navora::platform::scene
