// FacetorPick: the cube's own hit test of its pick quads, without going through the renderer.
// A set holds the quads of one pick pass, grouped into items by id (a region's box, a face
// arrow, a compass letter, a ring square), each with a slightly enlarged bounding box. A pick
// first sorts out the items whose box the ray crosses (slab test), then runs the renderer's own
// ray-triangle test (IntersectRayTriangle) on those alone, nearest box first, and stops as soon
// as no box ahead can hold a nearer hit. The answer is therefore the renderer's: the nearest
// hit, and at equal distance the smaller id, which is the id the renderer keeps when the
// items are picked in increasing id order.
//
//   PickSet regions;
//   regions.Add(id, quadPoints, vertexCount);      // once per change of the geometry
//   double best = std::numeric_limits<double>::max();
//   int id = -1;
//   if (!regions.Misses(origin, direction)) regions.Pick(origin, direction, best, id);
#pragma once

#include <limits>
#include <vector>

#include "core/Vector3.h"
#include "cube/FacetorGeometry.h"

namespace Navora {

class PickSet {
public:
    void Clear();
    // The quads (four points each) of item `id`; ids must be added in increasing order.
    void Add(int id, const Vector3* points, unsigned vertexCount);
    bool Empty() const { return items.empty(); }
    // The radius of the sphere about the origin that holds every point (infinite when a point
    // is not finite).
    double Radius() const { return finite ? radius : std::numeric_limits<double>::infinity(); }
    // True when the ray certainly hits nothing of the set (it passes outside the sphere about
    // the cube's centre that holds every quad).
    bool Misses(const Vector3& origin, const Vector3& direction) const;
    // Widens `box` by the enlarged bounding boxes of item `id`, setting `any` once it holds one
    // (it is taken as empty while `any` is false); false when a quad of the item is not finite,
    // so that no box holds it.
    bool AddBounds(int id, Box& box, bool& any) const;
    // Lowers (best, bestId) to the nearest hit of the set, the smaller id at equal distance.
    void Pick(const Vector3& origin, const Vector3& direction, double& best, int& bestId) const;

private:
    struct Item {
        int id;
        unsigned first;  // first quad point
        unsigned count;  // quad points (a multiple of 4)
        Box bounds;      // enlarged a little beyond the points; not finite: always tested
        bool finite;
        double lo[3];    // the bounds again, by axis
        double hi[3];
    };
    std::vector<Vector3> points;
    std::vector<Item> items;
    double radius = 0.0;  // of the sphere about the origin holding every point
    bool finite = true;   // every point is finite (else Misses never answers true)
};

}  // namespace Navora
