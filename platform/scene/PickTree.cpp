// PickTree: sections: building a hierarchy (binned surface-area heuristic); box tests;
// shell trees; top levels; the index.
#include "platform/scene/PickTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace navora::platform::scene {
namespace {

constexpr int kMaxTreeDepth = 4096;  // segment depth searched, as PickRay
constexpr uint32_t kLeafSize = 4;
constexpr int kBins = 16;
constexpr int kMaxNodeDepth = 60;  // the traversal stack below holds this many levels
constexpr int kStackSize = 2 * kMaxNodeDepth + 4;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// --- building a hierarchy ------------------------------------------------------------------

struct BuildItem {
    float lo[3];
    float hi[3];
    float centre[3];
    uint32_t index;  // the primitive's own number (set by the builder)
};

struct Box {
    float lo[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
    float hi[3] = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                   -std::numeric_limits<float>::max()};
    void Grow(const float* l, const float* h) {
        // Written so that the compiler emits min and max instructions, not branches.
        for (int k = 0; k < 3; ++k) {
            const float a = l[k], b = h[k];
            lo[k] = a < lo[k] ? a : lo[k];
            hi[k] = b > hi[k] ? b : hi[k];
        }
    }
    double HalfArea() const {
        const double x = hi[0] - lo[0], y = hi[1] - lo[1], z = hi[2] - lo[2];
        return x < 0.0 ? 0.0 : x * y + y * z + z * x;
    }
};

// Builds over the items (reordered in place, which keeps every pass over a node's items
// sequential in memory); `perm` then lists the primitives in leaf order.
class Builder {
public:
    Builder(std::vector<BuildItem>& items, std::vector<uint32_t>& perm,
            std::vector<PickNode>& nodes)
        : items(items), perm(perm), nodes(nodes) {}

    void Run() {
        const uint32_t n = static_cast<uint32_t>(items.size());
        for (uint32_t i = 0; i < n; ++i) items[i].index = i;
        nodes.clear();
        perm.resize(n);
        if (n == 0)
            return;
        nodes.reserve(2 * ((n + kLeafSize - 1) / kLeafSize));
        nodes.push_back({});
        Box bounds, centres;
        for (const BuildItem& it : items) {
            bounds.Grow(it.lo, it.hi);
            centres.Grow(it.centre, it.centre);
        }
        Build(0, 0, n, 0, bounds, centres);
        for (uint32_t i = 0; i < n; ++i) perm[i] = items[i].index;
    }

private:
    void SetLeaf(uint32_t node, uint32_t begin, uint32_t count) {
        nodes[node].first = begin;
        nodes[node].count = count;
    }

