// EngineCallStream: plays a byte string as a stream of host calls on a real engine (made by
// NavoraEngine::CreateInstance, drawing into an in-memory scene, with the resource modules of
// the build tree and a manual clock) and checks after every call what must always hold:
//   - every camera the library writes is finite, keeps the eye at least the minimum distance
//     (focusRadius * 0.0025) from the target, and has an up vector that is not zero and not
//     parallel to the view;
//   - no shot runs longer than kLongestRunMs, no operation runs that long with no button or
//     key held;
//   - the reference count is the one the calls imply.
// The fuzz target and the regression tests share it:
//
//   EngineCallStream stream;
//   std::optional<std::string> failure = stream.Run(data, size);  // the calls, then the fault
//
// Sections: [checks] [host calls] [driver]
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Vector3.h"
#include "engine/NavoraInstance.h"
#include "engine/ResourceModules.h"
#include "navora/INavoraEngine.h"
#include "navora/NavoraPlatform.h"
#include "platform/scene/Database.h"
#include "platform/system/Clock.h"
#include "support/BuiltModules.h"
#include "support/FuzzBytes.h"
#include "support/RecordingCursorSink.h"
#include "support/TestHostUi.h"
#include "support/TestHostView.h"

namespace Navora::testing {

class EngineCallStream {
public:
    // Longer than any shot or held-key operation the engine starts (the longest shots take
    // a few seconds).
    static constexpr uint64_t kLongestRunMs = 60000;
    static constexpr int kMaxCalls = 400;

    // Loads the resource modules of the build tree once for the process; false without them.
    static bool LoadResources() {
        if (GetResourceModule() != nullptr) return true;
        ShutdownResources();
        LanguageEnvironment env;
        env.libraryDir = navora::test::BuiltLibraryDir();
        return InitializeResources(env);
    }

