// The viewer's tools: names, keys, the field kept to the window's aspect, and the host
// behaviour of the middle button and the wheel on a session with an engine.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "navora/NavoraTools.h"
#include "platform/system/Clock.h"
#include "platform/system/TimerService.h"
#include "platform/system/Window.h"
#include "viewer/Keys.h"
#include "viewer/Navigation.h"
#include "viewer/Model.h"
#include "viewer/Session.h"

namespace navora::viewer {
namespace {

using navora::platform::system::BasicWindow;

TEST(ToolNames, NamesAndKeysGiveTheRegisteredIds) {
    const struct {
        const char* name;
        int key;
        int id;
    } table[] = {{"orbit", 'O', kToolOrbit}, {"pan", 'P', kToolPan}, {"zoom", 'Z', kToolZoom}, {"window", 'W', kToolWindow}};
    for (const auto& row : table) {
        EXPECT_EQ(ToolIdForName(row.name), row.id) << row.name;
        EXPECT_EQ(Navigation::ToolIdForKey(row.key), row.id) << row.name;
    }
    EXPECT_EQ(ToolIdForName("none"), kToolNone);
    EXPECT_EQ(ToolIdForName("Orbit"), -1);  // names are lower case
    EXPECT_EQ(ToolIdForName("wheel"), -1);  // the wheel's own tool is not chosen by name
    EXPECT_EQ(Navigation::ToolIdForKey('Q'), -1);
}

TEST(FieldToWindow, TheSmallerSideStaysAndTheAspectFollowsTheWindow) {
    BasicWindow window(960, 640);
    ViewerHost host(window);
    Q3DCamera c;
    c.setField(9, 9);
    host.SetCamera(&c);
    host.SetHomeCamera(&c);
    // 9 on the smaller side; the other side 9 * 960 / 640 = 13.5, then 9 * 960 / 640 upright,
    // then square again: nothing drifts over the resizes.
    const struct {
        int width, height;
        float fieldWidth, fieldHeight;
    } steps[] = {{960, 640, 13.5f, 9.0f}, {640, 960, 9.0f, 13.5f}, {500, 500, 9.0f, 9.0f}, {0, 10, 9.0f, 9.0f}};
    for (const auto& s : steps) {
        host.MatchFieldToWindow(s.width, s.height);
        float field[2], home[2];
        host.Camera().getField(field);
        Q3DCamera h;
        host.GetHomeCamera(&h);
        h.getField(home);
        EXPECT_FLOAT_EQ(field[0], s.fieldWidth) << s.width << "x" << s.height;
        EXPECT_FLOAT_EQ(field[1], s.fieldHeight) << s.width << "x" << s.height;
        EXPECT_FLOAT_EQ(home[0], s.fieldWidth);
        EXPECT_FLOAT_EQ(home[1], s.fieldHeight);
    }
}

class SessionTools : public ::testing::Test {
protected:
    // The resource modules beside this test program, as the viewer finds its own.
    static void SetUpTestSuite() { ChooseResources("/proc/self/exe", "en-US"); }

    void SetUp() override {
        ASSERT_TRUE(session.Start(SampleScene(), "sample"));
        session.Frame();
        ASSERT_NE(session.Engine(), nullptr);
    }

    bool Engaged(int toolId) { return (NavoraGetToolState(session.Engine(), toolId) & kNavoraToolEngaged) != 0; }

    navora::platform::system::ManualClock clock{1000};
    navora::platform::system::ScopedClock useClock{clock};
    navora::platform::system::TimerService timers;
    navora::platform::system::ScopedTimerService useTimers{timers};
    BasicWindow window{320, 240};
    Session session{window};
};

TEST_F(SessionTools, StartsWithOrbitAndKeysSelect) {
    EXPECT_EQ(session.Tools().Selected(), kToolOrbit);
    session.Key('P', true, false);
    session.Key('P', false, false);
    EXPECT_EQ(session.Tools().Selected(), kToolPan);
    session.Key('W', true, true);  // a repeat selects nothing
    EXPECT_EQ(session.Tools().Selected(), kToolPan);
    EXPECT_TRUE(session.SelectTool("none"));
    EXPECT_EQ(session.Tools().Selected(), kToolNone);
    EXPECT_FALSE(session.SelectTool("hammer"));
}

TEST_F(SessionTools, MiddleDragPansShiftMiddleOrbitsAndThePreviousToolReturns) {
    ASSERT_TRUE(session.SelectTool("window"));
    session.Button(MouseButton::kMiddle, true, 100, 100);
    EXPECT_EQ(session.Tools().Selected(), kToolPan);
    EXPECT_TRUE(Engaged(kToolPan));
    EXPECT_FALSE(session.SelectTool("zoom"));  // not during the drag
    session.Button(MouseButton::kMiddle, false, 120, 100);
    EXPECT_EQ(session.Tools().Selected(), kToolWindow);

    session.Key(kVkShift, true, false);
    session.Button(MouseButton::kMiddle, true, 100, 100);
    EXPECT_EQ(session.Tools().Selected(), kToolOrbit);
    session.Button(MouseButton::kMiddle, false, 120, 100);
    session.Key(kVkShift, false, false);
    EXPECT_EQ(session.Tools().Selected(), kToolWindow);
    EXPECT_FALSE(Engaged(kToolOrbit));
}

TEST_F(SessionTools, TheWheelZoomGivesWayToThePreviousToolAfterItsPause) {
    ASSERT_TRUE(session.SelectTool("pan"));
    session.MouseMove(160, 120);
    session.Wheel(1.0f);
    EXPECT_EQ(session.Tools().Selected(), kToolWheelZoom);
    EXPECT_TRUE(Engaged(kToolWheelZoom));
    session.Wheel(0.0f);  // no delta and not a number: nothing
    session.Wheel(std::numeric_limits<float>::quiet_NaN());
    // Frames 16 ms apart: the zoom ends in the first frame half a second after the notch.
    int frames = 0;
    while (session.Tools().Selected() == kToolWheelZoom && frames < 100) {
        clock.Advance(16);
        session.Frame();
        ++frames;
    }
    EXPECT_EQ(session.Tools().Selected(), kToolPan);
    EXPECT_EQ(frames, 32);  // 31 frames make 0.496 s, the 32nd 0.512 s
    EXPECT_FALSE(Engaged(kToolWheelZoom));
}

}  // namespace
}  // namespace navora::viewer
