// Picking through the hierarchy against brute force: random triangle soups in several
// segments (some transformed, nested and mirrored), slivers, degenerate and duplicated
// triangles and triangles behind the ray's origin; then picks after the scene changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/Database.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/NetAttributes.h"
#include "platform/scene/PickTree.h"
#include "platform/scene/Picking.h"

namespace navora::platform::scene {
namespace {

using Matrix = std::array<double, 16>;  // row-major, column vectors, last row 0 0 0 1

Matrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            for (int k = 0; k < 4; ++k) m[4 * r + c] += a[4 * r + k] * b[4 * k + c];
        }
    }
    return m;
}

Vector3 Apply(const Matrix& m, const float* p) {
    return {m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3], m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7],
            m[8] * p[0] + m[9] * p[1] + m[10] * p[2] + m[11]};
}

Vector3 Unit(const Vector3& v) { return v * (1.0 / Length(v)); }

// The test's own ray-triangle intersection in world coordinates: Moeller-Trumbore on both
// sides in long double, a finer reference than the scene's double arithmetic (for slivers the
// distance along the ray is badly conditioned, and two double computations of it may differ
// by more than the tolerance while each is within it of the long double one); a hit needs
// t > 0 and barycentric u, v >= 0, u + v <= 1; a determinant below 1e-12 of |e1| |e2| |d|
// counts as parallel (the rule the scene states for its picks).
struct Long3 {
    long double x, y, z;
    Long3(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    Long3(long double x, long double y, long double z) : x(x), y(y), z(z) {}
    Long3 operator-(const Long3& b) const { return {x - b.x, y - b.y, z - b.z}; }
};
long double Dot(const Long3& a, const Long3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Long3 Cross(const Long3& a, const Long3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
long double Length(const Long3& a) { return std::sqrt(Dot(a, a)); }

bool Intersect(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b, const Vector3& c,
               double& t) {
    const Long3 o(origin), d(direction), A(a);
    const Long3 e1 = Long3(b) - A, e2 = Long3(c) - A, p = Cross(d, e2);
    const long double det = Dot(e1, p);
    if (!(std::fabs(det) > 1e-12L * Length(e1) * Length(e2) * Length(d))) return false;
    const Long3 s = o - A, q = Cross(s, e1);
    const long double u = Dot(s, p) / det, v = Dot(d, q) / det;
    if (u < 0.0L || u > 1.0L || v < 0.0L || u + v > 1.0L) return false;
    t = static_cast<double>(Dot(e2, q) / det);
    return t > 0.0;
}

struct WorldTriangle {
    Vector3 a, b, c;
    Key key;
    int face;
    bool culls;          // its segment culls back faces
    Vector3 faceNormal;  // the face's area vector in world coordinates (Newell)
};

// The distance to a sliver computed in double precision loses accuracy as the triangle's
// determinant shrinks: both quotients of the ray-triangle test carry a few units in the last
// place of their sums, whose size is that of the products of the operands' lengths, over the
// determinant. For a well-shaped triangle this is about 1e-15 of the distance and changes
// nothing; for the slivers of the degenerate soup it is the accuracy double arithmetic has.
double SliverSlack(const WorldTriangle& tri, const Vector3& o, const Vector3& d, double t) {
    const Vector3 e1 = tri.b - tri.a, e2 = tri.c - tri.a;
    const double det = std::fabs(Dot(e1, Cross(d, e2)));
    const double l1 = Length(e1), l2 = Length(e2);
    const double size = Length(o - tri.a) * l1 * l2 + std::fabs(t) * l1 * Length(d) * l2;
    return det > 0.0 ? 8.0 * std::numeric_limits<double>::epsilon() * size / det : 0.0;
}

struct SoupCase {
    const char* name;
    unsigned seed;
    int segments;
    int facesPerShell;
    bool transforms;  // rotations, non-uniform scales, a mirror, nesting
    bool slivers;     // thin, degenerate and coincident-corner triangles
    bool duplicates;  // copies of earlier triangles at the same place (distance ties)
    bool culling;     // some segments cull back faces
};

void PrintTo(const SoupCase& c, std::ostream* os) { *os << c.name; }

// A random scene below "/view", and every triangle it holds in world coordinates, in the
// order picking breaks ties by (segments depth first, a segment's geometry before its
// children, faces and fan triangles in order).
class Soup {
public:
    explicit Soup(const SoupCase& c) : shape(c), random(c.seed) {
        view = db.OpenSegment("/view");
        Matrix world = Identity();
        for (int s = 0; s < c.segments; ++s) {
            // Every third segment nests inside the previous one; the others are siblings.
            const bool nest = c.transforms && s % 3 == 2;
            if (!nest) {
                while (db.OpenDepth() > 1) db.CloseSegment();
                world = Identity();
            }
            db.OpenSegment(("part" + std::to_string(s)).c_str());
            // Culling is inherited: nested parts below a culling part cull too.
            if (!nest) culls = false;
            if (c.culling && s % 3 == 1) {
                db.SetHeuristics("backplane cull");
                culls = true;
            }
            if (c.transforms && s % 2 == 1) {
                const Matrix m = RandomTransform(s % 4 == 3);
                db.SetModellingMatrix(m.data());
                world = Multiply(world, m);
            }
            for (int shell = 0; shell < 2; ++shell) AddShell(world);
        }
        while (db.OpenDepth() > 0) db.CloseSegment();
    }

    // The nearest triangle along the ray by the loop over all of them.
    struct Brute {
        bool hit = false;
        double t = 0.0;
        const WorldTriangle* triangle = nullptr;
    };
    // With `cull`, faces of culling segments whose normal does not point back along the ray
    // are passed through.
    Brute Nearest(const Vector3& o, const Vector3& d, bool cull) const {
        Brute best;
        for (const WorldTriangle& tri : triangles) {
            double t = 0.0;
            if (cull && tri.culls && Dot(tri.faceNormal, d) >= 0.0) continue;
            if (Intersect(o, d, tri.a, tri.b, tri.c, t) && (!best.hit || t < best.t)) best = {true, t, &tri};
        }
        return best;
    }

    Vector3 RandomPoint(double extent) { return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)}; }
    Vector3 RandomDirection() {
        for (;;) {
            const Vector3 v = RandomPoint(1.0);
            if (LengthSquared(v) > 0.01 && LengthSquared(v) <= 1.0) return v;
        }
    }
    const WorldTriangle& AnyTriangle() {
        return triangles[std::uniform_int_distribution<size_t>(0, triangles.size() - 1)(random)];
    }

    Database db;
    Key view = kNoKey;
    std::vector<WorldTriangle> triangles;

private:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }

