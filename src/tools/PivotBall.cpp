#include "tools/PivotBall.h"

#include <algorithm>
#include <cmath>

#include "render/Renderer.h"

namespace Navora {

PivotBall::~PivotBall() = default;

bool PivotBall::RetainResources() {
    if (renderer == nullptr) return false;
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

void PivotBall::SetPosition(Vector3 p) { position = p; }
Vector3 PivotBall::GetPosition() { return position; }
double PivotBall::GetSize() { return size; }
void PivotBall::SetVisible(bool v) { visible = v; }

double PivotBall::ViewExtentAt(const CameraFrame& frame, const Vector3& point) {
    const Vector3 e = Normalized(frame.target - frame.eye);
    if (frame.projection == kOrthographic) return std::max(frame.fieldWidth, frame.fieldHeight);
    const double depth = Dot(point - frame.eye, e);
    const double w = std::tan(frame.halfAngleX * kDegToRad) * 2.0 * depth;
    const double h = std::tan(frame.halfAngleY * kDegToRad) * 2.0 * depth;
    return std::max(w, h);
}

void PivotBall::FitToView(const CameraFrame& frame) { size = 0.025 * ViewExtentAt(frame, position); }

// Drawing the sphere and halo and placing and fading the label need the icon classes; they
// arrive with them.
void PivotBall::Draw() {}
void PivotBall::PlaceLabel(const CameraFrame&, int, int) {}
void PivotBall::UpdateFade(const CameraFrame&) {}

void PivotBall::SetLabelTextId(int id) {
    if (id == labelTextId) return;
    const bool held = label != nullptr;
    if (held && renderer != nullptr) label = renderer->ReleaseTextIcon(labelTextId);
    labelTextId = id;
    if (renderer != nullptr) label = renderer->RetainTextIcon(labelTextId);
}

}  // namespace Navora
