// Coverage of single triangles drawn by the rasteriser, against a pixel-by-pixel reference:
// a pixel is covered when its centre lies inside the snapped triangle, with the top-left
// rule for centres on an edge. Small triangles (under 64 pixels across) and large ones take
// different span paths, flat opaque ones with plain-float depth keys are drawn in vector
// lanes (SSE2 or AVX2); all must match the reference, on one thread and on several.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/Rasteriser.h"
#include "platform/scene/WorkerPool.h"

namespace navora::platform::scene {
namespace {

constexpr int kSide = 160;
const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};

struct Tri {
    std::string name;
    float x[3], y[3];
};

// The reference: every centre tested on its own with 64-bit edge functions.
std::vector<bool> ReferenceCoverage(const Tri& t) {
    int64_t fx[3], fy[3];
    for (int i = 0; i < 3; ++i) {
        fx[i] = Rasteriser::Snap(t.x[i]);
        fy[i] = Rasteriser::Snap(t.y[i]);
    }
    const int64_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fx[2] - fx[0]) * (fy[1] - fy[0]);
    std::vector<bool> covered(kSide * kSide, false);
    if (area == 0)
        return covered;
    if (area < 0) {
        std::swap(fx[1], fx[2]);
        std::swap(fy[1], fy[2]);
    }
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) {
            const int64_t px = col * 256 + 128, py = row * 256 + 128;
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                const int j = (i + 1) % 3;
                const int64_t dx = fx[j] - fx[i], dy = fy[j] - fy[i];
                const int64_t e = dx * (py - fy[i]) - dy * (px - fx[i]);
                const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
                inside = e > 0 || (e == 0 && topLeft);
            }
            covered[row * kSide + col] = inside;
        }
    }
    return covered;
}

// depth: below 0.5 the flat opaque spans are drawn in vector lanes, at 0.5 and above by the
// scalar spans (their keys are not plain floats).
std::vector<bool> Drawn(const Tri& t, int threads, double depth = 0.5,
                        LaneWidth lanes = LaneWidth::kWidest) {
    Target target(kSide, kSide);
    Rasteriser r;
    r.SetLaneWidth(lanes);
    r.Begin(&target);
    RasterState st;
    st.clipX1 = kSide, st.clipY1 = kSide;
    const uint32_t state = r.AddState(st);
    RasterVertex v[3];
    for (int i = 0; i < 3; ++i) {
        v[i].x = t.x[i], v[i].y = t.y[i];
        v[i].depth = depth;
    }
    r.AddTriangle(state, v[0], v[1], v[2], kRed);
    // The same triangle again (same depth, same colour, same coverage): enough primitives
    // for the frame to be shared between several threads.
    for (int k = 0; k < 300; ++k) r.AddTriangle(state, v[0], v[1], v[2], kRed);
    WorkerPool pool(threads);
    r.Finish(pool);
    std::vector<bool> covered(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i) covered[i] = target.Pixels()[i] == PackRgba({255, 0, 0, 255});
    return covered;
}

int Count(const std::vector<bool>& v) {
    int n = 0;
    for (bool b : v) n += b;
    return n;
}

std::vector<Tri> Cases() {
    std::vector<Tri> cases = {
        // Vertices on pixel centres: the top-left rule decides the shared edges.
        {"right angle on centres", {10.5f, 30.5f, 10.5f}, {10.5f, 10.5f, 30.5f}},
        {"clockwise twin", {10.5f, 10.5f, 30.5f}, {10.5f, 30.5f, 10.5f}},
        {"horizontal top edge", {5.5f, 60.5f, 20.0f}, {40.5f, 40.5f, 70.0f}},
        {"63 pixels across", {2.25f, 65.0f, 30.0f}, {3.0f, 20.0f, 66.0f}},
        {"64 pixels across", {2.0f, 66.0f, 30.0f}, {3.0f, 20.0f, 67.0f}},
        {"large", {1.0f, 150.0f, 70.0f}, {2.0f, 40.0f, 155.0f}},
        {"sliver", {3.1f, 140.7f, 141.3f}, {50.2f, 51.0f, 52.1f}},
        {"tall sliver", {70.2f, 71.1f, 72.7f}, {1.3f, 150.9f, 3.0f}},
        {"sub-pixel", {40.1f, 40.9f, 40.3f}, {40.2f, 40.4f, 40.95f}},
        {"partly outside", {-30.0f, 40.0f, 10.0f}, {-20.0f, 15.0f, 50.0f}},
    };
    // Random triangles of every size from sub-pixel to larger than the target (fixed seed).
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-10.0f, kSide + 10.0f), unit(-1.0f, 1.0f);
    for (int k = 0; k < 120; ++k) {
        const float size = k < 40 ? 1.5f : (k < 80 ? 20.0f : 90.0f);
        Tri t{"random " + std::to_string(k), {}, {}};
        const float cx = pos(rng), cy = pos(rng);
        for (int i = 0; i < 3; ++i) {
            t.x[i] = cx + size * unit(rng);
            t.y[i] = cy + size * unit(rng);
        }
        cases.push_back(t);
    }
    return cases;
}

TEST(RasterCoverage, EveryTriangleCoversExactlyTheCentresInsideIt) {
    for (const Tri& t : Cases()) {
        const std::vector<bool> expected = ReferenceCoverage(t);
        for (int threads : {1, 3}) {
            for (const double depth : {0.5, 0.25}) {
                for (const LaneWidth lanes : {LaneWidth::kWidest, LaneWidth::kBaseline}) {
                    const std::vector<bool> drawn = Drawn(t, threads, depth, lanes);
                    int wrong = 0;
                    for (int i = 0; i < kSide * kSide; ++i) wrong += drawn[i] != expected[i];
                    EXPECT_EQ(wrong, 0)
                        << t.name << " on " << threads << " thread(s), depth " << depth
                        << (lanes == LaneWidth::kBaseline ? ", SSE2" : ", widest")
                        << " lanes, reference covers " << Count(expected);
                }
            }
        }
    }
}

