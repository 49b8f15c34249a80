// FakeCameraOperations: a host for CameraOperations that keeps its camera as a plain frame and
// counts what the library asks of it.
#pragma once

#include <vector>

#include "core/CameraOperations.h"

namespace Navora::testing {

class FakeCameraOperations : public CameraOperations {
public:
    // The host camera starts as a plain perspective view down -z from (0, 0, 10).
    FakeCameraOperations() {
        hostCamera.eye = {0.0, 0.0, 10.0};
        hostCamera.target = {0.0, 0.0, 0.0};
        hostCamera.up = {0.0, 1.0, 0.0};
        hostCamera.halfAngleX = 30.0;
        hostCamera.halfAngleY = 30.0;
        hostCamera.fieldWidth = 1.0;
        hostCamera.fieldHeight = 1.0;
    }

    void SetCamera(const CameraFrame& frame) override {
        hostCamera = frame;
        ++setCameraCount;
    }
    void GetCamera(CameraFrame& frame) override {
        frame = hostCamera;
        ++getCameraCount;
    }
    void UpdateView() override { ++updateViewCount; }
    bool CamerasEqual(const CameraFrame& a, const CameraFrame& b) const override {
        return CameraOperations::CamerasEqual(a, b);
    }
    void OnShotStarted(Shot* shot) override { shotsStarted.push_back(shot); }
    void OnShotEnded(Shot* shot) override { shotsEnded.push_back(shot); }

    CameraFrame hostCamera;
    int setCameraCount = 0;
    int getCameraCount = 0;
    int updateViewCount = 0;
    std::vector<Shot*> shotsStarted;  // not owned; compare only, may be deleted
    std::vector<Shot*> shotsEnded;    // not owned; compare only, may be deleted
};

}  // namespace Navora::testing
