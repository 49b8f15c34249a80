#include "viewer/Session.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/NavoraInstance.h"
#include "engine/ResourceModules.h"
#include "navora/INavoraEngine.h"
#include "navora/Resources.h"
#include "platform/canvas/Utf8.h"
#include "platform/system/TimerService.h"

namespace navora::viewer {

using navora::platform::scene::Target;

void ChooseResources(const std::string& executablePath, const std::string& language) {
    NavoraSetHostLanguage(language.c_str());
    Navora::LanguageEnvironment env = Navora::DefaultLanguageEnvironment();
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::weakly_canonical(executablePath, error);
    if (!error) {
        const std::filesystem::path lib = exe.parent_path().parent_path() / "lib";
        if (std::filesystem::is_directory(lib, error)) env.libraryDir = lib.string() + "/";
    }
    Navora::InitializeResources(env);
}

Session::Session(navora::platform::system::Window& window, navora::platform::system::CursorSink* cursors)
    : window_(window), cursors_(cursors), host_(window) {}

Session::~Session() {
    navigation_.Detach();
    if (engine_ != nullptr) {
        engine_->SetHostUi(nullptr);
        engine_->Detach();
        engine_->Release();
    }
}

bool Session::Start(const Model& model, const std::string& title) {
    host_.LoadModel(model);
    host_.MatchFieldToWindow(window_.ClientRect().Width(), window_.ClientRect().Height());
    const std::u32string decoded = navora::platform::canvas::DecodeUtf8(title);
    ui_.title.assign(decoded.begin(), decoded.end());
    NavoraEngine::CreateInstance(&engine_);
    if (engine_ == nullptr) return false;
    // The engine's renderer draws its overlays into the view's own scene and shows its
    // cursors through the window's sink.
    if (auto* instance = dynamic_cast<Navora::NavoraInstance*>(engine_)) {
        instance->SetPlatform(Navora::HostPlatform{&host_.Scene(), cursors_});
    }
    const bool attached = engine_->Attach(&host_, host_.DriverKey(), host_.ViewKey(), nullptr);
    const auto client = window_.ClientRect();
    engine_->SetViewSize(client.Width(), client.Height());
    engine_->SetHostUi(&ui_);
    engine_->OnSceneChanged();
    if (attached) navigation_.Attach(engine_);
    return attached;
}

void Session::Resize(int width, int height) {
    host_.MatchFieldToWindow(width, height);
    if (engine_ != nullptr) engine_->SetViewSize(width, height);
    window_.Invalidate();
}

void Session::MouseMove(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    if (engine_ != nullptr) engine_->OnMouseMove(x, y);
}

void Session::Button(MouseButton button, bool down, int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    if (engine_ == nullptr) return;
    if (button != MouseButton::kMiddle && navigation_.MiddleDragging()) {
        engine_->OnMouseMove(x, y);
        return;
    }
    switch (button) {
    case MouseButton::kLeft:
        down ? engine_->OnLButtonDown(x, y) : engine_->OnLButtonUp(x, y);
        break;
    case MouseButton::kRight:
        down ? engine_->OnRButtonDown(x, y) : engine_->OnRButtonUp(x, y);
        break;
    case MouseButton::kMiddle:
        if (!navigation_.Middle(down, x, y)) engine_->OnMouseMove(x, y);
        break;
    }
}

void Session::Wheel(float notches) { navigation_.Wheel(mouseX_, mouseY_, notches); }

void Session::Key(int virtualKey, bool down, bool repeat) {
    if (engine_ == nullptr) return;
    const int flags = repeat ? 0x4000 : 0;  // bit 14: auto-repeat
    down ? engine_->OnKeyDown(virtualKey, 0, flags) : engine_->OnKeyUp(virtualKey, 0, flags);
    navigation_.Key(virtualKey, down, repeat);
}

bool Session::SelectTool(const std::string& name) { return navigation_.Select(ToolIdForName(name)); }

void Session::Frame() {
    navora::platform::system::CurrentTimerService().Pump();
    if (engine_ != nullptr) engine_->Update(0, false, 0);
    navigation_.AfterFrame();
}

const Target& Session::Draw() {
    if (engine_ != nullptr) engine_->Paint();
    const auto client = window_.ClientRect();
    if (frame_.Width() != client.Width() || frame_.Height() != client.Height()) {
        frame_.Resize(client.Width(), client.Height());
    }
    host_.Render(frame_);
    return frame_;
}

namespace {

void AppendNumbers(std::string& out, const float* values, int count) {
    out += '[';
    for (int i = 0; i < count; ++i) {
        char number[32];
        // JSON has no NaN or infinity; such a value is written as null.
        if (std::isfinite(values[i])) {
            std::snprintf(number, sizeof number, "%.9g", static_cast<double>(values[i]));
        } else {
            std::snprintf(number, sizeof number, "null");
        }
        if (i > 0) out += ',';
        out += number;
    }
    out += ']';
}

}  // namespace

std::string Session::CameraJson() const {
    const Q3DCamera& camera = host_.Camera();
    float eye[3], target[3], up[3], field[2];
    camera.getPosition(eye);
    camera.getTarget(target);
    camera.getUpVector(up);
    camera.getField(field);
    std::string out = "{\"eye\":";
    AppendNumbers(out, eye, 3);
    out += ",\"target\":";
    AppendNumbers(out, target, 3);
    out += ",\"up\":";
    AppendNumbers(out, up, 3);
    out += ",\"field\":";
    AppendNumbers(out, field, 2);
    out += ",\"projection\":\"";
    out += camera.getProjection() == kQ3DOrthographic ? "orthographic" : "perspective";
    out += "\"}";
    return out;
}

}  // namespace navora::viewer
