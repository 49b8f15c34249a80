// Segments that ask for smooth edges: their faces and lines are drawn anti-aliased. Black on
// the white background, a pixel's coverage reads as 1 - red / 255.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/Database.h"
#include "tests/scene/SceneTestSupport.h"

namespace navora::platform::scene {
namespace {

using testing::Open2D;

double Coverage(const Target& t, int x, int y) {
    return 1.0 - t.AtView(x, y).r / 255.0;
}

// The outline of the rectangle (8, 20) .. (56, 40) in black, smooth, weight 1.
Target Outline(bool dotted) {
    Database db;
    Open2D(db, 64, 64);
    db.SetSmoothEdges(true);
    db.OpenSegment("");
    const float p[12] = {8, 20, 0, 56, 20, 0, 56, 40, 0, 8, 40, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    db.InsertShell(4, p, 5, faces);
    db.SetVisibility("faces = off");
    db.SetColor("edge = ((R = 0 G = 0 B = 0), transmission = (R = 0 G = 0 B = 0))");
    if (dotted)
        db.SetEdgePattern("....");
    db.SetVisibility("edge = nonculled");
    db.SetEdgeWeight(1);
    db.CloseSegment();
    Target t(64, 64);
    db.UpdateDisplay(db.FindSegment("/view"), t);
    return t;
}

// The coverage of column x summed over the rows y0 .. y1 - 1.
double ColumnSumAt(const Target& t, int x, int y0, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y) sum += Coverage(t, x, y);
    return sum;
}

// The same over the rows around the bottom edge (y = 20).
double ColumnSum(const Target& t, int x) { return ColumnSumAt(t, x, 16, 24); }

TEST(SmoothEdges, SolidLinesAreAPixelAndAQuarterWideWithoutGaps) {
    const Target t = Outline(false);
    // The line centred on the pixel boundary y = 20, 1.25 wide: every column holds 1.25.
    for (int x = 12; x < 52; ++x) EXPECT_NEAR(ColumnSum(t, x), 1.25, 0.03) << "column " << x;
    // Split evenly over the two rows the boundary lies between (0.625 each; 0.625 / 2 of the
    // width reaches past them on neither side).
    EXPECT_NEAR(Coverage(t, 30, 19), 0.625, 0.01);
    EXPECT_NEAR(Coverage(t, 30, 20), 0.625, 0.01);
}

TEST(SmoothEdges, DottedLinesAreEvenDashes) {
    const Target t = Outline(true);
    // Along the bottom edge (x 8 .. 56): runs of dash columns (more than half the line's
    // coverage) are equal to within a column, as are the gaps, and there are both.
    std::vector<int> dashes, gaps;
    int run = 0;
    bool inDash = false;
    for (int x = 9; x < 55; ++x) {
        const double s = ColumnSum(t, x);
        const bool dash = s > 0.625;
        if (dash != inDash && run > 0) {
            (inDash ? dashes : gaps).push_back(run);
            run = 0;
        }
        inDash = dash;
        ++run;
    }
    ASSERT_GE(dashes.size(), 5u);
    ASSERT_GE(gaps.size(), 5u);
    for (int d : dashes) EXPECT_NEAR(d, 2, 1);
    for (size_t i = 1; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], 2, 1);
    // Both ends of the edge start a dash: the corner columns are inked.
    EXPECT_GT(ColumnSum(t, 8), 0.5);
    EXPECT_GT(ColumnSum(t, 55), 0.5);
}

// Smooth black edges of the given shell, weight 1.
Target Edges(const float* points, int pointCount, const int* faces, int faceListLength) {
    Database db;
    Open2D(db, 64, 64);
    db.SetSmoothEdges(true);
    db.OpenSegment("");
    db.InsertShell(pointCount, points, faceListLength, faces);
    db.SetVisibility("faces = off");
    db.SetColor("edge = ((R = 0 G = 0 B = 0), transmission = (R = 0 G = 0 B = 0))");
    db.SetVisibility("edge = nonculled");
    db.SetEdgeWeight(1);
    db.CloseSegment();
    Target t(64, 64);
    db.UpdateDisplay(db.FindSegment("/view"), t);
    return t;
}

// The coverage of row y summed over the columns x0 .. x1 - 1.
double RowSum(const Target& t, int y, int x0, int x1) {
    double sum = 0.0;
    for (int x = x0; x < x1; ++x) sum += Coverage(t, x, y);
    return sum;
}

// Drawn twice, a smooth edge would blend over itself (1 - 0.375^2 = 0.86 in each of its two
// columns instead of 0.625): the edge two quads share, and a quad folded onto a line, are
// drawn once, as wide as an edge of one face.
TEST(SmoothEdges, AnEdgeIsDrawnOnceWhereTwoFacesShareIt) {
    const float p[18] = {8, 20, 0, 32, 20, 0, 32, 40, 0, 8, 40, 0, 56, 20, 0, 56, 40, 0};
    const int faces[10] = {4, 0, 1, 2, 3, 4, 1, 4, 5, 2};
    const Target t = Edges(p, 6, faces, 10);
    for (int y = 24; y < 36; ++y) {
        EXPECT_NEAR(RowSum(t, y, 4, 12), 1.25, 0.03) << "the outer edge, row " << y;
        EXPECT_NEAR(RowSum(t, y, 28, 36), 1.25, 0.03) << "the shared edge, row " << y;
    }
    const float line[12] = {10, 30, 0, 54, 30, 0, 54, 30, 0, 10, 30, 0};
    const int folded[5] = {4, 0, 1, 2, 3};
    const Target f = Edges(line, 4, folded, 5);
    for (int x = 14; x < 50; ++x) EXPECT_NEAR(ColumnSumAt(f, x, 26, 34), 1.25, 0.03) << "column " << x;
}

// A triangle given as a quad that repeats its last point is drawn as the triangle: its
// coverage sums to its area, (40 x 40) / 2 = 800 pixels, with smooth slanted sides.
TEST(SmoothEdges, ATriangleGivenAsAQuadCoversItsArea) {
    Database db;
    Open2D(db, 64, 64);
    db.SetSmoothEdges(true);
    db.OpenSegment("");
    const float p[12] = {10, 10, 0, 50, 10, 0, 50, 50, 0, 50, 50, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    db.InsertShell(4, p, 5, faces);
    db.SetColor(testing::FaceColour(0, 0, 0));
    db.SetVisibility("off, faces = on");
    db.CloseSegment();
    Target t(64, 64);
    db.UpdateDisplay(db.FindSegment("/view"), t);
    double sum = 0.0;
    int partial = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const double c = Coverage(t, x, y);
            sum += c;
            partial += c > 0.1 && c < 0.9 ? 1 : 0;
        }
    }
    EXPECT_NEAR(sum, 800.0, 2.0);
    EXPECT_GT(partial, 30);  // along the diagonal
}

