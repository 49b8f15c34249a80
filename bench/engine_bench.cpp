// The engine's whole frame (INavoraEngine::Update and the host calls of one frame) on a
// 1280 x 800 view with the real renderer drawing into an in-memory scene: idle, redrawn in
// full, with a shot running, during an orbit drag and with the cursor over the cube. The manual
// clock advances 16 ms per frame. scripts/bench sets these beside the scene raster of the same
// size (scene_bench's BM_ModelFrame).
#include <algorithm>
#include <cmath>
#include <functional>

#include <benchmark/benchmark.h>

#include "engine/NavoraInstance.h"
#include "engine/ResourceModules.h"
#include "navora/NavoraBar.h"
#include "navora/NavoraCube.h"
#include "navora/NavoraPlatform.h"
#include "platform/scene/Database.h"
#include "platform/system/Clock.h"
#include "tests/support/BuiltModules.h"
#include "tests/support/TestHostView.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

struct Frame {
    navora::platform::system::ManualClock clock{1000000};
    navora::platform::system::ScopedClock useClock{clock};
    navora::platform::scene::Database db;
    Navora::testing::TestHostView view;
    Navora::NavoraInstance engine;
    int frame = 0;

    Frame() {
        db.Log().SetEnabled(false);
        const auto key = db.OpenSegment("/view");
        db.CloseSegment();
        view.window.SetClientSize(kWidth, kHeight);
        NavoraSetEnginePlatform(&engine, &db, nullptr);
        engine.Attach(&view, 0, key, nullptr);
        engine.SetViewSize(kWidth, kHeight);
        engine.OnSceneChanged();
        engine.CreateFacetor();
        engine.Update(2, false, 0);
    }
    void Next(int flags) {
        clock.Advance(16);
        engine.Update(flags, false, 0);
        ++frame;
    }
};

bool LoadResources() {
    Navora::LanguageEnvironment env;
    env.libraryDir = Navora::testing::BuiltLibraryDir();
    return Navora::InitializeResources(env);
}

using Step = std::function<void(Frame&)>;

void BM_EngineFrame(benchmark::State& state, const Step& before, const Step& each) {
    if (!LoadResources()) {
        state.SkipWithError("the resource modules of the build tree did not load");
        return;
    }
    Frame f;
    if (before) before(f);
    for (auto _ : state) {
        each(f);
        benchmark::DoNotOptimize(f.view.camera);
    }
}

BENCHMARK_CAPTURE(BM_EngineFrame, Idle, nullptr, [](Frame& f) { f.Next(0); });
BENCHMARK_CAPTURE(BM_EngineFrame, FullRedraw, nullptr, [](Frame& f) { f.Next(Navora::kRedrawFull); });
// A zoom shot in every frame: the next one starts when the last has ended.
BENCHMARK_CAPTURE(BM_EngineFrame, Shot, nullptr, [](Frame& f) {
    if (!f.engine.GetCameraOperations().IsShotActive()) {
        f.engine.OnMouseWheel(f.frame % 2 == 0 ? 0.25f : -0.25f);
    }
    f.Next(0);
});
// An orbit drag: the cursor runs round a circle, one step a frame.
BENCHMARK_CAPTURE(BM_EngineFrame, OrbitDrag, [](Frame& f) { f.engine.OnLButtonDown(640, 400); },
                  [](Frame& f) {
                      const double a = 0.05 * f.frame;
                      f.engine.OnMouseMove(640 + static_cast<int>(100 * std::cos(a)),
                                           400 + static_cast<int>(100 * std::sin(a)));
                      f.Next(0);
                  });
// The cursor over the cube's corner (top right), moving between its faces and edges.
BENCHMARK_CAPTURE(BM_EngineFrame, CubeHover, nullptr, [](Frame& f) {
    f.engine.OnMouseMove(kWidth - 60 + (f.frame % 9) * 4 - 16, 60 + (f.frame % 7) * 4 - 12);
    f.Next(0);
});

// The cube, the navigation bar linked under it and the full navigation wheel open in the middle
// of the view, the cursor moving over the wheel: the frame a user of every widget sees.
BENCHMARK_CAPTURE(BM_EngineFrame, CubeBarWheel,
                  [](Frame& f) {
                      NavoraAttachNavigationBar(&f.engine, kNavoraBarLinked);
                      f.engine.OnMouseMove(640, 400);
                      f.engine.ShowHelmring(true, 2);
                      for (int k = 0; k < 60; ++k) f.Next(Navora::kRedrawFull);  // faded in
                  },
                  [](Frame& f) {
                      f.engine.OnMouseMove(640 + (f.frame % 11) * 3 - 15, 400 + (f.frame % 7) * 3 - 9);
                      f.Next(Navora::kRedrawFull);
                  });

// The bar's hover test: pointer moves over the navigation bar's buttons, the event alone.
void BM_PointerMoveOverBar(benchmark::State& state) {
    if (!LoadResources()) {
        state.SkipWithError("the resource modules of the build tree did not load");
        return;
    }
    Frame f;
    if (!NavoraAttachNavigationBar(&f.engine, kNavoraBarRight)) {
        state.SkipWithError("no navigation bar");
        return;
    }
    for (int k = 0; k < 60; ++k) f.Next(Navora::kRedrawFull);
    double left = 0, top = 0, right = 0, bottom = 0;
    NavoraGetNavigationBarBounds(&f.engine, &left, &top, &right, &bottom);
    const int x = static_cast<int>((left + right) / 2);
    const int y0 = static_cast<int>(top) + 2;
    const int span = std::max(1, static_cast<int>(bottom - top) - 4);
    int step = 0;
    for (auto _ : state) {
        f.engine.OnMouseMove(x, y0 + (step * 7) % span);
        ++step;
        benchmark::DoNotOptimize(f.view.camera);
    }
}
BENCHMARK(BM_PointerMoveOverBar)->Unit(benchmark::kNanosecond);

// A pointer move in the middle of the view, far from the cube and every other widget: the
// event alone, no frame.
void BM_PointerMoveFar(benchmark::State& state) {
    if (!LoadResources()) {
        state.SkipWithError("the resource modules of the build tree did not load");
        return;
    }
    Frame f;
    int step = 0;
    for (auto _ : state) {
        f.engine.OnMouseMove(600 + step % 80, 380 + step % 40);
        ++step;
        benchmark::DoNotOptimize(f.view.camera);
    }
}
BENCHMARK(BM_PointerMoveFar)->Unit(benchmark::kNanosecond);

// NavoraFindCubeRegion for a face, an edge, a corner and a compass letter in turn, the compass
// shown: the search over the cube's square for the pixel a host clicks.
void BM_FindCubeRegion(benchmark::State& state) {
    if (!LoadResources()) {
        state.SkipWithError("the resource modules of the build tree did not load");
        return;
    }
    Frame f;
    FacetorParams p;
    f.engine.GetFacetorParams(p);
    p.compassShown = true;
    f.engine.SetFacetorParams(p);
    f.Next(0);
    const int indices[] = {0, 6, 18, kNavoraCubeFirstLetter};
    int step = 0, x = 0, y = 0;
    for (auto _ : state) {
        if (!NavoraFindCubeRegion(&f.engine, indices[step % 4], &x, &y)) {
            state.SkipWithError("a region of the cube was not found");
            return;
        }
        ++step;
        benchmark::DoNotOptimize(x + y);
    }
}
BENCHMARK(BM_FindCubeRegion)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
