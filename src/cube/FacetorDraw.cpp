// Facetor: drawing, resources and the label.
#include "cube/Facetor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/CameraOperations.h"
#include "render/Icons.h"
#include "render/Renderer.h"

namespace Navora {

namespace {

// The cube's images, ids 0..15.
constexpr int kFaceMap = 0;
constexpr int kFaceText = 1;
constexpr int kEdge = 2;  // also selects the dotted line of the edge style
constexpr int kShadow = 3;
constexpr int kCompass = 4;
constexpr int kCompassHighlighted = 5;
constexpr int kCompassText = 6;
constexpr int kHomeImage = 7;
constexpr int kLockImage = 9;
constexpr int kMenuImage = 11;
constexpr int kArrowsImage = 13;
constexpr int kImageCountCube = 16;

constexpr int kLabelTextId = 67;

// The hovered corner is drawn at least this many pixels wide: its hit area is larger than the
// corner itself, and the user should see what can be hit.
constexpr double kCornerHighlightPixels = 12.0;
constexpr double kSurfaceLift = 0.002;  // relative
constexpr int kFirstCorner = 18;        // regions 18..25 are the corners
// While a transition ends on a face, its face arrows fade in over the last degrees of the turn.
constexpr double kArrowFadeDegrees = 5.0;

// Draw modes (material styles).
constexpr int kFill = 0;
constexpr int kFillOver = 2;
constexpr int kEdges = 3;

Material MaterialOf(const float (&rgb)[3], double opacity, int image, int style, double weight = 1.0) {
    Material m;
    m.red = rgb[0];
    m.green = rgb[1];
    m.blue = rgb[2];
    m.opacity = static_cast<float>(opacity);
    m.textureId = image;
    m.style = style;
    m.edgeWeight = static_cast<float>(weight);
    return m;
}

constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kBlack[3] = {0.0f, 0.0f, 0.0f};
// The rim along the cube's outline on screen: a grey that stands off a black scene by some
// 40 levels and, half over the cube's light faces, gives them an edge against a white one.
constexpr float kRimColour[3] = {0.32f, 0.32f, 0.32f};
constexpr double kRimOpacity = 0.5;

// Home, lock and menu: drawn side in pixels, and at most this fraction of the cube side.
constexpr double kButtonPixels = 20.0;
constexpr double kButtonSideFraction = 0.2;
constexpr double kHoverDiscScale = 1.2;  // radius of the hover background / half the drawn side
constexpr int kDiscQuads = 12;           // two segments of the rim per quad

// A disc in the plane z = 0 as a fan of quads (centre and three rim points each).
void AddDisc(QuadBuffer& q, Point2 centre, double radius) {
    const Point2 uv[4] = {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}};
    auto rim = [&](int k) {
        const double a = 2.0 * 3.14159265358979323846 * k / (2 * kDiscQuads);
        return Vector3{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0.0};
    };
    const Vector3 c{centre.x, centre.y, 0.0};
    for (int k = 0; k < kDiscQuads; ++k) q.Add({c, rim(2 * k), rim(2 * k + 1), rim(2 * k + 2)}, uv);
}

void DrawBatch(Renderer& r, const QuadBuffer& q, const Material& m) {
    if (q.Empty()) return;
    r.DrawQuads(q.VertexCount(), q.xyz.data(), q.uv.data(), m);
}

}  // namespace

void Facetor::Draw() {
    if (camera == nullptr || !parameters.enabled) return;
    UpdateHover(false);
    faceArrowsShown = false;
    if (renderer == nullptr || !cameraValid) return;
    if (!renderer->BeginOverlay(GetCubeViewport(), cubeCamera, kOverlay3D)) return;
    // Faded as one layer where the renderer can: the parts drawn opaque, the whole blended at
    // the cube's opacity, so that no part shows through another (the back of the cube least).
    const bool layered = renderer->SetOverlayOpacity(opacity);
    DrawCube(layered ? 1.0 : opacity);
    renderer->EndOverlay();
    DrawButtons();
}

