// Reading model files through assimp.
#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "viewer/Model.h"

namespace navora::viewer {

namespace {

// Nodes nest no deeper than this; a deeper (or cyclic) tree is cut there.
constexpr int kMaxNodeDepth = 256;

std::array<float, 3> DiffuseOf(const aiScene& scene, unsigned materialIndex) {
    std::array<float, 3> colour{0.8f, 0.8f, 0.8f};
    if (materialIndex >= scene.mNumMaterials || scene.mMaterials == nullptr) return colour;
    aiColor4D c;
    if (aiGetMaterialColor(scene.mMaterials[materialIndex], AI_MATKEY_COLOR_DIFFUSE, &c) == AI_SUCCESS) {
        colour = {c.r, c.g, c.b};
        for (float& v : colour) v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.8f;
    }
    return colour;
}

void AddMesh(const aiScene& scene, const aiMesh& mesh, const aiMatrix4x4& transform, Model& model) {
    if (mesh.mVertices == nullptr || mesh.mFaces == nullptr) return;
    ModelPart part;
    part.name = mesh.mName.C_Str();
    part.colour = DiffuseOf(scene, mesh.mMaterialIndex);
    part.points.reserve(static_cast<size_t>(mesh.mNumVertices) * 3);
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        const aiVector3D p = transform * mesh.mVertices[i];
        part.AddPoint(p.x, p.y, p.z);
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices < 3 || face.mIndices == nullptr) continue;  // points and lines
        // Triangulated on import; a polygon left over is fanned.
        for (unsigned k = 1; k + 1 < face.mNumIndices; ++k) {
            part.triangles.insert(part.triangles.end(), {static_cast<int>(face.mIndices[0]),
                                                         static_cast<int>(face.mIndices[k]),
                                                         static_cast<int>(face.mIndices[k + 1])});
        }
    }
    model.parts.push_back(std::move(part));
}

void AddNode(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent, int depth, Model& model) {
    if (depth > kMaxNodeDepth) return;
    const aiMatrix4x4 transform = parent * node.mTransformation;
    for (unsigned i = 0; i < node.mNumMeshes && node.mMeshes != nullptr; ++i) {
        const unsigned index = node.mMeshes[i];
        if (index < scene.mNumMeshes && scene.mMeshes[index] != nullptr) {
            AddMesh(scene, *scene.mMeshes[index], transform, model);
        }
    }
    for (unsigned i = 0; i < node.mNumChildren && node.mChildren != nullptr; ++i) {
        if (node.mChildren[i] != nullptr) AddNode(scene, *node.mChildren[i], transform, depth + 1, model);
    }
}

}  // namespace

bool LoadModelFile(const std::string& path, Model& model, std::string& why) {
    model = Model{};
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        why = "cannot read " + path + ": " +
              (std::filesystem::exists(path, error) ? "not a regular file" : "no such file");
        return false;
    }
    // The data is validated before any other step: assimp's own steps assert (and abort) on
    // meshes whose face kinds contradict their primitive-type flags.
    const unsigned flags = aiProcess_ValidateDataStructure | aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                           aiProcess_SortByPType;
    const aiScene* scene = aiImportFile(path.c_str(), flags);
    if (scene == nullptr) {
        why = "cannot read " + path + ": " + aiGetErrorString();
        return false;
    }
    if (scene->mRootNode != nullptr) AddNode(*scene, *scene->mRootNode, aiMatrix4x4(), 0, model);
    aiReleaseImport(scene);
    model.Sanitise();
    return true;
}

}  // namespace navora::viewer
