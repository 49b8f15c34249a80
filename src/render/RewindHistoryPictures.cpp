// RewindHistory's pictures: rendering, placing and releasing the thumbnails, and drawing the
// timeline. The history lives with the camera core, below the renderer; these operations are
// the ones that need the renderer and its icons.
#include "core/RewindHistory.h"

#include "render/Icons.h"
#include "render/ImageNames.h"
#include "render/Renderer.h"

namespace Navora {

RewindHistory::~RewindHistory() {
    for (RewindEntry& entry : entries) ReleaseThumbnail(entry);
}

void RewindHistory::SetRenderer(Renderer* r) {
    if (r == renderer) return;
    // Thumbnails belong to the icon store of the renderer that made them.
    for (RewindEntry& entry : entries) ReleaseThumbnail(entry);
    renderer = r;
}

void RewindHistory::SetThumbnailSize(float s) {
    thumbnailSize = s;
    for (RewindEntry& entry : entries) {
        entry.halfSize = Point2(s / 2.0, s / 2.0);
        PlaceThumbnail(entry);
    }
}

void RewindHistory::PlaceThumbnail(RewindEntry& entry) {
    if (entry.thumbnail == nullptr) return;
    entry.thumbnail->SetCenter(entry.position);
    entry.thumbnail->SetSize(thumbnailSize, thumbnailSize);
}

void RewindHistory::ReleaseThumbnail(RewindEntry& entry) {
    if (entry.thumbnail == nullptr) return;
    if (renderer != nullptr) renderer->ReleaseDynamicIcon(&entry.thumbnail);
    entry.thumbnail = nullptr;
}

void RewindHistory::RenderThumbnails() {
    if (renderer == nullptr) return;
    const int side = static_cast<int>(thumbnailSize);
    for (RewindEntry& entry : entries) {
        if (entry.thumbnail != nullptr) continue;
        entry.halfSize = Point2(thumbnailSize / 2.0, thumbnailSize / 2.0);
        entry.thumbnail = renderer->RenderThumbnail(side, side, &entry.camera);
        PlaceThumbnail(entry);
    }
}

void RewindHistory::DrawTimeline(const CameraFrame& frame) {
    if (renderer == nullptr || !timelineShown || entries.empty()) return;
    const double hw = viewWidth / 2.0;
    const double hh = viewHeight / 2.0;
    if (!renderer->BeginOverlay(Rect2(hw, hh, hw, hh), frame, kOverlay2D)) return;

    ResourceIcon2D bracketIcon(ImageIdOfName(bracketSnapped ? "HRbracketS" : "HRbracket"));
    bracketIcon.SetCenter(bracket);
    bracketIcon.SetSize(kRewindBracketSide, kRewindBracketSide);
    renderer->DrawResourceIcon(&bracketIcon);

    ResourceIcon2D placeholder(ImageIdOfName("HRrewind"));
    ResourceIcon2D inactive(ImageIdOfName("HRborderI"));
    ResourceIcon2D active(ImageIdOfName("HRborderA"));
    for (RewindEntry& entry : entries) {
        const Rect2 place(entry.position, entry.halfSize);
        // A long strip reaches far past the view's sides; what lies wholly outside shows nothing.
        if (place.Right() < 0.0 || place.Left() > viewWidth || place.Top() < 0.0 || place.Bottom() > viewHeight) {
            continue;
        }
        if (entry.thumbnail != nullptr) {
            renderer->DrawDynamicIcon(entry.thumbnail);
        } else {
            placeholder.SetRect(place);
            renderer->DrawResourceIcon(&placeholder);
        }
        inactive.SetRect(place);
        inactive.SetOpacity(1.0 - entry.weight);
        renderer->DrawResourceIcon(&inactive);
        active.SetRect(place);
        active.SetOpacity(entry.weight);
        renderer->DrawResourceIcon(&active);
    }
    renderer->EndOverlay();
}

}  // namespace Navora
