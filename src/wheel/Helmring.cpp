#include "wheel/Helmring.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"
#include "core/NavKey.h"
#include "core/RewindHistory.h"
#include "render/Icons.h"
#include "render/Renderer.h"
#include "tools/PivotBall.h"
#include "wheel/RegionListener.h"
#include "wheel/TrackMenu.h"

namespace Navora {

namespace {
constexpr int kCloseMessageTextId = 32;
constexpr double kMinWalkSpeed = 0.1;
constexpr double kMaxWalkSpeed = 50.0;
}  // namespace

void HelmringCloseHUDTimer::OnTimer() {
    if (camera != nullptr) camera->UpdateView();
}

void HelmringTooltipTimer::OnTimer() {
    TrackMenu* menu = wheel != nullptr ? wheel->GetCurrentMenu() : nullptr;
    CameraOperations* ops = wheel != nullptr ? wheel->GetCameraOperations() : nullptr;
    if (menu != nullptr && menu->IsShown() && ops != nullptr) ops->UpdateView();
}

Helmring::Helmring() : balloon(std::make_unique<TrackMenu>()), history(std::make_unique<RewindHistory>()) {
    for (auto& menu : menus) menu = std::make_unique<TrackMenu>();
    tooltipTimer.wheel = this;
    ApplyParameters();
}

Helmring::~Helmring() {
    // The menus hold copies of entries that point at the listeners: the menus go first.
    for (auto& menu : menus) menu.reset();
    balloon.reset();
}

TrackMenu* Helmring::GetMenu(int kind) const {
    return kind >= 0 && kind < kHelmringKindCount ? menus[kind].get() : nullptr;
}

void Helmring::SetCameraOperations(CameraOperations* ops) {
    camera = ops;
    for (auto& menu : menus) menu->SetCameraOperations(ops);
    if (balloon) balloon->SetCameraOperations(ops);
    history->SetCameraOperations(ops);
    closeTimer.camera = ops;
    if (pivotBall) pivotBall->SetCameraOperations(ops);
}

CameraOperations* Helmring::GetCameraOperations() { return camera; }

void Helmring::SetRenderer(Renderer* r) {
    renderer = r;
    for (auto& menu : menus) menu->SetRenderer(r);
    if (balloon) balloon->SetRenderer(r);
    history->SetRenderer(r);
    if (pivotBall) pivotBall->SetRenderer(r);
}

bool Helmring::Initialize() {
    if (renderer == nullptr) return false;
    bool ok = true;
    if (closeMessage == nullptr) closeMessage = renderer->RetainTextIcon(kCloseMessageTextId);
    if (!pivotBall) pivotBall.reset(CreatePivotBall());
    ok = pivotBall->RetainResources() && ok;
    for (int kind = 0; kind < kHelmringKindCount; ++kind) {
        ok = menus[kind]->Initialize() && ok;
        ok = BuildKind(kind) && ok;
    }
    const bool dropBalloon =
        parameters.neverShowBalloon || (parameters.balloonOpened && !parameters.showBalloonAgain);
    if (dropBalloon) {
        balloon.reset();
        parts[kHelmringKindCount] = KindParts();
    } else if (balloon) {
        ok = balloon->Initialize() && ok;
        balloon->SetFixedSize(false);
        ok = BuildBalloon() && ok;
    }
    // Without a timer service tooltips still appear at the next redraw; nothing fails.
    tooltipTimer.Start(kTooltipPeriodSeconds, true);
    ApplyParameters();
    return ok;
}

bool Helmring::Release() {
    tooltipTimer.Stop();
    for (auto& menu : menus) menu->Release();
    if (balloon) balloon->Release();
    current = nullptr;
    currentKind = kHelmringClosed;
    if (pivotBall) {
        pivotBall->ReleaseResources();
        pivotBall.reset();
    }
    if (renderer != nullptr) {
        if (closeMessage != nullptr) closeMessage = renderer->ReleaseTextIcon(kCloseMessageTextId);
        renderer->SyncResourceIcons();
    }
    return true;
}

PivotBall* Helmring::CreatePivotBall() {
    auto* ball = new PivotBall();
    ball->SetCameraOperations(camera);
    ball->SetRenderer(renderer);
    return ball;
}

// ---- kinds -------------------------------------------------------------------------------

void Helmring::SetKind(int kind) {
    TrackMenu* previous = current;
    if (kind >= 0 && kind < kHelmringKindCount) {
        current = menus[kind].get();
        currentKind = lastKind = kind;
        if (balloon) {
            balloon->Show(false);
            balloon->LoadResources(false);
            balloon->SetInteractive(false);
            Notify([](HelmringObserver& o) { o.OnBalloonDismissed(); });
        }
    } else if (kind == kHelmringClosed) {
        current = nullptr;
        currentKind = kHelmringClosed;
        wedgeUsed = false;
        if (parameters.showMessages) closeTimer.Start(kCloseMessageSeconds, false);
    } else {
        return;
    }
    if (current != previous) {
        if (previous != nullptr) {
            // The new menu opens where the old one was.
            if (current != nullptr && previous->GetImage() != nullptr && current->GetImage() != nullptr) {
                const Point2 c = previous->GetImage()->GetRect().center;
                current->SetPosition(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
            }
            previous->Show(false);
            previous->LoadResources(false);
        }
        if (renderer != nullptr) renderer->SetCursor(GetCursorId());
        if (current == nullptr) {
            Notify([](HelmringObserver& o) { o.OnClosed(); });
        } else {
            const int k = currentKind;
            Notify([k](HelmringObserver& o) { o.OnKindChanged(k); });
        }
    }
    if (current != nullptr) {
        current->Show(true);
        const int side = currentKind < 4 ? parameters.bigSize : parameters.miniSize;
        current->SetSize(side, side);
    }
    if (renderer != nullptr) renderer->SyncResourceIcons();
    if (camera != nullptr) camera->UpdateView();
}

int Helmring::GetKind() { return current != nullptr ? currentKind : kHelmringClosed; }

bool Helmring::IsOpen() const { return current != nullptr && current->IsShown(); }

int Helmring::GetCursorId() const {
    if (current == nullptr) return kCursorArrow;
    return current->GetMenuCursor();
}

void Helmring::ApplyParameters() {
    for (int kind = 0; kind < kHelmringKindCount; ++kind) {
        TrackMenu& menu = *menus[kind];
        if (kind < 4) {
            menu.SetSize(parameters.bigSize, parameters.bigSize);
            menu.SetOpacity(static_cast<float>(parameters.bigOpacity));
        } else {
            menu.SetSize(parameters.miniSize, parameters.miniSize);
            menu.SetOpacity(static_cast<float>(parameters.miniOpacity));
            // A mini wheel smaller than the arrow hides the system cursor over it.
            menu.SetMenuCursor(parameters.miniSize < 128 ? kCursorNone : kCursorArrow);
        }
    }
    if (camera != nullptr) camera->GetParameters().walkSpeed.SetValue(parameters.walkSpeed);
}

void Helmring::IncreaseWalkSpeed() {
    const double v = parameters.walkSpeed;
    double next = v < 0.6 ? std::floor((v + 0.1) * 10.0) * 0.1 : std::ceil(v * 1.25 * 10.0 - 0.1) * 0.1;
    if (!std::isfinite(next)) next = kMinWalkSpeed;
    parameters.walkSpeed = std::clamp(next, kMinWalkSpeed, kMaxWalkSpeed);
    if (camera != nullptr) camera->GetParameters().walkSpeed.SetValue(parameters.walkSpeed);
}

// ---- per frame and events ----------------------------------------------------------------

void Helmring::Tick() {
    if (!visible) return;
    if (current != nullptr) {
        if (pivotBall) pivotBall->Draw();
        current->Tick();
    } else if (closeTimer.IsRunning() && parameters.showMessages && closeMessage != nullptr &&
               renderer != nullptr) {
        const double hw = viewWidth / 2.0;
        const double hh = viewHeight / 2.0;
        const CameraFrame frame = camera != nullptr ? camera->GetCameraFrame() : CameraFrame();
        if (renderer->BeginOverlay(Rect2(hw, hh, hw, hh), frame, kOverlay2D)) {
            closeMessage->SetCenter(Point2(hw, closeMessage->GetHeight()));
            renderer->DrawDynamicIcon(closeMessage);
            renderer->EndOverlay();
        }
    }
    if (balloon && balloon->IsShown()) balloon->Tick();
}

void Helmring::ShowHostMenu() {
    if (visible && IsOpen()) current->ShowHostMenu();
}

bool Helmring::OnMouseMove(int x, int y) {
    if (pressed && !moved) {
        moved = true;
        if (pressedCode >= 0) {
            const int code = pressedCode;
            Notify([code](HelmringObserver& o) { o.OnWedgeDragStarted(code); });
        }
    }
    TrackMenu* target = current != nullptr ? current : GetMenu(lastKind);
    if (target != nullptr) target->OnMouseMove(x, y);
    if (balloon && balloon->IsShown()) {
        balloon->OnMouseMove(x, y);
        BalloonHover();
    }
    return IsOpen() && moved && current != nullptr && (current->IsFirstKeyDown() || current->IsSecondKeyDown());
}

bool Helmring::OnButtonDown(int x, int y) {
    pressed = true;
    moved = false;
    pressedCode = -1;
    if (balloon && balloon->IsShown()) {
        balloon->OnButtonDown(x, y);
        if (BalloonPress()) return true;
    }
    if (!IsOpen()) return false;
    pressedCode = current->GetActiveRegion().value;
    shiftAtPress = current->IsFirstKeyDown();
    controlAtPress = current->IsSecondKeyDown();
    current->OnButtonDown(x, y);
    wedgeUsed = true;
    pressHandled = true;
    return true;
}

bool Helmring::OnButtonUp(int x, int y) {
    const bool result = pressHandled;
    pressHandled = false;
    if (pressed && pressedCode >= 0 && !swallowRelease) {
        if (moved) {
            Notify([](HelmringObserver& o) { o.OnWedgeDragEnded(); });
        } else {
            const int code = pressedCode;
            Notify([code](HelmringObserver& o) { o.OnWedgeClicked(code); });
        }
    }
    pressed = false;
    moved = false;
    if (swallowRelease) {
        swallowRelease = false;
        return result;
    }
    if (current != nullptr) {
        TrackMenu* menu = current;
        const bool shiftNow = menu->IsFirstKeyDown();
        const bool controlNow = menu->IsSecondKeyDown();
        menu->OnButtonUp(x, y);
        // A modifier let go during the press takes effect now.
        if (shiftAtPress && !shiftNow) OnKeyUp(NavKey::kShift);
        if (controlAtPress && !controlNow) OnKeyUp(NavKey::kControl);
    }
    shiftAtPress = controlAtPress = false;
    if (current != nullptr && camera != nullptr) camera->BringPivotIntoView();
    if (balloon && balloon->IsShown()) balloon->OnButtonUp(x, y);
    return result;
}

void Helmring::SetSelectable(int kind, unsigned index, bool on) {
    if (RegionEntry* e = menus[kind]->GetRegion(index)) e->selectable = on;
}

void Helmring::SwitchRegions(int key, bool down) {
    if (key == NavKey::kShift) {
        // Shift turns the walk wedges into their up/down twins.
        SetSelectable(2, 10, !down);
        SetSelectable(2, 11, down);
        SetSelectable(5, 1, !down);
        SetSelectable(5, 2, down);
        SetSelectable(6, 8, !down);
        SetSelectable(6, 9, down);
        // With the scene not kept upright Shift also turns orbit into roll; letting go always
        // restores orbit.
        if (!down || !parameters.keepSceneUpright) {
            SetSelectable(2, 3, !down);
            SetSelectable(2, 5, down);
            SetSelectable(4, 2, !down);
            SetSelectable(4, 4, down);
            SetSelectable(6, 2, !down);
            SetSelectable(6, 4, down);
        }
    } else if (key == NavKey::kControl) {
        // Control turns orbit into the pivot pick.
        SetSelectable(2, 3, !down);
        SetSelectable(2, 4, down);
        SetSelectable(4, 2, !down);
        SetSelectable(4, 3, down);
        SetSelectable(6, 2, !down);
        SetSelectable(6, 3, down);
    }
}

bool Helmring::OnKeyDown(int key) {
    if (key == NavKey::kSpaceChord) return true;
    if (key == NavKey::kShift || key == NavKey::kControl) SwitchRegions(key, true);
    // A wedge that hides the wheel while held still takes its keys (walk speed, arrows).
    if (visible && current != nullptr) {
        if (IsOpen()) Notify([key](HelmringObserver& o) { o.OnKeyDown(key); });
        return current->OnKeyDown(key);
    }
    return false;
}

bool Helmring::OnKeyUp(int key) {
    if (key == NavKey::kSpaceChord) {
        if (wedgeUsed) return true;
        if (current == nullptr) {
            SetKind(lastKind);
            hotKeyTimer.Start(kHotKeySeconds, false);
        } else if (!current->IsPinned()) {
            SetKind(kHelmringClosed);
            hotKeyTimer.Stop();
        }
        return true;
    }
    // While a wedge is held the twins stay as they are; the release replays the key.
    if ((key == NavKey::kShift || key == NavKey::kControl) && !pressed) SwitchRegions(key, false);
    if (visible && current != nullptr) {
        if (IsOpen()) Notify([key](HelmringObserver& o) { o.OnKeyUp(key); });
        return current->OnKeyUp(key);
    }
    return false;
}

// ---- view and placement ------------------------------------------------------------------

void Helmring::SetViewSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
    for (auto& menu : menus) menu->SetViewSize(width, height);
    if (balloon) balloon->SetViewSize(width, height);
    history->SetViewSize(width, height);
}

void Helmring::SetVisible(bool v) {
    visible = v;
    if (camera != nullptr) camera->UpdateView();
}

void Helmring::SetInteractive(bool on) {
    for (auto& menu : menus) {
        if (!menu->IsPinned()) menu->SetInteractive(on);
    }
}

bool Helmring::IsShowingMenu() const { return balloon && balloon->IsShown(); }

Point2 Helmring::GetCenter() const {
    const TrackMenu* menu = current != nullptr ? current : GetMenu(lastKind);
    if (menu != nullptr && menu->GetHitImage() != nullptr) return menu->GetHitImage()->GetRect().center;
    return center;
}

void Helmring::MoveTo(Point2 c) {
    center = c;
    TrackMenu* menu = current != nullptr ? current : GetMenu(lastKind);
    if (menu != nullptr && std::isfinite(c.x) && std::isfinite(c.y)) {
        const double x = std::clamp(c.x, -1.0e9, 1.0e9);
        const double y = std::clamp(c.y, -1.0e9, 1.0e9);
        menu->SetPosition(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }
}

void Helmring::SetCubeState(bool idle, bool notDragging) {
    cubeIdle = idle;
    cubeNotDragging = notDragging;
}

bool Helmring::AddObserver(HelmringObserver* observer) {
    if (observer == nullptr) return false;
    observers.insert(observer);
    return true;
}

void Helmring::RemoveObserver(HelmringObserver* observer) { observers.erase(observer); }

}  // namespace Navora
