// Model files of every kind the viewer lists, written here and read through the model
// library: their points, normals, colours, textures, lines and points come through, and the
// viewer's scene shows them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "navora/Q3DCamera.h"
#include "platform/scene/PngWriter.h"
#include "platform/scene/Target.h"
#include "platform/system/Window.h"
#include "viewer/Model.h"
#include "viewer/ModelFile.h"
#include "viewer/ViewerHost.h"

namespace navora::viewer {
namespace {

namespace fs = std::filesystem;
using navora::platform::scene::Rgba8;
using navora::platform::scene::Target;

// ---- writing the files ----

// A folder of its own for each test, removed afterwards.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "navora-formats-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder() {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string file = (fs::path(path) / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(fs::path(path) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string path;
};

// The 2 x 2 picture every textured file uses, as PNG: top row red, green; bottom row blue,
// white. Shown upright on the unit square, its lower left quarter is blue.
std::string QuadrantsPng(const Folder& folder) {
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    navora::platform::scene::WritePng((fs::path(folder.path) / "quadrants.png").string(), 2, 2, px);
    return folder.Read("quadrants.png");
}

std::string Base64(const std::string& bytes) {
    static const char* const kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            v |= static_cast<uint8_t>(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

template <typename T>
void Append(std::string& out, std::initializer_list<T> values) {
    for (T v : values) out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The unit square in z = 0 facing +z (the glTF front) as glTF buffers: positions, normals,
// texture coordinates (glTF's run down from the picture's top), then six 16-bit indices.
std::string SquareBuffer() {
    std::string b;
    Append<float>(b, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
    Append<float>(b, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    Append<float>(b, {0, 1, 1, 1, 1, 0, 0, 0});
    Append<uint16_t>(b, {0, 1, 2, 0, 2, 3});
    return b;  // 140 bytes
}

// The glTF description of the square; `image` is the images entry ("" for none), `buffer`
// the buffer's, `material` the material's.
std::string SquareGltf(const std::string& buffer, const std::string& image, size_t imageViewLength,
                       const std::string& material =
                           R"({"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}})") {
    std::string views =
        R"({"buffer": 0, "byteOffset": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 48},
           {"buffer": 0, "byteOffset": 96, "byteLength": 32}, {"buffer": 0, "byteOffset": 128, "byteLength": 12})";
    if (imageViewLength > 0)
        views += R"(, {"buffer": 0, "byteOffset": 140, "byteLength": )" +
                 std::to_string(imageViewLength) + "}";
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3,
                              "material": 0}]}],
  "materials": [)" +
           material + "]," +
           (image.empty() ? std::string()
                          : R"("textures": [{"source": 0}], "images": [)" + image + "],") +
           R"(
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC2"},
    {"bufferView": 3, "componentType": 5123, "count": 6, "type": "SCALAR"}],
  "bufferViews": [)" +
           views + R"(], "buffers": [)" + buffer + "]}";
}

std::string GltfWithPictureBeside(const Folder& folder) {
    QuadrantsPng(folder);
    const std::string b = SquareBuffer();
    return folder.Write(
        "square.gltf",
        SquareGltf(R"({"byteLength": 140, "uri": "data:application/octet-stream;base64,)" +
                       Base64(b) + R"("})",
                   R"({"uri": "quadrants.png"})", 0));
}

std::string GlbWithPictureInside(const Folder& folder) {
    const std::string png = QuadrantsPng(folder);
    fs::remove(fs::path(folder.path) / "quadrants.png");  // only the copy inside
    std::string bin = SquareBuffer() + png;
    while (bin.size() % 4) bin += '\0';
    std::string json = SquareGltf(R"({"byteLength": )" + std::to_string(bin.size()) + "}",
                                  R"({"bufferView": 4, "mimeType": "image/png"})", png.size());
    while (json.size() % 4) json += ' ';
    std::string glb = "glTF";
    Append<uint32_t>(glb, {2, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size())});
    Append<uint32_t>(glb, {static_cast<uint32_t>(json.size()), 0x4E4F534Au});
    glb += json;
    Append<uint32_t>(glb, {static_cast<uint32_t>(bin.size()), 0x004E4942u});
    glb += bin;
    return folder.Write("square.glb", glb);
}

