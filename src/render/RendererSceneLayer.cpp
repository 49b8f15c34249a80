#include "render/RendererSceneLayer.h"

#include <atomic>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "navora/IHostView.h"
#include "platform/scene/Database.h"

namespace Navora {

namespace {

using navora::platform::scene::Database;
using navora::platform::scene::kNoKey;

std::atomic<int32_t> gInstanceCounter{0};

constexpr double kDepthStep = 0.000005;
constexpr double kDepthFloor = 0.001;

bool Finite(double v) { return std::isfinite(v); }

// The attributes the caches and the widget segment share.
void SetCacheAttributes(Database& db, bool widget) {
    db.SetHeuristics("culling=off");
    db.SetRenderingOptions("no force gray scale");
    db.SetHeuristics("polygon handedness = right");
    db.SetHeuristics("backplane cull");
    if (widget) db.SetHeuristics("intersecting polygons = on");
    db.SetSelectability("faces = off, edges = off, lines = off, text = off");
    db.SetVisibility("markers=off, lights=off, lines=off, edges=off, faces=off, images = off, cutting planes = off");
    db.SetRenderingOptions("texture interpolation= (faces = on), attribute lock=(selectability), simple shadow=off");
}

}  // namespace

std::string OptionText(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return std::string();
    return std::string(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

int32_t TakeRendererInstanceNumber() { return gInstanceCounter.fetch_add(1) + 1; }

RendererSceneLayer::RendererSceneLayer(Database* db) : db_(db), instance(TakeRendererInstanceNumber()) {}

RendererSceneLayer::~RendererSceneLayer() {
    DropThumbnailState();
    if (db_ != nullptr) {
        for (const auto& entry : textures) db_->UnDefineTexture(TextureName(entry.first));
    }
    textures.clear();
    if (OpenView()) {
        db_->DeleteSegment(kTextureCache);
        db_->DeleteSegment(kWidgetSegment);
        // A sphere drawn since the last clear would otherwise stay in the host's scene.
        if (sphereKey != kNoKey) db_->DeleteSegment(kSphereSegment);
        if (highlightGeometry != kNoKey) db_->DeleteSegment(kPickHighlightSegment);
        db_->CloseSegment();
    }
}

// --- attach and teardown -------------------------------------------------------------------

bool RendererSceneLayer::IsAttached() const {
    return db_ != nullptr && viewKey != kNoKey && db_->FindSegmentByKey(viewKey) != nullptr;
}

bool RendererSceneLayer::OpenView() {
    if (!IsAttached()) return false;
    db_->OpenSegmentByKey(viewKey);
    return true;
}

void RendererSceneLayer::Close(int count) {
    for (int i = 0; i < count; ++i) db_->CloseSegment();
}

void RendererSceneLayer::DropThumbnailState() {
    if (db_ == nullptr) return;
    if (thumbnailKey != kNoKey) db_->DeleteByKey(thumbnailKey);
    thumbnailKey = kNoKey;
    thumbnailPixels.clear();
    thumbnailPixels.shrink_to_fit();
    if (OpenView()) {
        db_->DeleteSegment(kRewindCache);
        db_->CloseSegment();
    }
}

void RendererSceneLayer::AttachScene(int32_t newDriverKey, int32_t newViewKey, IHostView* newHost) {
    EndSurfacePick();  // a tint stays with the view it was drawn in
    DropThumbnailState();
    driverKey = newDriverKey;
    viewKey = newViewKey;
    host = newHost;
    if (!OpenView()) return;
    for (const char* cache : {kRewindCache, kTextureCache}) {
        db_->OpenSegment(cache);
        SetCacheAttributes(*db_, false);
        db_->CloseSegment();
    }
    db_->OpenSegment(kWidgetSegment);
    SetCacheAttributes(*db_, true);
    db_->SetRenderingOptions("attribute lock=(visibility=edges)");
    db_->SetCameraProjection("perspective");
    db_->SetRenderingOptions("depth range = (0.001, 0.01)");
    db_->CreateSegment(kOverlay3DSegment);
    db_->CreateSegment(kOverlay2DSegment);
    db_->CloseSegment();
    db_->CloseSegment();
}

void RendererSceneLayer::SetViewSize(int32_t width, int32_t height) {
    overlayWidth = width;
    overlayHeight = height;
}

// --- image work and textures ---------------------------------------------------------------

bool RendererSceneLayer::BeginImageWork(int kind) {
    if (kind < kImageWork2D || kind > kImageWorkTexture || !OpenView()) return false;
    switch (kind) {
    case kImageWorkTexture:
        db_->OpenSegment(kTextureCache);
        openCounts.push_back(2);
        break;
    case kImageWorkThumbnail:
        db_->OpenSegment(kRewindCache);
        openCounts.push_back(2);
        break;
    case kImageWork2D:
        db_->OpenSegment(kWidgetSegment);
        db_->OpenSegment(kOverlay2DSegment);
        db_->SetHeuristics("no backplane cull");
        overlayMode = 0;
        deepOverlay = true;
        openCounts.push_back(3);
        break;
    default:
        db_->OpenSegment(kWidgetSegment);
        db_->OpenSegment(kOverlay3DSegment);
        deepOverlay = true;
        openCounts.push_back(3);
        break;
    }
    return true;
}

std::string RendererSceneLayer::TextureName(int id) const { return OptionText("HRE%dtexture%d", instance, id); }

template <typename Insert>
bool RendererSceneLayer::DefineTextureWith(int id, Insert&& insert) {
    const std::string name = TextureName(id);
    if (textures.count(id) == 0) {
        const std::string format = "RGBA, name=" + name + ",texture options = (parameterization source = uv)";
        const int32_t key = insert(format);
        if (key == kNoKey) return false;
        textures[id] = key;
    }
    db_->DefineTexture(name, "source =" + name + ", parameterization source = uv, tiling = repeat");
    return true;
}

bool RendererSceneLayer::DefineTexture(int id, const uint8_t* pixels, int width, int height) {
    if (db_ == nullptr || pixels == nullptr || width <= 0 || height <= 0) return false;
    return DefineTextureWith(id, [&](const std::string& format) {
        return db_->InsertImage(0.0, 0.0, 0.0, format, width, height, pixels);
    });
}

bool RendererSceneLayer::DefineSharedTexture(int id, std::shared_ptr<const std::vector<uint8_t>> pixels, int width,
                                             int height) {
    if (db_ == nullptr || pixels == nullptr || width <= 0 || height <= 0 ||
        pixels->size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        return false;
    }
    return DefineTextureWith(id, [&](const std::string& format) {
        return db_->InsertSharedImage(0.0, 0.0, 0.0, format, width, height, std::move(pixels));
    });
}

void RendererSceneLayer::UnloadImage(int id) {
    if (!BeginImageWork(kImageWorkTexture)) return;
    const auto it = textures.find(id);
    if (it != textures.end()) {
        // The inserted image goes too, so a reload under the same name never leaves two.
        db_->DeleteByKey(it->second);
        textures.erase(it);
    }
    db_->UnDefineTexture(TextureName(id));
    EndOverlay();
}

// --- overlays and depth ----------------------------------------------------------------------

bool RendererSceneLayer::BeginOverlay(Rect2 viewport, const CameraFrame& camera, int mode) {
    if (!Finite(viewport.center.x) || !Finite(viewport.center.y) || !Finite(viewport.halfSize.x) ||
        !Finite(viewport.halfSize.y) || !OpenView()) {
        return false;
    }
    const Point2 ll(viewport.Left(), viewport.Bottom());
    const Point2 ur(viewport.Right(), viewport.Top());
    deepOverlay = true;
    overlayMode = mode;
    db_->OpenSegment(kWidgetSegment);
    if (mode != 0 && mode != 1) {
        deepOverlay = false;
        openCounts.push_back(2);
        return true;
    }
    openCounts.push_back(3);
    if (mode == 1) {
        db_->OpenSegment(kOverlay3DSegment);
        db_->SetCameraTarget(camera.target.x, camera.target.y, camera.target.z);
        db_->SetCameraPosition(camera.eye.x, camera.eye.y, camera.eye.z);
        db_->SetCameraUpVector(camera.up.x, camera.up.y, camera.up.z);
        const double field = std::tan(camera.halfAngleY * kDegToRad) * 2.0 * Length(camera.target - camera.eye);
        db_->SetCameraField(field, field);
    } else {
        const double hw = viewport.halfSize.x;
        const double hh = viewport.halfSize.y;
        db_->OpenSegment(kOverlay2DSegment);
        db_->SetCameraPosition(hw, hh, 0.0);
        db_->SetCameraTarget(hw, hh, -1.0);
        db_->SetCameraUpVector(0.0, 1.0, 0.0);
        db_->SetCameraField(2.0 * hw, 2.0 * hh);
        db_->SetCameraProjection("orthographic");
        db_->SetHeuristics("no backplane cull");
    }
    const double w = overlayWidth / 2.0;
    const double h = overlayHeight / 2.0;
    const double left = w != 0.0 ? (ll.x - w) / w : 0.0;
    const double right = w != 0.0 ? (ur.x - w) / w : 0.0;
    const double bottom = h != 0.0 ? (ll.y - h) / h : 0.0;
    const double top = h != 0.0 ? (ur.y - h) / h : 0.0;
    if (host == nullptr || host->UsesScreenRange()) {
        db_->SetRenderingOptions(OptionText("screen range=(%f, %f, %f, %f)", left, right, bottom, top));
    } else {
        db_->SetWindow(left, right, bottom, top);
        db_->SetWindowPattern("clear");
    }
    return true;
}

bool RendererSceneLayer::EndOverlay() {
    if (db_ == nullptr || openCounts.empty()) return true;
    Close(openCounts.back());
    openCounts.pop_back();
    return true;
}

void RendererSceneLayer::SetDepth(int mode) {
    if (db_ == nullptr) return;
    if (mode == 1 || mode != lastDepthMode) {
        depthBase -= kDepthStep;
        lastDepthMode = mode;
    }
    double nearValue = mode == 1 ? depthBase : depthBase - kDepthStep;
    // After some 1800 slices in one frame the base would pass the floor; keep near <= far.
    nearValue = std::max(nearValue, kDepthFloor);
    const double farValue = std::max(depthBase, kDepthFloor);
    db_->SetRenderingOptions(OptionText("depth range = (%f, %f)", nearValue, farValue));
}

void RendererSceneLayer::ResetDepthRange() { depthBase = 0.01; }

// --- per-frame upkeep ------------------------------------------------------------------------

void RendererSceneLayer::ClearOverlay() {
    if (!OpenView()) return;
    db_->OpenSegment(kWidgetSegment);
    db_->DeleteSegment(kOverlay3DSegment);
    db_->DeleteSegment(kOverlay2DSegment);
    db_->CloseSegment();
    if (sphereKey != kNoKey) {
        db_->DeleteSegment(kSphereSegment);
        sphereDeleted = true;
        sphereKey = kNoKey;
    }
    db_->CloseSegment();
}

void RendererSceneLayer::RefreshWidgetSegment(bool quick, bool unsetRedraw) {
    if (!OpenView()) return;
    if (unsetRedraw) db_->ControlUpdate("/", "unset redraw");
    if (host != nullptr && host->GetViewMode() != 1) {
        bool tell = true;
        if (quick) {
            // Read where the markup overlay would inherit from when the host has none.
            const int32_t markup = db_->FindSegment("LONG_TERM_MARKUP_OVERLAY");
            if (markup != kNoKey) db_->OpenSegmentByKey(markup);
            tell = db_->ShowOneNetHeuristic("quick moves") != "spriting";
            if (markup != kNoKey) db_->CloseSegment();
        }
        if (tell) {
            db_->OpenSegment(kWidgetSegment);
            host->SetQuickMoves(quick);
            db_->CloseSegment();
        }
    }
    db_->CloseSegment();
}

// --- picking ---------------------------------------------------------------------------------

bool RendererSceneLayer::PickScene(const Vector3& origin, const Vector3& direction, Vector3& hit) {
    if (!IsAttached()) return false;
    const bool finite = Finite(origin.x) && Finite(origin.y) && Finite(origin.z) && Finite(direction.x) &&
                        Finite(direction.y) && Finite(direction.z);
    if (!finite || Length(direction) == 0.0) return false;
    std::string path = db_->ShowSegmentName(viewKey);
    if (path.empty()) return false;
    path[0] = '?';
    db_->OpenSegment(path);
    const std::string saved = db_->ShowHeuristics();
    db_->SetHeuristics("related selection limit = 0, selection sorting = on");
    const int hits = db_->ComputeSelectionByRay("v", ".", ToScene(origin), ToScene(direction));
    db_->UnSetHeuristics();
    if (!saved.empty()) db_->SetHeuristics(saved);
    db_->CloseSegment();
    if (hits < 1) return false;
    navora::platform::scene::Vector3 position;
    if (!db_->ShowSelectionPosition(position)) return false;
    hit = FromScene(position);
    return true;
}

}  // namespace Navora
