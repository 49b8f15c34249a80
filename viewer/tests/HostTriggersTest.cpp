// The viewer as a host of the engine's four host tools: N steps through them, a chosen one
// takes the left button from the selected tool, Escape cancels its drag, and the script's
// trigger and history commands.
#include <gtest/gtest.h>

#include <cmath>

#include "navora/NavoraTools.h"
#include "platform/system/Clock.h"
#include "platform/system/TimerService.h"
#include "platform/system/Window.h"
#include "viewer/HostTriggers.h"
#include "viewer/Keys.h"
#include "viewer/Model.h"
#include "viewer/Script.h"
#include "viewer/Session.h"

namespace navora::viewer {
namespace {

// The fixture runs a session on the sample scene and drives it as a user would, through keys,
// buttons and mouse moves. Frames moves the manual clock on and draws, so transitions advance
// without real waiting. Results are read back from the chosen trigger, the orbit tool's state bits
// and the camera's eye. The parsing test needs no session and stands outside the fixture.
class SessionTriggers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ChooseResources("/proc/self/exe", "en-US"); }
    // A fatal failure here makes gtest skip the test body, so the tests can use the engine without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(session.Start(SampleScene(), "sample"));
        session.Frame();
        ASSERT_NE(session.Engine(), nullptr);
    }
    // The clock moves before each frame, so that frame sees the new time; Frames(40) adds 40 * 16
    // = 640.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(16);
            session.Frame();
        }
    }
    void Tap(int key) {
        session.Key(key, true, false);
        session.Key(key, false, false);
    }
    std::array<float, 3> Eye() {
        float v[3];
        session.Host().Camera().getPosition(v);
        return {v[0], v[1], v[2]};
    }

    // Members are built in this order and destroyed in reverse. The session comes last because it
    // holds on to the window and runs under the clock and timers installed above it.
    navora::platform::system::ManualClock clock{1000};
    navora::platform::system::ScopedClock useClock{clock};
    navora::platform::system::TimerService timers;
    navora::platform::system::ScopedTimerService useTimers{timers};
    navora::platform::system::BasicWindow window{320, 240};
    Session session{window};
};

TEST_F(SessionTriggers, TheModeKeyStepsThroughTheFourAndBackToNone) {
    EXPECT_EQ(session.Triggers().Current(), kHostTriggerNone);
    const int order[] = {kHostTriggerPan, kHostTriggerOrbit, kHostTriggerZoom, kHostTriggerTurntable, kHostTriggerNone};
    for (int expected : order) {
        Tap(kHostTriggerKey);
        EXPECT_EQ(session.Triggers().Current(), expected);
    }
}

TEST_F(SessionTriggers, AChosenTriggerTakesTheLeftButtonFromTheSelectedTool) {
    ASSERT_TRUE(session.ChooseTrigger("turntable"));
    Frames(40);  // the levelling transition
    const auto before = Eye();
    session.Button(MouseButton::kLeft, true, 160, 120);
    EXPECT_EQ(NavoraGetToolState(session.Engine(), kNavoraToolOrbit) & kNavoraToolEngaged, 0)
        << "the selected orbit tool never saw the press";
    // Eight moves of 10 pixels with a frame after each, so the drag runs over several frames.
    for (int x = 170; x <= 240; x += 10) {
        session.MouseMove(x, 120);
        Frames(1);
    }
    session.Button(MouseButton::kLeft, false, 240, 120);
    const auto after = Eye();
    // A turn about the vertical through the target: the eye's height stays.
    EXPECT_NEAR(after[1], before[1], 1e-3);
    // The height check alone would also pass if the camera never moved, so the eye must have
    // travelled horizontally too.
    EXPECT_GT(std::hypot(after[0] - before[0], after[2] - before[2]), 0.1);

    ASSERT_TRUE(session.ChooseTrigger("none"));
    session.Button(MouseButton::kLeft, true, 160, 120);
    EXPECT_NE(NavoraGetToolState(session.Engine(), kNavoraToolOrbit) & kNavoraToolEngaged, 0)
        << "with none chosen the selected tool has the button again";
    session.Button(MouseButton::kLeft, false, 160, 120);
}

// The left button is never released here, so only Escape can have ended the drag. The last refusal
// is for the unknown name, since zoom was accepted just before it.
TEST_F(SessionTriggers, EscapeCancelsTheDragAndNoOtherTriggerIsChosenDuringIt) {
    ASSERT_TRUE(session.ChooseTrigger("pan"));
    session.Button(MouseButton::kLeft, true, 100, 100);
    session.MouseMove(130, 100);
    Frames(2);
    EXPECT_FALSE(session.ChooseTrigger("zoom")) << "not while the pan's drag runs";
    session.Key(kVkEscape, true, false);
    session.Key(kVkEscape, false, false);
    EXPECT_TRUE(session.ChooseTrigger("zoom")) << "the cancel ended the drag";
    EXPECT_FALSE(session.ChooseTrigger("spin"));
}

TEST(ScriptTriggerAndHistory, ParseTheirWordsAndRefuseOthers) {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(ParseScript("trigger orbit\ntrigger none\nhistory back\nhistory count\nhistory scrub -40\n", commands, error))
        << error.message;
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].kind, CommandKind::kTrigger);
    EXPECT_EQ(commands[0].name, "orbit");
    EXPECT_EQ(commands[1].name, "none");
    EXPECT_EQ(commands[2].kind, CommandKind::kHistory);
    EXPECT_EQ(commands[2].name, "back");
    EXPECT_EQ(commands[3].name, "count");
    EXPECT_EQ(commands[4].name, "scrub");
    EXPECT_EQ(commands[4].numbers, std::vector<double>{-40.0});
    for (const char* bad : {"trigger spin", "trigger", "history forward", "history back 2", "history scrub",
                            "history scrub 1.5", "history scrub 10 20", "history scrub 2000000"}) {
        EXPECT_FALSE(ParseScript(bad, commands, error)) << bad;
        EXPECT_EQ(error.line, 1) << bad;
    }
}

// Neither the direct call nor the key may start a transition; 40 frames would let one show, and
// the eye must match exactly.
TEST_F(SessionTriggers, HistoryBackWithoutEarlierViewsDoesNothing) {
    const auto before = Eye();
    EXPECT_FALSE(session.HistoryBack());
    Tap('B');
    Frames(40);
    const auto after = Eye();
    EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace navora::viewer