// The pre-test answers "misses" only when the reference covers nothing, and exactly so for
// triangles under two pixels across (a box of at most four centres).
TEST(RasterCoverage, MissesEveryCentreAgreesWithTheReference) {
    int misses = 0, exact = 0;
    for (const Tri& t : Cases()) {
        int32_t fx[3], fy[3];
        for (int i = 0; i < 3; ++i) {
            fx[i] = Rasteriser::Snap(t.x[i]);
            fy[i] = Rasteriser::Snap(t.y[i]);
        }
        const bool reportedMiss = Rasteriser::MissesEveryCentre(fx, fy);
        const bool noneCovered = Count(ReferenceCoverage(t)) == 0;
        misses += reportedMiss;
        const int32_t w = std::max({fx[0], fx[1], fx[2]}) - std::min({fx[0], fx[1], fx[2]});
        const int32_t h = std::max({fy[0], fy[1], fy[2]}) - std::min({fy[0], fy[1], fy[2]});
        if (w < 512 && h < 512) {
            ++exact;
            EXPECT_EQ(reportedMiss, noneCovered) << t.name;
        } else if (reportedMiss) {
            EXPECT_TRUE(noneCovered) << t.name;
        }
    }
    // The table holds triangles between centres and small ones of both kinds.
    EXPECT_GT(misses, 0);
    EXPECT_GT(exact, 10);
}

}  // namespace
}  // namespace navora::platform::scene

namespace navora::platform::scene {
namespace {

// Overlapping triangles at random depths (all below 0.5, so their flat opaque spans go to the
// vector lanes), drawn in one frame: SSE2 and AVX2 lanes give the same colours and depth keys,
// and where two of them overlap with clearly different depths the nearer one shows,
// whichever came first.
TEST(RasterLanes, DepthTestedSpansAgreeBetweenLaneWidthsAndKeepTheNearest) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-8.0f, kSide + 8.0f), unit(-1.0f, 1.0f);
    std::uniform_real_distribution<double> depth(0.05, 0.45);
    struct Drawn {
        std::vector<uint32_t> colour;
        std::vector<float> depth;
    };
    auto draw = [&](LaneWidth lanes, unsigned seed) {
        rng.seed(seed);
        Target target(kSide, kSide);
        Rasteriser r;
        r.SetLaneWidth(lanes);
        r.Begin(&target);
        RasterState st;
        st.clipX1 = kSide, st.clipY1 = kSide;
        const uint32_t state = r.AddState(st);
        for (int k = 0; k < 400; ++k) {
            const float size = k % 3 == 0 ? 40.0f : 6.0f;
            const float cx = pos(rng), cy = pos(rng);
            RasterVertex v[3];
            for (auto& p : v) {
                p.x = cx + size * unit(rng), p.y = cy + size * unit(rng);
                p.depth = depth(rng);
            }
            const float colour[4] = {float(k % 7) / 6.0f, float(k % 5) / 4.0f, 0.5f, 1.0f};
            r.AddTriangle(state, v[0], v[1], v[2], colour);
        }
        WorkerPool pool(1);
        r.Finish(pool);
        return Drawn{std::vector<uint32_t>(target.Pixels(), target.Pixels() + kSide * kSide),
                     std::vector<float>(target.Depth(), target.Depth() + kSide * kSide)};
    };
    const Drawn wide = draw(LaneWidth::kWidest, 3), baseline = draw(LaneWidth::kBaseline, 3);
    EXPECT_EQ(wide.colour, baseline.colour);
    EXPECT_EQ(wide.depth, baseline.depth);

    // Two constant-depth squares (two triangles each), the far one drawn last.
    for (const LaneWidth lanes : {LaneWidth::kWidest, LaneWidth::kBaseline}) {
        Target target(kSide, kSide);
        Rasteriser r;
        r.SetLaneWidth(lanes);
        r.Begin(&target);
        RasterState st;
        st.clipX1 = kSide, st.clipY1 = kSide;
        const uint32_t state = r.AddState(st);
        const float nearColour[4] = {0, 1, 0, 1}, farColour[4] = {0, 0, 1, 1};
        auto square = [&](float x0, float y0, float x1, float y1, double z, const float* c) {
            RasterVertex a, b, d, e;
            a.x = x0, a.y = y0, b.x = x1, b.y = y0, d.x = x1, d.y = y1, e.x = x0, e.y = y1;
            a.depth = b.depth = d.depth = e.depth = z;
            r.AddTriangle(state, a, b, d, c);
            r.AddTriangle(state, a, d, e, c);
        };
        square(10, 10, 50, 50, 0.3, nearColour);
        square(30, 30, 70, 70, 0.2, farColour);
        WorkerPool pool(1);
        r.Finish(pool);
        int nearShown = 0, farShown = 0;
        for (int row = 30; row < 50; ++row) {
            for (int col = 30; col < 50; ++col) {
                const uint32_t p = target.Pixels()[row * kSide + col];
                nearShown += p == PackRgba({0, 255, 0, 255});
                farShown += p == PackRgba({0, 0, 255, 255});
            }
        }
        EXPECT_EQ(nearShown, 20 * 20);
        EXPECT_EQ(farShown, 0);
    }
}

}  // namespace
}  // namespace navora::platform::scene
