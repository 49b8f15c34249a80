// The camera history's entries: recording changes, the capacity, cutting off after a step
// back, removal and clearing, and the thumbnails that go with the entries.
#include <algorithm>

#include "history/RewindHistoryFixture.h"

namespace Navora::testing {
namespace {

TEST_F(RewindHistoryTest, AChangeRecordsTheViewsBeforeAndAfter) {
    history.BeginChange(OrbitView(0));
    history.EndChange(OrbitView(30));
    ASSERT_EQ(history.GetCount(), 2);
    CameraFrame f;
    ASSERT_TRUE(history.GetEntry(0, f));
    EXPECT_EQ(f.eye, OrbitView(0).eye);
    ASSERT_TRUE(history.GetCurrentFrame(f));
    EXPECT_EQ(f.eye, OrbitView(30).eye);
    EXPECT_EQ(history.GetCurrentIndex(), 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"added 0", "added 1"}));
}

// Each field of the comparison on its own: a difference of 0.00005 is the same view, one of
// 0.001 is another.
struct ChangeCase {
    const char* name;
    void (*change)(CameraFrame&, double);
};
// Failure messages name the row.
inline void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
const ChangeCase kChanges[] = {
    {"Up", [](CameraFrame& f, double d) { f.up.x += d; }},
    {"Target", [](CameraFrame& f, double d) { f.target.y += d; }},
    {"Eye", [](CameraFrame& f, double d) { f.eye.z += d; }},
    {"Pivot", [](CameraFrame& f, double d) { f.pivot.x += d; }},
    {"HalfAngleX", [](CameraFrame& f, double d) { f.halfAngleX += d; }},
    {"HalfAngleY", [](CameraFrame& f, double d) { f.halfAngleY += d; }},
    {"FieldWidth", [](CameraFrame& f, double d) { f.fieldWidth += d; }},
    {"FieldHeight", [](CameraFrame& f, double d) { f.fieldHeight += d; }},
};

class RewindSameView : public RewindHistoryTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RewindSameView, WithinToleranceAddsNothingBeyondItAddsOne) {
    const CameraFrame start = OrbitView(0);
    CameraFrame near = start;
    GetParam().change(near, 0.00005);
    history.BeginChange(start);
    history.EndChange(near);
    EXPECT_EQ(history.GetCount(), 1) << "an unchanged camera is no new view";

    CameraFrame far = start;
    GetParam().change(far, 0.001);
    history.BeginChange(start);
    history.EndChange(far);
    EXPECT_EQ(history.GetCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Fields, RewindSameView, ::testing::ValuesIn(kChanges), CaseName());

TEST_F(RewindHistoryTest, CapacityDropsTheOldestBeforeAdding) {
    Record(100);
    ASSERT_EQ(history.GetCount(), 100);
    log.lines.clear();
    history.Append(OrbitView(1000.0), nullptr);
    EXPECT_EQ(history.GetCount(), 100);
    // The oldest goes first, then the new view is added as the last entry.
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines.front(), "removed 0");
    EXPECT_EQ(log.lines.back(), "added 99");
    CameraFrame f;
    ASSERT_TRUE(history.GetEntry(0, f));
    EXPECT_EQ(f.eye, OrbitView(10.0).eye) << "the second view recorded is now the oldest";
    ASSERT_TRUE(history.GetEntry(99, f));
    EXPECT_EQ(f.eye, OrbitView(1000.0).eye);
    EXPECT_EQ(renderer.releasedIcons.size(), 1u) << "the dropped entry's thumbnail went back";
}

TEST_F(RewindHistoryTest, ACapacityOfZeroKeepsEverything) {
    history.SetCapacity(0);
    Record(130);
    EXPECT_EQ(history.GetCount(), 130);
}

TEST_F(RewindHistoryTest, NavigatingAfterStepsBackCutsOffTheViewsAhead) {
    Record(5);  // 0 .. 40 degrees
    ASSERT_TRUE(history.StepBack());
    ASSERT_TRUE(history.StepBack());
    EXPECT_EQ(history.GetCurrentIndex(), 2);
    CameraFrame f;
    ASSERT_TRUE(history.GetCurrentFrame(f));
    history.BeginChange(f);
    history.EndChange(OrbitView(-45.0));
    ASSERT_EQ(history.GetCount(), 4);
    ASSERT_TRUE(history.GetEntry(2, f));
    EXPECT_EQ(f.eye, OrbitView(20.0).eye);
    ASSERT_TRUE(history.GetEntry(3, f));
    EXPECT_EQ(f.eye, OrbitView(-45.0).eye) << "the new view follows the current one";
    EXPECT_EQ(log.Count("removed 4"), 1);
    EXPECT_EQ(log.Count("removed 3"), 1);
}

