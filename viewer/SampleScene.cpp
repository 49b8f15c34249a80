// The built-in scene: ground, a three-storey building with coloured walls and openings.
#include <array>

#include "viewer/Model.h"

namespace navora::viewer {

namespace {

constexpr float kStoreyHeight = 1.2f;
constexpr int kStoreys = 3;
constexpr float kHalfWidth = 3.0f;  // along x
constexpr float kHalfDepth = 2.0f;  // along z
constexpr float kColumn = 1.0f;     // width of one wall cell

// One wall: cells of kColumn width per storey, each storey split into a sill band, an
// opening band and a lintel band. Window cells leave out the opening band; the door cell
// (ground storey only) leaves out the sill and the opening band.
struct WallSpec {
    const char* name;
    std::array<float, 3> colour;
    std::array<float, 3> origin;  // bottom corner the wall starts from
    std::array<float, 3> along;   // unit direction along the wall
    float width;
    int doorColumn;  // -1: no door
};

void AddCell(ModelPart& part, const WallSpec& w, float u0, float u1, float v0, float v1) {
    auto at = [&](float u, float v) {
        return part.AddPoint(w.origin[0] + w.along[0] * u, w.origin[1] + v, w.origin[2] + w.along[2] * u);
    };
    const int a = at(u0, v0);
    const int b = at(u1, v0);
    const int c = at(u1, v1);
    const int d = at(u0, v1);
    part.AddQuad(a, b, c, d);
}

ModelPart Wall(const WallSpec& w) {
    ModelPart part;
    part.name = w.name;
    part.colour = w.colour;
    const int columns = static_cast<int>(w.width / kColumn + 0.5f);
    const float bands[4] = {0.0f, 0.35f, 0.8f, 1.0f};
    for (int storey = 0; storey < kStoreys; ++storey) {
        const float base = storey * kStoreyHeight;
        for (int column = 0; column < columns; ++column) {
            const bool door = storey == 0 && column == w.doorColumn;
            const bool window = !door && column % 2 == 1;
            for (int band = 0; band < 3; ++band) {
                if (band == 1 && (door || window)) continue;
                if (band == 0 && door) continue;
                AddCell(part, w, column * kColumn, (column + 1) * kColumn, base + bands[band] * kStoreyHeight,
                        base + bands[band + 1] * kStoreyHeight);
            }
        }
    }
    return part;
}

ModelPart Slab(const char* name, std::array<float, 3> colour, float y, float halfX, float halfZ) {
    ModelPart part;
    part.name = name;
    part.colour = colour;
    const int a = part.AddPoint(-halfX, y, halfZ);
    const int b = part.AddPoint(halfX, y, halfZ);
    const int c = part.AddPoint(halfX, y, -halfZ);
    const int d = part.AddPoint(-halfX, y, -halfZ);
    part.AddQuad(a, b, c, d);
    return part;
}

}  // namespace

Model SampleScene() {
    Model model;
    model.parts.push_back(Slab("ground", {0.62f, 0.7f, 0.55f}, 0.0f, 6.0f, 5.0f));
    const float w = kHalfWidth;
    const float d = kHalfDepth;
    // The sides face the document axes the engine is given (front (0, 0, -1), up (0, 1, 0)):
    // the front wall faces -z, and the right wall, on the right of a front view, faces -x.
    // Walked counter-clockwise seen from above: front (-z), right (-x), back (+z), left (+x).
    const WallSpec walls[] = {
        {"front", {0.85f, 0.2f, 0.2f}, {w, 0.0f, -d}, {-1.0f, 0.0f, 0.0f}, 2 * w, 2},
        {"right", {0.9f, 0.8f, 0.2f}, {-w, 0.0f, -d}, {0.0f, 0.0f, 1.0f}, 2 * d, -1},
        {"back", {0.2f, 0.35f, 0.85f}, {-w, 0.0f, d}, {1.0f, 0.0f, 0.0f}, 2 * w, 3},
        {"left", {0.25f, 0.7f, 0.3f}, {w, 0.0f, d}, {0.0f, 0.0f, -1.0f}, 2 * d, -1},
    };
    for (const WallSpec& wall : walls) model.parts.push_back(Wall(wall));
    for (int storey = 1; storey < kStoreys; ++storey) {
        model.parts.push_back(Slab("floor", {0.75f, 0.72f, 0.68f}, storey * kStoreyHeight, w, d));
    }
    model.parts.push_back(Slab("roof", {0.3f, 0.3f, 0.35f}, kStoreys * kStoreyHeight, w, d));
    return model;
}

}  // namespace navora::viewer