double Facetor::CornerHighlightBand() const {
    const FacetorParameters& p = parameters;
    const double h = CubeHalfSize(p);
    // Pixels per model unit at the cube's surface nearest the eye.
    const double distance = Length(cubeCamera.eye) - h;
    const double halfField = std::tan(cubeCamera.halfAngleY * kDegToRad) * distance;
    const double perUnit = halfField > 0.0 ? GetCubeViewport().halfSize.y / halfField : 0.0;
    const double band = perUnit > 0.0 ? kCornerHighlightPixels / perUnit : p.bevelWidth;
    // Never smaller than the corner itself, never beyond the middle of an edge's half.
    return std::clamp(band, static_cast<double>(p.bevelWidth), std::max(static_cast<double>(p.bevelWidth), h / 2.0));
}

double Facetor::FaceArrowFadeIn() const {
    if (FaceArrowsApply()) return 1.0;
    if (!(near || dragging) || currentRegion < 0 || currentRegion >= kFacetorFaceCount || camera == nullptr ||
        !camera->IsShotActive()) {
        return 0.0;
    }
    const double degrees = std::acos(std::clamp(alignment, -1.0, 1.0)) / kDegToRad;
    const double t = 1.0 - degrees / kArrowFadeDegrees;
    return t <= 0.0 ? 0.0 : t * t * (3.0 - 2.0 * t);
}

void Facetor::UpdateDrawGeometry() {
    const FacetorParameters& p = parameters;
    const double h = CubeHalfSize(p);
    DrawGeometryKey key;
    std::memset(static_cast<void*>(&key), 0, sizeof key);
    key.faceHalfSize = p.faceHalfSize;
    key.bevelWidth = p.bevelWidth;
    key.extraDepth = p.extraDepth;
    key.arrowSize = p.arrowSize;
    key.arrowGap = p.arrowGap;
    key.viewedFace = FaceArrowFadeIn() > 0.0 ? currentRegion : -1;
    key.compass = p.compassShown;
    key.drop = p.drop;
    key.compassExtent = p.compassExtent;
    key.letterRadius = p.letterRadius;
    key.shadowMargin = p.shadowMargin;
    if (key.compass) {
        key.axes = GetCompassAxes();
        key.turn = NorthAngle() + 90.0;
    }
    key.eye = cubeCamera.eye;
    key.faceText = p.faceTextShown && side > p.tinySize;
    key.cornerBand = CornerHighlightBand();
    const DrawGeometryKey& old = drawGeometry;
    const bool any = !drawGeometryValid;
    const bool shape = any || old.faceHalfSize != key.faceHalfSize || old.bevelWidth != key.bevelWidth ||
                       old.extraDepth != key.extraDepth;
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Each part is made again only when what it is made from changed.
    if (shape) {
        for (int i = 0; i < kFacetorRegionCount; ++i) {
            regionFill[i].Clear();
            AddBox(regionFill[i], RegionBox(p, i), h);
        }
        cubeOutline.Clear();
        AddBox(cubeOutline, Box{Vector3{-h, -h, -h}, Vector3{h, h, h}}, 0.0);
    }
    if (shape || old.cornerBand != key.cornerBand) {
        for (int i = 0; i < kFacetorRegionCount; ++i) {
            regionSurface[i].Clear();
            Box box = RegionBox(p, i);
            const bool corner = i >= kFirstCorner;
            if (corner) {
                // Grown along the surface to the band, the corner's outer faces kept where they are.
                const Vector3& d = FacetorDirections()[i];
                for (int k = 0; k < 3; ++k) {
                    const double c = k == 0 ? d.x : k == 1 ? d.y : d.z;
                    double& lo = k == 0 ? box.lo.x : k == 1 ? box.lo.y : box.lo.z;
                    double& hi = k == 0 ? box.hi.x : k == 1 ? box.hi.y : box.hi.z;
                    if (c > 0.0) lo = h - key.cornerBand;
                    if (c < 0.0) hi = -h + key.cornerBand;
                }
            }
            AddSurface(regionSurface[i], box, h);
            if (corner) {
                // A hair outside the surface, so that it lies in front of the patches it covers.
                for (float& v : regionSurface[i].xyz) v *= static_cast<float>(1.0 + kSurfaceLift);
                for (Vector3& v : regionSurface[i].points) v = v * (1.0 + kSurfaceLift);
            }
        }
    }
    if (shape || old.arrowSize != key.arrowSize || old.arrowGap != key.arrowGap || old.viewedFace != key.viewedFace) {
        for (int i = 0; i < kFacetorFaceCount; ++i) {
            arrowFill[i].Clear();
            if (key.viewedFace >= 0) AddFaceArrow(arrowFill[i], p, key.viewedFace, i, false);
        }
    }
    if (key.compass &&
        (shape || !old.compass || old.drop != key.drop || old.compassExtent != key.compassExtent ||
         old.letterRadius != key.letterRadius || !same(old.axes, key.axes) || !same(old.turn, key.turn))) {
        compassDisc.Clear();
        AddCompassDisc(compassDisc, p, key.axes);
        for (int i = 0; i < kFacetorLetterCount; ++i) {
            letterFill[i].Clear();
            AddCompassLetter(letterFill[i], p, key.axes, kFacetorFirstLetter + i, key.turn);
        }
    }
    if (shape || old.drop != key.drop || old.shadowMargin != key.shadowMargin) {
        shadowFill.Clear();
        AddShadow(shadowFill, p);
    }
    if (shape || !same(old.eye, key.eye)) {
        silhouette.Clear();
        AddSilhouette(silhouette, h, cubeCamera.eye);
    }
    if (key.faceText && (shape || !old.faceText || !same(old.eye, key.eye))) {
        // Drawn over everything, so only the surface that faces the eye.
        faceTextFill.Clear();
        for (int i = 0; i < kFacetorRegionCount; ++i) AddVisibleSurface(faceTextFill, RegionBox(p, i), h, cubeCamera.eye);
    }
    std::memcpy(static_cast<void*>(&drawGeometry), &key, sizeof key);  // padding too: compared bytewise
    drawGeometryValid = true;
}

