// CameraOperations::Tick with one shot of each kind running. The manual clock advances 16 ms
// per tick and the shots last far longer than the run, so every tick is a mid-shot frame. The
// counter "percentOf60HzFrame" is the time of one tick in percent of a 60 Hz frame (16.7 ms);
// benchmark prints it with SI prefixes ("2.2m" = 0.0022 %).
#include <chrono>
#include <functional>

#include <benchmark/benchmark.h>

#include "platform/system/Clock.h"
#include "tests/support/FakeCameraOperations.h"

namespace {

using Navora::CameraOperations;

// Measures what one camera tick costs while a shot is playing. Each registration at the end
// supplies a small function that starts one kind of shot, and BM_TickWithShot runs it on a fresh
// fake camera under a manual clock before timing the ticks. Shots given this duration would need
// 62.5 million ticks of 16 ms to finish. FrontTopFit and SideView supply the larger parameter
// sets.
constexpr double kLong = 1.0e6;  // seconds: no shot ends during a run

using Play = std::function<bool(CameraOperations&)>;

// Starts the shot once, outside the loop, and then only advances time and ticks. The play function
// must return whether the shot started.
void BM_TickWithShot(benchmark::State& state, const Play& play) {
    // Declared before the scope and the camera, so it is destroyed after both of them.
    navora::platform::system::ManualClock clock(1000000);
    navora::platform::system::ScopedClock useClock(clock);
    Navora::testing::FakeCameraOperations camera;
    camera.GetParameters().animateProjection = true;
    // Without this check a refused shot would be reported as a very cheap tick.
    if (!play(camera)) {
        state.SkipWithError("the shot did not start");
        return;
    }
    // Real time is taken separately for the counter, as the manual clock moves only by the fixed
    // steps. The figure therefore includes the clock advance as well as the tick.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        clock.Advance(16);
        benchmark::DoNotOptimize(camera.Tick());
        benchmark::DoNotOptimize(camera.hostCamera);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) {
        // Multiplying by 60 divides by the frame time. A million ticks in 0.37 s are 0.37
        // microseconds each, giving 100 * 0.37 / 1000000 * 60 = 0.0022 percent.
        state.counters["percentOf60HzFrame"] = 100.0 * seconds / state.iterations() * 60.0;
    }
}

// Requests two axes at once, front and up, together with the fit; the remaining parameters keep
// their defaults.
Navora::ViewAlignShotParameters FrontTopFit() {
    Navora::ViewAlignShotParameters p;
    p.axisFlags[Navora::kAlignPlusFront] = true;
    p.axisFlags[Navora::kAlignPlusUp] = true;
    p.duration = kLong;
    p.fit = true;
    return p;
}

// Serves as the end view of the transition and as the second and third keyframes.
Navora::CameraFrame SideView() {
    Navora::CameraFrame f;
    f.eye = {12.0, 1.0, 0.0};
    f.up = {0.0, 1.0, 0.0};
    f.halfAngleX = f.halfAngleY = 25.0;
    f.fieldWidth = f.fieldHeight = 2.0;
    return f;
}

// The captured name becomes part of the benchmark's name, so it can be used in a filter.
// Designated initialisers must follow the declaration order of the fields, and fields left out
// keep their defaults.
BENCHMARK_CAPTURE(BM_TickWithShot, Track, [](CameraOperations& c) { return c.PlayTrackShot({.direction = 0, .anchor = 1, .duration = kLong, .distance = 3.0}); });
BENCHMARK_CAPTURE(BM_TickWithShot, Zoom, [](CameraOperations& c) { return c.PlayZoomShot({.zoomOut = 0, .anchor = 0, .duration = kLong, .amount = 0.5}); });
BENCHMARK_CAPTURE(BM_TickWithShot, Orbit, [](CameraOperations& c) { return c.PlayOrbitShot({.anchor = 0, .duration = kLong, .yaw = 60.0, .pitch = 20.0}); });
BENCHMARK_CAPTURE(BM_TickWithShot, Crane, [](CameraOperations& c) { return c.PlayCraneShot({.kind = 0, .anchor = 0, .duration = kLong, .height = 2.0, .sideways = 1.0, .forwardRatio = 1.0}); });
BENCHMARK_CAPTURE(BM_TickWithShot, Spin, [](CameraOperations& c) { return c.PlaySpinShot({.axis = 0, .anchor = 0, .duration = kLong, .angle = 45.0}); });
BENCHMARK_CAPTURE(BM_TickWithShot, Look, [](CameraOperations& c) { return c.PlayLookShot({.anchor = 0, .duration = kLong, .yaw = 30.0, .pitch = 10.0}); });
BENCHMARK_CAPTURE(BM_TickWithShot, LookAt, [](CameraOperations& c) { return c.PlayLookAtShot({.duration = kLong, .point = {1.0, 0.0, 0.0}, .normal = {1.0, 0.0, 1.0}, .distance = 3.0}); });
BENCHMARK_CAPTURE(BM_TickWithShot, Center, [](CameraOperations& c) { return c.PlayCenterShot({.point = {2.0, 1.0, -3.0}, .easeSpan = 1.0, .duration = kLong}); });
BENCHMARK_CAPTURE(BM_TickWithShot, PanZoom, [](CameraOperations& c) { return c.PlayPanZoomShot({.anchor = 0, .duration = kLong, .right = 1.0, .up = 1.0, .forward = 2.0}); });
BENCHMARK_CAPTURE(BM_TickWithShot, ZoomRect, [](CameraOperations& c) { return c.PlayZoomRectShot({.duration = kLong, .right = 1.0, .up = 1.0, .forward = 4.0}); });
BENCHMARK_CAPTURE(BM_TickWithShot, ViewAlign, [](CameraOperations& c) { return c.PlayViewAlignShot(FrontTopFit()); });
BENCHMARK_CAPTURE(BM_TickWithShot, ClosestViewAlign, [](CameraOperations& c) { return c.PlayClosestViewAlignShot({.keepUpright = true, .soft = true, .tolerance = 0.01}); });
BENCHMARK_CAPTURE(BM_TickWithShot, Transition, [](CameraOperations& c) { return c.PlayTransitionShot({.view = SideView(), .easeSpan = 1.0, .duration = kLong}); });
BENCHMARK_CAPTURE(BM_TickWithShot, Keyframe, [](CameraOperations& c) {
    // Frames and times pair up by index, so both lists need the same length. The first key is the
    // camera's present view.
    return c.PlayKeyframeShot({.frames = {c.GetCameraFrame(), SideView(), SideView()}, .times = {0.0, 0.5, 1.0}, .duration = kLong});
});
BENCHMARK_CAPTURE(BM_TickWithShot, ProjectionTransition, [](CameraOperations& c) { return c.PlayProjectionTransitionShot({.easeSpan = 1.0, .duration = kLong, .projection = 1}); });

}  // namespace

BENCHMARK_MAIN();
