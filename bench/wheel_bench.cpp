// The navigation wheel's hover test per pointer move (time per iteration, nanoseconds): the
// full navigation wheel open at the centre of an 800 x 600 view on a synthetic hit image of its
// ten key colours, the pointer moving over its wedges (a colour lookup in the kept pixels, the
// boundary checks, region tracking) and, for comparison, moving outside it (the rim search that
// drags the picture along).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "render/Icons.h"
#include "render/ImageNames.h"
#include "tests/support/FakeCameraOperations.h"
#include "tests/support/RecordingRenderer.h"
#include "wheel/Helmring.h"
#include "wheel/TrackMenu.h"

namespace {

constexpr int kSide = 128;

// The full navigation wheel's key colours, one sector each of an opaque disc.
const std::vector<Navora::Vector3> kKeys = {{0.0, 1.0, 1.0}, {0.5, 0.0, 0.5}, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0},
                                            {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 0.5}, {0.5, 0.0, 0.0},
                                            {0.0, 0.5, 0.0}, {0.5, 0.5, 0.5}};

class DiscRenderer : public Navora::testing::RecordingRenderer {
public:
    Navora::PixelIcon2D* LoadPixelIcon(int imageId) override {
        if (imageId != Navora::ImageIdOfName("FHRRegions")) return nullptr;
        std::vector<uint8_t> px(kSide * kSide * 4, 0);
        const int n = static_cast<int>(kKeys.size());
        for (int row = 0; row < kSide; ++row) {
            for (int col = 0; col < kSide; ++col) {
                const double dx = col + 0.5 - kSide / 2.0;
                const double dy = kSide / 2.0 - (row + 0.5);
                if (std::hypot(dx, dy) > 0.47 * kSide) continue;
                double a = std::atan2(dy, dx);
                if (a < 0) a += 2.0 * M_PI;
                const auto& c = kKeys[std::min(n - 1, static_cast<int>(a / (2.0 * M_PI) * n))];
                uint8_t* p = &px[(row * kSide + col) * 4];
                p[0] = static_cast<uint8_t>(std::lround(c.x * 255));
                p[1] = static_cast<uint8_t>(std::lround(c.y * 255));
                p[2] = static_cast<uint8_t>(std::lround(c.z * 255));
                p[3] = 255;
            }
        }
        return new Navora::PixelIcon2D(kSide, kSide, px.data(), 0);
    }
};

struct Scene {
    Navora::testing::FakeCameraOperations camera;
    DiscRenderer renderer;
    Navora::Helmring wheel;
    Scene() {
        camera.GetParameters().viewWidth = 800;
        camera.GetParameters().viewHeight = 600;
        wheel.SetCameraOperations(&camera);
        wheel.SetRenderer(&renderer);
        wheel.GetParameters().neverShowBalloon = true;
        wheel.Initialize();
        wheel.SetViewSize(800, 600);
        wheel.SetKind(2);
        wheel.MoveTo(Navora::Point2(400, 300));
    }
    ~Scene() { wheel.Release(); }
};

void BM_WheelHoverOverWedges(benchmark::State& state) {
    Scene s;
    // Points on a ring of radius 36 around the wheel's centre: every move crosses wedges.
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 64; ++i) {
        const double a = i * 2.0 * M_PI / 64;
        points.emplace_back(400 + static_cast<int>(36 * std::cos(a)), 300 + static_cast<int>(36 * std::sin(a)));
    }
    size_t i = 0;
    for (auto _ : state) {
        const auto& p = points[i++ % points.size()];
        s.wheel.OnMouseMove(p.first, p.second);
        benchmark::DoNotOptimize(s.wheel.GetCurrentMenu()->GetActiveRegion().listener);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WheelHoverOverWedges);

void BM_WheelHoverPushingTheRim(benchmark::State& state) {
    Scene s;
    int x = 400;
    for (auto _ : state) {
        x = x >= 700 ? 100 : x + 3;  // outside the picture: it follows the cursor
        s.wheel.OnMouseMove(x, 300);
        benchmark::DoNotOptimize(s.wheel.GetCenter());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WheelHoverPushingTheRim);

}  // namespace

BENCHMARK_MAIN();
