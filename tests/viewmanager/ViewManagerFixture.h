// A view manager with every part attached as a recording stand-in on one event log, initialised
// and sized 800 × 600, with tool 7 registered and selected.
#pragma once

#include <gtest/gtest.h>

#include "support/FakeCameraOperations.h"
#include "support/RecordingRenderer.h"
#include "support/RecordingWidgets.h"

namespace Navora::testing {

class ViewManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        bar.rec = {&log, "bar", {}};
        tb1.rec = {&log, "tb1", {}};
        tb2.rec = {&log, "tb2", {}};
        cube.rec = {&log, "cube", {}};
        wheel.rec = {&log, "wheel", {}};
        story.rec = {&log, "story", {}};
        tool = new RecordingTool();
        tool->rec = {&log, "tool", {}};
        camera.GetCamera(camera.GetCameraFrame());

        vm.SetCameraOperations(&camera);
        vm.SetRenderer(&renderer);
        vm.SetNavigationBar(&bar);
        vm.SetHelmring(&wheel);
        vm.SetStoryboard(&story);
        vm.SetFacetor(&cube);
        vm.AppendToolbar(&tb1);
        vm.AppendToolbar(&tb2);
        ASSERT_TRUE(vm.Initialize());
        vm.SetViewSize(800, 600);
        ASSERT_TRUE(vm.RegisterTool(7, tool));
        ASSERT_TRUE(vm.SelectTool(7));
        log.clear();
    }
    void TearDown() override { vm.Shutdown(); }

    EventLog log;
    FakeCameraOperations camera;
    RecordingRenderer renderer;
    RecordingNavigationBar bar;
    RecordingToolbar tb1;
    RecordingToolbar tb2;
    RecordingFacetor cube;
    RecordingHelmring wheel;
    RecordingStoryboard story;
    RecordingTool* tool = nullptr;  // owned by the view manager
    RecordingViewManager vm{&log};
};

}  // namespace Navora::testing