    // `bounds` and `centres` are those of items [begin, end).
    void Build(uint32_t node, uint32_t begin, uint32_t end, int depth, const Box& bounds,
               const Box& centres) {
        // Padded outwards by a few float steps: the box tests in double then never reject
        // a ray the triangle test in double accepts. An extent past the float range counts
        // as the largest float, so that a finite box does not get an infinite padding.
        constexpr float kLargest = std::numeric_limits<float>::max();
        for (int k = 0; k < 3; ++k) {
            const float extent = std::min(bounds.hi[k] - bounds.lo[k], kLargest);
            const float size =
                std::max({std::fabs(bounds.lo[k]), std::fabs(bounds.hi[k]), extent});
            const float pad = std::max(size * 4e-7f, 1e-30f);
            nodes[node].lo[k] = bounds.lo[k] - pad;
            nodes[node].hi[k] = bounds.hi[k] + pad;
        }
        const uint32_t n = end - begin;
        if (n <= kLeafSize || depth >= kMaxNodeDepth) {
            SetLeaf(node, begin, n);
            return;
        }
        int axis = 0;
        for (int k = 1; k < 3; ++k) {
            if (centres.hi[k] - centres.lo[k] > centres.hi[axis] - centres.lo[axis])
                axis = k;
        }
        const float cLo = centres.lo[axis], extent = centres.hi[axis] - centres.lo[axis];
        BuildItem* first = items.data() + begin;
        BuildItem* last = items.data() + end;
        BuildItem* split = first;
        Box lb, lc, rb, rc;  // the halves' bounds and centre bounds
        if (extent > 0.0f) {
            Box binBox[kBins], binCentres[kBins];
            uint32_t binCount[kBins] = {};
            // In double: the scale of a tiny extent would overflow a float.
            const double scale = kBins / static_cast<double>(extent);
            auto binOf = [&](const BuildItem& it) {
                const double v = (static_cast<double>(it.centre[axis]) - cLo) * scale;
                return v >= kBins - 1 ? kBins - 1 : v > 0.0 ? static_cast<int>(v) : 0;
            };
            for (const BuildItem* it = first; it != last; ++it) {
                const int b = binOf(*it);
                binBox[b].Grow(it->lo, it->hi);
                binCentres[b].Grow(it->centre, it->centre);
                ++binCount[b];
            }
            // Sweep from the right, then from the left, for the cheapest split.
            double rightArea[kBins];
            uint32_t rightCount[kBins];
            Box acc;
            uint32_t count = 0;
            for (int b = kBins - 1; b > 0; --b) {
                acc.Grow(binBox[b].lo, binBox[b].hi);
                count += binCount[b];
                rightArea[b] = acc.HalfArea();
                rightCount[b] = count;
            }
            Box left;
            uint32_t leftCount = 0;
            double bestCost = kInfinity;
            int bestSplit = -1;
            for (int b = 1; b < kBins; ++b) {
                left.Grow(binBox[b - 1].lo, binBox[b - 1].hi);
                leftCount += binCount[b - 1];
                if (leftCount == 0 || rightCount[b] == 0)
                    continue;
                const double cost = left.HalfArea() * leftCount + rightArea[b] * rightCount[b];
                if (cost < bestCost) {
                    bestCost = cost;
                    bestSplit = b;
                }
            }
            if (bestSplit > 0) {
                split = std::partition(first, last,
                                       [&](const BuildItem& it) { return binOf(it) < bestSplit; });
                for (int b = 0; b < kBins; ++b) {
                    if (binCount[b] == 0)
                        continue;
                    (b < bestSplit ? lb : rb).Grow(binBox[b].lo, binBox[b].hi);
                    (b < bestSplit ? lc : rc).Grow(binCentres[b].lo, binCentres[b].hi);
                }
            }
        }
        if (split == first || split == last) {
            // Equal centres: halve by position so that leaves stay small.
            split = first + n / 2;
            std::nth_element(first, split, last, [axis](const BuildItem& a, const BuildItem& b) {
                return a.centre[axis] < b.centre[axis];
            });
            lb = lc = rb = rc = Box{};
            for (const BuildItem* it = first; it != split; ++it) {
                lb.Grow(it->lo, it->hi);
                lc.Grow(it->centre, it->centre);
            }
            for (const BuildItem* it = split; it != last; ++it) {
                rb.Grow(it->lo, it->hi);
                rc.Grow(it->centre, it->centre);
            }
        }
        const uint32_t mid = static_cast<uint32_t>(split - items.data());
        const uint32_t leftNode = static_cast<uint32_t>(nodes.size());
        nodes.push_back({});
        nodes.push_back({});
        nodes[node].first = leftNode;
        nodes[node].count = 0;
        Build(leftNode, begin, mid, depth + 1, lb, lc);
        Build(leftNode + 1, mid, end, depth + 1, rb, rc);
    }