    Matrix RandomTransform(bool mirror) {
        // Rotation about a random axis, then a non-uniform scale, then a shift.
        const Vector3 axis = Unit(RandomDirection());
        const double angle = Uniform(0.0, 6.28), cs = std::cos(angle), sn = std::sin(angle);
        const double x = axis.x, y = axis.y, z = axis.z, k = 1.0 - cs;
        const double r[9] = {cs + x * x * k,     x * y * k - z * sn, x * z * k + y * sn,
                             y * x * k + z * sn, cs + y * y * k,     y * z * k - x * sn,
                             z * x * k - y * sn, z * y * k + x * sn, cs + z * z * k};
        const double scale[3] = {Uniform(0.5, 2.0) * (mirror ? -1.0 : 1.0), Uniform(0.5, 2.0), Uniform(0.5, 2.0)};
        Matrix m = Identity();
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) m[4 * row + col] = r[3 * row + col] * scale[col];
            m[4 * row + 3] = Uniform(-2.0, 2.0);
        }
        return m;
    }

    void AddShell(const Matrix& world) {
        std::vector<float> points;
        std::vector<int> faces;
        std::vector<int> faceSizes;
        for (int f = 0; f < shape.facesPerShell; ++f) {
            const int kind = static_cast<int>(Uniform(0.0, 10.0));
            const Vector3 centre = RandomPoint(5.0);
            auto add = [&](const Vector3& p) {
                points.insert(points.end(), {float(p.x), float(p.y), float(p.z)});
                return static_cast<int>(points.size() / 3 - 1);
            };
            std::vector<int> idx;
            if (shape.duplicates && kind == 0 && !ownPoints.empty()) {
                // The corners of an earlier face of this shell again (the same floats).
                const size_t from = std::uniform_int_distribution<size_t>(0, ownFaces.size() - 1)(random);
                for (int v : ownFaces[from]) idx.push_back(add(Vector3(ownPoints[3 * v], ownPoints[3 * v + 1], ownPoints[3 * v + 2])));
            } else if (shape.slivers && kind <= 2) {
                const Vector3 a = centre, b = centre + RandomDirection() * Uniform(0.5, 3.0);
                if (kind == 0) {
                    idx = {add(a), add(b), add(a + (b - a) * 0.5)};  // (nearly) collinear
                } else if (kind == 1) {
                    idx = {add(a), add(a), add(b)};  // two corners the same
                } else {
                    idx = {add(a), add(b), add(a + (b - a) * 0.5 + RandomDirection() * 1e-3)};  // a sliver
                }
            } else if (kind == 9) {
                // A four-corner face: two fan triangles.
                for (int v = 0; v < 4; ++v) idx.push_back(add(centre + RandomDirection() * Uniform(0.3, 1.5)));
            } else {
                for (int v = 0; v < 3; ++v) idx.push_back(add(centre + RandomDirection() * Uniform(0.3, 1.5)));
            }
            faces.push_back(static_cast<int>(idx.size()));
            faces.insert(faces.end(), idx.begin(), idx.end());
            faceSizes.push_back(static_cast<int>(idx.size()));
        }
        const Key key = db.InsertShell(static_cast<int>(points.size() / 3), points.data(), static_cast<int>(faces.size()),
                                       faces.data());
        // Every face above is kept (all corners finite and present).
        size_t at = 0;
        ownPoints = points;
        ownFaces.clear();
        for (int f = 0; f < static_cast<int>(faceSizes.size()); ++f) {
            const int n = faces[at];
            std::vector<int> corner(faces.begin() + at + 1, faces.begin() + at + 1 + n);
            ownFaces.push_back(corner);
            Vector3 area;
            for (int k = 0; k < n; ++k) {
                area = area + Cross(Apply(world, &points[3 * corner[k]]), Apply(world, &points[3 * corner[(k + 1) % n]]));
            }
            for (int k = 1; k + 1 < n; ++k) {
                triangles.push_back({Apply(world, &points[3 * corner[0]]), Apply(world, &points[3 * corner[k]]),
                                     Apply(world, &points[3 * corner[k + 1]]), key, f, culls, area});
            }
            at += n + 1;
        }
    }

    SoupCase shape;
    std::mt19937 random;
    std::vector<float> ownPoints;
    std::vector<std::vector<int>> ownFaces;
    bool culls = false;
};

