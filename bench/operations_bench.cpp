// CameraOperations::Tick with one and with all ten operation slots running, the cursor moving
// every frame. The counter "percentOf60HzFrame" is the time of one tick in percent of a 60 Hz
// frame (16.7 ms); benchmark prints it with SI prefixes ("2.2m" = 0.0022 %).
#include <chrono>

#include <benchmark/benchmark.h>

#include "motion/PanOperation.h"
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
    // Kinds without a class of their own yet run a pan in their slot, so all ten slots work.
    Navora::MotionFactory& factory = camera.GetMotionFactory();
    for (auto& creator : factory.operations) {
        if (!creator) {
            creator = [] { return std::make_unique<Navora::PanOperation>(); };
        }
    }
    for (int kind = 0; kind < kOperationSlotCount; ++kind) {
        camera.BeginOperation(kind, 500, 400);
    }
    RunTicks(state, camera);
    state.SetItemsProcessed(state.iterations() * kOperationSlotCount);
}
BENCHMARK(BM_TickAllTenSlots);

}  // namespace

BENCHMARK_MAIN();
