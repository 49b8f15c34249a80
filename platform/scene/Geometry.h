// Geometry: the primitives a segment holds (shells, spheres, images), validated on insert.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Key.h"
#include "platform/scene/TextureLevels.h"

namespace navora::platform::scene {

// A shell: points and planar faces. Faces that name a missing point, have fewer than three
// points or touch a non-finite point are dropped when the shell is built.
struct Shell {
    std::vector<float> points;  // x, y, z per point
    std::vector<float> uvs;     // u, v per point (0 until vertex parameters are set)
    bool hasParameters = false;
    std::vector<int32_t> faceStart;  // faces + 1 offsets into faceIndices
    std::vector<int32_t> faceIndices;
    std::vector<float> faceNormals;  // unit Newell normal per face (zero for degenerate faces)
    float boundsMin[3] = {0.0f, 0.0f, 0.0f};
    float boundsMax[3] = {0.0f, 0.0f, 0.0f};

    int FaceCount() const { return static_cast<int>(faceStart.size()) - 1; }
    int PointCount() const { return static_cast<int>(points.size() / 3); }
};

// Builds a shell from a point array and a face list (n, i0 .. in-1, n, ...). Returns false
// (and an empty shell) for a negative count or a null array with a positive count.
bool BuildShell(int pointCount, const float* points, int faceListLength, const int* faceList,
                Shell& out);

// Vertex parameters (u, v) for points offset .. offset + count - 1, `stride` floats each
// (the first two are used). Points outside the shell are ignored.
void SetShellParameters(Shell& shell, int offset, int count, int stride, const float* params);

// A sphere tessellated into a closed shell whose outward faces run counter-clockwise.
bool BuildSphere(const float centre[3], float radius, Shell& out);

// width * height * 4 bytes, R,G,B,A, row 0 first as inserted: either the image's own or
// pixels it shares with other scenes (which nobody changes while any scene holds them).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;                            // own pixels; empty when shared
    std::shared_ptr<const std::vector<uint8_t>> shared;  // shared pixels, null when own
    std::string name;                                     // global image name, "" when unnamed
    mutable std::shared_ptr<const TextureLevels> levels;  // Levels(); reset by MutablePixels

    const uint8_t* Pixels() const { return shared ? shared->data() : rgba.data(); }
    // The smaller levels minified drawing samples, made on first use for these pixels.
    const TextureLevels& Levels() const {
        if (!levels || levels->source != Pixels() || levels->width != width ||
            levels->height != height) {
            levels = MakeTextureLevels(Pixels(), width, height);
        }
        return *levels;
    }
    // Own pixels to write into: shared ones are copied first, so other scenes keep theirs.
    uint8_t* MutablePixels() {
        levels.reset();
        if (shared) {
            rgba = *shared;
            shared.reset();
        }
        return rgba.data();
    }
};

enum class GeometryKind { Shell, Sphere, Image };

struct Geometry {
    Key key = kNoKey;
    GeometryKind kind = GeometryKind::Shell;
    std::unique_ptr<Shell> shell;          // shells and tessellated spheres (owned)
    float centre[3] = {0.0f, 0.0f, 0.0f};  // spheres
    float radius = 0.0f;                   // spheres
    std::unique_ptr<Image> image;          // images (owned)
};

}  // namespace navora::platform::scene
