// Base-class behaviour of Renderer: ray picking, the held cursor, the resource-image cache and
// the text-id → style ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/CaseName.h"
#include "support/RecordingRenderer.h"

namespace Navora {

namespace {

using testing::RecordingRenderer;

// A square quad in the plane z with corners (x0, y0) .. (x1, y1), counter-clockwise.
std::vector<Vector3> SquareAt(double x0, double y0, double x1, double y1, double z) {
    // The corners run round the outline, so the diagonal from (x0, y0) to (x1, y1) splits the
    // square into the triangles 0, 1, 2 and 2, 3, 0.
    return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

// The input of one PickQuads call: vertices in groups of four, reported under one shared id.
struct QuadSet {
    std::vector<Vector3> vertices;
    int id;
};

struct PickCase {
    const char* name;
    Point2 pointer;
    std::vector<QuadSet> quads;  // picked in this order
    int expectedId;
    double expectedDistance;  // ignored when expectedId is -1
};

class Pick2DTest : public ::testing::TestWithParam<PickCase> {};

// 2D picks cast from (x, y, -1) along +z, so a quad in the plane z lies at distance z + 1.
TEST_P(Pick2DTest, NearestQuadKeepsItsId) {
    const PickCase& c = GetParam();
    RecordingRenderer r;
    // BeginPick fixes the ray that the PickQuads calls below are tested against, so it has to come
    // first.
    ASSERT_TRUE(r.BeginPick(c.pointer, Rect2(50, 50, 50, 50), CameraFrame{}, Navora::kOverlay2D));
    for (const QuadSet& q : c.quads) {
        // PickQuads returns true for a miss as well, so whether something was hit can only be read
        // from the id and the distance afterwards.
        EXPECT_TRUE(r.PickQuads(static_cast<unsigned>(q.vertices.size()), q.vertices.data(), q.id));
    }
    EXPECT_EQ(r.GetPickedId(), c.expectedId);
    if (c.expectedId >= 0) {
        EXPECT_DOUBLE_EQ(r.PickDistance(), c.expectedDistance);
    } else {
        // Without a hit the distance stays at the largest double, so a first hit at an ordinary
        // distance counts as nearer.
        EXPECT_EQ(r.PickDistance(), std::numeric_limits<double>::max());
    }
}

// Works on its own copy of the vertices. Keep extra below 4: four more vertices at the origin
// would form a second, degenerate quad instead of a remainder.
std::vector<Vector3> WithExtra(std::vector<Vector3> v, int extra) {
    for (int i = 0; i < extra; ++i) v.push_back(Vector3());
    return v;
}

// Expected distances follow from z + 1: the plane -0.5 gives 0.5, the plane 3 gives 4 and so loses
// to 0.5, and the plane -2 gives -1, which is behind the ray's start. EdgeCounts points at the
// corner (10, 10), where the diagonal ends, so it touches the border of both triangles.
INSTANTIATE_TEST_SUITE_P(
    Table, Pick2DTest,
    ::testing::Values(
        PickCase{"Hit", {5, 2}, {{SquareAt(0, 0, 10, 10, 0), 7}}, 7, 1.0},
        // (2, 8) lies above the diagonal, in the second triangle (third, fourth, first vertex).
        PickCase{"HitInSecondTriangle", {2, 8}, {{SquareAt(0, 0, 10, 10, 0), 3}}, 3, 1.0},
        PickCase{"Miss", {15, 5}, {{SquareAt(0, 0, 10, 10, 0), 7}}, -1, 0},
        PickCase{"BehindTheRay", {5, 5}, {{SquareAt(0, 0, 10, 10, -2), 7}}, -1, 0},
        // The quad's plane x = 5 contains the ray: determinant 0, never hit.
        PickCase{"ParallelPlane", {5, 5},
                 {{{{5.0, 0.0, -5.0}, {5.0, 10.0, -5.0}, {5.0, 10.0, 5.0}, {5.0, 0.0, 5.0}}, 7}}, -1, 0},
        PickCase{"TieKeepsEarlierId", {5, 5},
                 {{SquareAt(0, 0, 10, 10, 0), 1}, {SquareAt(0, 0, 10, 10, 0), 2}}, 1, 1.0},
        PickCase{"NearerLaterQuadWins", {5, 5},
                 {{SquareAt(0, 0, 10, 10, 0), 1}, {SquareAt(0, 0, 10, 10, -0.5), 2}}, 2, 0.5},
        PickCase{"FartherLaterQuadLoses", {5, 5},
                 {{SquareAt(0, 0, 10, 10, -0.5), 1}, {SquareAt(0, 0, 10, 10, 3), 2}}, 1, 0.5},
        // Seven vertices: one quad, the three left over are ignored.
        PickCase{"RemainderIgnored", {5, 5}, {{WithExtra(SquareAt(0, 0, 10, 10, 0), 3), 4}}, 4,
                 1.0},
        PickCase{"EdgeCounts", {10, 10}, {{SquareAt(0, 0, 10, 10, 0), 5}}, 5, 1.0}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

// Camera at (0, 0, 10) looking at the origin with 45° half angles: the view's right edge meets
// the target plane at x = tan(45°) · 10 = 10, so a pointer at the viewport's right edge travels
// along (1, 0, -1)/√2 and hits the plane z = 0 at (10, 0, 0), 10√2 from the eye.
TEST(Pick3D, RayThroughViewportEdgeFollowsTheFieldAngle) {
    CameraFrame cam;
    cam.eye = {0.0, 0.0, 10.0};
    cam.target = {0.0, 0.0, 0.0};
    cam.up = {0.0, 1.0, 0.0};
    cam.halfAngleX = 45.0;
    cam.halfAngleY = 45.0;
    RecordingRenderer r;
    // The viewport is given by its centre (50, 50) and half sizes of 50, so it spans 0 to 100. The
    // pointer's x = 100 is the right edge, and y = 50 is the middle, which leaves the ray no y
    // part.
    ASSERT_TRUE(r.BeginPick({100, 50}, Rect2(50, 50, 50, 50), cam, Navora::kOverlay3D));
    // Unlike the 2D ray, which starts below the pointer, this one starts at the eye itself, so the
    // exact comparison holds.
    EXPECT_EQ(r.PickOrigin(), cam.eye);
    const Vector3 d = r.PickDirection();
    EXPECT_NEAR(d.x, 1.0 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(d.y, 0.0, 1e-12);
    EXPECT_NEAR(d.z, -1.0 / std::sqrt(2.0), 1e-12);

    // The expected hit (10, 0, 0) is the middle of this square. Both squares lie in the plane z =
    // 0, so depth cannot decide between them; only the ray's direction can.
    const auto near = SquareAt(9, -1, 11, 1, 0);
    const auto far = SquareAt(-1, -1, 1, 1, 0);  // at the view centre, not under the pointer
    r.PickQuads(4, far.data(), 1);
    r.PickQuads(4, near.data(), 2);
    EXPECT_EQ(r.GetPickedId(), 2);
    // The direction has unit length, so the distance is a true length: 10 across and 10 down make
    // 14.14, not 10.
    EXPECT_NEAR(r.PickDistance(), 10.0 * std::sqrt(2.0), 1e-9);
}

TEST(Pick, UnknownModeFailsAndClearsTheLastHit) {
    RecordingRenderer r;
    const auto quad = SquareAt(0, 0, 10, 10, 0);
    // A default viewport is enough here, because the 2D ray takes the pointer's coordinates as
    // they are.
    r.BeginPick({5, 5}, Rect2(), CameraFrame{}, Navora::kOverlay2D);
    r.PickQuads(4, quad.data(), 9);
    // Asserted first: without this hit, the -1 expected below would prove nothing.
    ASSERT_EQ(r.GetPickedId(), 9);
    // Mode 2 is neither overlay mode. The call fails but still drops the earlier hit, so a caller
    // that ignores the result does not read the stale id 9.
    EXPECT_FALSE(r.BeginPick({5, 5}, Rect2(), CameraFrame{}, 2));
    EXPECT_EQ(r.GetPickedId(), -1);
    EXPECT_TRUE(r.CanPick());
}

TEST(Pick, NaNVerticesAndNullArraysNeverHit) {
    RecordingRenderer r;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Vector3> quad = SquareAt(0, 0, 10, 10, 0);
    quad[1].x = nan;
    r.BeginPick({5, 5}, Rect2(), CameraFrame{}, Navora::kOverlay2D);
    EXPECT_TRUE(r.PickQuads(4, quad.data(), 1));
    // A null array is skipped even with a count of 8, and the call still reports success.
    EXPECT_TRUE(r.PickQuads(8, nullptr, 2));
    // (5, 5) lies in both triangles; the second does not use vertex 1 and still hits.
    EXPECT_EQ(r.GetPickedId(), 1);

    quad = SquareAt(0, 0, 10, 10, 0);
    for (auto& v : quad) v.z = nan;
    // Starting the pick again drops id 1 from the first half; otherwise it would still be there
    // when the id is read below.
    r.BeginPick({5, 5}, Rect2(), CameraFrame{}, Navora::kOverlay2D);
    r.PickQuads(4, quad.data(), 3);
    EXPECT_EQ(r.GetPickedId(), -1);
}

// ---- cursor ----

TEST(Cursor, StartsAsArrowAndAppliesAtOnceWhenNotHeld) {
    RecordingRenderer r;
    EXPECT_EQ(r.GetCursor(), Navora::kCursorArrow);
    // SetCursor returns the cursor that was in force before the call, so a caller can restore it
    // later.
    EXPECT_EQ(r.SetCursor(Navora::kCursorOrbit), Navora::kCursorArrow);
    EXPECT_EQ(r.GetCursor(), Navora::kCursorOrbit);
    // Only the orbit cursor reached the hook: the arrow is a starting value that is never applied.
    EXPECT_EQ(r.appliedCursors, std::vector<int>{Navora::kCursorOrbit});
}

TEST(Cursor, WhileHeldOnlyTheLastRequestIsAppliedOnceAtRelease) {
    RecordingRenderer r;
    r.HoldCursor(true);
    r.SetCursor(Navora::kCursorOrbit);
    // There is room for one pending request, so this one replaces the orbit cursor.
    r.SetCursor(Navora::kCursorPan);
    EXPECT_TRUE(r.appliedCursors.empty());
    // GetCursor reports the applied cursor, not the pending one, so it does not change until the
    // release.
    EXPECT_EQ(r.GetCursor(), Navora::kCursorArrow);
    r.HoldCursor(false);
    EXPECT_EQ(r.appliedCursors, std::vector<int>{Navora::kCursorPan});
    EXPECT_EQ(r.GetCursor(), Navora::kCursorPan);
    // A second release without a hold applies nothing more.
    r.HoldCursor(false);
    EXPECT_EQ(r.appliedCursors.size(), 1u);
}

TEST(Cursor, HoldWithoutRequestAppliesNothing) {
    RecordingRenderer r;
    r.SetCursor(Navora::kCursorZoom);
    r.HoldCursor(true);
    r.HoldCursor(true);  // holding again keeps the hold
    r.HoldCursor(false);
    // A release with nothing pending does not apply the current cursor a second time.
    EXPECT_EQ(r.appliedCursors, std::vector<int>{Navora::kCursorZoom});
    EXPECT_EQ(r.GetCursor(), Navora::kCursorZoom);
}

TEST(Cursor, PendingRequestFromAnEarlierHoldDoesNotLeakIntoTheNext) {
    RecordingRenderer r;
    r.HoldCursor(true);
    r.SetCursor(Navora::kCursorLook);
    r.HoldCursor(false);
    // This hold gets no request of its own, so a request left over from the first hold would show
    // up as a second entry in the list.
    r.HoldCursor(true);
    r.HoldCursor(false);
    EXPECT_EQ(r.appliedCursors, std::vector<int>{Navora::kCursorLook});
}

TEST(CursorTable, NamesOfTheTable) {
    // An id without a resource name gives null, not an empty string, so callers must test the
    // result before using it as text. The ids on either side of the named range 1 to 24 are
    // checked too.
    EXPECT_EQ(Navora::CursorResourceName(0), nullptr);
    EXPECT_STREQ(Navora::CursorResourceName(1), "HROrbit");
    EXPECT_STREQ(Navora::CursorResourceName(14), "HRWalkBL");
    EXPECT_STREQ(Navora::CursorResourceName(23), "HRInvalidArea");
    EXPECT_STREQ(Navora::CursorResourceName(24), "FTPointer");
    EXPECT_EQ(Navora::CursorResourceName(25), nullptr);
    EXPECT_EQ(Navora::CursorResourceName(26), nullptr);
    EXPECT_EQ(Navora::CursorResourceName(-1), nullptr);
}

// ---- resource images ----

TEST(ResourceCache, RetainTwiceReleaseOnceStaysLoadedReleaseAgainUnloads) {
    RecordingRenderer r;
    // Retaining and releasing only move a use count. SyncResourceIcons later compares the counts
    // with what is loaded and does the loading and unloading.
    r.RetainResourceIcon(5);
    r.RetainResourceIcon(5);
    EXPECT_TRUE(r.loadedImages.empty());  // retaining loads nothing
    r.SyncResourceIcons();
    EXPECT_EQ(r.loadedImages, std::vector<int>{5});
    EXPECT_TRUE(r.IsResourceLoaded(5));

    // The count falls from 2 to 1, so the next sync has nothing to do.
    r.ReleaseResourceIcon(5);
    r.SyncResourceIcons();
    EXPECT_TRUE(r.unloadedImages.empty());
    EXPECT_TRUE(r.IsResourceLoaded(5));
    EXPECT_EQ(r.loadedImages.size(), 1u);  // not loaded a second time

    r.ReleaseResourceIcon(5);
    EXPECT_TRUE(r.unloadedImages.empty());  // releasing unloads nothing by itself
    r.SyncResourceIcons();
    EXPECT_EQ(r.unloadedImages, std::vector<int>{5});
    EXPECT_FALSE(r.IsResourceLoaded(5));

    // The image is no longer marked as loaded, so a further sync at count 0 finds nothing to
    // unload.
    r.SyncResourceIcons();
    EXPECT_EQ(r.unloadedImages.size(), 1u);  // unloaded once only
}

TEST(ResourceCache, NoImageIdAndUnknownIdsAreIgnored) {
    RecordingRenderer r;
    // Callers can pass the no-image id without checking for it: it gets neither a count nor a
    // load.
    r.RetainResourceIcon(Navora::kNoImage);
    r.ReleaseResourceIcon(Navora::kNoImage);
    r.ReleaseResourceIcon(42);  // never retained
    r.SyncResourceIcons();
    EXPECT_TRUE(r.loadedImages.empty());
    EXPECT_TRUE(r.unloadedImages.empty());
    EXPECT_EQ(r.GetResourceUseCount(42), 0);
    EXPECT_EQ(r.GetResourceUseCount(Navora::kNoImage), 0);
}

TEST(ResourceCache, CountNeverDropsBelowZero) {
    RecordingRenderer r;
    r.RetainResourceIcon(3);
    r.ReleaseResourceIcon(3);
    // The surplus release is dropped, not stored as -1. Otherwise the retain below would only
    // bring the count back to 0, and an image in use would look unused.
    r.ReleaseResourceIcon(3);
    EXPECT_EQ(r.GetResourceUseCount(3), 0);
    r.RetainResourceIcon(3);
    EXPECT_EQ(r.GetResourceUseCount(3), 1);
}

TEST(ResourceCache, FailedLoadStaysUnloadedAndIsTriedAgain) {
    RecordingRenderer r;
    r.failingImages = {8};
    r.RetainResourceIcon(8);
    r.SyncResourceIcons();
    EXPECT_FALSE(r.IsResourceLoaded(8));
    r.failingImages.clear();
    r.SyncResourceIcons();
    EXPECT_TRUE(r.IsResourceLoaded(8));
    // The list records attempts, not successes: one 8 for the failed load and one for the load
    // that worked. An image that is retained but not loaded is tried at the next sync.
    EXPECT_EQ(r.loadedImages, (std::vector<int>{8, 8}));
}

// ---- text ids → styles ----

struct StyleCase {
    int textId;
    int style;  // -1: nothing is created
};

class TextStyleTest : public ::testing::TestWithParam<StyleCase> {};

// The ranges: 0..27 style 0, 28..38 style 2, 39..42 style 3, 47..57 style 1, 58..66 style 4.
TEST_P(TextStyleTest, RangeChoosesTheCreationSlot) {
    const StyleCase& c = GetParam();
    RecordingRenderer r;
    // The id's range selects the style, and the icon is then created from the id's text and
    // counted as used once.
    Navora::DynamicIcon2D* icon = r.RetainTextIcon(c.textId);
    if (c.style < 0) {
        // Nothing created, nothing counted.
        EXPECT_EQ(icon, nullptr);
        EXPECT_TRUE(r.textIconRequests.empty());
        EXPECT_EQ(r.GetTextIconUseCount(c.textId), 0);
        EXPECT_EQ(r.FindTextIcon(c.textId), nullptr);
    } else {
        ASSERT_NE(icon, nullptr);
        // Asserted because the lines below index the first request.
        ASSERT_EQ(r.textIconRequests.size(), 1u);
        EXPECT_EQ(r.textIconRequests[0].style, c.style);
        // The expected text carries the id, such as "text 28" for 28, which shows that the id
        // reached the text lookup unchanged.
        EXPECT_EQ(r.textIconRequests[0].text, L"text " + std::to_wstring(c.textId));
        EXPECT_EQ(r.GetTextIconUseCount(c.textId), 1);
        EXPECT_EQ(r.FindTextIcon(c.textId), icon);
    }
}

TEST(TextIconCache, SharedIconLivesUntilTheSyncAfterTheLastRelease) {
    RecordingRenderer r;
    Navora::DynamicIcon2D* first = r.RetainTextIcon(50);
    Navora::DynamicIcon2D* second = r.RetainTextIcon(50);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);  // one shared icon, created once
    EXPECT_EQ(r.textIconRequests.size(), 1u);
    EXPECT_EQ(r.GetTextIconUseCount(50), 2);

    // The result is null whether uses remain or not, so a caller can overwrite its own pointer
    // with it.
    EXPECT_EQ(r.ReleaseTextIcon(50), nullptr);
    r.SyncResourceIcons();
    EXPECT_EQ(r.FindTextIcon(50), first);  // still used once
    EXPECT_EQ(r.ReleaseTextIcon(50), nullptr);
    EXPECT_EQ(r.FindTextIcon(50), first);  // released only by the next sync
    r.SyncResourceIcons();
    EXPECT_EQ(r.FindTextIcon(50), nullptr);
    EXPECT_EQ(r.releasedIcons, std::vector<const void*>{first});
    // The icon's picture goes with it. It had taken the first of the dynamic image ids, and that
    // image is unloaded in the same sync.
    EXPECT_EQ(r.unloadedImages, std::vector<int>{Navora::kFirstDynamicImageId});

    // A later retain makes a new icon.
    EXPECT_NE(r.RetainTextIcon(50), nullptr);
    // A new icon may get the old one's address, so the second creation request is the proof that
    // it was made afresh.
    EXPECT_EQ(r.textIconRequests.size(), 2u);
    EXPECT_EQ(r.GetTextIconUseCount(50), 1);
}

TEST(TextIconCache, FailedCreationCountsNothing) {
    RecordingRenderer r;
    r.makeIcons = false;
    EXPECT_EQ(r.RetainTextIcon(3), nullptr);
    EXPECT_EQ(r.GetTextIconUseCount(3), 0);
    // Releasing after a failed retain does no harm: the count stays at 0 and does not turn
    // negative.
    EXPECT_EQ(r.ReleaseTextIcon(3), nullptr);
    EXPECT_EQ(r.GetTextIconUseCount(3), 0);
}

// Both ends of each range are tested along with the ids just outside. 43 to 46 form a gap between
// styles 3 and 1, and 66 is the last id with a style. A gtest name cannot hold a minus sign, so
// the ids go through NumberText, which matters for -1.
INSTANTIATE_TEST_SUITE_P(Ranges, TextStyleTest,
                         ::testing::Values(StyleCase{0, 0}, StyleCase{27, 0}, StyleCase{28, 2},
                                         StyleCase{38, 2}, StyleCase{39, 3}, StyleCase{42, 3},
                                         StyleCase{43, -1}, StyleCase{44, -1}, StyleCase{45, -1},
                                         StyleCase{46, -1}, StyleCase{47, 1}, StyleCase{57, 1},
                                         StyleCase{58, 4}, StyleCase{66, 4}, StyleCase{67, -1},
                                         StyleCase{100, -1}, StyleCase{-1, -1}),
                         [](const auto& info) { return "Text" + testing::NumberText(info.param.textId); });

TEST(TooltipById, UsesTheTextOfTheId) {
    RecordingRenderer r;
    // Id 67 lies outside the ranges above, where RetainTextIcon creates nothing. Tooltips do not
    // go through those ranges, so the id still gives an icon.
    Navora::DynamicIcon2D* icon = r.CreateTooltipIconById(67, true, true);
    EXPECT_NE(icon, nullptr);
    // Takes the address of the pointer so that it can set it to null. No use count or sync is
    // involved, unlike the shared text icons.
    EXPECT_TRUE(r.ReleaseDynamicIcon(&icon));  // the caller owns tooltip icons
    EXPECT_EQ(icon, nullptr);
    ASSERT_EQ(r.textIconRequests.size(), 1u);
    EXPECT_EQ(r.textIconRequests[0].style, 11);
    EXPECT_EQ(r.textIconRequests[0].text, L"text 67");
}

TEST(BaseHooks, SurfacePickAndProjectionAnswerFalse) {
    RecordingRenderer r;
    Vector3 p, n;
    Point2 v;
    // Callers must take false as the answer that there is no surface or projection, and must not
    // read p, n or v afterwards: nothing here promises that they were written.
    EXPECT_FALSE(r.BeginSurfacePick(true));
    EXPECT_FALSE(r.PickSurface({1, 2}, p, n));
    EXPECT_FALSE(r.EndSurfacePick());
    EXPECT_FALSE(r.ProjectToView(Vector3(1.0, 2.0, 3.0), v));
}

}  // namespace

}  // namespace Navora