TEST_F(RewindHistoryTest, StepBackStopsAtTheOldest) {
    EXPECT_FALSE(history.StepBack()) << "empty";
    Record(2);
    EXPECT_TRUE(history.StepBack());
    EXPECT_FALSE(history.StepBack());
    EXPECT_EQ(history.GetCurrentIndex(), 0);
    EXPECT_EQ(log.Count("current 0"), 1);
}

TEST_F(RewindHistoryTest, AViewShowingNothingOfTheSceneIsNeverRecorded) {
    CameraFrame away = OrbitView(0);
    away.target = {0.0, 0.0, 20.0};  // looking away from the scene at the origin
    ASSERT_TRUE(ops.IsSceneOutsideView(away));
    EXPECT_EQ(history.Append(away, nullptr), 0);
    EXPECT_TRUE(history.IsEmpty());
    history.BeginChange(OrbitView(0));
    history.EndChange(away);
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.ReplaceEntry(0, away), -1);
    CameraFrame f;
    ASSERT_TRUE(history.GetEntry(0, f));
    EXPECT_EQ(f.eye, OrbitView(0).eye);
}

TEST_F(RewindHistoryTest, ReplacingAViewRendersItsThumbnailAgain) {
    Record(2);
    ASSERT_EQ(renderer.thumbnailCameras.size(), 2u);
    DynamicIcon2D* old = history.GetEntries()[1].thumbnail;
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(history.ReplaceEntry(1, OrbitView(77.0)), 1);
    EXPECT_EQ(renderer.releasedIcons, (std::vector<const void*>{old}));
    ASSERT_EQ(renderer.thumbnailCameras.size(), 3u);
    EXPECT_EQ(renderer.thumbnailCameras.back().eye, OrbitView(77.0).eye);
    EXPECT_EQ(log.Count("replaced 1"), 1);
    // The same view again keeps its picture.
    EXPECT_EQ(history.ReplaceEntry(1, OrbitView(77.0)), 1);
    EXPECT_EQ(renderer.thumbnailCameras.size(), 3u);
    EXPECT_EQ(log.Count("replaced 1"), 1);
}

TEST_F(RewindHistoryTest, ThumbnailsAreRenderedOnceAtTheThumbnailSize) {
    Record(3);
    EXPECT_EQ(renderer.thumbnailSizes, (std::vector<std::pair<int, int>>(3, {64, 64})));
    for (const RewindEntry& e : history.GetEntries()) {
        ASSERT_NE(e.thumbnail, nullptr);
        EXPECT_EQ(e.thumbnail->GetWidth(), 64.0);
        EXPECT_EQ(e.halfSize, Point2(32.0, 32.0));
    }
    history.SetThumbnailSize(48.0f);
    EXPECT_EQ(history.GetEntries()[0].thumbnail->GetWidth(), 48.0);
    EXPECT_EQ(history.GetEntries()[0].halfSize, Point2(24.0, 24.0));
}

TEST_F(RewindHistoryTest, RemoveOldestKeepsTheCurrentViewCurrent) {
    Record(5);
    ASSERT_TRUE(history.StepBack());  // current 3
    EXPECT_EQ(history.RemoveOldest(2), 2);
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_EQ(history.GetCurrentIndex(), 1);
    CameraFrame f;
    ASSERT_TRUE(history.GetCurrentFrame(f));
    EXPECT_EQ(f.eye, OrbitView(30.0).eye);
    EXPECT_EQ(history.RemoveOldest(0), 0);
    EXPECT_EQ(history.RemoveOldest(7), 3) << "more than there are clears all";
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(log.Count("cleared"), 1);
    EXPECT_EQ(renderer.releasedIcons.size(), 5u);
}

