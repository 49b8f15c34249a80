/*
 * Exercises BasicWindow, a window whose state is set directly through its methods. The tests cover
 * conversion between client and screen coordinates, the invalidation flag and its counter,
 * delivery of mouse moves to a replaceable handler, and the simple state flags.
 */
#include "platform/system/Window.h"

#include <vector>

#include <gtest/gtest.h>

namespace navora::platform::system {
namespace {

TEST(BasicWindow, RectanglesAndCoordinates) {
    BasicWindow window(640, 480);
    window.SetClientOrigin({100, 50});
    EXPECT_EQ(window.ClientRect(), (WindowRect{0, 0, 640, 480}));
    // The client rectangle keeps its corner at 0, 0, while this one is shifted by the origin: 100
    // + 640 = 740 and 50 + 480 = 530.
    EXPECT_EQ(window.ScreenRect(), (WindowRect{100, 50, 740, 530}));
    EXPECT_EQ(window.ClientToScreen({10, 20}), (WindowPoint{110, 70}));
    // Points outside the client area are not clamped: 90 - 100 gives -10.
    EXPECT_EQ(window.ScreenToClient({90, 40}), (WindowPoint{-10, -10}));

    window.SetClientSize(-3, 7);  // negative sizes count as 0
    EXPECT_EQ(window.ClientRect(), (WindowRect{0, 0, 0, 7}));
}

TEST(BasicWindow, InvalidationIsCountedAndTaken) {
    BasicWindow window;
    EXPECT_FALSE(window.TakeInvalidated());
    window.Invalidate();
    window.Invalidate();
    EXPECT_EQ(window.InvalidateCount(), 2);
    // Taking clears the flag, so two invalidations are answered by one take, while the counter had
    // counted both.
    EXPECT_TRUE(window.TakeInvalidated());
    EXPECT_FALSE(window.TakeInvalidated());
}

TEST(BasicWindow, SentMouseMovesReachTheHandlerAtOnce) {
    BasicWindow window;
    std::vector<WindowPoint> handled;
    window.SendMouseMove({1, 2});  // no handler yet: only counted
    window.SetMouseMoveHandler([&](WindowPoint p) { handled.push_back(p); });
    window.SendMouseMove({3, 4});
    EXPECT_EQ(handled, (std::vector<WindowPoint>{{3, 4}}));
    EXPECT_EQ(window.SentMouseMoveCount(), 2);
    EXPECT_EQ(window.LastSentMouseMove(), (WindowPoint{3, 4}));
}

TEST(BasicWindow, HandlerMayReplaceItselfWhileItRuns) {
    BasicWindow window;
    int first = 0;
    int second = 0;
    window.SetMouseMoveHandler([&](WindowPoint) {
        ++first;
        // The replacement takes effect from the next move, so each handler runs once. The inner
        // lambda refers to the test's own variable, not to the outer closure, and stays usable
        // after that closure is replaced.
        window.SetMouseMoveHandler([&](WindowPoint) { ++second; });
    });
    window.SendMouseMove({0, 0});
    window.SendMouseMove({0, 0});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(BasicWindow, PendingMovesAndState) {
    BasicWindow window;
    EXPECT_FALSE(window.IsMouseMovePending());
    window.SetPendingMouseMoves(2);
    EXPECT_TRUE(window.IsMouseMovePending());
    // A negative count reads as no pending moves.
    window.SetPendingMouseMoves(-1);
    EXPECT_FALSE(window.IsMouseMovePending());

    // A new window is valid, visible and not minimized; each flag is then turned to its opposite.
    EXPECT_TRUE(window.IsValid());
    EXPECT_TRUE(window.IsVisible());
    EXPECT_FALSE(window.IsMinimized());
    window.SetMinimized(true);
    window.SetVisible(false);
    window.SetValid(false);
    EXPECT_TRUE(window.IsMinimized());
    EXPECT_FALSE(window.IsVisible());
    EXPECT_FALSE(window.IsValid());
}

}  // namespace
}  // namespace navora::platform::system
