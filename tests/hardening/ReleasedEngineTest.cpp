// A host that keeps using an engine after its last Release: the object is still there, detached
// for good. A further Release does nothing, Attach refuses, and no call reaches the host's view
// again (no camera read or written, no frame, no redraw). Before, the second Release freed the
// object a second time; the sanitizer build catches any access to freed memory here.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/NavoraInstance.h"
#include "navora/NavoraCube.h"
#include "navora/NavoraPlatform.h"
#include "navora/NavoraTools.h"
#include "platform/scene/Database.h"
#include "platform/system/Clock.h"
#include "support/EngineCallStream.h"
#include "support/TestHostUi.h"
#include "support/TestHostView.h"

namespace Navora {
namespace {

// One group of calls made on an engine that has already had its last Release. A row checks only
// return values and outputs; whether the host's view was touched is judged by the test body from
// the view's counters.
struct ReleasedCall {
    const char* name;
    std::function<void(INavoraEngine&)> call;
};

const ReleasedCall kReleasedCalls[] = {
    {"Release", [](INavoraEngine& e) { e.Release(); }},
    {"Detach", [](INavoraEngine& e) { e.Detach(); }},
    {"Mouse",
     [](INavoraEngine& e) {
         EXPECT_FALSE(e.OnMouseMove(10, 10));
         EXPECT_FALSE(e.OnLButtonDown(10, 10));
         EXPECT_FALSE(e.OnLButtonUp(10, 10));
         EXPECT_FALSE(e.OnRButtonDown(10, 10));
         EXPECT_FALSE(e.OnRButtonUp(10, 10));
         // The wheel call belongs to the adapter interface. The cast is to a reference, so an
         // engine without that interface throws std::bad_cast and fails the test.
         dynamic_cast<INavoraEngineAdapter&>(e).OnMouseWheel(1.0f);
     }},
    {"Keys",
     [](INavoraEngine& e) {
         (void)e.OnKeyDown(38, 0, 0);
         (void)e.OnKeyUp(38, 0, 0);
     }},
    {"Frames",
     [](INavoraEngine& e) {
         e.Update(0, false, 0);
         e.Paint();
         e.Invalidate();
         e.Invalidate2();
     }},
    {"SizeAndScene",
     [](INavoraEngine& e) {
         (void)e.SetViewSize(400, 300);
         e.OnSceneChanged();
     }},
    {"CameraMoves",
     [](INavoraEngine& e) {
         // None of these calls is checked here. A camera move that got through would show in the
         // read and write counts compared by the test body.
         const float p[3] = {1.0f, 2.0f, 3.0f};
         e.LookAtPoint(p);
         e.SetPivotPoint(p);
         e.ZoomStep(true);
         e.LevelView();
         e.StoreHomeView();
         e.TakeAxesFromView();
         e.ResetAxes();
         dynamic_cast<INavoraEngineAdapter&>(e).FitView();
     }},
    {"Widgets",
     [](INavoraEngine& e) {
         e.CreateFacetor();
         e.ShowHelmring(true, 1);
         // Starts as null, so the check fails only if the released engine hands out a trigger.
         INavoraTrigger* trigger = nullptr;
         e.GetTrigger(0, &trigger);
         EXPECT_EQ(trigger, nullptr);
     }},
    {"History",
     [](INavoraEngine& e) {
         e.SaveRewindHistory();
         e.RestoreRewindHistory();
         e.BeginRewindChange();
         e.EndRewindChange();
     }},
    {"ExportedFunctions",
     [](INavoraEngine& e) {
         // Registration is refused although the same engine had its tools registered before the
         // release.
         EXPECT_FALSE(NavoraRegisterTools(&e));
         EXPECT_FALSE(NavoraSelectTool(&e, kNavoraToolOrbit));
         EXPECT_FALSE(NavoraToolMouseWheel(&e, 10, 10, 120));
         NavoraCubeState state;
         EXPECT_FALSE(NavoraGetCubeState(&e, &state));
         int x = 0, y = 0;
         EXPECT_FALSE(NavoraFindCubeRegion(&e, 0, &x, &y));
         EXPECT_FALSE(NavoraCubeGoHome(&e));
     }},
};

// Member order matters: the clock is built before the scope that installs it and destroyed after
// it, and the database must exist before viewKey opens a segment in it.
class ReleasedEngine : public ::testing::TestWithParam<ReleasedCall> {
protected:
    navora::platform::system::ManualClock clock{1000000};
    navora::platform::system::ScopedClock useClock{clock};
    navora::platform::scene::Database db;
    navora::platform::scene::Key viewKey = db.OpenSegment("/view");
    testing::TestHostView view;
    testing::TestHostUi hostUi;

    void SetUp() override {
        // Closes the segment that the initializer of viewKey left open.
        db.CloseSegment();
        ASSERT_TRUE(testing::EngineCallStream::LoadResources());
        view.camera.setPosition(0.0f, 0.0f, 5.0f);
    }
};

TEST_P(ReleasedEngine, IsDetachedForGoodAndLeavesTheHostAlone) {
    INavoraEngine* engine = nullptr;
    NavoraEngine::CreateInstance(&engine);
    ASSERT_NE(engine, nullptr);
    // Comes before Attach, because viewKey means something only in this database.
    NavoraSetEnginePlatform(engine, &db, nullptr);
    ASSERT_TRUE(engine->Attach(&view, 0, viewKey, nullptr));
    engine->SetHostUi(&hostUi);
    engine->SetViewSize(400, 300);
    engine->OnSceneChanged();
    // A full frame and the tool registration after it put the engine in normal use, so the release
    // has real state to let go of.
    engine->Update(0, false, 0);
    ASSERT_TRUE(NavoraRegisterTools(engine));
    // The host forgets to detach: the last Release does it.
    engine->Release();
    // Reads the object after its last Release, which relies on the engine staying allocated at a
    // count of zero.
    auto* instance = dynamic_cast<NavoraInstance*>(engine);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->IsReleased());
    EXPECT_EQ(instance->GetHost(), nullptr);
    EXPECT_EQ(instance->GetViewManager(), nullptr);

    // Taken after the release, so that what setup and the release itself did to the view is not
    // counted. From here on the four numbers must not change.
    const int reads = view.cameraReads, writes = view.cameraWrites, frames = view.endFrames;
    const int redraws = view.RedrawRequests();
    GetParam().call(*engine);
    // Moves the manual clock on and asks for another frame, so that work the call might have put
    // off, such as an animation, would reach the view before the counters are compared.
    clock.Advance(1000);
    engine->Update(0, false, 0);
    EXPECT_EQ(view.cameraReads, reads);
    EXPECT_EQ(view.cameraWrites, writes);
    EXPECT_EQ(view.endFrames, frames);
    EXPECT_EQ(view.RedrawRequests(), redraws);

    // Attach refuses and leaves the view alone; Release stays harmless.
    EXPECT_FALSE(engine->Attach(&view, 0, viewKey, nullptr));
    EXPECT_EQ(instance->GetHost(), nullptr);
    // At least the second Release, and the third in the Release row. The count must stay at 0 and
    // not drop to -1.
    engine->Release();
    EXPECT_TRUE(instance->IsReleased());
    EXPECT_EQ(instance->GetReferenceCount(), 0);
}

// The row name alone is the test's suffix, so names in the table must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Hardening, ReleasedEngine, ::testing::ValuesIn(kReleasedCalls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Navora
