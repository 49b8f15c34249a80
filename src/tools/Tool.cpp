/*
 * Base behaviour shared by interactive tools. Mouse and key handlers record the cursor, press
 * point, drag flag and modifier keys, and the mouse handlers return `busy`, so a derived tool
 * calls them first and acts when they return false. Derived tools set `engaged`, and Update then
 * draws their icons in one overlay and applies their cursor. The remaining helpers flip
 * coordinates, pick a pivot in the scene, bracket history entries and drive the pivot ball.
 */
#include "tools/Tool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/CameraOperations.h"
#include "core/NavKey.h"
#include "core/PixelMath.h"
#include "core/RewindHistory.h"
#include "core/ViewRay.h"
#include "render/Icons.h"
#include "render/Renderer.h"
#include "tools/PivotBall.h"

namespace Navora {

namespace {

constexpr int kCursorIconDrop = 64;  // pixels between the cursor and its icon

// a mod b taken non-negative; 0 for a view side of 0 pixels or less.
int PositiveRemainder(int a, int b) {
    if (b <= 0) return 0;
    const int r = a % b;
    // In C++ the remainder takes the sign of a: -10 % 800 is -10, and adding 800 gives 790. A
    // cursor at 810 gives 10.
    return r < 0 ? r + b : r;
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Tool::~Tool() = default;

void Tool::SetCameraOperations(CameraOperations* ops) { camera = ops; }
void Tool::SetRenderer(Renderer* r) { renderer = r; }
void Tool::SetHistory(RewindHistory* h) { history = h; }

void Tool::Update() {
    if (engaged && (cursorIcon != nullptr || labelIcon != nullptr) && IsEquipped()) {
        const int w = ViewWidth();
        const int h = ViewHeight();
        if (cursorIcon != nullptr) {
            // The remainder wraps the icon to the opposite edge when the cursor leaves the view.
            // The drop is taken off after the wrap, so the centre may lie below 0.
            cursorIcon->SetCenter(Point2(PositiveRemainder(cursorX, w),
                                         static_cast<double>(PositiveRemainder(cursorY, h)) - kCursorIconDrop));
        }
        if (labelIcon != nullptr) labelIcon->SetCenter(Point2(w / 2.0, labelIcon->GetHeight()));
        if (BeginViewOverlay()) {
            if (cursorIcon != nullptr) renderer->DrawDynamicIcon(cursorIcon);
            if (labelIcon != nullptr) renderer->DrawDynamicIcon(labelIcon);
            renderer->EndOverlay();
        }
    }
    // Needs no camera, unlike the icons. kCursorKeep leaves the renderer's cursor as it is.
    if (engaged && cursorId != kCursorKeep && renderer != nullptr) renderer->SetCursor(cursorId);
}

bool Tool::OnMouseMove(int x, int y) {
    cursorX = x;
    cursorY = y;
    // A move while the button is held counts as a drag, whatever its length.
    if (buttonDown) dragged = true;
    return busy;
}

bool Tool::OnMouseWheel(int x, int y, int) {
    cursorX = x;
    cursorY = y;
    return busy;
}

bool Tool::OnButtonDown(int x, int y) {
    cursorX = pressX = x;
    cursorY = pressY = y;
    buttonDown = true;
    // Cleared at the press and left alone by the release, so that a release handler can still tell
    // a click from a drag.
    dragged = false;
    return busy;
}

bool Tool::OnButtonUp(int x, int y) {
    buttonDown = false;
    cursorX = x;
    cursorY = y;
    return busy;
}

bool Tool::OnKeyDown(int key) {
    if (key == NavKey::kShift) shiftDown = true;
    if (key == NavKey::kControl) controlDown = true;
    // Modifier keys are recorded but not claimed, even while busy.
    return false;
}

bool Tool::OnKeyUp(int key) {
    if (key == NavKey::kShift) shiftDown = false;
    if (key == NavKey::kControl) controlDown = false;
    return false;
}

int Tool::ViewWidth() const { return camera != nullptr ? camera->GetParametersConst().viewWidth : 0; }
int Tool::ViewHeight() const { return camera != nullptr ? camera->GetParametersConst().viewHeight : 0; }

int Tool::OperationY(int y) const {
    // In 64 bits: a cursor far outside the view must not overflow the flip.
    return ToPixel(static_cast<double>(static_cast<int64_t>(ViewHeight()) - 1 - y));
}

void Tool::BeginHistoryChange() {
    // Each begin needs its matching EndHistoryChange after the navigation; without a history or
    // camera both do nothing.
    if (history != nullptr && camera != nullptr) history->BeginChange(camera->GetCameraFrame());
}

void Tool::EndHistoryChange() {
    if (history != nullptr && camera != nullptr) history->EndChange(camera->GetCameraFrame());
}

Vector3 Tool::PickPointUnder(int x, int y, const CameraFrame& frame) const {
    // A cursor outside the view has nothing under it: the nearest pixel of the view stands in.
    // Far outside, the ray would run almost across the view and put the pivot level with the
    // eye, where no zoom toward it can move the camera again.
    const int width = ViewWidth(), height = ViewHeight();
    if (width > 0) x = std::clamp(x, 0, width - 1);
    if (height > 0) y = std::clamp(y, 0, height - 1);
    Vector3 origin;
    Vector3 direction;
    ViewRay(x, y, width, height, frame, origin, direction);
    Vector3 hit;
    // A hit with a NaN or infinite coordinate is treated as a miss, since it would spoil the
    // pivot.
    if (renderer != nullptr && renderer->PickScene(origin, direction, hit) && IsFinite(hit)) return hit;
    return origin + direction;
}

Vector3 Tool::MovePivotUnder(int x, int y) {
    CameraFrame frame;
    // Uses the camera unchecked, so callers test for it first. Only the pivot of the frame
    // changes.
    camera->GetCamera(frame);
    frame.pivot = PickPointUnder(x, y, frame);
    camera->SetCamera(frame);
    return frame.pivot;
}

void Tool::ShowPivotBall() {
    if (pivotBall == nullptr || camera == nullptr) return;
    pivotBall->SetVisible(true);
    pivotBall->FitToView(camera->GetCameraFrame());
}

void Tool::HidePivotBall() {
    if (pivotBall != nullptr) pivotBall->SetVisible(false);
}

bool Tool::BeginViewOverlay() {
    const double hw = ViewWidth() / 2.0;
    // An 800 by 600 view passes 400, 300, 400, 300. Callers make sure that camera and renderer are
    // set.
    const double hh = ViewHeight() / 2.0;
    return renderer->BeginOverlay(Rect2(hw, hh, hw, hh), camera->GetCameraFrame(), kOverlay2D);
}

}  // namespace Navora
