// A wheel test bench: synthetic hit images injected through the renderer's pixel-icon load, a
// fake host camera looking down -z from (0, 0, 10) at the origin, an 800 × 600 view, a manual
// clock and a timer service fired by hand.
//
// The synthetic hit image of a set of key colours is an opaque disc split into equal sectors,
// one per colour in the order given (sector k spans the angles k·360°/n .. (k+1)·360°/n,
// counter-clockwise from +x, y up), transparent outside the disc. SectorPoint gives the view
// position of a sector's middle for a menu placed anywhere.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/CameraOperations.h"
#include "core/RewindHistory.h"
#include "platform/system/TimerService.h"
#include "render/Icons.h"
#include "render/ImageNames.h"
#include "support/FakeCameraOperations.h"
#include "support/ManualClockFixture.h"
#include "support/RecordingRenderer.h"
#include "wheel/Helmring.h"
#include "wheel/HelmringObserver.h"
#include "wheel/TrackMenu.h"

namespace Navora::testing {

// Pixels of the synthetic images; the disc's radius is 0.47 of the side.
inline constexpr int kHitPixels = 64;
inline constexpr double kDiscRadius = 0.47;

struct HitImage {
    std::vector<Vector3> sectors;  // key colours, counter-clockwise from +x
};

inline uint8_t Byte(double c) { return static_cast<uint8_t>(std::lround(c * 255.0)); }

// The pixels of a disc of sectors (rows top down, R G B A).
inline std::vector<uint8_t> DiscPixels(const HitImage& image, int side) {
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4, 0);
    const int n = static_cast<int>(image.sectors.size());
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            const double dx = col + 0.5 - side / 2.0;
            const double dy = side / 2.0 - (row + 0.5);
            if (n == 0 || std::hypot(dx, dy) > kDiscRadius * side) continue;
            double a = std::atan2(dy, dx);
            if (a < 0) a += 2.0 * M_PI;
            const int k = std::min(n - 1, static_cast<int>(a / (2.0 * M_PI) * n));
            uint8_t* p = &px[(static_cast<size_t>(row) * side + col) * 4];
            p[0] = Byte(image.sectors[k].x);
            p[1] = Byte(image.sectors[k].y);
            p[2] = Byte(image.sectors[k].z);
            p[3] = 255;
        }
    }
    return px;
}

// The view position of the middle of sector k (of n) at 0.6 of the disc's radius, for a hit
// image centred at `center` and drawn `side` pixels wide.
inline Point2 SectorPoint(Point2 center, double side, int k, int n) {
    const double a = (k + 0.5) * 2.0 * M_PI / n;
    const double r = 0.6 * kDiscRadius * side;
    return Point2(center.x + r * std::cos(a), center.y + r * std::sin(a));
}

// A recording renderer that decodes the synthetic hit images it was given; every other image
// id has none (a missing resource).
class WheelRenderer : public RecordingRenderer {
public:
    std::map<int, HitImage> images;
    std::map<int, int> pixelLoads;  // image id -> LoadPixelIcon calls
    std::vector<bool> pickAnswers;  // hit or miss for the next scene picks, in order; then sceneHit

    bool PickScene(const Vector3& origin, const Vector3& direction, Vector3& hit) override {
        if (pickAnswers.empty()) return RecordingRenderer::PickScene(origin, direction, hit);
        const bool answer = pickAnswers.front();
        pickAnswers.erase(pickAnswers.begin());
        sceneRays.emplace_back(origin, direction);
        if (answer) hit = sceneHitPoint;
        return answer;
    }

    void Give(const char* name, const HitImage& image) { images[ImageIdOfName(name)] = image; }

    PixelIcon2D* LoadPixelIcon(int imageId) override {
        log.push_back("LoadPixelIcon");
        ++pixelLoads[imageId];
        const auto it = images.find(imageId);
        if (it == images.end()) return nullptr;
        const std::vector<uint8_t> px = DiscPixels(it->second, kHitPixels);
        return new PixelIcon2D(kHitPixels, kHitPixels, px.data(), 0);
    }
};

// Counts what a wheel tells its observers.
class CountingObserver : public HelmringObserver {
public:
    std::vector<int> kinds, clicks, dragStarts, keyDowns, keyUps, choices;
    int closed = 0, dragEnds = 0, dismissed = 0, expanded = 0, collapsed = 0;
    void Clear() {
        kinds.clear(), clicks.clear(), dragStarts.clear(), keyDowns.clear(), keyUps.clear(), choices.clear();
        closed = dragEnds = dismissed = expanded = collapsed = 0;
    }
    void OnKindChanged(int kind) override { kinds.push_back(kind); }
    void OnClosed() override { ++closed; }
    void OnWedgeClicked(int code) override { clicks.push_back(code); }
    void OnWedgeDragStarted(int code) override { dragStarts.push_back(code); }
    void OnWedgeDragEnded() override { ++dragEnds; }
    void OnKeyDown(int key) override { keyDowns.push_back(key); }
    void OnKeyUp(int key) override { keyUps.push_back(key); }
    void OnBalloonChoice(int choice) override { choices.push_back(choice); }
    void OnBalloonDismissed() override { ++dismissed; }
    void OnBalloonExpanded() override { ++expanded; }
    void OnBalloonCollapsed() override { ++collapsed; }
};

