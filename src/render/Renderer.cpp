/*
 * Implements the parts of rendering that need no graphics system: picking, cursor deferral and use
 * counts for images and text icons. A pick stores a ray in BeginPick, narrows the nearest hit with
 * each PickQuads call and ends with GetPickedId. Retain and release calls change counts, while
 * SyncResourceIcons does the unloading and the loading of resource images. Drawing, texts and the
 * real cursor are reached through virtual calls.
 */
#include "render/Renderer.h"

#include <cmath>

namespace Navora {

namespace {

// For a unit direction the determinant is twice the triangle's area times the cosine between ray
// and normal, so edge-on and very small triangles count as misses.
constexpr double kMinDeterminant = 0.0001;

// Which creation slot a text id's range uses; 0 for ids that get no icon.
enum class TextStyle { kNone, kStyle0, kStyle1, kStyle2, kStyle3, kStyle4 };

// The ranges do not follow the style numbers: 28..38 is style 2 and 47..57 is style 1. Ids 43..46,
// negative ids and ids above 66 get no style.
TextStyle StyleOfTextId(int textId) {
    if (textId >= 0 && textId <= 27) return TextStyle::kStyle0;
    if (textId >= 28 && textId <= 38) return TextStyle::kStyle2;
    if (textId >= 39 && textId <= 42) return TextStyle::kStyle3;
    if (textId >= 47 && textId <= 57) return TextStyle::kStyle1;
    if (textId >= 58 && textId <= 66) return TextStyle::kStyle4;
    return TextStyle::kNone;
}

}  // namespace

// Builds the ray from the eye through a plane at the target's distance. The viewport's half sizes
// must not be 0, and the camera's up must not be parallel to its view direction.
void PickRay3D(Point2 pointer, const Rect2& viewport, const CameraFrame& camera, Vector3& origin, Vector3& direction) {
    const double ux = (pointer.x - viewport.center.x) / viewport.halfSize.x;
    const double uy = (pointer.y - viewport.center.y) / viewport.halfSize.y;
    const Vector3 d = camera.target - camera.eye;
    Vector3 r = Cross(d, camera.up);
    // Rebuilt from the right vector, so it is perpendicular to the view direction even when
    // camera.up is tilted.
    Vector3 up = Cross(r, d);
    const double len = Length(d);
    // Scaled so that ux = 1 meets the edge of the view. With a half angle of 45 degrees and a
    // target 10 away, the vector has length 10 and the ray leaves 45 degrees to the side.
    r = Normalize(r) * (std::tan(camera.halfAngleX * kDegToRad) * len);
    up = Normalize(up) * (std::tan(camera.halfAngleY * kDegToRad) * len);
    origin = camera.eye;
    direction = Normalized(d + r * ux + up * uy);
}

bool IntersectRayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& a,
                          const Vector3& b, const Vector3& c, double& t) {
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    const Vector3 p = Cross(direction, e2);
    // Only the magnitude is tested below, so triangles are hit from both sides whatever their
    // winding.
    const double det = Dot(e1, p);
    // Written as "not inside" so that NaN anywhere counts as a miss.
    if (!(std::fabs(det) >= kMinDeterminant)) return false;
    const double inv = 1.0 / det;
    const Vector3 s = origin - a;
    const double u = Dot(s, p) * inv;
    if (!(u >= 0.0 && u <= 1.0)) return false;
    const Vector3 q = Cross(s, e1);
    const double v = Dot(direction, q) * inv;
    if (!(v >= 0.0 && u + v <= 1.0)) return false;
    const double dist = Dot(e2, q) * inv;
    // Leaves out triangles behind the origin or touching it. t is written only on a hit.
    if (!(dist > 0.0)) return false;
    t = dist;
    return true;
}

Renderer::~Renderer() = default;

