// NavoraInstance: scene bounds, pivot and focus, axes, and the camera moves the host asks for
// (level, look at, zoom steps, the mouse wheel, fit).
#include "engine/NavoraInstance.h"

#include <algorithm>
#include <cmath>

#include "core/CameraFraming.h"
#include "core/Operation.h"
#include "core/ShotParameters.h"
#include "navora/IHostView.h"
#include "navora/Q3DCamera.h"

namespace Navora {

namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Three floats from the host as a vector; false for null or values that are not finite.
bool ReadVector(const float* values, Vector3& out) {
    if (values == nullptr) {
        return false;
    }
    // Built in a local first, so that out keeps its old value when the answer is false.
    const Vector3 v{values[0], values[1], values[2]};
    if (!IsFinite(v)) {
        return false;
    }
    out = v;
    return true;
}

Vector3 FromFloats(const float (&values)[3]) { return Vector3{values[0], values[1], values[2]}; }

}  // namespace

// Without a host the result keeps status -1 and is not usable. The values handed to the host are
// preset to zero, so fields it does not write are still defined.
NavoraInstance::HostBounds NavoraInstance::QueryBounds(bool pivotSphere) const {
    HostBounds bounds;
    if (host == nullptr) {
        return bounds;
    }
    float center[3] = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    bool found = false;
    bounds.status = host->GetBounds(pivotSphere, &center, &radius, &found);
    bounds.center = FromFloats(center);
    bounds.radius = radius;
    bounds.found = found;
    // Status 0 alone is not enough: the host must also report something found, and one NaN or
    // infinity spoils the whole answer.
    bounds.usable = bounds.status == 0 && found && IsFinite(bounds.center) && std::isfinite(bounds.radius);
    return bounds;
}

// Applies one bounds query to two things: the pivot, set only when it belongs at the bounds'
// centre, and the focus sphere, replaced only when it is not locked. FitView later frames that
// sphere.
void NavoraInstance::RefreshPivotAndFocus() {
    if (host == nullptr) {
        return;
    }
    const bool atCenter = cameraOps->GetParametersConst().pivotAtBoundsCenter;
    const HostBounds bounds = QueryBounds(atCenter);
    if (!atCenter || bounds.status != 0 || !bounds.usable) {
        // Also reached when the setting is off, so switching it off drops a pivot placed at the
        // centre earlier.
        cameraOps->ClearPivot();
    } else {
        cameraOps->SetPivot(bounds.radius, bounds.center);
        cameraOps->SetStoredPivot(bounds.center);
    }
    if (!cameraOps->GetParametersConst().focusLocked) {
        if (bounds.usable) {
            cameraOps->SetFocusBounds(bounds.radius, bounds.center);
        } else {
            // With no usable bounds both spheres are reset, so the focus does not stay on bounds
            // from an earlier scene.
            cameraOps->ResetHomeBounds();
            cameraOps->ResetFocusBounds();
        }
    }
}

// Rereads what depends on the scene: its sphere, the slide speed, the pivot and the home view. The
// host is bound again first, because the camera calls below go through the binding.
void NavoraInstance::OnSceneChanged() {
    cameraOps->SetHost(host);
    ApplicationParameters& p = cameraOps->GetParameters();
    const HostBounds scene = QueryBounds(false);
    // A host answer that is not a number keeps the sphere it had.
    if (IsFinite(scene.center) && std::isfinite(scene.radius) && host != nullptr) {
        p.sceneRadius = scene.radius;
        p.sceneCenter = scene.center;
    }
    cameraOps->ResetHomeBounds();
    cameraOps->ResetFocusBounds();
    // The speed grows with the scene but never drops below 5: a radius of 3000 gives 20, while 300
    // would give 2 and is raised to 5. The two meet at a radius of 750.
    p.slideSpeed = std::max(p.sceneRadius / 150.0, 5.0);
    if (host != nullptr) {
        const HostBounds pivot = QueryBounds(p.pivotAtBoundsCenter);
        CameraFrame frame = cameraOps->GetCameraFrame();
        cameraOps->GetCamera(frame);
        // The camera's target becomes the stored pivot, and ClearPivot follows when the host finds
        // no bounds for one.
        cameraOps->SetStoredPivot(frame.target);
        if (!pivot.found) {
            cameraOps->ClearPivot();
        }
        Q3DCamera home;
        host->GetHomeCamera(&home);
        // The conversion works on a copy, so a home camera that cannot be converted leaves the old
        // home view whole.
        CameraFrame homeView = p.homeView;
        if (cameraOps->ToFrame(home, homeView)) {
            p.homeView = homeView;
        }
    }
    // Holds until the next Update that works out the cursor's owner again.
    TellCursorOwned(true);
}

void NavoraInstance::LevelView() {
    // The levelled frame is played as a shot lasting 0.5, not written at once, so the view turns
    // there over several frames.
    const CameraFrame f =
        LevelFrame(cameraOps->GetCameraFrame(), cameraOps->GetParametersConst().upAxis);
    cameraOps->PlayTransitionShot(TransitionShotParameters{f, 1.0, 0.5});
}

void NavoraInstance::LookAtPoint(const float point[3]) {
    Vector3 p;
    if (!ReadVector(point, p)) {
        return;
    }
    // The eye stays where it is: only target, pivot and up change, so the camera turns towards the
    // point without travelling. A null or non-finite point has already been refused.
    CameraFrame f = cameraOps->GetCameraFrame();
    f.pivot = p;
    f.target = p;
    f.up = cameraOps->GetParametersConst().upAxis;
    cameraOps->PlayTransitionShot(TransitionShotParameters{f, 1.0, 1.0});
}

