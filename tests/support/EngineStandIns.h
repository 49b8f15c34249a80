// Stand-ins for the parts an engine creates: a renderer with the host hooks, a view manager
// that records what reaches it, cube and wheel widgets and a trigger registry, each recording
// its calls as plain data. EngineRig bundles them with a TestHostView:
//
//   Navora::testing::EngineRig rig;          // creators filled, nothing created yet
//   rig.engine->Attach(&rig.view, 1, 2, nullptr);
//   rig.engine->OnKeyDown(38, 0, 0);
//   EXPECT_EQ(rig.viewManager->keyDowns, std::vector<int>{3});
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cube/Facetor.h"
#include "engine/EngineParts.h"
#include "engine/NavoraInstance.h"
#include "support/RecordingRenderer.h"
#include "support/TestHostView.h"
#include "viewmanager/ViewManager.h"
#include "wheel/Helmring.h"

namespace Navora::testing {

// Test doubles that the engine owns and a test watches through raw pointers. The creators from
// EngineRig::Parts build a double when the engine asks for it, keep its address in the rig and
// hand ownership to the engine. From then on engine calls append to vectors, overwrite fields or
// bump counters, and answers come from plain fields that the test sets beforehand. The rig's
// pointers are null until the matching creator has run, so a test must first make the engine
// create a part before it can set answers or read records there.
class HookedRenderer : public RecordingRenderer, public HostRendererHooks {
public:
    bool* destroyed = nullptr;  // set true by the destructor; not owned
    RendererEngine* engine = nullptr;
    std::vector<bool> cursorOwned;
    int pendingReplays = 0;  // TakeReplayPending answers true this many times
    IHostUi* hostUi = nullptr;
    FacetorLink* link = nullptr;
    int attachCalls = 0;
    int driverKey = 0;
    int viewKey = 0;
    IHostView* host = nullptr;
    std::vector<std::pair<int, int>> viewSizes;
    int clearOverlays = 0;
    std::vector<std::pair<bool, bool>> refreshes;  // (quick, unsetRedraw)

    ~HookedRenderer() override {
        // The flag lives outside the renderer, so a test can still read it once the renderer is
        // gone. It must outlive this object.
        if (destroyed != nullptr) *destroyed = true;
    }
    void SetEngine(RendererEngine* e) override { engine = e; }
    void SetCursorOwned(bool owned) override { cursorOwned.push_back(owned); }
    // Counts down once per true answer: with pendingReplays at 2 the calls give true, true, then
    // false, and the count stays at 0.
    bool TakeReplayPending() override {
        if (pendingReplays == 0) return false;
        --pendingReplays;
        return true;
    }
    void SetHostUi(IHostUi* ui) override { hostUi = ui; }
    void SetLink(FacetorLink* l) override { link = l; }
    // Keeps only the arguments of the latest call; attachCalls tells whether there were earlier
    // ones.
    void AttachScene(int driver, int view, IHostView* h) override {
        ++attachCalls;
        driverKey = driver;
        viewKey = view;
        host = h;
    }
    void SetViewSize(int width, int height) override { viewSizes.emplace_back(width, height); }
    void ClearOverlay() override { ++clearOverlays; }
    void RefreshWidgetSegment(bool quick, bool unsetRedraw) override { refreshes.emplace_back(quick, unsetRedraw); }
    void ResetDepthRange() override {}
};

// A view manager whose event handlers record the view positions and key indices they get and
// answer `handles`; everything else is the real view manager.
class EngineRecordingViewManager : public ViewManager {
public:
    // One answer shared by the mouse and key handlers. With the default false, events are recorded
    // but reported as not handled.
    bool handles = false;
    std::vector<std::pair<int, int>> moves, downs, ups, rightDowns, rightUps;
    std::vector<int> keyDowns, keyUps;
    std::vector<std::pair<int, int>> viewSizes;
    int draws = 0;
    int layouts = 0;
    int shutdowns = 0;

