// The navigation bar as a host reaches it through the exported functions, on a real engine:
// linked under the cube, clicks by id and by the mouse, the dock, the host's menus, the items
// it reports; neutral answers without a bar.
#include <gtest/gtest.h>

#include <vector>

#include "engine/FacetorWidget.h"
#include "engine/NavoraInstance.h"
#include "navora/NavoraBar.h"
#include "navora/NavoraCube.h"
#include "support/RealEngine.h"
#include "viewmanager/ViewManager.h"

namespace Navora {
namespace {

using testing::RealEngine;

// The first call passes no buffer and a capacity of zero, so it only returns the count that sizes
// the vector, and the second call fills it. The result is a snapshot: after a click, a resize or a
// new dock the tests call this again.
std::vector<NavoraBarItem> Items(INavoraEngine* engine) {
    std::vector<NavoraBarItem> items(static_cast<size_t>(NavoraGetNavigationBarItems(engine, nullptr, 0)));
    NavoraGetNavigationBarItems(engine, items.data(), static_cast<int>(items.size()));
    return items;
}

// The pointer leads into the caller's vector and dies with it. Passing a temporary, as in
// Find(Items(...), id)->hidden, works only because the temporary lives to the end of the full
// expression. An id that is not reported gives null.
const NavoraBarItem* Find(const std::vector<NavoraBarItem>& items, int id) {
    for (const NavoraBarItem& item : items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

// Frames as a host runs them: the engine's update, then the repaint the bar asked for.
void Frames(RealEngine& rig, double seconds) {
    // The step of 0.05 seconds matches the 50 milliseconds put on the clock, so Frames(rig, 0.2)
    // runs four frames. No real time passes.
    for (double t = 0.0; t < seconds; t += 0.05) {
        rig.clock.Advance(50);
        rig.engine.Update(0, false, 0);
        rig.engine.Paint();
    }
}

// Shared between a test and the menu callback: the test sets the answer beforehand and reads the
// menus afterwards. Its address is the handler's context, so it must be alive for each click that
// can open a menu.
struct MenuLog {
    std::vector<int> menus;
    int answer = 0;
};

// Records which menu was asked for, in call order, and returns the preset id as the host's choice.
// The two trailing arguments do not affect the answer.
int Answer(void* context, int menu, int, int) {
    auto* log = static_cast<MenuLog*>(context);
    log->menus.push_back(menu);
    return log->answer;
}

// Runs the same calls against a null engine, one that was never attached and an attached one
// without a bar, expecting the same refusal from each.
TEST(HostNavigationBar, EveryFunctionIsNeutralWithoutABar) {
    NavoraInstance detached;
    RealEngine rig;  // attached, but no bar asked for
    // The casts give the list's elements one common type, without which the braced list could not
    // be deduced.
    for (INavoraEngine* engine : {static_cast<INavoraEngine*>(nullptr), static_cast<INavoraEngine*>(&detached),
                                  static_cast<INavoraEngine*>(&rig.engine)}) {
        EXPECT_FALSE(NavoraShowNavigationBar(engine, true));
        EXPECT_FALSE(NavoraIsNavigationBarShown(engine));
        // No bar is reported as -1, a value that attaching refuses as a dock further down, so the
        // two cannot be confused.
        EXPECT_EQ(NavoraGetNavigationBarDock(engine), -1);
        EXPECT_FALSE(NavoraClickNavigationBarItem(engine, kNavoraBarCube));
        EXPECT_EQ(NavoraGetNavigationBarItems(engine, nullptr, 0), 0);
        EXPECT_FALSE(NavoraDetachNavigationBar(engine));
        EXPECT_FALSE(NavoraSetNavigationBarMenuHandler(engine, &Answer, nullptr));
    }
    EXPECT_FALSE(NavoraAttachNavigationBar(&detached, kNavoraBarLinked));  // no view yet
    // This engine is attached, so only the dock value can be the reason for the refusal.
    EXPECT_FALSE(NavoraAttachNavigationBar(&rig.engine, 5));
    EXPECT_FALSE(NavoraAttachNavigationBar(&rig.engine, -1));
}

// Compares the bar's bounds with the cube's viewport in window pixels, then each visible item's
// rectangle with the bar's bounds.
TEST(HostNavigationBar, LinkedBarSitsUnderTheCubeInsideTheView) {
    RealEngine rig;
    ASSERT_TRUE(NavoraAttachNavigationBar(&rig.engine, kNavoraBarLinked));
    Frames(rig, 1.0);  // the fade in
    EXPECT_TRUE(NavoraIsNavigationBarShown(&rig.engine));
    EXPECT_EQ(NavoraGetNavigationBarDock(&rig.engine), kNavoraBarLinked);
    double l, t, r, b;
    ASSERT_TRUE(NavoraGetNavigationBarBounds(&rig.engine, &l, &t, &r, &b));
    NavoraCubeState cube;
    ASSERT_TRUE(NavoraGetCubeState(&rig.engine, &cube));
    // The viewport's bottom is measured upwards from the view's lower edge. With a height of 300
    // and a bottom of 200, the cube ends at window row 100, and the bar's top may not lie above
    // row 99.
    const double cubeBottomRow = cube.viewHeight - cube.viewportBottom;  // window rows count down
    EXPECT_GE(t, cubeBottomRow - 1.0);
    EXPECT_LE(r, 400.0);
    EXPECT_GE(l, 0.0);
    EXPECT_LE(b, 300.0);
    // Every shown item lies inside the bar; the grip is hidden while linked.
    const auto items = Items(&rig.engine);
    ASSERT_FALSE(items.empty());
    for (const NavoraBarItem& item : items) {
        // Hidden and overflowed items stay in the reported list, so they have to be skipped before
        // the rectangles are compared.
        if (item.hidden || item.overflowed) continue;
        EXPECT_GE(item.left, l - 1e-9) << item.id;
        EXPECT_LE(item.right, r + 1e-9) << item.id;
        EXPECT_GE(item.top, t - 1e-9) << item.id;
        EXPECT_LE(item.bottom, b + 1e-9) << item.id;
    }
    // The grip can be looked up without a null check because hiding an item does not take it out
    // of the list.
    EXPECT_TRUE(Find(items, kNavoraBarGrip)->hidden);
    EXPECT_STREQ(Find(items, kNavoraBarCube)->tooltip, L"Orientation cube");
}

// Each click goes by item id, with no pointer involved, and the result is read from the view
// manager or the engine rather than from the bar alone.
TEST(HostNavigationBar, ButtonsToggleTheCubeOpenWheelsAndCloseTheBar) {
    RealEngine rig;
    ASSERT_TRUE(NavoraAttachNavigationBar(&rig.engine, kNavoraBarRight));
    ViewManager* vm = rig.engine.GetViewManager();
    // The clicks toggle, so the expectations below hold only if the cube starts out visible.
    ASSERT_TRUE(vm->IsFacetorVisible());
    EXPECT_TRUE(NavoraClickNavigationBarItem(&rig.engine, kNavoraBarCube));
    EXPECT_FALSE(vm->IsFacetorVisible());
    EXPECT_TRUE(NavoraClickNavigationBarItem(&rig.engine, kNavoraBarCube));
    EXPECT_TRUE(vm->IsFacetorVisible());

    // A wheel from the fly-out is asked for and becomes the fly-out's face.
    EXPECT_TRUE(NavoraClickNavigationBarItem(&rig.engine, kNavoraBarWheelMiniObject));
    EXPECT_TRUE(rig.engine.WasHelmringKindGiven());
    EXPECT_FALSE(rig.engine.IsHelmringHidden());
    Frames(rig, 0.2);
    const auto items = Items(&rig.engine);
    const NavoraBarItem* face = Find(items, kNavoraBarWheelMiniObject);
    ASSERT_NE(face, nullptr);
    // Of the wheels in the fly-out, the chosen one is now reported as the button itself, and the
    // full wheel that stood there before is gone from the list.
    EXPECT_EQ(face->kind, kNavoraBarKindFlyout);
    EXPECT_EQ(Find(items, kNavoraBarWheelFull), nullptr);

    EXPECT_FALSE(NavoraClickNavigationBarItem(&rig.engine, 77));
    EXPECT_FALSE(NavoraClickNavigationBarItem(&rig.engine, 38));  // a separator
    // Closing hides the bar but does not detach it: showing it again succeeds, whereas the same
    // call without a bar returns false.
    EXPECT_TRUE(NavoraClickNavigationBarItem(&rig.engine, kNavoraBarClose));
    EXPECT_FALSE(NavoraIsNavigationBarShown(&rig.engine));
    EXPECT_TRUE(NavoraShowNavigationBar(&rig.engine, true));
    EXPECT_TRUE(NavoraIsNavigationBarShown(&rig.engine));
}

// Checks that the reported rectangles are usable as mouse coordinates: a press and release at the
// middle of the cube button must do what a click by id does.
TEST(HostNavigationBar, TheMouseClicksAButtonWhereTheBarReportsIt) {
    RealEngine rig;
    ASSERT_TRUE(NavoraAttachNavigationBar(&rig.engine, kNavoraBarLeft));
    Frames(rig, 1.0);
    const auto items = Items(&rig.engine);
    const NavoraBarItem* cube = Find(items, kNavoraBarCube);
    ASSERT_NE(cube, nullptr);
    // The cast drops the fraction, so a button from 4 to 37 is pressed at 20, still well inside.
    const int x = static_cast<int>((cube->left + cube->right) / 2);
    const int y = static_cast<int>((cube->top + cube->bottom) / 2);
    rig.engine.OnMouseMove(x, y);
    // True means the press was taken. The cube is visible by default, so one completed click has
    // to leave it hidden.
    EXPECT_TRUE(rig.engine.OnLButtonDown(x, y));
    rig.engine.OnLButtonUp(x, y);
    EXPECT_FALSE(rig.engine.GetViewManager()->IsFacetorVisible());
}

// The host's handler stands in for a menu: the bar asks it, and the id it returns is carried out
// as the user's choice.
TEST(HostNavigationBar, MenusAskTheHostAndDoWhatItChose) {
    RealEngine rig;
    ASSERT_TRUE(NavoraAttachNavigationBar(&rig.engine, kNavoraBarRight));
    MenuLog log;
    ASSERT_TRUE(NavoraSetNavigationBarMenuHandler(&rig.engine, &Answer, &log));
    // Customise: the chosen item is hidden, then shown again.
    log.answer = kNavoraBarStoryboard;
    EXPECT_TRUE(NavoraClickNavigationBarItem(&rig.engine, kNavoraBarCustomize));
    EXPECT_TRUE(Find(Items(&rig.engine), kNavoraBarStoryboard)->hidden);
    // The answer is still the storyboard item, so the same choice now undoes the first one.
    EXPECT_TRUE(NavoraClickNavigationBarItem(&rig.engine, kNavoraBarCustomize));
    EXPECT_FALSE(Find(Items(&rig.engine), kNavoraBarStoryboard)->hidden);
    EXPECT_EQ(log.menus, (std::vector<int>{kNavoraBarMenuCustomize, kNavoraBarMenuCustomize}));
    // The wheel fly-out's arrow, pressed with the mouse: the chosen wheel opens.
    log.menus.clear();
    log.answer = kNavoraBarWheelTwoD;
    Frames(rig, 1.0);
    const auto items = Items(&rig.engine);
    const NavoraBarItem* flyout = Find(items, kNavoraBarWheelFull);
    ASSERT_NE(flyout, nullptr);
    const int x = static_cast<int>((flyout->left + flyout->right) / 2);
    const int y = static_cast<int>(flyout->bottom - 4);  // in the arrow strip at its lower end
    rig.engine.OnMouseMove(x, y);
    rig.engine.OnLButtonDown(x, y);
    rig.engine.OnLButtonUp(x, y);
    // Comparing the whole vector also shows that press and release together opened one menu, not
    // two.
    EXPECT_EQ(log.menus, (std::vector<int>{kNavoraBarMenuFlyout}));
    EXPECT_NE(Find(Items(&rig.engine), kNavoraBarWheelTwoD), nullptr);  // the chosen wheel is the face
    EXPECT_TRUE(rig.engine.WasHelmringKindGiven());
    // Without a handler the menus choose nothing.
    ASSERT_TRUE(NavoraSetNavigationBarMenuHandler(&rig.engine, nullptr, nullptr));
    // The click itself is still accepted without a handler; only the choice is missing, so the
    // item keeps its state.
    EXPECT_TRUE(NavoraClickNavigationBarItem(&rig.engine, kNavoraBarCustomize));
    EXPECT_FALSE(Find(Items(&rig.engine), kNavoraBarStoryboard)->hidden);
}

// Starts linked, visits the four edges and ends linked, so both leaving the cube and returning to
// it are covered.
TEST(HostNavigationBar, DockAtEachEdgeAndBackUnderTheCube) {
    RealEngine rig;
    ASSERT_TRUE(NavoraAttachNavigationBar(&rig.engine, kNavoraBarLinked));
    for (int dock : {kNavoraBarLeft, kNavoraBarTop, kNavoraBarRight, kNavoraBarBottom, kNavoraBarLinked}) {
        ASSERT_TRUE(NavoraSetNavigationBarDock(&rig.engine, dock));
        Frames(rig, 0.5);
        EXPECT_EQ(NavoraGetNavigationBarDock(&rig.engine), dock);
        double l, t, r, b;
        ASSERT_TRUE(NavoraGetNavigationBarBounds(&rig.engine, &l, &t, &r, &b));
        // Only the coordinate that touches the chosen edge is fixed, in a view of 400 by 300.
        // Linked has no edge to touch and falls to the default.
        switch (dock) {
            case kNavoraBarLeft: EXPECT_DOUBLE_EQ(l, 0.0); break;
            case kNavoraBarTop: EXPECT_DOUBLE_EQ(t, 0.0); break;
            case kNavoraBarRight: EXPECT_DOUBLE_EQ(r, 400.0); break;
            case kNavoraBarBottom: EXPECT_DOUBLE_EQ(b, 300.0); break;
            default: break;
        }
        // The grip shows exactly when the bar is not linked.
        EXPECT_EQ(Find(Items(&rig.engine), kNavoraBarGrip)->hidden, dock == kNavoraBarLinked) << dock;
    }
    EXPECT_FALSE(NavoraSetNavigationBarDock(&rig.engine, 9));
    EXPECT_TRUE(NavoraDetachNavigationBar(&rig.engine));
    EXPECT_EQ(NavoraGetNavigationBarDock(&rig.engine), -1);
    // Updates and paints must still work once the bar is gone, and the camera must be left without
    // a fault.
    Frames(rig, 0.2);
    EXPECT_EQ(rig.CameraFault(), "");
}

// A height of 110 leaves too little room for every button, so some must be reached through the
// menu of the More button.
TEST(HostNavigationBar, ASmallViewOverflowsIntoTheMoreButton) {
    RealEngine rig;
    ASSERT_TRUE(NavoraAttachNavigationBar(&rig.engine, kNavoraBarRight));
    rig.engine.SetViewSize(300, 110);
    // No frame runs between the resize and this call, so the reported items must already reflect
    // the new size.
    const auto items = Items(&rig.engine);
    const NavoraBarItem* more = Find(items, kNavoraBarMore);
    ASSERT_NE(more, nullptr);
    // The More button has to stay on the bar itself, or the overflowed items would be out of
    // reach.
    EXPECT_FALSE(more->overflowed);
    EXPECT_TRUE(Find(items, kNavoraBarStoryboard)->overflowed);
    MenuLog log;
    log.answer = kNavoraBarWheelObject;
    NavoraSetNavigationBarMenuHandler(&rig.engine, &Answer, &log);
    EXPECT_TRUE(NavoraClickNavigationBarItem(&rig.engine, kNavoraBarMore));
    EXPECT_EQ(log.menus, (std::vector<int>{kNavoraBarMenuMore}));
    // A choice from this menu acts like a choice from the fly-out: the wheel becomes the button's
    // face and its kind counts as given.
    EXPECT_NE(Find(Items(&rig.engine), kNavoraBarWheelObject), nullptr);
    EXPECT_TRUE(rig.engine.WasHelmringKindGiven());
}

}  // namespace
}  // namespace Navora
