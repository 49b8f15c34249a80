// RendererSceneLayer: thumbnails rendered off-screen into an image of the null driver.
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "navora/IHostView.h"
#include "platform/scene/Database.h"
#include "render/Icons.h"
#include "render/RendererSceneLayer.h"

namespace Navora {

namespace {

using navora::platform::scene::kNoKey;
using navora::platform::scene::kMaxTargetSide;

constexpr const char* kNullDriver = "?driver/null/1";

// The next power of two of a positive size (a power of two stays).
int NextPowerOfTwo(int n) {
    // Doubles from 1 until n is reached, so 100 gives 128 and 128 stays 128. RenderThumbnail
    // bounds the size by kMaxTargetSide first, which keeps the loop short.
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

}  // namespace

// The id is the negated key of a new anonymous segment, which stays in the tree after it is
// closed. Close(3) matches the three opens: the view segment, RandomTextureID and the anonymous
// child.
int32_t RendererSceneLayer::TakeThumbnailId() {
    if (!OpenView()) return kNoKey;
    db->OpenSegment("RandomTextureID");
    db->SetVisibility("off");
    const int32_t key = db->OpenSegment("");
    Close(3);
    // Anonymous keys run from -16777216 downwards, so their negations stay clear of image ids.
    return key == kNoKey ? kNoKey : -key;
}

DynamicIcon2D* RendererSceneLayer::RenderThumbnail(int width, int height, const CameraFrame& camera) {
    if (!IsAttached() || host == nullptr || width <= 0 || height <= 0 || width > kMaxTargetSide ||
        height > kMaxTargetSide) {
        return nullptr;
    }
    const int w = NextPowerOfTwo(width);
    const int h = NextPowerOfTwo(height);
    if (thumbnailKey == kNoKey) thumbnailKey = host->GetThumbnailSegment();
    if (thumbnailKey == kNoKey) return nullptr;
    std::string path = db->ShowSegmentName(thumbnailKey);
    if (path.empty()) {
        thumbnailKey = kNoKey;  // the host deleted it; ask again next time
        return nullptr;
    }
    // Writing the first character needs the non-empty path checked above.
    path[0] = '?';
    thumbnailPixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0);

    db->OpenSegment(kNullDriver);
    // Inserted without pixels: this image is the render target, and its key is handed to the
    // driver below as the window id.
    const int32_t image = db->InsertImage(0.0, 0.0, 0.0, "rgba", w, h, nullptr);
    db->CloseSegment();
    if (image == kNoKey) {
        db->DeleteSegment(kNullDriver);
        return nullptr;
    }

    db->OpenSegment(path);
    // On a 64-bit system a key of -5 would be written as 0xFFFFFFFFFFFFFFFB.
    char driver[160];
    // The key is passed as a pointer-sized value, sign-extended like the system's own handles.
    const uintptr_t handle = static_cast<uintptr_t>(static_cast<intptr_t>(image));
    const long debug = host->GetViewMode() == 2 ? 0x100000L : 0x1100000L;
    std::snprintf(driver, sizeof driver, "isolated, use window id = 0x%" PRIxPTR ",debug=%ld", handle, debug);
    db->SetDriverOptions(driver);

    Vector3 target = camera.target;
    double scale = 1.0;
    if (host->UsesLargeNearLimit() && host->UsesBoundsForThumbnails()) {
        float centre[3] = {0.0f, 0.0f, 0.0f};
        float radius = 2.0f;
        bool found = false;
        host->GetBounds(false, &centre, &radius, &found);
        // Without bounds the framing stays as it is.
        if (found && std::isfinite(radius) && radius > 0.0f) scale = radius / 2.0;
        // Target distance and field grow by the same factor, so a perspective view keeps its
        // angle. A radius of 10 gives scale 5: a target 3 units from the eye moves to 15, and a
        // field of 2 becomes 10.
        target = camera.eye + (camera.target - camera.eye) * scale;
        db->SetCameraNearLimit(0.2);
    }
    const bool orthographic = camera.projection == kOrthographic;
    db->SetCamera(ToScene(camera.eye), ToScene(target), ToScene(camera.up), camera.fieldWidth * scale, camera.fieldHeight * scale,
                   orthographic ? "Orthographic" : "Perspective");
    db->SetRenderingOptions("simple shadow = off");
    db->SetVisibility("text = off, lines = on");
    db->SetHeuristics("culling = maximum extent = 2");
    db->UpdateOneDisplay(".");

    // The pixels must be read after the update has drawn them and before the null driver's segment
    // is deleted along with the image. The result is tested only after the cleanup, so a failed
    // read leaves no driver options or target behind.
    const bool read = db->ShowPartialImage(image, 0, 0, w, h, thumbnailPixels.data());
    db->UnSetOneDriverOption("use window id");
    db->UnSetOneDriverOption("isolated");
    db->CloseSegment();
    db->DeleteSegment(kNullDriver);
    if (!read) return nullptr;

    // Taken before BeginImageWork, because it opens and closes segments of its own. EndOverlay
    // then runs whether or not the texture was defined, to balance the Begin.
    const int32_t id = TakeThumbnailId();
    if (id == kNoKey || !BeginImageWork(kImageWorkThumbnail)) return nullptr;
    const bool defined = DefineTexture(id, thumbnailPixels.data(), w, h);
    EndOverlay();
    if (!defined) return nullptr;
    auto* icon = new DynamicIcon2D(id);
    icon->SetFlipped(true);
    return icon;
}

}  // namespace Navora