TEST_F(RewindHistoryTest, RemovalWaitsWhileTheTimelineIsShownButClearDoesNot) {
    Record(4);
    history.ShowTimeline(Point2(400, 300), OrbitView(30));
    EXPECT_EQ(history.RemoveOldest(2), 0);
    EXPECT_EQ(history.GetCount(), 4);
    history.Clear();
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(renderer.releasedIcons.size(), 4u);
    // The open timeline over an empty history scrubs, blends and draws nothing.
    log.lines.clear();
    history.Scrub(Point2(300, 300));
    CameraFrame f;
    EXPECT_FALSE(history.GetBlendedCamera(f));
    history.DrawTimeline(OrbitView(0));
    EXPECT_TRUE(renderer.overlays.empty());
    EXPECT_TRUE(log.lines.empty());
    // Changes are still ignored until it closes.
    history.BeginChange(OrbitView(0));
    history.EndChange(OrbitView(40));
    EXPECT_TRUE(history.IsEmpty());
    history.HideTimeline(Point2(300, 300));
    history.BeginChange(OrbitView(0));
    history.EndChange(OrbitView(40));
    EXPECT_EQ(history.GetCount(), 2);
}

TEST_F(RewindHistoryTest, AGivenThumbnailIsKeptAndSized) {
    auto* icon = new DynamicIcon2D(5);
    EXPECT_EQ(history.Append(OrbitView(0), icon), 0);
    EXPECT_EQ(history.GetEntries()[0].thumbnail, icon);
    EXPECT_EQ(icon->GetWidth(), 64.0);
    EXPECT_TRUE(renderer.thumbnailSizes.empty());
}

TEST_F(RewindHistoryTest, ObserversAreDistinctAndNotNull) {
    EXPECT_FALSE(history.AddObserver(nullptr));
    EXPECT_FALSE(history.AddObserver(&log)) << "already held";
    history.Append(OrbitView(0), nullptr);
    EXPECT_EQ(log.Count("added 0"), 1);
    history.RemoveObserver(&log);
    history.Append(OrbitView(10), nullptr);
    EXPECT_EQ(log.Count("added 1"), 0);
}

TEST_F(RewindHistoryTest, WithoutCameraOrRendererEntriesAreStillKept) {
    RewindHistory bare;
    bare.BeginChange(OrbitView(0));
    bare.EndChange(OrbitView(20));
    EXPECT_EQ(bare.GetCount(), 2);
    EXPECT_EQ(bare.GetEntries()[1].thumbnail, nullptr);
    bare.ShowTimeline(Point2(100, 100), OrbitView(0));
    bare.DrawTimeline(OrbitView(0));  // no renderer: nothing to draw with
    EXPECT_TRUE(bare.IsTimelineShown());
}

}  // namespace
}  // namespace Navora::testing

namespace Navora::testing {
namespace {

// Levelling a view to be played back, with the up axis +y: the expected up vectors are the
// axis minus its part along the view direction, normalised, worked out by hand.
struct LevelCase {
    const char* name;
    Vector3 eye;
    Vector3 up;
    bool levelled;
    Vector3 expectedUp;  // when levelled
};
// Failure messages name the row.
inline void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
const LevelCase kLevels[] = {
    // Looking down at 45 degrees along -z, rolled: up becomes (0, 1, -1) / sqrt 2.
    {"RolledLookingDown", {0.0, 10.0, 10.0}, {0.4, 1.0, -1.0}, true, {0.0, std::sqrt(0.5), -std::sqrt(0.5)}},
    // Straight down: no direction to level to.
    {"StraightDown", {0.0, 10.0, 0.0}, {0.0, 0.0, -1.0}, false, {}},
    // A horizontal view lies perpendicular to the axis and is left alone.
    {"Horizontal", {0.0, 0.0, 10.0}, {0.5, 1.0, 0.0}, false, {}},
    // An up vector perpendicular to the axis (the view rolled a quarter turn) is left alone.
    {"UpAcrossTheAxis", {0.0, 10.0, 10.0}, {1.0, 0.0, 0.0}, false, {}},
};

class RewindLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(RewindLevel, UpFromTheAxis) {
    const LevelCase& c = GetParam();
    CameraFrame f;
    f.eye = c.eye;
    f.up = c.up;
    const CameraFrame out = LevelRewoundFrame(f, Vector3{0.0, 2.0, 0.0});
    EXPECT_EQ(out.eye, f.eye);
    EXPECT_EQ(out.target, f.target);
    if (c.levelled) {
        EXPECT_NEAR(Length(out.up - c.expectedUp), 0.0, 1e-12);
    } else {
        EXPECT_EQ(out.up, c.up);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, RewindLevel, ::testing::ValuesIn(kLevels), CaseName());

}  // namespace
}  // namespace Navora::testing
