// Sections: [resources] [host ui] [events] [menu] [camera text]
#include "viewer/Session.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "navora/INavoraEngine.h"
#include "navora/NavoraCube.h"
#include "navora/NavoraPlatform.h"
#include "navora/Resources.h"
#include "platform/canvas/Utf8.h"
#include "platform/system/TimerService.h"
#include "viewer/Keys.h"

namespace navora::viewer {

using navora::platform::scene::Target;

// [resources]
void ChooseResources(const std::string& executablePath, const std::string& language) {
    NavoraSetHostLanguage(language.c_str());
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::weakly_canonical(executablePath, error);
    std::string folder;  // "": beside the library file
    if (!error) {
        const std::filesystem::path lib = exe.parent_path().parent_path() / "lib";
        if (std::filesystem::is_directory(lib, error)) folder = lib.string();
    }
    NavoraSetResourceFolder(folder.c_str());
    NavoraInitializeResources();
}

Session::Session(navora::platform::system::Window& window, navora::platform::system::CursorSink* cursors)
    : window_(window), cursors_(cursors), host_(window), ui_(*this) {}

// [host ui]
namespace {

// The menu the cube asked for: it opens the session's menu and reports no choice.
class ViewerContextMenu final : public IHostContextMenu {
public:
    explicit ViewerContextMenu(Session& session) : session_(session) {}
    bool Show(int screenX, int screenY) override {
        const auto client = session_.GetWindow().ScreenToClient({screenX, screenY});
        session_.OpenMenu(client.x, client.y);
        return false;
    }

private:
    Session& session_;  // not owned
};

}  // namespace

std::unique_ptr<IHostContextMenu> ViewerUi::CreateContextMenu() { return std::make_unique<ViewerContextMenu>(session_); }

bool ViewerUi::ReplayMouseEvent(int button, int, int) {
    if (button != kHostUiRightButton) return false;
    session_.OpenMenuAtMouse();
    return true;
}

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
    NavoraSetEnginePlatform(engine_, &host_.Scene(), cursors_);
    const bool attached = engine_->Attach(&host_, host_.DriverKey(), host_.ViewKey(), nullptr);
    const auto client = window_.ClientRect();
    engine_->SetViewSize(client.Width(), client.Height());
    engine_->SetHostUi(&ui_);
    engine_->OnSceneChanged();
    if (attached) navigation_.Attach(engine_);
    return attached;
}

// [events]
void Session::Resize(int width, int height) {
    host_.MatchFieldToWindow(width, height);
    if (engine_ != nullptr) engine_->SetViewSize(width, height);
    window_.Invalidate();
}

void Session::MouseMove(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    if (menu_.IsOpen()) {
        menu_.Hover(x, y);
        window_.Invalidate();
        return;
    }
    if (engine_ != nullptr) engine_->OnMouseMove(x, y);
}

void Session::Button(MouseButton button, bool down, int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    if (menu_.IsOpen() && down) {
        const int index = menu_.ItemAt(x, y);
        if (index >= 0 && button != MouseButton::kMiddle) {
            ChooseMenu(index);
        } else {
            CloseMenu();
        }
        menuPress_ = true;
        return;
    }
    if (menuPress_ && !down) {
        menuPress_ = false;
        return;
    }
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
    if (menu_.IsOpen()) {
        if (down && virtualKey == kVkEscape) CloseMenu();
        return;
    }
    if (engine_ == nullptr) return;
    if (down && !repeat && virtualKey == 'C') ToggleCompass();
    if (down && !repeat && virtualKey == 'T') ToggleLabel();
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
    menu_.Draw(frame_);
    return frame_;
}

// [menu]
void Session::OpenMenu(int x, int y) {
    const auto rect = window_.ClientRect();
    menu_.Open(x, y, ContextMenu::ItemsFor(CurrentMenuState()), rect.Width(), rect.Height());
    window_.Invalidate();
}

MenuState Session::CurrentMenuState() {
    MenuState state;
    state.orthographic = host_.Camera().getProjection() == kQ3DOrthographic;
    if (engine_ != nullptr) {
        FacetorParams p;
        engine_->GetFacetorParams(p);
        state.corner = p.corner;
        state.sizeIndex = p.sizeIndex;
        state.compassShown = p.compassShown;
        state.labelShown = p.labelShown;
    }
    return state;
}

bool Session::ChooseMenu(int index) {
    if (!menu_.IsOpen() || index < 0 || index >= menu_.Count()) return false;
    const MenuAction action = menu_.Item(index).action;
    CloseMenu();
    if (engine_ == nullptr) return true;
    FacetorParams p;
    engine_->GetFacetorParams(p);
    switch (action) {
    case MenuAction::kHome:
        NavoraCubeGoHome(engine_);
        break;
    case MenuAction::kFit:
        if (auto* adapter = dynamic_cast<INavoraEngineAdapter*>(engine_)) adapter->FitView();
        break;
    case MenuAction::kStoreHome:
        // The engine keeps its own copy of the home view, read again with the document.
        engine_->StoreHomeView();
        engine_->OnSceneChanged();
        break;
    case MenuAction::kProjection: {
        Q3DCamera camera = host_.Camera();
        camera.setProjection(camera.getProjection() == kQ3DOrthographic ? kQ3DPerspective : kQ3DOrthographic);
        engine_->BeginRewindChange();
        host_.SetCamera(&camera);
        engine_->EndRewindChange();
        break;
    }
    case MenuAction::kCorner:
        p.corner = ContextMenu::NextCorner(p.corner);
        engine_->SetFacetorParams(p);
        break;
    case MenuAction::kSize:
        p.sizeIndex = ContextMenu::NextSize(p.sizeIndex);
        engine_->SetFacetorParams(p);
        break;
    case MenuAction::kCompass: ToggleCompass(); break;
    case MenuAction::kLabel: ToggleLabel(); break;
    }
    engine_->Invalidate();
    window_.Invalidate();
    return true;
}

void Session::ToggleCompass() {
    if (engine_ == nullptr) return;
    FacetorParams p;
    engine_->GetFacetorParams(p);
    p.compassShown = !p.compassShown;
    engine_->SetFacetorParams(p);
    engine_->Invalidate();
}

void Session::ToggleLabel() {
    if (engine_ == nullptr) return;
    FacetorParams p;
    engine_->GetFacetorParams(p);
    p.labelShown = !p.labelShown;
    if (p.label.empty()) p.label = ui_.title;
    engine_->SetFacetorParams(p);
    engine_->Invalidate();
}

// [camera text]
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
