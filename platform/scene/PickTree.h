// PickTree: picking by ray through bounding-volume hierarchies, with the answers of PickRay.
//
// Two levels. Each shell gets a hierarchy over its fan triangles in its own coordinates,
// built when first needed and kept until the shell is edited or deleted. Each start segment
// picked from gets a top-level hierarchy over the world-space boxes of the pickable shells
// and spheres of its subtree (their modelling transforms applied); the ray is carried into a
// geometry's coordinates there. Per-frame changes elsewhere in the scene (overlays drawn and
// cleared) thus cost a rebuild of the top level only, and moving a part rebuilds nothing of
// its triangles.
//
//   PickIndex index;
//   RayHit hit = index.Pick(start, origin, direction);  // builds what is missing
//   index.Invalidate();            // pickable geometry, flags or transforms changed
//   index.GeometryRemoved(key);    // a shell or sphere was deleted or edited
//
// Ties: of equal distances the first in tree order wins, as in PickRay.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/Picking.h"

namespace navora::platform::scene {

// A node of either level: a box, and either two children (count 0; the left at `first`, the
// right after it) or `count` primitives from `first` on.
struct PickNode {
    float lo[3];
    float hi[3];
    uint32_t first;
    uint32_t count;
};

// The nearest hit of one query, with what orders ties.
struct PickCandidate {
    bool hit = false;
    double t = 0.0;
    uint32_t instance = 0;  // tree order of the geometry
    uint32_t triangle = 0;  // shell order of the fan triangle
    bool Beats(double t2, uint32_t instance2, uint32_t triangle2) const;
};

// One shell's triangles, in leaf order.
class ShellTree {
public:
    explicit ShellTree(const Shell& shell);
    const Shell* Source() const { return source; }
    bool Empty() const { return nodes.empty(); }
    const PickNode& Root() const { return nodes.front(); }
    // Improves `best` (for this instance) with a nearer triangle along the local ray, t > tMin.
    // Returns true when it did; `face` and `corners` then tell the triangle.
    // `facing` as FaceCulled takes it.
    bool Intersect(const Vector3& o, const Vector3& d, double tMin, int facing, uint32_t instance,
                   PickCandidate& best, int& face, const float*& corners) const;
    // The same with the boxes tested along (o, d) and the triangles from `from`, `shift` along
    // it (see TestOrigin).
    bool Intersect(const Vector3& o, const Vector3& d, const Vector3& from, double shift,
                   double tMin, int facing, uint32_t instance, PickCandidate& best, int& face,
                   const float*& corners) const;
    size_t TriangleCount() const { return faceOf.size(); }

private:
    const Shell* source;  // not owned
    std::vector<PickNode> nodes;
    std::vector<float> corners;   // 9 per triangle, leaf order
    std::vector<uint32_t> order;  // shell order per leaf triangle
    std::vector<int32_t> faceOf;  // face per leaf triangle
};

// The pickable geometry of one start segment's subtree.
class TopLevelTree {
public:
    struct Instance {
        const Geometry* geometry;  // not owned
        const ShellTree* shell;    // not owned; null for spheres
        bool identity;
        int facing;                 // FaceCulled's sign when back faces are culled here, else 0
        AffineTransform modelling;  // local to world
        AffineTransform inverse;    // world to local
    };
    std::vector<Instance> instances;  // tree order
    std::vector<PickNode> nodes;
    std::vector<uint32_t> leafInstances;  // instance per leaf slot
    RayHit Intersect(const Vector3& o, const Vector3& d, double tMin, bool cullBackFaces) const;
};

class PickIndex {
public:
    PickIndex();
    ~PickIndex();
    // The nearest hit in the subtree of `start` (inherited attributes and transforms from its
    // parents), t > tMin and t > 0, optionally through culled back faces; the same answer as
    // PickRay.
    RayHit Pick(const Segment* start, const Vector3& origin, const Vector3& direction,
                double tMin = 0.0, bool cullBackFaces = false);
    // Drops all top levels; shell trees stay.
    void Invalidate();
    // A shell or sphere went or changed: its tree goes, and the top levels when it was in one.
    void GeometryRemoved(Key key);
    // A segment went: a top level built from it goes.
    void SegmentRemoved(Key key);
    bool HasTopLevels() const { return !tops.empty(); }
    size_t ShellTreeCount() const { return shells.size(); }

private:
    const ShellTree* ShellTreeOf(const Geometry& g);
    std::unique_ptr<TopLevelTree> BuildTop(const Segment* start);

    std::unordered_map<Key, std::unique_ptr<ShellTree>> shells;   // by geometry key
    std::unordered_map<Key, std::unique_ptr<TopLevelTree>> tops;  // by start segment key
    std::unordered_set<Key> instanceKeys;                         // geometry in some top level
};

}  // namespace navora::platform::scene
