#include "core/CameraOperationsImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Operation.h"
#include "platform/system/Window.h"

namespace Navora {

namespace {

constexpr double kRadToDeg = 57.29577951308232;
// 0.00001 rounded to single precision: frames closer than this in every value are equal.
constexpr float kEqualTolerance = 0.00001f;

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool AllFinite(const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

struct RecordValues {
    float position[3] = {};
    float target[3] = {};
    float up[3] = {};
    float field[2] = {};

    explicit RecordValues(const Q3DCamera& camera) {
        camera.getPosition(position);
        camera.getTarget(target);
        camera.getUpVector(up);
        camera.getField(field);
    }
    bool Finite() const {
        return AllFinite(position, 3) && AllFinite(target, 3) && AllFinite(up, 3) &&
               AllFinite(field, 2);
    }
};

// The half angle in degrees under which `extent` (a full width at the target) is seen from
// `twiceDistance` / 2. A zero extent at zero distance has no direction to give; it counts as
// no angle rather than as not a number.
double HalfAngleDegrees(double extent, double twiceDistance) {
    const double ratio = extent / twiceDistance;
    return std::isnan(ratio) ? 0.0 : std::atan(ratio) * kRadToDeg;
}

bool NearlyEqual(double a, double b) {
    const float difference = static_cast<float>(a) - static_cast<float>(b);
    return difference > -kEqualTolerance && difference < kEqualTolerance;
}

bool NearlyEqual(const Vector3& a, const Vector3& b) {
    return NearlyEqual(a.x, b.x) && NearlyEqual(a.y, b.y) && NearlyEqual(a.z, b.z);
}

void SetVector(Q3DCamera& camera, void (Q3DCamera::*set)(float, float, float), const Vector3& v) {
    (camera.*set)(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// `v` as the host camera keeps it: each coordinate rounded to single precision.
Vector3 AsStored(const Vector3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// Far from the origin single precision is coarser than the distance kept between eye and
// target: a target rounded onto the eye, or onto a view that no longer points where it did,
// is moved out along the view to a few float steps of the largest coordinate.
Vector3 TargetKeptApart(const Vector3& eye, const Vector3& target) {
    const Vector3 view = target - eye;
    const double length = Length(view);
    const double stored = Length(AsStored(target) - AsStored(eye));
    if (!(length > 0.0) || std::fabs(stored - length) <= 0.5 * length) return target;
    const double magnitude = std::max({std::fabs(eye.x), std::fabs(eye.y), std::fabs(eye.z), std::fabs(target.x),
                                       std::fabs(target.y), std::fabs(target.z)});
    const double floatStep = magnitude * std::numeric_limits<float>::epsilon();
    return eye + view * ((length + 64.0 * floatStep) / length);
}

}  // namespace

// ---- reading the host camera ----

void CameraOperationsImpl::GetCamera(CameraFrame& frame) {
    if (hostView == nullptr) {
        return;
    }
    Q3DCamera camera;
    hostView->GetCamera(&camera);
    if (IsOperationActive(kFlyOperation)) {
        camera.setProjection(kQ3DPerspective);
    }
    ToFrame(camera, frame);
}

bool CameraOperationsImpl::ToFrame(const Q3DCamera& camera, CameraFrame& frame) {
    const RecordValues values(camera);
    // A broken host camera would spread into every operation and shot; the last good frame
    // is kept instead.
    if (!values.Finite()) {
        return false;
    }
    frame.eye = Vector3(values.position[0], values.position[1], values.position[2]);
    frame.target = Vector3(values.target[0], values.target[1], values.target[2]);
    frame.up = Vector3(values.up[0], values.up[1], values.up[2]);
    frame.pivot = storedPivot;
    frame.projection = camera.getProjection() == kQ3DOrthographic ? kOrthographic : kPerspective;
    frame.orthoOnAligned = false;

    double width = values.field[0];
    double height = values.field[1];
    const double twiceDistance = 2.0 * Length(frame.target - frame.eye);
    double halfAngleX = HalfAngleDegrees(width, twiceDistance);
    if (halfAngleX - 89.99 > 0.001) {
        halfAngleX = kMaxHalfAngleX;
    }
    // The host stretches its field to the window; the frame sees what the window shows.
    if (const NavoraWindow* window = HostWindow()) {
        const navora::platform::system::WindowRect client = window->ClientRect();
        if (client.Width() > 0 && client.Height() > 0) {
            const double aspect = static_cast<double>(client.Height()) / client.Width();
            if (aspect < height / width) {
                width = height / aspect;
            } else {
                height = width * aspect;
            }
        }
    }
    frame.halfAngleX = halfAngleX;
    frame.halfAngleY = HalfAngleDegrees(height, twiceDistance);
    frame.fieldWidth = width;
    frame.fieldHeight = height;
    return true;
}

// ---- writing the host camera ----

void CameraOperationsImpl::SetCamera(const CameraFrame& frame) {
    if (hostView == nullptr) {
        return;
    }
    if (engine != nullptr) {
        engine->Invalidate();
    }
    if (!IsFinite(frame.eye) || !IsFinite(frame.target) || !IsFinite(frame.up) ||
        !IsFinite(frame.pivot)) {
        return;
    }

    Q3DCamera camera;
    Vector3 target = frame.target;
    double distance = 0.0;
    if (frame.projection == kOrthographic) {
        hostView->OnNearLimit(false);
        distance = Length(frame.target - frame.eye);
        if (distance < kEyeOnTarget) {
            return;
        }
        camera.setProjection(kQ3DOrthographic);
    } else {
        hostView->GetCamera(&camera);
        const double minimum = GetParametersConst().focusRadius * kMinimumDistanceFactor;
        const Vector3 view = frame.target - frame.eye;
        const double length = Length(view);
        if (length < kEyeOnTarget) {
            return;
        }
        double shotFactor = 1.0;
        if (hostView->UsesLargeNearLimit()) {
            shotFactor = hostView->GetViewMode() == 2 ? 20.0 : 10.0;
        }
        // A shot step inside the limit is dropped: moving its target would bend the path.
        if (shotRunning && shotFactor * minimum >= length) {
            hostView->OnNearLimit(true);
            return;
        }
        if (minimum >= length) {
            target = frame.eye + view * (minimum / length);
            hostView->OnNearLimit(true);
        } else {
            hostView->OnNearLimit(false);
        }
        camera.setProjection(kQ3DPerspective);
        distance = Length(target - frame.eye);
    }

    target = TargetKeptApart(frame.eye, target);
    distance = Length(target - frame.eye);
    const Vector3 storedView = AsStored(target) - AsStored(frame.eye);
    if (!(Length(storedView) > 0.0)) {
        return;
    }
    SetVector(camera, &Q3DCamera::setPosition, frame.eye);
    SetVector(camera, &Q3DCamera::setTarget, target);
    // An up along the view (or zero) would leave the host no roll to show; the view is the one
    // the host gets.
    SetVector(camera, &Q3DCamera::setUpVector, UpAcrossView(frame.up, storedView));
    camera.setField(static_cast<float>(std::tan(frame.halfAngleX * kDegToRad) * 2.0 * distance),
                    static_cast<float>(std::tan(frame.halfAngleY * kDegToRad) * 2.0 * distance));
    // Angles that are not numbers, or values beyond single precision, would break the host
    // camera for good.
    if (!RecordValues(camera).Finite()) {
        return;
    }

    settingHostCamera = true;
    hostView->SetCamera(&camera);
    settingHostCamera = false;
    cameraWrittenThisFrame = true;
    storedPivot = frame.pivot;
}

// ---- redraws, comparison, shots ----

void CameraOperationsImpl::UpdateView() {
    if (hostView == nullptr) {
        return;
    }
    // The request counts for the frame even when no window is repainted now: the engine draws
    // the widgets of a frame in which the view was asked to update.
    NavoraWindow* window = HostWindow();
    if (window != nullptr && !updatesSuspended) {
        window->Invalidate();
    }
    redrawRequested = true;
}

void CameraOperationsImpl::SetUpdatesSuspended(bool suspended) {
    if (suspended == updatesSuspended) {
        return;
    }
    updatesSuspended = suspended;
    if (!suspended) {
        UpdateView();
    }
}

bool CameraOperationsImpl::CamerasEqual(const CameraFrame& a, const CameraFrame& b) const {
    return NearlyEqual(a.eye, b.eye) && NearlyEqual(a.target, b.target) &&
           NearlyEqual(a.up, b.up) && NearlyEqual(a.pivot, b.pivot) &&
           NearlyEqual(a.halfAngleX, b.halfAngleX) && NearlyEqual(a.halfAngleY, b.halfAngleY) &&
           NearlyEqual(a.fieldWidth, b.fieldWidth) && NearlyEqual(a.fieldHeight, b.fieldHeight) &&
           a.projection == b.projection && a.projectionBlend == b.projectionBlend;
}

void CameraOperationsImpl::OnShotStarted(Shot* /*shot*/) {
    shotRunning = true;
    if (hostView != nullptr) {
        hostView->SetBusy(true);
    }
}

void CameraOperationsImpl::OnShotEnded(Shot* /*shot*/) {
    shotRunning = false;
    if (hostView != nullptr) {
        hostView->SetBusy(false);
    }
}

void CameraOperationsImpl::EndFrame(bool full, int hostArg) {
    if (hostView != nullptr) {
        hostView->EndFrame(full, hostArg);
    }
}

// ---- the look operation ----

void CameraOperationsImpl::ForcePerspectiveForLook() {
    if (hostView == nullptr) {
        return;
    }
    Q3DCamera camera;
    hostView->GetCamera(&camera);
    if (!IsOperationActive(kLookOperation)) {
        return;
    }
    if (camera.getProjection() == kQ3DOrthographic) {
        camera.setProjection(kQ3DPerspective);
        settingHostCamera = true;
        hostView->SetCamera(&camera);
        settingHostCamera = false;
    }
    // The look operation turns the view on mouse moves; a move at the cursor lets it catch
    // up with the new projection at once, unless the user's own move is on its way.
    NavoraWindow* window = HostWindow();
    if (window != nullptr && !window->IsMouseMovePending()) {
        window->SendMouseMove(window->CursorPosition());
    }
}

NavoraWindow* CameraOperationsImpl::HostWindow() const {
    if (hostView == nullptr) {
        return nullptr;
    }
    NavoraWindow* window = nullptr;
    hostView->GetWindow(&window);
    return window != nullptr && window->IsValid() ? window : nullptr;
}

}  // namespace Navora
