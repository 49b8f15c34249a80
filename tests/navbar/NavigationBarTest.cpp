// The navigation bar: its items, which of them show, the dock setting, and toolbar events turned
// into item-id events for its observers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navbar/NavigationBar.h"
#include "platform/system/ResourceModule.h"
#include "render/ImageNames.h"
#include "render/ResourceImage.h"
#include "support/BuiltModules.h"
#include "support/CaseName.h"
#include "support/FakeCameraOperations.h"
#include "support/ManualClockFixture.h"
#include "support/RecordingRenderer.h"

namespace Navora::testing {
namespace {

// Writes each callback into a log as text, so a test can compare the exact events and their order.
// The public fields set the answers the bar gets back.
class BarObserver : public NavigationBarObserver {
public:
    std::vector<std::string> log;
    // Has to be filled before Initialize, which is when the bar asks its observers for items.
    std::vector<ToolbarItem> extraItems;  // appended on OnAddItems
    int flyoutChoice = 0;                 // 0: the menu chooses nothing
    int moreChoice = 0;
    bool customizeAnswer = true;
    bool contextAnswer = true;

    void OnItemActivated(int id) override { log.push_back("activated " + std::to_string(id)); }
    bool OnContextMenu(int id, int, int) override {
        log.push_back("context " + std::to_string(id));
        return contextAnswer;
    }
    // The id works both ways: it comes in as the current face and goes out as the chosen item. The
    // log entry is made before it is overwritten, so it shows the old face.
    bool OnFlyoutMenu(int& id, int, int) override {
        log.push_back("flyout " + std::to_string(id));
        if (flyoutChoice == 0) return false;
        id = flyoutChoice;
        return true;
    }
    bool OnCustomizeMenu(int, int) override {
        log.push_back("customize");
        return customizeAnswer;
    }
    void OnItemsBuilt() override { log.push_back("built"); }
    // Returns the id of the chosen item, or 0 when nothing was chosen.
    int OnMoreMenu(int, int) override {
        log.push_back("more");
        return moreChoice;
    }
    void OnAddItems(std::vector<ToolbarItem>& items) override {
        log.push_back("add");
        items.insert(items.end(), extraItems.begin(), extraItems.end());
    }
    void OnPositionChanged(bool byUser) override { log.push_back(byUser ? "moved by user" : "moved"); }
};

class NavigationBarTest : public ManualClockTest {
protected:
    // Wires the bar, sets the dock and builds the items in an 800 x 600 view. The log is cleared
    // last, so a test sees its own events and not those of the setup.
    void Start(int dock = kDockRight) {
        bar.SetCameraOperations(&ops);
        bar.SetRenderer(&renderer);
        bar.AddObserver(&observer);
        bar.SetDock(dock);
        ASSERT_TRUE(bar.Initialize());
        bar.SetViewSize(800, 600);
        observer.log.clear();
    }
    // Usable only while the bar is initialised: GetToolbar returns null after Shutdown.
    Toolbar& T() { return *bar.GetToolbar(); }
    // Searches the top level only. A fly-out is found under the id of its current face, and its
    // other children are not found, so a lookup by wheel id also tells which wheel is the face.
    const ToolbarItem* ItemById(int id) {
        for (const ToolbarItem& item : T().Items()) {
            if (item.id == id) return &item;
        }
        return nullptr;
    }
    // Reads the flag on the toolbar item, which can differ from bar.IsItemHidden: that one reports
    // the user's choice. An item pushed out by overflow still counts as shown here.
    bool Shown(int id) {
        const ToolbarItem* item = ItemById(id);
        return item != nullptr && !item->hidden;
    }
    // Moves first, so the item is hovered before the press, as with a real pointer. Coordinates
    // are cut to whole pixels.
    void Click(Point2 p) {
        bar.OnMouseMove(static_cast<int>(p.x), static_cast<int>(p.y));
        bar.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
        bar.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Declared before the bar and so destroyed after it, which keeps the pointers handed to the
    // bar valid for its whole life.
    FakeCameraOperations ops;
    RecordingRenderer renderer;
    BarObserver observer;
    NavigationBar bar;
};

TEST_F(NavigationBarTest, ItemsInTheirOrderWithIdsSizesImagesAndTooltips) {
    ToolbarItem lookAt;
    lookAt.id = 42;
    lookAt.width = lookAt.height = 28;
    observer.extraItems.push_back(lookAt);
    // Set up by hand because Start would clear the log checked below. No dock is set either, and
    // the bar begins linked, which is why its grip is hidden.
    bar.SetCameraOperations(&ops);
    bar.SetRenderer(&renderer);
    bar.AddObserver(&observer);
    ASSERT_TRUE(bar.Initialize());
    EXPECT_EQ(observer.log, (std::vector<std::string>{"add", "built"}));

    // The size is compared with the item's height only; the grip, 24 wide and 8 high, has its
    // width checked separately.
    struct Expected {
        int id;
        int kind;
        int size;
        int image;
        const wchar_t* tooltip;
    };
    // The observer's item 42 lands between separators 38 and 39, and the more button comes last.
    const Expected expected[] = {
        {5, kItemButton, 28, 154, L"text 90"},   {1, kItemClose, 12, 147, L"text 86"},
        {2, kItemCustomize, 12, 148, L"text 87"}, {3, kItemGrip, 8, kNoImage, L"text 88"},
        {6, kItemFlyout, 28, 155, L"text 91"},    {38, kItemSeparator, 5, kNoImage, L""},
        {42, kItemButton, 28, kNoImage, L""},     {39, kItemSeparator, 5, kNoImage, L""},
        {13, kItemButton, 28, 170, L"text 98"},   {4, kItemMore, 12, kNoImage, L"text 89"},
    };
    const std::vector<ToolbarItem>& items = T().Items();
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].id, expected[i].id);
        EXPECT_EQ(items[i].kind, expected[i].kind);
        EXPECT_EQ(items[i].height, expected[i].size);
        EXPECT_EQ(items[i].icon.GetImageId(), expected[i].image);
        EXPECT_EQ(items[i].tooltip, expected[i].tooltip);
    }
    EXPECT_EQ(items[3].width, 24);
    EXPECT_TRUE(items[3].hidden);  // the grip, while linked
    EXPECT_EQ(items[4].arrowExtent, 10);
    EXPECT_DOUBLE_EQ(items[0].icon.GetWidth(), 32);
    // The wheel fly-out's children in menu order, images 155..161, tooltips 91..97.
    ASSERT_EQ(items[4].children.size(), 7u);
    const int childIds[] = {6, 7, 8, 9, 10, 11, 12};
    for (int k = 0; k < 7; ++k) {
        // The first child has the same id as the fly-out itself, because the full wheel is the
        // face at the start.
        EXPECT_EQ(items[4].children[k].id, childIds[k]);
        EXPECT_EQ(items[4].children[k].icon.GetImageId(), 155 + k);
        EXPECT_EQ(items[4].children[k].tooltip, L"text " + std::to_wstring(91 + k));
    }
    // Colours as set up for the bar; every image counted once with the renderer.
    EXPECT_DOUBLE_EQ(T().GetColors().border.alpha, 0.45);
    EXPECT_DOUBLE_EQ(T().GetColors().outline.blue, 191 / 255.0);
    // A lower bound, since an image can be used more than once: 155 is on both the fly-out's face
    // and its first child.
    for (int image = 147; image <= 161; ++image) EXPECT_GE(renderer.GetResourceUseCount(image), 1) << image;
    EXPECT_EQ(renderer.GetResourceUseCount(170), 1);
}

