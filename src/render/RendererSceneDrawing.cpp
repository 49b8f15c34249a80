// RendererSceneLayer: drawing into the open segment — face colours, the material styles,
// quads, icons and the pivot sphere.
#include <climits>
#include <vector>

#include "platform/scene/Attributes.h"
#include "platform/scene/Database.h"
#include "platform/scene/Options.h"
#include "render/Icons.h"
#include "render/RendererSceneLayer.h"

namespace Navora {

namespace {
using navora::platform::scene::kAllFlags;
using navora::platform::scene::kEdges;
using navora::platform::scene::kFaces;
using navora::platform::scene::kNoKey;
using navora::platform::scene::kNonculledEdges;
using navora::platform::scene::ReadBackFixed;
}  // namespace

void RendererSceneLayer::ApplyFaceColour(int textureId, float r, float g, float b, float opacity) {
    db->UnSetFaceColor();
    // The values as they read back from six-decimal option text, which is how they were
    // always given.
    const double h = ReadBackFixed(1.0 - opacity);
    const bool untextured = textureId < 0 || textureId == kNoImageId;
    db->SetFaceColour(ReadBackFixed(r), ReadBackFixed(g), ReadBackFixed(b),
                      untextured ? std::string_view() : std::string_view(TextureNameOf(textureId)), h);
    db->SetVisibilityFlags(kAllFlags, kFaces);  // "off, faces = on"
    db->SetAttributeLock("(visibility=faces)");
}

void RendererSceneLayer::ApplyEdges(const Material& m, bool withDepthRange) {
    db->UnSetEdgeColor();
    if (withDepthRange) db->SetDepthRange(0.0, 0.0);
    db->SetEdgeColour(ReadBackFixed(m.red), ReadBackFixed(m.green), ReadBackFixed(m.blue),
                      ReadBackFixed(1.0 - m.opacity));
    if (m.textureId == 2) {
        db->SetEdgePattern("....");
    } else {
        db->UnSetEdgePattern();
    }
    db->SetVisibilityFlags(0, kEdges | kNonculledEdges);  // "edge = nonculled"
    db->SetEdgeWeight(m.edgeWeight);
    db->SetAttributeLock("(visibility=edges)");
    db->SetAttributeLock(" (color = edges)");
}

void RendererSceneLayer::ApplyMaterial(const Material& m) {
    // Which primitives are anti-aliased. In the 2D overlay, where a unit is a pixel, lines run
    // along the pixel grid (a one-pixel frame with a one-pixel ring round it) and are exact
    // as they are, while images and shapes sit anywhere and have slanted sides. In the 3D
    // overlay the filled quads are pieces of one solid (the cube's patches, a highlighted one
    // in the hole the others leave, walls hidden inside): smooth, each piece would let what
    // lies behind show through its seams and its hidden walls past the silhouette, so they
    // keep the exact centre rule; the 3D overlay's sampling (BeginOverlay) smooths the
    // outline of all of them together. The widget segment turns smoothing on; only the
    // exceptions are set here.
    const bool lines = m.style == 1 || m.style == 3;
    if (overlayMode == 1 ? !lines : lines) db->SetSmoothEdges(false);  // 1: the 3D overlay
    switch (m.style) {
    case 0:
        db->SetBackplaneCull(true);
        SetDepth(0);
        db->SetTransparency(true);
        ApplyFaceColour(m.textureId, m.red, m.green, m.blue, m.opacity);
        break;
    case 1:
        SetDepth(1);
        db->SetVisibilityFlags(kFaces, 0);  // "faces = off"
        ApplyEdges(m, false);
        break;
    case 2:
        db->SetDepthRange(0.001, 0.001);
        db->SetTransparency(false);
        ApplyFaceColour(m.textureId, m.red, m.green, m.blue, m.opacity);
        break;
    case 3:
        ApplyEdges(m, true);
        break;
    case 5:
        SetDepth(0);
        db->SetBackplaneCull(false);
        db->SetTransparency(true);
        ApplyFaceColour(m.textureId, m.red, m.green, m.blue, m.opacity);
        break;
    default:  // style 4 and others leave the segment's defaults
        break;
    }
}

bool RendererSceneLayer::DrawQuads(unsigned count, const float* vertices, const float* uvs, const Material& m) {
    if (db == nullptr) return false;
    // Sizes the shell's int indices can hold; a null vertex list draws nothing.
    constexpr unsigned kMaxVertices = static_cast<unsigned>(INT_MAX / 5);
    if (count > kMaxVertices || (count > 0 && vertices == nullptr)) return false;
    db->OpenSegment("");
    const int quads = static_cast<int>(count / 4);
    if (quads > 0) {
        // The face list (4, 4k .. 4k+3) for k = 0.., kept and grown as needed.
        const size_t length = static_cast<size_t>(quads) * 5;
        for (size_t k = faces.size() / 5; k < static_cast<size_t>(quads); ++k) {
            const int first = static_cast<int>(4 * k);
            faces.insert(faces.end(), {4, first, first + 1, first + 2, first + 3});
        }
        const int32_t shell = db->InsertShell(static_cast<int>(count), vertices, static_cast<int>(length), faces.data());
        if (uvs != nullptr && m.textureId >= 0 && m.textureId != kNoImageId && shell != kNoKey) {
            db->SetVertexParameters(shell, 0, static_cast<int>(count), 2, uvs);
        }
    }
    ApplyMaterial(m);
    db->CloseSegment();
    return true;
}

bool RendererSceneLayer::DrawIcon(Icon2D& icon, int textureId, bool flipped) {
    if (db == nullptr) return false;
    const Rect2& r = icon.GetRect();
    const float points[12] = {float(r.Left()),  float(r.Bottom()), 0.0f, float(r.Right()), float(r.Bottom()), 0.0f,
                              float(r.Right()), float(r.Top()),    0.0f, float(r.Left()),  float(r.Top()),    0.0f};
    static constexpr int kFace[5] = {4, 0, 1, 2, 3};
    static constexpr float kUv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    static constexpr float kUvFlipped[8] = {0, 1, 1, 1, 1, 0, 0, 0};
    db->OpenSegment("");
    const int32_t shell = db->InsertShell(4, points, 5, kFace);
    const bool textured = textureId >= 0 && textureId != kNoImageId;
    if (textured && shell != kNoKey) db->SetVertexParameters(shell, 0, 4, 2, flipped ? kUvFlipped : kUv);
    SetDepth(1);
    db->SetTransparency(false);
    ApplyFaceColour(textureId, 1.0f, 1.0f, 1.0f, static_cast<float>(icon.GetOpacity()));
    db->CloseSegment();
    return true;
}

bool RendererSceneLayer::DrawPivotSphere(const Icon3D& icon) {
    if (!OpenView()) return false;
    sphereKey = db->OpenSegment(kSphereSegment);
    db->SetRenderingOptions("simple shadow=off, lod=off");
    db->SetRenderingOptions("no force gray scale");
    db->SetRenderingOptions("display lists = off");
    db->SetHeuristics("culling=off");
    db->SetSelectability("everything=off");
    db->SetVisibility("off, faces=on,lights=on");
    const Vector3& p = icon.GetPosition();
    const float centre[3] = {float(p.x), float(p.y), float(p.z)};
    const float radius = static_cast<float>(icon.GetSize() / 2.0);
    db->OpenSegment("shown");
    db->SetColor("geometry=(transmission = (r=0.0 g=0.0 b=0.0))");
    db->SetColor("geometry =(diffuse=green, gloss=1.0, specular=black)");
    db->InsertSphere(centre, radius);
    db->CloseSegment();
    db->OpenSegment("transparency");
    db->SetRenderingOptions("depth range = (0.001, 0.01)");
    db->SetColor("geometry=(transmission = (r=0.7 g=0.7 b=0.7))");
    db->SetColor("geometry =(diffuse=green, gloss=1.0, specular=black)");
    db->InsertSphere(centre, radius);
    db->CloseSegment();
    Close(2);
    return true;
}

}  // namespace Navora