std::string ObjWithTexture(const Folder& folder) {
    QuadrantsPng(folder);
    folder.Write("square.mtl", "newmtl pictured\nKd 1 1 1\nmap_Kd quadrants.png\n");
    return folder.Write("square.obj",
                        "mtllib square.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\nusemtl pictured\n"
                        "f 1/1/1 2/2/1 3/3/1 4/4/1\n");
}

// A unit cube's six faces as (outward) corner lists, counter-clockwise seen from outside.
const int kCubeFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                              {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
// Corner i of the unit cube: x = bit 2, y = bit 1, z = bit 0.
float CubeCoordinate(int corner, int axis) {
    return static_cast<float>((corner >> (2 - axis)) & 1);
}

std::string CubeStl(const Folder& folder) {
    std::string s = "solid cube\n";
    for (const auto& f : kCubeFaces) {
        for (int t : {1, 2}) {
            s += " facet normal 0 0 0\n  outer loop\n";
            for (int c : {f[0], f[t], f[t + 1]}) {
                s += "   vertex " + std::to_string(CubeCoordinate(c, 0)) + " " +
                     std::to_string(CubeCoordinate(c, 1)) + " " +
                     std::to_string(CubeCoordinate(c, 2)) + "\n";
            }
            s += "  endloop\n endfacet\n";
        }
    }
    return folder.Write("cube.stl", s + "endsolid cube\n");
}

// The cube with each corner coloured by its position: (x, y, z) as red, green, blue.
std::string ColouredCubePly(const Folder& folder) {
    std::string s =
        "ply\nformat ascii 1.0\nelement vertex 8\nproperty float x\nproperty float y\nproperty "
        "float z\n"
        "property uchar red\nproperty uchar green\nproperty uchar blue\nelement face 6\n"
        "property list uchar int vertex_indices\nend_header\n";
    for (int c = 0; c < 8; ++c) {
        const int x = (c >> 2) & 1, y = (c >> 1) & 1, z = c & 1;
        s += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
             std::to_string(255 * x) + " " + std::to_string(255 * y) + " " +
             std::to_string(255 * z) + "\n";
    }
    for (const auto& f : kCubeFaces) {
        s += "4 " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]) +
             " " + std::to_string(f[3]) + "\n";
    }
    return folder.Write("cube.ply", s);
}

std::string TetrahedronOff(const Folder& folder) {
    return folder.Write(
        "tetra.off",
        "OFF\n4 4 6\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n");
}

std::string TriangleCollada(const Folder& folder) {
    return folder.Write("triangle.dae", R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
  <asset><unit meter="1"/><up_axis>Y_UP</up_axis></asset>
  <library_effects><effect id="paint"><profile_COMMON><technique sid="common"><lambert>
    <diffuse><color>0.2 0.4 0.6 1</color></diffuse></lambert></technique></profile_COMMON></effect></library_effects>
  <library_materials><material id="blue"><instance_effect url="#paint"/></material></library_materials>
  <library_geometries><geometry id="triangle"><mesh>
    <source id="points"><float_array id="values" count="9">0 0 0 1 0 0 0 1 0</float_array>
      <technique_common><accessor source="#values" count="3" stride="3">
        <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
      </accessor></technique_common></source>
    <vertices id="corners"><input semantic="POSITION" source="#points"/></vertices>
    <triangles count="1" material="surface"><input semantic="VERTEX" source="#corners" offset="0"/><p>0 1 2</p></triangles>
  </mesh></geometry></library_geometries>
  <library_visual_scenes><visual_scene id="world"><node id="thing">
    <instance_geometry url="#triangle"><bind_material><technique_common>
      <instance_material symbol="surface" target="#blue"/></technique_common></bind_material></instance_geometry>
  </node></visual_scene></library_visual_scenes>
  <scene><instance_visual_scene url="#world"/></scene>
</COLLADA>
)");
}

// A unit sphere of 12 rings x 24 segments, without normals.
std::string SphereObj(const Folder& folder, double shift = 0.0) {
    const double pi = 3.14159265358979323846;
    std::string s;
    char line[160];
    for (int r = 0; r <= 12; ++r) {
        for (int k = 0; k < 24; ++k) {
            const double t = pi * r / 12, p = 2 * pi * k / 24;
            std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\n",
                          shift + std::sin(t) * std::cos(p), shift + std::cos(t),
                          std::sin(t) * std::sin(p));
            s += line;
        }
    }
    for (int r = 0; r < 12; ++r) {
        for (int k = 0; k < 24; ++k) {
            const int a = r * 24 + k + 1, b = r * 24 + (k + 1) % 24 + 1;
            s += "f " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(b + 24) +
                 " " + std::to_string(a + 24) + "\n";
        }
    }
    return folder.Write("sphere.obj", s);
}