TEST_F(NavigationBarTest, InitializeRefusesASecondCallAndMissingParts) {
    // Without its parts the bar refuses to start, and the calls that follow return false instead
    // of reaching for a toolbar.
    EXPECT_FALSE(bar.Initialize());  // no camera operations, no renderer
    EXPECT_FALSE(bar.Shutdown());
    EXPECT_FALSE(bar.OnButtonDown(1, 1));
    EXPECT_FALSE(bar.HasItem(5));
    EXPECT_FALSE(bar.SetItemChecked(5, true));
    Start();
    EXPECT_FALSE(bar.Initialize());
    EXPECT_TRUE(bar.Shutdown());
    EXPECT_EQ(bar.GetToolbar(), nullptr);
    EXPECT_EQ(renderer.GetResourceUseCount(154), 0);
}

TEST_F(NavigationBarTest, CubeButtonStaysHiddenAfterTheCubeReturnsOnlyIfTheUserHidIt) {
    Start();
    // A missing cube and a button hidden by the user are kept apart, and the button shows only
    // when neither applies.
    bar.SetCubeUnavailable(true);
    EXPECT_FALSE(Shown(kNavItemCube));
    EXPECT_FALSE(bar.IsItemHidden(kNavItemCube));  // the user's choice
    bar.SetCubeUnavailable(false);
    EXPECT_TRUE(Shown(kNavItemCube));

    bar.SetCubeUnavailable(true);
    // The choice is made while the cube is away, when it changes nothing on screen, and must still
    // hold once the cube is back.
    bar.SetItemHidden(kNavItemCube, true);
    bar.SetCubeUnavailable(false);
    EXPECT_FALSE(Shown(kNavItemCube));
    EXPECT_TRUE(bar.IsItemHidden(kNavItemCube));
    bar.SetItemHidden(kNavItemCube, false);
    EXPECT_TRUE(Shown(kNavItemCube));
}

