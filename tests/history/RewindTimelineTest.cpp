// The timeline: the strip laid out under the press, the bracket following the cursor with
// scrolling at the margins and snapping onto thumbnails, the weights and the blended camera,
// and what is drawn.
#include <algorithm>
#include <cmath>

#include "history/RewindHistoryFixture.h"
#include "render/ImageNames.h"

namespace Navora::testing {
namespace {

// Ten views, the newest current, opened at (400, 100) in an 800 x 600 view. The pitch is
// 64 + 4 = 68 pixels, so entry i starts at x = 400 + (i - 9) * 68 (the oldest at -212), the
// scroll limits at 2 * 68 = 136 and 800 - 136 = 664, and the margin for the end thumbnails
// is 136 as well. The expected numbers below follow from these by hand.
struct TimelineCase {
    const char* name;
    std::vector<double> cursorX;  // the path, y stays 100
    double bracketX;
    int scrubIndex;
    double oldestX;  // where the oldest thumbnail ends up
    bool snapped;
    int stepsBack = 0;  // steps back before the strip opens
};
// Failure messages name the row.
inline void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

const TimelineCase kTimelineCases[] = {
    // The strip opens snapped onto the current view, so a move of 10 stays on it (within 16).
    {"OpensSnappedAndHoldsWithin16", {410}, 400, 9, -212, true},
    // Right of the newest thumbnail the bracket stops on it.
    {"StopsOnTheNewest", {430}, 400, 9, -212, true},
    // Unsnapped at 360 (28 and 40 pixels from the nearest centres), then 3 pixels from the
    // centre at 332: caught within 4.
    {"CatchesWithin4", {360, 335}, 332, 8, -212, true},
    {"MissesAt5", {360, 337}, 337, 8, -212, false},
    // Once caught it holds within 16 (347 is 15 away) and lets go beyond (349 is 17 away).
    {"HoldsWithin16OnceCaught", {360, 335, 347}, 332, 8, -212, true},
    {"LetsGoBeyond16", {360, 335, 349}, 349, 8, -212, false},
    // 36 pixels past the left limit: the bracket stays at the limit (136) and the strip moves
    // 36 to the right; entries 4 (96) and 5 (164) straddle the bracket, 5 nearer.
    {"ScrollsPastTheLeftLimit", {100}, 136, 5, -176, false},
    // Further left the strip moves until the oldest thumbnail reaches the margin at 136, and no
    // further; the bracket then rests on it.
    {"ScrollingStopsWithTheOldestAtTheMargin", {100, 0, -300, -600}, 136, 0, 136, true},
    // Coming back moves the bracket at once, by the cursor's 30 pixels.
    {"ComingBackMovesTheBracketAtOnce", {100, 0, -300, -600, -570}, 166, 0, 136, false},
    // Seven steps back first: view 2 opens at 400, the oldest at 264 and the newest at 876,
    // right of the right limit. 36 pixels past it the bracket stays at 664 and the strip moves
    // 36 to the left; views 6 (636) and 7 (704) straddle the bracket, 6 nearer.
    {"ScrollsPastTheRightLimit", {700}, 664, 6, 228, false, 7},
    // Further right the strip moves until the newest thumbnail reaches the margin at
    // 800 - 136 = 664, and no further; the bracket then rests on it.
    {"ScrollingStopsWithTheNewestAtTheMargin", {700, 800, 1100, 1400}, 664, 9, 52, true, 7},
};

class RewindTimeline : public RewindHistoryTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(RewindTimeline, CursorPath) {
    const TimelineCase& c = GetParam();
    Record(10);
    for (int i = 0; i < c.stepsBack; ++i) ASSERT_TRUE(history.StepBack());
    history.ShowTimeline(Point2(400, 100), OrbitView(90));
    for (double x : c.cursorX) {
        history.Scrub(Point2(x, 100));
        // After every step: the weights are shares and the scrub index holds the largest.
        double sum = 0.0;
        double top = -1.0;
        int heaviest = -1;
        const auto& entries = history.GetEntries();
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_GE(entries[i].weight, 0.0);
            sum += entries[i].weight;
            if (entries[i].weight > top) {
                top = entries[i].weight;
                heaviest = static_cast<int>(i);
            }
        }
        EXPECT_NEAR(sum, 1.0, 1e-12) << "at x = " << x;
        EXPECT_EQ(history.GetScrubIndex(), heaviest) << "at x = " << x;
        // Neighbours stay one pitch apart and the thumbnails move with their entries.
        for (size_t i = 1; i < entries.size(); ++i) {
            EXPECT_DOUBLE_EQ(entries[i].position.x - entries[i - 1].position.x, 68.0);
        }
        ASSERT_NE(entries[0].thumbnail, nullptr);
        EXPECT_EQ(entries[0].thumbnail->GetRect().center, entries[0].position);
    }
    EXPECT_DOUBLE_EQ(history.GetBracketPosition().x, c.bracketX);
    EXPECT_EQ(history.GetScrubIndex(), c.scrubIndex);
    EXPECT_DOUBLE_EQ(history.GetEntries().front().position.x, c.oldestX);
    EXPECT_EQ(history.IsBracketSnapped(), c.snapped);
}

INSTANTIATE_TEST_SUITE_P(Paths, RewindTimeline, ::testing::ValuesIn(kTimelineCases), CaseName());

TEST_F(RewindHistoryTest, WeightsFallOffOverOnePitch) {
    Record(10);
    history.ShowTimeline(Point2(400, 100), OrbitView(90));
    history.Scrub(Point2(360, 100));
    history.Scrub(Point2(349, 100));  // 17 from 332, 51 from 400: t = 0.25 and 0.75
    const auto& e = history.GetEntries();
    EXPECT_NEAR(e[8].weight, 0.75, 1e-12);
    EXPECT_NEAR(e[9].weight, 0.25, 1e-12);
    EXPECT_EQ(e[7].weight, 0.0);
    EXPECT_NEAR(log.lastWeight, 0.75, 1e-12);
    EXPECT_NEAR(history.GetSnapOffset(), 332.0 - 349.0, 1e-12);
}

TEST_F(RewindHistoryTest, ClosingMakesTheScrubbedViewCurrent) {
    Record(10);
    history.ShowTimeline(Point2(400, 100), OrbitView(90));
    log.lines.clear();
    history.Scrub(Point2(360, 100));
    history.Scrub(Point2(335, 100));
    history.HideTimeline(Point2(335, 100));
    EXPECT_FALSE(history.IsTimelineShown());
    EXPECT_EQ(history.GetCurrentIndex(), 8);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"scrubbed 8", "scrubbed 8", "current 8", "hidden"}));
}

