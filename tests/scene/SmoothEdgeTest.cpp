// Anti-aliased edges of the rasteriser against their exact coverage: white shapes drawn
// opaque on black, where a pixel's red byte is the fraction of its square the shape covers.
// The reference counts a dense grid of 64 x 64 points in each pixel square against the
// snapped shape, so it is within 2 / 64 of the true area wherever one edge crosses a pixel.
// Edges not marked smooth keep the pixel-centre rule: the two triangles of a rectangle meet
// along their diagonal without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Rasteriser.h"
#include "platform/scene/WorkerPool.h"

namespace navora::platform::scene {
namespace {

const float kWhiteRgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kGrid = 64;
// Grid error (two boundary crossings of a pixel at most) plus the byte rounding.
constexpr double kTolerance = 2.0 / kGrid + 1.0 / 255.0;

struct Point {
    double x, y;
};

// Whether q lies inside the convex polygon (either winding), boundary included.
bool InsideConvex(const std::vector<Point>& poly, Point q) {
    int positive = 0, negative = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        const double cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        positive += cross > 0.0;
        negative += cross < 0.0;
    }
    return positive == 0 || negative == 0;
}

// The fraction of pixel (col, row) inside the polygon, by a 64 x 64 grid of points.
double GridCoverage(const std::vector<Point>& poly, int col, int row) {
    int inside = 0;
    for (int j = 0; j < kGrid; ++j) {
        for (int i = 0; i < kGrid; ++i) {
            inside += InsideConvex(poly, {col + (i + 0.5) / kGrid, row + (j + 0.5) / kGrid});
        }
    }
    return static_cast<double>(inside) / (kGrid * kGrid);
}

// Positions as the rasteriser snaps them (1/256 pixel).
Point Snapped(double x, double y) {
    return {Rasteriser::Snap(static_cast<float>(x)) / 256.0,
            Rasteriser::Snap(static_cast<float>(y)) / 256.0};
}

RasterVertex At(Point p) {
    RasterVertex v;
    v.x = static_cast<float>(p.x);
    v.y = static_cast<float>(p.y);
    v.depth = 0.25;
    return v;
}

struct Shape {
    std::string name;
    std::vector<Point> corners;  // convex, every edge smooth
};

struct SmoothCase {
    Shape shape;
    int threads;
};

// A rectangle of the given width around the segment a -> b (a line as the scene draws it).
std::vector<Point> Band(Point a, Point b, double width) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double nx = -(b.y - a.y) / len * width / 2, ny = (b.x - a.x) / len * width / 2;
    return {{a.x + nx, a.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}};
}

class SmoothEdgeTest : public ::testing::TestWithParam<SmoothCase> {
protected:
    // Draws the shape as a fan on a black target of side `side` and returns it.
    Target Draw(const std::vector<Point>& corners, int side) {
        Target target(side, side);
        Rasteriser raster;
        const Rgba8 black{0, 0, 0, 255};
        raster.Begin(&target, &black);
        RasterState st;
        st.clipX1 = side, st.clipY1 = side;
        st.antiAlias = true;
        const uint32_t state = raster.AddState(st);
        std::vector<RasterVertex> vertices;
        for (const Point& p : corners) vertices.push_back(At(p));
        const int n = static_cast<int>(corners.size());
        raster.AddSmoothPolygon(state, vertices.data(), n, kWhiteRgba, (1u << n) - 1);
        WorkerPool pool(GetParam().threads);
        raster.Finish(pool);
        return target;
    }
};

TEST_P(SmoothEdgeTest, MatchesAreaCoverage) {
    const SmoothCase& c = GetParam();
    // Large enough that several threads draw it in strips.
    const int side = c.threads > 1 ? 600 : 160;
    std::vector<Point> snapped;
    for (const Point& p : c.shape.corners) snapped.push_back(Snapped(p.x, p.y));
    const Target target = Draw(c.shape.corners, side);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Point& p : snapped) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    int checked = 0;
    for (int row = std::max(0, int(minY) - 2); row <= std::min(side - 1, int(maxY) + 2); ++row) {
        for (int col = std::max(0, int(minX) - 2); col <= std::min(side - 1, int(maxX) + 2);
             ++col) {
            const double expected = GridCoverage(snapped, col, row);
            const double got = target.At(col, row).r / 255.0;
            ASSERT_NEAR(got, expected, kTolerance) << "pixel " << col << ", " << row;
            checked += expected > 0.0 && expected < 1.0;
        }
    }
    EXPECT_GT(checked, 0) << "no pixel crossed by an edge";
}