    std::vector<BuildItem>& items;
    std::vector<uint32_t>& perm;
    std::vector<PickNode>& nodes;
};

// --- box tests -------------------------------------------------------------------------------

struct RayBox {
    double o[3];
    double d[3];
    double inv[3];
    double slack[3];  // parallel axes: how far outside a box the origin may still count as inside
    uint8_t mode[3];  // 0: multiply by inv; 1: parallel; 2: divide (1 / d overflows)
    explicit RayBox(const Vector3& origin, const Vector3& direction) {
        const double dd[3] = {direction.x, direction.y, direction.z};
        const double oo[3] = {origin.x, origin.y, origin.z};
        for (int k = 0; k < 3; ++k) {
            o[k] = oo[k];
            d[k] = dd[k];
            inv[k] = dd[k] == 0.0 ? 0.0 : 1.0 / dd[k];
            mode[k] = dd[k] == 0.0 ? 1 : std::isfinite(inv[k]) ? 0 : 2;
            slack[k] = 1e-9 * (std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z));
        }
    }
    // The ray's entry into the box within [tLow, tHigh]; false when it misses it there. The
    // slab distances are widened by a relative 1e-12, and a parallel axis by a slack relative
    // to the origin's size (with the boxes' own padding), so that rounding never rejects a
    // box the triangle test in double would find something in.
    bool Enter(const PickNode& n, double tLow, double tHigh, double& entry) const {
        for (int k = 0; k < 3; ++k) {
            double t1, t2;
            if (mode[k] == 1) {
                // In double: the two sides' sizes add up past the float range.
                const double s = slack[k] + 1e-9 * (std::fabs(static_cast<double>(n.lo[k])) +
                                                    std::fabs(static_cast<double>(n.hi[k])));
                if (o[k] < n.lo[k] - s || o[k] > n.hi[k] + s)
                    return false;
                continue;
            }
            if (mode[k] == 0) {
                t1 = (n.lo[k] - o[k]) * inv[k];
                t2 = (n.hi[k] - o[k]) * inv[k];
            } else {
                t1 = (n.lo[k] - o[k]) / d[k];
                t2 = (n.hi[k] - o[k]) / d[k];
            }
            if (t1 > t2)
                std::swap(t1, t2);
            t1 -= std::fabs(t1) * 1e-12;
            t2 += std::fabs(t2) * 1e-12;
            tLow = std::max(tLow, t1);
            tHigh = std::min(tHigh, t2);
            if (tLow > tHigh)
                return false;
        }
        entry = tLow;
        return true;
    }
};

// Walks a hierarchy nearest box first; leaf(first, count) tests primitives and may lower the
// bound that boxes must enter before (`bound` is read again after every leaf).
template <typename Leaf>
void Traverse(const std::vector<PickNode>& nodes, const RayBox& ray, double tMin,
              const double& bound, Leaf&& leaf) {
    if (nodes.empty())
        return;
    uint32_t stack[kStackSize];
    double entries[kStackSize];
    int top = 0;
    double entry = 0.0;
    if (!ray.Enter(nodes[0], tMin, bound, entry))
        return;
    stack[top] = 0;
    entries[top++] = entry;
    while (top > 0) {
        --top;
        if (entries[top] > bound)
            continue;
        const PickNode& n = nodes[stack[top]];
        if (n.count > 0) {
            leaf(n.first, n.count);
            continue;
        }
        double e0 = 0.0, e1 = 0.0;
        const bool h0 = ray.Enter(nodes[n.first], tMin, bound, e0);
        const bool h1 = ray.Enter(nodes[n.first + 1], tMin, bound, e1);
        if (h0 && h1) {
            const bool leftFirst = e0 <= e1;
            stack[top] = leftFirst ? n.first + 1 : n.first;
            entries[top++] = leftFirst ? e1 : e0;
            stack[top] = leftFirst ? n.first : n.first + 1;
            entries[top++] = leftFirst ? e0 : e1;
        } else if (h0 || h1) {
            stack[top] = h0 ? n.first : n.first + 1;
            entries[top++] = h0 ? e0 : e1;
        }
    }
}

