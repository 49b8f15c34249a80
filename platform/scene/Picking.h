// Picking: the nearest face of a segment subtree along a world-space ray.
#pragma once

#include "platform/scene/Camera.h"
#include "platform/scene/Key.h"
#include "platform/scene/NetAttributes.h"
#include "platform/scene/Segment.h"

namespace navora::platform::scene {

struct RayHit {
    bool hit = false;
    double distance = 0.0;  // ray parameter t in units of the direction's length
    Vector3 position;       // world coordinates
    Key key = kNoKey;       // the shell or sphere hit
};

// Searches the subtree of `start` (whose inherited attributes are `startNet`, the start's
// own settings not yet applied) over faces that are both visible and selectable; t > 0.
// Segments that render into their own image are searched like any other.
RayHit PickRay(const Segment* start, const NetAttributes& parentNet, const Vector3& origin,
               const Vector3& direction);

// Ray against one triangle (Moeller-Trumbore, both sides); t > 0 or nothing.
bool RayTriangle(const Vector3& o, const Vector3& d, const float* a, const float* b, const float* c,
                 double& t);

// Ray against a sphere from outside or inside; the nearest t > 0.
bool RaySphere(const Vector3& o, const Vector3& d, const float centre[3], double radius, double& t);

}  // namespace navora::platform::scene
