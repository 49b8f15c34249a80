// The fast paths for dense meshes in small pictures against plain references.
// Sections: the reference centre test (Covers, CoveredCentres); the triangle sieve, at both
// widths, and its one-pixel verdicts against centres counted one by one; the vector point
// projection, at both widths, against the one-point form; whole pictures of thousands of tiny
// triangles against a brute-force rasterisation (TinyLayers, TinyTriangles).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "SceneTestSupport.h"
#include "platform/scene/Database.h"
#include "platform/scene/PointProjection.h"
#include "platform/scene/TriangleSieve.h"

namespace navora::platform::scene {
namespace {

using testing::Open2D;
using testing::V;

// Whether the centre (cx, cy) lies inside the triangle (8-bit fixed point, rows down). A
// centre on an edge belongs to the triangle when the interior lies just to its right, or
// for a horizontal edge just below it: the centre nudged by (e, e^2) is strictly inside.
bool Covers(const int64_t x[3], const int64_t y[3], int64_t cx, int64_t cy) {
    const int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area == 0)
        return false;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        // Positive on the interior's side.
        auto side = [&](int64_t px, int64_t py) {
            const int64_t s = (x[j] - x[i]) * (py - y[i]) - (y[j] - y[i]) * (px - x[i]);
            return area > 0 ? s : -s;
        };
        const int64_t at = side(cx, cy);
        if (at > 0)
            continue;
        if (at < 0)
            return false;
        // On the edge: the first-order change of the side function along x, then along y.
        const int64_t alongX = side(cx + 1, cy) - at, alongY = side(cx, cy + 1) - at;
        if (!(alongX > 0 || (alongX == 0 && alongY > 0)))
            return false;
    }
    return true;
}

struct Centres {
    int count = 0;
    int x = 0, y = 0;  // the last one covered
};

Centres CoveredCentres(const int64_t x[3], const int64_t y[3]) {
    Centres c;
    const int64_t x0 = std::min({x[0], x[1], x[2]}) >> 8, x1 = std::max({x[0], x[1], x[2]}) >> 8;
    const int64_t y0 = std::min({y[0], y[1], y[2]}) >> 8, y1 = std::max({y[0], y[1], y[2]}) >> 8;
    for (int64_t row = y0; row <= y1; ++row) {
        for (int64_t col = x0; col <= x1; ++col) {
            if (Covers(x, y, col * 256 + 128, row * 256 + 128)) {
                ++c.count;
                c.x = static_cast<int>(col), c.y = static_cast<int>(row);
            }
        }
    }
    return c;
}

