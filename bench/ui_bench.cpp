// The viewer's ImGui menus and dialogs at 960 x 640 (the viewer's window): one pass of the
// open shot properties dialog (a crane shot, its most controls) and of the open context
// menu, each laid out and drawn into the frame by the viewer's own renderer, with the lists
// unchanged (their layer reused) and changing (rasterised again); the frame's time budget at
// 120 Hz is 8.33 ms.
#include <benchmark/benchmark.h>

#include "navora/NavoraShotDialog.h"
#include "platform/scene/Target.h"
#include "viewer/ContextMenu.h"
#include "viewer/ui/MenuView.h"
#include "viewer/ui/ShotDialogView.h"
#include "viewer/ui/UiLayer.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;

void BM_ShotDialogPassAndDraw(benchmark::State& state) {
    navora::viewer::ui::UiLayer ui;
    ui.SetViewSize(kWidth, kHeight);
    navora::platform::scene::Target frame(kWidth, kHeight);
    Navora::ShotDialogModel model;
    model.shotKind = Navora::kDialogCameraMotion;
    model.motionIndex = 4;
    model.hasOffset = true;
    navora::viewer::ui::ShotDialogView view;
    view.Open(model);
    ui.MouseMove(kWidth / 2, kHeight / 2);  // over the dialog: its hover state is worked out too
    for (auto _ : state) {
        ui.Pass([&] { view.Draw(model); });
        ui.Draw(frame);
        benchmark::DoNotOptimize(frame.Pixels());
    }
}
BENCHMARK(BM_ShotDialogPassAndDraw)->Unit(benchmark::kMicrosecond);

// The pointer moving between two buttons: the lists change every pass and are rasterised again.
void BM_ShotDialogChangingPassAndDraw(benchmark::State& state) {
    navora::viewer::ui::UiLayer ui;
    ui.SetViewSize(kWidth, kHeight);
    navora::platform::scene::Target frame(kWidth, kHeight);
    Navora::ShotDialogModel model;
    model.shotKind = Navora::kDialogCameraMotion;
    model.motionIndex = 4;
    model.hasOffset = true;
    navora::viewer::ui::ShotDialogView view;
    view.Open(model);
    ui.Pass([&] { view.Draw(model); });
    ui.Pass([&] { view.Draw(model); });
    int points[2][2] = {};
    for (int b = 0; b < 2; ++b) {
        int x = 0, y = 0, w = 0, h = 0;
        view.Where(b == 0 ? "ok" : "cancel", x, y, w, h);
        points[b][0] = x + w / 2;
        points[b][1] = y + h / 2;
    }
    int b = 0;
    for (auto _ : state) {
        ui.MouseMove(points[b][0], points[b][1]);
        b = 1 - b;
        ui.Pass([&] { view.Draw(model); });
        ui.Draw(frame);
        benchmark::DoNotOptimize(frame.Pixels());
    }
}
BENCHMARK(BM_ShotDialogChangingPassAndDraw)->Unit(benchmark::kMicrosecond);

void BM_ContextMenuPassAndDraw(benchmark::State& state) {
    navora::viewer::ui::UiLayer ui;
    ui.SetViewSize(kWidth, kHeight);
    navora::platform::scene::Target frame(kWidth, kHeight);
    navora::viewer::ContextMenu menu;
    menu.Open(300, 200, navora::viewer::ContextMenu::ItemsFor({}), kWidth, kHeight);
    navora::viewer::ui::MenuView view;
    ui.MouseMove(400, 260);
    for (auto _ : state) {
        ui.Pass([&] { view.Draw(menu); });
        ui.Draw(frame);
        benchmark::DoNotOptimize(frame.Pixels());
    }
}
BENCHMARK(BM_ContextMenuPassAndDraw)->Unit(benchmark::kMicrosecond);

// Nothing open: the pass every drawn frame makes.
void BM_EmptyPassAndDraw(benchmark::State& state) {
    navora::viewer::ui::UiLayer ui;
    ui.SetViewSize(kWidth, kHeight);
    navora::platform::scene::Target frame(kWidth, kHeight);
    for (auto _ : state) {
        ui.Pass([] {});
        ui.Draw(frame);
        benchmark::DoNotOptimize(frame.Pixels());
    }
}
BENCHMARK(BM_EmptyPassAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
