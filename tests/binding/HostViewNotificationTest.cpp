// What the binding tells the host besides the camera: repaint requests, suspended updates,
// shots, the end of the frame, and the look operation's perspective and mouse move.
#include "core/CameraOperationsImpl.h"

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "support/BindingHarness.h"

namespace Navora {
namespace {

using navora::platform::system::WindowPoint;
using testing::BindingHarness;

// GoogleTest builds a new fixture object for each test, so the counts below are absolute: no
// repaint or busy call of an earlier test is in them.
class HostViewNotification : public ::testing::Test, protected BindingHarness {};

TEST_F(HostViewNotification, UpdateViewInvalidatesTheWindow) {
    binding.UpdateView();
    EXPECT_EQ(view.RedrawRequests(), 1);
    EXPECT_TRUE(binding.WasRedrawRequested());
    // The redraw flag stays up after the request until ClearFrameFlags lowers it.
    binding.ClearFrameFlags();
    EXPECT_FALSE(binding.WasRedrawRequested());
}

// A request without a window to repaint still marks the frame: the engine draws the widgets of
// a frame in which the view was asked to update.
TEST_F(HostViewNotification, UpdateViewWithoutWindowStillMarksTheFrame) {
    view.hasWindow = false;
    binding.UpdateView();
    EXPECT_TRUE(binding.WasRedrawRequested());
    binding.ClearFrameFlags();
    view.hasWindow = true;
    // The second way to have nothing to repaint: the host has a window again, but it is not valid.
    // The count checked at the end covers both calls.
    view.window.SetValid(false);
    binding.UpdateView();
    EXPECT_TRUE(binding.WasRedrawRequested());
    EXPECT_EQ(view.RedrawRequests(), 0);
}

// Unlike a missing window, a missing host leaves even the frame flag down.
TEST_F(HostViewNotification, UpdateViewWithoutHostDoesNothing) {
    binding.SetHost(nullptr);
    binding.UpdateView();
    EXPECT_EQ(view.RedrawRequests(), 0);
    EXPECT_FALSE(binding.WasRedrawRequested());
}

TEST_F(HostViewNotification, SuspendedUpdatesMarkTheFrameAndRepaintOnceWhenResumed) {
    binding.SetUpdatesSuspended(true);
    // Two requests while suspended lead to a single repaint after resuming.
    binding.UpdateView();
    binding.UpdateView();
    EXPECT_EQ(view.RedrawRequests(), 0);
    EXPECT_TRUE(binding.WasRedrawRequested());
    // Cleared so that the flag seen after resuming can only come from the resume itself.
    binding.ClearFrameFlags();

    binding.SetUpdatesSuspended(true);  // unchanged: nothing
    EXPECT_FALSE(binding.WasRedrawRequested());
    binding.SetUpdatesSuspended(false);
    EXPECT_EQ(view.RedrawRequests(), 1);
    EXPECT_TRUE(binding.WasRedrawRequested());

    binding.SetUpdatesSuspended(false);  // unchanged: no second repaint
    EXPECT_EQ(view.RedrawRequests(), 1);
}

TEST_F(HostViewNotification, ShotsMakeTheHostBusy) {
    ASSERT_TRUE(StartEndlessShot());
    EXPECT_TRUE(binding.IsShotRunning());
    // busyCalls holds the argument of each busy call in order, so the comparison checks the
    // sequence as well as the count.
    EXPECT_EQ(view.busyCalls, (std::vector<bool>{true}));

    // A new shot ends the running one first.
    ASSERT_TRUE(StartEndlessShot());
    EXPECT_EQ(view.busyCalls, (std::vector<bool>{true, false, true}));

    binding.StopShot();
    EXPECT_FALSE(binding.IsShotRunning());
    EXPECT_EQ(view.busyCalls, (std::vector<bool>{true, false, true, false}));
}

// The running state is kept in the binding and does not need a host to hear of it; the shot
// argument may be null here too.
TEST_F(HostViewNotification, ShotWithoutHostStillCounts) {
    binding.SetHost(nullptr);
    binding.OnShotStarted(nullptr);
    EXPECT_TRUE(binding.IsShotRunning());
    binding.OnShotEnded(nullptr);
    EXPECT_FALSE(binding.IsShotRunning());
    EXPECT_TRUE(view.busyCalls.empty());
}

TEST_F(HostViewNotification, EndFrameReachesTheHost) {
    // Both arguments must arrive unchanged; 42 only has to be recognisable.
    binding.EndFrame(true, 42);
    EXPECT_EQ(view.endFrames, 1);
    EXPECT_TRUE(view.lastEndFrameFull);
    EXPECT_EQ(view.lastEndFrameHostArg, 42);
    binding.SetHost(nullptr);
    binding.EndFrame(false, 1);
    EXPECT_EQ(view.endFrames, 1);
}

TEST_F(HostViewNotification, HostFlagsAreKept) {
    EXPECT_FALSE(binding.GetBindingFlag());
    binding.SetBindingFlag(true);
    EXPECT_TRUE(binding.GetBindingFlag());
    // Raised by hand here, outside a camera write, to show that the setter alone is enough.
    binding.SetSettingHostCamera(true);
    EXPECT_TRUE(binding.IsSettingHostCamera());
}

// ---- ForcePerspectiveForLook ----

struct LookCase {
    const char* name;
    bool lookRunning;
    bool orthographic;  // the host camera before
    bool hasWindow;
    // Mouse moves already waiting in the window; one waiting move is enough to keep another from
    // being sent.
    int pendingMoves;
    int writes;      // expected camera writes
    int mouseMoves;  // expected mouse moves sent
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in
// failures, instead of the bytes of the struct.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

// A running look is needed for both effects, which are otherwise independent: the write depends on
// the projection, the move on having a window and no waiting move. In the third row an
// orthographic camera and one waiting move give 1 write and 0 moves.
const LookCase kLookCases[] = {
    {"OrthographicMadePerspectiveAndMoved", true, true, true, 0, 1, 1},
    {"PerspectiveOnlyMoved", true, false, true, 0, 0, 1},
    {"UserMoveWaitingNotDoubled", true, true, true, 1, 1, 0},
    {"NoWindowOnlyPerspective", true, true, false, 0, 1, 0},
    {"NoLookNothing", false, true, true, 0, 0, 0},
};

class ForcePerspectiveForLook : public ::testing::TestWithParam<LookCase>,
                                protected BindingHarness {};

TEST_P(ForcePerspectiveForLook, WritesAndMoves) {
    const LookCase& c = GetParam();
    view.camera.setProjection(c.orthographic ? kQ3DOrthographic : kQ3DPerspective);
    view.hasWindow = c.hasWindow;
    view.window.SetPendingMouseMoves(c.pendingMoves);
    view.window.SetCursorPosition({-5, 10});  // left of the client area: passed as it is
    std::vector<WindowPoint> handled;
    view.window.SetMouseMoveHandler([&](WindowPoint p) { handled.push_back(p); });
    bool settingDuringWrite = false;
    // Sampled inside the write, because the flag is already down again when
    // ForcePerspectiveForLook returns.
    view.onSetCamera = [&] { settingDuringWrite = binding.IsSettingHostCamera(); };
    if (c.lookRunning) {
        BeginStillOperation(kLookOperation);
    }
    // Copied after the operation has begun, so that the comparison below shows only what
    // ForcePerspectiveForLook changed.
    const Q3DCamera before = view.camera;

    binding.ForcePerspectiveForLook();

    EXPECT_EQ(view.cameraWrites, c.writes);
    if (c.writes > 0) {
        EXPECT_TRUE(settingDuringWrite);
        EXPECT_FALSE(binding.IsSettingHostCamera());
        Q3DCamera expected = before;
        expected.setProjection(kQ3DPerspective);
        EXPECT_EQ(view.camera, expected);  // only the projection changed
    }
    // ASSERT rather than EXPECT: handled[0] is read below and must exist.
    ASSERT_EQ(handled.size(), static_cast<size_t>(c.mouseMoves));
    if (c.mouseMoves > 0) {
        EXPECT_EQ(handled[0], (WindowPoint{-5, 10}));
    }
}

INSTANTIATE_TEST_SUITE_P(Binding, ForcePerspectiveForLook, ::testing::ValuesIn(kLookCases),
                         testing::CaseName());

TEST_F(HostViewNotification, ForcePerspectiveForLookWithoutHostDoesNothing) {
    BeginStillOperation(kLookOperation);
    // The operation is begun while the host is still attached, and reads up to that point are left
    // out by comparing with this count rather than with zero.
    const int readsBefore = view.cameraReads;
    binding.SetHost(nullptr);
    binding.ForcePerspectiveForLook();
    EXPECT_EQ(view.cameraReads, readsBefore);
    EXPECT_EQ(view.window.SentMouseMoveCount(), 0);
}

}  // namespace
}  // namespace Navora
