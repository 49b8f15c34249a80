// The cube's own region hit test against the renderer's pick of the same quads (the way the
// cube hit-tested before it had its own): for every pointer position of a dense grid over the
// cube's viewport and a margin around it, at several sizes, corners and views, with and
// without the compass, both must name the same region, letter or ring direction and the same
// face arrow.
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "cube/Facetor.h"
#include "support/FakeCameraOperations.h"
#include "support/RecordingRenderer.h"

namespace Navora::testing {
namespace {

class PickCube : public Facetor {
public:
    using Facetor::RegionHitTest;
    using Facetor::RegionHitTestThroughRenderer;
    void PlaceCursor(int x, int y) {
        cursorX = x;
        cursorY = y;
    }
    std::array<bool, kFacetorFaceCount> Arrows() const { return faceArrowHovered; }
};

struct PickCase {
    std::string name;
    int sizeMode;
    int corner;
    bool compass;
    Vector3 towardEye;  // the host eye lies this way from the target
    Vector3 up;
    bool facesOnly = false;
    bool tiltedCompass = false;  // default axes other than the model axes
    double northAngle = 0.0;
};

std::ostream& operator<<(std::ostream& os, const PickCase& c) { return os << c.name; }

// A cube in a 900 x 700 view set up for a case.
struct Rig {
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 700;

    explicit Rig(const PickCase& c) {
        FacetorParameters& p = cube.GetParameters();
        p.sizeMode = c.sizeMode;
        p.corner = c.corner;
        p.compassShown = c.compass;
        p.facesOnly = c.facesOnly;
        p.northAngle = static_cast<float>(c.northAngle);
        if (c.tiltedCompass) {
            camera.GetParameters().useModelAxes = false;
            camera.GetParameters().defaultUpAxis = Normalized(Vector3{0.2, 1.0, 0.1});
            camera.GetParameters().defaultFrontAxis = Normalized(Vector3{1.0, -0.2, 0.0});
        }
        cube.SetCameraOperations(&camera)->SetRenderer(&renderer);
        cube.LoadResources();
        cube.SetViewSize(kWidth, kHeight);
        camera.hostCamera.eye = Normalized(c.towardEye) * 10.0;
        camera.hostCamera.target = {0.0, 0.0, 0.0};
        camera.hostCamera.up = c.up;
    }

    // Compares both hit tests over (n + 1) x (n + 1) pointer positions covering the viewport and
    // a quarter of it beyond each side; adds what was hit to `seen`. Returns the positions
    // compared and counts the hits.
    int CompareGrid(std::set<int>& seen, int& hits, int n = 90) {
        const Rect2 vp = cube.GetCubeViewport();
        const double reach = vp.halfSize.x * 1.25;
        const double step = 2.0 * reach / n;
        int compared = 0;
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i) {
                const int x = static_cast<int>(std::lround(vp.center.x - reach + i * step));
                const int y = static_cast<int>(std::lround(vp.center.y - reach + j * step));
                // The cursor as the view manager passes it (y from the top).
                cube.PlaceCursor(x, kHeight - y - 1);
                cube.UpdateHover(false);
                cube.RegionHitTest();
                const int own = cube.GetHoveredIndex();
                const auto ownArrows = cube.Arrows();
                cube.RegionHitTestThroughRenderer();
                EXPECT_EQ(own, cube.GetHoveredIndex()) << "pointer " << x << ", " << y;
                EXPECT_EQ(ownArrows, cube.Arrows()) << "pointer " << x << ", " << y;
                if (own != cube.GetHoveredIndex() || ownArrows != cube.Arrows()) return compared;
                ++compared;
                if (own >= 0) {
                    ++hits;
                    seen.insert(own);
                }
                for (bool a : ownArrows) arrowHits += a ? 1 : 0;
            }
        }
        return compared;
    }

    RecordingRenderer renderer;
    PickCube cube;
    FakeCameraOperations camera;
    int arrowHits = 0;  // grid positions on a face arrow
};

class FacetorPickAgreement : public ::testing::TestWithParam<PickCase> {};