// A line of width >= 1 leaves no gap: every column it crosses (away from its ends) holds
// about width / cos(angle) of coverage, never an empty pixel run.
using SmoothLineTest = SmoothEdgeTest;

TEST_P(SmoothLineTest, HasNoGaps) {
    const SmoothCase& c = GetParam();
    const std::vector<Point>& q = c.shape.corners;
    const Point a{(q[0].x + q[1].x) / 2, (q[0].y + q[1].y) / 2};
    const Point b{(q[2].x + q[3].x) / 2, (q[2].y + q[3].y) / 2};
    const double width = std::hypot(q[1].x - q[0].x, q[1].y - q[0].y);
    const double cosine = std::fabs(b.x - a.x) / std::hypot(b.x - a.x, b.y - a.y);
    ASSERT_GT(cosine, 0.7) << "the check walks columns of a shallow line";
    const int side = c.threads > 1 ? 600 : 160;
    const Target target = Draw(q, side);
    for (int col = int(std::min(a.x, b.x)) + 2; col < int(std::max(a.x, b.x)) - 2; ++col) {
        double sum = 0.0;
        for (int row = 0; row < side; ++row) sum += target.At(col, row).r / 255.0;
        EXPECT_NEAR(sum, width / cosine, 0.05) << "column " << col;
    }
}

std::vector<SmoothCase> WithThreads(const std::vector<Shape>& shapes) {
    std::vector<SmoothCase> out;
    for (const Shape& s : shapes)
        for (int threads : {1, 4}) out.push_back({s, threads});
    return out;
}

std::string CaseName(const ::testing::TestParamInfo<SmoothCase>& info) {
    return info.param.shape.name + "_threads" + std::to_string(info.param.threads);
}

const std::vector<Shape> kLines = {
    {"line_1px_shallow", Band({10.4, 30.2}, {150.3, 52.7}, 1.0)},
    {"line_125_slanted", Band({12.0, 100.0}, {148.0, 60.5}, 1.25)},
    {"line_125_level", Band({5.0, 70.5}, {150.0, 70.5}, 1.25)},
};

std::vector<Shape> AllShapes() {
    std::vector<Shape> shapes = {
        {"slanted_triangle", {{10.3, 12.7}, {120.6, 40.2}, {35.1, 140.9}}},
        {"steep_sliver", {{50.2, 5.5}, {53.9, 150.1}, {51.0, 150.4}}},
        {"quad_with_diagonal", {{20.25, 20.5}, {100.75, 30.1}, {110.2, 90.8}, {15.6, 80.3}}},
        {"hexagon", {{80, 10}, {130, 40}, {130.5, 100}, {80, 130}, {30, 100.2}, {30.7, 40}}},
    };
    shapes.insert(shapes.end(), kLines.begin(), kLines.end());
    return shapes;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SmoothEdgeTest, ::testing::ValuesIn(WithThreads(AllShapes())),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Lines, SmoothLineTest, ::testing::ValuesIn(WithThreads(kLines)), CaseName);

// Two polygons sharing an edge that neither marks smooth (neighbouring faces of one surface)
// meet without a seam: every pixel the shared edge crosses inside is fully covered once.
TEST(SmoothSharedEdgeTest, NeighboursMeetWithoutSeam) {
    constexpr int kSide = 64;
    Target target(kSide, kSide);
    Rasteriser raster;
    const Rgba8 black{0, 0, 0, 255};
    raster.Begin(&target, &black);
    RasterState st;
    st.clipX1 = kSide, st.clipY1 = kSide;
    st.antiAlias = true;
    const uint32_t state = raster.AddState(st);
    // Left and right halves of a box, split along a slanted line from (30.3, 5) to (35.8, 60).
    const RasterVertex left[4] = {At({5.2, 5}), At({30.3, 5}), At({35.8, 60}), At({5.2, 60})};
    const RasterVertex right[4] = {At({30.3, 5}), At({60.1, 5}), At({60.1, 60}), At({35.8, 60})};
    const float half[4] = {1.0f, 1.0f, 1.0f, 0.5f};
    // Edge 1 of the left polygon and edge 3 of the right one are the shared one.
    raster.AddSmoothPolygon(state, left, 4, half, 0xf & ~2u);
    raster.AddSmoothPolygon(state, right, 4, half, 0xf & ~8u);
    WorkerPool pool(1);
    raster.Finish(pool);
    // Half-transparent white over black: 0.5 once everywhere inside, 0.75 where covered twice.
    for (int row = 8; row < 57; ++row) {
        for (int col = 26; col < 40; ++col)
            ASSERT_NEAR(target.At(col, row).r, 128, 1) << "pixel " << col << ", " << row;
    }
}

}  // namespace
}  // namespace navora::platform::scene