    // The mouse and key overrides do not call ViewManager, so an event stops here and the real
    // manager's own handling does not run.
    bool OnMouseMove(int x, int y) override { return Note(moves, x, y); }
    bool OnLButtonDown(int x, int y) override { return Note(downs, x, y); }
    bool OnLButtonUp(int x, int y) override { return Note(ups, x, y); }
    bool OnRButtonDown(int x, int y) override { return Note(rightDowns, x, y); }
    bool OnRButtonUp(int x, int y) override { return Note(rightUps, x, y); }
    bool OnKeyDown(int key) override {
        keyDowns.push_back(key);
        return handles;
    }
    bool OnKeyUp(int key) override {
        keyUps.push_back(key);
        return handles;
    }
    void SetViewSize(int width, int height) override {
        viewSizes.emplace_back(width, height);
        // Unlike the event handlers, sizing, drawing, layout and shutdown are passed on after
        // being recorded, so the manager's state still follows the real code.
        ViewManager::SetViewSize(width, height);
    }
    void Draw() override {
        ++draws;
        ViewManager::Draw();
    }
    void Layout() override {
        ++layouts;
        ViewManager::Layout();
    }
    bool Shutdown() override {
        ++shutdowns;
        return ViewManager::Shutdown();
    }

private:
    // The caller picks the list: OnLButtonDown(5, 7) with handles false appends {5, 7} to downs
    // and returns false.
    bool Note(std::vector<std::pair<int, int>>& into, int x, int y) {
        into.emplace_back(x, y);
        return handles;
    }
};

class FakeFacetorWidget : public Facetor, public EngineFacetor {
public:
    std::vector<IHostView*> hosts;
    std::vector<FacetorParams> applied;
    FacetorParams readBack;  // what GetParams gives
    std::vector<bool> focusUpdates;
    bool onFace = false;

    // The fake is both the cube and the engine's interface to it, so both views share one object
    // and one lifetime.
    Facetor& Cube() override { return *this; }
    bool SetHost(IHostView* host) override {
        hosts.push_back(host);
        return true;
    }
    void ApplyParams(const FacetorParams& p) override { applied.push_back(p); }
    void GetParams(FacetorParams& out) override {
        // The caller's focusLocked survives the copy of readBack. If out comes in with true and
        // readBack holds false, out leaves with true, so setting readBack.focusLocked has no
        // effect.
        const bool focusLocked = out.focusLocked;
        out = readBack;
        out.focusLocked = focusLocked;
    }
    void UpdateFocus(bool redraw) override { focusUpdates.push_back(redraw); }
    bool IsOnFace() override { return onFace; }
    RewindHistory* GetHistory() const { return history; }
};

class FakeHelmringWidget : public Helmring, public EngineHelmring {
public:
    HelmringContext context;
    std::vector<CHelmringParams> applied;
    std::vector<std::pair<bool, int>> shows;
    std::vector<int> keyDowns, keyUps;
    std::vector<CameraFrame> frames;  // the history's views
    int readBackFactorTenths = -1;    // GetParams writes it when not -1
    bool hasPosition = false;

    explicit FakeHelmringWidget(const HelmringContext& c) : context(c) {}
    // The stand-in has no pictures to build from: its kinds and balloon stay without regions.
    bool BuildKind(int) override { return true; }
    bool BuildBalloon() override { return true; }
    Helmring& Wheel() override { return *this; }
    void ApplyParams(const CHelmringParams& p) override { applied.push_back(p); }
    void GetParams(CHelmringParams& out) override {
        // Only factorTenths is ever written; the other fields keep what the caller put in. With
        // readBackFactorTenths at 15 the caller gets 15, while -1 leaves its value alone and so
        // cannot itself be read back.
        if (readBackFactorTenths != -1) out.factorTenths = readBackFactorTenths;
    }
    void Show(bool show, int kind) override {
        // The record keeps the kind as requested, even when hiding: Show(false, 2) stores {false,
        // 2} but sets the wheel's kind to kHelmringClosed.
        shows.emplace_back(show, kind);
        SetKind(show ? kind : kHelmringClosed);
    }
    bool GetPosition(int& x, int& y) override {
        // On false, x and y are left untouched, so the caller must not use them.
        if (!hasPosition) return false;
        x = 12;
        y = 34;
        return true;
    }
    // Returns a copy of the list that AppendHistoryFrame extends, so appended frames appear in the
    // next call and not in a copy already taken.
    std::vector<CameraFrame> HistoryFrames() override { return frames; }
    void AppendHistoryFrame(const CameraFrame& f) override { frames.push_back(f); }
    // Always reports the key as handled, whereas the view manager double answers with its handles
    // field.
    bool OnKeyDown(int key) override {
        keyDowns.push_back(key);
        return true;
    }
    bool OnKeyUp(int key) override {
        keyUps.push_back(key);
        return true;
    }
};

class FakeTriggers : public EngineTriggers {
public:
    bool buttonDown = false;
    int ticks = 0;
    std::vector<int> kinds;
    INavoraTrigger* answer = nullptr;  // not owned

