// The storyboard's cost: an engine frame with the strip shown and a shot playing, against a
// 120 Hz frame's budget; and rendering a storyboard's playback of the sample scene headless,
// as --render-storyboard does (engine update, widgets, rasterising), in frames a second.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/NavoraInstance.h"
#include "engine/ResourceModules.h"
#include "navora/NavoraStoryboard.h"
#include "navora/NavoraPlatform.h"
#include "platform/scene/Database.h"
#include "platform/system/Clock.h"
#include "platform/system/TimerService.h"
#include "platform/system/Window.h"
#include "tests/support/BuiltModules.h"
#include "tests/support/TestHostView.h"
#include "viewer/Model.h"
#include "viewer/Session.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

bool LoadResources() {
    Navora::LanguageEnvironment env;
    env.libraryDir = Navora::testing::BuiltLibraryDir();
    return Navora::InitializeResources(env);
}

// Three shots recorded from three views, each with its own motion.
void RecordTour(INavoraEngine* e, Navora::testing::TestHostView* view) {
    const float eyes[3][3] = {{12.0f, 5.0f, 12.0f}, {-10.0f, 4.0f, 10.0f}, {0.0f, 6.0f, -14.0f}};
    const int motions[3] = {kNavoraMotionOrbit, kNavoraMotionZoomIn, kNavoraMotionTrackLeft};
    for (int i = 0; i < 3; ++i) {
        if (view != nullptr) {
            view->camera.setPosition(eyes[i][0], eyes[i][1], eyes[i][2]);
            view->camera.setTarget(0.0f, 1.0f, 0.0f);
        }
        NavoraStoryboardRecord(e, i == 0 ? -1 : 0);
        NavoraStoryboardSetShotMotion(e, 0, i, motions[i]);
    }
    NavoraCloseShotDialog(e);
}

// The strip shown with three shots, everything playing in a loop, 16 ms a frame.
void BM_EngineFrameStripPlaying(benchmark::State& state) {
    if (!LoadResources()) {
        state.SkipWithError("the resource modules of the build tree did not load");
        return;
    }
    navora::platform::system::ManualClock clock{1000000};
    navora::platform::system::ScopedClock useClock{clock};
    navora::platform::scene::Database db;
    db.Log().SetEnabled(false);
    const auto key = db.OpenSegment("/view");
    db.CloseSegment();
    Navora::testing::TestHostView view;
    view.window.SetClientSize(kWidth, kHeight);
    Navora::NavoraInstance engine;
    NavoraSetEnginePlatform(&engine, &db, nullptr);
    engine.Attach(&view, 0, key, nullptr);
    engine.SetViewSize(kWidth, kHeight);
    engine.OnSceneChanged();
    engine.Update(2, false, 0);
    NavoraShowStoryboard(&engine, true);
    RecordTour(&engine, &view);
    if (!NavoraStoryboardPlay(&engine, kNavoraPlayAll, 0, 0, true)) {
        state.SkipWithError("the tour did not play");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        clock.Advance(16);
        engine.Update(0, false, 0);
        benchmark::DoNotOptimize(view.camera);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) state.counters["fractionOf120HzFrame"] = 120.0 * seconds / state.iterations();
    if (NavoraStoryboardGetState(&engine) != kNavoraStoryboardPlaying) state.SkipWithError("playback stopped");
}
BENCHMARK(BM_EngineFrameStripPlaying)->Unit(benchmark::kMicrosecond);

// 300 frames of the tour played over the sample scene at 30 frames a second, each rasterised
// at the viewer's default 960 x 640, as the headless rendering does before writing its PNGs.
void BM_RenderPlaybackFrames(benchmark::State& state) {
    namespace sys = navora::platform::system;
    sys::BasicWindow window(960, 640);
    sys::TimerService timers;
    sys::ScopedTimerService useTimers(timers);
    sys::ManualClock clock{1000};
    navora::viewer::ChooseResources(Navora::testing::BuiltLibraryDir() + "/../bin/navora-viewer", "en-US");
    navora::viewer::Session session(window);
    sys::ScopedClock useClock(clock);
    if (!session.Start(navora::viewer::SampleScene(), "sample scene")) {
        state.SkipWithError("no engine");
        return;
    }
    INavoraEngine* e = session.Engine();
    NavoraAttachStoryboard(e);
    for (int i = 0; i < 3; ++i) {
        session.PlaceCamera({12.0f - 11.0f * i, 5.0f, 12.0f - 13.0f * i}, {0.0f, 1.0f, 0.0f});
        NavoraStoryboardRecord(e, i == 0 ? -1 : 0);
    }
    NavoraCloseShotDialog(e);
    constexpr int kFrames = 300;
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        NavoraStoryboardPlay(e, kNavoraPlayAll, 0, 0, true);
        uint64_t shown = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto at = static_cast<uint64_t>(frame * 1000 / 30);
            clock.Advance(at - shown);
            shown = at;
            session.Frame();
            benchmark::DoNotOptimize(session.Draw().Width());
        }
        frames += kFrames;
        NavoraStoryboardStop(e);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > 0.0) state.counters["framesPerSecond"] = static_cast<double>(frames) / seconds;
}
BENCHMARK(BM_RenderPlaybackFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