// The rotation of v about the unit axis k by `degrees` (Rodrigues), the test's own slerp: two
// orientations a rotation of angle a apart are joined by the rotations of w * a about the
// same axis.
Vector3 Turn(const Vector3& v, const Vector3& k, double degrees) {
    const double a = degrees * kDegToRad;
    return v * std::cos(a) + Cross(k, v) * std::sin(a) + k * (Dot(k, v) * (1.0 - std::cos(a)));
}

// Two views a turn of 80 degrees about a tilted axis apart, at different distances, targets,
// pivots and angles.
struct BlendPair {
    CameraFrame a;
    CameraFrame b;
    Vector3 axis;
    double angle = 80.0;
};

BlendPair MakePair() {
    BlendPair p;
    p.axis = Normalized(Vector3{1.0, 1.0, 0.0});
    p.a = OrbitView(0);
    p.a.pivot = {0.0, 0.0, 0.0};
    p.b = p.a;
    const Vector3 dirA = Normalized(p.a.target - p.a.eye);
    p.b.target = {0.5, 0.0, 0.0};
    p.b.eye = p.b.target - Turn(dirA, p.axis, p.angle) * 12.0;
    p.b.up = Turn(p.a.up, p.axis, p.angle);
    p.b.pivot = {0.0, 1.0, 0.0};
    p.b.halfAngleX = 40.0;
    p.b.fieldWidth = 14.0;
    return p;
}

struct BlendCase {
    const char* name;
    double cursorX;  // the newer view sits at 400, the older at 332
    double w;        // share of the newer view: 1 - |cursor - 400| / 68
};
// Failure messages name the row.
inline void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
const BlendCase kBlends[] = {
    {"Halfway", 366.0, 0.5},
    {"QuarterOfTheWay", 349.0, 0.25},
    {"NearTheNewer", 383.0, 0.75},
};

