// The toolbar: layout along the edges and in the corners with overflow, item states under the
// pointer, fly-outs, dragging by the grip, fading with distance and animated size changes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "navbar/Toolbar.h"
#include "support/CaseName.h"
#include "support/FakeCameraOperations.h"
#include "support/ManualClockFixture.h"
#include "support/RecordingRenderer.h"

namespace Navora::testing {
namespace {

ToolbarItem MakeItem(int kind, int id, int w = 24, int h = 24) {
    ToolbarItem item;
    item.kind = kind;
    item.id = id;
    item.width = w;
    item.height = h;
    if (kind == kItemFlyout) item.arrowExtent = 10;
    return item;
}

struct Events {
    std::vector<std::string> log;
    bool pressAnswer = false;
    bool flyoutAnswer = true;
    bool menuAnswer = true;
};

class LoggingObserver : public ToolbarObserver {
public:
    explicit LoggingObserver(Events& e) : events(e) {}
    void OnItemActivated(ToolbarItem& item) override { Note("activated", item); }
    bool OnItemPressed(ToolbarItem& item) override {
        Note("pressed", item);
        return events.pressAnswer;
    }
    void OnHoverEnter(ToolbarItem& item) override { Note("enter", item); }
    void OnHoverLeave(ToolbarItem& item) override { Note("leave", item); }
    bool OnFlyoutPressed(ToolbarItem& item) override {
        Note("flyout", item);
        return events.flyoutAnswer;
    }
    bool OnContextMenu(ToolbarItem& item) override {
        Note("menu", item);
        return events.menuAnswer;
    }
    void OnPositionSet() override { events.log.push_back("position"); }
    void OnDocked() override { events.log.push_back("docked"); }

private:
    void Note(const char* what, const ToolbarItem& item) { events.log.push_back(std::string(what) + " " + std::to_string(item.id)); }
    Events& events;
};

class ToolbarTest : public ManualClockTest {
protected:
    void SetUp() override {
        bar.SetCameraOperations(&ops);
        bar.SetRenderer(&renderer);
        bar.AddObserver(&observer);
    }
    // Items added, images counted, shown at once (no fade), laid out in a view.
    void Start(int position, int width = 800, int height = 600) {
        ASSERT_TRUE(bar.Initialize());
        bar.SetPosition(position);
        bar.Show(true);
        bar.SetViewSize(width, height);
        events.log.clear();
    }
    ToolbarItem& Item(int index) { return bar.Items()[static_cast<size_t>(index)]; }
    Point2 Centre(int index) { return Item(index).bounds.center; }
    void Move(Point2 p) { bar.OnMouseMove(static_cast<int>(p.x), static_cast<int>(p.y)); }
    void Advance(int ms) {
        clock.Advance(static_cast<uint64_t>(ms));
        bar.Draw();
    }