class PickTreeAgainstBruteForce : public ::testing::TestWithParam<SoupCase> {};

TEST_P(PickTreeAgainstBruteForce, SameNearestTrianglePointAndNormal) {
    Soup soup(GetParam());
    const Segment* view = soup.db.FindSegmentByKey(soup.view);
    int hits = 0, ties = 0;
    for (int i = 0; i < 1200; ++i) {
        // Every other ray passes through culled back faces.
        const bool cull = i % 4 >= 2;
        // Origins among the triangles, so that many lie behind; half the rays aimed at a
        // triangle's centre, half anywhere.
        const Vector3 o = soup.RandomPoint(6.0);
        Vector3 d = soup.RandomDirection();
        if (i % 2 == 0) {
            const WorldTriangle& aim = soup.AnyTriangle();
            d = (aim.a + aim.b + aim.c) * (1.0 / 3.0) - o;
        }
        const RayHit tree = soup.db.PickByRay(soup.view, o, d, 0.0, cull);
        const Soup::Brute brute = soup.Nearest(o, d, cull);
        // The scene's own loop over every face, in each geometry's coordinates, gives the same
        // bits as the hierarchy.
        const RayHit loop = PickRay(view, NetAttributes{}, o, d, {}, 0.0, cull);
        ASSERT_EQ(tree.hit, loop.hit) << "ray " << i;
        if (tree.hit) {
            EXPECT_EQ(tree.distance, loop.distance) << "ray " << i;
            EXPECT_EQ(tree.key, loop.key) << "ray " << i;
            EXPECT_EQ(tree.face, loop.face) << "ray " << i;
            EXPECT_EQ(tree.position, loop.position) << "ray " << i;
            EXPECT_EQ(tree.normal, loop.normal) << "ray " << i;
        }
        ASSERT_EQ(tree.hit, brute.hit) << "ray " << i;
        if (!tree.hit) continue;
        ++hits;
        const double tolerance = 1e-9 * (1.0 + brute.t) + SliverSlack(*brute.triangle, o, d, brute.t);
        EXPECT_NEAR(tree.distance, brute.t, tolerance) << "ray " << i;
        const Vector3 expected = o + d * brute.t;
        EXPECT_NEAR(Length(tree.position - expected), 0.0, 1e-8 * (1.0 + Length(expected))) << "ray " << i;
        const WorldTriangle* picked = brute.triangle;
        if (tree.key != brute.triangle->key || tree.face != brute.triangle->face) {
            // A tie: another triangle at the same distance (a duplicate, or a shared corner or
            // edge). The tree's triangle must be at that distance too.
            ++ties;
            picked = nullptr;
            for (const WorldTriangle& tri : soup.triangles) {
                double t = 0.0;
                if (tri.key == tree.key && tri.face == tree.face && !(cull && tri.culls && Dot(tri.faceNormal, d) >= 0.0) &&
                    Intersect(o, d, tri.a, tri.b, tri.c, t) &&
                    std::fabs(t - brute.t) <= tolerance) {
                    picked = &tri;
                }
            }
            ASSERT_NE(picked, nullptr) << "ray " << i << ": not a tie";
        }
        const Vector3 normal = Unit(Cross(picked->b - picked->a, picked->c - picked->a));
        EXPECT_NEAR(Length(tree.normal - normal), 0.0, 1e-9) << "ray " << i;
    }
    // The rays aimed at triangles meet something nearly every time.
    EXPECT_GT(hits, 400);
    // Identity-transformed duplicates tie exactly and both ways pick the earlier copy, so ties
    // that the tolerance has to settle stay rare.
    EXPECT_LE(ties, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Soups, PickTreeAgainstBruteForce,
    ::testing::Values(SoupCase{"OneSegment", 1, 1, 400, false, false, false, false},
                      SoupCase{"ManySmallShells", 2, 30, 8, false, false, false, false},
                      SoupCase{"TransformedNestedMirrored", 3, 9, 120, true, false, false, false},
                      SoupCase{"SliversAndDegenerates", 4, 4, 200, false, true, false, false},
                      SoupCase{"DuplicatesTie", 5, 3, 200, false, false, true, false},
                      SoupCase{"CullingSegments", 7, 9, 150, true, false, false, true},
                      SoupCase{"Everything", 6, 12, 150, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- ties, the minimum distance, and picks after changes ------------------------------------

struct Scene {
    Database db;
    Key view = kNoKey;
    Scene() { view = db.CreateSegment("/view"); }
    // A unit square at height z in a segment of its own; winding counter-clockwise from +z.
    Key Square(const char* segment, double z, bool clockwise = false) {
        db.OpenSegment(segment);
        const float fz = static_cast<float>(z);
        const float p[12] = {-1, -1, fz, 1, -1, fz, 1, 1, fz, -1, 1, fz};
        const int ccw[5] = {4, 0, 1, 2, 3}, cw[5] = {4, 3, 2, 1, 0};
        const Key k = db.InsertShell(4, p, 5, clockwise ? cw : ccw);
        db.CloseSegment();
        return k;
    }
    RayHit Down(double tMin = 0.0, bool cull = false) {
        return db.PickByRay(view, {0.25, 0.5, 10.0}, {0.0, 0.0, -1.0}, tMin, cull);
    }
};

TEST(PickTree, EqualDistancesGoToTheFirstInTreeOrderAndTheMinimumDistanceSkipsNearerFaces) {
    Scene s;
    const Key first = s.Square("/view/a", 2.0);
    const Key parentOwn = s.Square("/view/b", 4.0);
    const Key child = s.Square("/view/b/c", 4.0);  // coincident with its parent's square
    s.Square("/view/d", 4.0);
    RayHit hit = s.Down();
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.key, parentOwn);  // a segment's own geometry before its children's
    EXPECT_EQ(hit.face, 0);
    EXPECT_DOUBLE_EQ(hit.distance, 6.0);
    EXPECT_EQ(hit.normal, Vector3(0, 0, 1));
    s.db.DeleteByKey(parentOwn);
    EXPECT_EQ(s.Down().key, child);
    // Past t = 6 (z = 4) the square at z = 2 is next: t = 8.
    hit = s.Down(6.5);
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.key, first);
    EXPECT_DOUBLE_EQ(hit.position.z, 2.0);
}

TEST(PickTree, NormalsFollowTheWindingAndMirrorsTurnThem) {
    Scene s;
    s.Square("/view/a", 0.0, true);
    RayHit hit = s.Down();
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));  // clockwise seen from above: faces down
    // Mirrored in x: the world winding turns round, so the normal points up. A shift of 3 up.
    const double mirror[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 3, 0, 0, 0, 1};
    s.db.OpenSegment("/view/a");
    s.db.SetModellingMatrix(mirror);
    s.db.CloseSegment();
    hit = s.Down();
    ASSERT_TRUE(hit.hit);
    EXPECT_DOUBLE_EQ(hit.position.z, 3.0);
    EXPECT_NEAR(hit.normal.z, 1.0, 1e-15);
    // A sphere's normal points outwards, mirror or not: from z = 10 it meets the top at z = 5.
    s.db.OpenSegment("/view/ball");
    const float centre[3] = {0.25f, 0.5f, 0.0f};
    s.db.SetModellingMatrix(mirror);  // centre moves to (-0.25, 0.5, 3)
    s.db.InsertSphere(centre, 2.0f);
    s.db.CloseSegment();
    hit = s.db.PickByRay(s.view, {-0.25, 0.5, 10.0}, {0.0, 0.0, -1.0});
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.z, 5.0, 1e-12);
    EXPECT_EQ(hit.face, -1);
    EXPECT_NEAR(hit.normal.z, 1.0, 1e-12);
}

