// Reading model files through assimp, in the process that calls it (see ModelReader.cpp for the
// child process LoadModelFile runs this in).
#include <assimp/GltfMaterial.h>
#include <assimp/Importer.hpp>
#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <map>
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
// Neighbouring faces of a mesh without normals are shaded as one smooth surface where they
// meet at less than this angle; sharper edges stay hard.
constexpr float kCreaseDegrees = 60.0f;
// A model whose box centre lies farther from the origin than this many times the box's half
// diagonal is moved to the origin: single-precision points there could not keep its detail.
constexpr double kFarRatio = 1000.0;
// Pictures larger than this on a side are not read.
constexpr int kMaxPictureSide = 16384;

float Clamp01(float v, float otherwise) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : otherwise; }

// ---- pictures ----

bool DecodePng(const std::vector<uint8_t>& bytes, ModelTexture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        out = ModelTexture{};
        return false;
    }
    return true;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

bool DecodeJpeg(const std::vector<uint8_t>& bytes, ModelTexture& out) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
    error.manager.output_message = [](j_common_ptr) {};
    std::vector<uint8_t> rgb;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        out = ModelTexture{};
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    rgb.resize(static_cast<size_t>(w) * 3);
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    while (info.output_scanline < info.output_height) {
        const int row = static_cast<int>(info.output_scanline);
        JSAMPROW line = rgb.data();
        jpeg_read_scanlines(&info, &line, 1);
        uint8_t* to = &out.rgba[static_cast<size_t>(row) * w * 4];
        for (int x = 0; x < w; ++x) std::memcpy(to + 4 * x, &rgb[3 * static_cast<size_t>(x)], 3);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// A PNG or JPEG picture by its first bytes; false for other kinds and broken ones.
bool DecodePicture(const std::vector<uint8_t>& bytes, ModelTexture& out) {
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(bytes, out);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return DecodeJpeg(bytes, out);
    return false;
}

bool ReadBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > (1u << 30)) return false;
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)));
}

// The picture a material names: embedded in the file ("*0", or a name the file holds) or a
// file beside the model (as named, relative to the model's folder, or by its last part).
bool LoadPicture(const aiScene& scene, const std::string& modelPath, const std::string& name, ModelTexture& out) {
    if (const aiTexture* embedded = scene.GetEmbeddedTexture(name.c_str())) {
        if (embedded->pcData == nullptr) return false;
        if (embedded->mHeight == 0) {
            const auto* data = reinterpret_cast<const uint8_t*>(embedded->pcData);
            return DecodePicture(std::vector<uint8_t>(data, data + embedded->mWidth), out);
        }
        const unsigned w = embedded->mWidth, h = embedded->mHeight;
        if (w > kMaxPictureSide || h > kMaxPictureSide) return false;
        out.width = static_cast<int>(w);
        out.height = static_cast<int>(h);
        out.rgba.resize(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
            const aiTexel& t = embedded->pcData[i];
            out.rgba[4 * i] = t.r, out.rgba[4 * i + 1] = t.g, out.rgba[4 * i + 2] = t.b, out.rgba[4 * i + 3] = t.a;
        }
        return true;
    }
    std::string file = name;
    std::replace(file.begin(), file.end(), '\\', '/');
    if (file.rfind("file://", 0) == 0) file = file.substr(7);
    const std::filesystem::path folder = std::filesystem::path(modelPath).parent_path();
    const std::filesystem::path given(file);
    std::vector<uint8_t> bytes;
    for (const std::filesystem::path& candidate : {folder / given, given.is_absolute() ? given : folder / given.filename(),
                                                   folder / given.filename()}) {
        if (ReadBytes(candidate, bytes) && DecodePicture(bytes, out)) return true;
    }
    return false;
}

// ---- materials ----

struct Material {
    std::array<float, 3> colour{0.8f, 0.8f, 0.8f};
    float opacity = 1.0f;
    std::string picture;  // "" when untextured
    bool opaquePicture = false;  // the picture's alpha is not used
};