    FakeCameraOperations ops;
    RecordingRenderer renderer;
    Events events;
    LoggingObserver observer{events};
    Toolbar bar;
};

// ---------------------------------------------------------------- layout

TEST_F(ToolbarTest, RightEdgeStacksItemsFromTheTopInsideTheBorder) {
    for (int id = 1; id <= 4; ++id) bar.Items().push_back(MakeItem(kItemButton, id));
    Start(kToolbarRightEdge);
    // Thickness 24 + 2 border, length 4 * 24 + 2, centred on the right edge's middle.
    const Rect2 g = bar.GetGeometry();
    EXPECT_DOUBLE_EQ(g.center.x, 800 - 13);
    EXPECT_DOUBLE_EQ(g.center.y, 300);
    EXPECT_DOUBLE_EQ(g.Width(), 26);
    EXPECT_DOUBLE_EQ(g.Height(), 98);
    // From the top end down: the first item's top sits one border below the bar's top.
    EXPECT_DOUBLE_EQ(Item(0).bounds.Top(), 300 + 49 - 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(Item(i).bounds.Left(), 775);
        EXPECT_DOUBLE_EQ(Item(i).bounds.Right(), 799);
        EXPECT_DOUBLE_EQ(Item(i).bounds.Height(), 24);
        if (i > 0) {
            EXPECT_DOUBLE_EQ(Item(i).bounds.Top(), Item(i - 1).bounds.Bottom());
        }
        EXPECT_EQ(Item(i).icon.GetRect().center, Item(i).bounds.center);
    }
}

struct PlacementCase {
    const char* name;
    int position;
    int width;
    int height;
};

class ToolbarPlacement : public ToolbarTest, public ::testing::WithParamInterface<PlacementCase> {};

// Every position and a few view sizes: visible items stay inside the view and inside the bar,
// never overlap, and whatever is overflowed is so from the end of the list backwards.
TEST_P(ToolbarPlacement, ItemsStayInsideAndApartAndOverflowFromTheEnd) {
    const PlacementCase& c = GetParam();
    bar.Items().push_back(MakeItem(kItemGrip, 100, 24, 8));
    bar.Items().push_back(MakeItem(kItemClose, 101, 12, 12));
    for (int id = 1; id <= 6; ++id) bar.Items().push_back(MakeItem(id == 3 ? kItemFlyout : kItemButton, id, 28, 28));
    bar.Items().push_back(MakeItem(kItemSeparator, 50, 28, 6));
    for (int id = 7; id <= 9; ++id) bar.Items().push_back(MakeItem(kItemButton, id, 28, 28));
    bar.Items().push_back(MakeItem(kItemCustomize, 102, 12, 12));
    bar.Items().push_back(MakeItem(kItemMore, 103, 28, 14));
    bar.SetCornerOffset({5, 5});
    Start(c.position, c.width, c.height);

    const Rect2 g = bar.GetGeometry();
    const double eps = 1e-9;
    EXPECT_GE(g.Left(), -eps);
    EXPECT_GE(g.Bottom(), -eps);
    EXPECT_LE(g.Right(), c.width + eps);
    EXPECT_LE(g.Top(), c.height + eps);
    std::vector<const ToolbarItem*> shown;
    bool overflowSeen = false;
    for (size_t i = 0; i < bar.Items().size(); ++i) {
        const ToolbarItem& item = bar.Items()[i];
        const bool ordinary = item.kind == kItemButton || item.kind == kItemFlyout || item.kind == kItemSeparator;
        if (ordinary && item.overflowed) overflowSeen = true;
        // Once one ordinary item has overflowed, every later one has too.
        if (ordinary && overflowSeen) {
            EXPECT_TRUE(item.overflowed) << "item " << item.id;
        }
        if (item.overflowed) continue;
        shown.push_back(&item);
        EXPECT_GE(item.bounds.Left(), g.Left() - eps) << item.id;
        EXPECT_LE(item.bounds.Right(), g.Right() + eps) << item.id;
        EXPECT_GE(item.bounds.Bottom(), g.Bottom() - eps) << item.id;
        EXPECT_LE(item.bounds.Top(), g.Top() + eps) << item.id;
    }
    for (size_t a = 0; a < shown.size(); ++a) {
        for (size_t b = a + 1; b < shown.size(); ++b) {
            const Rect2& p = shown[a]->bounds;
            const Rect2& q = shown[b]->bounds;
            const double ox = std::min(p.Right(), q.Right()) - std::max(p.Left(), q.Left());
            const double oy = std::min(p.Top(), q.Top()) - std::max(p.Bottom(), q.Bottom());
            EXPECT_FALSE(ox > eps && oy > eps) << shown[a]->id << " overlaps " << shown[b]->id;
        }
    }
    // The more button shows exactly when something ordinary overflowed, and the customise
    // button then leaves its corner.
    const ToolbarItem& more = bar.Items().back();
    const ToolbarItem& customize = bar.Items()[bar.Items().size() - 2];
    EXPECT_EQ(!more.overflowed, overflowSeen);
    if (overflowSeen) {
        EXPECT_TRUE(customize.overflowed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PositionsAndSizes, ToolbarPlacement,
    ::testing::Values(PlacementCase{"LeftLarge", kToolbarLeftEdge, 800, 600}, PlacementCase{"LeftShort", kToolbarLeftEdge, 800, 200},
                      PlacementCase{"TopLarge", kToolbarTopEdge, 800, 600}, PlacementCase{"TopNarrow", kToolbarTopEdge, 200, 600},
                      PlacementCase{"RightLarge", kToolbarRightEdge, 800, 600}, PlacementCase{"RightShort", kToolbarRightEdge, 300, 150},
                      PlacementCase{"BottomLarge", kToolbarBottomEdge, 1280, 800}, PlacementCase{"BottomNarrow", kToolbarBottomEdge, 160, 400},
                      PlacementCase{"TopLeftCorner", kToolbarTopLeftCorner, 800, 600}, PlacementCase{"TopRightCorner", kToolbarTopRightCorner, 800, 600},
                      PlacementCase{"BottomRightCorner", kToolbarBottomRightCorner, 800, 600},
                      PlacementCase{"BottomLeftShort", kToolbarBottomLeftCorner, 800, 180}),
    CaseName());

// Buttons and separators that do not fit go from the end backwards, the more button appears
// and takes its length, and the customise button leaves its corner.
TEST_F(ToolbarTest, OverflowDropsFromTheEndAndShowsTheMoreButton) {
    for (int id = 1; id <= 5; ++id) bar.Items().push_back(MakeItem(id % 2 ? kItemButton : kItemSeparator, id, 20, 20));
    bar.Items().push_back(MakeItem(kItemCustomize, 20, 10, 10));
    bar.Items().push_back(MakeItem(kItemMore, 21, 20, 10));
    bar.SetMaxLengths(-1, 80);
    Start(kToolbarRightEdge);
    // Length: five items of 20 + customise 10 + border 2 = 112 > 80. With more (+10) and without
    // customise (-10): 112; dropping items 5, 4 (20 each) gives 72, which fits.
    std::vector<bool> overflowed;
    for (const ToolbarItem& item : bar.Items()) overflowed.push_back(item.overflowed);
    EXPECT_EQ(overflowed, (std::vector<bool>{false, false, false, true, true, true, false}));
    EXPECT_DOUBLE_EQ(bar.GetGeometry().Height(), 72);
    // The more button sits at the bottom end.
    EXPECT_DOUBLE_EQ(Item(6).bounds.Bottom(), bar.GetGeometry().Bottom() + 1);
    // With room again nothing overflows and the more button goes.
    bar.SetMaxLengths(-1, -1);
    bar.Layout();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Item(i).overflowed) << i;
    EXPECT_TRUE(Item(6).overflowed);
}

TEST_F(ToolbarTest, SecondOfASingleKindIsNeverShown) {
    for (int kind : {kItemGrip, kItemGrip, kItemClose, kItemClose, kItemCustomize, kItemCustomize, kItemButton}) {
        bar.Items().push_back(MakeItem(kind, static_cast<int>(bar.Items().size()), 16, 16));
    }
    Start(kToolbarLeftEdge);
    EXPECT_FALSE(Item(0).overflowed);
    EXPECT_TRUE(Item(1).overflowed);
    EXPECT_FALSE(Item(2).overflowed);
    EXPECT_TRUE(Item(3).overflowed);
    EXPECT_FALSE(Item(4).overflowed);
    EXPECT_TRUE(Item(5).overflowed);
    // Grip 16 + close 16 + customise 16 + button 16 + border 2.
    EXPECT_DOUBLE_EQ(bar.GetGeometry().Height(), 66);
}

TEST_F(ToolbarTest, HorizontalFlyoutSplitsIntoFaceAndArrowStrip) {
    bar.Items().push_back(MakeItem(kItemButton, 1, 30, 20));
    bar.Items().push_back(MakeItem(kItemFlyout, 2, 30, 20));
    Start(kToolbarBottomEdge);
    // Length 30 + 40 + 2 = 72 centred on x = 400, thickness 22 on the bottom edge.
    const Rect2 g = bar.GetGeometry();
    EXPECT_DOUBLE_EQ(g.center.x, 400);
    EXPECT_DOUBLE_EQ(g.center.y, 11);
    EXPECT_DOUBLE_EQ(g.Width(), 72);
    const ToolbarItem& f = Item(1);
    EXPECT_DOUBLE_EQ(f.bounds.Left(), 364 + 1 + 30);
    EXPECT_DOUBLE_EQ(f.faceBounds.Width(), 30);
    EXPECT_DOUBLE_EQ(f.arrowBounds.Left(), f.faceBounds.Right());
    EXPECT_DOUBLE_EQ(f.arrowBounds.Right(), f.bounds.Right());
    EXPECT_DOUBLE_EQ(f.arrowBounds.Width(), 10);
    EXPECT_EQ(f.icon.GetRect().center, f.faceBounds.center);
}

// The reserved corner and the cube keep the bar off them.
TEST_F(ToolbarTest, EdgeOffsetKeepsClearOfTheCubeAndTheReservedCorner) {
    for (int id = 1; id <= 3; ++id) bar.Items().push_back(MakeItem(kItemButton, id, 24, 24));
    // A cube 100 x 120 in the top-right corner, the bar on the right edge pushed to the top.
    bar.SetCubeRect(Rect2(750, 540, 50, 60));
    bar.SetCubeCorner(0);
    bar.SetEdgeOffset({0, 1000});
    Start(kToolbarRightEdge);
    const Rect2 g = bar.GetGeometry();
    EXPECT_LE(g.Top(), 480 + 1e-9);  // below the cube
    EXPECT_DOUBLE_EQ(g.Right(), 800);  // pinned to its edge
    // The left edge with a reserved corner of 100 x 50 at the top left.
    bar.SetReservedCorner(100, 50);
    bar.SetPosition(kToolbarLeftEdge);
    bar.SetEdgeOffset({0, 1000});
    bar.SetViewSize(800, 600);
    EXPECT_LE(bar.GetGeometry().Top(), 550 + 1e-9);
    EXPECT_DOUBLE_EQ(bar.GetGeometry().Left(), 0);
}

// ---------------------------------------------------------------- states and events

TEST_F(ToolbarTest, PressAndReleaseOnAButtonActivatesIt) {
    bar.Items().push_back(MakeItem(kItemButton, 1));
    bar.Items().push_back(MakeItem(kItemButton, 2));
    Start(kToolbarRightEdge);
    const Point2 a = Centre(0), b = Centre(1);
    Move(a);
    EXPECT_EQ(Item(0).state, kItemHover);
    EXPECT_EQ(Item(1).state, kItemNormal);
    EXPECT_TRUE(bar.OnButtonDown(static_cast<int>(a.x), static_cast<int>(a.y)));
    EXPECT_EQ(Item(0).state, kItemPressed);
    EXPECT_TRUE(bar.IsPressed());
    // Dragged off the item it stays the hovered one, shown as Hover; the other is not hovered.
    EXPECT_TRUE(bar.OnMouseMove(static_cast<int>(b.x), static_cast<int>(b.y)));
    EXPECT_EQ(Item(0).state, kItemHover);
    EXPECT_EQ(Item(1).state, kItemNormal);
    Move(a);
    EXPECT_EQ(Item(0).state, kItemPressed);
    EXPECT_TRUE(bar.OnButtonUp(static_cast<int>(a.x), static_cast<int>(a.y)));
    EXPECT_FALSE(bar.IsPressed());
    EXPECT_EQ(events.log, (std::vector<std::string>{"enter 1", "pressed 1", "activated 1"}));
}

TEST_F(ToolbarTest, ReleasingOutsideThePressedItemActivatesNothing) {
    bar.Items().push_back(MakeItem(kItemFlyout, 1));
    bar.Items().push_back(MakeItem(kItemButton, 2));
    Start(kToolbarRightEdge);
    const Point2 arrow = Item(0).arrowBounds.center;
    EXPECT_TRUE(bar.OnButtonDown(static_cast<int>(arrow.x), static_cast<int>(arrow.y)));
    EXPECT_EQ(Item(0).state, kItemPressedArrow);
    const Point2 away = Centre(1);
    bar.OnMouseMove(static_cast<int>(away.x), static_cast<int>(away.y));
    EXPECT_TRUE(bar.OnButtonUp(static_cast<int>(away.x), static_cast<int>(away.y)));
    // The fly-out observer answered true: it is activated at the press, not at the release,
    // and the release over the other item only shows it hovered.
    EXPECT_EQ(events.log, (std::vector<std::string>{"flyout 1", "activated 1"}));
    EXPECT_EQ(Item(0).state, kItemNormal);
    EXPECT_EQ(Item(1).state, kItemHover);
}

TEST_F(ToolbarTest, FlyoutArrowPressActivatesAfterTheFlyoutPressAndAgainOnRelease) {
    events.flyoutAnswer = false;
    bar.Items().push_back(MakeItem(kItemFlyout, 1));
    Start(kToolbarRightEdge);
    const Point2 face = Item(0).faceBounds.center;
    const Point2 arrow = Item(0).arrowBounds.center;
    Move(arrow);
    EXPECT_EQ(Item(0).state, kItemHoverArrow);
    Move(face);
    EXPECT_EQ(Item(0).state, kItemHover);
    bar.OnButtonDown(static_cast<int>(arrow.x), static_cast<int>(arrow.y));
    EXPECT_EQ(Item(0).state, kItemPressedArrow);
    // Moving onto the face keeps the arrow press.
    Move(face);
    EXPECT_EQ(Item(0).state, kItemPressedArrow);
    bar.OnButtonUp(static_cast<int>(face.x), static_cast<int>(face.y));
    // After a press on the arrow the hover stays on the arrow.
    EXPECT_EQ(Item(0).state, kItemHoverArrow);
    EXPECT_EQ(events.log, (std::vector<std::string>{"enter 1", "flyout 1", "activated 1"}));
}

TEST_F(ToolbarTest, DisabledItemsAndSeparatorsNeverHoverAndStayDisabled) {
    ToolbarItem off = MakeItem(kItemButton, 1);
    off.enabled = false;
    bar.Items().push_back(off);
    bar.Items().push_back(MakeItem(kItemSeparator, 2, 24, 6));
    Start(kToolbarRightEdge);
    EXPECT_EQ(Item(0).state, kItemDisabled);
    EXPECT_EQ(Item(1).state, kItemDisabled);
    Move(Centre(0));
    EXPECT_FALSE(bar.OnButtonDown(static_cast<int>(Centre(0).x), static_cast<int>(Centre(0).y)));
    EXPECT_EQ(Item(0).state, kItemDisabled);
    Item(0).enabled = true;  // nothing re-enables a disabled item
    bar.OnButtonUp(static_cast<int>(Centre(0).x), static_cast<int>(Centre(0).y));
    EXPECT_EQ(Item(0).state, kItemDisabled);
    EXPECT_TRUE(events.log.empty());
}

TEST_F(ToolbarTest, CheckedBaseStateAndRightClickMenu) {
    bar.Items().push_back(MakeItem(kItemButton, 1));
    Start(kToolbarRightEdge);
    EXPECT_TRUE(bar.SetItemChecked(1, true));
    EXPECT_FALSE(bar.SetItemChecked(1, true));
    bar.Layout();
    EXPECT_EQ(Item(0).state, kItemChecked);
    const Point2 c = Centre(0);
    EXPECT_TRUE(bar.OnRightButtonDown(static_cast<int>(c.x), static_cast<int>(c.y)));
    EXPECT_FALSE(bar.OnRightButtonUp(static_cast<int>(c.x), static_cast<int>(c.y)));
    EXPECT_FALSE(bar.OnRightButtonDown(10, 10));  // over nothing
    EXPECT_EQ(events.log, (std::vector<std::string>{"menu 1"}));
}

// ---------------------------------------------------------------- items by id

TEST_F(ToolbarTest, ItemsByIdReachIntoFlyouts) {
    ToolbarItem flyout = MakeItem(kItemFlyout, 10);
    for (int id : {11, 12}) {
        ToolbarItem child = MakeItem(kItemButton, id);
        child.icon = ResourceIcon2D(id * 2);
        child.tag = id * 3;
        child.tooltip = L"child " + std::to_wstring(id);
        flyout.children.push_back(child);
    }
    bar.Items().push_back(MakeItem(kItemButton, 1));
    bar.Items().push_back(flyout);
    Start(kToolbarRightEdge);

    EXPECT_TRUE(bar.HasItem(1));
    EXPECT_FALSE(bar.HasItem(12));  // top level only
    EXPECT_TRUE(bar.SelectFlyoutChild(12));
    EXPECT_EQ(Item(1).id, 12);
    EXPECT_EQ(Item(1).icon.GetImageId(), 24);
    EXPECT_EQ(Item(1).tag, 36);
    EXPECT_EQ(Item(1).tooltip, L"child 12");
    EXPECT_FALSE(bar.SelectFlyoutChild(1));  // a top-level id ends the search
    EXPECT_FALSE(bar.SelectFlyoutChild(99));

    // Checking a child makes it the face, checked; unchecking clears only a checked fly-out.
    EXPECT_TRUE(bar.SetItemChecked(11, true));
    EXPECT_EQ(Item(1).id, 11);
    EXPECT_TRUE(Item(1).checked);
    EXPECT_TRUE(bar.SetItemChecked(11, false));
    EXPECT_FALSE(bar.SetItemChecked(11, false));

    // Hiding a child hides its fly-out; unknown ids change nothing.
    EXPECT_TRUE(bar.SetItemHidden(12, true));
    EXPECT_TRUE(Item(1).hidden);
    EXPECT_TRUE(bar.IsItemHidden(11));
    EXPECT_FALSE(bar.SetItemHidden(12, true));
    EXPECT_FALSE(bar.SetItemHidden(99, true));
    EXPECT_FALSE(bar.IsItemHidden(99));
    EXPECT_FALSE(bar.IsItemChecked(99));
    EXPECT_FALSE(bar.SetItemChecked(99, true));
}

TEST_F(ToolbarTest, InitializeCountsEveryImageOnceAndShutdownReleasesThem) {
    ToolbarItem a = MakeItem(kItemButton, 1);
    a.icon = ResourceIcon2D(5);
    ToolbarItem f = MakeItem(kItemFlyout, 2);
    f.icon = ResourceIcon2D(6);
    ToolbarItem child = MakeItem(kItemButton, 3);
    child.icon = ResourceIcon2D(7);
    f.children.push_back(child);
    bar.Items().push_back(a);
    bar.Items().push_back(f);
    bar.SetGripIcon(1, 8, 10, 20);
    ASSERT_TRUE(bar.Initialize());
    for (int id : {5, 6, 7, 8}) EXPECT_EQ(renderer.GetResourceUseCount(id), 1) << id;
    bar.Reload();  // releases, then counts again
    for (int id : {5, 6, 7, 8}) EXPECT_EQ(renderer.GetResourceUseCount(id), 1) << id;
    EXPECT_TRUE(bar.Shutdown());
    for (int id : {5, 6, 7, 8}) EXPECT_EQ(renderer.GetResourceUseCount(id), 0) << id;
    EXPECT_FALSE(bar.Shutdown());
    Toolbar lonely;
    EXPECT_FALSE(lonely.Initialize());  // no renderer
}

// ---------------------------------------------------------------- dragging and docking

struct DropCase {
    const char* name;
    int from;
    Point2 drop;  // where the bar's centre ends up
    int docked;
};

class ToolbarDrop : public ToolbarTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ToolbarDrop, GripDragDocksToTheNearestEdge) {
    const DropCase& c = GetParam();
    bar.Items().push_back(MakeItem(kItemGrip, 1, 24, 10));
    bar.Items().push_back(MakeItem(kItemButton, 2, 24, 24));
    Start(c.from, 400, 600);
    bar.SetAnimationsEnabled(true);
    const Rect2 start = bar.GetGeometry();
    const Point2 grip = Centre(0);
    ASSERT_TRUE(bar.OnButtonDown(static_cast<int>(grip.x), static_cast<int>(grip.y)));
    EXPECT_TRUE(bar.IsDragging());
    EXPECT_EQ(renderer.GetCursor(), 3);
    const Point2 to = grip + (c.drop - start.center);
    EXPECT_TRUE(bar.OnMouseMove(static_cast<int>(to.x), static_cast<int>(to.y)));
    EXPECT_TRUE(bar.OnButtonUp(static_cast<int>(to.x), static_cast<int>(to.y)));
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_EQ(bar.GetPosition(), c.docked);
    ASSERT_FALSE(events.log.empty());
    EXPECT_EQ(events.log.back(), "docked");
    for (const std::string& e : events.log) EXPECT_NE(e, "activated 1");  // the grip is no button
    // It glides there over 0.2 s and ends on its edge.
    for (int k = 0; k < 30; ++k) Advance(10);
    const Rect2 g = bar.GetGeometry();
    switch (c.docked) {
        case kToolbarLeftEdge: EXPECT_DOUBLE_EQ(g.Left(), 0); break;
        case kToolbarRightEdge: EXPECT_DOUBLE_EQ(g.Right(), 400); break;
        case kToolbarTopEdge: EXPECT_DOUBLE_EQ(g.Top(), 600); break;
        default: EXPECT_DOUBLE_EQ(g.Bottom(), 0); break;
    }
    EXPECT_FALSE(bar.IsAnimating());
}

// Centres of a bar 26 thick and 36 long in a 400 x 600 view; a drop as far from the left as
// from the right edge (and farther from the others) docks on the right.
INSTANTIATE_TEST_SUITE_P(
    Drops, ToolbarDrop,
    ::testing::Values(DropCase{"NearLeft", kToolbarRightEdge, {40, 200}, kToolbarLeftEdge},
                      DropCase{"NearTop", kToolbarRightEdge, {200, 570}, kToolbarTopEdge},
                      DropCase{"NearBottomFromLeft", kToolbarLeftEdge, {200, 30}, kToolbarBottomEdge},
                      DropCase{"LeftEqualsRightGoesRight", kToolbarLeftEdge, {200, 300}, kToolbarRightEdge},
                      DropCase{"CornerSnapsFirst", kToolbarTopLeftCorner, {370, 150}, kToolbarRightEdge}),
    CaseName());

// ---------------------------------------------------------------- opacity and animation

TEST_F(ToolbarTest, OpacityFallsWithDistanceFromTheBar) {
    bar.Items().push_back(MakeItem(kItemButton, 1, 20, 20));
    Start(kToolbarLeftEdge);
    // Bar 22 x 22 at the left edge's middle: thickness s = 22, full opacity within 22 px of it.
    const Rect2 g = bar.GetGeometry();
    Move(g.center);
    EXPECT_DOUBLE_EQ(bar.GetOpacity(), 1.0);
    Move({g.Right() + 20, g.center.y});
    EXPECT_DOUBLE_EQ(bar.GetOpacity(), 1.0);
    // Half way through the fall (2 s beyond the grown rectangle) the sine ease is at a half.
    Move({g.Right() + 22 + 44, g.center.y});
    EXPECT_NEAR(bar.GetOpacity(), 0.75, 1e-9);
    Move({g.Right() + 22 + 88 + 5, g.center.y});
    EXPECT_DOUBLE_EQ(bar.GetOpacity(), 0.5);
    // A press keeps it opaque wherever the pointer goes.
    bar.OnButtonDown(static_cast<int>(g.center.x), static_cast<int>(g.center.y));
    Move({700, 500});
    EXPECT_DOUBLE_EQ(bar.GetOpacity(), 1.0);
}

TEST_F(ToolbarTest, ShowFadesInAndHideFadesOut) {
    bar.Items().push_back(MakeItem(kItemButton, 1));
    ASSERT_TRUE(bar.Initialize());
    bar.SetViewSize(800, 600);
    bar.SetAnimationsEnabled(true);
    bar.Show(true);
    bar.Draw();  // the fade's clock starts with the first frame
    EXPECT_DOUBLE_EQ(bar.GetOpacity(), 0.0);
    Advance(250);
    EXPECT_NEAR(bar.GetOpacity(), 0.25, 1e-9);  // towards 0.5: the pointer is far away
    Advance(300);
    EXPECT_NEAR(bar.GetOpacity(), 0.5, 1e-9);
    bar.Show(false);
    bar.Draw();
    Advance(250);
    EXPECT_NEAR(bar.GetOpacity(), 0.25, 1e-9);
    Advance(250);
    EXPECT_NEAR(bar.GetOpacity(), 0.0, 1e-9);
    // Once the fade has ended a hidden bar no longer draws.
    Advance(10);
    renderer.overlays.clear();
    Advance(10);
    EXPECT_TRUE(renderer.overlays.empty());
}

TEST_F(ToolbarTest, HidingAButtonAnimatesTheSizeAndALaterChangeFollowsIt) {
    for (int id = 1; id <= 4; ++id) bar.Items().push_back(MakeItem(kItemButton, id, 20, 20));
    Start(kToolbarRightEdge);
    bar.SetAnimationsEnabled(true);
    EXPECT_DOUBLE_EQ(bar.GetHeight(), 82);
    bar.SetItemHidden(2, true);
    bar.Draw();  // lays out: the height starts moving from 82 to 62
    Advance(100);
    EXPECT_NEAR(bar.GetHeight(), 72, 0.5);
    // A second change while the first runs: taken up once the first has ended.
    bar.SetItemHidden(3, true);
    bar.Draw();
    Advance(50);
    EXPECT_NEAR(bar.GetHeight(), 67, 0.5);
    Advance(60);  // the first ends at 62 and the second starts from there
    EXPECT_NEAR(bar.GetHeight(), 62, 1.0);
    EXPECT_TRUE(bar.IsAnimating());
    for (int k = 0; k < 25; ++k) Advance(10);
    EXPECT_DOUBLE_EQ(bar.GetHeight(), 42);
    EXPECT_FALSE(bar.IsAnimating());
}

// ---------------------------------------------------------------- drawing and bad input

TEST_F(ToolbarTest, DrawsBackgroundBorderHoverAndIconsAtTheBarsOpacity) {
    ToolbarItem a = MakeItem(kItemButton, 1);
    a.icon = ResourceIcon2D(5);
    a.icon.SetSize(16, 16);
    bar.Items().push_back(a);
    bar.Items().push_back(MakeItem(kItemSeparator, 2, 24, 6));
    Start(kToolbarRightEdge);
    Move(Centre(0));
    renderer.quads.clear();
    renderer.drawnIcons.clear();
    bar.Draw();
    ASSERT_EQ(renderer.overlays.size(), 1u);
    // Background, border, hover fill, separator line, hover outline.
    ASSERT_EQ(renderer.quads.size(), 5u);
    EXPECT_FLOAT_EQ(renderer.quads[0].material.opacity, 0.75f);
    EXPECT_EQ(renderer.quads[1].material.style, 3);
    EXPECT_FLOAT_EQ(renderer.quads[2].material.green, 0.85f);
    ASSERT_EQ(renderer.drawnIcons.size(), 1u);
    EXPECT_EQ(renderer.GetCursor(), 26);
}

TEST_F(ToolbarTest, BadInputGivesASoundResult) {
    bar.Items().push_back(MakeItem(kItemButton, 1, 5000, 5000));  // wider than any view
    Start(kToolbarRightEdge, 0, 0);
    renderer.overlays.clear();
    bar.Draw();  // a 0 x 0 view draws nothing
    EXPECT_TRUE(renderer.overlays.empty());
    for (double v : {bar.GetGeometry().center.x, bar.GetGeometry().center.y}) EXPECT_TRUE(std::isfinite(v));
    bar.SetPosition(8);
    bar.SetPosition(-1);
    EXPECT_EQ(bar.GetPosition(), kToolbarRightEdge);
    bar.SetViewSize(300, 200);
    EXPECT_TRUE(Item(0).overflowed);
    const int extremes[] = {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()};
    for (int x : extremes) {
        for (int y : extremes) {
            bar.OnMouseMove(x, y);
            bar.OnButtonDown(x, y);
            bar.OnButtonUp(x, y);
            bar.OnRightButtonDown(x, y);
            EXPECT_TRUE(std::isfinite(bar.GetOpacity()));
        }
    }
    EXPECT_FALSE(bar.IsPressed());
}

}  // namespace
}  // namespace Navora::testing
