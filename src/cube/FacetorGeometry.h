// FacetorGeometry: the quads the orientation cube draws and picks, in the cube's frame (x out of
// Front, y out of Top, z out of Left): region patches as axis-aligned boxes with face-map
// texture coordinates, the face arrows, the compass disc, letters and ring, and the shadow.
// Every quad is wound counter-clockwise seen from the side it faces.
#pragma once

#include <vector>

#include "core/Vector3.h"
#include "cube/FacetorModel.h"
#include "cube/FacetorParameters.h"

namespace Navora {

// Quads as the renderer takes them: three floats per vertex, two per texture coordinate, and
// the same vertices as vectors for picking.
struct QuadBuffer {
    std::vector<float> xyz;
    std::vector<float> uv;
    std::vector<Vector3> points;

    void Clear() {
        xyz.clear();
        uv.clear();
        points.clear();
    }
    unsigned VertexCount() const { return static_cast<unsigned>(points.size()); }
    bool Empty() const { return points.empty(); }
    // Vertices a, b, c, d in order with their texture coordinates.
    void Add(const Vector3 (&p)[4], const Point2 (&t)[4]);
};

// Quads for drawing only: the vertex and texture coordinate arrays of one draw call.
struct DrawBuffer {
    std::vector<float> xyz;
    std::vector<float> uv;

    void Clear() {
        xyz.clear();
        uv.clear();
    }
    unsigned VertexCount() const { return static_cast<unsigned>(xyz.size() / 3); }
    bool Empty() const { return xyz.empty(); }
    void Append(const QuadBuffer& q) {
        xyz.insert(xyz.end(), q.xyz.begin(), q.xyz.end());
        uv.insert(uv.end(), q.uv.begin(), q.uv.end());
    }
};

struct Box {
    Vector3 lo;
    Vector3 hi;
};

// Half size of the cube: face half size + bevel width + extra depth.
double CubeHalfSize(const FacetorParameters& p);
// The patch of region 0..25: +-face half size where the direction is 0, face half size..h on
// the side of a +-1 component.
Box RegionBox(const FacetorParameters& p, int region);
// The picking-only widening of a region's box for view direction v (cube frame).
Box WidenForPick(const FacetorParameters& p, int region, const Box& box, const Vector3& v);
// The six faces of the box; with `h` > 0 each face carries face-map coordinates of the cube
// face it faces (the whole cube face, bevel included, covers its tile).
void AddBox(QuadBuffer& out, const Box& box, double h);
// Only the faces of the box that lie on the cube's surface (+-h) and face `eye`: what an
// overlay drawn in front of everything may show.
// The faces of the box that lie on the cube's surface (the planes at +-h), face-map textured.
void AddSurface(QuadBuffer& out, const Box& box, double h);
void AddVisibleSurface(QuadBuffer& out, const Box& box, double h, const Vector3& eye);
// The edges of the cube +-h between a face toward the eye and one away from it (its outline
// on screen), each as a quad folded onto the edge so that drawing its edges traces it.
void AddSilhouette(QuadBuffer& out, double h, const Vector3& eye);

// Face arrows while the view looks straight at face `viewed`: for `adjacent` (a face next to
// it) the drawn triangle (a quad whose last vertex repeats) or the wider pick rectangle. False
// when the faces are not adjacent.
bool AddFaceArrow(QuadBuffer& out, const FacetorParameters& p, int viewed, int adjacent, bool forPick);

// The compass's two horizontal axes in the cube frame: the cube's own x and z, or those of the
// default axis pair carried through world space when `frame` is given.
struct CompassAxes {
    Vector3 a{1.0, 0.0, 0.0};
    Vector3 b{0.0, 0.0, 1.0};
};
// Where compass direction `index` (26..57) lies, turned by `turnDegrees` about the up axis and
// expressed through the compass axes, at `radius` from the centre of the compass plane.
Vector3 CompassPoint(const FacetorParameters& p, const CompassAxes& axes, int index, double turnDegrees,
                     double radius);
// The disc: one upward square of half size h + compass extent in the plane y = -(h + drop).
void AddCompassDisc(QuadBuffer& out, const FacetorParameters& p, const CompassAxes& axes);
// A letter 26..29 as two back-to-back squares 0.001 apart, textured from its letter tile.
void AddCompassLetter(QuadBuffer& out, const FacetorParameters& p, const CompassAxes& axes, int index,
                      double turnDegrees);
// The small pick square of ring direction 30..57.
void AddCompassRingSquare(QuadBuffer& out, const FacetorParameters& p, const CompassAxes& axes, int index,
                          double turnDegrees);
// The shadow square of half size h + shadow margin in the compass plane.
void AddShadow(QuadBuffer& out, const FacetorParameters& p);

}  // namespace Navora