    // Plays the bytes; the failure (every call made, then what broke) or nothing.
    std::optional<std::string> Run(const uint8_t* data, size_t size) {
        if (!LoadResources()) return "the resource modules of the build tree did not load";
        FuzzBytes in(data, size);
        navora::platform::system::ManualClock clock(1000000);
        navora::platform::system::ScopedClock useClock(clock);
        clock_ = &clock;
        navora::platform::scene::Database db;
        viewKey_ = db.OpenSegment("/view");
        db.CloseSegment();
        INavoraEngine* engine = nullptr;
        NavoraEngine::CreateInstance(&engine);
        if (engine == nullptr) return "CreateInstance gave no engine";
        engine_ = engine;
        instance_ = dynamic_cast<NavoraInstance*>(engine);
        adapter_ = dynamic_cast<INavoraEngineAdapter*>(engine);
        NavoraSetEnginePlatform(engine, &db, &cursors_);
        view_.camera.setPosition(0.0f, 0.0f, 5.0f);
        view_.onSetCamera = [this] { CheckWrite(); };
        for (int i = 0; i < kMaxCalls && !in.Empty() && !failure_; ++i) {
            Step(in);
            if (!failure_) CheckState();
        }
        if (!failure_ && in.Bool()) Call("Detach"), engine->Detach();
        while (!failure_ && expectedCount_ > 0) {
            Call("Release");
            if (instance_->GetReferenceCount() != expectedCount_) Fail("reference count");
            --expectedCount_;
            engine->Release();
        }
        clock_ = nullptr;
        if (!failure_) return std::nullopt;
        std::string text;
        for (const std::string& call : calls_) text += call + "\n";
        return text + "FAILED: " + *failure_;
    }

private:
    // [checks]
    void Fail(const std::string& why) {
        if (!failure_) failure_ = why;
    }
    static bool Finite3(const float (&v)[3]) {
        return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
    }
    // A camera the library wrote.
    void CheckWrite() {
        if (instance_ == nullptr) return;
        const Q3DCamera& c = view_.camera;
        float eye[3], target[3], up[3], field[2];
        c.getPosition(eye);
        c.getTarget(target);
        c.getUpVector(up);
        c.getField(field);
        if (!Finite3(eye) || !Finite3(target) || !Finite3(up) || !std::isfinite(field[0]) ||
            !std::isfinite(field[1])) {
            return Fail("a camera that is not finite was written");
        }
        const Vector3 e(eye[0], eye[1], eye[2]), t(target[0], target[1], target[2]), u(up[0], up[1], up[2]);
        const double d = Length(t - e);
        const double focusRadius = instance_->GetCameraOperations().GetParametersConst().focusRadius;
        double least = CameraOperationsImpl::kEyeOnTarget;
        if (c.getProjection() != kQ3DOrthographic) least = std::max(least, focusRadius * 0.0025);
        // Each coordinate was rounded to a float: half an ulp of the largest one, per axis.
        const double magnitude = std::max({std::fabs(e.x), std::fabs(e.y), std::fabs(e.z), std::fabs(t.x),
                                           std::fabs(t.y), std::fabs(t.z)});
        const double rounding = 2.0 * magnitude * 1.2e-7;
        if (!(d >= least * (1.0 - 1e-6) - rounding) || d <= 0.0) {
            return Fail("eye " + std::to_string(d) + " from the target, less than " + std::to_string(least));
        }
        const double upLength = Length(u);
        if (!(upLength > 0.0)) return Fail("a zero up vector was written");
        if (Length(Cross(u, t - e)) <= 1e-6 * upLength * d) return Fail("an up vector along the view was written");
    }
    void CheckState() {
        if (instance_->GetReferenceCount() != expectedCount_) return Fail("reference count");
        const CameraOperationsImpl& ops = instance_->GetCameraOperations();
        const uint64_t now = clock_->NowMs();
        shotSince_ = ops.IsShotActive() ? (shotSince_ ? shotSince_ : now) : 0;
        const bool held = buttonsHeld_ > 0 || keysHeld_ > 0;
        operationSince_ = ops.IsOperationActive(11) && !held ? (operationSince_ ? operationSince_ : now) : 0;
        if (shotSince_ != 0 && now - shotSince_ > kLongestRunMs) Fail("a shot outlived its end");
        if (operationSince_ != 0 && now - operationSince_ > kLongestRunMs) Fail("an operation outlived its end");
    }

    // [host calls]
    void Call(std::string text) { calls_.push_back(std::move(text)); }
    static std::string Args(std::initializer_list<std::string> args) {
        std::string text = "(";
        for (const std::string& a : args) text += (text.size() > 1 ? ", " : "") + a;
        return text + ")";
    }
    static std::string I(int v) { return std::to_string(v); }
    static std::string F3(const float (&v)[3]) {
        return "{" + FloatText(v[0]) + ", " + FloatText(v[1]) + ", " + FloatText(v[2]) + "}";
    }
    void Held(int& counter, bool down) { counter = down ? counter + 1 : std::max(0, counter - 1); }

    void Step(FuzzBytes& in);  // one host call, in EngineCallStreamSteps.h
    void HostChange(FuzzBytes& in);

    // [driver]
    navora::platform::system::ManualClock* clock_ = nullptr;  // not owned; set during Run
    INavoraEngine* engine_ = nullptr;                          // not owned: the reference count
    NavoraInstance* instance_ = nullptr;                       // the same object
    INavoraEngineAdapter* adapter_ = nullptr;                  // the same object
    navora::platform::scene::Key viewKey_ = navora::platform::scene::kNoKey;
    TestHostView view_;
    TestHostUi hostUi_;
    RecordingCursorSink cursors_;
    INavoraTrigger* trigger_ = nullptr;  // owned by the engine; null after Detach
    int32_t expectedCount_ = 1;
    int buttonsHeld_ = 0;
    int keysHeld_ = 0;
    uint64_t shotSince_ = 0;
    uint64_t operationSince_ = 0;
    std::vector<std::string> calls_;
    std::optional<std::string> failure_;
};

}  // namespace Navora::testing

#include "support/EngineCallStreamSteps.h"
