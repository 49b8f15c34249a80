/*
 * Keeps everything the renderer draws or caches in a small segment tree below the host's view
 * segment: two caches for images and thumbnails, and a widget segment that holds a 3D and a 2D
 * overlay. Work on that tree starts by opening the view by its key, goes down by segment name, and
 * must close exactly as many segments as it opened. The calls that leave segments open push that
 * number on a stack, and EndOverlay pops it. AttachScene has to come first, because while the view
 * key resolves to no segment these operations return without drawing. Depth slices are shared by
 * all draws until ResetDepthRange starts them over.
 */
#include "render/RendererSceneLayer.h"

#include <atomic>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "navora/IHostView.h"
#include "platform/scene/Database.h"
#include "platform/scene/Options.h"
#include "platform/system/ClassicFormat.h"

namespace Navora {

namespace {

using navora::platform::scene::Database;
using navora::platform::scene::kNoKey;
using navora::platform::scene::ReadBackFixed;

// Atomic, so layers made on different threads still get different numbers. The number becomes part
// of each texture name, which keeps two layers on one database from overwriting each other's
// textures.
std::atomic<int32_t> gInstanceCounter{0};

constexpr double kDepthStep = 0.000005;
constexpr double kDepthFloor = 0.001;
// Samples a pixel along each side at which the 3D overlay is drawn.
constexpr int kOverlay3DSamples = 5;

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

// Text that does not fit is cut to 511 characters, since one byte of the buffer is kept for the
// terminator; a formatting error (negative count) gives an empty string.
std::string OptionText(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // The scene layer reads '.' decimals whatever locale the host runs in.
    const int n = navora::platform::system::VFormatClassic(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return std::string();
    return std::string(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

int32_t TakeRendererInstanceNumber() { return gInstanceCounter.fetch_add(1) + 1; }

RendererSceneLayer::RendererSceneLayer(Database* database) : db(database), instance(TakeRendererInstanceNumber()) {}

// Texture definitions belong to the database and are removed even when the view is already gone.
// The segments can only be deleted while the view key still resolves, so that part depends on
// OpenView.
RendererSceneLayer::~RendererSceneLayer() {
    DropThumbnailState();
    if (db != nullptr) {
        for (const auto& entry : textures) db->UnDefineTexture(TextureName(entry.first));
    }
    textures.clear();
    if (OpenView()) {
        db->DeleteSegment(kTextureCache);
        db->DeleteSegment(kWidgetSegment);
        // A sphere drawn since the last clear would otherwise stay in the host's scene.
        if (sphereKey != kNoKey) db->DeleteSegment(kSphereSegment);
        if (highlightGeometry != kNoKey) db->DeleteSegment(kPickHighlightSegment);
        db->CloseSegment();
    }
}

// --- attach and teardown -------------------------------------------------------------------

bool RendererSceneLayer::IsAttached() const {
    // The key is looked up again on each call because the view segment belongs to the host: a key
    // that was valid at AttachScene may no longer name a segment.
    return db != nullptr && viewKey != kNoKey && db->FindSegmentByKey(viewKey) != nullptr;
}

// On true the caller owes one CloseSegment for the view; on false nothing was opened and nothing
// may be closed.
bool RendererSceneLayer::OpenView() {
    if (!IsAttached()) return false;
    db->OpenSegmentByKey(viewKey);
    return true;
}

void RendererSceneLayer::Close(int count) {
    for (int i = 0; i < count; ++i) db->CloseSegment();
}

void RendererSceneLayer::DropThumbnailState() {
    if (db == nullptr) return;
    if (thumbnailKey != kNoKey) db->DeleteByKey(thumbnailKey);
    thumbnailKey = kNoKey;
    thumbnailPixels.clear();
    thumbnailPixels.shrink_to_fit();
    if (OpenView()) {
        db->DeleteSegment(kRewindCache);
        db->CloseSegment();
    }
}

void RendererSceneLayer::AttachScene(int32_t newDriverKey, int32_t newViewKey, IHostView* newHost) {
    EndSurfacePick();  // a tint stays with the view it was drawn in
    DropThumbnailState();
    // The keys may change only after the two calls above, which find their segments through the
    // old view key. Swapped earlier, they would look in the new view and leave the old thumbnail
    // cache behind.
    driverKey = newDriverKey;
    viewKey = newViewKey;
    host = newHost;
    if (!OpenView()) return;
    for (const char* cache : {kRewindCache, kTextureCache}) {
        db->OpenSegment(cache);
        SetCacheAttributes(*db, false);
        db->CloseSegment();
    }
    db->OpenSegment(kWidgetSegment);
    SetCacheAttributes(*db, true);
    db->SetRenderingOptions("attribute lock=(visibility=edges)");
    db->SetCameraProjection("perspective");
    db->SetRenderingOptions("depth range = (0.001, 0.01)");
    db->CreateSegment(kOverlay3DSegment);
    db->CreateSegment(kOverlay2DSegment);
    db->CloseSegment();
    db->CloseSegment();
}

// BeginOverlay divides the viewport by this size to place it in the view. Zero is accepted there
// and collapses the range to 0.
void RendererSceneLayer::SetViewSize(int32_t width, int32_t height) {
    overlayWidth = width;
    overlayHeight = height;
}

// --- image work and textures ---------------------------------------------------------------

bool RendererSceneLayer::BeginImageWork(int kind) {
    // The kind is tested before OpenView, so a rejected kind leaves no segment open. After true
    // the caller must call EndOverlay, which closes the number pushed here: 2 for view and cache,
    // 3 for view, widget segment and overlay.
    if (kind < kImageWork2D || kind > kImageWorkTexture || !OpenView()) return false;
    switch (kind) {
    case kImageWorkTexture:
        db->OpenSegment(kTextureCache);
        openCounts.push_back(2);
        break;
    case kImageWorkThumbnail:
        db->OpenSegment(kRewindCache);
        openCounts.push_back(2);
        break;
    case kImageWork2D:
        db->OpenSegment(kWidgetSegment);
        db->OpenSegment(kOverlay2DSegment);
        db->SetBackplaneCull(false);
        overlayMode = 0;
        deepOverlay = true;
        openCounts.push_back(3);
        break;
    default:
        db->OpenSegment(kWidgetSegment);
        db->OpenSegment(kOverlay3DSegment);
        deepOverlay = true;
        openCounts.push_back(3);
        break;
    }
    return true;
}

// Instance 2 and id 7 give "HRE2texture7".
std::string RendererSceneLayer::TextureName(int id) const { return OptionText("HRE%dtexture%d", instance, id); }

// Names are formatted once and kept, because ApplyFaceColour needs one for each textured draw and
// passes on a view of the returned string. Entries can outlive an unload, since a name depends
// only on the instance and the id.
const std::string& RendererSceneLayer::TextureNameOf(int id) {
    auto it = textureNames.find(id);
    if (it == textureNames.end()) it = textureNames.emplace(id, TextureName(id)).first;
    return it->second;
}

// The image is inserted only the first time an id is seen. A second call with the same id repeats
// the texture definition but ignores the new pixels until UnloadImage forgets the key. A failed
// insert is not recorded, so the id can be tried again.
template <typename Insert>
bool RendererSceneLayer::DefineTextureWith(int id, Insert&& insert) {
    const std::string name = TextureName(id);
    if (textures.count(id) == 0) {
        const std::string format = "RGBA, name=" + name + ",texture options = (parameterization source = uv)";
        const int32_t key = insert(format);
        if (key == kNoKey) return false;
        textures[id] = key;
    }
    db->DefineTexture(name, "source =" + name + ", parameterization source = uv, tiling = repeat");
    return true;
}

// The pixels are RGBA, so the caller must supply width * height * 4 bytes behind the pointer.
bool RendererSceneLayer::DefineTexture(int id, const uint8_t* pixels, int width, int height) {
    if (db == nullptr || pixels == nullptr || width <= 0 || height <= 0) return false;
    return DefineTextureWith(id, [&](const std::string& format) {
        return db->InsertImage(0.0, 0.0, 0.0, format, width, height, pixels);
    });
}

bool RendererSceneLayer::DefineSharedTexture(int id, std::shared_ptr<const std::vector<uint8_t>> pixels, int width,
                                             int height) {
    // The sign tests come before the casts, because a negative size would turn into a huge
    // unsigned one. The byte count must match exactly: a 16 x 16 image needs 1024.
    if (db == nullptr || pixels == nullptr || width <= 0 || height <= 0 ||
        pixels->size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        return false;
    }
    return DefineTextureWith(id, [&](const std::string& format) {
        // Moving the pointer out is fine because DefineTextureWith runs this function at most
        // once.
        return db->InsertSharedImage(0.0, 0.0, 0.0, format, width, height, std::move(pixels));
    });
}

void RendererSceneLayer::UnloadImage(int id) {
    if (!BeginImageWork(kImageWorkTexture)) return;
    const auto it = textures.find(id);
    if (it != textures.end()) {
        // The inserted image goes too, so a reload under the same name never leaves two.
        db->DeleteByKey(it->second);
        textures.erase(it);
    }
    db->UnDefineTexture(TextureName(id));
    EndOverlay();
}

// --- overlays and depth ----------------------------------------------------------------------

bool RendererSceneLayer::BeginOverlay(Rect2 viewport, const CameraFrame& camera, int mode) {
    // The finite tests stand before OpenView so that a refused viewport leaves nothing open and
    // nothing on the stack.
    if (!Finite(viewport.center.x) || !Finite(viewport.center.y) || !Finite(viewport.halfSize.x) ||
        !Finite(viewport.halfSize.y) || !OpenView()) {
        return false;
    }
    const Point2 ll(viewport.Left(), viewport.Bottom());
    const Point2 ur(viewport.Right(), viewport.Top());
    deepOverlay = true;
    overlayMode = mode;
    db->OpenSegment(kWidgetSegment);
    // Widgets are drawn anti-aliased; each material says which of its primitives are.
    db->SetSmoothEdges(true);
    // Any other mode draws straight into the widget segment with no camera of its own. Clearing
    // deepOverlay makes SetOverlayOpacity refuse such an overlay.
    if (mode != 0 && mode != 1) {
        deepOverlay = false;
        openCounts.push_back(2);
        return true;
    }
    openCounts.push_back(3);
    if (mode == 1) {
        db->OpenSegment(kOverlay3DSegment);
        // The 3D overlay's solids are drawn at several samples a pixel: their outlines come out
        // smooth while the pieces they are made of still meet without seams.
        db->SetSupersampling(kOverlay3DSamples);
        db->SetCameraTarget(camera.target.x, camera.target.y, camera.target.z);
        db->SetCameraPosition(camera.eye.x, camera.eye.y, camera.eye.z);
        db->SetCameraUpVector(camera.up.x, camera.up.y, camera.up.z);
        // The field is the height visible at the target's distance: a half angle of 45 degrees at
        // distance 10 gives 1 * 2 * 10 = 20.
        const double field = std::tan(camera.halfAngleY * kDegToRad) * 2.0 * Length(camera.target - camera.eye);
        db->SetCameraField(field, field);
    } else {
        const double hw = viewport.halfSize.x;
        const double hh = viewport.halfSize.y;
        db->OpenSegment(kOverlay2DSegment);
        // Centring the camera at the half size, with a field of the full size, puts the origin in
        // the viewport's lower left corner at one unit a pixel. For 800 x 600 the centre is (400,
        // 300) and the field 800 by 600.
        db->SetCameraPosition(hw, hh, 0.0);
        db->SetCameraTarget(hw, hh, -1.0);
        db->SetCameraUpVector(0.0, 1.0, 0.0);
        db->SetCameraField(2.0 * hw, 2.0 * hh);
        db->SetCameraProjection("orthographic");
        db->SetBackplaneCull(false);
    }
    // Pixels become the range -1 to 1 across the view. With a width of 800, w is 400, so x = 0
    // gives -1, x = 600 gives 0.5 and x = 800 gives 1.
    const double w = overlayWidth / 2.0;
    const double h = overlayHeight / 2.0;
    const double left = w != 0.0 ? (ll.x - w) / w : 0.0;
    const double right = w != 0.0 ? (ur.x - w) / w : 0.0;
    const double bottom = h != 0.0 ? (ll.y - h) / h : 0.0;
    const double top = h != 0.0 ? (ur.y - h) / h : 0.0;
    if (host == nullptr || host->UsesScreenRange()) {
        db->SetScreenRange(ReadBackFixed(left), ReadBackFixed(right), ReadBackFixed(bottom), ReadBackFixed(top));
    } else {
        db->SetWindow(left, right, bottom, top);
        db->SetWindowPattern("clear");
    }
    return true;
}

// Closes all that the latest successful begin call opened, the view included. With an empty stack
// it does nothing and still returns true.
bool RendererSceneLayer::EndOverlay() {
    if (db == nullptr || openCounts.empty()) return true;
    Close(openCounts.back());
    openCounts.pop_back();
    return true;
}

bool RendererSceneLayer::SetOverlayOpacity(double opacity) {
    // The finite test is needed because clamp would let a NaN through.
    if (db == nullptr || openCounts.empty() || !deepOverlay || !std::isfinite(opacity)) return false;
    db->OpenSegment("");
    db->SetLayerOpacity(ReadBackFixed(std::clamp(opacity, 0.0, 1.0)));
    ++openCounts.back();  // closed by EndOverlay with the overlay
    return true;
}

void RendererSceneLayer::SetDepth(int mode) {
    if (db == nullptr) return;
    // Mode 1 takes a new slice on each call, while other modes share one as long as the mode
    // repeats. From a base of 0.01, a change to mode 0 gives the range 0.00999 to 0.009995; a mode
    // 1 call after it lowers the base and sets near and far both to 0.00999.
    if (mode == 1 || mode != lastDepthMode) {
        depthBase -= kDepthStep;
        lastDepthMode = mode;
    }
    double nearValue = mode == 1 ? depthBase : depthBase - kDepthStep;
    // After some 1800 slices in one frame the base would pass the floor; keep near <= far.
    nearValue = std::max(nearValue, kDepthFloor);
    const double farValue = std::max(depthBase, kDepthFloor);
    db->SetDepthRange(ReadBackFixed(nearValue), ReadBackFixed(farValue));
}

// Without this once a frame the base would sink to the floor, and later draws would all share the
// depth 0.001. The last mode is kept, so a frame that starts with the same non-1 mode begins at
// 0.01 itself.
void RendererSceneLayer::ResetDepthRange() { depthBase = 0.01; }

// --- per-frame upkeep ------------------------------------------------------------------------

void RendererSceneLayer::ClearOverlay() {
    if (!OpenView()) return;
    db->OpenSegment(kWidgetSegment);
    db->DeleteSegment(kOverlay3DSegment);
    db->DeleteSegment(kOverlay2DSegment);
    db->CloseSegment();
    // The sphere's segment lies directly below the view, not in the widget segment, so it is
    // deleted only after that one is closed.
    if (sphereKey != kNoKey) {
        db->DeleteSegment(kSphereSegment);
        sphereDeleted = true;
        sphereKey = kNoKey;
    }
    db->CloseSegment();
}

void RendererSceneLayer::RefreshWidgetSegment(bool quick, bool unsetRedraw) {
    if (!OpenView()) return;
    if (unsetRedraw) db->ControlUpdate("/", "unset redraw");
    if (host != nullptr && host->GetViewMode() != 1) {
        // The host is told each time quick is false. When it is true, the call is skipped if
        // "quick moves" already reads "spriting".
        bool tell = true;
        if (quick) {
            // Read where the markup overlay would inherit from when the host has none.
            const int32_t markup = db->FindSegment("LONG_TERM_MARKUP_OVERLAY");
            if (markup != kNoKey) db->OpenSegmentByKey(markup);
            tell = db->ShowOneNetHeuristic("quick moves") != "spriting";
            if (markup != kNoKey) db->CloseSegment();
        }
        if (tell) {
            db->OpenSegment(kWidgetSegment);
            host->SetQuickMoves(quick);
            db->CloseSegment();
        }
    }
    db->CloseSegment();
}

// --- picking ---------------------------------------------------------------------------------

bool RendererSceneLayer::PickScene(const Vector3& origin, const Vector3& direction, Vector3& hit) {
    if (!IsAttached()) return false;
    const bool finite = Finite(origin.x) && Finite(origin.y) && Finite(origin.z) && Finite(direction.x) &&
                        Finite(direction.y) && Finite(direction.z);
    if (!finite || Length(direction) == 0.0) return false;
    std::string path = db->ShowSegmentName(viewKey);
    if (path.empty()) return false;
    path[0] = '?';
    db->OpenSegment(path);
    // The host's own heuristics on this segment are saved as text, since the unset after the pick
    // removes them along with the temporary selection settings.
    const std::string saved = db->ShowHeuristics();
    db->SetHeuristics("related selection limit = 0, selection sorting = on");
    const int hits = db->ComputeSelectionByRay("v", ".", ToScene(origin), ToScene(direction));
    db->UnSetHeuristics();
    if (!saved.empty()) db->SetHeuristics(saved);
    db->CloseSegment();
    if (hits < 1) return false;
    navora::platform::scene::Vector3 position;
    if (!db->ShowSelectionPosition(position)) return false;
    // The hit is written only here, so on every false return the caller's value is untouched.
    hit = FromScene(position);
    return true;
}

}  // namespace Navora
