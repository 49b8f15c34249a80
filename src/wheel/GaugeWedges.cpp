/*
 * Implements the wheel's up/down, roll, pivot pick, centre and forward wedges. A press hides the
 * wheel; up/down, roll and forward then start a camera operation, feed it the cursor on moves and
 * end it on release, while the other two pick a scene point. Apart from pivot pick, the wedges
 * wrap their camera change in BeginChange and EndChange of the history. Centre and forward may
 * also play a shot that outlasts the release, so their Update waits for its end to bring the wheel
 * back and close the history entry. Flags such as pressed live in the base class, and releases
 * copy them before calling it.
 */
#include "wheel/GaugeWedges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/CameraOperations.h"
#include "core/RewindHistory.h"
#include "core/ShotParameters.h"
#include "core/ViewRay.h"
#include "motion/HeightOperation.h"
#include "motion/RollOperation.h"
#include "render/ImageNames.h"
#include "render/Renderer.h"
#include "tools/PivotBall.h"
#include "wheel/Helmring.h"
#include "wheel/TrackMenu.h"
#include "wheel/WedgeSupport.h"

namespace Navora {

namespace {

constexpr double kHeightGaugeSide = 128.0;
constexpr double kHeightHandleSide = 32.0;
// Multiplied by a level minus 0.5, so the middle level sits on the gauge's centre.
constexpr double kHeightHandleTravel = 86.0;  // pixels between the gauge's centre and its ends
constexpr double kRollDialSide = 128.0;
// The tick is 3 pixels wide and 6 long, running from 39.5 to 45.5 pixels off the dial's centre.
constexpr double kRollTickHalfWidth = 1.5;
constexpr double kRollTickInner = 39.5;
constexpr double kRollTickOuter = 45.5;
constexpr double kForwardGaugeWidth = 128.0;
constexpr double kForwardGaugeHeight = 256.0;
constexpr double kForwardGaugeOpacity = 0.8;
constexpr double kForwardGaugeDrop = 22.0;
constexpr double kForwardHandleFar = 70.0;   // the handle's side at progress 0
constexpr double kForwardHandleNear = 18.0;  // ... and at progress 1
constexpr double kForwardHandleTravel = 66.0;
// Both 200s go into the application parameters for the length of a forward press; OnButtonUp puts
// the old values back.
constexpr int kForwardDeadZone = 200;
constexpr int kForwardPushThreshold = 200;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

using wedge::Ball;
using wedge::BeginViewOverlay;
using wedge::DrawBottomMessage;
using wedge::History;
using wedge::Ops;
using wedge::Rend;
using wedge::RetainImage;
using wedge::RetainText;

// The scene point the ray through view pixel (x, y) of `frame` hits first.
bool PickScene(TrackMenu* menu, const CameraFrame& frame, int x, int y, Vector3& point) {
    Renderer* r = Rend(menu);
    if (r == nullptr) return false;
    const int w = menu->GetViewWidth();
    const int h = menu->GetViewHeight();
    Vector3 origin;
    Vector3 direction;
    ViewRay(x, y, w, h, frame, origin, direction);
    // Stops a ray with infinite or NaN parts before the renderer is asked to trace it.
    if (!IsFinite(origin) || !IsFinite(direction)) return false;
    bool hit = r->PickScene(origin, direction, point) && IsFinite(point);
    // The far edges still count as inside: in a view 800 wide, x = 800 can hit and 801 cannot. The
    // point may have been written even when the answer is false, so callers use it only after a
    // hit.
    if (x < 0 || y < 0 || x > w || y > h) hit = false;
    return hit;
}

}  // namespace

// ---- up/down -------------------------------------------------------------------------------

HeightRegionListener::HeightRegionListener(TrackMenu* m, Helmring* w)
    : RegionListener(m, w), gauge(ImageIdOfName("HRheight")), startHandle(ImageIdOfName("HRheighthandleI")),
      handle(ImageIdOfName("HRheighthandleA")) {
    gauge.SetSize(kHeightGaugeSide, kHeightGaugeSide);
    startHandle.SetSize(kHeightHandleSide, kHeightHandleSide);
    handle.SetSize(kHeightHandleSide, kHeightHandleSide);
}

HeightRegionListener::~HeightRegionListener() = default;

bool HeightRegionListener::OnButtonDown(int x, int y) {
    RegionListener::OnButtonDown(x, y);
    ShowWheel(false);
    CameraOperations* ops = Ops(menu);
    if (ops == nullptr) return true;
    ops->BeginOperation(kHeightOperation, x, OperationY(y));
    const auto* height = dynamic_cast<const HeightOperation*>(ops->GetOperation(kHeightOperation));
    // Read after BeginOperation, so this is the level the drag starts from, stored relative to the
    // middle. A level of 0.7 gives 0.2 and puts the start handle 86 * 0.2 = 17.2 pixels off the
    // centre; without a height operation it is 0.
    startLevel = (height != nullptr ? height->GetLevel() : 0.5) - 0.5;
    if (RewindHistory* h = History(wheel)) h->BeginChange(ops->GetCameraFrame());
    return true;
}

bool HeightRegionListener::OnMouseMove(int x, int y) {
    RegionListener::OnMouseMove(x, y);
    // The press sends y through OperationY as well; both must use the same conversion, or the
    // first move would look like a jump.
    if (pressed && Ops(menu) != nullptr) Ops(menu)->SetOperationCursor(x, OperationY(y), kHeightOperation);
    return true;
}

bool HeightRegionListener::OnButtonUp(int x, int y) {
    const bool wasPressed = pressed;
    RegionListener::OnButtonUp(x, y);
    // Comes before the early return, so the wheel hidden by a press that found no camera
    // operations is shown again too.
    ShowWheel(true);
    CameraOperations* ops = Ops(menu);
    if (!wasPressed || ops == nullptr) return true;
    // The operation ends first, so the history closes on the frame it leaves behind.
    ops->EndOperation(kHeightOperation);
    if (RewindHistory* h = History(wheel)) h->EndChange(ops->GetCameraFrame());
    return true;
}

void HeightRegionListener::Update() {
    RegionListener::Update();
    // Once the overlay is open, every path must reach EndOverlay, so nothing below may return
    // early.
    if (!pressed || !BeginViewOverlay(menu)) return;
    Renderer* r = Rend(menu);
    const Point2 c = menu->WrappedCursor();
    gauge.SetCenter(c);
    r->DrawResourceIcon(&gauge);
    const auto* height = dynamic_cast<const HeightOperation*>(Ops(menu)->GetOperation(kHeightOperation));
    if (height != nullptr) {
        startHandle.SetCenter(Point2(c.x, c.y + kHeightHandleTravel * startLevel));
        // A level of 0.75 puts the handle at c.y + 86 * 0.25 = c.y + 21.5; the start handle keeps
        // its offset, so the gap between them shows the change.
        handle.SetCenter(Point2(c.x, c.y + kHeightHandleTravel * (height->GetLevel() - 0.5)));
        r->DrawResourceIcon(&startHandle);
        r->DrawResourceIcon(&handle);
    }
    r->EndOverlay();
}

void HeightRegionListener::SetLoaded(bool loaded) {
    RegionListener::SetLoaded(loaded);
    // Retains and releases must balance: loadedImages holds the last state acted on, so a repeated
    // call does nothing. Without a renderer the flag stays as it is, and a later call can still do
    // the work.
    if (loaded == loadedImages || Rend(menu) == nullptr) return;
    loadedImages = loaded;
    for (ResourceIcon2D* icon : {&gauge, &startHandle, &handle}) RetainImage(Rend(menu), icon->GetImageId(), loaded);
}

// ---- roll ----------------------------------------------------------------------------------

RollRegionListener::RollRegionListener(TrackMenu* m, Helmring* w) : RegionListener(m, w), dial(ImageIdOfName("HRroll")) {
    dial.SetSize(kRollDialSide, kRollDialSide);
}

RollRegionListener::~RollRegionListener() = default;

bool RollRegionListener::OnButtonDown(int x, int y) {
    RegionListener::OnButtonDown(x, y);
    ShowWheel(false);
    CameraOperations* ops = Ops(menu);
    if (ops == nullptr) return true;
    if (PivotBall* ball = Ball(wheel)) {
        ball->FitToView(ops->GetCameraFrame());
        ball->SetVisible(true);
    }
    // Taken before the operation begins, because Update measures the roll against this untouched
    // up vector.
    startUp = ops->GetCameraFrame().up;
    ops->BeginOperation(kRollOperation, x, OperationY(y));
    if (RewindHistory* h = History(wheel)) h->BeginChange(ops->GetCameraFrame());
    return true;
}

bool RollRegionListener::OnMouseMove(int x, int y) {
    RegionListener::OnMouseMove(x, y);
    if (pressed && Ops(menu) != nullptr) Ops(menu)->SetOperationCursor(x, OperationY(y), kRollOperation);
    return true;
}

bool RollRegionListener::OnButtonUp(int x, int y) {
    const bool wasPressed = pressed;
    RegionListener::OnButtonUp(x, y);
    ShowWheel(true);
    if (PivotBall* ball = Ball(wheel)) ball->SetVisible(false);
    CameraOperations* ops = Ops(menu);
    if (!wasPressed || ops == nullptr) return true;
    ops->EndOperation(kRollOperation);
    if (RewindHistory* h = History(wheel)) h->EndChange(ops->GetCameraFrame());
    return true;
}

void RollRegionListener::Update() {
    RegionListener::Update();
    CameraOperations* ops = Ops(menu);
    if (!pressed || ops == nullptr || ops->GetOperation(kRollOperation) == nullptr) return;
    const CameraFrame& f = ops->GetCameraFrame();
    Vector3 view = f.target - f.eye;
    const double viewLength = Length(view);
    // Written as a negated comparison so that NaN is turned away along with zero.
    if (!(viewLength > 0.0)) return;
    view = view * (1.0 / viewLength);
    // Right and up are rebuilt square to the view direction, so the projections below hold even
    // when the frame's up vector leans toward it.
    const Vector3 right = Normalized(Cross(view, f.up));
    const Vector3 up = Cross(right, view);
    const Vector3 offset = f.pivot - f.eye;
    const double r = Dot(offset, right);
    const double u = Dot(offset, up);
    const double d = Dot(offset, view);
    double halfW = f.fieldWidth / 2.0;
    double halfH = f.fieldHeight / 2.0;
    // A perspective view widens with depth, so the half sizes are taken at the pivot's depth d: at
    // d = 10 and a half angle of 45 degrees, halfW is 10.
    if (f.projection == kPerspective) {
        halfW = d * std::tan(f.halfAngleX * kDegToRad);
        halfH = d * std::tan(f.halfAngleY * kDegToRad);
    }
    // Zero or NaN would spoil the divisions below; in perspective, a pivot level with the eye (d =
    // 0) ends here.
    if (!(std::fabs(halfW) > 0.0) || !(std::fabs(halfH) > 0.0)) return;
    const int w = menu->GetViewWidth();
    const int h = menu->GetViewHeight();
    // Maps the offset from -halfW..halfW to 0..w. With r = 5, halfW = 10 and w = 800 this is 800 *
    // (0.5 + 5 / 20) = 600.
    const double px = std::trunc(w * (0.5 + r / (2.0 * halfW)));
    const double py = std::trunc(h * (0.5 + u / (2.0 * halfH)));
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    // The tick points where the starting up vector lies in the rolled view.
    double kx = Dot(startUp, right);
    double ky = Dot(startUp, up);
    // The length of startUp as seen in the view plane. It is zero when startUp points along the
    // view, where the tick has no direction. After a quarter roll, (kx, ky) lies along the
    // horizontal axis and the tick points sideways.
    const double kl = std::sqrt(kx * kx + ky * ky);
    if (!(kl > 0.0)) return;
    kx /= kl;
    ky /= kl;
    // (nx, ny) is (kx, ky) turned by a quarter, so corner() takes side across the tick and along
    // down its length. For an unrolled view, (kx, ky) = (0, 1) gives (-1, 0), and the first corner
    // is (px + 1.5, py + 45.5).
    const double nx = -ky;
    const double ny = kx;
    // Opened only after the last early return, so EndOverlay is reached whenever this succeeds.
    if (!BeginViewOverlay(menu)) return;
    Renderer* rend = Rend(menu);
    dial.SetCenter(Point2(px, py));
    rend->DrawResourceIcon(&dial);
    auto corner = [&](double side, double along, float* out) {
        out[0] = static_cast<float>(px + side * nx + along * kx);
        out[1] = static_cast<float>(py + side * ny + along * ky);
        out[2] = 0.0f;
    };
    float quad[12];
    // The corners go round the tick, out along the outer edge and back along the inner one, so
    // that its sides do not cross.
    corner(-kRollTickHalfWidth, kRollTickOuter, quad + 0);
    corner(kRollTickHalfWidth, kRollTickOuter, quad + 3);
    corner(kRollTickHalfWidth, kRollTickInner, quad + 6);
    corner(-kRollTickHalfWidth, kRollTickInner, quad + 9);
    Material black;
    black.red = black.green = black.blue = 0.0f;
    black.opacity = 0.75f;
    black.style = 5;
    black.edgeWeight = 4.0f;
    rend->DrawQuads(4, quad, nullptr, black);
    rend->EndOverlay();
}

void RollRegionListener::SetLoaded(bool loaded) {
    RegionListener::SetLoaded(loaded);
    if (loaded == loadedImages || Rend(menu) == nullptr) return;
    loadedImages = loaded;
    RetainImage(Rend(menu), dial.GetImageId(), loaded);
}

// ---- pivot pick ----------------------------------------------------------------------------

PivotPickRegionListener::PivotPickRegionListener(TrackMenu* m, Helmring* w) : RegionListener(m, w) {}

// Shared with the centre wedge, hence the menu and wheel arguments. Moves the pivot to the scene
// point under (x, y) and shows the ball there; on a miss the pivot stays and the ball is hidden.
bool PivotPickRegionListener::PickPivot(TrackMenu* menu, Helmring* wheel, int x, int y) {
    CameraOperations* ops = Ops(menu);
    if (ops == nullptr) return false;
    PivotBall* ball = Ball(wheel);
    if (ball != nullptr) ball->FitToView(ops->GetCameraFrame());
    CameraFrame camera;
    ops->GetCamera(camera);
    Vector3 point;
    const bool hit = PickScene(menu, camera, x, y, point);
    if (hit) {
        camera.pivot = point;
        if (ball != nullptr) ball->SetPosition(point);
    }
    if (ball != nullptr) ball->SetVisible(hit);
    // Runs on a miss too, writing back the unchanged camera. The camera is then read back into the
    // frame GetCameraFrame returns, so that operations and history started later see the new
    // pivot.
    ops->SetCamera(camera);
    ops->GetCamera(ops->GetCameraFrame());
    ops->UpdateView();
    return hit;
}

bool PivotPickRegionListener::OnButtonDown(int x, int y) {
    RegionListener::OnButtonDown(x, y);
    ShowWheel(false);
    // Set before the pick, which may show the ball at once.
    if (PivotBall* ball = Ball(wheel)) ball->SetLabelTextId(41);
    hit = PickPivot(menu, wheel, x, y);
    return true;
}

bool PivotPickRegionListener::OnMouseMove(int x, int y) {
    RegionListener::OnMouseMove(x, y);
    // Picks again on each move, so the pivot follows the cursor, and hit reflects the latest
    // position only.
    if (pressed) hit = PickPivot(menu, wheel, x, y);
    return true;
}

// The last pick has already set the pivot, so the release only restores the wheel and hides the
// ball.
bool PivotPickRegionListener::OnButtonUp(int x, int y) {
    RegionListener::OnButtonUp(x, y);
    ShowWheel(true);
    if (PivotBall* ball = Ball(wheel)) ball->SetVisible(false);
    return true;
}

void PivotPickRegionListener::Update() {
    RegionListener::Update();
    if (pressed && !hit && Rend(menu) != nullptr) Rend(menu)->SetCursor(kCursorInvalidArea);
}

// ---- centre --------------------------------------------------------------------------------

CenterRegionListener::CenterRegionListener(TrackMenu* m, Helmring* w, int label)
    : RegionListener(m, w), pivotLabelTextId(label) {}

CenterRegionListener::~CenterRegionListener() = default;

bool CenterRegionListener::OnButtonDown(int x, int y) {
    RegionListener::OnButtonDown(x, y);
    ShowWheel(false);
    // Keeps Update from acting on the end of an earlier shot, which would show the wheel and hide
    // the ball in the middle of this press.
    animating = false;
    if (PivotBall* ball = Ball(wheel)) ball->SetLabelTextId(pivotLabelTextId);
    hit = PivotPickRegionListener::PickPivot(menu, wheel, x, y);
    return true;
}

bool CenterRegionListener::OnMouseMove(int x, int y) {
    RegionListener::OnMouseMove(x, y);
    if (pressed) hit = PivotPickRegionListener::PickPivot(menu, wheel, x, y);
    return true;
}

bool CenterRegionListener::OnButtonUp(int x, int y) {
    const bool wasPressed = pressed;
    RegionListener::OnButtonUp(x, y);
    ShowWheel(true);
    PivotBall* ball = Ball(wheel);
    if (ball != nullptr) ball->SetVisible(false);
    CameraOperations* ops = Ops(menu);
    // A release after a miss plays no shot and opens no history entry.
    if (!wasPressed || !hit || ops == nullptr) return true;
    // Opened before the shot moves the camera; Update closes the entry with the final frame.
    if (RewindHistory* h = History(wheel)) h->BeginChange(ops->GetCameraFrame());
    CameraFrame camera;
    ops->GetCamera(camera);
    CenterShotParameters shot;
    // The pivot is the point the last successful pick stored in the camera.
    shot.point = camera.pivot;
    shot.easeSpan = 1.0;
    shot.duration = kShotSeconds;
    if (!ops->PlayCenterShot(shot)) return true;
    animating = true;
    // Hides the wheel that was shown above: it stays visible on the early returns and goes away
    // again only while a shot runs.
    ShowWheel(false);
    if (ball != nullptr) {
        ball->SetLabelTextId(pivotLabelTextId);
        ball->SetVisible(true);
    }
    return true;
}

void CenterRegionListener::Update() {
    RegionListener::Update();
    Renderer* r = Rend(menu);
    // Governs the cursor as well as the text. When IsBigViewKind holds, both appear whatever the
    // wheel's parameter says.
    const bool messages = (wheel != nullptr && wheel->GetParameters().showMessages) || IsBigViewKind();
    if (pressed && !hit && messages && r != nullptr) {
        r->SetCursor(kCursorInvalidArea);
        DrawBottomMessage(menu, message);
    }
    CameraOperations* ops = Ops(menu);
    if (animating && ops != nullptr && !ops->IsShotActive()) {
        // Cleared at once, so this block runs a single time per shot.
        animating = false;
        ShowWheel(true);
        if (PivotBall* ball = Ball(wheel)) ball->SetVisible(false);
        if (RewindHistory* h = History(wheel)) h->EndChange(ops->GetCameraFrame());
    }
}

void CenterRegionListener::SetLoaded(bool loaded) {
    RegionListener::SetLoaded(loaded);
    RetainText(Rend(menu), kNothingHitTextId, message, loaded);
}

// ---- forward -------------------------------------------------------------------------------

ForwardRegionListener::ForwardRegionListener(TrackMenu* m, Helmring* w)
    : RegionListener(m, w), gauge(ImageIdOfName("HRforward")), handle(ImageIdOfName("HRforwardhandle")) {
    // The handle gets no size here because Update sets it from the progress each time it draws.
    gauge.SetSize(kForwardGaugeWidth, kForwardGaugeHeight);
    gauge.SetOpacity(kForwardGaugeOpacity);
}

ForwardRegionListener::~ForwardRegionListener() = default;

bool ForwardRegionListener::OnButtonDown(int x, int y) {
    RegionListener::OnButtonDown(x, y);
    ShowWheel(false);
    // Cleared before any early return, so that after a failed press OnMouseMove feeds no operation
    // and Update reports a miss.
    dragRunning = false;
    hit = false;
    CameraOperations* ops = Ops(menu);
    if (ops == nullptr) return false;
    ops->SwitchToPerspective();
    animating = false;
    ApplicationParameters& p = ops->GetParameters();
    // The whole set is kept, since zoomOutLimit is overwritten further down too. OnButtonUp
    // restores it even when the pick misses; a change made elsewhere during the press is undone
    // with it.
    saved = p;
    savedValid = true;
    p.zoomPushThrough = true;
    p.zoomOutDeadZone = kForwardDeadZone;
    p.zoomPushThreshold = kForwardPushThreshold;
    p.invertZoom = false;
    PivotBall* ball = Ball(wheel);
    if (ball != nullptr) ball->FitToView(ops->GetCameraFrame());
    CameraFrame camera;
    ops->GetCamera(camera);
    Vector3 point;
    hit = PickScene(menu, camera, x, y, point);
    if (!hit) return false;
    Vector3 view = camera.target - camera.eye;
    const double distance = Length(view);
    // Without a view direction the press counts as a miss, so hit is taken back for Update.
    if (!(distance > 0.0)) {
        hit = false;
        return false;
    }
    view = view * (1.0 / distance);
    camera.pivot = point;
    // With a distance of 10 and the point 30 deep, the target goes to depth 30 and the eye to
    // depth 20.
    if (camera.projection != kPerspective) {
        // The target moves to the pivot's depth; the eye keeps its distance behind it.
        camera.target = camera.eye + view * Dot(point - camera.eye, view);
        camera.eye = camera.target - view * distance;
    }
    if (ball != nullptr) ball->SetPosition(point);
    // How far the camera may move back: to the scene behind it, or until the focus fills the view.
    Vector3 behind;
    const bool behindHit = camera.projection == kPerspective && Rend(menu) != nullptr &&
                           Rend(menu)->PickScene(camera.eye, -view, behind) && IsFinite(behind);
    if (behindHit) {
        // Only the depth along the view counts, not the slant to the point.
        p.zoomOutLimit = std::fabs(Dot(behind - camera.eye, view));
    } else {
        // The larger of the two distances wins, as the narrower angle needs more room. With a
        // radius of 5 and half angles of 45 degrees, d is 10: a focus centre 4 ahead leaves a
        // limit of 6, one 15 ahead leaves 0.
        const double hr = p.focusRadius;
        double d = 2.0 * hr;
        if (camera.projection == kPerspective) {
            d = std::max(2.0 * hr / std::tan(camera.halfAngleX * kDegToRad),
                         2.0 * hr / std::tan(camera.halfAngleY * kDegToRad));
        }
        const double c = Dot(p.focusCenter - camera.eye, view);
        p.zoomOutLimit = std::max(d - c, 0.0);
    }
    ops->SetCamera(camera);
    ops->GetCamera(ops->GetCameraFrame());
    if (ball != nullptr) ball->SetVisible(true);
    // Begun only now, when the limit, the pivot and the working frame are in place.
    ops->BeginOperation(kZoomOperation, x, OperationY(y));
    dragRunning = true;
    // Progress takes the eye of this pending frame as the start of the drag.
    if (RewindHistory* h = History(wheel)) h->BeginChange(ops->GetCameraFrame());
    return true;
}

bool ForwardRegionListener::OnMouseMove(int x, int y) {
    RegionListener::OnMouseMove(x, y);
    if (dragRunning && Ops(menu) != nullptr) Ops(menu)->SetOperationCursor(x, OperationY(y), kZoomOperation);
    return true;
}

bool ForwardRegionListener::OnButtonUp(int x, int y) {
    const bool wasDragged = dragged;
    RegionListener::OnButtonUp(x, y);
    CameraOperations* ops = Ops(menu);
    // Restored before the click's shot is played, so the shot runs with the saved parameters and
    // not the drag's.
    if (savedValid && ops != nullptr) ops->GetParameters() = saved;
    savedValid = false;
    ShowWheel(true);
    PivotBall* ball = Ball(wheel);
    if (ball != nullptr) ball->SetVisible(false);
    if (!dragRunning || ops == nullptr) return true;
    dragRunning = false;
    ops->EndOperation(kZoomOperation);
    // A drag closes its history entry here; after a click the entry stays open until Update sees
    // the shot end.
    if (wasDragged) {
        if (RewindHistory* h = History(wheel)) h->EndChange(ops->GetCameraFrame());
        return true;
    }
    // A click: one third of the way toward the picked point.
    ZoomShotParameters shot;
    shot.zoomOut = 0;
    shot.duration = kShotSeconds;
    shot.amount = kClickAmount;
    if (ops->PlayZoomShot(shot)) {
        animating = true;
        if (ball != nullptr) ball->SetVisible(true);
        ShowWheel(false);
    }
    return true;
}

double ForwardRegionListener::Progress() const {
    CameraOperations* ops = Ops(menu);
    if (ops == nullptr) return 0.0;
    if (animating) {
        const Shot* shot = ops->GetShot();
        // A click's shot fills only half the gauge: at 0.6 of the shot the result is 0.3, and 0.5
        // stands in once the shot is gone.
        return shot != nullptr ? shot->GetProgress() / 2.0 : 0.5;
    }
    const ApplicationParameters& p = ops->GetParametersConst();
    // The limit only opens or shuts the gauge: at 0 the handle rests at its start.
    if (!dragRunning || !(p.zoomOutLimit > 0.0)) return 0.0;
    // How far the eye has come from where the drag began, measured against the way back out.
    const CameraFrame& f = ops->GetCameraFrame();
    const Vector3 toPivot = f.pivot - f.eye;
    // With 3 units travelled and 9 left to the pivot, the result is 3 / 12 = 0.25. Without a
    // history the start equals the present eye, so the result is 0.
    const Vector3 start = History(wheel) != nullptr ? History(wheel)->GetPendingFrame().eye : f.eye;
    const double travelled = Length(f.eye - start);
    const double remaining = Length(toPivot);
    const double total = travelled + remaining;
    return total > 0.0 ? std::clamp(travelled / total, 0.0, 1.0) : 0.0;
}

void ForwardRegionListener::Update() {
    RegionListener::Update();
    CameraOperations* ops = Ops(menu);
    if (ops == nullptr) return;
    // Handled before the drawing, so in the frame where the shot ends the return below already
    // skips the gauge unless a button is pressed.
    if (animating && !ops->IsShotActive()) {
        animating = false;
        ShowWheel(true);
        if (PivotBall* ball = Ball(wheel)) ball->SetVisible(false);
        if (RewindHistory* h = History(wheel)) h->EndChange(ops->GetCameraFrame());
    }
    if (!pressed && !animating) return;
    if (hit) {
        if (!BeginViewOverlay(menu)) return;
        Renderer* r = Rend(menu);
        const double t = Progress();
        // The gauge stays at the press point, 22 pixels off in y, unlike the height gauge, which
        // follows the cursor.
        const Point2 c(pressX, pressY - kForwardGaugeDrop);
        gauge.SetCenter(c);
        r->DrawResourceIcon(&gauge);
        // At t = 0.5 the side is 35 + 9 = 44 and the handle's centre lies at c.y - 128 + 33 = c.y
        // - 95.
        const double side = (1.0 - t) * kForwardHandleFar + t * kForwardHandleNear;
        handle.SetSize(side, side);
        handle.SetCenter(Point2(c.x, c.y - kForwardGaugeHeight / 2.0 + kForwardHandleTravel * t));
        r->DrawResourceIcon(&handle);
        r->EndOverlay();
    } else if (pressed && Rend(menu) != nullptr) {
        Rend(menu)->SetCursor(kCursorInvalidArea);
        DrawBottomMessage(menu, message);
    }
}

void ForwardRegionListener::SetLoaded(bool loaded) {
    RegionListener::SetLoaded(loaded);
    // Stands before the guard, so the text is handled on each call; the guard below covers the
    // images only.
    RetainText(Rend(menu), kNothingHitTextId, message, loaded);
    if (loaded == loadedImages || Rend(menu) == nullptr) return;
    loadedImages = loaded;
    RetainImage(Rend(menu), gauge.GetImageId(), loaded);
    RetainImage(Rend(menu), handle.GetImageId(), loaded);
}

}  // namespace Navora
