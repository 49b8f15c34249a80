#include "platform/scene/Picking.h"

#include <cmath>

namespace navora::platform::scene {
namespace {

constexpr int kMaxTreeDepth = 4096;

Vector3 Unit(const Vector3& v) {
    const double length = Length(v);
    return length > 0.0 && std::isfinite(length) ? v * (1.0 / length) : Vector3();
}

struct Walk {
    Vector3 o, d;  // the world ray
    double tMin;
    bool cull;
    RayHit best;
};

// The ray in a geometry's own coordinates: t stays the same under an affine map, so hits of
// different transforms compare by t directly.
bool LocalRay(const Walk& w, const AffineTransform* modelling, AffineTransform& inverse, Vector3& o,
              Vector3& d) {
    if (modelling == nullptr) {
        o = w.o;
        d = w.d;
        return true;
    }
    if (!Invert(*modelling, inverse))
        return false;
    o = ApplyPoint(inverse, w.o);
    d = ApplyDirection(inverse, w.d);
    return true;
}

void Search(const Segment* seg, const NetAttributes& parentNet, const AffineTransform& parentModel,
            bool parentIdentity, Walk& w, int depth) {
    if (depth > kMaxTreeDepth)
        return;
    const NetAttributes net = parentNet.With(seg->attributes);
    AffineTransform model = parentModel;
    bool identity = parentIdentity;
    if (seg->modelling && !seg->modelling->IsIdentity()) {
        model = identity ? *seg->modelling : Compose(parentModel, *seg->modelling);
        identity = false;
    }
    const AffineTransform* modelling = identity ? nullptr : &model;
    const bool faces = (net.visibility & kFaces) && (net.selectability & kFaces);
    Vector3 o, d;
    AffineTransform inverse;
    if (faces && !seg->geometry.empty() && LocalRay(w, modelling, inverse, o, d)) {
        auto better = [&](double t) { return t > w.tMin && (!w.best.hit || t < w.best.distance); };
        const int facing = !(w.cull && net.cull)                        ? 0
                           : modelling && Determinant(*modelling) < 0.0 ? -1
                                                                        : 1;
        for (const auto& g : seg->geometry) {
            double t = 0.0;
            const bool sphere = g->kind == GeometryKind::Sphere;
            if (!sphere && (g->kind != GeometryKind::Shell || !g->shell))
                continue;
            // The tests' t counts from `from`, `shift` along the world ray.
            Vector3 from = o;
            double shift = 0.0;
            if (modelling != nullptr) {
                Vector3 anchor;
                double size = 0.0;
                if (sphere)
                    SphereAnchor(g->centre, g->radius, anchor, size);
                else
                    ShellAnchor(*g->shell, anchor, size);
                from = TestOrigin(*modelling, inverse, w.o, w.d, o, anchor, size, shift);
            }
            if (sphere) {
                if (RaySphere(from, d, g->centre, g->radius, t, -shift) && better(shift + t)) {
                    const double tw = shift + t;
                    w.best = {true,   tw, w.o + w.d * tw,
                              g->key, -1, SphereNormal(modelling, from + d * t, g->centre)};
                }
                continue;
            }
            const Shell& sh = *g->shell;
            for (int f = 0; f < sh.FaceCount(); ++f) {
                if (FaceCulled(sh, f, d, facing))
                    continue;
                const int b = sh.faceStart[f], e = sh.faceStart[f + 1];
                const float* p0 = &sh.points[3 * static_cast<size_t>(sh.faceIndices[b])];
                for (int k = b + 1; k + 1 < e; ++k) {
                    const float* p1 = &sh.points[3 * static_cast<size_t>(sh.faceIndices[k])];
                    const float* p2 = &sh.points[3 * static_cast<size_t>(sh.faceIndices[k + 1])];
                    if (RayTriangle(from, d, p0, p1, p2, t, -shift) && better(shift + t)) {
                        const double tw = shift + t;
                        w.best = {true,   tw, w.o + w.d * tw,
                                  g->key, f,  TriangleNormal(modelling, p0, p1, p2)};
                    }
                }
            }
        }
    }
    for (const auto& c : seg->children) Search(c.get(), net, model, identity, w, depth + 1);
}

}  // namespace

Vector3 TriangleNormal(const AffineTransform* modelling, const float* a, const float* b,
                       const float* c) {
    const Vector3 A(a[0], a[1], a[2]);
    const Vector3 n = Cross(Vector3(b[0], b[1], b[2]) - A, Vector3(c[0], c[1], c[2]) - A);
    return Unit(modelling ? ApplyToWindingNormal(*modelling, n) : n);
}

Vector3 SphereNormal(const AffineTransform* modelling, const Vector3& localPoint,
                     const float centre[3]) {
    const Vector3 n = localPoint - Vector3(centre[0], centre[1], centre[2]);
    if (modelling == nullptr)
        return Unit(n);
    // Outwards whatever the transform's handedness: the cofactor image flips with a mirror.
    const Vector3 m = ApplyToWindingNormal(*modelling, n);
    return Unit(Determinant(*modelling) < 0.0 ? m * -1.0 : m);
}

bool RayTriangle(const Vector3& o, const Vector3& d, const float* a, const float* b, const float* c,
                 double& t) {
    return RayTriangle(o, d, a, b, c, t, 0.0);
}

bool RayTriangle(const Vector3& o, const Vector3& d, const float* a, const float* b, const float* c,
                 double& t, double after) {
    const Vector3 A(a[0], a[1], a[2]);
    const Vector3 e1 = Vector3(b[0], b[1], b[2]) - A;
    const Vector3 e2 = Vector3(c[0], c[1], c[2]) - A;
    const Vector3 p = Cross(d, e2);
    const double det = Dot(e1, p);
    const double l1 = Length(e1), l2 = Length(e2);
    const double scale = l1 * l2 * Length(d);
    if (!(std::fabs(det) > 1e-12 * scale))
        return false;
    const double inv = 1.0 / det;
    Vector3 s = o - A;
    // From an origin far away beside a small triangle (1e29 from one of size 10), the sums of
    // products below lose the small terms that put the ray beside it, and it would hit a corner
    // it passes units away from. There the origin first moves along the ray to its closest
    // approach to the first corner, so that s has the size of the ray's distance from it. Any
    // hit then lies within the triangle's size of that point, a quarter of its distance at
    // most, so the distance along the ray keeps its precision. Near triangles are left alone:
    // for them the move could be much longer than the distance to the hit.
    double shift = 0.0;
    if (LengthSquared(s) > 16.0 * (l1 * l1 + l2 * l2)) {
        shift = -Dot(s, d) / Dot(d, d);
        if (!std::isfinite(shift))
            shift = 0.0;
        s = o + d * shift - A;
    }
    const double u = Dot(s, p) * inv;
    if (u < 0.0 || u > 1.0)
        return false;
    const Vector3 q = Cross(s, e1);
    const double v = Dot(d, q) * inv;
    if (v < 0.0 || u + v > 1.0)
        return false;
    t = shift + Dot(e2, q) * inv;
    return t > after && std::isfinite(t);
}

bool RaySphere(const Vector3& o, const Vector3& d, const float centre[3], double radius,
               double& t) {
    return RaySphere(o, d, centre, radius, t, 0.0);
}

bool RaySphere(const Vector3& o, const Vector3& d, const float centre[3], double radius,
               double& t, double after) {
    const Vector3 oc = o - Vector3(centre[0], centre[1], centre[2]);
    const double a = Dot(d, d);
    const double b = Dot(oc, d);
    if (!(a > 0.0))
        return false;
    // b^2 - a c through the ray's closest approach to the centre: the difference of two
    // nearly equal squares would make a far sphere look hit.
    const Vector3 across = oc - d * (b / a);
    const double disc = a * (radius * radius - LengthSquared(across));
    if (!(disc >= 0.0))
        return false;
    const double root = std::sqrt(disc);
    const double t0 = (-b - root) / a, t1 = (-b + root) / a;
    t = t0 > after ? t0 : t1;
    return t > after;
}

Vector3 TestOrigin(const AffineTransform& modelling, const AffineTransform& inverse,
                   const Vector3& origin, const Vector3& direction, const Vector3& localOrigin,
                   const Vector3& anchor, double size, double& shift) {
    shift = 0.0;
    if (!(LengthSquared(localOrigin - anchor) > 16.0 * size * size))
        return localOrigin;
    const double s =
        Dot(ApplyPoint(modelling, anchor) - origin, direction) / Dot(direction, direction);
    if (!std::isfinite(s))
        return localOrigin;
    shift = s;
    return ApplyPoint(inverse, origin + direction * s);
}

void ShellAnchor(const Shell& shell, Vector3& anchor, double& size) {
    const Vector3 lo(shell.boundsMin[0], shell.boundsMin[1], shell.boundsMin[2]);
    const Vector3 hi(shell.boundsMax[0], shell.boundsMax[1], shell.boundsMax[2]);
    anchor = (lo + hi) * 0.5;
    size = 0.5 * Length(hi - lo);
}

RayHit PickRay(const Segment* start, const NetAttributes& parentNet, const Vector3& origin,
               const Vector3& direction, const AffineTransform& parentModelling, double tMin,
               bool cullBackFaces) {
    Walk w{origin, direction, std::isfinite(tMin) && tMin > 0.0 ? tMin : 0.0, cullBackFaces,
           RayHit{}};
    const bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) &&
                        std::isfinite(origin.z) && std::isfinite(direction.x) &&
                        std::isfinite(direction.y) && std::isfinite(direction.z);
    if (start == nullptr || !finite || !(LengthSquared(direction) > 0.0))
        return w.best;
    Search(start, parentNet, parentModelling, parentModelling.IsIdentity(), w, 0);
    return w.best;
}

AffineTransform NetModelling(const Segment* segment) {
    AffineTransform net;
    for (const Segment* s = segment; s != nullptr; s = s->parent) {
        if (s->modelling)
            net = Compose(*s->modelling, net);
    }
    return net;
}

int FacePickFlags(const Segment* segment) {
    // The nearest segment (itself first) that sets a flag decides it; the defaults apply
    // where none does.
    const NetAttributes defaults;
    int visible = -1, selectable = -1;
    for (const Segment* s = segment; s != nullptr && (visible < 0 || selectable < 0);
         s = s->parent) {
        const SegmentAttributes& a = s->attributes;
        if (visible < 0 && (a.visibility.set & kFaces))
            visible = (a.visibility.on & kFaces) ? 1 : 0;
        if (selectable < 0 && (a.selectability.set & kFaces))
            selectable = (a.selectability.on & kFaces) ? 1 : 0;
    }
    if (visible < 0)
        visible = (defaults.visibility & kFaces) ? 1 : 0;
    if (selectable < 0)
        selectable = (defaults.selectability & kFaces) ? 1 : 0;
    return visible + 2 * selectable;
}

}  // namespace navora::platform::scene