// Random triangles from a tenth of a pixel to 40 pixels across, some sharing points, some
// with a point that needs clipping; the sieve must keep exactly those that cover a centre
// (a triangle whose box holds more than four centres may be kept untested) and name the
// pixel of those covering one.
TEST(TriangleSieve, KeepsExactlyTheTrianglesCoveringACentre) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int32_t> pos(0, 40 * 256);
    std::uniform_real_distribution<double> scale(0.0, 1.0);
    const int points = 6000;
    std::vector<int32_t> snapped(2 * points);
    std::vector<uint8_t> outcode(points, 0);
    for (int i = 0; i < points; i += 3) {
        const double size = 256.0 * (i % 7 == 0 ? 40.0 : (i % 4 == 0 ? 4.0 : 1.5)) * scale(rng);
        const int32_t cx = pos(rng), cy = pos(rng);
        // Every other triangle on the quarter-pixel grid: centres on its edges and corners.
        const int32_t mask = i % 2 == 0 ? ~63 : ~0;
        for (int k = 0; k < 3; ++k) {
            snapped[2 * (i + k)] = (cx + static_cast<int32_t>(size * (scale(rng) - 0.5))) & mask;
            snapped[2 * (i + k) + 1] =
                (cy + static_cast<int32_t>(size * (scale(rng) - 0.5))) & mask;
        }
    }
    // Points that need clipping, marked as the projection marks them.
    for (int i = 5; i < points; i += 97) {
        outcode[i] = kNear;
        snapped[2 * i] = kClippedSnap;
    }
    std::vector<int32_t> indices;
    for (int i = 0; i < points; i += 3) indices.insert(indices.end(), {i, i + 1, i + 2});
    // Triangles of neighbouring points too (shared points, other shapes).
    for (int i = 0; i + 4 < points; i += 5) indices.insert(indices.end(), {i, i + 4, i + 2});
    const int faces = static_cast<int>(indices.size() / 3);
    for (const auto& [cull, width] :
         {std::pair{false, LaneWidth::kWidest}, std::pair{true, LaneWidth::kWidest},
          std::pair{false, LaneWidth::kBaseline}, std::pair{true, LaneWidth::kBaseline}}) {
        SCOPED_TRACE(std::string(cull ? "culled" : "unculled") +
                     (width == LaneWidth::kBaseline ? ", four at a time" : ", widest"));
        std::vector<KeptTriangle> kept(faces);
        // An odd start and end exercise the one-at-a-time ends of the range.
        const int begin = 1, end = faces - 2;
        const int n = SieveTriangles(indices.data(), begin, end, snapped.data(), outcode.data(),
                                     cull, kept.data(), width);
        int next = 0, onePixel = 0, covering = 0;
        for (int f = begin; f < end; ++f) {
            const int32_t* t = &indices[3 * f];
            int64_t x[3], y[3];
            for (int k = 0; k < 3; ++k) x[k] = snapped[2 * t[k]], y[k] = snapped[2 * t[k] + 1];
            const bool clipped = (outcode[t[0]] | outcode[t[1]] | outcode[t[2]]) != 0;
            const int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
            const Centres c = clipped ? Centres{} : CoveredCentres(x, y);
            const bool shown = clipped || c.count > 0;
            const bool front = clipped || !cull || area < 0;
            const bool isKept = next < n && kept[next].face == f;
            if (!isKept) {
                EXPECT_FALSE(shown && front) << "face " << f << " covers " << c.count;
                continue;
            }
            const KnownCoverage k = kept[next++].coverage;
            EXPECT_TRUE(front) << "face " << f;
            const int64_t w =
                (std::max({x[0], x[1], x[2]}) >> 8) - (std::min({x[0], x[1], x[2]}) >> 8);
            const int64_t h =
                (std::max({y[0], y[1], y[2]}) >> 8) - (std::min({y[0], y[1], y[2]}) >> 8);
            if (w <= 1 && h <= 1) {  // at most four centres in the box: decided exactly
                EXPECT_TRUE(shown) << "face " << f;
            }
            EXPECT_EQ(k.kind == KnownCoverage::kUnknown, clipped) << "face " << f;
            covering += c.count > 0;
            if (k.kind == KnownCoverage::kOnePixel) {
                ++onePixel;
                EXPECT_EQ(c.count, 1) << "face " << f;
                EXPECT_EQ(k.x, c.x) << "face " << f;
                EXPECT_EQ(k.y, c.y) << "face " << f;
            }
        }
        EXPECT_EQ(next, n) << "kept faces out of order or outside the range";
        // The table holds plenty of both verdicts.
        EXPECT_GT(onePixel, 40);
        EXPECT_GT(covering - onePixel, 100);
    }
}