// 50 points on a line from (0, 0, 0) to (1, 1, 0), coloured orange, without faces.
std::string PointCloudPly(const Folder& folder) {
    std::string s =
        "ply\nformat ascii 1.0\nelement vertex 50\nproperty float x\nproperty float y\nproperty "
        "float z\n"
        "property uchar red\nproperty uchar green\nproperty uchar blue\nend_header\n";
    for (int i = 0; i < 50; ++i)
        s += std::to_string(i / 49.0) + " " + std::to_string(i / 49.0) + " 0 255 128 0\n";
    return folder.Write("cloud.ply", s);
}

// A polyline round three sides of a square whose corners lie on the centres of pixels 16
// and 48 of the front view (16.5 / 64 and 48.5 / 64).
std::string PolylineObj(const Folder& folder) {
    return folder.Write(
        "path.obj",
        "v 0.2578125 0.2578125 0\nv 0.7578125 0.2578125 0\nv 0.7578125 0.7578125 0\n"
        "v 0.2578125 0.7578125 0\nl 1 2 3 4\n");
}

// ---- looking at them ----

Model Read(const std::string& path) {
    Model model;
    std::string why;
    EXPECT_TRUE(LoadModelFile(path, model, why)) << why;
    return model;
}

// The model drawn by the viewer's scene, seen from +z square on (orthographic) over the
// unit square [0, 1] x [0, 1], 64 pixels a side.
Target FromTheFront(const Model& model) {
    navora::platform::system::BasicWindow window(64, 64);
    ViewerHost host(window);
    host.LoadModel(model);
    Q3DCamera camera;
    camera.setTarget(0.5f, 0.5f, 0.0f);
    camera.setPosition(0.5f, 0.5f, 5.0f);
    camera.setUpVector(0.0f, 1.0f, 0.0f);
    camera.setField(1.0f, 1.0f);
    camera.setProjection(kQ3DOrthographic);
    host.SetCamera(&camera);
    Target target(64, 64);
    host.Render(target);
    return target;
}

bool Near(Rgba8 c, int r, int g, int b, int tolerance) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

int Count(const Target& t, const std::function<bool(Rgba8)>& is) {
    int n = 0;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) n += is(t.AtView(x, y)) ? 1 : 0;
    return n;
}

// ---- textured squares ----

struct TexturedCase {
    const char* label;
    std::string (*write)(const Folder&);
};

class TexturedSquare : public ::testing::TestWithParam<TexturedCase> {};

TEST_P(TexturedSquare, ShowsItsPictureUprightFromTheFront) {
    Folder folder;
    const Model model = Read(GetParam().write(folder));
    ASSERT_EQ(model.parts.size(), 1u);
    const ModelPart& part = model.parts[0];
    EXPECT_EQ(part.TriangleCount(), 2);
    ASSERT_EQ(model.textures.size(), 1u);
    EXPECT_EQ(part.texture, 0);
    EXPECT_EQ(model.textures[0].width, 2);
    ASSERT_EQ(part.normals.size(), 3u * part.PointCount());
    for (int i = 0; i < part.PointCount(); ++i)
        EXPECT_FLOAT_EQ(part.normals[3 * i + 2], 1.0f) << "normal " << i;
    const Target t = FromTheFront(model);
    // Quarter centres sample one texel each; the square faces the light, which is 1 there.
    EXPECT_TRUE(Near(t.AtView(16, 16), 0, 0, 255, 12));      // lower left: blue
    EXPECT_TRUE(Near(t.AtView(48, 16), 255, 255, 255, 12));  // lower right: white
    EXPECT_TRUE(Near(t.AtView(16, 48), 255, 0, 0, 12));      // upper left: red
    EXPECT_TRUE(Near(t.AtView(48, 48), 0, 255, 0, 12));      // upper right: green
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TexturedSquare,
    ::testing::Values(TexturedCase{"ObjWithMtl", ObjWithTexture},
                      TexturedCase{"GltfFacingPlusZ", GltfWithPictureBeside},
                      TexturedCase{"GlbWithThePictureInside", GlbWithPictureInside}),
    [](const ::testing::TestParamInfo<TexturedCase>& info) { return info.param.label; });

// ---- opacity ----