Material MaterialOf(const aiScene& scene, unsigned materialIndex) {
    Material m;
    if (materialIndex >= scene.mNumMaterials || scene.mMaterials == nullptr || scene.mMaterials[materialIndex] == nullptr) {
        return m;
    }
    const aiMaterial* material = scene.mMaterials[materialIndex];
    aiColor4D c;
    float alpha = 1.0f;
    if (aiGetMaterialColor(material, AI_MATKEY_BASE_COLOR, &c) == AI_SUCCESS ||
        aiGetMaterialColor(material, AI_MATKEY_COLOR_DIFFUSE, &c) == AI_SUCCESS) {
        m.colour = {Clamp01(c.r, 0.8f), Clamp01(c.g, 0.8f), Clamp01(c.b, 0.8f)};
        alpha = Clamp01(c.a, 1.0f);
    }
    // The material's opacity where it says one (readers that take it from the base colour's
    // alpha say it there too), else that alpha.
    float opacity = 1.0f;
    if (aiGetMaterialFloat(material, AI_MATKEY_OPACITY, &opacity) != AI_SUCCESS) opacity = alpha;
    m.opacity = Clamp01(opacity, 1.0f);
    // A material that hides its faces altogether is an exporter's unset value, not a wish.
    if (!(m.opacity > 0.0f)) m.opacity = 1.0f;
    // glTF materials are opaque unless their alpha mode says otherwise: then neither the
    // base colour's alpha nor the picture's counts.
    aiString mode;
    if (material->Get(AI_MATKEY_GLTF_ALPHAMODE, mode) == AI_SUCCESS && std::string(mode.C_Str()) == "OPAQUE") {
        m.opacity = 1.0f;
        m.opaquePicture = true;
    }
    aiString path;
    for (aiTextureType type : {aiTextureType_BASE_COLOR, aiTextureType_DIFFUSE}) {
        if (material->GetTexture(type, 0, &path) == AI_SUCCESS && path.length > 0) {
            m.picture = path.C_Str();
            break;
        }
    }
    return m;
}

// ---- meshes ----

struct Reading {
    const aiScene& scene;
    std::string path;
    Model& model;
    std::array<double, 3> offset{0.0, 0.0, 0.0};
    std::map<std::string, int> pictures;  // picture name -> texture index, -1 when unreadable
};

// p' = M p for a point in double precision (assimp's matrices and points are single).
std::array<double, 3> Transform(const aiMatrix4x4& m, const aiVector3D& p) {
    const double x = p.x, y = p.y, z = p.z;
    return {m.a1 * x + m.a2 * y + m.a3 * z + m.a4, m.b1 * x + m.b2 * y + m.b3 * z + m.b4,
            m.c1 * x + m.c2 * y + m.c3 * z + m.c4};
}

int TextureIndex(Reading& r, const std::string& picture, bool opaque) {
    if (picture.empty()) return -1;
    const std::string key = (opaque ? "opaque:" : "as is:") + picture;
    auto found = r.pictures.find(key);
    if (found != r.pictures.end()) return found->second;
    ModelTexture texture;
    int index = -1;
    if (LoadPicture(r.scene, r.path, picture, texture)) {
        if (opaque) {
            for (size_t i = 3; i < texture.rgba.size(); i += 4) texture.rgba[i] = 255;
        }
        index = static_cast<int>(r.model.textures.size());
        r.model.textures.push_back(std::move(texture));
    }
    r.pictures[key] = index;
    return index;
}

void AddMesh(Reading& r, const aiMesh& mesh, const aiMatrix4x4& transform) {
    if (mesh.mVertices == nullptr) return;
    const Material material = MaterialOf(r.scene, mesh.mMaterialIndex);
    ModelPart part;
    part.name = mesh.mName.C_Str();
    part.colour = material.colour;
    part.opacity = material.opacity;
    const unsigned n = mesh.mNumVertices;
    part.points.reserve(static_cast<size_t>(n) * 3);
    for (unsigned i = 0; i < n; ++i) {
        const std::array<double, 3> p = Transform(transform, mesh.mVertices[i]);
        part.AddPoint(static_cast<float>(p[0] - r.offset[0]), static_cast<float>(p[1] - r.offset[1]),
                      static_cast<float>(p[2] - r.offset[2]));
    }
    if (mesh.mNormals != nullptr) {
        // Normals turn by the inverse transpose of the transform's linear part.
        aiMatrix3x3 normalMatrix(transform);
        normalMatrix.Inverse().Transpose();
        part.normals.reserve(static_cast<size_t>(n) * 3);
        for (unsigned i = 0; i < n; ++i) {
            aiVector3D q = normalMatrix * mesh.mNormals[i];
            const float length = q.Length();
            q = length > 0.0f && std::isfinite(length) ? q / length : aiVector3D(0.0f, 0.0f, 0.0f);
            part.normals.insert(part.normals.end(), {q.x, q.y, q.z});
        }
    }
    if (mesh.mColors[0] != nullptr) {
        part.colours.reserve(static_cast<size_t>(n) * 4);
        for (unsigned i = 0; i < n; ++i) {
            const aiColor4D& c = mesh.mColors[0][i];
            part.colours.insert(part.colours.end(),
                                {Clamp01(c.r, 1.0f), Clamp01(c.g, 1.0f), Clamp01(c.b, 1.0f), Clamp01(c.a, 1.0f)});
        }
    }
    if (mesh.mTextureCoords[0] != nullptr) {
        part.uvs.reserve(static_cast<size_t>(n) * 2);
        // The reader's coordinates run up from the picture's bottom row; ours down from its top.
        for (unsigned i = 0; i < n; ++i) {
            const aiVector3D& t = mesh.mTextureCoords[0][i];
            part.uvs.insert(part.uvs.end(), {std::isfinite(t.x) ? t.x : 0.0f, std::isfinite(t.y) ? 1.0f - t.y : 0.0f});
        }
        part.texture = TextureIndex(r, material.picture, material.opaquePicture);
    }
    // Points without faces (a point cloud) are drawn as points.
    if (mesh.mFaces == nullptr || mesh.mNumFaces == 0) {
        part.markers.resize(n);
        for (unsigned i = 0; i < n; ++i) part.markers[i] = static_cast<int>(i);
    }
    for (unsigned f = 0; f < mesh.mNumFaces && mesh.mFaces != nullptr; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mIndices == nullptr || face.mNumIndices == 0) continue;
        if (face.mNumIndices == 1) {
            part.markers.push_back(static_cast<int>(face.mIndices[0]));
            continue;
        }
        if (face.mNumIndices == 2) {
            part.lines.insert(part.lines.end(), {static_cast<int>(face.mIndices[0]), static_cast<int>(face.mIndices[1])});
            continue;
        }
        // Triangulated on import; a polygon left over is fanned.
        for (unsigned k = 1; k + 1 < face.mNumIndices; ++k) {
            part.triangles.insert(part.triangles.end(), {static_cast<int>(face.mIndices[0]),
                                                         static_cast<int>(face.mIndices[k]),
                                                         static_cast<int>(face.mIndices[k + 1])});
        }
    }
    r.model.parts.push_back(std::move(part));
}

