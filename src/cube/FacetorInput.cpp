// Facetor: presses, drags, clicks, the context menu, home and the focus lock.
#include "cube/Facetor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/CameraOperations.h"
#include "core/RewindHistory.h"
#include "motion/OrbitOperation.h"
#include "render/Icons.h"
#include "render/Renderer.h"

namespace Navora {

namespace {

// Cursor travel and its sums in 64 bits, held within the int range: hosts may pass any int.
int ToIntRange(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The mouse event that makes the host show its context menu.
constexpr int kContextMenuEvent = 4;

// The clamp matters because the dot product of two unit vectors can round to slightly above 1, for
// which acos returns NaN. The result covers only 0..180, so callers work out the other half turn
// themselves.
double AcosDegrees(double c) { return std::acos(std::clamp(c, -1.0, 1.0)) / kDegToRad; }

// True for the letters 26..29 and the ring 30..57, false for cube regions and for -1.
bool IsCompassIndex(int i) { return i >= kFacetorFirstLetter && i < kFacetorDirectionCount; }

}  // namespace

// Loops over a copy of the observer set, so a callback may add or remove observers without
// invalidating the iteration.
void Facetor::NotifyClicked(int code) {
    const std::vector<FacetorObserver*> targets(observers.begin(), observers.end());
    for (FacetorObserver* o : targets) o->OnClicked(code);
}

// Records the press even when nothing of the cube is under the cursor. The return value only tells
// the host whether the press was taken, and OnButtonUp later gives the same answer from
// pressConsumed.
bool Facetor::OnButtonDown(int x, int y) {
    if (camera == nullptr || !parameters.enabled || parameters.inputDisabled || camera->IsShotActive()) return false;
    dragging = false;
    pressed = true;
    pressConsumed = false;
    pressX = lastX = x;
    pressY = lastY = y;
    pressedButton = hoveredButton;
    compassAccumX = compassAccumY = 0;
    // Worked out once per press, so the drag senses stay fixed while the compass turns under the
    // cursor.
    ComputeCompassFlips();
    const bool region = hoveredIndex >= 0 && hoveredIndex < kFacetorFirstRing;
    const bool button = parameters.buttonsShown && hoveredButton >= 0 && hoveredButton < kFacetorButtonCount;
    if (!region && !button && !IsCompassIndex(hoveredIndex)) return false;
    pressConsumed = true;
    return true;
}

// Decides which way cursor travel counts in a compass drag. It compares the heading of the grabbed
// direction with that of the camera, and the quadrant of the difference gives the two flips. For
// any index outside the compass the flips keep their old values.
void Facetor::ComputeCompassFlips() {
    if (hoveredIndex <= kFacetorRegionCount - 1 || hoveredIndex >= kFacetorDirectionCount) return;
    const ApplicationParameters& ap = camera->GetParametersConst();
    const Vector3 front = Normalized(ap.defaultFrontAxis);
    const Vector3 up = Normalized(ap.defaultUpAxis);
    const Vector3 right = Normalized(Cross(front, up));
    const CameraFrame& f = camera->GetCameraFrame();
    const Vector3 d = Normalized(f.target - f.eye);
    const Vector3 u = Normalized(f.up);
    const Vector3 r = Normalized(Cross(d, u));
    constexpr double kEpsilon = 0.0001;
    // The heading of the camera about the up axis, degrees.
    double g = 0.0;
    const bool alongUp = 1.0 - std::fabs(Dot(d, up)) < kEpsilon;
    const CubeFrame sideways = CubeFrame::FromAxes(right, up);
    if (alongUp) {
        // Looking along the up axis, the screen's up vector lies flat and carries the heading. A
        // negative part along right selects the other half turn: for u = -right, acos gives 90 and
        // g becomes 270.
        g = AcosDegrees(Dot(u, front));
        if (Dot(u, right) < 0.0) g = 360.0 - g;
    } else if (1.0 - std::fabs(Dot(r, up)) < kEpsilon) {
        // Here the camera is rolled so that its right vector stands along the up axis and has no
        // heading of its own, so the screen's up vector is used instead.
        Vector3 m = sideways.ToCube(u);
        m.y = 0.0;
        Normalize(m);
        g = AcosDegrees(Dot(m, Vector3{0.0, 0.0, -1.0}));
        if (m.x < 0.0) g = 360.0 - g;
    } else {
        Vector3 m = sideways.ToCube(r);
        // Dropping the vertical part leaves the pure heading, whatever the tilt or roll.
        m.y = 0.0;
        Normalize(m);
        g = AcosDegrees(Dot(m, Vector3{1.0, 0.0, 0.0}));
        if (m.z < 0.0) g = 360.0 - g;
    }
    // The heading of the grabbed compass direction.
    const Vector3 l = Normalized(FacetorDirections()[hoveredIndex]);
    double a = AcosDegrees(Dot(l, Vector3{0.0, 0.0, -1.0}));
    if (l.x < 0.0) a = 360.0 - a;
    a += NorthAngle();
    if (a > 360.0) a -= 360.0;
    // Brings the difference into 0..360. With a = 30 and g = 300, fmod gives -270 and t becomes
    // 90, so flipX is false and flipY is true.
    double t = std::fmod(a - g, 360.0);
    if (t < 0.0) t += 360.0;
    compassFlipX = t < 90.0 || t > 270.0;
    compassFlipY = t > 0.0 && t < 180.0;
    // An upside-down camera reverses both senses. The test is skipped when looking along the up
    // axis, where this dot product is near zero and its sign is only rounding noise.
    if (!alongUp && Dot(u, up) < 0.0) {
        compassFlipX = !compassFlipX;
        compassFlipY = !compassFlipY;
    }
    if (d.y > 0.0) compassFlipY = !compassFlipY;
}

// Feeds the cursor to the orbit operation on every move, and turns a press into a drag once the
// cursor has travelled far enough. Returns whether a drag is running.
bool Facetor::OnMouseMove(int x, int y) {
    if (camera == nullptr || !parameters.enabled || parameters.inputDisabled) return false;
    ApplicationParameters& ap = camera->GetParameters();
    const bool compass = IsCompassIndex(hoveredIndex);
    if (dragging && compass) {
        const int64_t dx = int64_t{x} - lastX;
        const int64_t dy = int64_t{y} - lastY;
        // Screen y grows downwards, so without a flip upward travel adds to the sum. Both sums
        // then share one horizontal offset: pressX = 400 with sums 30 and 10 puts the cursor at
        // 420.
        compassAccumX = ToIntRange(compassFlipX ? compassAccumX - dx : compassAccumX + dx);
        compassAccumY = ToIntRange(compassFlipY ? compassAccumY + dy : compassAccumY - dy);
        ap.orbitUseOrbitAxes = true;
        camera->GetUpAxis(ap.orbitUpAxis);
        camera->GetFrontAxis(ap.orbitFrontAxis);
        // Only horizontal travel reaches the orbit: it turns the model about the up axis.
        camera->SetOperationCursor(ToIntRange(pressX + (int64_t{compassAccumX} + compassAccumY) / 2), viewHeight - pressY - 1,
                                   kOrbitOperation);
        lastX = x;
        lastY = y;
    } else {
        // The operation counts rows from the opposite edge: in a view 600 high, y = 0 becomes 599.
        camera->SetOperationCursor(x, viewHeight - y - 1, kOrbitOperation);
    }
    if (!pressed) return dragging;
    const int threshold = parameters.dragThreshold;
    // Travel is tested per axis, so the dead zone is a square: with a threshold of 3, a move of 3
    // is still a click and a move of 4 along either axis starts the drag.
    if (std::abs(int64_t{x} - pressX) <= threshold && std::abs(int64_t{y} - pressY) <= threshold) return dragging;
    if (dragging || hoveredIndex < 0 || hoveredIndex >= kFacetorDirectionCount || !parameters.dragOrbitEnabled) {
        return dragging;
    }
    dragging = true;
    camera->BringPivotIntoView();
    const int code = GetHitCode();
    const std::vector<FacetorObserver*> targets(observers.begin(), observers.end());
    for (FacetorObserver* o : targets) o->OnDragStarted(code);
    // Speed, constraint and level are saved before they are overwritten, because OnButtonUp puts
    // them back when the drag ends.
    savedOrbitSpeed = static_cast<float>(ap.orbitSpeed);
    ap.orbitSpeed = parameters.dragOrbitSpeed;
    savedOrbitConstrained = ap.orbitConstrained;
    savedOrbitLevel = ap.orbitLevel;
    // A compass drag is constrained but not levelled, whatever keepUpright says; a cube drag takes
    // both settings from it.
    ap.orbitLevel = compass ? false : parameters.keepUpright;
    ap.orbitConstrained = compass ? true : parameters.keepUpright;
    camera->EndOperation(kAllOperations);
    camera->StopShot();
    if (compass) {
        // Starts at the height of the press, the same height later compass moves send, so the
        // orbit sees no vertical travel.
        camera->BeginOperation(kOrbitOperation, x, viewHeight - pressY - 1);
    } else {
        ap.orbitSnap = parameters.dragSnap;
        ap.orbitUseOrbitAxes = true;
        ap.orbitUpAxis = ap.upAxis;
        ap.orbitFrontAxis = ap.frontAxis;
        camera->BeginOperation(kOrbitOperation, x, viewHeight - y - 1);
    }
    // A levelled start camera is shown at once.
    if (const auto* orbit = dynamic_cast<const OrbitOperation*>(camera->GetOperation(kOrbitOperation))) {
        if (!camera->CamerasEqual(orbit->StartFrame(), camera->GetCameraFrame())) camera->SetCamera(orbit->StartFrame());
    }
    // Opened after any levelled start camera is set, and closed by EndChange in OnButtonUp, so one
    // drag forms one history step.
    if (history != nullptr) history->BeginChange(camera->GetCameraFrame());
    return dragging;
}

bool Facetor::OnButtonUp(int, int) {
    const bool consumed = pressConsumed;
    pressConsumed = false;
    // A release during a running shot is no click, but a drag in progress is still finished
    // properly.
    if (camera == nullptr || !parameters.enabled || !pressed || (camera->IsShotActive() && !dragging)) {
        dragging = false;
        pressed = false;
        pressedButton = -1;
        return consumed;
    }
    if (dragging) {
        const std::vector<FacetorObserver*> targets(observers.begin(), observers.end());
        for (FacetorObserver* o : targets) o->OnDragEnded();
        ApplicationParameters& ap = camera->GetParameters();
        ap.orbitSpeed = savedOrbitSpeed;
        ap.orbitConstrained = savedOrbitConstrained;
        ap.orbitLevel = savedOrbitLevel;
        ap.orbitUseOrbitAxes = false;
        ap.orbitSnap = false;
        camera->EndOperation(kOrbitOperation);
        camera->StopShot();
        if (history != nullptr) history->EndChange(camera->GetCameraFrame());
    } else {
        const int code = GetHitCode();
        // Observers hear of the click before the action runs, since the action may clear the hover
        // state that the code was read from.
        if (code != kFacetorHitNothing) NotifyClicked(code);
        ClickAction();
    }
    // Cleared only after ClickAction: the menu button reaches OnRightButtonUp with the press still
    // set.
    pressed = false;
    dragging = false;
    pressedButton = -1;
    return consumed;
}

// Takes the result of a camera play call, so the shot has already been started when the observer
// is attached. A refused shot leaves observer and recorded view untouched.
bool Facetor::PlayTransition(bool started) {
    if (!started) return false;
    camera->SetShotObserver(transitionObserver.get());
    RecordViewBefore();
    return true;
}

bool Facetor::ClickAction() {
    if (camera == nullptr) return false;
    const FacetorParameters& p = parameters;
    ViewAlignShotParameters shot;
    shot.duration = p.transitionDuration;
    shot.fit = p.fitAfterTransition;
    shot.upright = p.useUprightOverride ? p.uprightOverrideValue : p.keepUpright;
    auto setFlags = [&shot](const Vector3& d) {
        // Order is +x, -x, +y, -y, +z, -z, so direction (1, 0, -1) sets the first and last flags.
        // Exact comparison works because region components are whole numbers.
        shot.axisFlags = {d.x == 1.0, d.x == -1.0, d.y == 1.0, d.y == -1.0, d.z == 1.0, d.z == -1.0};
    };
    const int index = hoveredIndex;
    if (index >= 0 && index < kFacetorFirstRing) {
        if (index < kFacetorRegionCount) {
            setFlags(FacetorDirections()[index]);
        } else {
            const ApplicationParameters& ap = camera->GetParametersConst();
            const CubeFrame standard = CubeFrame::FromAxes(ap.defaultFrontAxis, ap.defaultUpAxis);
            const CubeFrame model = CubeFrame::FromAxes(ap.frontAxis, ap.upAxis);
            shot.upright = true;
            shot.compassMode = true;
            // Carries the letter's direction from the default axes through world space into the
            // model's current axes, so it still fits when the two pairs differ.
            shot.direction = Normalized(model.ToCube(standard.ToWorld(FacetorDirections()[index])));
            camera->GetUpAxis(shot.up);
            camera->GetFrontAxis(shot.front);
            shot.heading = NorthAngle() + 90.0;
        }
        const bool started = PlayTransition(camera->PlayViewAlignShot(shot));
        rememberedRegion = index;
        return started;
    }
    if (!p.buttonsShown) return false;
    switch (hoveredButton) {
        case kFacetorRollCounterClockwise:
        case kFacetorRollClockwise: {
            if (currentRegion < 0) return false;
            setFlags(FacetorDirections()[currentRegion]);
            const int corner = GetCorner();
            // In these two corners the roll sense is reversed: the counter-clockwise button gives
            // -90 instead of 90.
            const bool mirrored = corner == kCornerBottomRight || corner == kCornerTopLeft;
            const double sense = hoveredButton == kFacetorRollCounterClockwise ? 90.0 : -90.0;
            shot.roll = mirrored ? -sense : sense;
            const bool started = PlayTransition(camera->PlayViewAlignShot(shot));
            rememberedRegion = index;
            return started;
        }
        case kFacetorHome: GoHome(); return true;
        case kFacetorLock:
            camera->GetParameters().focusLocked = false;
            UpdateHover(true);
            return true;
        case kFacetorMenu:
            OnRightButtonUp();
            UpdateHover(true);
            return true;
        default: return false;
    }
}

// Does not test inputDisabled, so home still works while mouse input on the cube is switched off.
void Facetor::GoHome() {
    if (camera == nullptr || !parameters.enabled) return;
    TransitionShotParameters shot;
    shot.view = camera->GetParametersConst().homeView;
    shot.easeSpan = 1.0;
    shot.duration = parameters.transitionDuration;
    PlayTransition(camera->PlayTransitionShot(shot));
}

void Facetor::OnRightButtonUp() {
    if (camera == nullptr || camera->IsShotActive() || parameters.inputDisabled) return;
    const bool region = hoveredIndex >= 0 && hoveredIndex < kFacetorDirectionCount;
    // The label counts even while the buttons are hidden.
    const bool button = hoveredButton == kFacetorLabel ||
                        (parameters.buttonsShown && hoveredButton >= 0 && hoveredButton < kFacetorButtonCount);
    if (!region && !button) return;
    // A right click during a left press is ignored, except when the press itself is on the menu
    // button.
    if (pressed && hoveredButton != kFacetorMenu) return;
    if (renderer == nullptr) return;
    // Must follow the checks above, which read these fields.
    hoveredIndex = rememberedRegion = hoveredButton = -1;
    // No hover or pick test runs while the host's menu is up.
    menuOpen = true;
    renderer->SendMouseEvent(kContextMenuEvent);
    menuOpen = false;
}

bool Facetor::ShowLabelMenu() {
    // The hover is refreshed first, because the label test below depends on it.
    UpdateHover(false);
    if (!parameters.buttonsShown || hoveredButton != kFacetorLabel || camera == nullptr || camera->IsShotActive() ||
        parameters.inputDisabled || renderer == nullptr || labelIcon == nullptr) {
        return false;
    }
    const Point2 c = GetButtonRect(kFacetorLabel).center;
    return renderer->ShowContextMenu(static_cast<int>(c.x),
                                     camera->GetParametersConst().viewHeight - static_cast<int>(c.y));
}

// Applies the bounds that belong to the present lock state, then flips the state if asked. With
// toggle false it only refreshes the bounds. While locked, a missing pivot resets the focus
// bounds; while unlocked, the pivot sphere is used without that check.
void Facetor::ToggleFocusLock(bool toggle) {
    if (camera == nullptr) return;
    ApplicationParameters& ap = camera->GetParameters();
    if (ap.focusLocked) {
        if (!parameters.labelStyle) camera->ResetHomeBounds();
        if (camera->HasPivot()) {
            camera->SetFocusBounds(ap.pivotRadius, ap.pivotPoint);
        } else {
            camera->ResetFocusBounds();
        }
    } else {
        camera->SetFocusBounds(ap.pivotRadius, ap.pivotPoint);
    }
    if (toggle) ap.focusLocked = !ap.focusLocked;
}

}  // namespace Navora
