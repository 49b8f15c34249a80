// TestHostView: an IHostView over one Q3DCamera and one BasicWindow, with every answer set
// by the test and every notification recorded.
//
//   Navora::testing::TestHostView view;
//   view.window.SetClientSize(400, 300);
//   binding.SetHost(&view);
//   ... binding.SetCamera(frame) ...
//   EXPECT_EQ(view.cameraWrites, 1);
//   EXPECT_EQ(view.RedrawRequests(), 1);
#pragma once

#include <functional>
#include <vector>

#include "navora/IHostView.h"
#include "navora/Q3DCamera.h"
#include "platform/system/Window.h"

namespace Navora::testing {

class TestHostView : public IHostView {
public:
    // The answers of the queries.
    Q3DCamera camera;      // the view's camera, read and written by Get/SetCamera
    Q3DCamera homeCamera;  // read and written by Get/SetHomeCamera
    navora::platform::system::BasicWindow window;
    bool hasWindow = true;  // false: GetWindow gives null
    int32_t thumbnailSegment = -1;
    int viewMode = 0;
    bool largeNearLimit = false;
    bool boundsForThumbnails = false;
    bool screenRange = false;
    float boundsCenter[3] = {0.0f, 0.0f, 0.0f};  // the same sphere for both flags
    float boundsRadius = 1.0f;
    bool boundsFound = true;

    // What the library did.
    int cameraReads = 0;
    int cameraWrites = 0;
    std::vector<Q3DCamera> writtenCameras;
    std::function<void()> onSetCamera;  // runs inside SetCamera, after the camera is stored
    std::vector<bool> busyCalls;
    std::vector<bool> nearLimitCalls;
    std::vector<bool> quickMovesCalls;
    std::vector<bool> helmringShownCalls;
    int endFrames = 0;
    bool lastEndFrameFull = false;
    int lastEndFrameHostArg = 0;
    int helmringKindChanges = 0;
    int helmringCloses = 0;

    TestHostView() { window.SetClientSize(400, 300); }

    // Repaint requests the window received.
    int RedrawRequests() const { return window.InvalidateCount(); }

    void GetCamera(Q3DCamera* out) override {
        ++cameraReads;
        if (out != nullptr) {
            *out = camera;
        }
    }
    void SetCamera(const Q3DCamera* in) override {
        ++cameraWrites;
        if (in != nullptr) {
            camera = *in;
            writtenCameras.push_back(*in);
        }
        if (onSetCamera) {
            onSetCamera();
        }
    }
    void EndFrame(bool full, int hostArg) override {
        ++endFrames;
        lastEndFrameFull = full;
        lastEndFrameHostArg = hostArg;
    }
    int GetWindow(NavoraWindow** out) override {
        if (out == nullptr) {
            return -1;
        }
        *out = hasWindow ? &window : nullptr;
        return hasWindow ? 0 : -1;
    }
    int32_t GetThumbnailSegment() override { return thumbnailSegment; }
    int GetBounds(bool /*pivotSphere*/, float (*center)[3], float* radius, bool* found) override {
        if (center != nullptr) {
            for (int i = 0; i < 3; ++i) {
                (*center)[i] = boundsCenter[i];
            }
        }
        if (radius != nullptr) {
            *radius = boundsRadius;
        }
        if (found != nullptr) {
            *found = boundsFound;
        }
        return boundsFound ? 0 : 1;
    }
    void GetHomeCamera(Q3DCamera* out) override {
        if (out != nullptr) {
            *out = homeCamera;
        }
    }
    void SetHomeCamera(const Q3DCamera* in) override {
        if (in != nullptr) {
            homeCamera = *in;
        }
    }
    void SetBusy(bool busy) override { busyCalls.push_back(busy); }
    int GetViewMode() override { return viewMode; }
    void SetQuickMoves(bool quick) override { quickMovesCalls.push_back(quick); }
    void OnNearLimit(bool atLimit) override { nearLimitCalls.push_back(atLimit); }
    bool UsesLargeNearLimit() override { return largeNearLimit; }
    bool UsesBoundsForThumbnails() override { return boundsForThumbnails; }
    void OnHelmringKindChanged() override { ++helmringKindChanges; }
    void OnHelmringClosed() override { ++helmringCloses; }
    bool UsesScreenRange() override { return screenRange; }
    void OnHelmringShown(bool hidden) override { helmringShownCalls.push_back(hidden); }
};

}  // namespace Navora::testing