void Facetor::DrawCube(double alpha) {
    const FacetorParameters& p = parameters;
    const int highlight = p.highlightHover && !dragging ? rememberedRegion : -1;
    const int region = highlight >= 0 && highlight < kFacetorRegionCount ? highlight : -1;
    const int letter = highlight >= kFacetorFirstLetter && highlight < kFacetorFirstRing ? highlight : -1;
    const int tinted = p.tintCurrent && currentRegion >= 0 && currentRegion != region ? currentRegion : -1;
    const bool arrows = FaceArrowsApply();
    const double lineWeight = 0.01 * side;
    UpdateDrawGeometry();
    DrawBuffer& q = drawScratch;

    auto addArrow = [&](int i) {
        if (arrows && i >= 0 && i < kFacetorFaceCount && !arrowFill[i].Empty()) {
            q.Append(arrowFill[i]);
            faceArrowsShown = true;
        }
    };
    auto addRegion = [&](int i) {
        q.Append(regionFill[i]);
        addArrow(i);
    };
    auto draw = [&](const Material& m) {
        if (!q.Empty()) renderer->DrawQuads(q.VertexCount(), q.xyz.data(), q.uv.data(), m);
    };
    auto drawOne = [&](const QuadBuffer& b, const Material& m) {
        if (!b.Empty()) renderer->DrawQuads(b.VertexCount(), b.xyz.data(), b.uv.data(), m);
    };

    // 1..3: the patches, the highlighted one, the tinted current one.
    q.Clear();
    for (int i = 0; i < kFacetorRegionCount; ++i) {
        if (i != region && i != tinted) addRegion(i);
    }
    draw(MaterialOf(p.faceColour, alpha, kFaceMap, kFill));
    if (region >= 0) {
        q.Clear();
        addRegion(region);
        if (region >= kFirstCorner) q.Append(regionSurface[region]);  // drawn larger
        draw(MaterialOf(p.hoverColour, alpha, kFaceMap, kFill));
    }
    if (tinted >= 0) {
        double w = std::min(opacity * proximity, 1.0);
        if (w < 0.5) w = 0.5;
        float mix[3];
        for (int k = 0; k < 3; ++k) mix[k] = static_cast<float>(p.faceColour[k] * (1.0 - w) + p.currentColour[k] * w);
        q.Clear();
        addRegion(tinted);
        draw(MaterialOf(mix, alpha, kFaceMap, kFill));
    }

    // Face arrows fading in at the end of a transition: drawn, not yet there to hit.
    const double fadeIn = arrows ? 1.0 : FaceArrowFadeIn();
    auto addFading = [&]() {
        q.Clear();
        for (int i = 0; i < kFacetorFaceCount; ++i) q.Append(arrowFill[i]);
    };
    if (!arrows && fadeIn > 0.0) {
        addFading();
        draw(MaterialOf(p.faceColour, alpha * fadeIn, kFaceMap, kFill));
    }

    // 4: the compass disc, highlighted while only the ring is hovered.
    if (p.compassShown) {
        const bool ring = hoveredIndex >= kFacetorFirstRing && hoveredButton == -1;
        drawOne(compassDisc, MaterialOf(kWhite, p.compassOpacity * alpha, ring ? kCompassHighlighted : kCompass, kFill));
    }
    // 5: the shadow.
    drawOne(shadowFill, MaterialOf(kBlack, p.shadowOpacity * alpha, kShadow, kFill));
    // 6: the letters, the highlighted one last in the accent colour.
    if (p.compassShown) {
        q.Clear();
        for (int i = kFacetorFirstLetter; i < kFacetorFirstRing; ++i) {
            if (i != letter) q.Append(letterFill[i - kFacetorFirstLetter]);
        }
        draw(MaterialOf(p.outlineColour, alpha, kCompassText, kFill));
        if (letter >= 0) drawOne(letterFill[letter - kFacetorFirstLetter], MaterialOf(p.accentColour, alpha, kCompassText, kFill));
    }
    // 7: the rim along the outline on screen, so that the cube reads over dark scenes as over
    // light ones; the outline, dotted unless exactly aligned; the arrows' outlines; the
    // highlighted patch.
    drawOne(silhouette, MaterialOf(kRimColour, kRimOpacity * alpha, kNoImage, kEdges, 1.0));
    const int outlineImage = IsExactlyAligned() ? kNoImage : kEdge;
    drawOne(cubeOutline, MaterialOf(p.outlineColour, alpha, outlineImage, kEdges, lineWeight));
    if (arrows) {
        q.Clear();
        for (int i = 0; i < kFacetorFaceCount; ++i) {
            if (i != region && i != tinted) addArrow(i);
        }
        draw(MaterialOf(p.outlineColour, alpha, outlineImage, kEdges, 1.0));
    }
    if (!arrows && fadeIn > 0.0) {
        addFading();
        draw(MaterialOf(p.outlineColour, alpha * fadeIn, outlineImage, kEdges, 1.0));
    }
    if (region >= 0) {
        q.Clear();
        // On the surface only, one pixel wide: the patch's outer faces, not its box.
        q.Append(regionSurface[region]);
        if (IsFaceArrowHovered(region)) addArrow(region);
        draw(MaterialOf(p.accentColour, alpha, kNoImage, kEdges, 1.0));
    }
    // 8: the face names, never at the tiny size.
    if (p.faceTextShown && side > p.tinySize) {
        drawOne(faceTextFill, MaterialOf(p.faceTextColour, p.faceTextOpacity * alpha, kFaceText, kFillOver));
    }
}