// The distinct key colours of each kind, in first-appearance order of its region table, and
// the hit image names.
struct KindImage {
    const char* hitImage;
    std::vector<Vector3> keys;
};

inline const std::vector<KindImage>& KindImages() {
    static const std::vector<KindImage> kinds = {
        {"EHRRegions", {{0.0, 1.0, 1.0}, {0.0, 0.5, 0.0}, {1.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}}},
        {"IHRRegions", {{0.0, 1.0, 1.0}, {0.0, 0.5, 0.0}, {0.0, 0.0, 1.0}, {0.0, 1.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 1.0, 0.0}}},
        {"FHRRegions",
         {{0.0, 1.0, 1.0}, {0.5, 0.0, 0.5}, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 0.5}, {0.5, 0.0, 0.0},
          {0.0, 0.5, 0.0}, {0.5, 0.5, 0.5}}},
        {"DHRREGIONS", {{0.0, 1.0, 1.0}, {0.0, 0.5, 0.0}, {0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}}},
        {"MMHRRegions", {{1.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0}}},
        {"MM2HRRegions", {{0.5, 0.0, 0.5}, {0.5, 0.0, 0.0}, {0.0, 0.0, 0.5}, {0.0, 0.5, 0.0}, {1.0, 0.0, 0.0}}},
        {"MMEHRREGIONS",
         {{0.5, 0.0, 0.5}, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0}, {0.5, 0.0, 0.0}, {0.0, 0.0, 0.5}, {0.0, 0.5, 0.0},
          {0.5, 0.5, 0.0}}},
    };
    return kinds;
}

inline int SectorOf(int kind, const Vector3& key) {
    const auto& keys = KindImages()[kind].keys;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (TrackMenu::KeysMatch(keys[i], key)) return static_cast<int>(i);
    }
    return -1;
}

class WheelTest : public ManualClockTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kAtX = 400;  // where the wheel opens
    static constexpr int kAtY = 300;

    void SetUp() override {
        camera.GetParameters().viewWidth = kWidth;
        camera.GetParameters().viewHeight = kHeight;
        camera.GetCamera(camera.GetCameraFrame());
        GiveAllImages();
        wheel.SetCameraOperations(&camera);
        wheel.SetRenderer(&renderer);
        wheel.AddObserver(&observer);
    }

    void GiveAllImages() {
        for (const KindImage& k : KindImages()) renderer.Give(k.hitImage, {k.keys});
    }

    // Initialises the wheel (no balloon), sets the view and opens `kind` at (kAtX, kAtY).
    void Open(int kind) {
        wheel.GetParameters().neverShowBalloon = true;
        ASSERT_TRUE(wheel.Initialize());
        wheel.SetViewSize(kWidth, kHeight);
        wheel.SetKind(kind);
        wheel.MoveTo(Point2(kAtX, kAtY));
        observer.Clear();
    }

    TrackMenu& Menu() { return *wheel.GetCurrentMenu(); }

    // The view position of the sector of a key colour on the current kind's disc.
    Point2 PointOf(const Vector3& key) {
        const int kind = wheel.GetKind();
        const int k = SectorOf(kind, key);
        EXPECT_GE(k, 0);
        const int n = static_cast<int>(KindImages()[kind].keys.size());
        return SectorPoint(Menu().GetHitImage()->GetRect().center, Menu().GetWidth(), k, n);
    }

    void Hover(Point2 p) {
        wheel.OnMouseMove(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    void Hover(const Vector3& key) { Hover(PointOf(key)); }

    // Advances the clock and the camera, and draws the wheel, as one frame does.
    void Frame(uint64_t ms = 16) {
        clock.Advance(ms);
        timers.Pump();
        camera.Tick();
        wheel.Tick();
    }

    // Press at the sector of `key`, drag by (dx, dy) in `steps` frames, release.
    void Drag(const Vector3& key, int dx, int dy, int steps = 10) {
        Hover(key);
        const Point2 p = PointOf(key);
        const int x = static_cast<int>(std::lround(p.x));
        const int y = static_cast<int>(std::lround(p.y));
        wheel.OnButtonDown(x, y);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            wheel.OnMouseMove(x + dx * i / steps, y + dy * i / steps);
            Frame();
        }
        wheel.OnButtonUp(x + dx, y + dy);
        Frame();
    }

    navora::platform::system::TimerService timers;
    navora::platform::system::ScopedTimerService useTimers{timers};
    FakeCameraOperations camera;
    WheelRenderer renderer;
    CountingObserver observer;
    Helmring wheel;
};

}  // namespace Navora::testing