TEST(SmoothEdges, FacesShareEdgesWithoutSeamsAndSmoothTheirOutline) {
    Database db;
    Open2D(db, 64, 64);
    db.SetSmoothEdges(true);
    db.OpenSegment("");
    // Two quads of one shell meeting along the slanted edge (30.3, 10) - (35.7, 50); the
    // outline's left side runs along x = 10.5.
    const float p[18] = {10.5f, 10, 0, 30.3f, 10, 0, 35.7f, 50, 0,
                         10.5f, 50, 0, 54,    10, 0, 54,    50, 0};
    const int faces[10] = {4, 0, 1, 2, 3, 4, 1, 4, 5, 2};
    db.InsertShell(6, p, 10, faces);
    db.SetColor(testing::FaceColour(0, 0, 0));
    db.SetVisibility("off, faces = on");
    db.CloseSegment();
    Target t(64, 64);
    db.UpdateDisplay(db.FindSegment("/view"), t);
    for (int y = 12; y < 48; ++y) {
        for (int x = 26; x < 40; ++x) ASSERT_NEAR(Coverage(t, x, y), 1.0, 0.005) << x << ", " << y;
        EXPECT_NEAR(Coverage(t, 10, y), 0.5, 0.01) << "the outline at row " << y;
    }
}

// Pieces of one solid, each its own shell and colour (as the cube's patches are), over the
// white background: two dark quads meeting along the slanted edge (30.3, 10) - (35.7, 50),
// the left one's outside edge at x = 10.4,
// and behind the left one (farther from the eye) a red quad exactly as large, as a wall
// hidden inside a solid would lie. Drawn smooth edge by edge, what lies beneath shows through
// the shared edge (a pixel there lighter than both quads) and the hidden red quad along the
// outline; drawn as a sampled layer, neither shows.
struct PiecesCase {
    const char* name;
    int samples;    // SetSupersampling of the pieces' segment
    bool smooth;    // SetSmoothEdges of the pieces' segment
    bool showsThrough;
};

