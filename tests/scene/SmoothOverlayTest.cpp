// Segments that ask for smooth edges: their faces and lines are drawn anti-aliased. Black on
// the white background, a pixel's coverage reads as 1 - red / 255.
#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
}  // namespace navora::platform::scene