// The world box of a local box: per world axis, the offset plus each local axis's smaller
// (larger) term. That is the extreme corner computed with the same products in the same order
// as ApplyPoint, so the rounded result is the least (greatest) of the eight rounded corners. A
// side may be infinite (a padding or a sphere's bound beyond the float range) while what it
// bounds is finite: a zero entry then contributes nothing, where the corner's 0 * inf would be
// not a number and drop out of every comparison, leaving a box that holds nothing.
void Corners(const float lo[3], const float hi[3], const AffineTransform* t, BuildItem& out) {
    double l[3], h[3];
    for (int k = 0; k < 3; ++k) {
        if (t == nullptr) {
            l[k] = lo[k];
            h[k] = hi[k];
            continue;
        }
        const double* row = &t->linear[3 * k];
        double sumLo = 0.0, sumHi = 0.0;
        for (int a = 0; a < 3; ++a) {
            if (row[a] == 0.0)
                continue;
            const double x = row[a] * lo[a], y = row[a] * hi[a];
            sumLo += std::min(x, y);
            sumHi += std::max(x, y);
        }
        const double offset = k == 0 ? t->offset.x : k == 1 ? t->offset.y : t->offset.z;
        l[k] = sumLo + offset;
        h[k] = sumHi + offset;
    }
    constexpr double kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 3; ++k) {
        // Rounded outwards into floats (the builder pads further); beyond the float range a
        // low side becomes -inf (or the largest float), a high side +inf (or the lowest), so
        // that the box still holds the geometry and never gets a side of the wrong infinity.
        if (l[k] < -kMax) {
            out.lo[k] = -kInf;
        } else if (l[k] > kMax) {
            out.lo[k] = static_cast<float>(kMax);
        } else {
            const float fl = static_cast<float>(l[k]);
            out.lo[k] = fl > l[k] ? std::nextafter(fl, -kInf) : fl;
        }
        if (h[k] > kMax) {
            out.hi[k] = kInf;
        } else if (h[k] < -kMax) {
            out.hi[k] = static_cast<float>(-kMax);
        } else {
            const float fh = static_cast<float>(h[k]);
            out.hi[k] = fh < h[k] ? std::nextafter(fh, kInf) : fh;
        }
        // Not a number for a box infinite both ways; such centres fall into the first bin.
        out.centre[k] = 0.5f * out.lo[k] + 0.5f * out.hi[k];
    }
}

// Where an instance's faces are tested from (TestOrigin), as PickRay takes it.
Vector3 TestOriginOf(const TopLevelTree::Instance& inst, const Vector3& o, const Vector3& d,
                     const Vector3& lo, double& shift) {
    shift = 0.0;
    if (inst.identity)
        return lo;
    Vector3 anchor;
    double size = 0.0;
    if (inst.shell != nullptr)
        ShellAnchor(*inst.geometry->shell, anchor, size);
    else
        SphereAnchor(inst.geometry->centre, inst.geometry->radius, anchor, size);
    return TestOrigin(inst.modelling, inst.inverse, o, d, lo, anchor, size, shift);
}

}  // namespace

bool PickCandidate::Beats(double t2, uint32_t instance2, uint32_t triangle2) const {
    // Called as "does (t2, instance2, triangle2) beat this one".
    if (!hit || t2 < t)
        return true;
    if (t2 > t)
        return false;
    return instance2 < instance || (instance2 == instance && triangle2 < triangle);
}

// --- shell trees ------------------------------------------------------------------------------

ShellTree::ShellTree(const Shell& shell) : source(&shell) {
    size_t triangles = 0;
    for (int f = 0; f < shell.FaceCount(); ++f)
        triangles += shell.faceStart[f + 1] - shell.faceStart[f] - 2;
    std::vector<BuildItem> items(triangles);
    std::vector<float> shellCorners(triangles * 9);
    std::vector<int32_t> shellFace(triangles);
    size_t i = 0;
    for (int f = 0; f < shell.FaceCount(); ++f) {
        const int b = shell.faceStart[f], e = shell.faceStart[f + 1];
        for (int k = b + 1; k + 1 < e; ++k, ++i) {
            const int idx[3] = {shell.faceIndices[b], shell.faceIndices[k],
                                shell.faceIndices[k + 1]};
            float* c = &shellCorners[9 * i];
            BuildItem& it = items[i];
            for (int v = 0; v < 3; ++v) {
                for (int a = 0; a < 3; ++a)
                    c[3 * v + a] = shell.points[3 * static_cast<size_t>(idx[v]) + a];
            }
            for (int a = 0; a < 3; ++a) {
                it.lo[a] = std::min({c[a], c[3 + a], c[6 + a]});
                it.hi[a] = std::max({c[a], c[3 + a], c[6 + a]});
                it.centre[a] = 0.5f * it.lo[a] + 0.5f * it.hi[a];
            }
            shellFace[i] = f;
        }
    }
    Builder(items, order, nodes).Run();
    corners.resize(triangles * 9);
    faceOf.resize(triangles);
    for (size_t leaf = 0; leaf < triangles; ++leaf) {
        std::copy_n(&shellCorners[9 * static_cast<size_t>(order[leaf])], 9, &corners[9 * leaf]);
        faceOf[leaf] = shellFace[order[leaf]];
    }
}

