// The viewer's tools: names, keys, the field kept to the window's aspect, and the host
// behaviour of the middle button and the wheel on a session with an engine.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>
#include <string>

#include "navora/NavoraTools.h"
#include "platform/system/Clock.h"
#include "platform/system/TimerService.h"
#include "platform/system/Window.h"
#include "platform/system/CursorSink.h"
#include "viewer/CursorWrap.h"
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
    } table[] = {{"orbit", 'O', kToolOrbit},       {"pan", 'P', kToolPan},           {"zoom", 'Z', kToolZoom},
                 {"window", 'W', kToolWindow},     {"look", 'K', kNavoraToolLook},   {"lookmove", 'M', kNavoraToolLookMove},
                 {"lookat", 'A', kNavoraToolLookAt}, {"walk", 'G', kNavoraToolWalk}, {"height", 'U', kNavoraToolHeight},
                 {"roll", 'R', kNavoraToolRoll}};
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

// --- the pointer wrapped round the view during a walk ---------------------------------------

struct WrapCase {
    const char* name;
    int x, y;            // the pointer
    bool warp;           // moved to (warpX, warpY)
    int warpX, warpY;
    int reportX, reportY;  // what the engine gets: the pointer plus whole view sizes
};

class CursorWrapSteps : public ::testing::TestWithParam<WrapCase> {};

// 320 x 240 with a margin of 30: a pointer within 30 pixels of an edge jumps 320 - 60 = 260
// (240 - 60 = 180) pixels to the far side and is reported a whole view size beyond it.
TEST_P(CursorWrapSteps, FromTheViewCentre) {
    const WrapCase& c = GetParam();
    CursorWrap wrap;
    wrap.Begin(320, 240, 30);
    const CursorWrap::Step step = wrap.Move(c.x, c.y);
    EXPECT_EQ(step.warp, c.warp);
    if (c.warp) {
        EXPECT_EQ(step.warpX, c.warpX);
        EXPECT_EQ(step.warpY, c.warpY);
    }
    EXPECT_EQ(step.reportX, c.reportX);
    EXPECT_EQ(step.reportY, c.reportY);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CursorWrapSteps,
    ::testing::Values(WrapCase{"Inside", 160, 120, false, 0, 0, 160, 120},
                      WrapCase{"OnTheLeftLine", 30, 120, false, 0, 0, 30, 120},
                      WrapCase{"PastTheLeftLine", 29, 120, true, 289, 120, 289 - 320, 120},
                      WrapCase{"PastTheRightLine", 290, 120, true, 30, 120, 30 + 320, 120},
                      WrapCase{"OnTheRightLine", 289, 120, false, 0, 0, 289, 120},
                      WrapCase{"PastTheTop", 160, 5, true, 160, 185, 160, 185 - 240},
                      WrapCase{"PastTheBottom", 160, 239, true, 160, 59, 160, 59 + 240},
                      WrapCase{"PastACorner", 0, 0, true, 260, 180, 260 - 320, 180 - 240},
                      WrapCase{"FarOutside", -500, 120, true, -240, 120, -240 - 320, 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CursorWrap, TurnsAddUpAndEndStopsCounting) {
    CursorWrap wrap;
    EXPECT_EQ(wrap.Move(5, 5).reportX, 5);  // inactive: as it is, no warp
    EXPECT_FALSE(wrap.Move(5, 5).warp);
    wrap.Begin(320, 240, 30);
    // Twice round to the left: the second warp starts from where the first one landed.
    CursorWrap::Step step = wrap.Move(20, 120);
    step = wrap.Move(step.warpX - 270, 120);  // 280 - 270 = 10
    EXPECT_TRUE(step.warp);
    EXPECT_EQ(wrap.TurnsX(), -2);
    EXPECT_EQ(step.reportX, 10 + 260 - 2 * 320);
    EXPECT_EQ(wrap.ReportX(100), 100 - 640);
    wrap.End();
    EXPECT_EQ(wrap.ReportX(100), 100);
    // A view too small to wrap in (not more than four margins a side) is never warped.
    wrap.Begin(100, 100, 30);
    EXPECT_FALSE(wrap.Move(0, 0).warp);
    EXPECT_EQ(wrap.Move(0, 0).reportX, 0);
}

// The system pointer as the engine and the session move it.
class RecordingCursors final : public navora::platform::system::CursorSink {
public:
    void SetCursorImage(const navora::platform::system::CursorPicture&) override {}
    void SetArrowCursor() override {}
    void HideCursor() override {}
    bool GetCursorPosition(navora::platform::system::WindowPoint& screen) const override {
        screen = position;
        return true;
    }
    bool SetCursorPosition(navora::platform::system::WindowPoint screen) override {
        position = screen;
        moves.push_back({screen.x, screen.y});
        return true;
    }
    const navora::platform::system::Window* WindowAtCursor() const override { return nullptr; }

    navora::platform::system::WindowPoint position;
    std::vector<std::pair<int, int>> moves;
};

class SessionWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ChooseResources("/proc/self/exe", "en-US"); }

    void SetUp() override {
        ASSERT_TRUE(session.Start(SampleScene(), "sample"));
        session.Frame();
        ASSERT_TRUE(session.SelectTool("walk"));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(16);
            session.Frame();
        }
    }
    // The horizontal viewing direction of the host camera.
    std::pair<double, double> Heading() {
        float eye[3], target[3];
        session.Host().Camera().getPosition(eye);
        session.Host().Camera().getTarget(target);
        const double x = target[0] - eye[0], z = target[2] - eye[2];
        const double n = std::hypot(x, z);
        return {x / n, z / n};
    }
    // The sense of the turn from `before` to now about +y: positive counter-clockwise from above.
    double TurnFrom(std::pair<double, double> before) {
        const auto now = Heading();
        return before.second * now.first - before.first * now.second;
    }

    navora::platform::system::ManualClock clock{1000};
    navora::platform::system::ScopedClock useClock{clock};
    navora::platform::system::TimerService timers;
    navora::platform::system::ScopedTimerService useTimers{timers};
    BasicWindow window{320, 240};
    RecordingCursors cursors;
    Session session{window, &cursors};
};

