// NavoraFindCubeRegion against the search it replaces: every other pixel of the cube's square
// (with the compass margin) put to the cube through its cursor, one hover update each, the hit
// nearest the hits' mean. The exported search asks only the pixels over the index's own quads
// and leaves the cursor alone; for every index, in views where the face arrows come and go with
// the pointer and with the compass shown or hidden, it must find the same pixel or none.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/FacetorWidget.h"
#include "engine/NavoraInstance.h"
#include "navora/NavoraCube.h"
#include "support/RealEngine.h"

namespace Navora {
namespace {

using testing::RealEngine;

// The search as the mouse would make it, pixel by pixel.
std::optional<std::pair<int, int>> SearchByHover(Facetor& cube, int index) {
    const Rect2 vp = cube.GetCubeViewport();
    const double margin = index >= kNavoraCubeRegionCount ? vp.Width() * 0.25 : 0.0;
    const double lastRow = cube.GetViewHeight() - 1;
    const int x0 = static_cast<int>(std::floor(vp.Left() - margin));
    const int x1 = static_cast<int>(std::ceil(vp.Right() + margin));
    const int y0 = static_cast<int>(std::floor(lastRow - (vp.Top() + margin)));
    const int y1 = static_cast<int>(std::ceil(lastRow - (vp.Bottom() - margin)));
    const int keptX = cube.GetCursorX(), keptY = cube.GetCursorY();
    std::vector<std::pair<int, int>> hits;
    for (int row = y0; row <= y1; row += 2) {
        for (int column = x0; column <= x1; column += 2) {
            cube.SetCursorPosition(column, row);
            if (cube.GetHoveredIndex() == index) hits.emplace_back(column, row);
        }
    }
    cube.SetCursorPosition(keptX, keptY);
    if (hits.empty()) return std::nullopt;
    double mx = 0.0, my = 0.0;
    for (const auto& [hx, hy] : hits) mx += hx, my += hy;
    mx /= static_cast<double>(hits.size());
    my /= static_cast<double>(hits.size());
    double best = 1e300;
    std::pair<int, int> found;
    for (const auto& hit : hits) {
        const double d = (hit.first - mx) * (hit.first - mx) + (hit.second - my) * (hit.second - my);
        if (d < best) best = d, found = hit;
    }
    return found;
}

struct SearchView {
    const char* name;
    float eye[3];
    bool compass;
    int corner;
};

void PrintTo(const SearchView& v, std::ostream* out) { *out << v.name; }

class CubeRegionSearch : public ::testing::TestWithParam<SearchView> {};

TEST_P(CubeRegionSearch, FindsWhatTheHoverFindsAndKeepsTheCursor) {
    const SearchView& view = GetParam();
    RealEngine rig;
    FacetorParams params;
    rig.engine.GetFacetorParams(params);
    params.compassShown = view.compass;
    params.corner = view.corner;
    rig.engine.SetFacetorParams(params);
    rig.view.camera.setPosition(view.eye[0], view.eye[1], view.eye[2]);
    rig.view.camera.setTarget(0.0f, 0.0f, 0.0f);
    rig.engine.OnMouseMove(200, 150);
    rig.RunFrames(0.3);
    Facetor& cube = rig.engine.GetFacetorWidget()->Cube();
    const int keptX = cube.GetCursorX(), keptY = cube.GetCursorY(), keptHover = cube.GetHoveredIndex();
    int found = 0;
    for (int index = 0; index < kNavoraCubeIndexCount; ++index) {
        int x = -7, y = -7;
        const bool given = NavoraFindCubeRegion(&rig.engine, index, &x, &y);
        EXPECT_EQ(cube.GetCursorX(), keptX) << index;
        EXPECT_EQ(cube.GetCursorY(), keptY) << index;
        EXPECT_EQ(cube.GetHoveredIndex(), keptHover) << index;
        const auto expected = SearchByHover(cube, index);
        ASSERT_EQ(given, expected.has_value()) << "index " << index;
        if (!given) continue;
        ++found;
        EXPECT_EQ(std::make_pair(x, y), *expected) << "index " << index;
    }
    // The view shows some regions (a face view three faces' worth at least, the compass its parts).
    EXPECT_GE(found, view.compass ? 5 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CubeRegionSearch,
    ::testing::Values(SearchView{"FrontFace", {0.0f, 0.0f, 5.0f}, false, 0},
                      SearchView{"FrontFaceCompass", {0.0f, 0.0f, 5.0f}, true, 0},
                      SearchView{"Oblique", {3.0f, 4.0f, 5.0f}, false, 0},
                      SearchView{"ObliqueCompassBottomLeft", {3.0f, 4.0f, 5.0f}, true, 2},
                      SearchView{"FromBelowCompass", {1.0f, -4.0f, 2.0f}, true, 1},
                      SearchView{"SideFaceTopLeft", {5.0f, 0.0f, 0.0f}, true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Navora