TEST(PickTree, PicksSeeGeometryAddedDeletedAndMoved) {
    Scene s;
    const Key low = s.Square("/view/low", 0.0);
    ASSERT_EQ(s.Down().key, low);  // the hierarchy is built here
    const Key high = s.Square("/view/high", 1.0);
    EXPECT_EQ(s.Down().key, high);
    // Moved up by 2 (a transform on the segment), then back.
    const double up2[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 2, 0, 0, 0, 1};
    s.db.OpenSegment("/view/low");
    s.db.SetModellingMatrix(up2);
    EXPECT_EQ(s.Down().key, low);
    EXPECT_DOUBLE_EQ(s.Down().position.z, 2.0);
    s.db.UnSetModellingMatrix();
    s.db.CloseSegment();
    EXPECT_EQ(s.Down().key, high);
    // A transform on the parent moves both.
    s.db.OpenSegment("/view");
    s.db.SetModellingMatrix(up2);
    s.db.CloseSegment();
    EXPECT_DOUBLE_EQ(s.Down().position.z, 3.0);
    s.db.DeleteSegment("/view/high");
    EXPECT_EQ(s.Down().key, low);
    EXPECT_DOUBLE_EQ(s.Down().position.z, 2.0);
    s.db.DeleteByKey(low);
    EXPECT_FALSE(s.Down().hit);
}

TEST(PickTree, PicksSeeVisibilityAndSelectabilityChanges) {
    Scene s;
    const Key low = s.Square("/view/low", 0.0);
    // Geometry inserted while its segment is not selectable...
    s.db.OpenSegment("/view/high");
    s.db.SetSelectability("faces = off");
    s.db.CloseSegment();
    ASSERT_EQ(s.Down().key, low);
    const Key high = s.Square("/view/high", 1.0);
    EXPECT_EQ(s.Down().key, low);
    // ... is found once it is.
    s.db.OpenSegment("/view/high");
    s.db.SetSelectability("faces = on");
    s.db.CloseSegment();
    EXPECT_EQ(s.Down().key, high);
    // A parent's visibility turned off hides both; a child that turns selectability on again
    // only matters once the parent is visible.
    s.db.OpenSegment("/view");
    s.db.SetVisibility("faces = off");
    s.db.SetSelectability("faces = off");
    s.db.CloseSegment();
    EXPECT_FALSE(s.Down().hit);
    s.db.OpenSegment("/view/low");
    s.db.SetSelectability("faces = on");
    s.db.CloseSegment();
    EXPECT_FALSE(s.Down().hit);
    s.db.OpenSegment("/view");
    s.db.SetVisibility("faces = on");
    s.db.CloseSegment();
    EXPECT_EQ(s.Down().key, high);  // it turned its faces on above
    s.db.OpenSegment("/view/high");
    s.db.SetSelectability("faces = off");
    s.db.CloseSegment();
    EXPECT_EQ(s.Down().key, low);
}

