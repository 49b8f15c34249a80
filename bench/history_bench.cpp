// The camera history on the real renderer over a 100 000-triangle model: rendering one 64 x 64
// thumbnail off-screen, the memory a full history of 100 such entries holds, one scrub step of
// the open timeline (the bracket, weights and blended camera, then drawing the strip), and the
// same step as the rewind wedge takes it each frame (the move scrubs and writes the blended
// camera, the frame's update draws the strip and the hint).
//
//   history_bench [benchmark flags]
//
// Memory is reported as counters: the entries themselves, their thumbnails' pixels, and the
// growth of the process's resident set while the history fills (it is an error above 8 MB).
// The scrub steps also report frameShare: the step's mean time as a share of a 120 Hz frame.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/RewindHistory.h"
#include "platform/scene/Database.h"
#include "render/RendererImpl.h"
#include "tests/support/FakeCameraOperations.h"
#include "tests/support/TestHostView.h"
#include "wheel/Helmring.h"
#include "wheel/RewindWedge.h"
#include "wheel/TrackMenu.h"

namespace {

using navora::platform::scene::Database;
using navora::platform::scene::Key;
namespace scene = navora::platform::scene;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kThumbnail = 64;
constexpr long kMemoryBudget = 8L * 1024 * 1024;

// A (2, 3) torus-knot tube of about `triangles` triangles, centred on the origin.
void AddKnot(Database& db, int triangles) {
    const int sides = 24;
    const int rings = std::max(1, triangles / (2 * sides));
    const double kPi = 3.14159265358979323846;
    std::vector<float> p;
    p.reserve(static_cast<size_t>(rings) * sides * 3);
    auto centre = [](double a) {
        const double q = 2.0 + std::cos(3 * a);
        return scene::Vector3(q * std::cos(2 * a), q * std::sin(2 * a), std::sin(3 * a));
    };
    for (int r = 0; r < rings; ++r) {
        const double t = 2 * kPi * r / rings;
        const scene::Vector3 c = centre(t);
        const scene::Vector3 tan = centre(t + 1e-4) - c;
        scene::Vector3 b = scene::Cross(tan, scene::Vector3(0.0, 0.0, 1.0));
        b = b * (1.0 / scene::Length(b));
        scene::Vector3 n = scene::Cross(b, tan);
        n = n * (1.0 / scene::Length(n));
        for (int s = 0; s < sides; ++s) {
            const double a = 2 * kPi * s / sides;
            const scene::Vector3 q = c + (n * std::cos(a) + b * std::sin(a)) * 0.45;
            p.insert(p.end(), {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)});
        }
    }
    std::vector<int> f;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const int a = r * sides + s;
            const int b = r * sides + (s + 1) % sides;
            const int c = ((r + 1) % rings) * sides + s;
            const int d = ((r + 1) % rings) * sides + (s + 1) % sides;
            f.insert(f.end(), {3, a, c, b, 3, b, c, d});
        }
    }
    db.InsertShell(static_cast<int>(p.size() / 3), p.data(), static_cast<int>(f.size()), f.data());
}

// Bytes the heap has handed out and not had back (small blocks and mapped large ones).
long HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>(m.uordblks + m.hblkhd);
}

// Resident set size in bytes, from /proc/self/statm.
long ResidentBytes() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * 4096L;
}

// A view from distance 12 at `degrees` about the model's z axis.
Navora::CameraFrame View(double degrees) {
    const double a = degrees * Navora::kDegToRad;
    Navora::CameraFrame f;
    f.eye = {12.0 * std::cos(a), 12.0 * std::sin(a), 4.0};
    f.up = {0.0, 0.0, 1.0};
    f.halfAngleX = f.halfAngleY = 25.0;
    f.fieldWidth = f.fieldHeight = 8.0;
    return f;
}

struct Rig {
    Database db;
    Navora::testing::TestHostView host;
    Navora::testing::FakeCameraOperations ops;
    Navora::RendererImpl renderer{Navora::RendererServices{&db, nullptr, nullptr, nullptr}};
    Key viewKey = scene::kNoKey;

    Rig() {
        db.Log().SetEnabled(false);
        host.window.SetClientSize(kWidth, kHeight);
        viewKey = db.OpenSegment("/view");
        db.CloseSegment();
        const Key model = db.OpenSegment("/view/model");
        db.SetColor("faces = (diffuse = (R = 0.8 G = 0.7 B = 0.4))");
        AddKnot(db, 100000);
        db.CloseSegment();
        host.thumbnailSegment = model;
        ops.GetParameters().sceneRadius = 4.0;
        renderer.Initialize();
        renderer.AttachScene(0, viewKey, &host);
        renderer.SetViewSize(kWidth, kHeight);
    }
};