class SmoothPieces : public ::testing::TestWithParam<PiecesCase> {
protected:
    static constexpr int kLeftGrey = 50, kRightGrey = 100;  // of 255

    Target Draw() {
        Database db;
        Open2D(db, 64, 64);
        db.OpenSegment("pieces");
        db.SetSmoothEdges(GetParam().smooth);
        db.SetSupersampling(GetParam().samples);
        Piece(db, {10.4f, 10, 30.3f, 10, 35.7f, 50, 10.4f, 50}, -3.0f, 1.0, 0.0, 0.0);  // hidden
        Piece(db, {10.4f, 10, 30.3f, 10, 35.7f, 50, 10.4f, 50}, -2.0f, kLeftGrey / 255.0, kLeftGrey / 255.0,
              kLeftGrey / 255.0);
        Piece(db, {30.3f, 10, 54, 10, 54, 50, 35.7f, 50}, -2.0f, kRightGrey / 255.0, kRightGrey / 255.0,
              kRightGrey / 255.0);
        db.CloseSegment();
        db.CloseSegment();
        Target t(64, 64);
        db.UpdateDisplay(db.FindSegment("/view"), t);
        return t;
    }

private:
    static void Piece(Database& db, const std::array<float, 8>& xy, float z, double r, double g, double b) {
        db.OpenSegment("");
        const float p[12] = {xy[0], xy[1], z, xy[2], xy[3], z, xy[4], xy[5], z, xy[6], xy[7], z};
        const int faces[5] = {4, 0, 1, 2, 3};
        db.InsertShell(4, p, 5, faces);
        db.SetColor(testing::FaceColour(r, g, b));
        db.SetVisibility("off, faces = on");
        db.CloseSegment();
    }
};

TEST_P(SmoothPieces, NothingBeneathShowsAtSeamsOrOutline) {
    const Target t = Draw();
    int seam = 0, hidden = 0;
    for (int y = 12; y < 48; ++y) {
        // The shared edge crosses x = 30.3 + 5.4 (y - 10) / 40 on row y.
        for (int x = 28; x < 38; ++x) {
            const Rgba8 c = t.AtView(x, y);
            seam += c.r > kRightGrey + 3 ? 1 : 0;
        }
        // The outline's left side: the front quad's grey over the white, never red.
        for (int x = 9; x < 13; ++x) {
            const Rgba8 c = t.AtView(x, y);
            hidden += c.r > c.g + 3 ? 1 : 0;
        }
    }
    if (GetParam().showsThrough) {
        EXPECT_GT(seam, 20);
        EXPECT_GT(hidden, 20);
    } else {
        EXPECT_EQ(seam, 0);
        EXPECT_EQ(hidden, 0);
    }
    // Smooth all the same: the outline's side x = 10.4 leaves 0.6 of column 10 covered by
    // the left grey over the white.
    for (int y = 12; y < 48 && !GetParam().showsThrough; ++y)
        EXPECT_NEAR(t.AtView(10, y).g, 255 - 0.6 * (255 - kLeftGrey), 2.0) << "row " << y;
}