TEST(PickTree, PicksThroughCulledBackFacesSeeCullingChanges) {
    Scene s;
    const Key low = s.Square("/view/low", 0.0);
    const Key high = s.Square("/view/high", 1.0, true);  // faces down, away from the ray
    EXPECT_EQ(s.Down(0.0, true).key, high);               // nothing culls yet
    s.db.OpenSegment("/view");
    s.db.SetHeuristics("backplane cull");
    s.db.CloseSegment();
    EXPECT_EQ(s.Down(0.0, true).key, low);
    EXPECT_EQ(s.Down(0.0, false).key, high);  // the scene pick sees every face
    s.db.OpenSegment("/view/high");
    s.db.SetHeuristics("no backplane cull");
    EXPECT_EQ(s.Down(0.0, true).key, high);
    s.db.UnSetHeuristics();
    s.db.CloseSegment();
    EXPECT_EQ(s.Down(0.0, true).key, low);
    s.db.OpenSegment("/view");
    s.db.UnSetHeuristics();
    s.db.CloseSegment();
    EXPECT_EQ(s.Down(0.0, true).key, high);
}

// The typed setters the renderer uses every frame change what a pick sees as the option texts do.
TEST(PickTree, PicksSeeTheTypedVisibilityAndCullingSetters) {
    Scene s;
    const Key low = s.Square("/view/low", 0.0);
    const Key high = s.Square("/view/high", 1.0, true);  // faces down, away from the ray
    ASSERT_EQ(s.Down(0.0, true).key, high);
    s.db.OpenSegment("/view/high");
    s.db.SetBackplaneCull(true);
    s.db.CloseSegment();
    EXPECT_EQ(s.Down(0.0, true).key, low);
    s.db.OpenSegment("/view/high");
    s.db.SetBackplaneCull(false);
    s.db.CloseSegment();
    EXPECT_EQ(s.Down(0.0, true).key, high);
    s.db.OpenSegment("/view/high");
    s.db.SetVisibilityFlags(kFaces, 0);
    s.db.CloseSegment();
    EXPECT_EQ(s.Down(0.0, true).key, low);
    s.db.OpenSegment("/view/high");
    s.db.SetVisibilityFlags(0, kFaces);
    s.db.CloseSegment();
    EXPECT_EQ(s.Down(0.0, true).key, high);
}

TEST(PickTree, SelectionByRayKeepsItsAnswersWithTransforms) {
    // The selection call and PickByRay are one search: the same hit, the same key.
    Scene s;
    s.Square("/view/a", 0.0);
    const double shift[16] = {1, 0, 0, 0.5, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1};
    s.db.OpenSegment("/view/a");
    s.db.SetModellingMatrix(shift);
    s.db.CloseSegment();
    ASSERT_EQ(s.db.ComputeSelectionByRay("v", "/view", {0.25, 0.5, 10.0}, {0.0, 0.0, -1.0}), 1);
    Vector3 hit;
    ASSERT_TRUE(s.db.ShowSelectionPosition(hit));
    EXPECT_EQ(hit, s.Down().position);
    EXPECT_DOUBLE_EQ(hit.z, 1.0);
    // Past the shifted square's edge at x = 1.5 nothing is hit.
    EXPECT_EQ(s.db.ComputeSelectionByRay("v", "/view", {1.6, 0.5, 10.0}, {0.0, 0.0, -1.0}), 0);
    EXPECT_EQ(s.db.ComputeSelectionByRay("v", "/view", {-0.6, 0.5, 10.0}, {0.0, 0.0, -1.0}), 0);
}

TEST(PickTree, GeometryBeyondTheFloatRangeOrTinyAgreesWithTheLoop) {
    // Squares scaled up by 1e39 (world corners beyond the largest float) and down to 1e-30,
    // among ordinary ones; rays towards each agree with the face-by-face search.
    Scene s;
    const struct {
        const char* name;
        double scale, z;
    } parts[] = {{"/view/huge", 1e39, -1e40}, {"/view/tiny", 1e-30, 1.0}, {"/view/plain", 1.0, 0.0}};
    for (const auto& p : parts) {
        s.Square(p.name, 0.0);
        const double m[16] = {p.scale, 0, 0, 0, 0, p.scale, 0, 0, 0, 0, p.scale, p.z, 0, 0, 0, 1};
        s.db.OpenSegment(p.name);
        s.db.SetModellingMatrix(m);
        s.db.CloseSegment();
    }
    const Segment* view = s.db.FindSegmentByKey(s.view);
    const Vector3 origins[] = {{0.25e-30, 0.5e-30, 10.0}, {0.25, 0.5, 10.0}, {3.0, 0.5, 10.0}, {0.25e39, 0.5e39, 10.0}};
    for (const Vector3& o : origins) {
        const RayHit tree = s.db.PickByRay(s.view, o, {0.0, 0.0, -1.0});
        const RayHit loop = PickRay(view, NetAttributes{}, o, {0.0, 0.0, -1.0});
        EXPECT_EQ(tree.hit, loop.hit) << o.x;
        EXPECT_EQ(tree.key, loop.key) << o.x;
        EXPECT_EQ(tree.distance, loop.distance) << o.x;
    }
    // The tiny square lies nearest, the huge one far below everything.
    EXPECT_DOUBLE_EQ(s.db.PickByRay(s.view, origins[0], {0.0, 0.0, -1.0}).position.z, 1.0);
    EXPECT_TRUE(s.db.PickByRay(s.view, origins[3], {0.0, 0.0, -1.0}).hit);
}