// The press puts the pointer on the walk centre, half across and a fifth of the height up from
// the bottom: window (160, 240 - 48) through the sink. A pointer past the left wrap line
// jumps to the right side, and the walk goes on turning the way it turned on the left
// (reported a view width further left) instead of turning back as a pointer on the right would.
TEST_F(SessionWalk, ThePointerWrapsAndTheWalkKeepsTurningTheSameWay) {
    // Where a pointer at window x 60, left of the centre, turns the view: one sense.
    session.Button(MouseButton::kLeft, true, 160, 192);
    ASSERT_FALSE(cursors.moves.empty());
    EXPECT_EQ(cursors.moves.back(), (std::pair<int, int>{160, 192}));
    ASSERT_TRUE(session.Wrap().Active());
    auto before = Heading();
    session.MouseMove(60, 192);
    Frames(10);
    const double left = TurnFrom(before);
    ASSERT_NE(left, 0.0);
    // On the right of the centre the other way round.
    before = Heading();
    session.MouseMove(260, 192);
    Frames(10);
    EXPECT_LT(TurnFrom(before) * left, 0.0);
    // Back to the left and past the wrap line: the pointer jumps to x 20 + 260 = 280, on the
    // right, and the view keeps turning left.
    session.MouseMove(60, 192);
    Frames(2);
    const size_t warpsBefore = cursors.moves.size();
    session.MouseMove(20, 192);
    ASSERT_EQ(cursors.moves.size(), warpsBefore + 1);
    EXPECT_EQ(cursors.moves.back(), (std::pair<int, int>{280, 192}));
    EXPECT_EQ(session.Wrap().TurnsX(), -1);
    before = Heading();
    Frames(10);
    EXPECT_GT(TurnFrom(before) * left, 0.0);
    session.MouseMove(270, 192);  // the pointer moves on from where it landed
    before = Heading();
    Frames(10);
    EXPECT_GT(TurnFrom(before) * left, 0.0);
    session.Button(MouseButton::kLeft, false, 270, 192);
    EXPECT_FALSE(session.Wrap().Active());
    EXPECT_EQ(NavoraGetToolState(session.Engine(), kToolWalk) & kNavoraToolEngaged, 0);
}

// Without a walk nothing wraps: an orbit drag to the edge stays at the edge.
TEST_F(SessionWalk, OtherToolsDoNotWrap) {
    ASSERT_TRUE(session.SelectTool("orbit"));
    session.Button(MouseButton::kLeft, true, 160, 120);
    session.MouseMove(2, 120);
    EXPECT_FALSE(session.Wrap().Active());
    session.Button(MouseButton::kLeft, false, 2, 120);
    for (const auto& move : cursors.moves) EXPECT_NE(move.first, 2 + 260);
}

}  // namespace
}  // namespace navora::viewer
