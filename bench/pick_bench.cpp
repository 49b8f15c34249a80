// Surface picking on a model of 100 000 and 1 000 000 triangles (a bumpy closed sphere in one
// shell, seen in perspective over a 1280 x 800 view): the time of one pick through the
// renderer (median over the picks of the run, as the "median_us" counter) once the hierarchy
// exists; the time to build the hierarchy from nothing; and a pick after an overlay frame
// (widget quads cleared and drawn again, which leaves the model's hierarchy standing).
// One thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "navora/Q3DCamera.h"
#include "platform/scene/Database.h"
#include "platform/scene/PickTree.h"
#include "render/RendererImpl.h"
#include "tests/support/TestHostView.h"

namespace {

namespace scene = navora::platform::scene;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// About `triangles` triangles: rings x sectors quads of two triangles each.
void InsertBumpySphere(scene::Database& db, int triangles) {
    const int sectors = static_cast<int>(std::sqrt(triangles));
    const int rings = std::max(2, triangles / (2 * sectors));
    std::vector<float> points;
    points.reserve(static_cast<size_t>(rings + 1) * sectors * 3);
    for (int r = 0; r <= rings; ++r) {
        const double theta = 3.14159265358979 * r / rings;
        for (int s = 0; s < sectors; ++s) {
            const double phi = 2.0 * 3.14159265358979 * s / sectors;
            const double radius = 1.0 + 0.05 * std::sin(7.0 * theta) * std::cos(11.0 * phi);
            points.push_back(static_cast<float>(radius * std::sin(theta) * std::cos(phi)));
            points.push_back(static_cast<float>(radius * std::sin(theta) * std::sin(phi)));
            points.push_back(static_cast<float>(radius * std::cos(theta)));
        }
    }
    std::vector<int> faces;
    faces.reserve(static_cast<size_t>(rings) * sectors * 8);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sectors; ++s) {
            const int a = r * sectors + s, b = r * sectors + (s + 1) % sectors;
            const int c = a + sectors, d = b + sectors;
            faces.insert(faces.end(), {3, a, c, d, 3, a, d, b});
        }
    }
    db.InsertShell(static_cast<int>(points.size() / 3), points.data(), static_cast<int>(faces.size()), faces.data());
}

struct PickScene {
    scene::Database db;
    scene::Key viewKey = db.OpenSegment("/view");
    Navora::testing::TestHostView host;
    std::unique_ptr<Navora::RendererImpl> renderer;
    std::vector<Navora::Point2> cursors;

    explicit PickScene(int triangles) {
        db.Log().SetEnabled(false);
        db.OpenSegment("model");
        InsertBumpySphere(db, triangles);
        db.CloseSegment();
        db.CloseSegment();
        host.window.SetClientSize(kWidth, kHeight);
        // Three units from the centre, the sphere filling most of the view's height.
        host.camera.setPosition(1.2f, 1.5f, 2.4f);
        host.camera.setTarget(0.0f, 0.0f, 0.0f);
        host.camera.setUpVector(0.0f, 1.0f, 0.0f);
        host.camera.setField(2.4f, 2.4f);
        host.camera.setProjection(kQ3DPerspective);
        renderer = std::make_unique<Navora::RendererImpl>(Navora::RendererServices{&db, nullptr, nullptr, nullptr});
        renderer->Initialize();
        renderer->AttachScene(0, viewKey, &host);
        renderer->SetViewSize(kWidth, kHeight);
        // Cursors over the whole view; about two thirds of them lie on the sphere.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> x(0.0, kWidth), y(0.0, kHeight);
        for (int i = 0; i < 4096; ++i) cursors.emplace_back(x(random), y(random));
    }
};

void BM_PickSurface(benchmark::State& state) {
    PickScene s(static_cast<int>(state.range(0)));
    Navora::Vector3 point, normal;
    s.renderer->BeginSurfacePick(false);
    s.renderer->PickSurface(s.cursors[0], point, normal);  // builds the hierarchy
    std::vector<double> times, hitTimes;
    times.reserve(1 << 16);
    hitTimes.reserve(1 << 16);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool hit = s.renderer->PickSurface(s.cursors[i++ % s.cursors.size()], point, normal);
        const auto end = std::chrono::steady_clock::now();
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(point);
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        if (times.size() < times.capacity()) times.push_back(us);
        if (hit && hitTimes.size() < hitTimes.capacity()) hitTimes.push_back(us);
    }
    s.renderer->EndSurfacePick();
    auto median = [](std::vector<double>& v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    // Picks that miss leave the hierarchy at its root box; the hits are the figure to watch.
    state.counters["median_us"] = median(times);
    state.counters["median_hit_us"] = median(hitTimes);
    state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(1, i));
    state.SetItemsProcessed(static_cast<int64_t>(i));
}
BENCHMARK(BM_PickSurface)->ArgName("triangles")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_PickTreeBuild(benchmark::State& state) {
    PickScene s(static_cast<int>(state.range(0)));
    const scene::Segment* view = s.db.FindSegmentByKey(s.viewKey);
    for (auto _ : state) {
        scene::PickIndex index;  // nothing built yet: the first pick builds both levels
        benchmark::DoNotOptimize(index.Pick(view, {0.0, 0.0, 5.0}, {0.0, 0.0, -1.0}).hit);
    }
}
BENCHMARK(BM_PickTreeBuild)->ArgName("triangles")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The overlay frame alone (BM_OverlayFrame) and with a pick after it: the difference is what
// the pick costs once widgets were drawn (their segments are not pickable, so the model's
// hierarchy is not rebuilt).
void OverlayFrames(benchmark::State& state, bool pick) {
    PickScene s(static_cast<int>(state.range(0)));
    Navora::Vector3 point, normal;
    s.renderer->BeginSurfacePick(false);
    s.renderer->PickSurface(s.cursors[0], point, normal);
    size_t i = 0;
    const Navora::Rect2 whole(kWidth / 2.0, kHeight / 2.0, kWidth / 2.0, kHeight / 2.0);
    for (auto _ : state) {
        s.renderer->ClearOverlay();
        s.renderer->BeginOverlay(whole, Navora::CameraFrame(), 0);
        for (int q = 0; q < 32; ++q) {
            const float x = 100.0f + 36.0f * q, y = 500.0f;
            const float quad[12] = {x, y, 0, x + 32, y, 0, x + 32, y + 32, 0, x, y + 32, 0};
            s.renderer->DrawQuads(4, quad, nullptr, Navora::Material());
        }
        s.renderer->EndOverlay();
        if (pick) benchmark::DoNotOptimize(s.renderer->PickSurface(s.cursors[i++ % s.cursors.size()], point, normal));
    }
    s.renderer->EndSurfacePick();
}
void BM_OverlayFrame(benchmark::State& state) { OverlayFrames(state, false); }
void BM_PickAfterOverlayFrame(benchmark::State& state) { OverlayFrames(state, true); }
BENCHMARK(BM_OverlayFrame)->ArgName("triangles")->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickAfterOverlayFrame)->ArgName("triangles")->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