struct OpacityCase {
    const char* label;
    const char* alphaMode;  // "" for none (glTF's default, opaque)
    float opacity;
    int red, green, blue;  // the square from the front
};

class GltfOpacity : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(GltfOpacity, TheAlphaModeSaysWhetherTheBaseColoursAlphaCounts) {
    Folder folder;
    const std::string mode = *GetParam().alphaMode
                                 ? std::string(R"(, "alphaMode": ")") + GetParam().alphaMode + "\""
                                 : "";
    const std::string b = SquareBuffer();
    const std::string path = folder.Write(
        "half.gltf",
        SquareGltf(R"({"byteLength": 140, "uri": "data:application/octet-stream;base64,)" +
                       Base64(b) + R"("})",
                   "", 0,
                   R"({"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 0.5]})" + mode + "}"));
    const Model model = Read(path);
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_FLOAT_EQ(model.parts[0].opacity, GetParam().opacity);
    // Red at the headlight's full strength, at the opacity over the viewer's background.
    EXPECT_TRUE(Near(FromTheFront(model).AtView(32, 32), GetParam().red, GetParam().green,
                     GetParam().blue, 2));
}

INSTANTIATE_TEST_SUITE_P(Modes, GltfOpacity,
                         ::testing::Values(OpacityCase{"Unset", "", 1.0f, 255, 0, 0},
                                           OpacityCase{"Opaque", "OPAQUE", 1.0f, 255, 0, 0},
                                           // (255 + 206) / 2, 216 / 2, 228 / 2
                                           OpacityCase{"Blend", "BLEND", 0.5f, 231, 108, 114}),
                         [](const ::testing::TestParamInfo<OpacityCase>& info) {
                             return info.param.label;
                         });

TEST(ModelFormats, ObjDissolveIsItsOpacity) {
    Folder folder;
    folder.Write("glass.mtl", "newmtl glass\nKd 0.2 0.4 0.6\nd 0.25\n");
    const Model model = Read(folder.Write(
        "glass.obj", "mtllib glass.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl glass\nf 1 2 3\n"));
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_FLOAT_EQ(model.parts[0].opacity, 0.25f);
    EXPECT_FLOAT_EQ(model.parts[0].colour[2], 0.6f);
}

// ---- other formats ----

TEST(ModelFormats, StlCubeKeepsItsHardEdges) {
    Folder folder;
    const Model model = Read(CubeStl(folder));
    ASSERT_EQ(model.parts.size(), 1u);
    const ModelPart& part = model.parts[0];
    EXPECT_EQ(part.TriangleCount(), 12);
    ASSERT_EQ(part.normals.size(), 3u * part.PointCount());
    // Faces meet at 90 degrees, past the crease angle: every corner's normal is its face's,
    // one of the axes, pointing out of the cube.
    for (int i = 0; i < part.PointCount(); ++i) {
        const float* n = &part.normals[3 * i];
        const float* p = &part.points[3 * i];
        int axis = -1;
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(n[k]) > 0.999f)
                axis = k;
        }
        ASSERT_NE(axis, -1) << "normal " << i << " is no axis";
        EXPECT_EQ(n[axis] > 0.0f, p[axis] > 0.5f) << "normal " << i << " points inwards";
    }
}

TEST(ModelFormats, ObjSphereWithoutNormalsIsSmoothed) {
    Folder folder;
    const Model model = Read(SphereObj(folder));
    ASSERT_EQ(model.parts.size(), 1u);
    const ModelPart& part = model.parts[0];
    ASSERT_EQ(part.normals.size(), 3u * part.PointCount());
    // Smooth: each corner's normal is (up to its side) the direction from the centre, within
    // the few degrees of a 15-degree tessellation's averaging. (The quads at the poles are
    // triangles and a degenerate one each, whose corners lie on no surface.)
    int corners = 0;
    for (size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
        const float* a = &part.points[3 * part.triangles[t]];
        const float* b = &part.points[3 * part.triangles[t + 1]];
        const float* c = &part.points[3 * part.triangles[t + 2]];
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                     v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double area = std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                       u[0] * v[1] - u[1] * v[0]);
        if (area < 1e-6)
            continue;
        for (int k = 0; k < 3; ++k) {
            const int i = part.triangles[t + k];
            const float* n = &part.normals[3 * i];
            const float* p = &part.points[3 * i];
            EXPECT_GT(std::fabs(n[0] * p[0] + n[1] * p[1] + n[2] * p[2]), 0.98) << "point " << i;
            ++corners;
        }
    }
    EXPECT_EQ(corners, 3 * (12 * 24 * 2 - 2 * 24));
}

