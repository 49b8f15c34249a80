// Picking: the nearest face of a segment subtree along a world-space ray.
#pragma once

#include "platform/scene/Camera.h"
#include "platform/scene/Key.h"
#include "platform/scene/NetAttributes.h"
#include "platform/scene/Segment.h"
#include "platform/scene/Transform.h"

namespace navora::platform::scene {

struct RayHit {
    bool hit = false;
    double distance = 0.0;  // ray parameter t in units of the direction's length
    Vector3 position;       // world coordinates
    Key key = kNoKey;       // the shell or sphere hit
    int face = -1;          // the shell's face hit; -1 for a sphere
    // Unit world normal: of a face triangle by its winding ((b - a) x (c - a) in world
    // coordinates, so a mirroring transform turns it round), of a sphere outwards.
    Vector3 normal;
};

// Searches the subtree of `start` (whose inherited attributes are `parentNet`, the start's
// own settings not yet applied) over faces that are both visible and selectable; t > tMin
// (and t > 0). Segments that render into their own image are searched like any other.
// Modelling transforms apply from the root down (`parentModelling` is the start's parent's);
// geometry under a singular transform is not hit. Of equal distances the first in tree order
// (a segment's geometry before its children, faces and their fan triangles in order) wins.
// This walks every face; PickTree answers the same from a bounding-volume hierarchy.
// With `cullBackFaces`, faces that the drawing culls (back-plane culling in force and the
// face's normal turned away from the ray: Dot(normal, direction) >= 0 in world terms) are
// passed through, as a viewer looking along the ray sees them.
RayHit PickRay(const Segment* start, const NetAttributes& parentNet, const Vector3& origin,
               const Vector3& direction, const AffineTransform& parentModelling = {},
               double tMin = 0.0, bool cullBackFaces = false);

// Whether face f of a shell is culled for a ray of local direction d: `facing` is 0 when
// nothing is culled, else the sign of the modelling transform's determinant (a mirror turns
// the winding). Degenerate faces (zero normal) are never culled, as in the drawing.
inline bool FaceCulled(const Shell& shell, int f, const Vector3& d, int facing) {
    if (facing == 0)
        return false;
    const float* n = &shell.faceNormals[3 * static_cast<size_t>(f)];
    if (n[0] == 0.0f && n[1] == 0.0f && n[2] == 0.0f)
        return false;
    return (n[0] * d.x + n[1] * d.y + n[2] * d.z) * facing >= 0.0;
}

// The transform from a segment's coordinates to world coordinates, its own included.
AffineTransform NetModelling(const Segment* segment);

// The face flags in force at a segment, from its own settings and those it inherits: bit 0
// visible, bit 1 selectable. Picking needs both (FacesPickable).
int FacePickFlags(const Segment* segment);
inline bool FacesPickable(const Segment* segment) {
    return FacePickFlags(segment) == 3;
}

// Ray against one triangle (Moeller-Trumbore, both sides; from a far origin, from the ray's
// closest approach to the first corner, which keeps the precision); t > 0 or nothing. With
// `after`, t > after instead (for an origin moved along the ray, see TestOrigin).
bool RayTriangle(const Vector3& o, const Vector3& d, const float* a, const float* b, const float* c,
                 double& t);
bool RayTriangle(const Vector3& o, const Vector3& d, const float* a, const float* b, const float* c,
                 double& t, double after);

// The unit world normal of a hit on local triangle (a, b, c) or local sphere point, under the
// modelling transform (null: the identity), as RayHit describes it.
Vector3 TriangleNormal(const AffineTransform* modelling, const float* a, const float* b,
                       const float* c);
Vector3 SphereNormal(const AffineTransform* modelling, const Vector3& localPoint,
                     const float centre[3]);

// Ray against a sphere from outside or inside; the nearest t > 0 (or t > after).
bool RaySphere(const Vector3& o, const Vector3& d, const float centre[3], double radius, double& t);
bool RaySphere(const Vector3& o, const Vector3& d, const float centre[3], double radius, double& t,
               double after);

// Where the faces of geometry under a modelling transform are tested from. Carried into local
// coordinates whole, a world origin far away (1e28) mixes its large coordinates into every
// local one, and the rounding of that, larger than the geometry, may put the ray through it
// or past it. So when the local origin `localOrigin` lies more than four times `size` from
// `anchor` (local coordinates, geometry within `size` of it), the world origin first moves
// along the world ray to its closest approach to the anchor's image and is carried from
// there: the local origin for the tests comes back, and `shift`, the ray parameter of that
// point (a test's t then counts from there: the world t is shift + t, hits need t > -shift).
// Else the local origin and a shift of 0.
Vector3 TestOrigin(const AffineTransform& modelling, const AffineTransform& inverse,
                   const Vector3& origin, const Vector3& direction, const Vector3& localOrigin,
                   const Vector3& anchor, double size, double& shift);
// The anchor and size TestOrigin takes for a shell (the centre of its bounds and their half
// diagonal) and a sphere.
void ShellAnchor(const Shell& shell, Vector3& anchor, double& size);
inline void SphereAnchor(const float centre[3], double radius, Vector3& anchor, double& size) {
    anchor = Vector3(centre[0], centre[1], centre[2]);
    size = radius;
}

}  // namespace navora::platform::scene