class RewindBlend : public RewindHistoryTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RewindBlend, TwoNeighboursBlendAlongTheSlerp) {
    const BlendPair p = MakePair();
    history.Append(p.a, nullptr);
    history.Append(p.b, nullptr);
    history.ShowTimeline(Point2(400, 300), p.b);
    history.Scrub(Point2(GetParam().cursorX, 300));
    const double w = GetParam().w;
    ASSERT_NEAR(history.GetEntries()[1].weight, w, 1e-12);
    ASSERT_NEAR(history.GetEntries()[0].weight, 1.0 - w, 1e-12);

    CameraFrame f;
    ASSERT_TRUE(history.GetBlendedCamera(f));
    const Vector3 dirA = Normalized(p.a.target - p.a.eye);
    const Vector3 dir = Turn(dirA, p.axis, w * p.angle);
    const Vector3 up = Turn(p.a.up, p.axis, w * p.angle);
    const Vector3 target = p.a.target + (p.b.target - p.a.target) * w;
    const double distance = 10.0 + (12.0 - 10.0) * w;
    EXPECT_NEAR(Length(f.target - target), 0.0, 1e-9);
    EXPECT_NEAR(Length(f.eye - (target - dir * distance)), 0.0, 1e-9);
    EXPECT_NEAR(Length(Normalized(f.up) - up), 0.0, 1e-9);
    EXPECT_NEAR(Length(f.pivot - Vector3{0.0, w, 0.0}), 0.0, 1e-12);
    EXPECT_NEAR(f.halfAngleX, 30.0 + 10.0 * w, 1e-12);
    EXPECT_NEAR(f.fieldWidth, 10.0 + 4.0 * w, 1e-12);
    EXPECT_EQ(f.halfAngleY, 30.0);
}

INSTANTIATE_TEST_SUITE_P(Shares, RewindBlend, ::testing::ValuesIn(kBlends), CaseName());

TEST_F(RewindHistoryTest, OneWeightedEntryGivesItsOwnCamera) {
    Record(3);
    CameraFrame f;
    ASSERT_TRUE(history.GetBlendedCamera(f));  // before any scrub: the current view
    EXPECT_EQ(f.eye, OrbitView(20).eye);
    history.ShowTimeline(Point2(400, 300), OrbitView(20));
    history.Scrub(Point2(332, 300));
    ASSERT_TRUE(history.GetBlendedCamera(f));
    EXPECT_NEAR(Length(f.eye - OrbitView(10).eye), 0.0, 1e-12);
}

TEST_F(RewindHistoryTest, ChangingAfterScrubbingPastTheCurrentViewKeepsBoth) {
    // Left between view 1 (weight 0.75) and the newer view 2: the next change starts from view
    // 2's place, so view 1 stays and the blended start view replaces view 2.
    Record(4);
    history.ShowTimeline(Point2(400, 300), OrbitView(30));
    history.Scrub(Point2(300, 300));  // unsnaps
    history.Scrub(Point2(281, 300));  // 17 right of view 1 at 264
    history.HideTimeline(Point2(281, 300));
    ASSERT_EQ(history.GetCurrentIndex(), 1);
    ASSERT_LT(history.GetSnapOffset(), 0.0);
    CameraFrame blended;
    ASSERT_TRUE(history.GetBlendedCamera(blended));
    history.BeginChange(blended);
    history.EndChange(OrbitView(-60));
    ASSERT_EQ(history.GetCount(), 4);
    CameraFrame f;
    ASSERT_TRUE(history.GetEntry(1, f));
    EXPECT_EQ(f.eye, OrbitView(10).eye);
    ASSERT_TRUE(history.GetEntry(2, f));
    EXPECT_EQ(f.eye, blended.eye);
    ASSERT_TRUE(history.GetEntry(3, f));
    EXPECT_EQ(f.eye, OrbitView(-60).eye);
}

TEST_F(RewindHistoryTest, StepBackAfterScrubbingPastTheCurrentViewTargetsIt) {
    Record(4);
    history.ShowTimeline(Point2(400, 300), OrbitView(30));
    history.Scrub(Point2(300, 300));
    history.Scrub(Point2(281, 300));
    history.HideTimeline(Point2(281, 300));
    ASSERT_EQ(history.GetCurrentIndex(), 1);
    EXPECT_TRUE(history.StepBack());
    EXPECT_EQ(history.GetCurrentIndex(), 1) << "the step goes to view 1 itself";
    EXPECT_TRUE(history.StepBack());
    EXPECT_EQ(history.GetCurrentIndex(), 0);
}