// The vector forms give the bits of the one-point form (a range of one point takes it).
TEST(PointProjection, VectorStepsMatchSinglePoints) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coord(-30.0f, 30.0f);
    const int n = 999;
    std::vector<float> points(3 * n);
    for (float& c : points) c = coord(rng);
    // Points that are not numbers or lie infinitely far count as outside in every form, so
    // that none is snapped (a point no face names is projected all the same).
    const float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
    const int kBroken[] = {100, 101, 102, 501, 502};
    points[3 * 100] = kNaN;
    points[3 * 101 + 2] = kNaN;
    points[3 * 102 + 1] = kInf;
    points[3 * 501] = -kInf;
    points[3 * 502] = kInf, points[3 * 502 + 1] = -kInf;
    for (const auto& [ortho, width] :
         {std::pair{false, LaneWidth::kWidest}, std::pair{true, LaneWidth::kWidest},
          std::pair{false, LaneWidth::kBaseline}, std::pair{true, LaneWidth::kBaseline}}) {
        SCOPED_TRACE(std::string(ortho ? "orthographic" : "perspective") +
                     (width == LaneWidth::kBaseline ? ", baseline lanes" : ", widest lanes"));
        // A view from (3, -20, 8) towards the origin in 200 x 120 pixels, a 40-unit field
        // for the orthographic one, 60 degrees for the other; the guard band at 1.5 times
        // the view.
        const Projection k{.ex = 3,
                           .ey = -20,
                           .ez = 8,
                           .rx = 0.99,
                           .ry = 0.14,
                           .rz = 0,
                           .ux = -0.05,
                           .uy = 0.37,
                           .uz = 0.93,
                           .fx = -0.12,
                           .fy = 0.92,
                           .fz = -0.37,
                           .scaleX = ortho ? 0.05 : 1.7,
                           .scaleY = ortho ? 0.083 : 2.8,
                           .guardX = 1.5,
                           .guardY = 1.5,
                           .nearZ = ortho ? -1e-3 : 0.05,
                           .x0 = 0,
                           .y0 = 0,
                           .w = 200,
                           .h = 120,
                           .height = 120,
                           .depthConstant = 0.99,
                           .depthScale = ortho ? -0.01 : 0.02,
                           .orthographic = ortho};
        std::vector<double> depthA(n), depthB(n);
        std::vector<float> invWA(n), invWB(n);
        std::vector<int32_t> snapA(2 * n), snapB(2 * n);
        std::vector<uint8_t> codeA(n), codeB(n);
        ProjectPointRange(k, points.data(), 0, n,
                          {depthA.data(), invWA.data(), snapA.data(), codeA.data()}, width);
        for (int i = 0; i < n; ++i)
            ProjectPointRange(k, points.data(), i, i + 1,
                              {depthB.data(), invWB.data(), snapB.data(), codeB.data()});
        for (int i : kBroken) EXPECT_NE(codeB[i], 0) << i;
        int inside = 0, outside = 0;
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(codeA[i], codeB[i]) << i;
            if (codeA[i] != 0) {
                EXPECT_EQ(snapA[2 * i], kClippedSnap) << i;
                EXPECT_EQ(snapB[2 * i], kClippedSnap) << i;
                ++outside;
                continue;
            }
            ++inside;
            EXPECT_EQ(depthA[i], depthB[i]) << i;
            EXPECT_EQ(invWA[i], invWB[i]) << i;
            EXPECT_EQ(snapA[2 * i], snapB[2 * i]) << i;
            EXPECT_EQ(snapA[2 * i + 1], snapB[2 * i + 1]) << i;
        }
        // Both kinds of point occur.
        EXPECT_GT(inside, 100);
        EXPECT_GT(outside, 100);
    }
}

// A picture of many tiny triangles in four layers (one colour and height each), drawn by the
// scene layer at 128 x 128 and by brute force here: for each pixel the highest layer whose
// triangle covers its centre. The camera maps one unit to one pixel and the points lie on the
// 1/256 grid, so the snapped positions are the points themselves.
struct Layer {
    std::vector<float> points;
    std::vector<int> faces;
    std::array<int, 3> rgb;
    float z;
};

std::vector<Layer> TinyLayers() {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Points on the 1/256 grid; every third triangle on the quarter-pixel grid, so that
    // centres fall on its edges and the fill rule decides.
    auto grid = [](double v, double step) {
        return static_cast<float>(std::round(v * step) / step);
    };
    std::vector<Layer> layers;
    const int counts[4] = {9000, 3000, 3000, 3000};  // the first is shared between threads
    for (int l = 0; l < 4; ++l) {
        Layer layer;
        layer.rgb = {60 * l, 255 - 60 * l, 40 + 50 * l};
        layer.z = -1.0f - static_cast<float>(l);
        for (int t = 0; t < counts[l]; ++t) {
            // Mostly under a pixel across; some up to 5 and 24 pixels; a few reaching far
            // outside the picture (clipped) or just over its edges.
            const double r = unit(rng);
            const double size = r < 0.7 ? 1.2 : (r < 0.95 ? 5.0 : 24.0);
            const double cx = -4.0 + 136.0 * unit(rng), cy = -4.0 + 136.0 * unit(rng);
            const int base = static_cast<int>(layer.points.size() / 3);
            for (int k = 0; k < 3; ++k) {
                double x = cx + size * (unit(rng) - 0.5), y = cy + size * (unit(rng) - 0.5);
                if (t % 1000 == 7 && k == 0)
                    x += 9000.0;
                const double step = t % 3 == 0 ? 4.0 : 256.0;
                layer.points.insert(layer.points.end(), {grid(x, step), grid(y, step), layer.z});
            }
            layer.faces.insert(layer.faces.end(), {3, base, base + 1, base + 2});
        }
        layers.push_back(layer);
    }
    return layers;
}