void BM_RenderThumbnail(benchmark::State& state) {
    Rig rig;
    const Navora::CameraFrame view = View(30.0);
    for (auto _ : state) {
        Navora::DynamicIcon2D* icon = rig.renderer.RenderThumbnail(kThumbnail, kThumbnail, &view);
        if (icon == nullptr) {
            state.SkipWithError("no thumbnail was rendered");
            return;
        }
        benchmark::DoNotOptimize(icon);
        rig.renderer.ReleaseDynamicIcon(&icon);
    }
    // The picture must show the model (its yellowish faces: more red than blue), or the time
    // says nothing.
    int covered = 0;
    const std::vector<uint8_t>& pixels = rig.renderer.GetSceneLayer()->ThumbnailPixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) covered += pixels[i] > 60 && pixels[i + 2] + 20 < pixels[i];
    state.counters["modelPixels"] = covered;
    if (covered == 0) state.SkipWithError("the thumbnail shows nothing of the model");
}
BENCHMARK(BM_RenderThumbnail)->Unit(benchmark::kMillisecond);

void BM_FullHistoryMemory(benchmark::State& state) {
    for (auto _ : state) {
        Rig rig;
        const long before = ResidentBytes();
        const long heapBefore = HeapInUse();
        {
            Navora::RewindHistory history;
            history.SetCameraOperations(&rig.ops);
            history.SetRenderer(&rig.renderer);
            history.SetViewSize(kWidth, kHeight);
            for (int i = 0; i < 100; ++i) history.Append(View(3.6 * i), nullptr);
            const long grown = ResidentBytes() - before;
            const long heapGrown = HeapInUse() - heapBefore;
            int rendered = 0;
            for (const Navora::RewindEntry& e : history.GetEntries()) rendered += e.thumbnail != nullptr;
            state.counters["entries"] = history.GetCount();
            state.counters["thumbnails"] = rendered;
            state.counters["entryBytes"] = static_cast<double>(history.GetEntries().capacity() * sizeof(Navora::RewindEntry));
            state.counters["pixelBytes"] = static_cast<double>(rendered) * kThumbnail * kThumbnail * 4;
            state.counters["residentGrowth"] = static_cast<double>(grown);
            state.counters["heapGrowth"] = static_cast<double>(heapGrown);
            if (rendered != 100) state.SkipWithError("not every entry got its thumbnail");
            if (std::max(grown, heapGrown) > kMemoryBudget) state.SkipWithError("a full history holds more than 8 MB");
        }
    }
}
BENCHMARK(BM_FullHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The mean time of the timed loop per iteration as a share of one frame at 120 Hz.
class FrameShare {
public:
    FrameShare() : start(std::chrono::steady_clock::now()) {}
    void Report(benchmark::State& state) const {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (state.iterations() > 0) state.counters["frameShare"] = spent.count() / static_cast<double>(state.iterations()) * 120.0;
    }

private:
    std::chrono::steady_clock::time_point start;
};

void BM_ScrubStep(benchmark::State& state) {
    Rig rig;
    Navora::RewindHistory history;
    history.SetCameraOperations(&rig.ops);
    history.SetRenderer(&rig.renderer);
    history.SetViewSize(kWidth, kHeight);
    for (int i = 0; i < 100; ++i) history.Append(View(3.6 * i), nullptr);
    history.ShowTimeline(Navora::Point2(kWidth / 2.0, 120.0), View(0.0));
    double x = kWidth / 2.0;
    double step = -7.0;
    Navora::CameraFrame blended;
    const FrameShare share;
    for (auto _ : state) {
        // Back and forth across the strip, scrolling at the margins.
        x += step;
        if (x < -200.0 || x > kWidth + 200.0) step = -step;
        history.Scrub(Navora::Point2(x, 120.0));
        history.GetBlendedCamera(blended);
        history.DrawTimeline(blended);
        rig.renderer.ClearOverlay();  // as every frame starts
        benchmark::DoNotOptimize(blended);
    }
    share.Report(state);
    history.HideTimeline(Navora::Point2(x, 120.0));
}
BENCHMARK(BM_ScrubStep)->Unit(benchmark::kMicrosecond);

void BM_WedgeScrubFrame(benchmark::State& state) {
    Rig rig;
    Navora::Helmring wheel;  // only its history is used: no kind is built
    wheel.SetCameraOperations(&rig.ops);
    wheel.SetRenderer(&rig.renderer);
    wheel.SetViewSize(kWidth, kHeight);
    Navora::TrackMenu menu;
    menu.SetCameraOperations(&rig.ops);
    menu.SetRenderer(&rig.renderer);
    menu.SetViewSize(kWidth, kHeight);
    Navora::RewindHistory& history = *wheel.GetHistory();
    for (int i = 0; i < 100; ++i) history.Append(View(3.6 * i), nullptr);
    Navora::RewindRegionListener rewind(&menu, &wheel);
    rewind.SetLoaded(true);
    int x = kWidth / 2;
    rewind.OnButtonDown(x, 120);
    rewind.OnMouseMove(x - 10, 120);  // beyond 3 pixels: the strip opens at once
    if (!history.IsTimelineShown()) {
        state.SkipWithError("the timeline did not open");
        return;
    }
    int step = -7;
    const FrameShare share;
    for (auto _ : state) {
        x += step;
        if (x < -200 || x > kWidth + 200) step = -step;
        rewind.OnMouseMove(x, 120);
        rewind.Update();
        rig.renderer.ClearOverlay();
    }
    share.Report(state);
    rewind.OnButtonUp(x, 120);
    rewind.SetLoaded(false);
}
BENCHMARK(BM_WedgeScrubFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