bool Renderer::SyncResourceIcons() {
    for (auto& [id, count] : resourceUseCount) {
        // Unloading comes before loading. The entry stays in the map with count 0, so a later
        // retain finds it again.
        if (count == 0 && resourceLoaded[id]) {
            resourceLoaded[id] = false;
            UnloadImage(id);
        }
    }
    for (const auto& [textId, count] : textIconUseCount) {
        if (count != 0) continue;
        auto it = textIcons.find(textId);
        if (it == textIcons.end()) continue;
        DynamicIcon2D* icon = it->second;
        // The map entry goes before the icon is deleted, so the cache never holds a dangling
        // pointer.
        textIcons.erase(it);
        ReleaseDynamicIcon(&icon);
    }
    for (auto& [id, count] : resourceUseCount) {
        // A failed load leaves the flag false, and the next sync tries again.
        if (count > 0 && !resourceLoaded[id]) resourceLoaded[id] = LoadResourceImage(id);
    }
    return true;
}

bool Renderer::BeginPick(Point2 pointer, Rect2 viewport, const CameraFrame& camera, int mode) {
    // The reset happens before the mode is looked at, so an unknown mode also clears the previous
    // hit.
    pickDistance = std::numeric_limits<double>::max();
    pickedId = -1;
    if (mode == kOverlay3D) {
        PickRay3D(pointer, viewport, camera, pickOrigin, pickDirection);
        return true;
    }
    if (mode == kOverlay2D) {
        // Starting at z = -1 puts quads in the plane z = 0 at distance 1, in front of the ray.
        pickOrigin = Vector3(pointer.x, pointer.y, -1.0);
        pickDirection = Vector3(0.0, 0.0, 1.0);
        return true;
    }
    return false;
}

bool Renderer::CanPick() { return true; }

bool Renderer::PickQuads(unsigned vertexCount, const Vector3* vertices, int id) {
    if (vertices == nullptr) return true;
    // Ten vertices make two quads; the last two are ignored.
    const unsigned quads = vertexCount / 4;
    for (unsigned i = 0; i < quads; ++i) {
        const Vector3* q = vertices + 4 * i;
        double t = 0.0;
        // Corners must run around the quad, because it is split along the diagonal from q[0] to
        // q[2]. The second triangle is tested only when the first is missed.
        const bool hit = IntersectRayTriangle(pickOrigin, pickDirection, q[0], q[1], q[2], t) ||
                         IntersectRayTriangle(pickOrigin, pickDirection, q[2], q[3], q[0], t);
        // Strictly smaller: at equal distance the earlier id stays.
        if (hit && t < pickDistance) {
            pickDistance = t;
            pickedId = id;
        }
    }
    return true;
}

int Renderer::GetPickedId() { return pickedId; }

DynamicIcon2D* Renderer::CreateTextIconById(int textId) {
    std::wstring text;
    // The pointer refers to the local string and is valid only until this method returns. The
    // numbered variants below work the same way.
    return CreateTextIcon(GetString(text, textId).c_str());
}
DynamicIcon2D* Renderer::CreateTextIcon1ById(int textId) {
    std::wstring text;
    return CreateTextIcon1(GetString(text, textId).c_str());
}
DynamicIcon2D* Renderer::CreateTextIcon2ById(int textId) {
    std::wstring text;
    return CreateTextIcon2(GetString(text, textId).c_str());
}
DynamicIcon2D* Renderer::CreateTextIcon3ById(int textId) {
    std::wstring text;
    return CreateTextIcon3(GetString(text, textId).c_str());
}
DynamicIcon2D* Renderer::CreateTextIcon4ById(int textId) {
    std::wstring text;
    return CreateTextIcon4(GetString(text, textId).c_str());
}

DynamicIcon2D* Renderer::CreateTooltipIconById(int textId, bool a, bool highlighted) {
    std::wstring text;
    return CreateTooltipIcon(GetString(text, textId).c_str(), a, highlighted);
}

bool Renderer::BeginSurfacePick(bool) { return false; }
bool Renderer::PickSurface(Point2, Vector3&, Vector3&) { return false; }
bool Renderer::EndSurfacePick() { return false; }
bool Renderer::ProjectToView(Vector3, Point2&) { return false; }

bool Renderer::SetOverlayOpacity(double) { return false; }

