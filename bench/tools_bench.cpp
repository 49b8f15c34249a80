// The pivot ball's Draw: follow the pivot, fade, place the label, hand halo, sphere and label
// to the renderer. The counter "percentOf60HzFrame" is the time of one draw in percent of a
// 60 Hz frame (16.7 ms); benchmark prints it with SI prefixes ("2.2m" = 0.0022 %).
#include <chrono>

#include <benchmark/benchmark.h>

#include "render/Icons.h"
#include "tests/support/FakeCameraOperations.h"
#include "tests/support/RecordingRenderer.h"
#include "tools/PivotBall.h"

namespace {

// A renderer whose drawing calls do nothing, so that the benchmark measures the ball alone.
class NullRenderer : public Navora::testing::RecordingRenderer {
public:
    bool BeginOverlay(Navora::Rect2, Navora::CameraFrame, int) override { return true; }
    bool EndOverlay() override { return true; }
    bool DrawIcon3D(Navora::Icon3D* icon) override { return icon != nullptr; }
    bool DrawDynamicIcon(Navora::DynamicIcon2D* icon) override { return icon != nullptr; }
};

void BM_PivotBallDraw(benchmark::State& state) {
    Navora::testing::FakeCameraOperations camera;
    NullRenderer renderer;
    camera.GetCamera(camera.GetCameraFrame());
    Navora::PivotBall ball;
    ball.SetCameraOperations(&camera);
    ball.SetRenderer(&renderer);
    const bool withLabel = state.range(0) != 0;
    if (withLabel) ball.RetainResources();
    ball.SetPosition({0.0, 0.0, 0.0});
    ball.FitToView(camera.GetCameraFrame());
    ball.SetVisible(true);
    int frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The pivot drifts so that every draw fades and places anew.
        camera.GetCameraFrame().pivot = {0.001 * (frame % 100), 0.0, -0.01 * (frame % 50)};
        ball.Draw();
        benchmark::DoNotOptimize(ball.GetSphere()->GetMaterial().opacity);
        ++frame;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0) {
        const double seconds = std::chrono::duration<double>(elapsed).count() / state.iterations();
        state.counters["percentOf60HzFrame"] = 100.0 * seconds * 60.0;
    }
    state.SetItemsProcessed(state.iterations());
    if (withLabel) ball.ReleaseResources();
}
BENCHMARK(BM_PivotBallDraw)->ArgName("label")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
