#include "cube/FacetorPick.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/Renderer.h"

namespace Navora {

namespace {

// How far the bounding boxes reach beyond their points, and the distance slack of the slab
// test: far above the rounding of the triangle test, far below anything a pointer can tell.
constexpr double kSlack = 1.0e-9;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }


// The ray with what the slab test needs of it per axis.
struct Ray {
    double o[3];
    double inv[3];  // 1 / direction, for the axes it is not parallel to
    bool parallel[3];
};

// The smallest distance along the ray at which it may be inside the box, false when it never
// is at a positive distance.
inline bool SlabEntry(const Ray& r, const double (&lo)[3], const double (&hi)[3], double& entry) {
    double near = 0.0;
    double far = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 3; ++k) {
        if (r.parallel[k]) {
            if (r.o[k] < lo[k] || r.o[k] > hi[k]) return false;
            continue;
        }
        double ta = (lo[k] - r.o[k]) * r.inv[k];
        double tb = (hi[k] - r.o[k]) * r.inv[k];
        if (ta > tb) std::swap(ta, tb);
        near = ta > near ? ta : near;
        far = tb < far ? tb : far;
    }
    if (far < near - kSlack * (1.0 + std::fabs(near))) return false;
    entry = near - kSlack * (1.0 + near);
    return true;
}

}  // namespace

void PickSet::Clear() {
    points.clear();
    items.clear();
    radius = 0.0;
    finite = true;
}

void PickSet::Add(int id, const Vector3* p, unsigned vertexCount) {
    const unsigned count = vertexCount / 4 * 4;  // a remainder is never picked
    Item item{id, static_cast<unsigned>(points.size()), count, Box{}, true, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    if (count > 0) {
        item.bounds.lo = item.bounds.hi = p[0];
        for (unsigned i = 0; i < count; ++i) {
            const Vector3& v = p[i];
            if (!Finite(v)) item.finite = false;
            item.bounds.lo = Vector3{std::min(item.bounds.lo.x, v.x), std::min(item.bounds.lo.y, v.y),
                                     std::min(item.bounds.lo.z, v.z)};
            item.bounds.hi = Vector3{std::max(item.bounds.hi.x, v.x), std::max(item.bounds.hi.y, v.y),
                                     std::max(item.bounds.hi.z, v.z)};
            radius = std::max(radius, Length(v));
            points.push_back(v);
        }
        const double reach = std::max({std::fabs(item.bounds.lo.x), std::fabs(item.bounds.lo.y),
                                       std::fabs(item.bounds.lo.z), std::fabs(item.bounds.hi.x),
                                       std::fabs(item.bounds.hi.y), std::fabs(item.bounds.hi.z)});
        const double grow = kSlack * (1.0 + reach);
        item.bounds.lo = item.bounds.lo - Vector3{grow, grow, grow};
        item.bounds.hi = item.bounds.hi + Vector3{grow, grow, grow};
        const Vector3& l = item.bounds.lo;
        const Vector3& h = item.bounds.hi;
        item.lo[0] = l.x, item.lo[1] = l.y, item.lo[2] = l.z;
        item.hi[0] = h.x, item.hi[1] = h.y, item.hi[2] = h.z;
        if (!item.finite) finite = false;
    }
    items.push_back(item);
}

bool PickSet::AddBounds(int id, Box& box, bool& any) const {
    for (const Item& item : items) {
        if (item.id != id || item.count == 0) continue;
        if (!item.finite) return false;
        const Box& b = item.bounds;
        box.lo = any ? Vector3{std::min(box.lo.x, b.lo.x), std::min(box.lo.y, b.lo.y), std::min(box.lo.z, b.lo.z)} : b.lo;
        box.hi = any ? Vector3{std::max(box.hi.x, b.hi.x), std::max(box.hi.y, b.hi.y), std::max(box.hi.z, b.hi.z)} : b.hi;
        any = true;
    }
    return true;
}

bool PickSet::Misses(const Vector3& origin, const Vector3& direction) const {
    if (items.empty()) return true;
    if (!finite || !std::isfinite(radius)) return false;
    // Distance of the line from the centre (the direction has unit length).
    const double away = Length(Cross(origin, direction));
    const double r = radius * (1.0 + kSlack) + kSlack;
    if (away > r) return true;
    // The whole sphere behind the origin.
    return Dot(origin, direction) > r && Length(origin) > r;
}

void PickSet::Pick(const Vector3& o, const Vector3& d, double& best, int& bestId) const {
    // A ray that is not finite meets no triangle.
    if (!Finite(o) || !Finite(d)) return;
    Ray ray;
    const double dir[3] = {d.x, d.y, d.z};
    ray.o[0] = o.x, ray.o[1] = o.y, ray.o[2] = o.z;
    for (int k = 0; k < 3; ++k) {
        ray.parallel[k] = dir[k] == 0.0;
        ray.inv[k] = ray.parallel[k] ? 0.0 : 1.0 / dir[k];
    }
    struct Candidate {
        double entry;
        unsigned item;
    };
    std::array<Candidate, 64> small;
    std::vector<Candidate> large;
    Candidate* candidates = small.data();
    if (items.size() > small.size()) {
        large.resize(items.size());
        candidates = large.data();
    }
    size_t n = 0;
    for (unsigned i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.count == 0) continue;
        double entry = 0.0;
        if (!item.finite) {
            entry = -std::numeric_limits<double>::infinity();
        } else if (!SlabEntry(ray, item.lo, item.hi, entry)) {
            continue;
        }
        // Nearest box first; at equal entries the earlier item (the smaller id) first.
        size_t at = n++;
        while (at > 0 && candidates[at - 1].entry > entry) {
            candidates[at] = candidates[at - 1];
            --at;
        }
        candidates[at] = {entry, i};
    }
    for (size_t c = 0; c < n; ++c) {
        if (candidates[c].entry > best) break;  // no box further on holds a hit this near
        const Item& item = items[candidates[c].item];
        const Vector3* q = points.data() + item.first;
        for (unsigned k = 0; k < item.count; k += 4, q += 4) {
            double t = 0.0;
            const bool hit = IntersectRayTriangle(o, d, q[0], q[1], q[2], t) ||
                             IntersectRayTriangle(o, d, q[2], q[3], q[0], t);
            if (hit && (t < best || (t == best && item.id < bestId))) {
                best = t;
                bestId = item.id;
            }
        }
    }
}

}  // namespace Navora