void Facetor::DrawButtons() {
    const Rect2 view(viewWidth / 2.0, viewHeight / 2.0, viewWidth / 2.0, viewHeight / 2.0);
    if (!renderer->BeginOverlay(view, viewFrame, kOverlay2D)) return;
    const double faded = opacity * proximity;
    QuadBuffer& q = scratch;
    auto square = [&](const Rect2& r, int image, double alpha) {
        q.Clear();
        const Point2 t[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        q.Add({Vector3{r.Left(), r.Bottom(), 0.0}, Vector3{r.Right(), r.Bottom(), 0.0},
               Vector3{r.Right(), r.Top(), 0.0}, Vector3{r.Left(), r.Top(), 0.0}},
              t);
        DrawBatch(*renderer, q, MaterialOf(kWhite, alpha, image, kFill));
    };
    // Home, lock and menu are drawn at one size, about kButtonPixels across, whatever their
    // hit areas; a hovered one sits on a round background.
    const double drawnSide = std::min(kButtonPixels, kButtonSideFraction * side);
    auto button = [&](int b, int image, double alpha) {
        Rect2 r = GetButtonRect(b);
        if (b == kFacetorMenu) r.halfSize = Point2(r.halfSize.x / 2.0, r.halfSize.y / 2.0);  // its hit area is twice its size
        const double half = std::max(r.halfSize.x, drawnSide / 2.0);
        r.halfSize = Point2(half, half);
        if (hoveredButton == b) {
            q.Clear();
            AddDisc(q, r.center, half * kHoverDiscScale);
            DrawBatch(*renderer, q, MaterialOf(parameters.hoverColour, alpha, kNoImage, kFill));
        }
        square(r, image, alpha);
    };
    for (int b : {kFacetorHome, kFacetorLock}) {
        if (!ButtonShown(b)) continue;
        const int image = (b == kFacetorHome ? kHomeImage : kLockImage) + (hoveredButton == b ? 1 : 0);
        button(b, image, faded);
    }
    if (ButtonShown(kFacetorMenu)) {
        const bool hot = hoveredButton == kFacetorMenu;
        button(kFacetorMenu, kMenuImage + (hot ? 1 : 0), hot ? 1.0 : faded);
    }
    if (ButtonShown(kFacetorRollCounterClockwise)) {
        q.Clear();
        AddRollArrow(q, kFacetorRollCounterClockwise);
        AddRollArrow(q, kFacetorRollClockwise);
        const int image = hoveredButton == kFacetorRollCounterClockwise ? kArrowsImage + 1
                          : hoveredButton == kFacetorRollClockwise     ? kArrowsImage + 2
                                                                       : kArrowsImage;
        DrawBatch(*renderer, q, MaterialOf(kWhite, faded, image, kFill));
    }
    if (ButtonShown(kFacetorLabel)) {
        DynamicIcon2D* icon = hoveredButton == kFacetorLabel && labelIconHighlighted != nullptr ? labelIconHighlighted
                                                                                                : labelIcon;
        icon->SetRect(GetButtonRect(kFacetorLabel));
        icon->SetOpacity(opacity);
        renderer->DrawDynamicIcon(icon);
    }
    renderer->EndOverlay();
}

// ---- resources and label ----

bool Facetor::LoadResources() {
    if (renderer == nullptr) return false;
    if (!resourcesLoaded) {
        for (int id = 0; id < kImageCountCube; ++id) renderer->RetainResourceIcon(id);
        resourcesLoaded = true;
    }
    renderer->SyncResourceIcons();
    if (parameters.labelShown) {
        ReleaseLabelIcons();
        MakeLabelIcons(nullptr);
        renderer->GetString(labelText, kLabelTextId);
    }
    return true;
}

bool Facetor::UnloadResources() {
    if (renderer == nullptr) return false;
    if (resourcesLoaded) {
        for (int id = 0; id < kImageCountCube; ++id) renderer->ReleaseResourceIcon(id);
        resourcesLoaded = false;
    }
    ReleaseLabelIcons();
    renderer->SyncResourceIcons();
    return true;
}

void Facetor::ReleaseLabelIcons() {
    if (renderer == nullptr) return;
    if (labelIcon != nullptr) renderer->ReleaseDynamicIcon(&labelIcon);
    if (labelIconHighlighted != nullptr) renderer->ReleaseDynamicIcon(&labelIconHighlighted);
}

void Facetor::MakeLabelIcons(const std::wstring* text) {
    const bool style = parameters.labelStyle;
    if (text == nullptr) {
        labelIcon = renderer->CreateTooltipIconById(kLabelTextId, style, false);
        labelIconHighlighted = renderer->CreateTooltipIconById(kLabelTextId, style, true);
    } else {
        labelIcon = renderer->CreateTooltipIcon(text->c_str(), style, false);
        labelIconHighlighted = renderer->CreateTooltipIcon(text->c_str(), style, true);
    }
}

void Facetor::SetLabelText(const std::wstring& text, bool redraw) {
    if (renderer == nullptr || !parameters.labelShown) return;
    labelText = text;
    ReleaseLabelIcons();
    MakeLabelIcons(&labelText);
    side = ComputeSide(parameters, viewWidth, viewHeight);
    if (redraw && camera != nullptr) camera->UpdateView();
}

}  // namespace Navora
