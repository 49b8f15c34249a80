// Model: the triangles the viewer shows, grouped in coloured parts, with their bounding sphere.
//
//   Model model;
//   std::string why;
//   if (!LoadModelFile("house.obj", model, why)) { /* why: "cannot read house.obj: ..." */ }
//   Model sample = SampleScene();
//   BoundingSphere sphere = model.Bounds();   // sphere.found false for an empty model
//
// Points are world coordinates (node transforms already applied), y up. Faces are triangles
// given as three point indices. Points that are not finite are kept out of the bounds, and
// faces naming them are dropped when the model is built.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "viewer/Axes.h"

namespace navora::viewer {

struct ModelPart {
    std::string name;
    std::array<float, 3> colour{0.8f, 0.8f, 0.8f};  // diffuse red, green, blue in 0..1
    std::vector<float> points;                        // x, y, z per point
    std::vector<int> triangles;                       // three point indices per face

    int PointCount() const { return static_cast<int>(points.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Appends a point and returns its index.
    int AddPoint(float x, float y, float z);
    // Appends the quad a-b-c-d as two triangles (a-b-c, a-c-d).
    void AddQuad(int a, int b, int c, int d);
};

struct BoundingSphere {
    std::array<float, 3> centre{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    bool found = false;  // false when no finite point was given
};

class Model {
public:
    std::vector<ModelPart> parts;
    FileAxes fileAxes;  // the up and front axes the file names for itself, if any

    int TriangleCount() const;
    // The sphere around the box of all finite points: its centre is the box's centre and its
    // radius the largest distance from there to a point.
    BoundingSphere Bounds() const;
    // Drops triangles with an index outside the part or a non-finite corner, and empty parts.
    void Sanitise();
};

// Reads a file through assimp (OBJ, STL, PLY, glTF, ...): every mesh of every node, with the
// node's transform chain applied to its points and the material's diffuse colour. False, with
// `why` saying which file and why, when the file cannot be read. A file without triangles
// loads as an empty model (true).
// The file is read in a child process: a reader that crashes, runs out of memory or takes
// longer than `timeoutSeconds` on a malformed file costs the child only, and `why` says so.
bool LoadModelFile(const std::string& path, Model& model, std::string& why, int timeoutSeconds = 120);

// The built-in scene: a ground plane and a small building of three storeys whose four walls
// have their own colours (front red, right yellow, back blue, left green) and window and door
// openings, floors between the storeys and a dark roof.
Model SampleScene();

}  // namespace navora::viewer
