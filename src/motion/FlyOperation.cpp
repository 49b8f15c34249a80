// FlyOperation: the dead zone and the wrap offsets, the walk cursor, and Apply.
#include "motion/FlyOperation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CameraOperations.h"
#include "core/Easing.h"
#include "motion/Rotation.h"
#include "render/CursorTable.h"

namespace Navora {

namespace {

constexpr double kEpsilon = 0.0001;
constexpr double kSteepAngle = 0.65;  // radians from the vertical

int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The offset of one coordinate from the start, counted within the view: the C remainder of
// the position, taken as the full size when it is 0 or negative.
int64_t OffsetInView(int32_t position, int32_t start, int32_t size) {
    const int64_t r = position % size;
    return r > 0 ? r - start : r + size - start;
}

// The whole view sizes between a coordinate and the start, truncated toward zero.
int64_t WholeViews(int64_t position, int32_t start, int32_t size) {
    return (position - start) / size;
}

// Below 1 the sine ease-in, from 1 on linear.
double Ease(double v) {
    return v < 1.0 ? Smooth01(v, 0.0, 1.0) : v;
}

int32_t MarginOf(const CameraOperations* camera) {
    return camera != nullptr ? camera->GetParametersConst().cursorWrapMargin : 0;
}

}  // namespace

bool FlyOperation::fastMode = false;

void FlyOperation::Begin(int x, int y, CameraOperations* camera_) {
    Operation::Begin(x, y, camera_);
    wrapOffsetX = wrapOffsetY = 0;
    inDeadZone = true;
    if (camera != nullptr)
        startFrame = camera->GetCameraFrame();
}

int64_t FlyOperation::OffsetX() const {
    return static_cast<int64_t>(cursor.x) - wrapOffsetX - startCursor.x;
}
int64_t FlyOperation::OffsetY() const {
    return static_cast<int64_t>(cursor.y) - wrapOffsetY - startCursor.y;
}

bool FlyOperation::IsForward() const {
    return OffsetY() < -static_cast<int64_t>(MarginOf(camera));
}
bool FlyOperation::IsBackward() const {
    return OffsetY() > MarginOf(camera);
}
bool FlyOperation::IsRight() const {
    return OffsetX() > MarginOf(camera);
}
bool FlyOperation::IsLeft() const {
    return OffsetX() < -static_cast<int64_t>(MarginOf(camera));
}

bool FlyOperation::IsFastMode() const {
    return fastMode;
}
void FlyOperation::SetFastMode(bool on) {
    fastMode = on;
}

bool FlyOperation::InDeadZone() const {
    if (camera == nullptr)
        return true;
    const ApplicationParameters& p = camera->GetParametersConst();
    if (p.viewWidth <= 0 || p.viewHeight <= 0)
        return true;
    const int64_t dx = OffsetInView(cursor.x, startCursor.x, p.viewWidth);
    const int64_t dy = OffsetInView(cursor.y, startCursor.y, p.viewHeight);
    return std::llabs(dx) < p.cursorWrapMargin && std::llabs(dy) < p.cursorWrapMargin;
}

void FlyOperation::UpdateWrapOffset(bool entering) {
    if (inDeadZone && entering)
        return;
    if (entering && camera != nullptr) {
        const ApplicationParameters& p = camera->GetParametersConst();
        const int32_t w = p.viewWidth;
        const int32_t h = p.viewHeight;
        if (w > 0 && h > 0) {
            const int64_t margin2 = 2 * static_cast<int64_t>(p.cursorWrapMargin);
            // The cursor reduced by its whole views decides on which side of the start it lies;
            // pushed two margins further that way, the whole views round to the nearest.
            const int64_t px = cursor.x - WholeViews(cursor.x, startCursor.x, w) * w;
            const int64_t py = cursor.y - WholeViews(cursor.y, startCursor.y, h) * h;
            const int64_t qx = px < startCursor.x ? cursor.x - margin2 : cursor.x + margin2;
            const int64_t qy = py < startCursor.y ? cursor.y - margin2 : cursor.y + margin2;
            wrapOffsetX = ClampToInt(WholeViews(qx, startCursor.x, w) * w);
            wrapOffsetY = ClampToInt(WholeViews(qy, startCursor.y, h) * h);
        }
    }
    inDeadZone = entering;
}

int FlyOperation::WalkCursorId() const {
    if (InDeadZone())
        return kCursorWalk;
    const bool fast = IsFastMode();
    const bool right = IsRight();
    const bool left = IsLeft();
    if (IsForward()) {
        if (right)
            return fast ? kCursorWalkFastFR : kCursorWalkFR;
        if (left)
            return fast ? kCursorWalkFastFL : kCursorWalkFL;
        return fast ? kCursorWalkFastF : kCursorWalkF;
    }
    if (IsBackward()) {
        if (right)
            return fast ? kCursorWalkFastBR : kCursorWalkBR;
        if (left)
            return fast ? kCursorWalkFastBL : kCursorWalkBL;
        return fast ? kCursorWalkFastB : kCursorWalkB;
    }
    if (right)
        return fast ? kCursorWalkFastR : kCursorWalkR;
    if (left)
        return fast ? kCursorWalkFastL : kCursorWalkL;
    return kCursorWalk;
}

void FlyOperation::Apply(double dt, CameraFrame& frame) {
    if (camera == nullptr)
        return;
    UpdateWrapOffset(InDeadZone());
    ApplicationParameters& p = camera->GetParameters();

    // Steering: the offset beyond the dead zone, eased over flyRamp of the view, per second.
    double fx = 0.0;
    double fy = 0.0;
    ToViewFraction(ClampToInt(OffsetX()), ClampToInt(OffsetY()), fx, fy);
    const double a = -fx;
    const double b = -fy;
    double mx = 0.0;
    double my = 0.0;
    ToViewFraction(p.cursorWrapMargin, p.cursorWrapMargin, mx, my);
    double ax = std::max(std::fabs(a) - mx, 0.0) / p.flyRamp;
    double ay = std::max(std::fabs(b) - my, 0.0) / p.flyRamp;
    ax = Ease(ax) * dt;
    ay = Ease(ay) * dt;
    const double turn = ax > 0.0 ? (a < 0.0 ? -ax : ax) : 0.0;
    const double move = ay > 0.0 ? (b < 0.0 ? -ay : ay) : 0.0;

    Vector3 d = frame.target - frame.eye;
    const double dist = Length(d);
    Normalize(d);
    Vector3 up = frame.up;
    Vector3 front;
    Vector3 upAxis;
    camera->GetFrontAxis(front);
    camera->GetUpAxis(upAxis);
    const Vector3 side = Cross(front, upAxis);
    // The viewing direction made horizontal; looking exactly along the up axis it has none,
    // and the camera's up vector stands in.
    Vector3 level = side * Dot(side, d) + front * Dot(front, d);
    if (Length(level) > kEpsilon) {
        Normalize(level);
    } else {
        level = up;
    }

    double step = p.walkSpeed.Update() * p.sceneScale * move;

    Vector3 travel = d;
    const double upDot = Dot(upAxis, up);
    const double viewDot = Dot(upAxis, d);
    if (p.flyConstrainPitch) {
        travel = level;
        // Steeper than kSteepAngle from the vertical, on the side the camera's up vector leans
        // to, the view shows the scene behind the horizontal direction: walk the other way.
        const double c = std::cos(kSteepAngle);
        if ((upDot < -kEpsilon && viewDot < -c) || (upDot > kEpsilon && viewDot > c))
            travel = -travel;
    }

    double yaw = -turn * p.flySpeed;
    Vector3 turnAxis = up;
    if (p.flyConstrainPitch) {
        turnAxis = upAxis;
        if (upDot < -kEpsilon || (std::fabs(upDot) < kEpsilon && viewDot > kEpsilon))
            yaw = -yaw;
    }
    Normalize(turnAxis);
    d = Normalized(RotateAbout(d, turnAxis, yaw));
    up = Normalized(RotateAbout(up, turnAxis, yaw));

    frame.eye += travel * step;
    frame.target = frame.eye + d * dist;
    // The up vector turns with the view: left behind, it would roll a pitched camera.
    if (yaw != 0.0)
        frame.up = up;

    // The arrow keys: at least flyMinStep per tick while the walk itself stands still.
    Vector3 vertical = p.flyConstrainPitch ? upAxis : up;
    Normalize(vertical);
    if (step == 0.0)
        step = p.flyMinStep;
    const int n = (upKeyDown ? 1 : 0) - (downKeyDown ? 1 : 0);
    const Vector3 lift = vertical * (std::fabs(step) * n);
    frame.eye += lift;
    frame.target += lift;
}

}  // namespace Navora