constexpr PiecesCase kPiecesCases[] = {
    {"SmoothEdgeByEdge", 1, true, true},
    {"SampledLayer", 5, false, false},
    {"SampledLayerOfSmoothFaces", 5, true, false},
};
INSTANTIATE_TEST_SUITE_P(SmoothEdges, SmoothPieces, ::testing::ValuesIn(kPiecesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fraction of pixel (x, y) (view pixels, origin bottom left) on the left of the line
// through a and b taken upward, on a 64 x 64 grid of points: within 2 / 64 of the exact area.
double LeftOfLine(int x, int y, double ax, double ay, double bx, double by) {
    int in = 0;
    for (int j = 0; j < 64; ++j) {
        for (int i = 0; i < 64; ++i) {
            const double px = x + (i + 0.5) / 64.0, py = y + (j + 0.5) / 64.0;
            in += (bx - ax) * (py - ay) - (by - ay) * (px - ax) > 0.0 ? 1 : 0;
        }
    }
    return in / 4096.0;
}

struct SampledEdgeCase {
    const char* name;
    int samples;
};

class SampledEdge : public ::testing::TestWithParam<SampledEdgeCase> {};

// A black quad of a sampled layer whose right side runs slanted from (40.2, 6) to (47.9, 58):
// the pixels that side crosses hold their covered area. n x n samples a pixel (n odd) count a
// sample row's share within half a sample of the truth, 1 / (2 n) of the pixel; the grid
// reference adds 2 / 64 and the bytes 1 / 255.
TEST_P(SampledEdge, SlantedSideMatchesTheCoveredArea) {
    const int n = GetParam().samples;
    Database db;
    Open2D(db, 64, 64);
    db.SetSupersampling(n);
    db.OpenSegment("");
    const float p[12] = {8, 6, 0, 40.2f, 6, 0, 47.9f, 58, 0, 8, 58, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    db.InsertShell(4, p, 5, faces);
    db.SetColor(testing::FaceColour(0, 0, 0));
    db.SetVisibility("off, faces = on");
    db.CloseSegment();
    db.CloseSegment();
    Target t(64, 64);
    db.UpdateDisplay(db.FindSegment("/view"), t);
    const double tolerance = 1.0 / (2 * n) + 2.0 / 64 + 1.0 / 255;
    int partial = 0;
    for (int y = 8; y < 56; ++y) {
        double row = 0.0, want = 0.0;
        for (int x = 36; x < 52; ++x) {
            // The inside lies left of the side taken upward.
            const double exact = LeftOfLine(x, y, 40.2, 6, 47.9, 58);
            EXPECT_NEAR(Coverage(t, x, y), exact, tolerance) << x << ", " << y;
            row += Coverage(t, x, y);
            want += exact;
            partial += exact > 0.05 && exact < 0.95 ? 1 : 0;
        }
        // Along a row the errors of its pixels do not add up: each of the n sample rows
        // (1 / n high) is off by half a sample (1 / n wide) at most, 1 / (2 n) in all; the
        // grid reference and the bytes err only in the two pixels at most the side crosses.
        EXPECT_NEAR(row, want, 0.5 / n + 2 * (2.0 / 64 + 1.0 / 255)) << "row " << y;
    }
    EXPECT_GT(partial, 40);
}

constexpr SampledEdgeCase kSampledEdgeCases[] = {{"Three", 3}, {"Five", 5}, {"Seven", 7}};
INSTANTIATE_TEST_SUITE_P(SmoothEdges, SampledEdge, ::testing::ValuesIn(kSampledEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A sampled layer's window fill is part of what the layer covers: along a black quad's
// slanted side inside the window, nothing of the blue drawn before the layer shows.
TEST(SmoothEdges, SampledLayerWindowFillCountsAsCovered) {
    Database db;
    Open2D(db, 64, 64);
    testing::Quad(db, 0, 0, 64, 64, 0, testing::FaceColour(0, 0, 1));
    db.OpenSegment("window");
    db.SetSupersampling(5);
    db.SetWindow(-1, 1, -1, 1);  // the whole view, filled with the background
    db.SetCamera(testing::V(32, 32, 0), testing::V(32, 32, -1), testing::V(0, 1, 0), 64, 64,
                 "orthographic");
    db.OpenSegment("");
    const float p[12] = {8, 6, 0, 40.2f, 6, 0, 47.9f, 58, 0, 8, 58, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    db.InsertShell(4, p, 5, faces);
    db.SetColor(testing::FaceColour(0, 0, 0));
    db.SetVisibility("off, faces = on");
    db.CloseSegment();
    db.CloseSegment();
    db.CloseSegment();
    Target t(64, 64);
    db.UpdateDisplay(db.FindSegment("/view"), t);
    for (int y = 8; y < 56; ++y) {
        for (int x = 36; x < 52; ++x) {
            const Rgba8 c = t.AtView(x, y);
            EXPECT_EQ(c.r, c.b) << x << ", " << y;  // black or white, no blue
        }
    }
}

}  // namespace
}  // namespace navora::platform::scene