void NavoraInstance::TakeAxesFromView() {
    CameraFrame f = cameraOps->GetCameraFrame();
    cameraOps->GetCamera(f);
    Vector3 s = f.target - f.eye;
    // The double cross product keeps the part of up at right angles to the view. For s = (1, 0, 0)
    // and up = (1, 0, 1) the inner product is (0, -1, 0) and the outer one (0, 0, 1). The stored
    // axes are therefore perpendicular, and unit length after normalising.
    Vector3 up = Cross(Cross(s, f.up), s);
    Normalize(s);
    Normalize(up);
    // A view along its own up vector gives no up axis; the axes stay.
    if (Length(s) == 0.0 || Length(up) == 0.0 || !IsFinite(s) || !IsFinite(up)) {
        return;
    }
    ApplicationParameters& p = cameraOps->GetParameters();
    p.frontAxis = s;
    p.upAxis = up;
    // Lets ResetAxes act later and makes AreAxesCustom answer true.
    axesDirty = true;
}

void NavoraInstance::ResetAxes() {
    // Does nothing while the flag is down. Otherwise the current and the default axes are both set
    // to the document's, front and up alike.
    if (!axesDirty) {
        return;
    }
    ApplicationParameters& p = cameraOps->GetParameters();
    p.frontAxis = p.defaultFrontAxis = FromFloats(kQVFFront);
    p.upAxis = p.defaultUpAxis = FromFloats(kQVFUp);
    axesDirty = false;
}

void NavoraInstance::SetUpAxis(const float axis[3]) {
    Vector3 v;
    // A zero vector has no direction and is refused. Any other finite axis is stored with the
    // length it came with.
    if (ReadVector(axis, v) && Length(v) > 0.0) cameraOps->GetParameters().upAxis = v;
}

void NavoraInstance::SetFrontAxis(const float axis[3]) {
    Vector3 v;
    if (ReadVector(axis, v) && Length(v) > 0.0) cameraOps->GetParameters().frontAxis = v;
}

void NavoraInstance::SetPivotPoint(const float point[3]) {
    Vector3 v;
    // Here the origin is allowed, since a pivot is a position and not a direction.
    if (ReadVector(point, v)) cameraOps->SetStoredPivot(v);
}

void NavoraInstance::ZoomStep(bool zoomIn) {
    CameraFrame f = cameraOps->GetCameraFrame();
    cameraOps->GetCamera(f);
    // Whatever operation is under way ends first, so it does not move the camera against the zoom
    // shot.
    cameraOps->EndOperation(kAllOperations);
    cameraOps->PlayZoomShot(ZoomShotParameters{zoomIn ? 0 : 1, kAnchorStart, 0.125, 0.25});
}

void NavoraInstance::OnMouseWheel(float delta) {
    // A wheel turn during an active shot is dropped, not queued, though the view is still updated
    // and redrawn below.
    if (!cameraOps->IsShotActive() && std::isfinite(delta)) {
        // The sign picks the direction and the size is capped at 1: a delta of -2.5 gives
        // direction 1, which is ZoomStep's zoom out, with amount 1.
        const double amount = std::min(std::fabs(static_cast<double>(delta)), 1.0);
        cameraOps->PlayZoomShot(ZoomShotParameters{delta < 0.0f ? 1 : 0, kAnchorStart, 0.5, amount});
    }
    cameraOps->UpdateView();
    redrawFlags |= kRedrawFull;
}

void NavoraInstance::FitView() {
    // A fit would pull the camera away from under a drag, so it is ignored while a button is down.
    if (triggers && triggers->IsAnyButtonDown()) {
        return;
    }
    if (!cameraOps->IsShotActive()) {
        const ApplicationParameters& p = cameraOps->GetParametersConst();
        CameraFrame f = cameraOps->GetCameraFrame();
        cameraOps->GetCamera(f);
        // The smaller half angle decides, so the sphere fits in the narrower direction as well.
        const double a = std::min(f.halfAngleX, f.halfAngleY) * kDegToRad;
        const double field = std::min(f.fieldWidth, f.fieldHeight);
        // At this distance the sphere just touches the edge of the field: radius 10 and a half
        // angle of 30 degrees give 10 / 0.5 = 20. An angle of 0 gives no finite distance and fails
        // the test below.
        const double distance = p.focusRadius / std::sin(a);
        // Brings the shorter field side to the sphere's diameter. With radius 10 and a shorter
        // side of 40 the scale is 0.5, making it 20; both sides take the same scale, so their
        // ratio stays.
        const double scale = 2.0 * p.focusRadius / field;
        // A camera without a field or a focus sphere without a size cannot be fitted.
        if (a > 0.0 && field > 0.0 && p.focusRadius > 0.0 && std::isfinite(distance) && std::isfinite(scale)) {
            f.fieldWidth *= scale;
            f.fieldHeight *= scale;
            // Taken before the target is overwritten: it points from the old target to the eye, so
            // the fitted view keeps its direction and only moves along it.
            const Vector3 h = Normalized(f.eye - f.target);
            f.target = p.focusCenter;
            f.eye = p.focusCenter + h * distance;
            f.pivot = f.target;
            const double duration = facetorParams.animateTransitions ? 0.5 : 0.0;
            cameraOps->PlayTransitionShot(TransitionShotParameters{f, 1.0, duration});
        }
    }
    // Runs even when no shot was started, so a camera that could not be fitted is still updated
    // and redrawn in full.
    cameraOps->UpdateView();
    redrawFlags |= kRedrawFull;
}

}  // namespace Navora
