// The overlay renderer's part of a frame at 1280 x 800: last frame's overlay cleared, then the
// 2D overlay opened and a wheel's worth of quads drawn (24 textured quads of the resource
// images and 8 plain ones), then closed; and the same overlay rastered by the scene layer;
// and the orientation cube's overlays rastered (its smooth lines and 2D overlay).
#include <benchmark/benchmark.h>

#include "cube/Facetor.h"
#include "engine/ResourceModules.h"
#include "platform/scene/Database.h"
#include "platform/scene/Target.h"
#include "render/RendererImpl.h"
#include "tests/support/BuiltModules.h"
#include "tests/support/FakeCameraOperations.h"
#include "tests/support/TestHostView.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

struct Overlay {
    navora::platform::scene::Database db;
    navora::platform::scene::Key viewKey = db.OpenSegment("/view");
    Navora::testing::TestHostView host;
    std::unique_ptr<Navora::RendererImpl> renderer;

    explicit Overlay(bool modules) {
        db.CloseSegment();
        db.Log().SetEnabled(false);
        host.window.SetClientSize(kWidth, kHeight);
        renderer = std::make_unique<Navora::RendererImpl>(Navora::RendererServices{
            &db, nullptr, modules ? Navora::GetResourceModule() : nullptr,
            modules ? Navora::GetBridgeResourceModule() : nullptr});
        renderer->Initialize();
        renderer->AttachScene(0, viewKey, &host);
        renderer->SetViewSize(kWidth, kHeight);
    }

    void Draw() {
        renderer->ClearOverlay();
        const Navora::Rect2 view(kWidth / 2.0, kHeight / 2.0, kWidth / 2.0, kHeight / 2.0);
        renderer->BeginOverlay(view, Navora::CameraFrame(), 0);
        const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        for (int i = 0; i < 32; ++i) {
            const float x = 100.0f + 36.0f * i, y = 500.0f;
            const float quad[12] = {x, y, 0, x + 32, y, 0, x + 32, y + 32, 0, x, y + 32, 0};
            Navora::Material m;
            m.textureId = i < 24 ? 16 + i : Navora::kNoImage;
            m.opacity = 0.8f;
            renderer->DrawQuads(4, quad, i < 24 ? uv : nullptr, m);
        }
        renderer->EndOverlay();
    }
};

bool LoadResources() {
    Navora::LanguageEnvironment env;
    env.libraryDir = Navora::testing::BuiltLibraryDir();
    return Navora::InitializeResources(env);
}

void BM_OverlayDraw(benchmark::State& state) {
    if (!LoadResources()) {
        state.SkipWithError("the resource modules of the build tree did not load");
        return;
    }
    Overlay overlay(true);
    for (auto _ : state) {
        overlay.Draw();
        benchmark::DoNotOptimize(overlay.db.RootKey());
    }
}
BENCHMARK(BM_OverlayDraw);

void BM_OverlayRaster(benchmark::State& state) {
    if (!LoadResources()) {
        state.SkipWithError("the resource modules of the build tree did not load");
        return;
    }
    Overlay overlay(true);
    overlay.db.SetThreadCount(1);
    overlay.Draw();
    navora::platform::scene::Target target(kWidth, kHeight);
    for (auto _ : state) {
        overlay.db.UpdateDisplay(overlay.viewKey, target);
        benchmark::DoNotOptimize(target.Pixels());
    }
}
BENCHMARK(BM_OverlayRaster)->Unit(benchmark::kMillisecond);

// The normal cube in the top right corner of the 1280 x 800 view, seen from a corner with the
// cursor on it (a region hovered, its buttons shown), drawn once and rastered each iteration.
void BM_CubeRaster(benchmark::State& state) {
    if (!LoadResources()) {
        state.SkipWithError("the resource modules of the build tree did not load");
        return;
    }
    Overlay overlay(true);
    overlay.db.SetThreadCount(1);
    Navora::testing::FakeCameraOperations camera;
    camera.hostCamera.eye = {6.0, 5.0, 4.0};
    Navora::Facetor cube;
    cube.GetParameters().sizeMode = Navora::kFacetorSizeNormal;
    cube.SetCameraOperations(&camera)->SetRenderer(overlay.renderer.get());
    cube.LoadResources();
    cube.SetViewSize(kWidth, kHeight);
    cube.SetCursorPosition(kWidth - 55, kHeight - 55);
    overlay.renderer->ClearOverlay();
    overlay.renderer->ResetDepthRange();
    cube.Draw();
    navora::platform::scene::Target target(kWidth, kHeight);
    for (auto _ : state) {
        overlay.db.UpdateDisplay(overlay.viewKey, target);
        benchmark::DoNotOptimize(target.Pixels());
    }
    cube.UnloadResources();
}
BENCHMARK(BM_CubeRaster)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