struct TinyCase {
    bool cull;
    int threads;
};

class TinyTriangles : public ::testing::TestWithParam<TinyCase> {};

TEST_P(TinyTriangles, PictureMatchesBruteForce) {
    constexpr int kSide = 128;
    const std::vector<Layer> layers = TinyLayers();
    Database db;
    db.SetThreadCount(GetParam().threads);
    Open2D(db, kSide, kSide);
    if (GetParam().cull)
        db.SetHeuristics("backplane cull");
    for (const Layer& l : layers) {
        db.OpenSegment("");
        db.InsertShell(static_cast<int>(l.points.size() / 3), l.points.data(),
                       static_cast<int>(l.faces.size()), l.faces.data());
        db.SetColor(testing::FaceColour(l.rgb[0] / 255.0, l.rgb[1] / 255.0, l.rgb[2] / 255.0));
        db.SetVisibility("off, faces = on");
        db.CloseSegment();
    }
    Target target(kSide, kSide);
    db.UpdateDisplay(db.FindSegment("/view"), target);

    // Brute force: target rows run down from the top, so y becomes kSide - y; counter-
    // clockwise in the picture (front) is clockwise in rows.
    // The nearest layer covering each pixel: layer 0 (z = -1) is nearest the eye at z = 0.
    const int kNone = static_cast<int>(layers.size());
    std::vector<int> nearest(kSide * kSide, kNone);
    int onePixel = 0;
    for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
        const Layer& layer = layers[l];
        for (size_t f = 0; f < layer.faces.size(); f += 4) {
            int64_t x[3], y[3];
            for (int k = 0; k < 3; ++k) {
                const float* p = &layer.points[3 * layer.faces[f + 1 + k]];
                x[k] = static_cast<int64_t>(std::llround(p[0] * 256.0));
                y[k] = static_cast<int64_t>(std::llround((kSide - p[1]) * 256.0));
            }
            const int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
            if (GetParam().cull && area >= 0)
                continue;
            const Centres c = CoveredCentres(x, y);
            onePixel += c.count == 1;
            if (c.count == 0)
                continue;
            const int64_t x0 = std::max<int64_t>(0, std::min({x[0], x[1], x[2]}) >> 8);
            const int64_t x1 = std::min<int64_t>(kSide - 1, std::max({x[0], x[1], x[2]}) >> 8);
            const int64_t y0 = std::max<int64_t>(0, std::min({y[0], y[1], y[2]}) >> 8);
            const int64_t y1 = std::min<int64_t>(kSide - 1, std::max({y[0], y[1], y[2]}) >> 8);
            for (int64_t row = y0; row <= y1; ++row) {
                for (int64_t col = x0; col <= x1; ++col) {
                    if (Covers(x, y, col * 256 + 128, row * 256 + 128))
                        nearest[row * kSide + col] = std::min(nearest[row * kSide + col], l);
                }
            }
        }
    }
    int wrong = 0, background = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
        const int best = nearest[i];
        const Rgba8 got = UnpackRgba(target.Pixels()[i]);
        Rgba8 want{255, 255, 255, 255};
        if (best != kNone) {
            const auto& rgb = layers[best].rgb;
            want = {static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                    static_cast<uint8_t>(rgb[2]), 255};
        } else {
            ++background;
        }
        wrong += !(got == want);
    }
    EXPECT_EQ(wrong, 0);
    // The picture is neither empty nor full, and many triangles cover a single centre.
    EXPECT_GT(background, 500);
    EXPECT_LT(background, kSide * kSide - 500);
    EXPECT_GT(onePixel, 1000);
}

INSTANTIATE_TEST_SUITE_P(Scene, TinyTriangles,
                         ::testing::Values(TinyCase{false, 1}, TinyCase{true, 1},
                                           TinyCase{true, 3}),
                         [](const auto& info) {
                             return std::string(info.param.cull ? "Culled" : "Unculled") + "On" +
                                    std::to_string(info.param.threads) + "Threads";
                         });

}  // namespace
}  // namespace navora::platform::scene
