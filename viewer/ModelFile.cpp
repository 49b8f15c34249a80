// Reading model files through assimp, in the process that calls it (see ModelReader.cpp for the
// child process LoadModelFile runs this in).
#include <assimp/Importer.hpp>
#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "viewer/Axes.h"
#include "viewer/Model.h"
#include "viewer/ModelFile.h"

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

// assimp's PLY reader ends a header line at '\n', '\r', '\f' or a NUL byte and separates its
// words by blanks and tabs only. The header is read here the same way, so that the lines checked
// are the lines it reads.
constexpr size_t kMaxPlyLineKept = 65536;  // longer lines keep their start (only the start counts)

bool IsPlyLineEnd(char c) { return c == '\n' || c == '\r' || c == '\f' || c == '\0'; }

// The next header line; `cut` when it was longer than what is kept. False at the end of the file.
bool NextPlyLine(std::istream& in, std::string& line, bool& cut) {
    line.clear();
    cut = false;
    std::streambuf* buffer = in.rdbuf();
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        if (IsPlyLineEnd(static_cast<char>(c))) return true;
        if (line.size() < kMaxPlyLineKept) line += static_cast<char>(c);
        else cut = true;
    }
    return !line.empty() || cut;
}

std::vector<std::string> PlyWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// A file that opens with the PLY magic ("ply" in any case, which is all assimp asks) must have
// a header the reader can get through. Refused:
// - a header without its "end_header" line: assimp's reader never returns;
// - an element line other than "element NAME COUNT" with a count no larger than the file's
//   size, and a property line other than "property TYPE NAME" or "property list TYPE TYPE NAME":
//   the reader takes the words of such a line for the next ones and sizes its arrays by
//   numbers that were never counts (a run-on property line asked for 32 GB).
// Comments, obj_info lines, blank lines and any other text, in any encoding, the reader skips,
// and so do the checks.
bool PlyHeaderIsWhole(const std::string& path) {
    std::error_code error;
    const uintmax_t fileSize = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    std::string line;
    bool cut = false;
    if (!NextPlyLine(in, line, cut)) return true;
    if (line.size() < 3 || std::tolower(static_cast<unsigned char>(line[0])) != 'p' ||
        std::tolower(static_cast<unsigned char>(line[1])) != 'l' || std::tolower(static_cast<unsigned char>(line[2])) != 'y') {
        return true;  // not PLY
    }
    while (NextPlyLine(in, line, cut)) {
        const std::vector<std::string> words = PlyWords(line);
        if (words.empty()) continue;
        const std::string& first = words[0];
        if (first == "end_header") return true;
        if (first == "property" && (cut || words.size() != (words.size() > 1 && words[1] == "list" ? 5u : 3u))) {
            return false;
        }
        if (first == "element") {
            if (cut || words.size() != 3 || words[2].find_first_not_of("0123456789") != std::string::npos ||
                words[2].size() > 12 || std::stoull(words[2]) > fileSize) {
                return false;
            }
        }
    }
    return false;
}

// The lines of a text file without comments ('#' to the end) and blank lines, as words.
std::vector<std::vector<std::string>> WordLines(std::istream& in, size_t maxLines) {
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (lines.size() < maxLines && std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
        if (!w.empty()) lines.push_back(std::move(w));
    }
    return lines;
}

