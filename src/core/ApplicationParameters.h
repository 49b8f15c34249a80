// ApplicationParameters: the one record of tuning values, scene and focus spheres, model axes,
// home view and view size. CameraOperations holds exactly one; everything else reaches it
// through GetParameters / GetParametersConst.
#pragma once

#include <cstdint>
#include <limits>

#include "core/CameraFrame.h"
#include "core/Tween.h"
#include "core/Vector3.h"

namespace Navora {

// Fifteen degrees in radians.
inline constexpr double kFifteenDegrees = 15.0 * kDegToRad;

// The magnetic response of orbit snapping about one direction (horizontal or vertical).
struct OrbitSnapGroup {
    double orbitSnapAngle = kFifteenDegrees;  // radians: the zone in which snapping pulls
    double orbitSnapOuterGain = 1.5;          // gain in the outer part of the zone
    double orbitSnapInnerGain = 2.0;          // gain in the inner part of the zone
    double orbitSnapInnerFraction = 0.5;      // inner part: the last fraction of the zone
};

// Fields in declaration order; distances in world units, pixels where said.
class ApplicationParameters {
public:
    ApplicationParameters() { walkSpeed.SetValue(1.0); }
    virtual ~ApplicationParameters() = default;
    ApplicationParameters(const ApplicationParameters&) = default;
    ApplicationParameters& operator=(const ApplicationParameters&) = default;

    // Fly operation and walk tool.
    double flySpeed = 1.0;
    int32_t cursorWrapMargin = 30;  // pixels from the view border where the cursor wraps or stops
    double flyRamp = 0.25;
    bool flyConstrainPitch = true;  // limit the climb angle
    double flyMinStep = 0.01;

    double panSpeed = 1.0;
    double lookSpeed = 2.0;
    double orbitSpeed = 5.0;  // orbit and roll operations, cube dragging
    double dollySpeed = 4.0;
    double heightSpeed = 2.0;  // height operation step factor
    double slideSpeed = 1.0;   // the engine sets max(sceneRadius / 150, 5) on scene changes

    // Zoom operation.
    double zoomBase = 1.015;         // zoom factor per dragged pixel
    double zoomMinFraction = 0.05;   // closest approach, fraction of the start eye-pivot distance
    bool zoomPushThrough = true;     // move on past the closest approach after extra drag
    double zoomPushSpeed = 1.0;
    double zoomOutLimit = std::numeric_limits<double>::max();  // farthest the eye may move back
    int32_t zoomOutDeadZone = 0;     // pixels of zoom-out drag that do nothing
    int32_t zoomPushThreshold = 50;  // pixels of extra drag before push-through starts
    bool invertZoom = false;

    bool invertLook = false;
    bool lookAtOption = false;  // look-at tool

    Vector3 upAxis{0.0, 1.0, 0.0};     // model up axis, in effect when useModelAxes is set
    Vector3 frontAxis{1.0, 0.0, 0.0};  // model front axis, in effect when useModelAxes is set
    double sceneScale = 1.0;           // scale of the scene under the cursor

    double focusRadius = 1.0;  // the focus sphere: the part of the scene the tools work on
    Vector3 focusCenter;
    double sceneRadius = 1.0;  // bounding sphere of the whole scene, from the host
    Vector3 sceneCenter;
    double homeRadius = 1.0;  // the sphere that "home" and "fit" views frame
    Vector3 homeCenter;
    double pivotRadius = 0.0;  // the pivot set by the user or a tool
    Vector3 pivotPoint;

    Vector3 defaultUpAxis{0.0, 1.0, 0.0};     // in effect when useModelAxes is clear
    Vector3 defaultFrontAxis{1.0, 0.0, 0.0};  // in effect when useModelAxes is clear
    bool useModelAxes = true;

    // The home camera, refreshed from the host.
    CameraFrame homeView{
        .eye = {1.0, 1.0, 1.0},
        .target = {0.0, 0.0, 0.0},
        .up = {0.0, 1.0, 0.0},
        .pivot = {0.0, 0.0, 0.0},
        .halfAngleX = 45.0,
        .halfAngleY = 45.0,
        .fieldWidth = 1.0,
        .fieldHeight = 1.0,
        .projection = kPerspective,
        .orthoOnAligned = false,
        .projectionBlend = 0.0,
    };

    // Orbit operation.
    bool orbitConstrained = true;      // turntable-like orbit instead of free orbit
    bool orbitLevel = true;            // level the camera when a constrained orbit begins
    bool orbitLockHorizontal = false;  // no horizontal rotation
    bool orbitLockVertical = false;    // no vertical rotation
    bool orbitUseOrbitAxes = false;    // use orbitUpAxis / orbitFrontAxis instead of the axes in effect
    bool orbitSnap = false;            // snap to the 26 standard view directions
    Vector3 orbitUpAxis{0.0, 1.0, 0.0};
    Vector3 orbitFrontAxis{1.0, 0.0, 0.0};
    double orbitSnapHold = 0.045;     // hold distance, fraction of the view
    OrbitSnapGroup horizontalSnap;    // response about the horizontal direction
    OrbitSnapGroup verticalSnap;      // response about the vertical direction

    bool focusLocked = false;             // scene and selection changes leave the focus sphere alone
    bool allowPerspectiveSwitch = true;   // SwitchToPerspective does nothing when clear
    bool pivotAtBoundsCenter = true;      // SetPivot also moves the camera's pivot
    bool animateProjection = false;       // projection changes are blended over time
    int32_t viewWidth = 1024;             // pixels, kept current by the view manager
    int32_t viewHeight = 768;
    Tween walkSpeed;  // walk speed factor, holds 1.0; read by the fly operation every tick
};

}  // namespace Navora