bool ShellTree::Intersect(const Vector3& o, const Vector3& d, double tMin, int facing,
                          uint32_t instance, PickCandidate& best, int& face,
                          const float*& hitCorners) const {
    return Intersect(o, d, o, 0.0, tMin, facing, instance, best, face, hitCorners);
}

bool ShellTree::Intersect(const Vector3& o, const Vector3& d, const Vector3& from, double shift,
                          double tMin, int facing, uint32_t instance, PickCandidate& best,
                          int& face, const float*& hitCorners) const {
    const RayBox ray(o, d);
    double bound = best.hit ? best.t : kInfinity;
    bool improved = false;
    Traverse(nodes, ray, tMin, bound, [&](uint32_t first, uint32_t count) {
        for (uint32_t i = first; i < first + count; ++i) {
            const float* c = &corners[9 * static_cast<size_t>(i)];
            double t = 0.0;
            if (!RayTriangle(from, d, c, c + 3, c + 6, t, -shift))
                continue;
            t += shift;
            if (t > tMin && best.Beats(t, instance, order[i]) &&
                !FaceCulled(*source, faceOf[i], d, facing)) {
                best = {true, t, instance, order[i]};
                bound = t;
                face = faceOf[i];
                hitCorners = c;
                improved = true;
            }
        }
    });
    return improved;
}

// --- top levels ------------------------------------------------------------------------------

RayHit TopLevelTree::Intersect(const Vector3& o, const Vector3& d, double tMin,
                               bool cullBackFaces) const {
    RayHit result;
    PickCandidate best;
    double bound = kInfinity;
    int bestFace = -1;
    const float* bestCorners = nullptr;
    double bestSphereT = 0.0;  // a sphere's hit from its test origin, for its normal
    const RayBox ray(o, d);
    Traverse(nodes, ray, tMin, bound, [&](uint32_t first, uint32_t count) {
        for (uint32_t slot = first; slot < first + count; ++slot) {
            const uint32_t index = leafInstances[slot];
            const Instance& inst = instances[index];
            const Vector3 lo = inst.identity ? o : ApplyPoint(inst.inverse, o);
            const Vector3 ld = inst.identity ? d : ApplyDirection(inst.inverse, d);
            double shift = 0.0;
            const Vector3 from = TestOriginOf(inst, o, d, lo, shift);
            if (inst.shell != nullptr) {
                int face = -1;
                const float* c = nullptr;
                if (inst.shell->Intersect(lo, ld, from, shift, tMin,
                                          cullBackFaces ? inst.facing : 0, index, best, face, c)) {
                    bestFace = face;
                    bestCorners = c;
                }
            } else {
                double t = 0.0;
                if (RaySphere(from, ld, inst.geometry->centre, inst.geometry->radius, t, -shift) &&
                    shift + t > tMin && best.Beats(shift + t, index, 0)) {
                    best = {true, shift + t, index, 0};
                    bestFace = -1;
                    bestCorners = nullptr;
                    bestSphereT = t;
                }
            }
            if (best.hit)
                bound = best.t;
        }
    });
    if (!best.hit)
        return result;
    const Instance& inst = instances[best.instance];
    const AffineTransform* modelling = inst.identity ? nullptr : &inst.modelling;
    result.hit = true;
    result.distance = best.t;
    result.position = o + d * best.t;
    result.key = inst.geometry->key;
    result.face = bestFace;
    if (bestCorners != nullptr) {
        result.normal = TriangleNormal(modelling, bestCorners, bestCorners + 3, bestCorners + 6);
    } else {
        const Vector3 lo = inst.identity ? o : ApplyPoint(inst.inverse, o);
        const Vector3 ld = inst.identity ? d : ApplyDirection(inst.inverse, d);
        double shift = 0.0;
        const Vector3 from = TestOriginOf(inst, o, d, lo, shift);
        result.normal = SphereNormal(modelling, from + ld * bestSphereT, inst.geometry->centre);
    }
    return result;
}

// --- the index -------------------------------------------------------------------------------