int Renderer::SetCursor(int id) {
    const int previous = cursorId;
    if (cursorHeld) {
        // Each request overwrites the one before, and the returned id is still the applied cursor,
        // not a pending one.
        pendingCursorId = id;
        return previous;
    }
    cursorId = id;
    ApplyCursor(id);
    return previous;
}

void Renderer::HoldCursor(bool hold) {
    if (hold && !cursorHeld) {
        // Starting a hold forgets old requests, so a hold without SetCursor leaves the cursor
        // alone. Holds do not nest: the first HoldCursor(false) ends them.
        pendingCursorId = kCursorKeep;
    } else if (!hold && cursorHeld && pendingCursorId != kCursorKeep) {
        cursorId = pendingCursorId;
        ApplyCursor(cursorId);
        pendingCursorId = kCursorKeep;
    }
    cursorHeld = hold;
}

void Renderer::RetainResourceIcon(int imageId) {
    if (imageId == kNoImage) return;
    // An image released to 0 and retained again before the next sync keeps its loaded flag and is
    // not decoded twice.
    auto [it, inserted] = resourceUseCount.try_emplace(imageId, 1);
    if (inserted) {
        resourceLoaded[imageId] = false;
    } else {
        ++it->second;
    }
}

void Renderer::ReleaseResourceIcon(int imageId) {
    if (imageId == kNoImage) return;
    auto it = resourceUseCount.find(imageId);
    // The count stops at 0, so surplus releases cannot cancel a later retain.
    if (it == resourceUseCount.end() || it->second == 0) return;
    --it->second;
}

DynamicIcon2D* Renderer::RetainTextIcon(int textId) {
    if (textId == kNoTextId) return nullptr;
    // An icon whose count fell to 0 lives until the next sync and is reused here.
    if (auto it = textIcons.find(textId); it != textIcons.end()) {
        ++textIconUseCount[textId];
        return it->second;
    }
    DynamicIcon2D* icon = nullptr;
    switch (StyleOfTextId(textId)) {
        case TextStyle::kStyle0: icon = CreateTextIconById(textId); break;
        case TextStyle::kStyle1: icon = CreateTextIcon1ById(textId); break;
        case TextStyle::kStyle2: icon = CreateTextIcon2ById(textId); break;
        case TextStyle::kStyle3: icon = CreateTextIcon3ById(textId); break;
        case TextStyle::kStyle4: icon = CreateTextIcon4ById(textId); break;
        case TextStyle::kNone: break;
    }
    // A failed creation stores and counts nothing, so the next call tries again.
    if (icon != nullptr) {
        textIcons[textId] = icon;
        textIconUseCount[textId] = 1;
    }
    return icon;
}

DynamicIcon2D* Renderer::ReleaseTextIcon(int textId) {
    if (textId == kNoTextId) return nullptr;
    auto it = textIconUseCount.find(textId);
    if (it != textIconUseCount.end() && it->second > 0) --it->second;
    return nullptr;
}

int Renderer::GetResourceUseCount(int imageId) const {
    auto it = resourceUseCount.find(imageId);
    return it == resourceUseCount.end() ? 0 : it->second;
}

bool Renderer::IsResourceLoaded(int imageId) const {
    auto it = resourceLoaded.find(imageId);
    return it != resourceLoaded.end() && it->second;
}

int Renderer::GetTextIconUseCount(int textId) const {
    auto it = textIconUseCount.find(textId);
    return it == textIconUseCount.end() ? 0 : it->second;
}

DynamicIcon2D* Renderer::FindTextIcon(int textId) const {
    auto it = textIcons.find(textId);
    return it == textIcons.end() ? nullptr : it->second;
}

void Renderer::ReleaseAllTextIcons() {
    while (!textIcons.empty()) {
        // Taken afresh each round because erase invalidates the iterator; the id is read before
        // that.
        auto it = textIcons.begin();
        DynamicIcon2D* icon = it->second;
        textIconUseCount[it->first] = 0;
        textIcons.erase(it);
        ReleaseDynamicIcon(&icon);
    }
}

}  // namespace Navora
