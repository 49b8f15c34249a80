// CameraOperations::Tick with one and with all ten operation slots running, the cursor moving
// every frame, and one walk tick (the fly operation through Tick, and its Apply alone, in
// nanoseconds). The counter "percentOf60HzFrame" is the time of one tick in percent of a 60 Hz
// frame (16.7 ms); benchmark prints it with SI prefixes ("2.2m" = 0.0022 %).
#include <chrono>

#include <benchmark/benchmark.h>

#include "motion/FlyOperation.h"
#include "tests/support/FakeCameraOperations.h"

namespace {

using Navora::kOperationSlotCount;

void ReportFrameShare(benchmark::State& state, std::chrono::steady_clock::duration elapsed) {
    if (state.iterations() == 0) {
        return;
    }
    const double secondsPerTick = std::chrono::duration<double>(elapsed).count() / state.iterations();
    state.counters["percentOf60HzFrame"] = 100.0 * secondsPerTick * 60.0;
}

// Moves the cursor on a small circle-like path so that every tick has a drag to apply.
void RunTicks(benchmark::State& state, Navora::testing::FakeCameraOperations& camera) {
    int frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const int dx = (frame % 40) - 20;
        const int dy = ((frame / 3) % 40) - 20;
        camera.SetOperationCursor(500 + dx, 400 + dy, Navora::kAllOperations);
        benchmark::DoNotOptimize(camera.Tick());
        benchmark::DoNotOptimize(camera.hostCamera);
        ++frame;
    }
    ReportFrameShare(state, std::chrono::steady_clock::now() - start);
}

void BM_TickOneOperation(benchmark::State& state) {
    Navora::testing::FakeCameraOperations camera;
    camera.GetParameters().orbitSnap = state.range(0) != 0;
    camera.BeginOperation(Navora::kOrbitOperation, 500, 400);
    RunTicks(state, camera);
}
BENCHMARK(BM_TickOneOperation)->ArgName("snap")->Arg(0)->Arg(1);

void BM_TickAllTenSlots(benchmark::State& state) {
    Navora::testing::FakeCameraOperations camera;
    camera.GetParameters().orbitSnap = true;
    for (int kind = 0; kind < kOperationSlotCount; ++kind) {
        camera.BeginOperation(kind, 500, 400);
    }
    RunTicks(state, camera);
    state.SetItemsProcessed(state.iterations() * kOperationSlotCount);
}
BENCHMARK(BM_TickAllTenSlots);

// The cursor steers forward and to the right of the walk centre, beyond the dead zone, and
// swings a little every frame so that each tick walks and turns.
void SteerWalk(int frame, int& x, int& y) {
    x = 512 + 120 + (frame % 16);
    y = 614 - 150 - (frame % 8);
}

void BM_WalkTick(benchmark::State& state) {
    Navora::testing::FakeCameraOperations camera;
    camera.BeginOperation(Navora::kFlyOperation, 512, 614);
    camera.SetOperationKey(Navora::kOperationUpKey, true, Navora::kFlyOperation);
    int frame = 0;
    for (auto _ : state) {
        int x = 0;
        int y = 0;
        SteerWalk(frame++, x, y);
        camera.SetOperationCursor(x, y, Navora::kFlyOperation);
        benchmark::DoNotOptimize(camera.Tick());
        benchmark::DoNotOptimize(camera.hostCamera);
    }
}
BENCHMARK(BM_WalkTick)->Unit(benchmark::kNanosecond);

// The fly operation's own share of a walk tick: Apply on a frame, at a fixed 60 Hz step.
void BM_FlyApply(benchmark::State& state) {
    Navora::testing::FakeCameraOperations camera;
    camera.BeginOperation(Navora::kFlyOperation, 512, 614);
    Navora::Operation* fly = camera.GetOperation(Navora::kFlyOperation);
    Navora::CameraFrame frame = camera.hostCamera;
    int n = 0;
    for (auto _ : state) {
        int x = 0;
        int y = 0;
        SteerWalk(n++, x, y);
        fly->SetCursor(x, y);
        fly->Apply(1.0 / 60.0, frame);
        fly->CommitCursor();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_FlyApply)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