bool IsNumber(const std::string& word, double& out) {
    std::istringstream in(word);
    in.imbue(std::locale::classic());  // '.' decimals and no digit grouping, whatever the global locale
    return (in >> out) && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// A file whose first word holds "OFF" must be a whole OFF file: the counts, that many points
// of at least three numbers, that many faces of corners within the points. assimp's OFF reader
// reads outside its arrays on some files that are not.
bool OffIsWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    constexpr size_t kMaxLines = 4000000;
    std::vector<std::vector<std::string>> lines = WordLines(in, kMaxLines);
    if (lines.empty()) return true;
    const std::string& magic = lines[0][0];
    // assimp takes a file for OFF when its first word holds the letters anywhere ("\x03OFF1").
    if (magic.find("OFF") == std::string::npos) return true;  // not OFF
    // assimp splits lines on other control characters than ours (a vertical tab), so a file
    // holding one is read differently from what was checked here.
    for (const auto& w : lines) {
        for (const std::string& word : w) {
            for (unsigned char c : word) {
                if (c < 0x20 || c == 0x7f) return false;
            }
        }
    }
    std::vector<std::string> counts(lines[0].begin() + 1, lines[0].end());
    size_t next = 1;
    if (counts.empty() && lines.size() > 1) counts = lines[next++];
    double points = 0, faces = 0;
    if (counts.size() < 2 || !IsNumber(counts[0], points) || !IsNumber(counts[1], faces) || points < 0 ||
        faces < 0 || points != std::floor(points) || faces != std::floor(faces) ||
        next + points + faces > lines.size()) {
        return false;
    }
    double v = 0;
    for (size_t i = 0; i < static_cast<size_t>(points); ++i) {
        const auto& w = lines[next++];
        if (w.size() < 3) return false;
        for (const std::string& word : w) {
            if (!IsNumber(word, v)) return false;
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(faces); ++i) {
        const auto& w = lines[next++];
        double n = 0;
        // The corner count is compared as a number: a count beyond the line's words (1e39, say)
        // has no size_t value.
        if (!IsNumber(w[0], n) || n < 3 || n != std::floor(n) || static_cast<double>(w.size()) < 1.0 + n) return false;
        for (size_t k = 1; k < w.size(); ++k) {
            if (!IsNumber(w[k], v)) return false;
            if (k <= static_cast<size_t>(n) && (v < 0 || v >= points || v != std::floor(v))) return false;
        }
    }
    return true;
}

// Every face's corner count is one of the kinds its mesh's primitive types name.
bool FacesMatchTheirKinds(const aiScene& scene) {
    for (unsigned m = 0; m < scene.mNumMeshes && scene.mMeshes != nullptr; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        if (mesh == nullptr || mesh->mFaces == nullptr) continue;
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const unsigned n = mesh->mFaces[f].mNumIndices;
            const unsigned kind = n == 1   ? aiPrimitiveType_POINT
                                  : n == 2 ? aiPrimitiveType_LINE
                                  : n == 3 ? aiPrimitiveType_TRIANGLE
                                           : aiPrimitiveType_POLYGON;
            if (n == 0 || (mesh->mPrimitiveTypes & kind) == 0) return false;
        }
    }
    return true;
}

}  // namespace

bool ModelFilePassesChecks(const std::string& path, std::string& why) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        why = "cannot read " + path + ": " +
              (std::filesystem::exists(path, error) ? "not a regular file" : "no such file");
        return false;
    }
    if (!PlyHeaderIsWhole(path)) {
        why = "cannot read " + path + ": the PLY header is malformed or has no end";
        return false;
    }
    if (!OffIsWhole(path)) {
        why = "cannot read " + path + ": the OFF file is malformed";
        return false;
    }
    return true;
}

bool ReadModelFileHere(const std::string& path, Model& model, std::string& why) {
    model = Model{};
    if (!ModelFilePassesChecks(path, why)) return false;
    // Read without steps first: assimp's steps assert (and abort) on meshes whose faces
    // contradict their primitive-type flags, which some importers make of malformed files. The
    // importer object owns the scene (the C interface's own release crashes after a failed step).
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    if (scene == nullptr) {
        why = "cannot read " + path + ": " + importer.GetErrorString();
        return false;
    }
    if (!FacesMatchTheirKinds(*scene)) {
        why = "cannot read " + path + ": a mesh's faces contradict its primitive types";
        return false;
    }
    scene = importer.ApplyPostProcessing(aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_SortByPType);
    if (scene == nullptr) {
        why = "cannot read " + path + ": " + importer.GetErrorString();
        return false;
    }
    if (scene->mRootNode != nullptr) AddNode(*scene, *scene->mRootNode, aiMatrix4x4(), 0, model);
    model.fileAxes = AxesFromMetadata(scene->mMetaData);
    model.Sanitise();
    return true;
}

}  // namespace navora::viewer
