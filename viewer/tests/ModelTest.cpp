// Models: bounds, clean-up of bad faces and the sample scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "navora/INavoraEngine.h"
#include "viewer/Model.h"

namespace navora::viewer {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Model OneTriangle(std::vector<float> points, std::vector<int> triangles) {
    Model model;
    model.parts.push_back(ModelPart{"t", {1, 1, 1}, std::move(points), std::move(triangles)});
    return model;
}

TEST(ModelBounds, SphereAroundTheBoxCentre) {
    // Box x [0, 2], y [0, 4], z [0, 0]: centre (1, 2, 0); the farthest point is a corner at
    // sqrt(1 + 4) from it.
    const BoundingSphere s = OneTriangle({0, 0, 0, 2, 0, 0, 0, 4, 0}, {0, 1, 2}).Bounds();
    ASSERT_TRUE(s.found);
    EXPECT_FLOAT_EQ(s.centre[0], 1.0f);
    EXPECT_FLOAT_EQ(s.centre[1], 2.0f);
    EXPECT_FLOAT_EQ(s.centre[2], 0.0f);
    EXPECT_FLOAT_EQ(s.radius, std::sqrt(5.0f));
}

TEST(ModelBounds, NonFinitePointsAreLeftOutAndNothingGivesNoSphere) {
    const BoundingSphere s = OneTriangle({0, 0, 0, 2, 0, 0, kNaN, 1e30f, 0, INFINITY, 0, 0}, {0, 1, 2}).Bounds();
    ASSERT_TRUE(s.found);
    EXPECT_FLOAT_EQ(s.centre[0], 1.0f);
    EXPECT_FLOAT_EQ(s.radius, 1.0f);
    EXPECT_FALSE(Model{}.Bounds().found);
    EXPECT_FALSE(OneTriangle({kNaN, 0, 0}, {}).Bounds().found);
    // A box from -3e38 to 3e38 has a radius past the float range: no sphere rather than inf.
    EXPECT_FALSE(OneTriangle({-3e38f, -3e38f, 0, 3e38f, 3e38f, 0}, {}).Bounds().found);
}

TEST(ModelSanitise, DropsFacesNamingMissingOrNonFinitePoints) {
    Model model = OneTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0, kNaN, 0, 0}, {0, 1, 2, 0, 1, 3, 0, 1, 4, -1, 0, 1, 2, 1});
    model.parts.push_back(ModelPart{"empty", {1, 1, 1}, {0, 0, 0}, {0, 0, 7}});
    model.Sanitise();
    ASSERT_EQ(model.parts.size(), 1u);  // the part left without faces is gone
    EXPECT_EQ(model.parts[0].triangles, (std::vector<int>{0, 1, 2}));  // the trailing "2, 1" is no face
}

TEST(SampleScene, GroundBuildingAndDistinctWalls) {
    const Model model = SampleScene();
    std::vector<std::array<float, 3>> wallColours;
    for (const ModelPart& part : model.parts) {
        if (part.name == "front" || part.name == "back" || part.name == "left" || part.name == "right") {
            wallColours.push_back(part.colour);
        }
    }
    ASSERT_EQ(wallColours.size(), 4u);
    // Each wall lies on its side of the document axes the engine is given: front along
    // kQVFFront, right along -(front x up) (the right of a front view, which looks along
    // -front), back and left opposite.
    const std::array<float, 3> front{INavoraEngine::kQVFFront[0], INavoraEngine::kQVFFront[1], INavoraEngine::kQVFFront[2]};
    const std::array<float, 3> up{INavoraEngine::kQVFUp[0], INavoraEngine::kQVFUp[1], INavoraEngine::kQVFUp[2]};
    const std::array<float, 3> right{-(front[1] * up[2] - front[2] * up[1]), -(front[2] * up[0] - front[0] * up[2]),
                                     -(front[0] * up[1] - front[1] * up[0])};
    const struct {
        const char* name;
        std::array<float, 3> side;
    } sides[] = {{"front", front},
                 {"back", {-front[0], -front[1], -front[2]}},
                 {"right", right},
                 {"left", {-right[0], -right[1], -right[2]}}};
    for (const auto& side : sides) {
        for (const ModelPart& part : model.parts) {
            if (part.name != side.name) continue;
            for (size_t i = 0; i + 2 < part.points.size(); i += 3) {
                const float along = part.points[i] * side.side[0] + part.points[i + 1] * side.side[1] +
                                    part.points[i + 2] * side.side[2];
                EXPECT_GT(along, 1.0f) << side.name;  // half depth 2, half width 3
            }
        }
    }
    for (size_t i = 0; i < wallColours.size(); ++i) {
        for (size_t j = i + 1; j < wallColours.size(); ++j) EXPECT_NE(wallColours[i], wallColours[j]);
    }
    // Ground 12 x 10 at height 0, three storeys of 1.2: the box is x [-6, 6], y [0, 3.6],
    // z [-5, 5].
    const BoundingSphere s = model.Bounds();
    ASSERT_TRUE(s.found);
    EXPECT_NEAR(s.centre[1], 1.8f, 1e-5f);
    EXPECT_NEAR(s.radius, std::sqrt(36.0f + 1.8f * 1.8f + 25.0f), 1e-4f);
    // Openings: the front wall has 6 cells a storey, 3 storeys, 3 bands a cell: 54 quads.
    // Windows in the odd cells leave out the middle band (3 a storey, 9 in all) and the
    // door leaves out two bands of one ground cell: 54 - 9 - 2 = 43 quads, two triangles each.
    for (const ModelPart& part : model.parts) {
        if (part.name == "front") {
            EXPECT_EQ(part.TriangleCount(), 2 * 43);
        }
    }
}

}  // namespace
}  // namespace navora::viewer
