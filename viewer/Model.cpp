#include "viewer/Model.h"

#include <algorithm>
#include <cmath>

namespace navora::viewer {

int ModelPart::AddPoint(float x, float y, float z) {
    points.insert(points.end(), {x, y, z});
    return PointCount() - 1;
}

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

BoundingSphere Model::Bounds() const {
    BoundingSphere sphere;
    float lo[3] = {0, 0, 0};
    float hi[3] = {0, 0, 0};
    for (const ModelPart& part : parts) {
        for (size_t i = 0; i + 2 < part.points.size(); i += 3) {
            const float* p = &part.points[i];
            if (!FinitePoint(p)) continue;
            for (int k = 0; k < 3; ++k) {
                lo[k] = sphere.found ? std::min(lo[k], p[k]) : p[k];
                hi[k] = sphere.found ? std::max(hi[k], p[k]) : p[k];
            }
            sphere.found = true;
        }
    }
    if (!sphere.found) return sphere;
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

void Model::Sanitise() {
    for (ModelPart& part : parts) {
        const int n = part.PointCount();
        std::vector<int> kept;
        kept.reserve(part.triangles.size());
        for (size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
            bool good = true;
            for (int k = 0; k < 3; ++k) {
                const int i = part.triangles[t + k];
                good = good && i >= 0 && i < n && FinitePoint(&part.points[static_cast<size_t>(i) * 3]);
            }
            if (good) kept.insert(kept.end(), part.triangles.begin() + t, part.triangles.begin() + t + 3);
        }
        part.triangles = std::move(kept);
    }
    std::erase_if(parts, [](const ModelPart& part) { return part.triangles.empty(); });
}

}  // namespace navora::viewer
