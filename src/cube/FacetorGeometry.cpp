#include "cube/FacetorGeometry.h"

#include <algorithm>
#include <cmath>

#include "motion/Rotation.h"

namespace Navora {

namespace {

double& At(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
double At(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// How a cube face lies in the face map: its tile, the axes u and v run along, and whether u
// is mirrored. u x v points out of the face for the tiles that are not mirrored, so that no
// face shows its picture mirror-inverted from outside.
struct FaceTile {
    int tile;
    int uAxis;
    int vAxis;
    bool mirrored;
};

// Face by normal axis and side (0 negative, 1 positive).
constexpr FaceTile kFaceTiles[3][2] = {
    {{4, 2, 1, false}, {5, 2, 1, true}},   // Back, Front
    {{1, 2, 0, true}, {0, 2, 0, false}},   // Bottom, Top
    {{2, 0, 1, true}, {3, 0, 1, false}}};  // Right, Left

constexpr double kTileCount = 6.0;

Point2 FaceMapUv(int axis, double sign, const Vector3& point, double h) {
    const FaceTile& f = kFaceTiles[axis][sign > 0.0 ? 1 : 0];
    const double u = std::clamp((At(point, f.uAxis) + h) / (2.0 * h), 0.0, 1.0);
    const double v = std::clamp((At(point, f.vAxis) + h) / (2.0 * h), 0.0, 1.0);
    return {f.mirrored ? 1.0 - u : u, (f.tile + v) / kTileCount};
}

// The upward (or, with `down`, downward) square centred at c with half axes a and b, textured
// (u0..u1, v0..v1) so that it reads the same way from the side it faces.
void AddSquare(QuadBuffer& out, const Vector3& c, const Vector3& a, const Vector3& b, double v0, double v1,
               bool down) {
    if (!down) {
        out.Add({c - a - b, c + a - b, c + a + b, c - a + b}, {Point2(0, v0), Point2(1, v0), Point2(1, v1), Point2(0, v1)});
    } else {
        out.Add({c + a - b, c - a - b, c - a + b, c + a + b}, {Point2(0, v0), Point2(1, v0), Point2(1, v1), Point2(0, v1)});
    }
}

double CompassPlaneY(const FacetorParameters& p) { return -(CubeHalfSize(p) + p.drop); }

Vector3 Horizontal(const CompassAxes& axes, const Vector3& d) { return axes.a * d.x + axes.b * d.z; }

}  // namespace

void QuadBuffer::Add(const Vector3 (&p)[4], const Point2 (&t)[4]) {
    for (int i = 0; i < 4; ++i) {
        xyz.insert(xyz.end(), {static_cast<float>(p[i].x), static_cast<float>(p[i].y), static_cast<float>(p[i].z)});
        uv.insert(uv.end(), {static_cast<float>(t[i].x), static_cast<float>(t[i].y)});
        points.push_back(p[i]);
    }
}

double CubeHalfSize(const FacetorParameters& p) { return p.faceHalfSize + p.bevelWidth + p.extraDepth; }

Box RegionBox(const FacetorParameters& p, int region) {
    const Vector3& d = FacetorDirections()[std::clamp(region, 0, kFacetorRegionCount - 1)];
    const double f = p.faceHalfSize;
    const double h = CubeHalfSize(p);
    Box box;
    for (int k = 0; k < 3; ++k) {
        const double c = At(d, k);
        At(box.lo, k) = c > 0.0 ? f : c < 0.0 ? -h : -f;
        At(box.hi, k) = c > 0.0 ? h : c < 0.0 ? -f : f;
    }
    return box;
}

Box WidenForPick(const FacetorParameters& p, int region, const Box& box, const Vector3& v) {
    const Vector3& d = FacetorDirections()[std::clamp(region, 0, kFacetorRegionCount - 1)];
    const Vector3 q{d.x * v.x, d.y * v.y, d.z * v.z};
    Box out = box;
    auto moveOuter = [&](int axis, double amount) {
        // The outer bound is the one on the side of the region's component.
        if (At(d, axis) > 0.0) At(out.hi, axis) += amount;
        if (At(d, axis) < 0.0) At(out.lo, axis) -= amount;
    };
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (At(q, i) > 0.0 && At(q, j) < 0.0) moveOuter(i, std::fabs(At(q, i)) * 3.0 * p.bevelWidth);
        if (At(q, i) < 0.0 && At(q, j) > 0.0) moveOuter(j, std::fabs(At(q, j)) * 3.0 * p.bevelWidth);
    }
    return out;
}

namespace {

// The faces of the box, each with face-map coordinates when h > 0; `keep` chooses them by
// axis and side.
template <class Keep>
void AddBoxFaces(QuadBuffer& out, const Box& box, double h, Keep keep) {
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        for (double sign : {-1.0, 1.0}) {
            if (!keep(a, sign)) continue;
            Vector3 corner[4];
            // Counter-clockwise about +a (e_b x e_c = e_a); reversed on the negative side.
            const double bs[4] = {At(box.lo, b), At(box.hi, b), At(box.hi, b), At(box.lo, b)};
            const double cs[4] = {At(box.lo, c), At(box.lo, c), At(box.hi, c), At(box.hi, c)};
            for (int i = 0; i < 4; ++i) {
                const int k = sign > 0.0 ? i : 3 - i;
                At(corner[i], a) = sign > 0.0 ? At(box.hi, a) : At(box.lo, a);
                At(corner[i], b) = bs[k];
                At(corner[i], c) = cs[k];
            }
            Point2 uv[4];
            if (h > 0.0) {
                for (int i = 0; i < 4; ++i) uv[i] = FaceMapUv(a, sign, corner[i], h);
            }
            out.Add(corner, uv);
        }
    }
}

}  // namespace

void AddBox(QuadBuffer& out, const Box& box, double h) {
    AddBoxFaces(out, box, h, [](int, double) { return true; });
}

void AddSurface(QuadBuffer& out, const Box& box, double h) {
    AddBoxFaces(out, box, h, [&](int a, double sign) {
        const double bound = sign > 0.0 ? At(box.hi, a) : At(box.lo, a);
        return std::fabs(bound - sign * h) < 1e-12;
    });
}

void AddSilhouette(QuadBuffer& out, double h, const Vector3& eye) {
    const Point2 uv[4] = {};
    // The face on side s of axis a faces the eye when the eye lies beyond its plane.
    auto toward = [&](int a, double s) { return (At(eye, a) - s * h) * s > 0.0; };
    for (int free = 0; free < 3; ++free) {
        const int i = (free + 1) % 3, j = (free + 2) % 3;
        for (double si : {-1.0, 1.0}) {
            for (double sj : {-1.0, 1.0}) {
                if (toward(i, si) == toward(j, sj)) continue;
                Vector3 a, b;
                At(a, free) = -h, At(b, free) = h;
                At(a, i) = At(b, i) = si * h;
                At(a, j) = At(b, j) = sj * h;
                out.Add({a, b, b, a}, uv);
            }
        }
    }
}

void AddVisibleSurface(QuadBuffer& out, const Box& box, double h, const Vector3& eye) {
    AddBoxFaces(out, box, h, [&](int a, double sign) {
        const double bound = sign > 0.0 ? At(box.hi, a) : At(box.lo, a);
        return std::fabs(bound - sign * h) < 1e-12 && (At(eye, a) - bound) * sign > 0.0;
    });
}

bool AddFaceArrow(QuadBuffer& out, const FacetorParameters& p, int viewed, int adjacent, bool forPick) {
    if (viewed < 0 || viewed >= kFacetorFaceCount || adjacent < 0 || adjacent >= kFacetorFaceCount) return false;
    if (viewed / 2 == adjacent / 2) return false;
    const Vector3& f = FacetorDirections()[viewed];
    const Vector3& n = FacetorDirections()[adjacent];
    const Vector3 t = Cross(-f, n);  // along the shared edge, unit
    const double h = CubeHalfSize(p);
    const Vector3 base = f * h;
    // Texture coordinates at the middle of the adjacent face's tile: the arrow shows its face.
    const Point2 mid = FaceMapUv(adjacent / 2, At(n, adjacent / 2), n * h, h);
    const Point2 uv[4] = {mid, mid, mid, mid};
    if (forPick) {
        const double inner = h;
        const double outer = h + 2.5 * p.arrowSize + p.arrowGap;
        const double w = 2.0 * p.arrowSize;
        out.Add({base + n * inner - t * w, base + n * outer - t * w, base + n * outer + t * w, base + n * inner + t * w},
                uv);
        return true;
    }
    const Vector3 tip = base + n * (h + p.arrowGap);
    Vector3 left = base + n * (h + p.arrowGap + p.arrowSize) + t * p.arrowSize;
    Vector3 right = base + n * (h + p.arrowGap + p.arrowSize) - t * p.arrowSize;
    if (Dot(Cross(left - tip, right - tip), f) < 0.0) std::swap(left, right);  // face the viewer
    out.Add({tip, left, right, right}, uv);
    return true;
}

Vector3 CompassPoint(const FacetorParameters& p, const CompassAxes& axes, int index, double turnDegrees,
                     double radius) {
    const Vector3& d = FacetorDirections()[std::clamp(index, kFacetorFirstLetter, kFacetorDirectionCount - 1)];
    const Vector3 turned = RotateAbout(d, Vector3{0.0, 1.0, 0.0}, turnDegrees * kDegToRad);
    return Horizontal(axes, turned * radius) + Vector3{0.0, CompassPlaneY(p), 0.0};
}

void AddCompassDisc(QuadBuffer& out, const FacetorParameters& p, const CompassAxes& axes) {
    const double s = CubeHalfSize(p) + p.compassExtent;
    // b x a points up for the cube's own axes (z x x = y).
    AddSquare(out, Vector3{0.0, CompassPlaneY(p), 0.0}, axes.b * s, axes.a * s, 0.0, 1.0, false);
}

void AddCompassLetter(QuadBuffer& out, const FacetorParameters& p, const CompassAxes& axes, int index,
                      double turnDegrees) {
    constexpr double kHalf = 0.05;
    const double radius = CubeHalfSize(p) + p.letterRadius + kHalf;
    const Vector3 c = CompassPoint(p, axes, index, turnDegrees, radius);
    const Vector3& d = FacetorDirections()[std::clamp(index, kFacetorFirstLetter, kFacetorFirstRing - 1)];
    const Vector3 r = RotateAbout(d, Vector3{0.0, 1.0, 0.0}, turnDegrees * kDegToRad);
    // Reads upright with its direction pointing away from the cube, seen from above.
    const Vector3 radial = Horizontal(axes, r) * kHalf;
    const Vector3 across = Horizontal(axes, Cross(r, Vector3{0.0, 1.0, 0.0})) * kHalf;
    const int tile = 29 - std::clamp(index, kFacetorFirstLetter, kFacetorFirstRing - 1);
    const double v0 = tile / 4.0;
    const double v1 = (tile + 1) / 4.0;
    // The two sides 0.001 apart with the disc's plane between them, so that neither ties in
    // depth with the disc drawn before them.
    AddSquare(out, c + Vector3{0.0, 0.0005, 0.0}, across, radial, v0, v1, false);
    AddSquare(out, c - Vector3{0.0, 0.0005, 0.0}, across, radial, v0, v1, true);
}

void AddCompassRingSquare(QuadBuffer& out, const FacetorParameters& p, const CompassAxes& axes, int index,
                          double turnDegrees) {
    constexpr double kHalf = 0.05;
    const double radius = (CubeHalfSize(p) + p.letterRadius + kHalf) * 0.955;
    const double half = kHalf * (index > 37 ? 0.6 : 0.65);
    const Vector3 c = CompassPoint(p, axes, index, turnDegrees, radius);
    AddSquare(out, c, axes.b * half, axes.a * half, 0.0, 1.0, false);
}

void AddShadow(QuadBuffer& out, const FacetorParameters& p) {
    const double s = CubeHalfSize(p) + p.shadowMargin;
    AddSquare(out, Vector3{0.0, CompassPlaneY(p), 0.0}, Vector3{0.0, 0.0, s}, Vector3{s, 0.0, 0.0}, 0.0, 1.0,
              false);
}

}  // namespace Navora
