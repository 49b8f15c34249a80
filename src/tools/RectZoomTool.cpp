/*
 * Zooms to a rectangle dragged in the view, in two stages. While engaged, moves and the Control
 * key reshape the outline and Update() draws it. A release with a usable rectangle moves the pivot
 * to the scene point under its centre, starts a shot and sets busy; Update() then draws the
 * outline scaled by the shot until the camera has no shot left, and closes the history change
 * begun at the press. The outline has to stay untouched while busy. View y grows upward, so top is
 * the larger value.
 */
#include "tools/RectZoomTool.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"
#include "core/NavKey.h"
#include "core/PixelMath.h"
#include "motion/FramingShots.h"
#include "render/Renderer.h"
#include "tools/PivotBall.h"

namespace Navora {

namespace {

constexpr double kShotSeconds = 0.75;
constexpr float kMarkHalfLength = 10.0f;

// Corner indices into the outline: top-left, top-right, bottom-right, bottom-left.
void SetCorners(std::array<float, 12>& out, float left, float right, float top, float bottom) {
    out = {left, top, 0.0f, right, top, 0.0f, right, bottom, 0.0f, left, bottom, 0.0f};
}

// Each corner takes three floats, so index 3 is the x of the top-right corner and 7 the y of the
// bottom-right one.
float Left(const std::array<float, 12>& r) { return r[0]; }
float Top(const std::array<float, 12>& r) { return r[1]; }
float Right(const std::array<float, 12>& r) { return r[3]; }
float Bottom(const std::array<float, 12>& r) { return r[7]; }

Material LineMaterial(float grey) {
    Material m;
    m.red = m.green = m.blue = grey;
    m.opacity = 1.0f;
    m.style = 3;  // edges only
    return m;
}

}  // namespace

bool RectZoomTool::OnButtonDown(int x, int y) {
    startX = x;
    startY = y;
    const bool handled = Tool::OnButtonDown(x, y);
    // A press during the shot is refused, since Update() is still scaling the old outline.
    if (engaged || busy || !IsEquipped()) return handled;
    engaged = true;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    SetCorners(outline, fx, fx, fy, fy);
    outerOutline = outline;
    centreMark = {fx, fy + kMarkHalfLength, 0.0f, fx, fy - kMarkHalfLength, 0.0f,
                  fx - kMarkHalfLength, fy, 0.0f, fx + kMarkHalfLength, fy, 0.0f};
    BeginHistoryChange();
    return true;
}

void RectZoomTool::ClampToView(int& x, int& y) const {
    // std::clamp needs a lower bound no greater than the upper one, hence the max() with 0 for a
    // negative size.
    x = std::clamp(x, 0, std::max(ViewWidth(), 0));
    y = std::clamp(y, 0, std::max(ViewHeight(), 0));
}

bool RectZoomTool::OnMouseMove(int x, int y) {
    if (rectMode == kCornerToCorner) ClampToView(x, y);
    const bool handled = Tool::OnMouseMove(x, y);
    if (!engaged) return handled;
    UpdateRect(x, y);
    return true;
}

void RectZoomTool::UpdateRect(int x, int y) {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    if (rectMode == kCornerToCorner) {
        left = static_cast<float>(std::min(x, startX));
        right = static_cast<float>(std::max(x, startX));
        top = static_cast<float>(std::max(y, startY));
        bottom = static_cast<float>(std::min(y, startY));
    } else {
        const float w = static_cast<float>(ViewWidth());
        const float h = static_cast<float>(ViewHeight());
        float dx = std::fabs(static_cast<float>(x) - static_cast<float>(startX));
        float dy = std::fabs(static_cast<float>(y) - static_cast<float>(startY));
        // The half side that is too short for the view's aspect grows to match it. In an 800 x 600
        // view a cursor 60 across and 30 up has 60 / 30 above 1.33, so dy becomes 45 and the
        // rectangle 120 x 90. With dy 0 and dx above 0 the float division gives infinity and takes
        // the same branch.
        if (w > 0.0f && h > 0.0f) {
            const float a = w / h;
            if (a < dx / dy) {
                dy = dx / a;
            } else {
                dx = a * dy;
            }
        }
        // A view without area has no aspect: the rectangle is cut to it at once.
        if (!(w >= 2.0f * dx) || !(h >= 2.0f * dy) || w <= 0.0f || h <= 0.0f) {
            dx = w / 2.0f;
            dy = h / 2.0f;
        }
        const float sx = static_cast<float>(startX);
        const float sy = static_cast<float>(startY);
        left = sx - dx;
        right = sx + dx;
        top = sy + dy;
        bottom = sy - dy;
    }
    SetCorners(outline, left, right, top, bottom);
    SetCorners(outerOutline, left - 1.0f, right + 1.0f, top + 1.0f, bottom - 1.0f);
    if (camera != nullptr) camera->UpdateView();
}

bool RectZoomTool::OnKeyDown(int key) {
    Tool::OnKeyDown(key);
    // The mode is set outside a drag too, so Control held before the press already counts.
    if (key == NavKey::kControl) {
        rectMode = kCentred;
        if (engaged) UpdateRect(cursorX, cursorY);
    } else if (key == NavKey::kCancel) {
        // OnButtonUp() tests engaged, so the release after a cancel starts no zoom.
        engaged = false;
        if (camera != nullptr) camera->UpdateView();
    }
    return true;
}

bool RectZoomTool::OnKeyUp(int key) {
    Tool::OnKeyUp(key);
    if (key == NavKey::kControl) {
        rectMode = kCornerToCorner;
        if (engaged) UpdateRect(cursorX, cursorY);
    }
    return true;
}

bool RectZoomTool::OnButtonUp(int x, int y) {
    if (rectMode == kCornerToCorner) ClampToView(x, y);
    const bool handled = Tool::OnButtonUp(x, y);
    // Measured from the outline as the last UpdateRect() left it; the release position is not
    // worked in here.
    const float width = Right(outline) - Left(outline);
    const float height = Top(outline) - Bottom(outline);
    const int w = ViewWidth();
    const int h = ViewHeight();
    // In a view without area the zoom factor would be 0 and the shot's forward move infinite.
    const bool zoom = !handled && dragged && engaged && camera != nullptr && width > 0.0f && height > 0.0f &&
                      w > 0 && h > 0;
    engaged = false;
    if (!zoom) return handled;

    const int cx = ToPixel((Left(outline) + Right(outline)) / 2.0);
    const int cy = ToPixel((Top(outline) + Bottom(outline)) / 2.0);
    // The frame just written, not the cached one: the cache still holds the old pivot.
    CameraFrame frame;
    camera->GetCamera(frame);
    frame.pivot = PickPointUnder(cx, cy, frame);
    camera->SetCamera(frame);
    if (pivotBall != nullptr) {
        pivotBall->SetPosition(frame.pivot);
        pivotBall->SetVisible(false);
        // FitToView() reads the frame's eye, target and field but not its pivot, so the cached
        // frame serves here even with the old pivot in it.
        pivotBall->FitToView(camera->GetCameraFrame());
    }
    const Vector3 b = Normalized(frame.target - frame.eye);
    const Vector3 r = Normalized(Cross(b, frame.up));
    // The up square to the view: the shot rebuilds the offset from these three directions, so
    // an up vector that leans along the view (a host camera looking down with up +y) would
    // otherwise count its lean twice.
    const Vector3 u = Cross(r, b);
    const Vector3 offset = frame.pivot - frame.eye;
    // The smaller of the two ratios, so the whole rectangle fits: 200 x 100 in an 800 x 600 view
    // allows 4 across and 6 up, and 4 is taken.
    const double factor = static_cast<double>(w) / h < static_cast<double>(width) / height
                              ? static_cast<double>(w) / width
                              : static_cast<double>(h) / height;
    PanZoomShotParameters shot;
    shot.duration = kShotSeconds;
    shot.right = Dot(offset, r);
    shot.up = Dot(offset, u);
    // In perspective, apparent size goes with 1 / depth, so factor 4 leaves a quarter of the
    // depth: a pivot 20 ahead gives 15 forward.
    shot.forward = Dot(offset, b) * (1.0 - 1.0 / factor);
    camera->PlayZoomRectShot(shot);
    busy = true;
    return true;
}

// Needs a renderer and an open overlay; Update() checks for both before each call. The 4 passed to
// DrawQuads() counts corner points, not quads.
void RectZoomTool::DrawOutline(const std::array<float, 12>& corners) {
    std::array<float, 12> outer;
    SetCorners(outer, Left(corners) - 1.0f, Right(corners) + 1.0f, Top(corners) + 1.0f, Bottom(corners) - 1.0f);
    renderer->DrawQuads(4, corners.data(), nullptr, LineMaterial(1.0f));
    renderer->DrawQuads(4, outer.data(), nullptr, LineMaterial(0.0f));
}

void RectZoomTool::Update() {
    Tool::Update();
    if (camera == nullptr) return;
    if (engaged && renderer != nullptr && BeginViewOverlay()) {
        DrawOutline(outline);
        if (rectMode == kCentred) {
            // Each stroke as a quad folded onto its two points, so that its edges trace it.
            const std::array<float, 24> strokes = {
                centreMark[0], centreMark[1], 0.0f, centreMark[3], centreMark[4], 0.0f,
                centreMark[3], centreMark[4], 0.0f, centreMark[0], centreMark[1], 0.0f,
                centreMark[6], centreMark[7], 0.0f, centreMark[9], centreMark[10], 0.0f,
                centreMark[9], centreMark[10], 0.0f, centreMark[6], centreMark[7], 0.0f};
            renderer->DrawQuads(8, strokes.data(), nullptr, LineMaterial(1.0f));
        }
        renderer->EndOverlay();
    }
    if (!busy) return;
    const Shot* shot = camera->GetShot();
    if (shot == nullptr) {
        busy = false;
        // The change stays open until the shot is gone, so the camera's whole move falls inside
        // it.
        EndHistoryChange();
        return;
    }
    const auto* zoomRect = dynamic_cast<const ZoomRectShot*>(shot);
    // With another kind of shot running nothing is drawn, and busy stays set until the camera has
    // none.
    if (zoomRect == nullptr || renderer == nullptr) return;
    const double s = zoomRect->GetScale();
    Point2 p;
    if (!std::isfinite(s) || !renderer->ProjectToView(camera->GetCameraFrame().pivot, p)) return;
    // Each corner keeps its offset from the outline's centre, times s, and is moved to the pivot's
    // projected place: sides at 100 and 300 with s 2 and p.x 400 become 200 and 600.
    const double cx = (Left(outline) + Right(outline)) / 2.0;
    const double cy = (Top(outline) + Bottom(outline)) / 2.0;
    std::array<float, 12> scaled;
    SetCorners(scaled, static_cast<float>(s * (Left(outline) - cx) + p.x),
               static_cast<float>(s * (Right(outline) - cx) + p.x),
               static_cast<float>(s * (Top(outline) - cy) + p.y),
               static_cast<float>(s * (Bottom(outline) - cy) + p.y));
    if (BeginViewOverlay()) {
        DrawOutline(scaled);
        renderer->EndOverlay();
    }
}

}  // namespace Navora