TEST_F(NavigationBarTest, SeparatorsShowOnlyWithSomethingToSeparate) {
    Start();
    // Both start shown; with no observer items, the first change hides both.
    EXPECT_TRUE(Shown(38));
    EXPECT_TRUE(Shown(39));
    // Separators are worked out again when an item's visibility changes. With no observer items
    // there is nothing between 38 and 39, so both go.
    EXPECT_TRUE(bar.SetItemHidden(kNavItemStoryboard, true));
    EXPECT_FALSE(Shown(38));
    EXPECT_FALSE(Shown(39));
    EXPECT_FALSE(bar.SetItemHidden(kNavItemStoryboard, true));  // nothing changed
}

TEST_F(NavigationBarTest, SeparatorsAroundObserverItemsFollowTheirNeighbours) {
    ToolbarItem own;
    own.id = 42;
    own.width = own.height = 28;
    observer.extraItems.push_back(own);
    Start();
    // The wheel fly-out is still above 38, so the separator has something to divide from item 42.
    bar.SetItemHidden(kNavItemCube, true);
    EXPECT_TRUE(Shown(38));
    bar.SetItemHidden(kNavItemFullWheel, true);  // cube and wheels gone: nothing above 38
    EXPECT_FALSE(Shown(38));
    EXPECT_TRUE(Shown(39));
    // The storyboard button is what 39 divides from item 42; without it nothing is left below.
    bar.SetItemHidden(kNavItemStoryboard, true);
    EXPECT_FALSE(Shown(39));
    bar.SetItemHidden(kNavItemFullWheel, false);
    bar.SetItemHidden(kNavItemStoryboard, false);
    EXPECT_TRUE(Shown(38));
    EXPECT_TRUE(Shown(39));
    bar.SetItemHidden(42, true);  // nothing left between them
    EXPECT_FALSE(Shown(38));
    EXPECT_FALSE(Shown(39));
}

// Pairs a wheel kind with the id of the item that stands for it on the bar.
struct KindCase {
    const char* name;
    int kind;
    int face;
};

class NavigationBarKinds : public NavigationBarTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(NavigationBarKinds, TheCurrentWheelKindIsTheCheckedFace) {
    Start();
    // Selecting a kind also swaps the fly-out's face, so the fly-out is now found under the id of
    // that wheel.
    bar.SelectWheelKind(GetParam().kind);
    const ToolbarItem* flyout = ItemById(GetParam().face);
    ASSERT_NE(flyout, nullptr);
    EXPECT_EQ(flyout->kind, kItemFlyout);
    EXPECT_TRUE(flyout->checked);
    EXPECT_EQ(WheelKindOfNavItem(GetParam().face), GetParam().kind);
    // The lookup after this still finds the item under the same id, which shows that only the
    // check mark was cleared.
    bar.SelectWheelKind(8);  // no wheel: unchecked, the face stays
    EXPECT_FALSE(ItemById(GetParam().face)->checked);
}

// Ids do not follow the order of the kinds: kind 0 is item 10, kind 2 is item 6 and kind 4 is item
// 8.
INSTANTIATE_TEST_SUITE_P(Kinds, NavigationBarKinds,
                         ::testing::Values(KindCase{"ViewObject", 0, 10}, KindCase{"TourBuilding", 1, 11},
                                           KindCase{"FullNavigation", 2, 6}, KindCase{"TwoDimensional", 3, 12},
                                           KindCase{"MiniViewObject", 4, 8}, KindCase{"MiniTourBuilding", 5, 9},
                                           KindCase{"MiniFullNavigation", 6, 7}),
                         CaseName());

TEST_F(NavigationBarTest, OtherWheelKindsChangeNothing) {
    Start();
    // The kinds 0 to 6 name wheels and 8 stands for none; 7 and negative values are ignored, so
    // the kind stays at its initial 8.
    bar.SelectWheelKind(7);
    bar.SelectWheelKind(-3);
    EXPECT_EQ(bar.GetWheelKind(), 8);
    EXPECT_FALSE(ItemById(kNavItemFullWheel)->checked);
}

