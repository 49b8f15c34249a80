// The orientation cube per frame: its hover update (camera read, orientation step, button and
// region hit tests) and its draw, each as a share of a 60 Hz frame in the counter
// "percentOf60HzFrame", and the region hit test alone (time per iteration, nanoseconds).
#include <chrono>

#include <benchmark/benchmark.h>

#include "cube/Facetor.h"
#include "tests/support/FakeCameraOperations.h"
#include "tests/support/RecordingRenderer.h"

namespace {

// Exposes the hit test on its own.
class BenchCube : public Navora::Facetor {
public:
    using Navora::Facetor::RegionHitTest;
    // The cursor alone, without the hover update that SetCursorPosition runs.
    void PlaceCursor(int x, int y) {
        cursorX = x;
        cursorY = y;
    }
};

// A cube in the top-right corner of an 800 x 600 view, seen from the Front Left Top corner,
// with the compass, the cursor over the cube.
struct Scene {
    Navora::testing::FakeCameraOperations camera;
    Navora::testing::RecordingRenderer renderer;
    BenchCube cube;
    Scene() {
        camera.hostCamera.eye = {6.0, 5.0, 4.0};
        cube.GetParameters().compassShown = true;
        cube.SetCameraOperations(&camera)->SetRenderer(&renderer);
        cube.LoadResources();
        cube.SetViewSize(800, 600);
        cube.SetCursorPosition(730, 70);
    }
};

template <class Body>
void Measure(benchmark::State& state, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) state.counters["percentOf60HzFrame"] = 100.0 * 60.0 * seconds / state.iterations();
}

void BM_CubeHover(benchmark::State& state) {
    Scene s;
    int frame = 0;
    Measure(state, [&] {
        s.cube.SetCursorPosition(700 + frame % 60, 40 + frame % 50);  // moves across the cube
        ++frame;
        benchmark::DoNotOptimize(s.cube.GetHoveredIndex());
    });
}
BENCHMARK(BM_CubeHover);

void BM_CubeDraw(benchmark::State& state) {
    Scene s;
    Measure(state, [&] {
        s.renderer.quads.clear();  // the recording renderer keeps every batch
        s.renderer.log.clear();
        s.renderer.overlays.clear();
        s.cube.Draw();
        benchmark::DoNotOptimize(s.renderer.quads.data());
    });
}
BENCHMARK(BM_CubeDraw);

// A fresh pointer position on every call, walking over the cube and its compass, so that no
// call can reuse the answer of the one before.
void BM_CubeRegionHitTest(benchmark::State& state) {
    Scene s;
    s.cube.UpdateHover(false);
    int step = 0;
    for (auto _ : state) {
        s.cube.PlaceCursor(700 + step % 61, 40 + (step / 61) % 53);
        ++step;
        s.cube.RegionHitTest();
        benchmark::DoNotOptimize(s.cube.GetHoveredIndex());
    }
}
BENCHMARK(BM_CubeRegionHitTest)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
