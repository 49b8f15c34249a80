// Bad input to the scene layer: no crash, nothing drawn for the bad primitive.
#include <gtest/gtest.h>

#include <limits>

#include "SceneTestSupport.h"
#include "platform/scene/Database.h"

namespace navora::platform::scene {
namespace {

using testing::CountAll;
using testing::CountView;
using testing::FaceColour;
using testing::Open2D;

// NaN compares false with every number, so a range check such as v < 0 lets it through; infinity
// passes a one-sided check and turns into NaN once multiplied by 0.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Every call draws into a fresh target, so a count taken after a change to db holds no pixels from
// an earlier drawing. An unknown "/view" would give a plain white target, not an error.
Target Render(Database& db) {
    Target t(64, 64);
    db.UpdateDisplay(db.FindSegment("/view"), t);
    return t;
}

// The label becomes the test's name suffix, so it must be unique in the table and hold only
// letters, digits and underscores.
struct ImageSizeCase {
    const char* label;
    int width, height;
};

class BadImageSize : public ::testing::TestWithParam<ImageSizeCase> {};

TEST_P(BadImageSize, IsRefusedAndAFaceNamingItDrawsUntextured) {
    Database db;
    db.OpenSegment("/cache");
    const uint8_t px[64] = {};
    // px holds 64 bytes, a 4 x 4 RGBA image at most, so the size must be refused before any pixel
    // is read: the Huge case would need 2^42 bytes.
    EXPECT_EQ(
        db.InsertImage(0, 0, 0, "RGBA, name=HRE1texture3", GetParam().width, GetParam().height, px),
        kNoKey);
    // The definition is made although its source image was refused, so the face below names a
    // texture that has no picture and must fall back to its diffuse green.
    db.DefineTexture("HRE1texture3", "source =HRE1texture3, tiling = repeat");
    db.CloseSegment();
    EXPECT_EQ(db.FindImage("HRE1texture3"), nullptr);
    EXPECT_EQ(db.Log().NoOpCount("InsertImage"), 1u);
    std::vector<uint8_t> out(16);
    EXPECT_FALSE(db.ShowPartialImage(kNoKey, 0, 0, 1, 1, out.data()));

    Open2D(db, 64, 64);
    testing::Quad(
        db, 0, 0, 32, 32, 0,
        "faces = (diffuse =(R = 0 G = 1 B = 0) HRE1texture3, transmission = (R = 0 G = 0 B = 0))");
    EXPECT_EQ(CountAll(Render(db), 0, 255, 0), 32 * 32);
}

// Each side has to be checked by itself: -3 x -3 gives a plausible 9, and 2^20 x 2^20 is 2^40,
// which does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Table, BadImageSize,
                         ::testing::Values(ImageSizeCase{"ZeroWidth", 0, 4},
                                           ImageSizeCase{"ZeroHeight", 4, 0},
                                           ImageSizeCase{"Negative", -3, -3},
                                           ImageSizeCase{"NegativeHeight", 4, -1},
                                           ImageSizeCase{"Huge", 1 << 20, 1 << 20}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(BadShell, VertexCountNotDivisibleByFourDrawsTheWholeQuadsOnly) {
    // Six points as a caller with count 6 builds them: 6 / 4 = one face, two points spare.
    Database db;
    Open2D(db, 64, 64);
    db.OpenSegment("");
    const float p[18] = {0, 0, 0, 20, 0, 0, 20, 20, 0, 0, 20, 0, 40, 40, 0, 60, 60, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    ASSERT_NE(db.InsertShell(6, p, 5, faces), kNoKey);
    // Colour belongs to the segment, not to the shell, so setting it after the insertion still
    // paints the face.
    db.SetColor(FaceColour(1, 0, 0));
    db.CloseSegment();
    EXPECT_EQ(CountAll(Render(db), 255, 0, 0), 20 * 20);
}

// A face list is a run of faces, each a point count followed by that many point indices.
struct FaceListCase {
    const char* label;
    std::vector<int> faces;
    int redPixels;  // the good quad (20 x 20) when it survives
};

class BadFaceList : public ::testing::TestWithParam<FaceListCase> {};

// A bad face is skipped by its own count, so reading goes on at the next face's count. The result
// of InsertShell is left unchecked; the pixels alone decide.
TEST_P(BadFaceList, DropsOnlyTheBadFaces) {
    Database db;
    Open2D(db, 64, 64);
    db.OpenSegment("");
    // Points 0..3 a good quad, point 4 NaN, point 5 infinite.
    const float p[18] = {0, 0, 0, 20, 0, 0, 20, 20, 0, 0, 20, 0, kNaN, 5, 0, 5, kInf, 0};
    const std::vector<int>& f = GetParam().faces;
    db.InsertShell(6, p, static_cast<int>(f.size()), f.data());
    db.SetColor(FaceColour(1, 0, 0));
    db.CloseSegment();
    EXPECT_EQ(CountAll(Render(db), 255, 0, 0), GetParam().redPixels);
}

// In NaNVertex the first face (0, 1, 4, 3) uses the NaN point and is dropped, then the next 4
// starts the good quad: 20 x 20 = 400. A count larger than what remains of the list, as in the
// last two cases, ends the reading, and faces already read stay.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFaceList,
    ::testing::Values(FaceListCase{"NaNVertex", {4, 0, 1, 4, 3, 4, 0, 1, 2, 3}, 400},
                      FaceListCase{"InfiniteVertex", {3, 0, 5, 2, 4, 0, 1, 2, 3}, 400},
                      FaceListCase{"OnlyBadFaces", {4, 0, 1, 4, 3}, 0},
                      FaceListCase{"IndexOutOfRange", {4, 0, 1, 2, 99, 4, 0, 1, 2, 3}, 400},
                      FaceListCase{"NegativeIndex", {3, -1, 1, 2, 4, 0, 1, 2, 3}, 400},
                      FaceListCase{"TooFewPoints", {2, 0, 1, 4, 0, 1, 2, 3}, 400},
                      FaceListCase{"TruncatedAfterGoodFace", {4, 0, 1, 2, 3, 4, 0, 1}, 400},
                      FaceListCase{"HugeCount", {1 << 30, 0, 1, 2}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BadShell, NegativeCountsAndNullArraysAreRefused) {
    Database db;
    db.OpenSegment("/view");
    const int faces[5] = {4, 0, 1, 2, 3};
    EXPECT_EQ(db.InsertShell(-4, nullptr, 5, faces), kNoKey);
    EXPECT_EQ(db.InsertShell(4, nullptr, 5, faces), kNoKey);
    const float p[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const Key k = db.InsertShell(4, p, 0, nullptr);  // no faces: accepted, draws nothing
    EXPECT_NE(k, kNoKey);
    db.SetVertexParameters(k, -1, 4, 2, p);     // negative offset
    // The shell has 4 points, so from offset 2 just points 2 and 3 can take values; reading all
    // 100 pairs would need 200 floats where p has 12.
    db.SetVertexParameters(k, 2, 100, 2, p);    // runs past the end: the rest is ignored
    db.SetVertexParameters(12345, 0, 1, 2, p);  // no such shell
    // Of the three calls above, just one counts as a no-op.
    EXPECT_EQ(db.Log().NoOpCount("SetVertexParameters"), 1u);
    // One NaN coordinate is enough to refuse the sphere.
    const float centre[3] = {0, kNaN, 0};
    EXPECT_EQ(db.InsertSphere(centre, 1.0f), kNoKey);
    const float origin[3] = {0, 0, 0};
    EXPECT_EQ(db.InsertSphere(origin, -1.0f), kNoKey);
}

// The camera keeps its state from step to step, so the order matters: each degenerate setting is
// judged against the valid one before it.
TEST(BadCamera, NonFiniteValuesAreIgnoredAndDegenerateCamerasDrawNothing) {
    Database db;
    Open2D(db, 64, 64);
    db.SetCameraPosition(kNaN, 0, 0);  // refused: the 2D camera stays
    db.SetCameraField(kInf, 1);
    testing::Quad(db, 0, 0, 10, 10, 0, FaceColour(1, 0, 0));
    EXPECT_EQ(CountAll(Render(db), 255, 0, 0), 100);
    EXPECT_EQ(db.Log().NoOpCount("SetCameraPosition"), 1u);
    db.SetCameraTarget(32, 32, 0);  // target = eye: no view direction
    EXPECT_EQ(CountAll(Render(db), 255, 0, 0), 0);
    // Moving the target off the eye brings the picture back, so a degenerate camera leaves no
    // lasting damage. The view direction is now (0, 0, -1), whose cross product with the up vector
    // below is zero.
    db.SetCameraTarget(32, 32, -1);
    db.SetCameraUpVector(0, 0, 1);  // up along the view direction: a perpendicular is chosen
    EXPECT_EQ(CountAll(Render(db), 255, 0, 0), 100);
    db.SetCameraField(0, 0);
    EXPECT_EQ(CountAll(Render(db), 255, 0, 0), 0);
}

TEST(BadTarget, EmptyAndNegativeTargetsRenderNothing) {
    Database db;
    Open2D(db, 64, 64);
    testing::Quad(db, 0, 0, 10, 10, 0, FaceColour(1, 0, 0));
    // A negative side must not survive as a size: -5 x 10 would give -50, not the 0 expected
    // below.
    for (const auto& size : {std::pair{0, 0}, std::pair{-5, 10}, std::pair{10, -5}}) {
        Target t(size.first, size.second);
        db.UpdateDisplay(db.FindSegment("/view"), t);
        EXPECT_EQ(t.Width() * t.Height(), 0);
    }
    Target t(64, 64);
    db.UpdateDisplay(987654, t);  // unknown start: cleared, nothing drawn
    // The red quad is still in "/view", so a full count of white shows that an unknown key does
    // not fall back to drawing another segment.
    EXPECT_EQ(CountAll(t, 255, 255, 255), 64 * 64);
}

TEST(BadCalls, OffScreenWithoutAnImageIsARecordedNoOp) {
    Database db;
    db.OpenSegment("/model");
    db.SetDriverOptions("isolated, use window id = 0x7fffffff,debug=0");
    // "." names the open segment and "/missing" one that does not exist; both calls are recorded,
    // hence the count of 2.
    db.UpdateOneDisplay(".");
    db.UpdateOneDisplay("/missing");
    EXPECT_EQ(db.Log().NoOpCount("UpdateOneDisplay"), 2u);
    db.UnSetOneDriverOption("not set");
    EXPECT_EQ(db.Log().NoOpCount("UnSetOneDriverOption"), 1u);
    db.OpenSegmentByKey(424242);
    // The failed open adds no level, so a CloseSegment paired with it would close "/model"
    // instead.
    EXPECT_EQ(db.OpenDepth(), 1);
}

TEST(BadCalls, PathsDeeperThanTheLimitAreRefused) {
    Database db;
    std::string deep;
    for (int i = 0; i < kMaxSegmentDepth + 10; ++i) deep += "/a";
    // A path that is too deep is refused as a whole: no leading part of it stays open.
    EXPECT_EQ(db.OpenSegment(deep), kNoKey);
    EXPECT_EQ(db.OpenDepth(), 0);
    // Just below the limit works, and one anonymous level more is refused.
    std::string ok;
    for (int i = 0; i < kMaxSegmentDepth - 1; ++i) ok += "/b";
    EXPECT_NE(db.OpenSegment(ok), kNoKey);
    EXPECT_EQ(db.OpenSegment(""), kNoKey);
    // OpenDepth counts opens, not path levels: the long path counts as 1 and the refused anonymous
    // segment as nothing.
    EXPECT_EQ(db.OpenDepth(), 1);
    db.DeleteSegment("/b");  // the whole deep chain goes without trouble
    EXPECT_EQ(db.FindSegment("/b"), kNoKey);
    // Deleting an ancestor of the open segment also takes that segment off the open stack, so no
    // CloseSegment is due.
    EXPECT_EQ(db.OpenDepth(), 0);
}

}  // namespace
}  // namespace navora::platform::scene
