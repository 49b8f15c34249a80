/*
 * Draws a ball at the camera's pivot, with a halo and a text label above it. Draw() runs the steps
 * in order: it takes the position from the camera's cached frame, copies position and size to the
 * halo, derives the opacity of both from the ball's size and places the label. Here the size is
 * set only by FitToView(), so between two fits the ball keeps its world size and, in perspective,
 * looks larger as the camera nears, until it fades. The label comes from the renderer and is given
 * back under the id it was retained with.
 */
#include "tools/PivotBall.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"
#include "core/Easing.h"
#include "render/Icons.h"
#include "render/Renderer.h"

namespace Navora {

namespace {

constexpr double kFitFraction = 0.025;   // the ball's diameter as a share of the view
constexpr double kFadeEnd = 0.25;        // fitted size / apparent size at which fading ends
constexpr double kMinSize = 0.0001;
constexpr int kOverlayWidgetSegment = 2;  // the renderer's widget segment itself
constexpr int kHaloFirstStyle = 4;

}  // namespace

PivotBall::PivotBall()
    : sphere(std::make_unique<ResourceIcon3D>(kIcon3DPivotSphere)),
      halo(std::make_unique<ResourceIcon3D>(kIcon3DNothing)) {
    sphere->flag = false;
    Material& s = sphere->GetMaterial();
    s.red = 0.0f;
    s.green = 1.0f;
    s.blue = 0.0f;
    s.opacity = 1.0f;
    halo->flag = false;
    Material& h = halo->GetMaterial();
    h.red = 0.0f;
    h.green = 0.25f;
    h.blue = 0.0f;
    h.opacity = 0.5f;
}

PivotBall::~PivotBall() = default;

bool PivotBall::RetainResources() {
    if (renderer == nullptr) return false;
    // Retained once however often this is called, so that one release balances it.
    if (label == nullptr) label = renderer->RetainTextIcon(labelTextId);
    return true;
}

bool PivotBall::ReleaseResources() {
    if (renderer == nullptr) return false;
    if (label != nullptr) {
        label = renderer->ReleaseTextIcon(labelTextId);
        renderer->SyncResourceIcons();
    }
    return true;
}

void PivotBall::SetPosition(Vector3 p) { sphere->SetPosition(p); }
Vector3 PivotBall::GetPosition() { return sphere->GetPosition(); }
double PivotBall::GetSize() { return sphere->GetSize(); }
void PivotBall::SetVisible(bool v) { sphere->flag = v; }
bool PivotBall::IsVisible() const { return sphere->flag; }

// In perspective the extent is 2 * tan(half angle) * depth: 45 degrees at depth 10 gives 20 units,
// and FitToView() then makes the ball 0.5. An orthographic view has the same extent at each depth.
double PivotBall::ViewExtentAt(const CameraFrame& frame, const Vector3& point) {
    const Vector3 e = Normalized(frame.target - frame.eye);
    if (frame.projection == kOrthographic) return std::max(frame.fieldWidth, frame.fieldHeight);
    const double depth = Dot(point - frame.eye, e);
    const double w = std::tan(frame.halfAngleX * kDegToRad) * 2.0 * depth;
    const double h = std::tan(frame.halfAngleY * kDegToRad) * 2.0 * depth;
    return std::max(w, h);
}

void PivotBall::FitToView(const CameraFrame& frame) {
    sphere->SetSize(kFitFraction * ViewExtentAt(frame, sphere->GetPosition()));
}

void PivotBall::UpdateFade(const CameraFrame& frame) {
    const double size = sphere->GetSize();
    // Fitted size over actual size: a ball of 1.0 where 0.125 would fit gives 0.125, halfway down
    // the ramp that starts at 0.25. A ball no larger than kMinSize gets 0 and no division.
    const double f = size > kMinSize ? kFitFraction * ViewExtentAt(frame, sphere->GetPosition()) / size : 0.0;
    // A degenerate camera gives no extent; the ball is then faded out rather than not a number.
    const double opacity = std::isnan(f) ? 0.0 : Smooth01(f, 0.0, kFadeEnd);
    sphere->GetMaterial().opacity = static_cast<float>(opacity);
}

void PivotBall::PlaceLabel(const CameraFrame& frame, int w, int h) {
    if (label == nullptr) return;
    const Vector3 q = sphere->GetPosition() - frame.eye;
    const Vector3 d = frame.target - frame.eye;
    // l points left and t up, both square to the view direction even when frame.up is not.
    const Vector3 l = Cross(frame.up, d);
    const Vector3 t = Cross(d, l);
    const double ql = Dot(q, Normalized(l));
    const double qt = Dot(q, Normalized(t));
    const double depth = Dot(q, Normalized(d));
    const bool ortho = frame.projection == kOrthographic;
    const double hx = ortho ? frame.fieldWidth / 2.0 : std::tan(frame.halfAngleX * kDegToRad) * depth;
    const double hy = ortho ? frame.fieldHeight / 2.0 : std::tan(frame.halfAngleY * kDegToRad) * depth;
    const double sx = w * (0.5 - ql / hx * 0.5);
    // Label y grows upward. The second term is the ball's radius in pixels: size 0.5 with hy 10
    // and h 600 gives 7.5. A quarter of the label's height is added on top.
    const double sy = h * (qt / hy * 0.5 + 0.5) + sphere->GetSize() * 0.25 / hy * h + label->GetHeight() * 0.25;
    // Behind the camera, or a view without extent: out of sight.
    if (!(depth > 0.0) || !std::isfinite(sx) || !std::isfinite(sy)) {
        label->SetCenter(Point2(-label->GetWidth(), -label->GetHeight()));
        return;
    }
    label->SetCenter(Point2(sx, sy));
}

void PivotBall::Draw() {
    if (!sphere->flag || camera == nullptr || renderer == nullptr) return;
    const CameraFrame frame = camera->GetCameraFrame();
    sphere->SetPosition(frame.pivot);
    halo->SetPosition(sphere->GetPosition());
    halo->SetSize(sphere->GetSize());
    UpdateFade(frame);
    // Replaces the constructor's 0.5 at each draw, so the halo fades along with the ball.
    halo->GetMaterial().opacity = sphere->GetMaterial().opacity * 0.5f;
    const ApplicationParameters& p = camera->GetParametersConst();
    if (label != nullptr) PlaceLabel(frame, p.viewWidth, p.viewHeight);
    const double hw = p.viewWidth / 2.0;
    const double hh = p.viewHeight / 2.0;
    const Rect2 view(hw, hh, hw, hh);
    if (renderer->BeginOverlay(view, frame, kOverlayWidgetSegment)) {
        halo->GetMaterial().style = kHaloFirstStyle;
        renderer->DrawIcon3D(halo.get());
        halo->GetMaterial().style = 0;
        renderer->DrawIcon3D(halo.get());
        renderer->DrawIcon3D(sphere.get());
        renderer->EndOverlay();
    }
    if (label != nullptr && renderer->BeginOverlay(view, frame, kOverlay2D)) {
        renderer->DrawDynamicIcon(label);
        renderer->EndOverlay();
    }
}

void PivotBall::SetLabelTextId(int id) {
    if (id == labelTextId) return;
    const bool held = label != nullptr;
    // Released under the old id, so this has to come before labelTextId changes.
    if (held && renderer != nullptr) label = renderer->ReleaseTextIcon(labelTextId);
    labelTextId = id;
    if (renderer != nullptr) label = renderer->RetainTextIcon(labelTextId);
}

}  // namespace Navora
