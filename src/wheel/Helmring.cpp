/*
 * Holds the wheel's state and passes it on to the parts it works with. The camera, renderer and
 * view size set here are forwarded to the history, while the pivot ball receives the camera and
 * renderer only when Initialize creates it, so both have to be set before that call. SetKind is
 * the one place that changes the current kind; it updates the cursor, tells the observers and then
 * refreshes the icons and the view. Release undoes Initialize, and the two can be called in turn
 * again.
 */
#include "wheel/Helmring.h"

#include <vector>

#include "core/CameraOperations.h"
#include "core/RewindHistory.h"
#include "render/Renderer.h"
#include "tools/PivotBall.h"

namespace Navora {

namespace {
constexpr int kCloseMessageTextId = 32;
}

Helmring::Helmring() : history(std::make_unique<RewindHistory>()) {}

// Defined here because the header only forward-declares RewindHistory and PivotBall, and
// unique_ptr needs the complete types to delete them.
Helmring::~Helmring() = default;

void Helmring::SetCameraOperations(CameraOperations* ops) {
    camera = ops;
    history->SetCameraOperations(ops);
}

CameraOperations* Helmring::GetCameraOperations() { return camera; }

void Helmring::SetRenderer(Renderer* r) {
    renderer = r;
    history->SetRenderer(r);
}

// Fails without a renderer. A repeated call keeps the existing text icon and ball, so the icon is
// retained once, but asks the ball for its resources again.
bool Helmring::Initialize() {
    if (renderer == nullptr) return false;
    if (closeMessage == nullptr) closeMessage = renderer->RetainTextIcon(kCloseMessageTextId);
    if (!pivotBall) pivotBall.reset(CreatePivotBall());
    // The kind menus and the balloon are built with the wheel itself.
    return pivotBall->RetainResources();
}

bool Helmring::Release() {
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

// Closing leaves lastKind alone, so it still names the last open kind: after SetKind(5) and
// SetKind(8), currentKind is 8 and lastKind is 5. Setting the kind that is already current skips
// the cursor and the observers but still refreshes icons and view.
void Helmring::SetKind(int kind) {
    const int previous = currentKind;
    if (kind >= 0 && kind <= 6) {
        currentKind = lastKind = kind;
    } else if (kind == kHelmringClosed) {
        currentKind = kHelmringClosed;
        wedgeUsed = false;
    } else {
        return;
    }
    if (currentKind != previous) {
        if (renderer != nullptr) renderer->SetCursor(GetCursorId());
        // The loop runs over a copy, so a callback may add or remove observers without
        // invalidating the iteration.
        const std::vector<HelmringObserver*> targets(observers.begin(), observers.end());
        for (HelmringObserver* o : targets) {
            if (currentKind == kHelmringClosed) {
                o->OnClosed();
            } else {
                o->OnKindChanged(currentKind);
            }
        }
    }
    if (renderer != nullptr) renderer->SyncResourceIcons();
    if (camera != nullptr) camera->UpdateView();
}

int Helmring::GetKind() { return currentKind; }

int Helmring::GetCursorId() const {
    if (currentKind == kHelmringClosed) return kCursorArrow;
    // The mini kinds hide the system cursor while they are smaller than 128 pixels.
    if (currentKind >= 4 && parameters.miniSize < 128) return kCursorNone;
    return kCursorArrow;
}

// The wheel has no menus, wedges or balloon: ticks and events change nothing, and building a
// kind or the balloon fails.
void Helmring::Tick() {}
void Helmring::ShowHostMenu() {}
bool Helmring::OnMouseMove(int, int) { return false; }
bool Helmring::OnButtonDown(int, int) { return false; }
bool Helmring::OnButtonUp(int, int) { return false; }
bool Helmring::OnKeyDown(int) { return false; }
bool Helmring::OnKeyUp(int) { return false; }
bool Helmring::BuildKind(int) { return false; }
bool Helmring::BuildBalloon() { return false; }

PivotBall* Helmring::CreatePivotBall() {
    auto* ball = new PivotBall();
    ball->SetCameraOperations(camera);
    ball->SetRenderer(renderer);
    return ball;
}

void Helmring::SetViewSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
    history->SetViewSize(width, height);
}

void Helmring::SetVisible(bool v) {
    visible = v;
    if (camera != nullptr) camera->UpdateView();
}

// The speed is copied once, and without a camera nothing is stored for later, so call this again
// after changing the parameters or setting another camera.
void Helmring::ApplyParameters() {
    if (camera != nullptr) camera->GetParameters().walkSpeed.SetValue(parameters.walkSpeed);
}

void Helmring::SetCubeState(bool idle, bool notDragging) {
    cubeIdle = idle;
    cubeNotDragging = notDragging;
}

// Adding the same observer twice still returns true, but the set keeps one entry, so it is told
// once per change.
bool Helmring::AddObserver(HelmringObserver* observer) {
    if (observer == nullptr) return false;
    observers.insert(observer);
    return true;
}

void Helmring::RemoveObserver(HelmringObserver* observer) { observers.erase(observer); }

}  // namespace Navora
