// RealEngine: the engine as a host gets it (the default parts, drawing into an in-memory scene,
// the resource modules of the build tree), attached to a TestHostView of 400 x 300 pixels,
// with a manual clock that only the test moves.
//
//   RealEngine rig;
//   rig.engine.LookAtPoint(point);
//   rig.RunFrames(3.0);                       // three seconds of frames at 10 Hz
//   EXPECT_EQ(rig.CameraFault(), "");
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/NavoraInstance.h"
#include "navora/NavoraPlatform.h"
#include "platform/scene/Database.h"
#include "platform/system/Clock.h"
#include "support/CameraInvariants.h"
#include "support/EngineCallStream.h"
#include "support/TestHostView.h"

namespace Navora::testing {

struct RealEngine {
    navora::platform::system::ManualClock clock{1000000};
    navora::platform::system::ScopedClock useClock{clock};
    navora::platform::scene::Database db;
    navora::platform::scene::Key viewKey = db.OpenSegment("/view");
    TestHostView view;
    NavoraInstance engine;

    RealEngine() {
        db.CloseSegment();
        EXPECT_TRUE(EngineCallStream::LoadResources());
        NavoraSetEnginePlatform(&engine, &db, nullptr);
        view.camera.setPosition(0.0f, 0.0f, 5.0f);
        view.camera.setTarget(0.0f, 0.0f, 0.0f);
        view.camera.setUpVector(0.0f, 1.0f, 0.0f);
        engine.Attach(&view, 0, viewKey, nullptr);
        engine.SetViewSize(400, 300);
        engine.OnSceneChanged();
        engine.Update(0, false, 0);
    }

    // Frames every 100 ms for the given time, long enough for any shot a call started.
    void RunFrames(double seconds) {
        for (double t = 0.0; t < seconds; t += 0.1) {
            clock.Advance(100);
            engine.Update(0, false, 0);
        }
    }
    double FocusRadius() { return engine.GetCameraOperations().GetParametersConst().focusRadius; }
    std::string CameraFault() { return Navora::testing::CameraFault(view.camera, FocusRadius()); }
    // A mouse-wheel zoom still moves the camera, and validly.
    bool StillZooms() {
        const Q3DCamera before = view.camera;
        dynamic_cast<INavoraEngineAdapter&>(engine).OnMouseWheel(1.0f);
        RunFrames(1.0);
        return !(view.camera == before) && CameraFault().empty();
    }
};

}  // namespace Navora::testing
