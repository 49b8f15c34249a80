// The engine with its own wheel widget: created closed and inert by Attach, shown, closed and
// placed through ShowHelmring and GetHelmringPosition, its settings through the engine, and
// Shift reaching it through the view manager.
#include <gtest/gtest.h>

#include "engine/HelmringWidget.h"
#include "engine/NavoraInstance.h"
#include "navora/NavoraPlatform.h"
#include "platform/scene/Database.h"
#include "support/RecordingCursorSink.h"
#include "support/TestHostView.h"
#include "wheel/Helmring.h"

namespace Navora::testing {
namespace {

// The shipped parts over an in-memory scene and a recording system cursor; the view's client
// area is 400 x 300 at (100, 50) on the screen.
class EngineHelmring : public ::testing::Test {
protected:
    EngineHelmring() {
        db.CloseSegment();
        view.window.SetClientSize(400, 300);
        view.window.SetClientOrigin(navora::platform::system::WindowPoint{100, 50});
        NavoraSetEnginePlatform(&engine, &db, &cursors);
        engine.Attach(&view, 0, viewKey, nullptr);
        engine.SetViewSize(400, 300);
    }
    ~EngineHelmring() override { engine.Detach(); }

    HelmringWidget* Widget() { return dynamic_cast<HelmringWidget*>(engine.GetHelmringWidget()); }

    navora::platform::scene::Database db;
    navora::platform::scene::Key viewKey = db.OpenSegment("/view");
    RecordingCursorSink cursors;
    TestHostView view;
    NavoraInstance engine;
};

TEST_F(EngineHelmring, AttachMakesTheWidgetClosedAndInactive) {
    ASSERT_NE(Widget(), nullptr);
    EXPECT_FALSE(Widget()->IsActivated());
    int kind = -1;
    ASSERT_TRUE(engine.GetHelmringKind(&kind));
    EXPECT_EQ(kind, kHelmringClosed);
    int x = -1, y = -1;
    EXPECT_FALSE(engine.GetHelmringPosition(&x, &y));
}

TEST_F(EngineHelmring, ShowOpensAKindWhosePositionIsTheMenuCentre) {
    engine.ShowHelmring(true, 2);
    ASSERT_TRUE(Widget()->IsActivated());
    int kind = -1;
    ASSERT_TRUE(engine.GetHelmringKind(&kind));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(view.helmringKindChanges, 1);
    Widget()->MoveTo(Point2(100.5, 80.2));
    int x = -1, y = -1;
    ASSERT_TRUE(engine.GetHelmringPosition(&x, &y));
    EXPECT_EQ(x, 101);
    EXPECT_EQ(y, 80);

    engine.ShowHelmring(false, 2);
    ASSERT_TRUE(engine.GetHelmringKind(&kind));
    EXPECT_EQ(kind, kHelmringClosed);
    EXPECT_EQ(view.helmringCloses, 1);
    EXPECT_TRUE(engine.IsHelmringHidden());
    EXPECT_FALSE(engine.GetHelmringPosition(&x, &y));
}

TEST_F(EngineHelmring, SettingsGoThroughTheWidgetAndComeBack) {
    CHelmringParams in;
    in.bigWheelSize = 2;
    in.miniWheelSize = 3;
    in.bigWheelScale = 0;
    in.factorTenths = 35;
    in.keepSceneUpright = false;
    in.flyConstrainPitch = false;
    engine.SetHelmringParams(in);
    EXPECT_EQ(Widget()->GetParameters().bigSize, 256);
    EXPECT_EQ(Widget()->GetParameters().miniSize, 256);
    EXPECT_EQ(Widget()->GetParameters().bigOpacity, 0.5);
    EXPECT_FALSE(Widget()->GetParameters().keepSceneUpright);
    // Changed behind the engine's back: the read-back is the wheel's, not the kept record.
    Widget()->GetParameters().walkSpeed = 4.2;
    CHelmringParams out;
    engine.GetHelmringParams(out);
    EXPECT_EQ(out.bigWheelSize, 2);
    EXPECT_EQ(out.miniWheelSize, 3);
    EXPECT_EQ(out.bigWheelScale, 0);
    EXPECT_EQ(out.factorTenths, 42);
    EXPECT_FALSE(out.keepSceneUpright);
    EXPECT_FALSE(out.flyConstrainPitch);
}

// Shift reaches the wheel through the view manager's chain: released while the up/down
// operation runs, it puts the system cursor back where it was when Shift went down.
TEST_F(EngineHelmring, ShiftReleasedDuringUpDownPutsTheCursorBack) {
    engine.ShowHelmring(true, 2);
    cursors.position = {150, 250};
    engine.OnKeyDown(16, 0, 0);
    ASSERT_TRUE(engine.GetCameraOperations().BeginOperation(kHeightOperation, 50, 100));
    cursors.position = {180, 200};
    cursors.calls.clear();
    engine.OnKeyUp(16, 0, 0);
    EXPECT_EQ(cursors.calls, (std::vector<std::string>{"move 150,250"}));
}

TEST_F(EngineHelmring, AnInactiveWheelLeavesTheCursorAlone) {
    cursors.position = {150, 250};
    engine.OnKeyDown(16, 0, 0);
    ASSERT_TRUE(engine.GetCameraOperations().BeginOperation(kHeightOperation, 50, 100));
    cursors.calls.clear();
    engine.OnKeyUp(16, 0, 0);
    EXPECT_TRUE(cursors.calls.empty());
}

}  // namespace
}  // namespace Navora::testing