PickIndex::PickIndex() = default;
PickIndex::~PickIndex() = default;

const ShellTree* PickIndex::ShellTreeOf(const Geometry& g) {
    auto& slot = shells[g.key];
    if (!slot || slot->Source() != g.shell.get())
        slot = std::make_unique<ShellTree>(*g.shell);
    return slot.get();
}

std::unique_ptr<TopLevelTree> PickIndex::BuildTop(const Segment* start) {
    auto top = std::make_unique<TopLevelTree>();
    std::vector<BuildItem> items;
    // The same walk as PickRay, so that transforms compose in the same order.
    struct Walker {
        PickIndex& index;
        TopLevelTree& top;
        std::vector<BuildItem>& items;
        void Visit(const Segment* seg, const NetAttributes& parentNet,
                   const AffineTransform& parentModel, bool parentIdentity, int depth) {
            if (depth > kMaxTreeDepth)
                return;
            const NetAttributes net = parentNet.With(seg->attributes);
            AffineTransform model = parentModel;
            bool identity = parentIdentity;
            if (seg->modelling && !seg->modelling->IsIdentity()) {
                model = identity ? *seg->modelling : Compose(parentModel, *seg->modelling);
                identity = false;
            }
            AffineTransform inverse;
            const bool faces = (net.visibility & kFaces) && (net.selectability & kFaces);
            if (faces && !seg->geometry.empty() && (identity || Invert(model, inverse))) {
                for (const auto& g : seg->geometry) {
                    const int facing = !net.cull                               ? 0
                                       : !identity && Determinant(model) < 0.0 ? -1
                                                                               : 1;
                    TopLevelTree::Instance inst{g.get(), nullptr, identity, facing, model, inverse};
                    BuildItem item;
                    if (g->kind == GeometryKind::Sphere) {
                        const float lo[3] = {g->centre[0] - g->radius, g->centre[1] - g->radius,
                                             g->centre[2] - g->radius};
                        const float hi[3] = {g->centre[0] + g->radius, g->centre[1] + g->radius,
                                             g->centre[2] + g->radius};
                        Corners(lo, hi, identity ? nullptr : &model, item);
                    } else if (g->kind == GeometryKind::Shell && g->shell &&
                               g->shell->FaceCount() > 0) {
                        inst.shell = index.ShellTreeOf(*g);
                        if (inst.shell->Empty())
                            continue;
                        const PickNode& root = inst.shell->Root();
                        Corners(root.lo, root.hi, identity ? nullptr : &model, item);
                    } else {
                        continue;
                    }
                    top.instances.push_back(inst);
                    items.push_back(item);
                    index.instanceKeys.insert(g->key);
                }
            }
            for (const auto& c : seg->children) Visit(c.get(), net, model, identity, depth + 1);
        }
    };
    const NetAttributes parentNet =
        start->parent ? NetAttributesOf(start->parent) : NetAttributes{};
    const AffineTransform parentModel = NetModelling(start->parent);
    Walker{*this, *top, items}.Visit(start, parentNet, parentModel, parentModel.IsIdentity(), 0);
    Builder(items, top->leafInstances, top->nodes).Run();
    return top;
}

RayHit PickIndex::Pick(const Segment* start, const Vector3& origin, const Vector3& direction,
                       double tMin, bool cullBackFaces) {
    const bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) &&
                        std::isfinite(origin.z) && std::isfinite(direction.x) &&
                        std::isfinite(direction.y) && std::isfinite(direction.z);
    if (start == nullptr || !finite || !(LengthSquared(direction) > 0.0))
        return RayHit{};
    auto& top = tops[start->key];
    if (!top)
        top = BuildTop(start);
    return top->Intersect(origin, direction, std::isfinite(tMin) && tMin > 0.0 ? tMin : 0.0,
                          cullBackFaces);
}

void PickIndex::Invalidate() {
    tops.clear();
    instanceKeys.clear();
}

void PickIndex::GeometryRemoved(Key key) {
    shells.erase(key);
    if (instanceKeys.count(key))
        Invalidate();
}

void PickIndex::SegmentRemoved(Key key) {
    tops.erase(key);
}

}  // namespace navora::platform::scene