TEST_F(RewindHistoryTest, DrawsBracketThenEachThumbnailUnderItsTwoBorders) {
    Record(2);
    history.ShowTimeline(Point2(400, 300), OrbitView(10));
    history.Scrub(Point2(366, 300));  // halfway: both weights 0.5
    renderer.log.clear();
    renderer.drawnIcons.clear();
    history.DrawTimeline(OrbitView(10));
    EXPECT_EQ(renderer.log, (std::vector<std::string>{"BeginOverlay", "DrawResourceIcon", "DrawDynamicIcon",
                                                      "DrawResourceIcon", "DrawResourceIcon", "DrawDynamicIcon",
                                                      "DrawResourceIcon", "DrawResourceIcon", "EndOverlay"}));
    ASSERT_EQ(renderer.overlays.size(), 1u);
    EXPECT_EQ(renderer.overlays[0].viewport, Rect2(400, 300, 400, 300));
    EXPECT_EQ(renderer.drawnIcons[1], history.GetEntries()[0].thumbnail);
    EXPECT_EQ(renderer.drawnIcons[4], history.GetEntries()[1].thumbnail);
}

TEST_F(RewindHistoryTest, ThumbnailsOutsideTheViewAreNotDrawn) {
    // Ten views opened at x = 400 of 800: the three oldest lie at -212, -144 and -76, wholly
    // left of the view (their right edges at -180, -112 and -44); the rest overlap it.
    Record(10);
    history.ShowTimeline(Point2(400, 100), OrbitView(90));
    renderer.drawnIcons.clear();
    history.DrawTimeline(OrbitView(90));
    std::vector<const void*> thumbnails;
    for (const void* icon : renderer.drawnIcons) {
        for (const RewindEntry& e : history.GetEntries()) {
            if (icon == e.thumbnail) thumbnails.push_back(icon);
        }
    }
    ASSERT_EQ(thumbnails.size(), 7u);
    EXPECT_EQ(thumbnails.front(), history.GetEntries()[3].thumbnail);
    EXPECT_EQ(thumbnails.back(), history.GetEntries()[9].thumbnail);
}

// The recorded icons are gone once drawn, so the images and opacities are taken as they pass.
class PeekingRenderer : public ThumbnailRenderer {
public:
    bool DrawResourceIcon(ResourceIcon2D* icon) override {
        images.push_back(std::string(ImageResourceName(icon->GetImageId())));
        opacities.push_back(icon->GetOpacity());
        sides.push_back(icon->GetWidth());
        return ThumbnailRenderer::DrawResourceIcon(icon);
    }
    std::vector<std::string> images;
    std::vector<double> opacities;
    std::vector<double> sides;
};

TEST(RewindTimelineImages, PlaceholderBordersAndSnappedBracket) {
    FakeCameraOperations ops;
    PeekingRenderer renderer;
    RewindHistory history;
    history.SetCameraOperations(&ops);
    history.SetViewSize(800, 600);
    history.Append(OrbitView(0), nullptr);  // no renderer yet: no thumbnail
    history.Append(OrbitView(10), nullptr);
    history.SetRenderer(&renderer);
    history.ShowTimeline(Point2(400, 300), OrbitView(10));
    history.Scrub(Point2(349, 300));  // weights 0.75 and 0.25, not snapped
    history.DrawTimeline(OrbitView(10));
    EXPECT_EQ(renderer.images, (std::vector<std::string>{"HRbracket", "HRrewind", "HRborderI", "HRborderA",
                                                         "HRrewind", "HRborderI", "HRborderA"}));
    EXPECT_EQ(renderer.sides[0], 128.0);
    EXPECT_EQ(renderer.sides[1], 64.0);
    EXPECT_NEAR(renderer.opacities[2], 0.25, 1e-12);
    EXPECT_NEAR(renderer.opacities[3], 0.75, 1e-12);
    EXPECT_NEAR(renderer.opacities[5], 0.75, 1e-12);
    EXPECT_NEAR(renderer.opacities[6], 0.25, 1e-12);
    renderer.images.clear();
    history.Scrub(Point2(333, 300));  // caught on the older view
    history.DrawTimeline(OrbitView(10));
    ASSERT_FALSE(renderer.images.empty());
    EXPECT_EQ(renderer.images[0], "HRbracketS");
    history.SetRenderer(nullptr);
}

}  // namespace
}  // namespace Navora::testing