// Calls visit(mesh, transform) for every mesh of every node below `node`.
template <typename Visit>
void ForEachMesh(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent, int depth, const Visit& visit) {
    if (depth > kMaxNodeDepth) return;
    const aiMatrix4x4 transform = parent * node.mTransformation;
    for (unsigned i = 0; i < node.mNumMeshes && node.mMeshes != nullptr; ++i) {
        const unsigned index = node.mMeshes[i];
        if (index < scene.mNumMeshes && scene.mMeshes[index] != nullptr) visit(*scene.mMeshes[index], transform);
    }
    for (unsigned i = 0; i < node.mNumChildren && node.mChildren != nullptr; ++i) {
        if (node.mChildren[i] != nullptr) ForEachMesh(scene, *node.mChildren[i], transform, depth + 1, visit);
    }
}

// The box centre of every finite point in double precision, when the model lies far enough
// from the origin to be moved there (else zero).
std::array<double, 3> FarOffset(const aiScene& scene) {
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool found = false;
    ForEachMesh(scene, *scene.mRootNode, aiMatrix4x4(), 0, [&](const aiMesh& mesh, const aiMatrix4x4& transform) {
        for (unsigned i = 0; i < mesh.mNumVertices && mesh.mVertices != nullptr; ++i) {
            const std::array<double, 3> p = Transform(transform, mesh.mVertices[i]);
            if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
            for (int k = 0; k < 3; ++k) {
                lo[k] = found ? std::min(lo[k], p[k]) : p[k];
                hi[k] = found ? std::max(hi[k], p[k]) : p[k];
            }
            found = true;
        }
    });
    if (!found) return {0.0, 0.0, 0.0};
    const std::array<double, 3> centre{0.5 * (lo[0] + hi[0]), 0.5 * (lo[1] + hi[1]), 0.5 * (lo[2] + hi[2])};
    const double half = 0.5 * std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
    const double distance = std::hypot(centre[0], centre[1], centre[2]);
    return distance > kFarRatio * half ? centre : std::array<double, 3>{0.0, 0.0, 0.0};
}

bool HasExtension(const std::string& path, const char* extension) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == extension;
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
    // Normals where the file has none: smooth across edges flatter than the crease angle.
    // A facet normal of STL says nothing of the surface, so STL files are smoothed so too.
    // Faces without area (a quad with two corners at a pole) are dropped first: their normal
    // is not a number, and the smoothing would carry it to their neighbours' corners.
    unsigned steps = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_SortByPType |
                     aiProcess_GenSmoothNormals | aiProcess_FindDegenerates;
    importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE, kCreaseDegrees);
    importer.SetPropertyInteger(AI_CONFIG_PP_FD_REMOVE, 1);
    if (HasExtension(path, ".stl")) {
        importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, aiComponent_NORMALS);
        steps |= aiProcess_RemoveComponent;
    }
    scene = importer.ApplyPostProcessing(steps);
    if (scene == nullptr) {
        why = "cannot read " + path + ": " + importer.GetErrorString();
        return false;
    }
    if (scene->mRootNode != nullptr) {
        Reading reading{*scene, path, model, {0.0, 0.0, 0.0}, {}};
        reading.offset = FarOffset(*scene);
        model.offset = reading.offset;
        ForEachMesh(*scene, *scene->mRootNode, aiMatrix4x4(), 0,
                    [&](const aiMesh& mesh, const aiMatrix4x4& transform) { AddMesh(reading, mesh, transform); });
    }
    model.fileAxes = AxesFromMetadata(scene->mMetaData);
    model.Sanitise();
    return true;
}

}  // namespace navora::viewer