TEST(PickTree, AFarSphereIsNotHitThroughRounding) {
    // A speck of a sphere 3.4e38 units down and 8 units aside: b^2 - ac as a difference of two
    // squares of about 1e77 came out positive, so a ray passing it at a distance of about 8 hit
    // it (found by the pick fuzz target). Through the closest approach nothing is hit.
    Scene s;
    s.db.OpenSegment("/view/speck");
    const float centre[3] = {-8.0f, -8.0f, -3.395139e38f};
    s.db.InsertSphere(centre, 2.3e-38f);
    s.db.CloseSegment();
    EXPECT_EQ(s.db.ComputeSelectionByRay("v", "/view", {-0.3, -0.9, 20.0}, {0.001, -0.002, -1.0}), 0);
    EXPECT_FALSE(PickRay(s.db.FindSegmentByKey(s.view), NetAttributes{}, {-0.3, -0.9, 20.0}, {0.001, -0.002, -1.0}).hit);
    // Aimed at its centre it is hit.
    EXPECT_TRUE(PickRay(s.db.FindSegmentByKey(s.view), NetAttributes{}, {-8.0, -8.0, 20.0}, {0.0, 0.0, -1.0}).hit);
}

// Geometry whose local box reaches or passes the largest float, in a segment turned a quarter
// about z (world x = -local y, world y = local x), beside a small triangle elsewhere: the
// turn's zero entries met the box's infinite sides, 0 * inf left its world box empty on x,
// and the top level's box became the small triangle's alone, so the hierarchy missed what the
// face-by-face search hits (found by the pick fuzz target). Each is hit straight down through
// local (0.25, 0.5); the distance is the origin's height less the surface's there.
struct HugeGeometryCase {
    const char* name;
    bool sphere;
    float points[9];  // the triangle, or the sphere's centre and radius
    double distance;
};
void PrintTo(const HugeGeometryCase& c, std::ostream* os) { *os << c.name; }

class PickTreeHugeTurnedGeometry : public ::testing::TestWithParam<HugeGeometryCase> {};

