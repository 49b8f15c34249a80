// The shot parameter records: what callers fill to play a shot, what the shot copies in and
// what the storyboard stores. Field order is the record layout.
//
// Sections: [anchor] [shots that move the camera along or about the view] [shots that turn the
// camera to a chosen orientation]
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/CameraFrame.h"
#include "core/Vector3.h"

namespace Navora {

// [anchor] Where a motion sits relative to the start view; with motion amount A and eased
// progress p the shot is displaced by (p - offset) * A. Any other value ends the shot at once.
enum ShotAnchor : int32_t {
    kAnchorStart = 0,   // offset 0: the motion starts at the current view
    kAnchorCentre = 1,  // offset 0.5: it is centred on the current view
    kAnchorEnd = 2,     // offset 1: it ends at the current view
};

// [shots that move the camera along or about the view]

struct TrackShotParameters {
    int32_t direction = 0;  // 0 right, 1 left, 2 forward, 3 backward
    int32_t anchor = kAnchorStart;
    double duration = 0.0;  // seconds
    double distance = 0.0;  // world units
    bool keepTarget = false;
};

struct ZoomShotParameters {
    int32_t zoomOut = 0;  // 0 in, 1 out
    int32_t anchor = kAnchorStart;
    double duration = 0.0;
    double amount = 0.0;  // fraction of the eye-pivot distance
};

struct OrbitShotParameters {
    int32_t anchor = kAnchorStart;
    double duration = 0.0;
    double yaw = 0.0;    // degrees
    double pitch = 0.0;  // degrees
};

struct LookShotParameters {
    int32_t anchor = kAnchorStart;
    double duration = 0.0;
    double yaw = 0.0;    // degrees
    double pitch = 0.0;  // degrees
};

struct CraneShotParameters {
    int32_t kind = 0;  // 0 lowers the eye while moving forward, 1 raises it while moving back
    int32_t anchor = kAnchorStart;
    double duration = 0.0;
    double height = 0.0;
    double sideways = 0.0;
    double forwardRatio = 0.0;
    bool keepTarget = false;
};

struct SpinShotParameters {
    int32_t axis = 0;  // 0 the up axis, 1 the right axis
    int32_t anchor = kAnchorStart;
    double duration = 0.0;
    double angle = 0.0;  // degrees
};

// Also the record of the window-zoom shot, which does not use its anchor.
struct PanZoomShotParameters {
    int32_t anchor = kAnchorStart;
    double duration = 0.0;
    double right = 0.0;    // world units
    double up = 0.0;       // world units
    double forward = 0.0;  // world units
};

struct LookAtShotParameters {
    int32_t reserved = 0;
    double duration = 0.0;
    Vector3 point;
    Vector3 normal;
    double distance = 0.0;
};

struct CenterShotParameters {
    Vector3 point;
    double easeSpan = 0.0;
    double duration = 0.0;
};

// [shots that turn the camera to a chosen orientation]

// Indices into ViewAlignShotParameters::axisFlags.
enum ViewAlignAxis : int {
    kAlignPlusFront = 0,
    kAlignMinusFront = 1,
    kAlignPlusUp = 2,
    kAlignMinusUp = 3,
    kAlignPlusSide = 4,
    kAlignMinusSide = 5,
};

struct ViewAlignShotParameters {
    std::array<bool, 6> axisFlags{};  // +front, -front, +up, -up, +side, -side
    double duration = 0.0;
    double roll = 0.0;     // degrees
    double heading = 0.0;  // degrees
    bool fit = false;
    bool upright = false;
    Vector3 direction;
    Vector3 up;
    Vector3 front;
    bool compassMode = false;
};

struct ClosestViewAlignShotParameters {
    bool keepUpright = false;
    bool soft = false;
    int32_t reserved = 0;
    double tolerance = 0.0;
};

struct TransitionShotParameters {
    CameraFrame view;
    double easeSpan = 0.0;
    double duration = 0.0;
};

struct KeyframeShotParameters {
    std::vector<CameraFrame> frames;  // at least one
    std::vector<double> times;        // empty, or one per frame, nondecreasing from 0 to 1
    double duration = 0.0;
};

struct ProjectionTransitionShotParameters {
    double easeSpan = 0.0;
    double duration = 0.0;
    int32_t projection = kPerspective;  // 0 perspective, 1 orthographic
};

}  // namespace Navora