    void GetTrigger(int kind, INavoraTrigger** out) override {
        // Recorded before the range check, so requests for unknown kinds show up too.
        kinds.push_back(kind);
        // Kinds 0 to 3 share the one answer, which may be null. For another kind, such as 4, *out
        // is not written and keeps the caller's value.
        if (kind >= 0 && kind <= 3 && out != nullptr) *out = answer;
    }
    bool IsAnyButtonDown() override { return buttonDown; }
    void TickCurrent() override { ++ticks; }
};

// An engine whose creators make the stand-ins above; the pointers name the last one made
// (not owned: the engine owns them).
struct EngineRig {
    TestHostView view;
    HookedRenderer* renderer = nullptr;
    EngineRecordingViewManager* viewManager = nullptr;
    FakeFacetorWidget* cube = nullptr;
    FakeHelmringWidget* wheel = nullptr;
    FakeTriggers* triggers = nullptr;
    // Set by the renderer's destructor and not reset by the rig, so it stays true even if a new
    // renderer is made later.
    bool rendererDestroyed = false;
    int viewManagersMade = 0;
    // Declared last so that it is destroyed first: the renderer's destructor writes
    // rendererDestroyed, and the engine may hold the address of view, so both must still exist
    // then.
    std::unique_ptr<NavoraInstance> engine;

    EngineRig() { engine = std::make_unique<NavoraInstance>(Parts()); }

    // The creators capture this, so the rig must stay at the same address for as long as the
    // engine can call them.
    EngineParts Parts() {
        EngineParts parts;
        parts.renderer = [this] {
            auto r = std::make_unique<HookedRenderer>();
            r->destroyed = &rendererDestroyed;
            // The address is taken before ownership moves to the engine with the return;
            // afterwards it is valid only while the engine keeps the part.
            renderer = r.get();
            return r;
        };
        parts.viewManager = [this](HostRendererHooks*) {
            auto vm = std::make_unique<EngineRecordingViewManager>();
            viewManager = vm.get();
            // The viewManager pointer shows only the latest one, so this count is what reveals a
            // second creation.
            ++viewManagersMade;
            return vm;
        };
        parts.facetor = [this] {
            auto c = std::make_unique<FakeFacetorWidget>();
            cube = c.get();
            return c;
        };
        parts.helmring = [this](const HelmringContext& c) {
            auto w = std::make_unique<FakeHelmringWidget>(c);
            wheel = w.get();
            return w;
        };
        parts.triggers = [this](ViewManager*, CameraOperationsImpl*) {
            auto t = std::make_unique<FakeTriggers>();
            triggers = t.get();
            return t;
        };
        return parts;
    }

    // Attached to the test view with the given size.
    void AttachAndSize(int width, int height) {
        // The window has its size before Attach, so the engine never meets this view at another
        // size, and SetViewSize then passes the same numbers.
        view.window.SetClientSize(width, height);
        engine->Attach(&view, 1, 2, nullptr);
        engine->SetViewSize(width, height);
    }
};

}  // namespace Navora::testing
