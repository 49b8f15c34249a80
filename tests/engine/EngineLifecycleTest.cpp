// The engine's life: creation through the exported factory, the reference count, Attach and
// the teardown, and calls that arrive before Attach or after Detach.
#include <gtest/gtest.h>

#include "engine/LanguageChoice.h"
#include "engine/NavoraInstance.h"
#include "engine/ResourceModules.h"
#include "support/BuiltModules.h"
#include "support/EngineStandIns.h"
#include "support/RecordingMessageSink.h"
#include "support/ResourcesScope.h"

namespace Navora {
namespace {

using testing::EngineRig;

using testing::ResourcesScope;

// The factory hands its engine over already holding the caller's reference, so one Release is
// enough to destroy it. An engine constructed directly starts at zero instead, as the reference
// count test below relies on.
TEST(EngineCreation, CreateInstanceGivesAnEngineWithOneReference) {
    ResourcesScope resources(true);
    ASSERT_TRUE(resources.loaded);
    INavoraEngine* engine = nullptr;
    NavoraEngine::CreateInstance(&engine);
    ASSERT_NE(engine, nullptr);
    auto* instance = dynamic_cast<NavoraInstance*>(engine);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetReferenceCount(), 1);
    // The engine is also the adapter, reached from the same object.
    EXPECT_NE(dynamic_cast<INavoraEngineAdapter*>(engine), nullptr);
    engine->Release();  // to zero: destroyed (the sanitizer build checks nothing leaks)
}

// A failed creation is reported by leaving the out pointer as it was, not by writing null. Callers
// must therefore set their pointer to null before the call if they want to test it afterwards.
TEST(EngineCreation, WithoutResourceModulesOutStaysUntouched) {
    ResourcesScope resources(false);
    ASSERT_FALSE(resources.loaded);
    // The address 1 is compared but not dereferenced. Starting from null would not tell a factory
    // that wrote null from one that wrote nothing.
    auto* const sentinel = reinterpret_cast<INavoraEngine*>(0x1);
    INavoraEngine* engine = sentinel;
    NavoraEngine::CreateInstance(&engine);
    EXPECT_EQ(engine, sentinel);
}

// Two references are taken and given back one at a time. The renderer's destructor flag shows when
// the teardown really happens, which is at the second Release.
TEST(EngineReferenceCount, ReleaseAboveZeroDestroysNothing) {
    bool destroyed = false;
    EngineParts parts;
    parts.viewManager = [](HostRendererHooks*) { return std::make_unique<ViewManager>(); };
    // The parts are factories that the engine calls while attaching. The flag is a local declared
    // before the engine, so it is still there when the last Release destroys the renderer and sets
    // it.
    parts.renderer = [&destroyed] {
        auto r = std::make_unique<testing::HookedRenderer>();
        r->destroyed = &destroyed;
        return r;
    };
    testing::TestHostView view;
    // It has to be allocated on the heap because the last Release destroys the engine. The count
    // starts at 0 here, goes 1, 2 with the two AddReference calls, then 1 and 0 with the releases.
    auto* instance = new NavoraInstance(parts);
    EXPECT_EQ(instance->GetReferenceCount(), 0);
    EXPECT_EQ(instance->AddReference(), 1);
    EXPECT_EQ(instance->AddReference(), 2);
    instance->Attach(&view, 0, 0, nullptr);
    instance->Release();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(instance->GetReferenceCount(), 1);
    // The engine still works after the first release.
    EXPECT_TRUE(instance->SetViewSize(10, 10));
    instance->Release();  // the last reference tears down what is attached
    EXPECT_TRUE(destroyed);
}

TEST(EngineConstruction, InstallsTheDocumentAxes) {
    NavoraInstance engine;
    const ApplicationParameters& p = engine.GetCameraOperations().GetParametersConst();
    // kQVFFront = (0, 0, -1), kQVFUp = (0, 1, 0): the host document's axes.
    for (const Vector3& front : {p.frontAxis, p.defaultFrontAxis}) {
        EXPECT_EQ(front.x, 0.0);
        EXPECT_EQ(front.y, 0.0);
        EXPECT_EQ(front.z, -1.0);
    }
    for (const Vector3& up : {p.upAxis, p.defaultUpAxis}) {
        EXPECT_EQ(up.x, 0.0);
        EXPECT_EQ(up.y, 1.0);
        EXPECT_EQ(up.z, 0.0);
    }
    // Having the document axes installed does not count as customising them, since the current and
    // the default axes agree.
    EXPECT_FALSE(engine.AreAxesCustom());
    EXPECT_FALSE(engine.GetHostFlag());
}

// Attach builds the parts through the rig's factories and wires them together. The checks follow
// that wiring: renderer to engine and host, view manager to cube and wheel, and the link that
// joins cube and renderer.
TEST(EngineAttach, CreatesRendererViewManagerCubeAndClosedWheel) {
    EngineRig rig;
    EXPECT_TRUE(rig.engine->Attach(&rig.view, 7, 9, nullptr));
    ASSERT_NE(rig.renderer, nullptr);
    EXPECT_EQ(rig.renderer->initializeCalls, 2);  // Attach, then the view manager's Initialize
    EXPECT_EQ(rig.renderer->engine, rig.engine.get());
    // The assertion has to stop the test on an empty list, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(rig.renderer->cursorOwned.empty());
    EXPECT_FALSE(rig.renderer->cursorOwned.front());
    EXPECT_EQ(rig.renderer->attachCalls, 1);
    // The two keys differ (7 and 9) so that passing them on in the wrong order would show.
    EXPECT_EQ(rig.renderer->driverKey, 7);
    EXPECT_EQ(rig.renderer->viewKey, 9);
    EXPECT_EQ(rig.renderer->host, &rig.view);
    ASSERT_NE(rig.viewManager, nullptr);
    EXPECT_FALSE(rig.viewManager->IsReservedAreaEnabled());
    ASSERT_NE(rig.cube, nullptr);
    EXPECT_EQ(rig.viewManager->GetFacetor(), rig.cube);
    ASSERT_NE(rig.renderer->link, nullptr);
    EXPECT_EQ(rig.renderer->link->facetor, rig.cube);
    EXPECT_EQ(rig.renderer->link->renderer, rig.renderer);
    // Comparing the whole list also proves that the cube was given its host exactly once.
    EXPECT_EQ(rig.cube->hosts, std::vector<IHostView*>{&rig.view});
    ASSERT_NE(rig.wheel, nullptr);
    EXPECT_EQ(rig.viewManager->GetHelmring(), rig.wheel);
    EXPECT_EQ(rig.wheel->context.host, &rig.view);
    EXPECT_EQ(rig.wheel->context.engine, rig.engine.get());
    // The wheel starts closed; the cube got its history.
    int kind = -1;
    EXPECT_TRUE(rig.engine->GetHelmringKind(&kind));
    EXPECT_EQ(kind, kHelmringClosed);
    EXPECT_EQ(rig.cube->GetHistory(), rig.wheel->GetHistory());
    // The recorded flag is true for a hide and false for a show, as the ShowHelmring tests pin
    // down. Attaching therefore reports false once, even though the wheel's kind is closed.
    EXPECT_EQ(rig.view.helmringShownCalls, std::vector<bool>{false});
}

TEST(EngineAttach, WithoutARendererReportsFailure) {
    EngineParts parts = DefaultEngineParts();
    // An empty factory stands for a renderer that cannot be made. Attach must notice this and
    // return false rather than go on with the other parts missing their renderer.
    parts.renderer = nullptr;
    NavoraInstance engine(parts);
    testing::TestHostView view;
    EXPECT_FALSE(engine.Attach(&view, 0, 0, nullptr));
}

TEST(EngineDetach, TearsDownAndLeavesAUsableEngine) {
    EngineRig rig;
    rig.AttachAndSize(200, 100);
    rig.engine->Detach();
    EXPECT_TRUE(rig.rendererDestroyed);
    EXPECT_EQ(rig.engine->GetViewManager(), nullptr);
    EXPECT_EQ(rig.engine->GetFacetorWidget(), nullptr);
    EXPECT_EQ(rig.engine->GetHelmringWidget(), nullptr);
    EXPECT_EQ(rig.engine->GetHost(), nullptr);

    // Every operation after Detach has a defined, neutral result.
    const float point[3] = {1.0f, 2.0f, 3.0f};
    EXPECT_FALSE(rig.engine->OnLButtonDown(5, 5));
    EXPECT_FALSE(rig.engine->OnMouseMove(5, 5));
    EXPECT_FALSE(rig.engine->OnLButtonUp(5, 5));
    EXPECT_FALSE(rig.engine->OnRButtonDown(5, 5));
    EXPECT_FALSE(rig.engine->OnRButtonUp(5, 5));
    EXPECT_FALSE(rig.engine->OnKeyDown(38, 0, 0));
    EXPECT_FALSE(rig.engine->OnKeyUp(38, 0, 0));
    int kind = -1;
    // A failed query returns false and leaves the caller's variable alone, so the -1 set before
    // the call must survive.
    EXPECT_FALSE(rig.engine->GetHelmringKind(&kind));
    EXPECT_EQ(kind, -1);
    int x = -1, y = -1;
    EXPECT_FALSE(rig.engine->GetHelmringPosition(&x, &y));
    EXPECT_FALSE(rig.engine->IsFacetorOnFace());
    // From here on the calls return nothing to check. They must simply get through with no view
    // manager, cube or wheel, and the host's counters below show that they had no effect on it.
    rig.engine->Update(2, true, 0);
    rig.engine->Paint();
    // Without a view manager there is nothing to hold a cube, so the request makes none.
    rig.engine->CreateFacetor();
    EXPECT_EQ(rig.engine->GetFacetorWidget(), nullptr);
    rig.engine->OnSceneChanged();
    rig.engine->StoreHomeView();
    rig.engine->LookAtPoint(point);
    rig.engine->LevelView();
    rig.engine->FitView();
    rig.engine->ZoomStep(true);
    rig.engine->OnMouseWheel(1.0f);
    rig.engine->BeginRewindChange();
    rig.engine->EndRewindChange();
    rig.engine->SaveRewindHistory();
    rig.engine->RestoreRewindHistory();
    EXPECT_EQ(rig.view.cameraWrites, 0);
    EXPECT_EQ(rig.view.endFrames, 0);

    // And it attaches again.
    EXPECT_TRUE(rig.engine->Attach(&rig.view, 1, 2, nullptr));
    EXPECT_NE(rig.engine->GetViewManager(), nullptr);
}

// Attaching twice without a Detach in between must not leave two sets of parts alive. The rig's
// pointers follow the newest parts, so the engine has to return the same ones.
TEST(EngineDetach, SecondAttachReplacesTheFirstParts) {
    EngineRig rig;
    rig.AttachAndSize(200, 100);
    EXPECT_TRUE(rig.engine->Attach(&rig.view, 1, 2, nullptr));
    EXPECT_TRUE(rig.rendererDestroyed);  // the first renderer went with the first attach
    EXPECT_EQ(rig.viewManagersMade, 2);
    EXPECT_EQ(rig.engine->GetViewManager(), rig.viewManager);
    EXPECT_EQ(rig.viewManager->GetFacetor(), rig.cube);
}

TEST(EngineBeforeAttach, OperationsHaveDefinedResults) {
    EngineRig rig;
    EXPECT_FALSE(rig.engine->OnLButtonDown(1, 1));
    EXPECT_FALSE(rig.engine->OnMouseMove(1, 1));
    EXPECT_FALSE(rig.engine->OnKeyDown(16, 0, 0));
    // Unlike the input events, which report unhandled, setting the size succeeds with no parts to
    // receive it.
    EXPECT_TRUE(rig.engine->SetViewSize(10, 20));
    EXPECT_FALSE(rig.engine->IsSettingHostCamera());
    rig.engine->Update(0, false, 0);
    rig.engine->Paint();
    rig.engine->CreateFacetor();
    rig.engine->FitView();
    rig.engine->OnSceneChanged();
    INavoraTrigger* trigger = nullptr;
    rig.engine->GetTrigger(0, &trigger);
    EXPECT_EQ(trigger, nullptr);
    // The rig's pointers are filled when the engine runs its factories, so null here means that
    // none of the calls above built a part on demand.
    EXPECT_EQ(rig.renderer, nullptr);  // nothing was created
    EXPECT_EQ(rig.cube, nullptr);
    EXPECT_EQ(rig.view.endFrames, 0);
}

}  // namespace
}  // namespace Navora
