// Sections: [resources] [host ui] [events] [menu] [camera text]
#include "viewer/Session.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "navora/NavoraStoryboard.h"
#include "navora/INavoraEngine.h"
#include "navora/NavoraCube.h"
#include "navora/NavoraHistory.h"
#include "navora/NavoraPlatform.h"
#include "navora/NavoraTools.h"
#include "navora/Resources.h"
#include "platform/canvas/Utf8.h"
#include "platform/system/TimerService.h"
#include "viewer/Keys.h"
#include "viewer/NumberText.h"
#include "viewer/ui/SessionUi.h"

namespace navora::viewer {

using navora::platform::scene::Target;

namespace {

void GiveEngineAxes(INavoraEngine& engine, const DocumentAxes& axes) {
    const std::array<float, 3> up = AxisVector(axes.up);
    const std::array<float, 3> front = AxisVector(axes.front);
    engine.SetUpAxis(up.data());
    engine.SetFrontAxis(front.data());
}

// The walk speed in tenths of the engine's own. The engine walks a hundredth of the scene's
// radius a second for a cursor a quarter of the view past the dead zone: in the sample scene
// (radius about 8, storeys 1.2 high) 0.08 a second, a crawl through its rooms. Three times
// that walks through the 4 deep building in about 9 s with the cursor half the view up.
constexpr int kWalkSpeedTenths = 30;

}  // namespace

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
    : viewWindow(window), cursorSink(cursors), host(window), ui(*this), uiState(std::make_unique<ui::SessionUi>()) {
    uiState->layer.SetViewSize(window.ClientRect().Width(), window.ClientRect().Height());
}

// [host ui]
namespace {

// The menu the cube asked for: it opens the session's menu and reports no choice.
class ViewerContextMenu final : public IHostContextMenu {
public:
    explicit ViewerContextMenu(Session& session) : owner(session) {}
    bool Show(int screenX, int screenY) override {
        const auto client = owner.GetWindow().ScreenToClient({screenX, screenY});
        owner.OpenMenu(client.x, client.y);
        return false;
    }

private:
    Session& owner;  // not owned
};

}  // namespace

std::unique_ptr<IHostContextMenu> ViewerUi::CreateContextMenu() { return std::make_unique<ViewerContextMenu>(owner); }

bool ViewerUi::ReplayMouseEvent(int button, int, int) {
    if (button != kHostUiRightButton) return false;
    owner.OpenMenuAtMouse();
    return true;
}

Session::~Session() {
    navigation.Detach();
    triggers.Detach();
    if (engine != nullptr) {
        engine->SetHostUi(nullptr);
        engine->Detach();
        engine->Release();
    }
}

bool Session::Start(const Model& model, const std::string& title, const DocumentAxes& axes) {
    documentAxes = axes;
    host.SetAxes(AxisVector(axes.up), AxisVector(axes.front));
    host.LoadModel(model);
    host.MatchFieldToWindow(viewWindow.ClientRect().Width(), viewWindow.ClientRect().Height());
    const std::u32string decoded = navora::platform::canvas::DecodeUtf8(title);
    ui.title.assign(decoded.begin(), decoded.end());
    NavoraEngine::CreateInstance(&engine);
    if (engine == nullptr) return false;
    // The engine's renderer draws its overlays into the view's own scene and shows its
    // cursors through the window's sink.
    NavoraSetEnginePlatform(engine, &host.Scene(), cursorSink);
    GiveEngineAxes(*engine, documentAxes);
    const bool attached = engine->Attach(&host, host.DriverKey(), host.ViewKey(), nullptr);
    const auto client = viewWindow.ClientRect();
    engine->SetViewSize(client.Width(), client.Height());
    engine->SetHostUi(&ui);
    CHelmringParams wheel;
    engine->GetHelmringParams(wheel);
    wheel.factorTenths = kWalkSpeedTenths;
    engine->SetHelmringParams(wheel);
    engine->OnSceneChanged();
    if (attached) {
        navigation.Attach(engine);
        triggers.Attach(engine);
        AttachNavigationBar();
    }
    return attached;
}

void Session::SetAxes(const DocumentAxes& axes) {
    if (!IsAxis(axes.up) || !IsAxis(axes.front) || AxesParallel(axes.up, axes.front)) return;
    documentAxes = axes;
    host.SetAxes(AxisVector(axes.up), AxisVector(axes.front));
    if (engine == nullptr) return;
    GiveEngineAxes(*engine, documentAxes);
    engine->Invalidate();
    viewWindow.Invalidate();
}

// [events]
void Session::Resize(int width, int height) {
    host.MatchFieldToWindow(width, height);
    uiState->layer.SetViewSize(width, height);
    if (engine != nullptr) engine->SetViewSize(width, height);
    viewWindow.Invalidate();
}

void Session::MouseMove(int x, int y) {
    mouseX = x;
    mouseY = y;
    uiState->layer.MouseMove(x, y);
    if (menu.IsOpen() || uiState->dialog.IsOpen()) {
        UiPass();
        viewWindow.Invalidate();
        // The menu has the pointer while open; the dialog while over it or dragging in it.
        if (menu.IsOpen() || uiState->dialogPress || uiState->layer.PointerOverWindow()) return;
    }
    if (engine == nullptr) return;
    const CursorWrap::Step step = wrap.Move(x, y);
    if (step.warp && cursorSink != nullptr) {
        cursorSink->SetCursorPosition(viewWindow.ClientToScreen({step.warpX, step.warpY}));
    }
    if (triggers.Move(x, y)) return;
    engine->OnMouseMove(step.reportX, step.reportY);
}

void Session::Button(MouseButton button, bool down, int x, int y) {
    mouseX = x;
    mouseY = y;
    // ImGui sees every change of the buttons in a pass of its own, so that a press that opens
    // a menu (the engine's right press on the cube) is not taken for a press on the new menu.
    const bool menuWasOpen = menu.IsOpen();
    uiState->layer.MouseMove(x, y);
    if (uiState->dialog.IsOpen()) UiPass();  // what lies under the press
    const bool overDialog = uiState->dialog.IsOpen() && uiState->layer.PointerOverWindow();
    uiState->layer.MouseButton(button == MouseButton::kLeft ? 0 : button == MouseButton::kRight ? 1 : 2, down);
    UiPass();
    if (menuWasOpen && down) {
        // The pass chose the item under the press or closed the menu.
        menuPress = true;
        viewWindow.Invalidate();
        return;
    }
    if (down && overDialog) uiState->dialogPress = true;
    if (uiState->dialogPress) {
        if (!down) uiState->dialogPress = false;
        viewWindow.Invalidate();
        return;
    }
    if (menuPress && !down) {
        menuPress = false;
        return;
    }
    if (engine == nullptr) return;
    if (button != MouseButton::kMiddle && navigation.MiddleDragging()) {
        engine->OnMouseMove(x, y);
        return;
    }
    switch (button) {
    case MouseButton::kLeft:
        if (triggers.Button(down, x, y)) break;
        if (down) {
            engine->OnLButtonDown(x, y);
            // The walk tool put the pointer on its centre; from there it wraps at the edges.
            if (cursorSink != nullptr && navigation.Selected() == kToolWalk &&
                (NavoraGetToolState(engine, kToolWalk) & kNavoraToolEngaged) != 0) {
                const auto client = viewWindow.ClientRect();
                wrap.Begin(client.Width(), client.Height(), kWalkWrapMargin);
            }
        } else {
            engine->OnLButtonUp(wrap.ReportX(x), wrap.ReportY(y));
            wrap.End();
        }
        break;
    case MouseButton::kRight:
        if (down) {
            rightPressTaken = engine->OnRButtonDown(x, y);
        } else {
            const bool taken = engine->OnRButtonUp(x, y);
            // A right click the engine took neither half of (not on the cube, no wheel open)
            // is the viewer's own: its menu opens at the mouse. The cube's right click has
            // opened it already through the host UI.
            if (!taken && !rightPressTaken && !menu.IsOpen()) OpenMenu(x, y);
            rightPressTaken = false;
        }
        break;
    case MouseButton::kMiddle:
        if (!navigation.Middle(down, x, y)) engine->OnMouseMove(x, y);
        break;
    }
}

void Session::Wheel(float notches) {
    // Over the menu or the dialog the wheel does not zoom the view behind them.
    if (menu.IsOpen() || (uiState->dialog.IsOpen() && uiState->layer.PointerOverWindow())) return;
    navigation.Wheel(mouseX, mouseY, notches);
}

void Session::Key(int virtualKey, bool down, bool repeat) {
    if (virtualKey == kVkControl) controlHeld = down;
    uiState->layer.Key(virtualKey, down);
    if (uiState->dialog.IsOpen()) {
        UiPass();
        viewWindow.Invalidate();
        // A text field of the dialog has the keys while it is edited.
        if (uiState->layer.TypingInText()) return;
    }
    if (menu.IsOpen()) {
        if (down && virtualKey == kVkEscape) CloseMenu();
        return;
    }
    if (down && !repeat && controlHeld && virtualKey == 'Q') {
        quitRequested = true;
        return;
    }
    if (engine == nullptr) return;
    if (down && !repeat && virtualKey == kHostTriggerKey) triggers.Next();
    // Shift, Control and a cancelling Escape go to the current host trigger instead.
    if (triggers.Key(virtualKey, down)) return;
    const int flags = repeat ? 0x4000 : 0;  // bit 14: auto-repeat
    down ? engine->OnKeyDown(virtualKey, 0, flags) : engine->OnKeyUp(virtualKey, 0, flags);
    navigation.Key(virtualKey, down, repeat);
    if (!down || repeat || controlHeld) return;
    switch (virtualKey) {
    case 'C': ToggleCompass(); break;
    case 'T': ToggleLabel(); break;
    case 'F':
        if (auto* adapter = dynamic_cast<INavoraEngineAdapter*>(engine)) adapter->FitView();
        break;
    case 'L': engine->LevelView(); break;
    case 'H': StoreHome(); break;
    case 'B': HistoryBack(); break;
    case 'N': ToggleWheel(); break;
    case 'S': NavoraShowStoryboard(engine, !NavoraIsStoryboardShown(engine)); break;
    default: break;
    }
}

void Session::StoreHome() {
    if (engine == nullptr) return;
    // The host keeps the home camera; the engine keeps its own copy, read again with the
    // document, which the cube's home button goes to.
    engine->StoreHomeView();
    engine->OnSceneChanged();
}

bool Session::SelectTool(const std::string& name) { return navigation.Select(ToolIdForName(name)); }

bool Session::ChooseTrigger(const std::string& name) { return triggers.Choose(HostTriggerForName(name)); }

bool Session::HistoryBack() {
    if (!NavoraHistoryStepBack(engine)) return false;
    viewWindow.Invalidate();
    return true;
}

int Session::HistoryCount() { return NavoraHistoryCount(engine); }

void Session::Frame() {
    navora::platform::system::CurrentTimerService().Pump();
    if (engine != nullptr) engine->Update(0, false, 0);
    navigation.AfterFrame();
    FollowWheel();
}

void Session::Paint() {
    if (engine != nullptr) engine->Paint();
}

const Target& Session::Draw() {
    if (engine != nullptr) engine->Paint();
    FollowEngineShotDialog();
    const auto client = viewWindow.ClientRect();
    if (frame.Width() != client.Width() || frame.Height() != client.Height()) {
        frame.Resize(client.Width(), client.Height());
    }
    host.Render(frame);
    UiPass();
    uiState->layer.Draw(frame);
    return frame;
}

// [menu]
void Session::OpenMenu(int x, int y) {
    const auto rect = viewWindow.ClientRect();
    menu.Open(x, y, ContextMenu::ItemsFor(CurrentMenuState()), rect.Width(), rect.Height());
    viewWindow.Invalidate();
}

MenuState Session::CurrentMenuState() {
    MenuState state;
    state.orthographic = host.Camera().getProjection() == kQ3DOrthographic;
    state.upAxis = documentAxes.up;
    state.frontAxis = documentAxes.front;
    if (engine != nullptr) {
        FacetorParams p;
        engine->GetFacetorParams(p);
        state.corner = p.corner;
        state.sizeIndex = p.sizeIndex;
        state.compassShown = p.compassShown;
        state.labelShown = p.labelShown;
    }
    return state;
}

bool Session::ChooseMenu(int index) {
    if (!menu.IsOpen() || index < 0 || index >= menu.Count()) return false;
    const MenuItem item = menu.Item(index);
    const MenuAction action = item.action;
    CloseMenu();
    if (engine == nullptr) return true;
    if (ChooseBarOrWheelItem(item)) {
        engine->Invalidate();
        viewWindow.Invalidate();
        return true;
    }
    FacetorParams p;
    engine->GetFacetorParams(p);
    switch (action) {
    case MenuAction::kHome:
        NavoraCubeGoHome(engine);
        break;
    case MenuAction::kFit:
        if (auto* adapter = dynamic_cast<INavoraEngineAdapter*>(engine)) adapter->FitView();
        break;
    case MenuAction::kStoreHome: StoreHome(); break;
    case MenuAction::kProjection: {
        Q3DCamera camera = host.Camera();
        camera.setProjection(camera.getProjection() == kQ3DOrthographic ? kQ3DPerspective : kQ3DOrthographic);
        engine->BeginRewindChange();
        host.SetCamera(&camera);
        engine->EndRewindChange();
        break;
    }
    case MenuAction::kCorner:
        p.corner = ContextMenu::NextCorner(p.corner);
        engine->SetFacetorParams(p);
        break;
    case MenuAction::kSize:
        p.sizeIndex = ContextMenu::NextSize(p.sizeIndex);
        engine->SetFacetorParams(p);
        break;
    case MenuAction::kCompass: ToggleCompass(); break;
    case MenuAction::kLabel: ToggleLabel(); break;
    case MenuAction::kUpAxis:
    case MenuAction::kFrontAxis: {
        DocumentAxes axes = documentAxes;
        if (action == MenuAction::kUpAxis) axes.up = NextAxis(axes.up, axes.front);
        else axes.front = NextAxis(axes.front, axes.up);
        axes.source = "the menu";
        SetAxes(axes);
        break;
    }
    default: break;
    }
    engine->Invalidate();
    viewWindow.Invalidate();
    return true;
}

void Session::ToggleCompass() {
    if (engine == nullptr) return;
    FacetorParams p;
    engine->GetFacetorParams(p);
    p.compassShown = !p.compassShown;
    engine->SetFacetorParams(p);
    engine->Invalidate();
}

void Session::ToggleLabel() {
    if (engine == nullptr) return;
    FacetorParams p;
    engine->GetFacetorParams(p);
    p.labelShown = !p.labelShown;
    if (p.label.empty()) p.label = ui.title;
    engine->SetFacetorParams(p);
    engine->Invalidate();
}

// [camera text]
void Session::PlaceCamera(const std::array<float, 3>& eye, const std::array<float, 3>& target) {
    Q3DCamera camera = host.Camera();
    // The field is the view's size at the target: scaled with the distance, the opening
    // angle stays.
    float oldEye[3], oldTarget[3], field[2];
    camera.getPosition(oldEye);
    camera.getTarget(oldTarget);
    camera.getField(field);
    auto distance = [](const float* a, const float* b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    };
    const float before = distance(oldEye, oldTarget);
    const float after = distance(eye.data(), target.data());
    if (camera.getProjection() != kQ3DOrthographic && before > 0.0f && after > 0.0f && std::isfinite(after / before)) {
        camera.setField(field[0] * after / before, field[1] * after / before);
    }
    camera.setPosition(eye[0], eye[1], eye[2]);
    camera.setTarget(target[0], target[1], target[2]);
    const std::array<float, 3>& up = host.UpAxis();
    camera.setUpVector(up[0], up[1], up[2]);
    if (engine != nullptr) engine->BeginRewindChange();
    host.SetCamera(&camera);
    if (engine != nullptr) engine->EndRewindChange();
}

namespace {

void AppendNumbers(std::string& out, const float* values, int count) {
    out += '[';
    for (int i = 0; i < count; ++i) {
        // JSON has no NaN or infinity; such a value is written as null.
        if (i > 0) out += ',';
        out += std::isfinite(values[i]) ? GeneralText(values[i], 9) : "null";
    }
    out += ']';
}

}  // namespace

std::string Session::CameraJson() const {
    const Q3DCamera& camera = host.Camera();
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
