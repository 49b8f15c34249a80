/*
 * Builds part geometry, measures it and cleans it. Indices are stored unchecked as parts are
 * built; Sanitise later removes the groups that name missing or non-finite points. Bounds and the
 * cleaning share one test of what a finite point is, and the counts simply reflect the index lists
 * as they stand.
 */
#include "viewer/Model.h"

#include <algorithm>
#include <cmath>

namespace navora::viewer {

int ModelPart::AddPoint(float x, float y, float z) {
    points.insert(points.end(), {x, y, z});
    return PointCount() - 1;
}

// Both triangles share the diagonal a-c and keep the winding of the corners, which must be given
// in order round the quad.
void ModelPart::AddQuad(int a, int b, int c, int d) {
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

int Model::TriangleCount() const {
    int count = 0;
    for (const ModelPart& part : parts) count += part.TriangleCount();
    return count;
}

namespace {

bool FinitePoint(const float* p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

}  // namespace

// Takes two passes, because the centre must be known before distances to it can be measured.
// Points that no face uses count as well.
BoundingSphere Model::Bounds() const {
    BoundingSphere sphere;
    float lo[3] = {0, 0, 0};
    float hi[3] = {0, 0, 0};
    for (const ModelPart& part : parts) {
        for (size_t i = 0; i + 2 < part.points.size(); i += 3) {
            const float* p = &part.points[i];
            if (!FinitePoint(p)) continue;
            for (int k = 0; k < 3; ++k) {
                // The first finite point seeds both corners; otherwise the initial zeros would
                // stretch the box to the origin.
                lo[k] = sphere.found ? std::min(lo[k], p[k]) : p[k];
                hi[k] = sphere.found ? std::max(hi[k], p[k]) : p[k];
            }
            sphere.found = true;
        }
    }
    if (!sphere.found) return sphere;
    // Halving before adding keeps the sum of two huge floats from overflowing.
    for (int k = 0; k < 3; ++k) sphere.centre[k] = 0.5f * lo[k] + 0.5f * hi[k];
    double radius2 = 0.0;
    for (const ModelPart& part : parts) {
        for (size_t i = 0; i + 2 < part.points.size(); i += 3) {
            const float* p = &part.points[i];
            if (!FinitePoint(p)) continue;
            double d2 = 0.0;
            for (int k = 0; k < 3; ++k) {
                const double d = static_cast<double>(p[k]) - sphere.centre[k];
                d2 += d * d;
            }
            radius2 = std::max(radius2, d2);
        }
    }
    sphere.radius = static_cast<float>(std::sqrt(radius2));
    // A box of huge coordinates can overflow the single-precision radius.
    if (!std::isfinite(sphere.radius)) sphere = BoundingSphere{};
    return sphere;
}

namespace {

// Keeps the groups of `size` indices whose every index names a finite point of the part.
void KeepWholeGroups(const ModelPart& part, std::vector<int>& list, size_t size) {
    const int n = part.PointCount();
    std::vector<int> kept;
    kept.reserve(list.size());
    // An incomplete group at the end is dropped: 7 indices in threes give at most two groups.
    for (size_t t = 0; t + size <= list.size(); t += size) {
        bool good = true;
        for (size_t k = 0; k < size; ++k) {
            const int i = list[t + k];
            // The range tests come first, so a bad index never reaches the points array.
            good = good && i >= 0 && i < n && FinitePoint(&part.points[static_cast<size_t>(i) * 3]);
        }
        if (good) kept.insert(kept.end(), list.begin() + t, list.begin() + t + size);
    }
    list = std::move(kept);
}

}  // namespace

// Points stay in place, so surviving indices remain valid. Parts are erased last, once their lists
// are filtered.
void Model::Sanitise() {
    for (ModelPart& part : parts) {
        KeepWholeGroups(part, part.triangles, 3);
        KeepWholeGroups(part, part.lines, 2);
        KeepWholeGroups(part, part.markers, 1);
        const size_t n = static_cast<size_t>(part.PointCount());
        // Per-point arrays of the wrong length are dropped whole: 4 points need 12 normal, 16
        // colour and 8 uv values.
        if (part.normals.size() != 3 * n) part.normals.clear();
        if (part.colours.size() != 4 * n) part.colours.clear();
        if (part.uvs.size() != 2 * n) part.uvs.clear();
        const bool pictured = part.texture >= 0 && part.texture < static_cast<int>(textures.size()) &&
                              textures[part.texture].width > 0 && textures[part.texture].height > 0 &&
                              textures[part.texture].rgba.size() ==
                                  4 * static_cast<size_t>(textures[part.texture].width) * textures[part.texture].height;
        if (!pictured || part.uvs.empty()) part.texture = -1;
        // Clamping would let NaN through, so this comes first.
        if (!std::isfinite(part.opacity)) part.opacity = 1.0f;
        part.opacity = std::clamp(part.opacity, 0.0f, 1.0f);
    }
    std::erase_if(parts, [](const ModelPart& part) {
        return part.triangles.empty() && part.lines.empty() && part.markers.empty();
    });
}

int Model::LineCount() const {
    int count = 0;
    for (const ModelPart& part : parts) count += static_cast<int>(part.lines.size() / 2);
    return count;
}

int Model::MarkerCount() const {
    int count = 0;
    for (const ModelPart& part : parts) count += static_cast<int>(part.markers.size());
    return count;
}

}  // namespace navora::viewer
