// The engine's frames: the view size, Update's redraw decisions and the host's frame report,
// and Paint.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/NavoraInstance.h"
#include "support/EngineStandIns.h"

namespace Navora {
namespace {

using testing::EngineRig;
using Sizes = std::vector<std::pair<int, int>>;
using Refreshes = std::vector<std::pair<bool, bool>>;

// Runs single frames through an engine whose renderer, view manager and host view record what they
// are told. Setup sizes the view and runs one frame, so that no redraw is pending when a test
// begins. A test then changes something, calls Update or Paint, and checks whether the widgets
// were drawn, how the renderer was refreshed and what the host was told. Draw counts are compared
// with the number saved in setup, while refreshes and reported frames start again from nothing.
class EngineFrame : public ::testing::Test {
protected:
    // The counters are read and reset only after the settling frame; earlier, its draw and report
    // would be counted in the tests. The recorded view sizes are kept, so they still hold the
    // first 400 x 300.
    void SetUp() override {
        rig.AttachAndSize(400, 300);
        rig.engine->Update(0, false, 0);  // settles the first frame's redraw
        draws = rig.viewManager->draws;
        rig.renderer->refreshes.clear();
        rig.view.endFrames = 0;
    }
    EngineRig rig;
    int draws = 0;
};

TEST_F(EngineFrame, TheCurrentSizeChangesNothingAndRequestsNoRedraw) {
    EXPECT_FALSE(rig.engine->SetViewSize(400, 300));
    EXPECT_EQ(rig.engine->GetRedrawFlags(), 0);
    // The single entry is the one from setup; setting the same size again must not add a second.
    EXPECT_EQ(rig.renderer->viewSizes, (Sizes{{400, 300}}));
    EXPECT_EQ(rig.viewManager->viewSizes, (Sizes{{400, 300}}));
    rig.engine->Update(0, false, 0);
    EXPECT_EQ(rig.viewManager->draws, draws);
}

TEST_F(EngineFrame, ANewSizeReachesRendererAndViewManagerAndRedrawsFully) {
    EXPECT_TRUE(rig.engine->SetViewSize(640, 480));
    EXPECT_EQ(rig.engine->GetRedrawFlags(), kRedrawFull);
    EXPECT_EQ(rig.renderer->viewSizes.back(), std::make_pair(640, 480));
    EXPECT_EQ(rig.viewManager->viewSizes.back(), std::make_pair(640, 480));
    // The last argument is handed on to the host with the end-of-frame report, so the 5 must turn
    // up there.
    rig.engine->Update(0, true, 5);
    EXPECT_EQ(rig.viewManager->draws, draws + 1);
    EXPECT_EQ(rig.renderer->refreshes, (Refreshes{{false, false}}));
    EXPECT_TRUE(rig.view.lastEndFrameFull);
    EXPECT_EQ(rig.view.lastEndFrameHostArg, 5);
    // Update uses up the pending flags; left set, they would make the following frame redraw fully
    // too.
    EXPECT_EQ(rig.engine->GetRedrawFlags(), 0);
}

TEST_F(EngineFrame, NegativeAndHugeSizes) {
    EXPECT_TRUE(rig.engine->SetViewSize(-5, -7));  // counts as 0 x 0
    // Negative values become 0 before the comparison with the current size, so 0 x -1 equals the 0
    // x 0 already set and counts as no change.
    EXPECT_FALSE(rig.engine->SetViewSize(0, -1));
    EXPECT_EQ(rig.renderer->viewSizes.back(), std::make_pair(0, 0));
    EXPECT_TRUE(rig.engine->SetViewSize(INT32_MAX, INT32_MAX));
    rig.engine->OnMouseMove(0, 0);
    // y is flipped against the view height: INT32_MAX - 0 is INT32_MAX, the largest value that
    // still fits.
    EXPECT_EQ(rig.viewManager->moves.back(), std::make_pair(0, INT32_MAX));
    rig.engine->Update(0, false, 0);
    EXPECT_EQ(rig.view.endFrames, 1);
}

TEST_F(EngineFrame, ChangedWidgetsAreDrawnAndRefreshedQuickly) {
    rig.engine->Invalidate();
    rig.engine->Update(0, true, 0);
    EXPECT_EQ(rig.viewManager->draws, draws + 1);
    // Invalidate marks only the widgets, which gives the {true, true} refresh; a full redraw gives
    // {false, false}.
    EXPECT_EQ(rig.renderer->refreshes, (Refreshes{{true, true}}));
    EXPECT_FALSE(rig.view.lastEndFrameFull);
}

TEST_F(EngineFrame, AQuietFrameDrawsNothingButIsReported) {
    const int clears = rig.renderer->clearOverlays;
    rig.engine->Update(0, false, 3);
    EXPECT_EQ(rig.viewManager->draws, draws);
    EXPECT_EQ(rig.renderer->clearOverlays, clears);
    EXPECT_TRUE(rig.renderer->refreshes.empty());
    // The host hears of the frame even when nothing was drawn, and still gets its own argument
    // back.
    EXPECT_EQ(rig.view.endFrames, 1);
    EXPECT_EQ(rig.view.lastEndFrameHostArg, 3);
}

TEST_F(EngineFrame, TheHostsFullRedrawFlag) {
    // Here the full redraw is asked for by the caller's flag, with nothing pending in the engine;
    // the outcome matches that of a size change.
    rig.engine->Update(kRedrawFull, true, 0);
    EXPECT_EQ(rig.viewManager->draws, draws + 1);
    EXPECT_EQ(rig.renderer->refreshes, (Refreshes{{false, false}}));
    EXPECT_TRUE(rig.view.lastEndFrameFull);
}

// A shown window is present, valid, visible and not minimized. Each case below breaks exactly one
// of these, so each condition is tested alone.
struct WindowCase {
    const char* name;
    bool hasWindow, valid, visible, minimized;
};

// Setup from the base fixture runs its frame while the window is still shown; the test body
// changes the window afterwards.
class EngineFrameWindow : public EngineFrame, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EngineFrameWindow, NoFrameWithoutAShownWindow) {
    const WindowCase& c = GetParam();
    rig.view.hasWindow = c.hasWindow;
    rig.view.window.SetValid(c.valid);
    rig.view.window.SetVisible(c.visible);
    rig.view.window.SetMinimized(c.minimized);
    // Drawing is asked for by a widget mark, by a full redraw flag and by Paint, so only the
    // window's state can explain why nothing happens.
    rig.engine->Invalidate();
    rig.engine->Update(kRedrawFull, false, 0);
    rig.engine->Paint();
    EXPECT_EQ(rig.view.endFrames, 0);
    EXPECT_EQ(rig.viewManager->draws, draws);
}

// The lambda turns each case name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Windows, EngineFrameWindow,
                         ::testing::Values(WindowCase{"NoWindow", false, true, true, false},
                                           WindowCase{"Invalid", true, false, true, false},
                                           WindowCase{"Invisible", true, true, false, false},
                                           WindowCase{"Minimized", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFrame, PaintDrawsTheWidgetsUnlessTheCameraIsBeingWritten) {
    const int clears = rig.renderer->clearOverlays;
    rig.engine->Paint();
    EXPECT_EQ(rig.renderer->clearOverlays, clears + 1);
    EXPECT_EQ(rig.viewManager->draws, draws + 1);
    rig.engine->SetSettingHostCamera(true);
    rig.engine->Paint();
    // While the camera is being written, Paint still clears the overlay, making two clears, but
    // skips the widgets, so the draw count stays at one more than before.
    EXPECT_EQ(rig.renderer->clearOverlays, clears + 2);
    EXPECT_EQ(rig.viewManager->draws, draws + 1);
}

TEST_F(EngineFrame, ACameraWriteRedrawsWithoutASecondRefresh) {
    // The binding asks for widgets before every write (Invalidate) and the written frame
    // redraws the whole view, so the widget segment is not refreshed on its own.
    CameraFrame f = rig.engine->GetCameraOperations().GetCameraFrame();
    rig.engine->GetCameraOperations().GetCamera(f);
    // Moves the eye so that the camera written differs from the one just read.
    f.eye.x += 1.0;
    bool settingDuringWrite = false;
    // The flag is set only for the duration of the write, so it has to be sampled from inside the
    // host's callback; by the time SetCamera returns it is off again.
    rig.view.onSetCamera = [&] { settingDuringWrite = rig.engine->IsSettingHostCamera(); };
    rig.engine->GetCameraOperations().SetCamera(f);
    EXPECT_TRUE(settingDuringWrite);
    EXPECT_FALSE(rig.engine->IsSettingHostCamera());
    rig.engine->Update(0, true, 0);
    EXPECT_EQ(rig.viewManager->draws, draws + 1);
    EXPECT_TRUE(rig.renderer->refreshes.empty());
    EXPECT_EQ(rig.view.cameraWrites, 1);
}

// A view update asked for while a host tool holds updates back still makes the frame draw the
// widgets, though the window is not repainted until the updates resume.
TEST_F(EngineFrame, AViewUpdateWhileUpdatesAreSuspendedDrawsTheWidgets) {
    CameraOperationsImpl& binding = rig.engine->GetCameraOperations();
    binding.SetUpdatesSuspended(true);
    // Taken after the suspension and before UpdateView, so a repaint request made by that call
    // would show as a difference.
    const int repaints = rig.view.RedrawRequests();
    binding.UpdateView();
    rig.engine->Update(0, true, 0);
    EXPECT_EQ(rig.viewManager->draws, draws + 1);
    EXPECT_EQ(rig.renderer->refreshes, (Refreshes{{true, true}}));
    EXPECT_EQ(rig.view.RedrawRequests(), repaints);
    // The mark lasts one frame.
    rig.engine->Update(0, true, 0);
    EXPECT_EQ(rig.viewManager->draws, draws + 1);
}

TEST_F(EngineFrame, TheLibraryOwnsTheCursorWhileTheWheelIsOpen) {
    // Without the trigger registry the frame leaves the cursor alone.
    rig.renderer->cursorOwned.clear();
    rig.engine->Update(0, false, 0);
    EXPECT_TRUE(rig.renderer->cursorOwned.empty());
    INavoraTrigger* none = nullptr;
    // The returned trigger is not used; the call is made for the registry, after which frames
    // begin to report who owns the cursor.
    rig.engine->GetTrigger(5, &none);
    rig.engine->ShowHelmring(true, 2);
    rig.engine->Update(0, false, 0);
    rig.engine->ShowHelmring(false, 8);
    rig.engine->Update(0, false, 0);
    // One entry per frame since the registry came: true with the wheel open, false once it is
    // closed. The earlier frame added none.
    EXPECT_EQ(rig.renderer->cursorOwned, (std::vector<bool>{true, false}));
}

TEST_F(EngineFrame, CubeQueriesReachTheCube) {
    rig.cube->onFace = true;
    EXPECT_TRUE(rig.engine->IsFacetorOnFace());
    rig.engine->UpdateFacetorFocus(true);
    EXPECT_EQ(rig.cube->focusUpdates, std::vector<bool>{true});
    int x = 0, y = 0;
    // With no position to give, the call reports failure instead of handing out coordinates.
    EXPECT_FALSE(rig.engine->GetHelmringPosition(&x, &y));
    rig.wheel->hasPosition = true;
    EXPECT_TRUE(rig.engine->GetHelmringPosition(&x, &y));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    // The wheel has a position by now, so it is the null pointer alone that makes this call return
    // false.
    EXPECT_FALSE(rig.engine->GetHelmringPosition(nullptr, &y));
}

}  // namespace
}  // namespace Navora
