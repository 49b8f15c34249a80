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
    // Unit normal per point (x, y, z), empty until vertex normals are set: then faces are lit
    // at their corners and shaded smoothly between them. A zero normal lights its corner by
    // the face's own normal.
    std::vector<float> normals;
    // Straight r, g, b, a in 0..1 per point, empty until vertex colours are set: then they
    // take the place of the face colour (its alpha times theirs) and are blended across faces.
    std::vector<float> colours;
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

// Vertex normals (x, y, z, normalised here) for points offset .. offset + count - 1; a
// non-finite or zero normal is kept as zero. Points outside the shell are ignored.
void SetShellNormals(Shell& shell, int offset, int count, const float* normals);

// Vertex colours (`channels` = 3 for r, g, b or 4 with alpha, each clamped to 0..1) for points
// offset .. offset + count - 1; points outside the shell are ignored and points not given keep
// white.
void SetShellColours(Shell& shell, int offset, int count, int channels, const float* colours);

// A shell of points alone (markers) or of polylines (a list n, i0 .. in-1, ... like a face
// list, each open from i0 to in-1, n >= 2): no faces, and bounds over every finite point.
bool BuildPointSet(int pointCount, const float* points, Shell& out);
bool BuildPolylines(int pointCount, const float* points, int listLength, const int* list,
                    Shell& out);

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

// Points are drawn as markers of a few pixels and polylines as lines a pixel wide; both are
// kept in a Shell (points, and the polylines in faceStart / faceIndices) and never picked.
enum class GeometryKind { Shell, Sphere, Image, Points, Polylines };

struct Geometry {
    Key key = kNoKey;
    GeometryKind kind = GeometryKind::Shell;
    std::unique_ptr<Shell> shell;          // shells and tessellated spheres (owned)
    float centre[3] = {0.0f, 0.0f, 0.0f};  // spheres
    float radius = 0.0f;                   // spheres
    std::unique_ptr<Image> image;          // images (owned)
};

}  // namespace navora::platform::scene