TEST_P(PickTreeHugeTurnedGeometry, IsHitAsByTheFaceByFaceSearch) {
    const HugeGeometryCase& c = GetParam();
    Scene s;
    s.db.OpenSegment("/view/turned");
    const double quarter[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    s.db.SetModellingMatrix(quarter);
    const int face[4] = {3, 0, 1, 2};
    const Key key = c.sphere ? s.db.InsertSphere(c.points, c.points[3]) : s.db.InsertShell(3, c.points, 4, face);
    ASSERT_NE(key, kNoKey);
    s.db.CloseSegment();
    s.db.OpenSegment("/view/beside");
    const float small[9] = {4, 4, 0, 5, 4, 0, 5, 5, 0};
    s.db.InsertShell(3, small, 4, face);
    s.db.CloseSegment();
    const Vector3 o(-0.5, 0.25, 10.0), d(0.0, 0.0, -1.0);
    const RayHit tree = s.db.PickByRay(s.view, o, d);
    const RayHit loop = PickRay(s.db.FindSegmentByKey(s.view), NetAttributes{}, o, d);
    ASSERT_TRUE(loop.hit);
    ASSERT_TRUE(tree.hit);
    EXPECT_EQ(tree.key, key);
    EXPECT_EQ(tree.face, loop.face);
    EXPECT_EQ(tree.distance, loop.distance);
    EXPECT_EQ(tree.position, loop.position);
    EXPECT_NEAR(tree.distance, c.distance, 1e-12 * c.distance);
    EXPECT_EQ(tree.position.x, -0.5);
    EXPECT_EQ(tree.position.y, 0.25);
}

constexpr float kLargest = std::numeric_limits<float>::max();

INSTANTIATE_TEST_SUITE_P(
    BeyondTheFloatRange, PickTreeHugeTurnedGeometry,
    ::testing::Values(
        // Its x extent, 6e38, is no float.
        HugeGeometryCase{"TriangleWiderThanTheFloatRange", false, {-3e38f, -1, 0, 3e38f, -1, 0, 0, 3e38f, 0}, 10.0},
        // Padded, its box runs from -inf to +inf on x.
        HugeGeometryCase{
            "TriangleFromTheLowestToTheLargestFloat", false, {-kLargest, -1, 0, kLargest, -1, 0, 0, kLargest, 0}, 10.0},
        // Its lowest z, -4e38, is no float: a box infinite on one side only.
        HugeGeometryCase{"SphereReachingPastTheFloatRange",
                         true,
                         {0.25f, 0.5f, -3e38f, 1e38f},
                         10.0 - (static_cast<double>(-3e38f) + static_cast<double>(1e38f))}),
    [](const auto& info) { return std::string(info.param.name); });

// A triangle in the plane y = 0 around the origin, and rays from (x, h, h) along (dx, -8, -8),
// which stay in the plane y = z and cross y = 0 at t = h / 8, at (x + dx h / 8, 0, 0). From far
// away (h = 2^97) the face test lost the triangle's corners in o - A and the ray's offset in the
// sums of products, and hit its first corner when the ray passes 4 units beside it (found by
// the pick fuzz target, the face-by-face search being the one that was wrong there).
struct FarRayCase {
    const char* name;
    double height;  // h
    double x;       // the origin's x
    double dx;      // the direction's x: x only grows along the ray
    bool hit;       // |x| < 0.5 where the ray crosses y = 0 (a hand calculation)
};
void PrintTo(const FarRayCase& c, std::ostream* os) { *os << c.name; }

class PickFarRay : public ::testing::TestWithParam<FarRayCase> {};

TEST_P(PickFarRay, HitsTheTriangleOnlyWhereItCrossesIt) {
    const FarRayCase& c = GetParam();
    const float p[9] = {-1, 0, -1, 1, 0, -1, 0, 0, 1};
    const int face[4] = {3, 0, 1, 2};
    Scene s;
    s.db.OpenSegment("/view/triangle");
    const Key key = s.db.InsertShell(3, p, 4, face);
    s.db.CloseSegment();
    const Vector3 o(c.x, c.height, c.height), d(c.dx, -8.0, -8.0);
    double t = 0.0;
    EXPECT_EQ(RayTriangle(o, d, p, p + 3, p + 6, t), c.hit);
    const RayHit loop = PickRay(s.db.FindSegmentByKey(s.view), NetAttributes{}, o, d);
    const RayHit tree = s.db.PickByRay(s.view, o, d);
    ASSERT_EQ(loop.hit, c.hit);
    ASSERT_EQ(tree.hit, c.hit);
    if (!c.hit)
        return;
    EXPECT_EQ(tree.key, key);
    EXPECT_EQ(tree.distance, loop.distance);
    EXPECT_NEAR(tree.distance, c.height / 8.0, 1e-12 * c.height);
    EXPECT_NEAR(tree.position.x, c.x + c.dx * c.height / 8.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    FromNearAndFar, PickFarRay,
    ::testing::Values(FarRayCase{"NearThrough", 10.0, 0.25, 0.0, true},
                      FarRayCase{"NearBeside", 10.0, 4.0, 0.0, false},
                      FarRayCase{"FarThrough", 0x1p97, 0.25, 0.0, true},
                      FarRayCase{"FarBeside", 0x1p97, 4.0, 0.0, false},
                      FarRayCase{"FarBesideDriftingAway", 0x1p97, 4.0, 1e-38, false},
                      FarRayCase{"FarDriftingIn", 0x1p97, -0.25, 0x1p-96, true},
                      FarRayCase{"MiddleBeside", 0x1p60, 4.0, 0.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PickFarRay, AHugeTriangleWhoseFirstCornerIsFarAwayIsHitAtItsDistance) {
    // The plane z = 0 from (2^97, 0) to (-8, 2^97) and (-8, -8), met at the origin by a ray from
    // (-10, y, 10) along (1, y / 10, -1) at t = 10. Moving that ray to its closest approach to
    // the far first corner would go 2^96 along it, and the hit's distance would come back as
    // the difference of two numbers of that size, whose rounding alone is 2^44.
    const float p[9] = {0x1p97f, 0, 0, -8, 0x1p97f, 0, -8, -8, 0};
    const int face[4] = {3, 0, 1, 2};
    Scene s;
    s.db.OpenSegment("/view/huge");
    s.db.InsertShell(3, p, 4, face);
    s.db.CloseSegment();
    for (const double y : {0.0, -3.0}) {
        const Vector3 o(-10.0, y, 10.0), d(1.0, -y / 10.0, -1.0);
        const RayHit loop = PickRay(s.db.FindSegmentByKey(s.view), NetAttributes{}, o, d);
        const RayHit tree = s.db.PickByRay(s.view, o, d);
        ASSERT_TRUE(loop.hit) << y;
        ASSERT_TRUE(tree.hit) << y;
        EXPECT_EQ(tree.distance, loop.distance) << y;
        EXPECT_NEAR(tree.distance, 10.0, 1e-9) << y;
    }
}

// Geometry about the local origin in a segment turned an eighth about z and scaled by sqrt 2
// (world = (x + y, y - x, z)), met by a ray along -x at world height y from x = X, z = 0.
// Carried into local coordinates whole, the origin became ((X - y) / 2, (X + y) / 2, 0), and
// from X = 2^90 with y rounded off: a ray through the local origin, which hit what the world
// ray passes by. The unit sphere becomes one of radius sqrt 2, met at world x = sqrt(2 - y^2);
// the triangle (local corners (0.5, -0.5, -1), (-0.5, 0.5, -1), (0, 0, 1)) has the world
// corners (0, -1, -1), (0, 1, -1), (0, 0, 1), so the ray meets it at x = 0 when |y| <= 0.5.
struct TurnedFarRayCase {
    const char* name;
    bool sphere;
    double from;  // X
    double y;
    bool hit;
    double distance;  // X less the world x where it is met
};
void PrintTo(const TurnedFarRayCase& c, std::ostream* os) { *os << c.name; }

class PickTurnedFarRay : public ::testing::TestWithParam<TurnedFarRayCase> {};

TEST_P(PickTurnedFarRay, HitsOnlyWhatTheWorldRayMeets) {
    const TurnedFarRayCase& c = GetParam();
    Scene s;
    s.db.OpenSegment("/view/turned");
    const double eighth[16] = {1, 1, 0, 0, -1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    s.db.SetModellingMatrix(eighth);
    const float centre[3] = {0, 0, 0};
    const float p[9] = {0.5f, -0.5f, -1, -0.5f, 0.5f, -1, 0, 0, 1};
    const int face[4] = {3, 0, 1, 2};
    const Key key = c.sphere ? s.db.InsertSphere(centre, 1.0f) : s.db.InsertShell(3, p, 4, face);
    s.db.CloseSegment();
    const Vector3 o(c.from, c.y, 0.0), d(-1.0, 0.0, 0.0);
    const RayHit loop = PickRay(s.db.FindSegmentByKey(s.view), NetAttributes{}, o, d);
    const RayHit tree = s.db.PickByRay(s.view, o, d);
    ASSERT_EQ(loop.hit, c.hit);
    ASSERT_EQ(tree.hit, c.hit);
    if (!c.hit)
        return;
    EXPECT_EQ(tree.key, key);
    EXPECT_EQ(tree.distance, loop.distance);
    EXPECT_EQ(tree.normal, loop.normal);
    EXPECT_NEAR(tree.distance, c.distance, 1e-12 * c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    FromNearAndFar, PickTurnedFarRay,
    ::testing::Values(TurnedFarRayCase{"SphereNear", true, 10.0, 1.0, true, 9.0},
                      TurnedFarRayCase{"SphereFar", true, 0x1p90, 1.0, true, 0x1p90 - 1.0},
                      TurnedFarRayCase{"SphereFarBeside", true, 0x1p90, 3.0, false, 0.0},
                      TurnedFarRayCase{"TriangleNear", false, 10.0, 0.25, true, 10.0},
                      TurnedFarRayCase{"TriangleFar", false, 0x1p90, 0.25, true, 0x1p90},
                      TurnedFarRayCase{"TriangleFarBeside", false, 0x1p90, 3.0, false, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PickTree, AShellWiderThanTheFloatRangeKeepsAFiniteBoxAroundIt) {
    // x runs from -3e38 to 3e38: the extent is no float, and the padding taken from it was
    // infinite, so the box held everything and culled nothing. The padding stays a few float
    // steps of the largest size and the box stays finite and around the points.
    const float p[9] = {-3e38f, -1, 0, 3e38f, -1, 0, 0, 3e38f, 0};
    const int face[4] = {3, 0, 1, 2};
    Shell shell;
    ASSERT_TRUE(BuildShell(3, p, 4, face, shell));
    const ShellTree tree(shell);
    ASSERT_FALSE(tree.Empty());
    const PickNode& root = tree.Root();
    for (int k = 0; k < 3; ++k) {
        const float lo = std::min({p[k], p[3 + k], p[6 + k]}), hi = std::max({p[k], p[3 + k], p[6 + k]});
        EXPECT_TRUE(std::isfinite(root.lo[k]) && std::isfinite(root.hi[k])) << k;
        EXPECT_LT(root.lo[k], lo) << k;
        EXPECT_GT(root.hi[k], hi) << k;
    }
    // Within a millionth of the largest float on x, whose size is the extent's cap.
    EXPECT_GT(root.lo[0], -3e38f - 1e-6f * std::numeric_limits<float>::max());
    EXPECT_LT(root.hi[0], 3e38f + 1e-6f * std::numeric_limits<float>::max());
}

TEST(PickTree, BadModellingMatricesAreRefused) {
    Scene s;
    s.Square("/view/a", 0.0);
    s.db.OpenSegment("/view/a");
    const double projective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1};
    s.db.SetModellingMatrix(projective);
    EXPECT_TRUE(s.db.Log().Records().back().noOp);
    const double nan = std::nan("");
    const double broken[16] = {nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    s.db.SetModellingMatrix(broken);
    EXPECT_TRUE(s.db.Log().Records().back().noOp);
    s.db.SetModellingMatrix(nullptr);
    EXPECT_TRUE(s.db.Log().Records().back().noOp);
    s.db.CloseSegment();
    EXPECT_DOUBLE_EQ(s.Down().position.z, 0.0);
    // A flattening (singular) transform leaves nothing to hit.
    const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    s.db.OpenSegment("/view/a");
    s.db.SetModellingMatrix(flat);
    s.db.CloseSegment();
    EXPECT_FALSE(s.Down().hit);
}

}  // namespace
}  // namespace navora::platform::scene