TEST_P(FacetorPickAgreement, OwnHitTestNamesWhatTheRendererPicks) {
    Rig rig(GetParam());
    std::set<int> seen;
    int hits = 0;
    const int compared = rig.CompareGrid(seen, hits);
    EXPECT_EQ(compared, 91 * 91);
    EXPECT_GT(hits, compared / 20);  // the grid does cross the cube
}

const Vector3 kUp{0.0, 1.0, 0.0};

INSTANTIATE_TEST_SUITE_P(
    SizesCornersViews, FacetorPickAgreement,
    ::testing::Values(
        PickCase{"NormalTopRightOblique", kFacetorSizeNormal, 0, false, {6.0, 5.0, 4.0}, kUp},
        PickCase{"NormalTopRightFront", kFacetorSizeNormal, 0, false, {1.0, 0.0, 0.0}, kUp},
        PickCase{"NormalTopRightTop", kFacetorSizeNormal, 0, false, {0.0, 1.0, 0.0}, {-1.0, 0.0, 0.0}},
        PickCase{"LargeBottomRightEdge", kFacetorSizeLarge, 1, false, {1.0, 1.0, 0.0}, kUp},
        PickCase{"SmallTopLeftCorner", kFacetorSizeSmall, 2, false, {-1.0, -1.0, 1.0}, kUp},
        PickCase{"TinyBottomLeftOblique", kFacetorSizeTiny, 3, false, {-3.0, 2.0, -5.0}, kUp},
        PickCase{"AutomaticFromBelow", kFacetorSizeAutomatic, 0, false, {0.5, -3.0, 1.0}, kUp},
        PickCase{"RolledView", kFacetorSizeNormal, 1, false, {2.0, 1.0, 3.0}, Normalized(Vector3{1.0, 1.0, -1.0})},
        PickCase{"GrazingLeft", kFacetorSizeLarge, 0, false, {0.02, 0.01, 1.0}, kUp},
        PickCase{"FacesOnlyOblique", kFacetorSizeNormal, 0, false, {6.0, 5.0, 4.0}, kUp, true},
        PickCase{"CompassOblique", kFacetorSizeNormal, 0, true, {6.0, 5.0, 4.0}, kUp},
        PickCase{"CompassFromBelow", kFacetorSizeLarge, 1, true, {2.0, -1.5, 1.0}, kUp},
        PickCase{"CompassFront", kFacetorSizeNormal, 2, true, {1.0, 0.0, 0.0}, kUp},
        PickCase{"CompassSteep", kFacetorSizeNormal, 3, true, {1.0, 8.0, 2.0}, kUp},
        PickCase{"CompassTiltedTurned", kFacetorSizeLarge, 0, true, {-4.0, 3.0, 2.0}, kUp, false, true, 33.0},
        PickCase{"CompassBack", kFacetorSizeSmall, 0, true, {-1.0, 0.3, -0.2}, kUp}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

// Views from all 26 region directions (turned a little, so that none is exactly aligned, and
// once exactly, with the face arrows out), with the compass: between them the grids cross
// every region, letter and ring direction, and the face arrows, and both tests agree there.
TEST(FacetorPickCoverage, EveryRegionLetterRingDirectionAndArrowIsComparedSomewhere) {
    std::set<int> seen;
    int arrowHits = 0;
    for (int r = 0; r < kFacetorRegionCount; ++r) {
        for (bool aligned : {false, true}) {
            const Vector3 d = FacetorDirections()[r];
            const Vector3 toward = aligned ? d : d + Vector3{0.13, 0.07, -0.05};
            const Vector3 up = std::fabs(d.x) < 0.5 && std::fabs(d.z) < 0.5 ? Vector3{-1.0, 0.0, 0.0} : kUp;
            Rig rig(PickCase{"", kFacetorSizeLarge, r % 4, true, toward, up});
            int hits = 0;
            ASSERT_EQ(rig.CompareGrid(seen, hits, 40), 41 * 41) << "view from region " << r;
            arrowHits += rig.arrowHits;
        }
    }
    EXPECT_GT(arrowHits, 0);
    for (int i = 0; i < kFacetorDirectionCount; ++i) EXPECT_EQ(seen.count(i), 1u) << "index " << i;
}

}  // namespace
}  // namespace Navora::testing
