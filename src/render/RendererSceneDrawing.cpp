// RendererSceneLayer: drawing into the open segment — face colours, the material styles,
// quads, icons and the pivot sphere.
#include <climits>
#include <vector>

#include "platform/scene/Database.h"
#include "render/Icons.h"
#include "render/RendererSceneLayer.h"

namespace Navora {

namespace {
using navora::platform::scene::kNoKey;
}  // namespace

void RendererSceneLayer::ApplyFaceColour(int textureId, float r, float g, float b, float opacity) {
    db_->UnSetFaceColor();
    const double h = 1.0 - opacity;
    if (textureId < 0 || textureId == kNoImageId) {
        db_->SetColor(OptionText("faces = (diffuse = (R = %f G = %f B = %f), transmission = (R = %f G = %f B = %f))",
                             double(r), double(g), double(b), h, h, h));
    } else {
        db_->SetColor(OptionText("faces = (diffuse =(R = %f G = %f B = %f) HRE%dtexture%d, transmission = (R = %f G = %f B = %f))",
                             double(r), double(g), double(b), instance, textureId, h, h, h));
    }
    db_->SetVisibility("off, faces = on");
    db_->SetRenderingOptions("attribute lock=(visibility=faces)");
}

void RendererSceneLayer::ApplyEdges(const Material& m, bool withDepthRange) {
    db_->UnSetEdgeColor();
    if (withDepthRange) db_->SetRenderingOptions("depth range = (0,0)");
    const double h = 1.0 - m.opacity;
    db_->SetColor(OptionText("edge = ((R = %f G = %f B = %f), transmission = (R = %f G = %f B = %f))", double(m.red),
                         double(m.green), double(m.blue), h, h, h));
    if (m.textureId == 2) {
        db_->SetEdgePattern("....");
    } else {
        db_->UnSetEdgePattern();
    }
    db_->SetVisibility("edge = nonculled");
    db_->SetEdgeWeight(m.edgeWeight);
    db_->SetRenderingOptions("attribute lock=(visibility=edges)");
    db_->SetRenderingOptions("attribute lock= (color = edges)");
}

void RendererSceneLayer::ApplyMaterial(const Material& m) {
    switch (m.style) {
    case 0:
        db_->SetHeuristics("backplane cull");
        SetDepth(0);
        db_->SetRenderingOptions("transparency = ( style = blended, hsra = painters)");
        ApplyFaceColour(m.textureId, m.red, m.green, m.blue, m.opacity);
        break;
    case 1:
        SetDepth(1);
        db_->SetVisibility("faces = off");
        ApplyEdges(m, false);
        break;
    case 2:
        db_->SetRenderingOptions("depth range = (0.001,0.001)");
        db_->SetRenderingOptions("transparency = ( style = blended, hsra = none )");
        ApplyFaceColour(m.textureId, m.red, m.green, m.blue, m.opacity);
        break;
    case 3:
        ApplyEdges(m, true);
        break;
    case 5:
        SetDepth(0);
        db_->SetHeuristics("no backplane cull");
        db_->SetRenderingOptions("transparency = ( style = blended, hsra = painters )");
        ApplyFaceColour(m.textureId, m.red, m.green, m.blue, m.opacity);
        break;
    default:  // style 4 and others leave the segment's defaults
        break;
    }
}

bool RendererSceneLayer::DrawQuads(unsigned count, const float* vertices, const float* uvs, const Material& m) {
    if (db_ == nullptr) return false;
    // Sizes the shell's int indices can hold; a null vertex list draws nothing.
    constexpr unsigned kMaxVertices = static_cast<unsigned>(INT_MAX / 5);
    if (count > kMaxVertices || (count > 0 && vertices == nullptr)) return false;
    db_->OpenSegment("");
    const int quads = static_cast<int>(count / 4);
    if (quads > 0) {
        std::vector<int> faces(static_cast<size_t>(quads) * 5);
        for (int k = 0; k < quads; ++k) {
            int* f = &faces[static_cast<size_t>(k) * 5];
            f[0] = 4;
            for (int i = 0; i < 4; ++i) f[1 + i] = 4 * k + i;
        }
        const int32_t shell = db_->InsertShell(static_cast<int>(count), vertices, static_cast<int>(faces.size()), faces.data());
        if (uvs != nullptr && m.textureId >= 0 && m.textureId != kNoImageId && shell != kNoKey) {
            db_->SetVertexParameters(shell, 0, static_cast<int>(count), 2, uvs);
        }
    }
    ApplyMaterial(m);
    db_->CloseSegment();
    return true;
}

bool RendererSceneLayer::DrawIcon(Icon2D& icon, int textureId, bool flipped) {
    if (db_ == nullptr) return false;
    const Rect2& r = icon.GetRect();
    const float points[12] = {float(r.Left()),  float(r.Bottom()), 0.0f, float(r.Right()), float(r.Bottom()), 0.0f,
                              float(r.Right()), float(r.Top()),    0.0f, float(r.Left()),  float(r.Top()),    0.0f};
    static constexpr int kFace[5] = {4, 0, 1, 2, 3};
    static constexpr float kUv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    static constexpr float kUvFlipped[8] = {0, 1, 1, 1, 1, 0, 0, 0};
    db_->OpenSegment("");
    const int32_t shell = db_->InsertShell(4, points, 5, kFace);
    const bool textured = textureId >= 0 && textureId != kNoImageId;
    if (textured && shell != kNoKey) db_->SetVertexParameters(shell, 0, 4, 2, flipped ? kUvFlipped : kUv);
    SetDepth(1);
    db_->SetRenderingOptions("transparency = ( style = blended, hsra = none )");
    ApplyFaceColour(textureId, 1.0f, 1.0f, 1.0f, static_cast<float>(icon.GetOpacity()));
    db_->CloseSegment();
    return true;
}

bool RendererSceneLayer::DrawPivotSphere(const Icon3D& icon) {
    if (!OpenView()) return false;
    sphereKey = db_->OpenSegment(kSphereSegment);
    db_->SetRenderingOptions("simple shadow=off, lod=off");
    db_->SetRenderingOptions("no force gray scale");
    db_->SetRenderingOptions("display lists = off");
    db_->SetHeuristics("culling=off");
    db_->SetSelectability("everything=off");
    db_->SetVisibility("off, faces=on,lights=on");
    const Vector3& p = icon.GetPosition();
    const float centre[3] = {float(p.x), float(p.y), float(p.z)};
    const float radius = static_cast<float>(icon.GetSize() / 2.0);
    db_->OpenSegment("shown");
    db_->SetColor("geometry=(transmission = (r=0.0 g=0.0 b=0.0))");
    db_->SetColor("geometry =(diffuse=green, gloss=1.0, specular=black)");
    db_->InsertSphere(centre, radius);
    db_->CloseSegment();
    db_->OpenSegment("transparency");
    db_->SetRenderingOptions("depth range = (0.001, 0.01)");
    db_->SetColor("geometry=(transmission = (r=0.7 g=0.7 b=0.7))");
    db_->SetColor("geometry =(diffuse=green, gloss=1.0, specular=black)");
    db_->InsertSphere(centre, radius);
    db_->CloseSegment();
    Close(2);
    return true;
}

}  // namespace Navora
