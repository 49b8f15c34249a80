// RendererSceneLayer: surface picking for the look-at tool (the face under the cursor, its
// point and normal, and a tint over it while the pick is open) and the projection of world
// points into the view.
#include <cmath>

#include "navora/IHostView.h"
#include "navora/Q3DCamera.h"
#include "platform/scene/Database.h"
#include "platform/scene/NetAttributes.h"
#include "platform/scene/Picking.h"
#include "render/RendererSceneLayer.h"

namespace Navora {

namespace {

namespace scene = navora::platform::scene;
using scene::kNoKey;

// The tint: an orange half over the face's own colour.
constexpr const char* kHighlightColour =
    "faces = (diffuse = (R = 1.0 G = 0.55 B = 0.0), transmission = (R = 0.5 G = 0.5 B = 0.5))";

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool RendererSceneLayer::ViewCamera(scene::ResolvedCamera& camera) const {
    if (!IsAttached() || overlayWidth <= 0 || overlayHeight <= 0) return false;
    scene::CameraComponents components = db->NetCamera(viewKey);
    if (host != nullptr) {
        // The host's camera is the one the view shows next; the segment's is the one it
        // showed last, written when the host drew.
        Q3DCamera q;
        host->GetCamera(&q);
        float eye[3], target[3], up[3], field[2];
        q.getPosition(eye);
        q.getTarget(target);
        q.getUpVector(up);
        q.getField(field);
        components.position = scene::Vector3(eye[0], eye[1], eye[2]);
        components.target = scene::Vector3(target[0], target[1], target[2]);
        components.up = scene::Vector3(up[0], up[1], up[2]);
        components.field = scene::Point2(field[0], field[1]);
        components.orthographic = q.getProjection() == kQ3DOrthographic;
    }
    camera = scene::ResolveCamera(components, overlayWidth, overlayHeight);
    return camera.valid;
}

bool RendererSceneLayer::ProjectToView(const Vector3& world, Point2& view) {
    scene::ResolvedCamera camera;
    if (!Finite(world) || !ViewCamera(camera)) return false;
    const scene::Vector3 offset = ToScene(world) - camera.eye;
    const double ze = scene::Dot(offset, camera.forward);
    if (camera.orthographic ? ze < 0.0 : !(ze > 0.0)) return false;
    // Clip-space X, Y in -1 .. 1 across the fitted field (at the target for perspective).
    const double k = camera.orthographic ? 2.0 : 2.0 * camera.distance / ze;
    const double x = scene::Dot(offset, camera.right) * k / camera.fieldWidth;
    const double y = scene::Dot(offset, camera.up) * k / camera.fieldHeight;
    const Point2 out((x + 1.0) * 0.5 * overlayWidth, (y + 1.0) * 0.5 * overlayHeight);
    if (!std::isfinite(out.x) || !std::isfinite(out.y)) return false;
    view = out;
    return true;
}

bool RendererSceneLayer::BeginSurfacePick(bool highlight) {
    if (!IsAttached()) return false;
    surfacePickOpen = true;
    surfaceHighlight = highlight;
    if (!highlight) ShowHighlight(kNoKey, -1);
    return true;
}

bool RendererSceneLayer::PickSurface(Point2 cursor, Vector3& point, Vector3& normal) {
    scene::ResolvedCamera camera;
    if (!std::isfinite(cursor.x) || !std::isfinite(cursor.y) || !ViewCamera(camera)) return false;
    const double x = 2.0 * cursor.x / overlayWidth - 1.0;
    const double y = 2.0 * cursor.y / overlayHeight - 1.0;
    const scene::Vector3 across = camera.right * (x * 0.5 * camera.fieldWidth) + camera.up * (y * 0.5 * camera.fieldHeight);
    scene::Vector3 origin, direction;
    double nearT = 0.0;
    if (camera.orthographic) {
        origin = camera.eye + across;
        direction = camera.forward;
    } else {
        // The ray's eye depth is t times the distance: the near plane, which the drawing clips
        // at, is at t = nearPlane / distance.
        origin = camera.eye;
        direction = camera.forward * camera.distance + across;
        nearT = camera.nearPlane / camera.distance;
    }
    // Back faces the drawing culls are not seen, so the pick passes through them.
    const scene::RayHit hit = db->PickByRay(viewKey, origin, direction, nearT, true);
    if (surfacePickOpen && surfaceHighlight) ShowHighlight(hit.hit ? hit.key : kNoKey, hit.face);
    if (!hit.hit) return false;
    point = FromScene(hit.position);
    normal = FromScene(hit.normal);
    return true;
}

bool RendererSceneLayer::EndSurfacePick() {
    const bool wasOpen = surfacePickOpen;
    surfacePickOpen = false;
    surfaceHighlight = false;
    ShowHighlight(kNoKey, -1);
    return wasOpen;
}

void RendererSceneLayer::ShowHighlight(int32_t geometry, int face) {
    if (geometry == highlightGeometry && face == highlightFace) return;
    if (!OpenView()) {
        highlightGeometry = kNoKey;
        highlightFace = -1;
        return;
    }
    if (highlightGeometry != kNoKey) db->DeleteSegment(kPickHighlightSegment);
    highlightGeometry = kNoKey;
    highlightFace = -1;
    const scene::Geometry* g = geometry == kNoKey ? nullptr : db->FindGeometry(geometry);
    const scene::Segment* owner = g ? db->FindSegmentByKey(db->ShowOwner(geometry)) : nullptr;
    const scene::Segment* view = db->FindSegmentByKey(viewKey);
    if (owner == nullptr || view == nullptr || !g->shell || (g->kind == scene::GeometryKind::Shell &&
                                                             (face < 0 || face >= g->shell->FaceCount()))) {
        db->CloseSegment();
        return;
    }
    db->OpenSegment(kPickHighlightSegment);
    db->SetSelectability("everything = off");
    db->SetVisibility("off, faces = on");
    const scene::NetAttributes ownerNet = scene::NetAttributesOf(owner);
    db->SetHeuristics(ownerNet.cull ? "backplane cull" : "no backplane cull");
    db->SetRenderingOptions("transparency = ( style = blended, hsra = none )");
    db->SetColor(kHighlightColour);
    // The copy lies exactly on the face: the same points, transform and depth range, drawn
    // later, so the depth test (which passes on equal depth) lets the tint win where the face
    // shows and lose where something hides it.
    const scene::DepthRange depth = ownerNet.depth;
    const scene::DepthRange viewDepth = scene::NetAttributesOf(view).depth;
    if (depth.nearValue != viewDepth.nearValue || depth.farValue != viewDepth.farValue) {
        db->SetRenderingOptions(OptionText("depth range = (%.9g, %.9g)", depth.nearValue, depth.farValue));
    }
    scene::AffineTransform viewToWorldInverse;
    const scene::AffineTransform ownerToWorld = scene::NetModelling(owner);
    const scene::AffineTransform viewToWorld = scene::NetModelling(view);
    if (!ownerToWorld.IsIdentity() || !viewToWorld.IsIdentity()) {
        scene::AffineTransform local = ownerToWorld;
        if (!viewToWorld.IsIdentity() && scene::Invert(viewToWorld, viewToWorldInverse)) {
            local = scene::Compose(viewToWorldInverse, ownerToWorld);
        }
        const double m[16] = {local.linear[0], local.linear[1], local.linear[2], local.offset.x,
                              local.linear[3], local.linear[4], local.linear[5], local.offset.y,
                              local.linear[6], local.linear[7], local.linear[8], local.offset.z,
                              0.0,             0.0,             0.0,             1.0};
        db->SetModellingMatrix(m);
    }
    scene::Key inserted = kNoKey;
    if (g->kind == scene::GeometryKind::Sphere) {
        inserted = db->InsertSphere(g->centre, g->radius);
    } else {
        const scene::Shell& shell = *g->shell;
        const int b = shell.faceStart[face], e = shell.faceStart[face + 1];
        std::vector<float> points;
        std::vector<int> faces{e - b};
        for (int i = b; i < e; ++i) {
            const float* p = &shell.points[3 * static_cast<size_t>(shell.faceIndices[i])];
            points.insert(points.end(), p, p + 3);
            faces.push_back(i - b);
        }
        inserted = db->InsertShell(e - b, points.data(), static_cast<int>(faces.size()), faces.data());
    }
    db->CloseSegment();
    if (inserted == kNoKey) db->DeleteSegment(kPickHighlightSegment);
    db->CloseSegment();
    if (inserted == kNoKey) return;
    highlightGeometry = geometry;
    highlightFace = face;
}

}  // namespace Navora