TEST_F(NavigationBarTest, ChoosingFromTheWheelFlyoutMakesItTheFaceAndActivatesIt) {
    observer.flyoutChoice = kNavItemMiniObjectWheel;
    Start();
    const ToolbarItem* flyout = ItemById(kNavItemFullWheel);
    ASSERT_NE(flyout, nullptr);
    Click(flyout->arrowBounds.center);
    // Activated when chosen, and once more by the release over the fly-out.
    EXPECT_EQ(observer.log, (std::vector<std::string>{"flyout 6", "activated 8", "activated 8"}));
    // The fly-out has to be looked up again by its new id. It has taken over the image and tooltip
    // of child 8, third in the menu: 155 + 2 = 157 and 91 + 2 = 93.
    const ToolbarItem* face = ItemById(kNavItemMiniObjectWheel);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->icon.GetImageId(), 157);
    EXPECT_EQ(face->tooltip, L"text 93");
    // A click on the face itself activates the face's wheel.
    observer.log.clear();
    Click(face->faceBounds.center);
    EXPECT_EQ(observer.log, (std::vector<std::string>{"activated 8"}));
}

TEST_F(NavigationBarTest, FlyoutMenuChoosingNothingLeavesTheFaceAsItWas) {
    // The observer's flyoutChoice stays 0, so its menu callback returns false.
    Start();
    Click(ItemById(kNavItemFullWheel)->arrowBounds.center);
    // Nothing chosen at the press; the release over the fly-out activates its face.
    EXPECT_EQ(observer.log, (std::vector<std::string>{"flyout 6", "activated 6"}));
    EXPECT_EQ(ItemById(kNavItemFullWheel)->icon.GetImageId(), 155);
}

TEST_F(NavigationBarTest, CustomizeAndMoreReactAtThePress) {
    Start();
    const Point2 customize = ItemById(kNavItemCustomize)->bounds.center;
    // Pressed with no pointer move before it: the menu opens on the press alone, and the release
    // then activates the item as for any button.
    bar.OnButtonDown(static_cast<int>(customize.x), static_cast<int>(customize.y));
    EXPECT_EQ(observer.log, (std::vector<std::string>{"customize"}));
    bar.OnButtonUp(static_cast<int>(customize.x), static_cast<int>(customize.y));
    EXPECT_EQ(observer.log.back(), "activated 2");

    // The more button shows when the bar is too long for its view.
    observer.moreChoice = kNavItemTwoDWheel;
    // The bar's items without the more button add up to 28 + 12 + 12 + 8 + 28 + 5 + 5 + 28 = 126
    // px, which does not fit into 120.
    bar.SetViewSize(800, 120);
    const ToolbarItem* more = ItemById(kNavItemMore);
    ASSERT_FALSE(more->overflowed);
    observer.log.clear();
    const Point2 m = more->bounds.center;
    bar.OnButtonDown(static_cast<int>(m.x), static_cast<int>(m.y));
    // A wheel picked from this menu is activated once, during the press, since no release follows
    // here.
    EXPECT_EQ(observer.log, (std::vector<std::string>{"more", "activated 12"}));
    EXPECT_NE(ItemById(kNavItemTwoDWheel), nullptr);  // the chosen wheel became the face
}