TEST(ModelFormats, PlyVertexColoursComeThrough) {
    Folder folder;
    const Model model = Read(ColouredCubePly(folder));
    ASSERT_EQ(model.parts.size(), 1u);
    const ModelPart& part = model.parts[0];
    EXPECT_EQ(part.TriangleCount(), 12);
    ASSERT_EQ(part.colours.size(), 4u * part.PointCount());
    for (int i = 0; i < part.PointCount(); ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(part.colours[4 * i + k], part.points[3 * i + k]) << "point " << i;
        EXPECT_FLOAT_EQ(part.colours[4 * i + 3], 1.0f);
    }
    // Seen from the front: the face z = 1, black-free, red to the right, green up, blue
    // throughout (the headlight is 1 there). Its centre blends all four corners.
    const Target t = FromTheFront(model);
    EXPECT_TRUE(Near(t.AtView(32, 32), 128, 128, 255, 4));
    EXPECT_TRUE(Near(t.AtView(60, 3), 240, 16, 255, 8));
}

TEST(ModelFormats, OffTetrahedron) {
    Folder folder;
    const Model model = Read(TetrahedronOff(folder));
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.parts[0].TriangleCount(), 4);
}

TEST(ModelFormats, ColladaTriangleWithItsMaterialColour) {
    Folder folder;
    const Model model = Read(TriangleCollada(folder));
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.parts[0].TriangleCount(), 1);
    EXPECT_NEAR(model.parts[0].colour[0], 0.2f, 1e-6);
    EXPECT_NEAR(model.parts[0].colour[1], 0.4f, 1e-6);
    EXPECT_NEAR(model.parts[0].colour[2], 0.6f, 1e-6);
}

TEST(ModelFormats, PointCloudShowsItsPoints) {
    Folder folder;
    const Model model = Read(PointCloudPly(folder));
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.MarkerCount(), 50);
    EXPECT_EQ(model.TriangleCount(), 0);
    const Target t = FromTheFront(model);
    // Orange points on the diagonal; nothing orange far from it.
    EXPECT_GT(Count(t, [](Rgba8 c) { return Near(c, 255, 128, 0, 3); }), 50);
    EXPECT_TRUE(Near(t.AtView(32, 32), 255, 128, 0, 3));
    EXPECT_FALSE(Near(t.AtView(50, 14), 255, 128, 0, 3));
}

TEST(ModelFormats, PolylineShowsItsLine) {
    Folder folder;
    const Model model = Read(PolylineObj(folder));
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.LineCount(), 3);  // open: the last point does not return to the first
    const Target t = FromTheFront(model);
    const Rgba8 background = t.AtView(32, 32);
    auto drawn = [&](int x, int y) {
        return !Near(t.AtView(x, y), background.r, background.g, background.b, 0);
    };
    // Along row 16, up column 48 and back along row 48; the left side has no line.
    EXPECT_TRUE(drawn(32, 16));
    EXPECT_TRUE(drawn(48, 32));
    EXPECT_TRUE(drawn(32, 48));
    EXPECT_FALSE(drawn(16, 32));
    EXPECT_FALSE(drawn(32, 15));
    EXPECT_FALSE(drawn(32, 17));
}

TEST(ModelFormats, AModelFarFromTheOriginIsMovedToItInDoublePrecision) {
    Folder folder;
    // A sphere 1e5 units out (radius 1): its points stay exact in single precision.
    const Model model = Read(SphereObj(folder, 1.0e5));
    EXPECT_DOUBLE_EQ(model.offset[0], 1.0e5);
    EXPECT_DOUBLE_EQ(model.offset[1], 1.0e5);
    EXPECT_DOUBLE_EQ(model.offset[2], 0.0);
    const BoundingSphere sphere = model.Bounds();
    EXPECT_NEAR(sphere.centre[0], 0.0f, 0.01);
    EXPECT_NEAR(sphere.radius, 1.0f, 0.02);  // points 1e5 out are kept to 1 / 128
    // One near the origin keeps its coordinates.
    Folder near;
    EXPECT_EQ(Read(SphereObj(near, 3.0)).offset, (std::array<double, 3>{0.0, 0.0, 0.0}));
}

}  // namespace
}  // namespace navora::viewer
