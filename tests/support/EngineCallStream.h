// EngineCallStream: plays a byte string as a stream of host calls (the engine's own and the
// exported functions of NavoraTools.h and NavoraCube.h) on a real engine (made by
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
#include <memory>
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
#include "render/ImageNames.h"
#include "render/ResourceImage.h"
#include "support/BuiltModules.h"
#include "support/CameraInvariants.h"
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
    static constexpr int kMaxAttaches = 3;

    // Loads the resource modules of the build tree once for the process; false without them.
    static bool LoadResources() {
        if (GetResourceModule() != nullptr) return true;
        ShutdownResources();
        LanguageEnvironment env;
        env.libraryDir = BuiltLibraryDir();
        return InitializeResources(env);
    }

    // Holds the decoded pixels of every widget image of the resource module for the rest of
    // the process. The process shares a decoded image only while someone holds it: without
    // this, every stream's engine decodes again each image it loads (the cube's textures, each
    // wheel kind's pictures, the balloons) whenever no engine before it still holds that image,
    // which is most of a stream's time. Each stream still plays on an engine of its own, so
    // that a stream does the same whatever streams came before it. The fuzz target calls it
    // once.
    static void KeepSharedImages() {
        static std::vector<std::shared_ptr<const TextureImage>>* kept = nullptr;  // never freed
        if (kept != nullptr || !LoadResources()) return;
        const navora::platform::system::ResourceModule* module = GetResourceModule();
        if (module == nullptr) return;
        kept = new std::vector<std::shared_ptr<const TextureImage>>;
        const ResourceLookup lookup = [module](std::string_view name) { return module->FindImage(name); };
        for (int id = 0; id < kImageNameCount; ++id) {
            if (auto texture = ResourceImageCache::Process().Texture(module->Serial(), id, lookup)) {
                kept->push_back(std::move(texture));
            }
        }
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
    // A camera the library wrote.
    void CheckWrite() {
        if (instance_ == nullptr) return;
        const std::string fault =
            CameraFault(view_.camera, instance_->GetCameraOperations().GetParametersConst().focusRadius);
        if (!fault.empty()) Fail("the library wrote a camera with " + fault);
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
    void ExportedCall(FuzzBytes& in, int group);  // NavoraTools.h and NavoraCube.h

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
    int attaches_ = 0;
    uint64_t shotSince_ = 0;
    uint64_t operationSince_ = 0;
    std::vector<std::string> calls_;
    std::optional<std::string> failure_;
};

}  // namespace Navora::testing

#include "support/EngineCallStreamSteps.h"
