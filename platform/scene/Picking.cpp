#include "platform/scene/Picking.h"

#include <cmath>

namespace navora::platform::scene {
namespace {

constexpr int kMaxTreeDepth = 4096;

void Search(const Segment* seg, const NetAttributes& parentNet, const Vector3& o, const Vector3& d,
            RayHit& best, int depth) {
    if (depth > kMaxTreeDepth)
        return;
    const NetAttributes net = parentNet.With(seg->attributes);
    const bool faces = (net.visibility & kFaces) && (net.selectability & kFaces);
    if (faces) {
        for (const auto& g : seg->geometry) {
            double t = 0.0;
            if (g->kind == GeometryKind::Sphere) {
                if (RaySphere(o, d, g->centre, g->radius, t) && (!best.hit || t < best.distance)) {
                    best = {true, t, o + d * t, g->key};
                }
                continue;
            }
            if (g->kind != GeometryKind::Shell || !g->shell)
                continue;
            const Shell& sh = *g->shell;
            for (int f = 0; f < sh.FaceCount(); ++f) {
                const int b = sh.faceStart[f], e = sh.faceStart[f + 1];
                const float* p0 = &sh.points[3 * static_cast<size_t>(sh.faceIndices[b])];
                for (int k = b + 1; k + 1 < e; ++k) {
                    const float* p1 = &sh.points[3 * static_cast<size_t>(sh.faceIndices[k])];
                    const float* p2 = &sh.points[3 * static_cast<size_t>(sh.faceIndices[k + 1])];
                    if (RayTriangle(o, d, p0, p1, p2, t) && (!best.hit || t < best.distance)) {
                        best = {true, t, o + d * t, g->key};
                    }
                }
            }
        }
    }
    for (const auto& c : seg->children) Search(c.get(), net, o, d, best, depth + 1);
}

}  // namespace

bool RayTriangle(const Vector3& o, const Vector3& d, const float* a, const float* b, const float* c,
                 double& t) {
    const Vector3 A(a[0], a[1], a[2]);
    const Vector3 e1 = Vector3(b[0], b[1], b[2]) - A;
    const Vector3 e2 = Vector3(c[0], c[1], c[2]) - A;
    const Vector3 p = Cross(d, e2);
    const double det = Dot(e1, p);
    const double scale = Length(e1) * Length(e2) * Length(d);
    if (!(std::fabs(det) > 1e-12 * scale))
        return false;
    const double inv = 1.0 / det;
    const Vector3 s = o - A;
    const double u = Dot(s, p) * inv;
    if (u < 0.0 || u > 1.0)
        return false;
    const Vector3 q = Cross(s, e1);
    const double v = Dot(d, q) * inv;
    if (v < 0.0 || u + v > 1.0)
        return false;
    t = Dot(e2, q) * inv;
    return t > 0.0 && std::isfinite(t);
}

bool RaySphere(const Vector3& o, const Vector3& d, const float centre[3], double radius,
               double& t) {
    const Vector3 oc = o - Vector3(centre[0], centre[1], centre[2]);
    const double a = Dot(d, d);
    const double b = Dot(oc, d);
    const double c = Dot(oc, oc) - radius * radius;
    if (!(a > 0.0))
        return false;
    const double disc = b * b - a * c;
    if (!(disc >= 0.0))
        return false;
    const double root = std::sqrt(disc);
    const double t0 = (-b - root) / a, t1 = (-b + root) / a;
    t = t0 > 0.0 ? t0 : t1;
    return t > 0.0;
}

RayHit PickRay(const Segment* start, const NetAttributes& parentNet, const Vector3& origin,
               const Vector3& direction) {
    RayHit best;
    const bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) &&
                        std::isfinite(origin.z) && std::isfinite(direction.x) &&
                        std::isfinite(direction.y) && std::isfinite(direction.z);
    if (start == nullptr || !finite || !(LengthSquared(direction) > 0.0))
        return best;
    Search(start, parentNet, origin, direction, best, 0);
    return best;
}

}  // namespace navora::platform::scene
