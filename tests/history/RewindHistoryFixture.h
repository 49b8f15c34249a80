// RewindHistoryFixture: a camera history over a fake camera and a renderer that hands out
// thumbnails, with an observer that writes down what it is told. Views are orbits about the
// origin, where the unit scene sphere sits, so every one of them shows the scene.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/RewindHistory.h"
#include "render/Icons.h"
#include "support/CaseName.h"
#include "support/FakeCameraOperations.h"
#include "support/RecordingRenderer.h"

namespace Navora::testing {

// A recording renderer whose thumbnails are real icons (texture ids from 1000 up).
class ThumbnailRenderer : public RecordingRenderer {
public:
    DynamicIcon2D* RenderThumbnail(int width, int height, const CameraFrame* frame) override {
        log.push_back("RenderThumbnail");
        thumbnailSizes.emplace_back(width, height);
        if (frame != nullptr) thumbnailCameras.push_back(*frame);
        return new DynamicIcon2D(nextTexture++);
    }
    std::vector<std::pair<int, int>> thumbnailSizes;
    std::vector<CameraFrame> thumbnailCameras;
    int nextTexture = 1000;
};

// Everything an observer was told, one line per call ("added 3", "removed 0", "cleared").
class HistoryLog : public RewindHistoryObserver {
public:
    void OnCurrentChanged(int i) override { lines.push_back("current " + std::to_string(i)); }
    void OnEntryAdded(int i, const CameraFrame&) override { lines.push_back("added " + std::to_string(i)); }
    void OnEntryReplaced(int i, const CameraFrame&) override { lines.push_back("replaced " + std::to_string(i)); }
    void OnEntryRemoved(int i) override { lines.push_back("removed " + std::to_string(i)); }
    void OnCleared() override { lines.push_back("cleared"); }
    void OnTimelineHidden() override { lines.push_back("hidden"); }
    void OnTimelineShown() override { lines.push_back("shown"); }
    void OnScrubbed(int i, double w) override {
        lines.push_back("scrubbed " + std::to_string(i));
        lastWeight = w;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }
    std::vector<std::string> lines;
    double lastWeight = -1.0;
};

// A view from distance 10 at `degrees` about the vertical axis, looking at the origin.
inline CameraFrame OrbitView(double degrees) {
    const double a = degrees * kDegToRad;
    CameraFrame f;
    f.eye = {10.0 * std::sin(a), 0.0, 10.0 * std::cos(a)};
    f.up = {0.0, 1.0, 0.0};
    f.halfAngleX = 30.0;
    f.halfAngleY = 30.0;
    f.fieldWidth = 10.0;
    f.fieldHeight = 10.0;
    return f;
}

class RewindHistoryTest : public ::testing::Test {
protected:
    RewindHistoryTest() {
        history.SetCameraOperations(&ops);
        history.SetRenderer(&renderer);
        history.SetViewSize(800, 600);
        history.SetThumbnailSize(64.0f);
        history.SetThumbnailGap(4.0f);
        history.AddObserver(&log);
    }
    // Records views 0, 10, 20 ... degrees, each as one change from the previous view.
    void Record(int count) {
        for (int i = 0; i < count; ++i) history.Append(OrbitView(10.0 * i), nullptr);
    }

    FakeCameraOperations ops;
    ThumbnailRenderer renderer;  // declared before the history, which releases into it
    RewindHistory history;
    HistoryLog log;
};

}  // namespace Navora::testing
