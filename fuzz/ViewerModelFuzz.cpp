// The viewer's model loading: the bytes written to a file whose extension the first byte picks
// (OBJ, STL, PLY, OFF, glTF), then loaded, sanitised and bounded. A loaded model keeps only
// triangles, lines and points with indices inside their part, per-point data of its points'
// count and texture indices naming its textures, and its bounding sphere is finite.
// The viewer reads a model in a child process, whose coverage the fuzzer does not see; the
// checks made before the model library reads the file run here too, in the fuzzer's process.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "viewer/Model.h"
#include "viewer/ModelFile.h"

namespace viewer = navora::viewer;

// assimp's PLY importer loses a mesh it had begun on some malformed files (1.3 KB, inside the
// library, with or without our post-processing); the inputs are in
// tests/regression/inputs/viewermodel/. fontconfig as everywhere else.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libassimp.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kExtensions[] = {".obj", ".stl", ".ply", ".off", ".gltf"};
    const std::string path = "/tmp/navora-fuzz-model-" + std::to_string(getpid()) + kExtensions[data[0] % 5];
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    } else {
        return 0;
    }
    viewer::Model model;
    std::string why;
    if (!viewer::ModelFilePassesChecks(path, why) && why.empty()) std::abort();
    why.clear();
    if (viewer::LoadModelFile(path, model, why, 20)) {
        model.Sanitise();
        for (const viewer::ModelPart& part : model.parts) {
            for (const std::vector<int>* list : {&part.triangles, &part.lines, &part.markers}) {
                for (int index : *list) {
                    if (index < 0 || index >= part.PointCount()) std::abort();
                }
            }
            const size_t n = static_cast<size_t>(part.PointCount());
            if ((!part.normals.empty() && part.normals.size() != 3 * n) ||
                (!part.colours.empty() && part.colours.size() != 4 * n) || (!part.uvs.empty() && part.uvs.size() != 2 * n)) {
                std::abort();
            }
            if (part.texture >= static_cast<int>(model.textures.size())) std::abort();
        }
        const viewer::BoundingSphere sphere = model.Bounds();
        if (sphere.found && !(std::isfinite(sphere.radius) && sphere.radius >= 0.0f)) std::abort();
    } else if (why.empty()) {
        std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
