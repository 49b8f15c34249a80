// The host's own four navigation tools, driven through triggers (NavoraTriggers.h): pan and
// zoom are the library's tools with the host's twists, orbit turns freely about the pivot with
// two axis locks and a roll, and turntable turns the camera about the world's vertical axis.
//
// Every tool works in the view manager's tool coordinates (y up) and brackets each gesture with
// the camera history's BeginChange and EndChange.
#pragma once

#include <cstdint>

#include "core/ApplicationParameters.h"
#include "core/CameraFrame.h"
#include "core/Vector3.h"
#include "tools/PanTool.h"
#include "tools/Tool.h"
#include "tools/ZoomTool.h"

namespace Navora {

class CameraOperationsImpl;

// The ids the triggers register their tools under.
inline constexpr int kVelmontPanToolId = 40;
inline constexpr int kVelmontZoomToolId = 41;
inline constexpr int kVelmontOrbitToolId = 42;
inline constexpr int kVelmontTurntableToolId = 43;

// The camera access when it is the host binding, else null.
CameraOperationsImpl* HostBindingOf(CameraOperations* ops);

// A pan that keeps the camera's pivot (no scene pick at the press). The release is taken only
// through the host binding.
class VelmontPanTool : public PanTool {
public:
    VelmontPanTool() { cursorId = kCursorKeep; }
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
};

// The drag zoom without push-through, with the binding's stored pivot parked on the target for
// the drag; every live parameter is as before once the button is up.
class VelmontZoomTool : public ZoomTool {
public:
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;

private:
    ApplicationParameters hostSavedParameters;
    Vector3 savedPivot;
};

// Free orbit about the pivot. Control turns vertically only, Shift horizontally only; both
// keys, or a cursor outside the ellipse inscribed in the view, roll about the view axis.
class VelmontOrbitTool : public Tool {
public:
    VelmontOrbitTool() { cursorId = kCursorKeep; }
    void Update() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;

    // 0 free, 1 vertical only, 2 horizontal only, 3 roll, from the keys or else the region.
    int ComputeOrbitMode();
    bool IsRolling() const { return rolling; }
    // Turns f's up vector by `degrees` about the view axis, keeping its length.
    static void RollFrame(CameraFrame& f, double degrees);

private:
    void UpdateOrbitMode();

    bool savedLevel = false;
    bool savedConstrained = false;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t moveX = 0;
    int32_t moveY = 0;
    bool rolling = false;
    CameraFrame rollStartFrame;
    int32_t regionMode = 0;
    int32_t lastMode = 0;
    int32_t operationMode = 0;
    bool pressed = false;
    int32_t operationKind = 1;  // the orbit operation, or -1 while rolling
};

// Turns the eye about the target: yaw about the world's +y axis, pitch with the view direction
// kept between 1 and 179 degrees from +y. Absolute from the press, so it never drifts; with
// Shift the first axis to pass 13.5 degrees is the only one that moves.
class VelmontTurntableTool : public Tool {
public:
    VelmontTurntableTool() { cursorId = kCursorKeep; }
    void Update() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;

    // Levels the camera for turning (up := +y) and tilts a view along +y to 1 degree off it,
    // as a 0.5-second transition.
    void LevelForTurntable();
    // The angle between a and b in degrees.
    static double AngleFromUp(const Vector3& a, const Vector3& b);
    // Turns f about its target: `yaw` about its up vector, then `pitch` toward it (degrees).
    static void TurnAboutTarget(CameraFrame& f, double yaw, double pitch);

private:
    int AxisLock();

    double startAngle = 0.0;
    double startElevation = 0.0;
    double turnGain = 0.0;
    int32_t downX = 0;
    int32_t downY = 0;
    int32_t moveX = 0;
    int32_t moveY = 0;
    Vector3 savedEye;
    double yawDelta = 0.0;
    double pitchDelta = 0.0;
    bool pressed = false;
    int32_t axisLock = 0;  // 0 undecided, 1 vertical only, 2 horizontal only
};

}  // namespace Navora