TEST_F(NavigationBarTest, ContextMenuOnlyOnItemsThatHaveOne) {
    Start();
    // Neither item may reach the observer, although its answer to a context menu would be true.
    for (int id : {kNavItemClose, kNavItemCustomize}) {
        const Point2 p = ItemById(id)->bounds.center;
        bar.OnMouseMove(static_cast<int>(p.x), static_cast<int>(p.y));
        bar.OnRightButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    EXPECT_TRUE(observer.log.empty());
    const Point2 cube = ItemById(kNavItemCube)->bounds.center;
    EXPECT_TRUE(bar.OnRightButtonDown(static_cast<int>(cube.x), static_cast<int>(cube.y)));
    EXPECT_EQ(observer.log, (std::vector<std::string>{"context 5"}));
}

TEST_F(NavigationBarTest, LinkedBarHidesItsGripAndUnlinkingSnapsToAnEdge) {
    Start(kDockLinked);
    EXPECT_TRUE(bar.IsLinked());
    EXPECT_FALSE(Shown(kNavItemGrip));
    // Placed like the view manager does under a top-right cube.
    T().SetPosition(kToolbarTopRightCorner);
    // Puts the bar 120 px below the corner. Layout is called directly so that the geometry read
    // next already has this place.
    T().SetCornerOffset({0, 120});
    T().Layout();
    // A copy, because unlinking lays the bar out again.
    const Rect2 before = T().GetGeometry();
    const int updates = ops.updateViewCount;
    bar.SetLinked(false);
    EXPECT_FALSE(bar.IsLinked());
    EXPECT_EQ(bar.GetPosition(), kDockRight);
    EXPECT_TRUE(Shown(kNavItemGrip));
    EXPECT_GT(ops.updateViewCount, updates);
    // The bar stays where it was: on the right edge at the same height.
    EXPECT_DOUBLE_EQ(bar.GetEdgeOffset().x, 0);
    // The edge offset counts from the middle of the edge, at 600 / 2 = 300.
    EXPECT_NEAR(bar.GetEdgeOffset().y, before.center.y - 300, 1e-9);
    // The move comes from a setting and not from a drag, so it is not reported as made by the
    // user.
    EXPECT_EQ(observer.log.front(), "moved");
    // Linking again drops the offset, so the place found when unlinking is not kept.
    bar.SetLinked(true);
    EXPECT_FALSE(Shown(kNavItemGrip));
    EXPECT_EQ(bar.GetEdgeOffset(), Point2());
}

TEST_F(NavigationBarTest, DockSettingsMapToToolbarPositions) {
    const int positions[] = {kToolbarLeftEdge, kToolbarTopEdge, kToolbarRightEdge, kToolbarBottomEdge};
    // The position table is read at dock - 1, so the dock constants must run left, top, right,
    // bottom from 1.
    for (int dock = kDockLeft; dock <= kDockBottom; ++dock) {
        // Each dock gets a new bar, as a second Initialize on the same one is refused.
        NavigationBar b;
        b.SetCameraOperations(&ops);
        b.SetRenderer(&renderer);
        b.SetDock(dock);
        ASSERT_TRUE(b.Initialize());
        EXPECT_EQ(b.GetToolbar()->GetPosition(), positions[dock - 1]);
        EXPECT_EQ(b.GetPosition(), dock);
        b.Shutdown();
    }
}

TEST_F(NavigationBarTest, DraggingTheGripReportsAMoveByTheUser) {
    // A docked bar is needed here: a linked one hides its grip.
    Start(kDockRight);
    const ToolbarItem* grip = ItemById(kNavItemGrip);
    ASSERT_TRUE(grip != nullptr && !grip->hidden);
    const Point2 g = grip->bounds.center;
    bar.OnButtonDown(static_cast<int>(g.x), static_cast<int>(g.y));
    // x = 20 is close to the left edge of the 800 px view, so the release docks the bar there.
    bar.OnMouseMove(20, static_cast<int>(g.y));
    bar.OnButtonUp(20, static_cast<int>(g.y));
    EXPECT_EQ(bar.GetPosition(), kDockLeft);
    EXPECT_EQ(observer.log.back(), "moved by user");
}

// Every image the bar and its hosts use is in both languages' modules, at the size it is drawn.
TEST(NavigationBarImages, EveryImageDecodesAtItsSizeInBothLanguages) {
    // The modules come from the build; without them the test is skipped and does not fail.
    if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
    for (const char* language : {"en-US", "de-DE"}) {
        auto module = navora::platform::system::ResourceModule::Open(BuiltModule(language, "NavoraRes"));
        ASSERT_TRUE(module) << language;
        // Captures the module by reference, so the lookup must not outlive this pass of the loop.
        const ResourceLookup lookup = [&](std::string_view name) { return module->FindImage(name); };
        for (int id = 147; id <= 170; ++id) {
            const std::string_view name = ImageResourceName(id);
            const auto image = DecodeImageResource(id, lookup);
            ASSERT_TRUE(image.has_value()) << language << " " << name;
            // Images are 32 x 32 unless listed: five are 8 x 8, 150 is 4 wide and 32 high, and 151
            // is 32 wide and 4 high.
            int w = 32, h = 32;
            if (id == 147 || id == 148 || id == 149 || id == 152 || id == 153) w = h = 8;
            if (id == 150) w = 4;
            if (id == 151) h = 4;
            EXPECT_EQ(image->width, w) << name;
            EXPECT_EQ(image->height, h) << name;
            // Drawn, not blank: some pixel is at least half opaque.
            bool inked = false;
            for (int y = 0; y < image->height && !inked; ++y) {
                // Both loops stop at the first pixel with an alpha of 128 or more out of 255.
                for (int x = 0; x < image->width && !inked; ++x) inked = image->At(x, y).a >= 128;
            }
            EXPECT_TRUE(inked) << name;
        }
    }
}

}  // namespace
}  // namespace Navora::testing
