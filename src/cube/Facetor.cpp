#include "cube/Facetor.h"

#include <algorithm>
#include <vector>

#include "core/CameraOperations.h"

namespace Navora {

void FacetorObserver::OnCornerChanged(int) {}

Facetor::Facetor() {
    // The constructor's first computation stores the corner while no observer listens.
    UpdateCorner();
    side = ComputeSide(parameters, viewWidth, viewHeight);
}

Facetor::~Facetor() = default;

Facetor* Facetor::SetCameraOperations(CameraOperations* ops) {
    camera = ops;
    return this;
}
Facetor* Facetor::SetRenderer(Renderer* r) {
    renderer = r;
    return this;
}
Facetor* Facetor::SetHistory(RewindHistory* h) {
    history = h;
    return this;
}

// The cube's images, hit testing, drawing and actions arrive with the cube itself.
bool Facetor::LoadResources() { return renderer != nullptr; }
bool Facetor::UnloadResources() { return renderer != nullptr; }
void Facetor::Draw() {}
bool Facetor::OnMouseMove(int, int) { return dragging; }
bool Facetor::OnButtonDown(int, int) { return false; }
bool Facetor::OnButtonUp(int, int) { return false; }
void Facetor::OnRightButtonUp() {}
bool Facetor::ShowLabelMenu() { return false; }
void Facetor::GoHome() {}
void Facetor::UpdateHover(bool) {}
void Facetor::RecordViewBefore() {}
void Facetor::RecordViewAfter() {}

int Facetor::ComputeSide(const FacetorParameters& p, int width, int height) {
    switch (p.sizeMode) {
        case kFacetorSizeTiny: return p.tinySize;
        case kFacetorSizeSmall: return p.smallSize;
        case kFacetorSizeNormal: return p.normalSize;
        case kFacetorSizeLarge: return p.largeSize;
        default: break;
    }
    const int smaller = std::max(0, std::min(width, height));
    const int automatic = static_cast<int>(static_cast<float>(smaller) * p.automaticSizeFraction);
    return std::clamp(automatic, p.tinySize, std::max(p.tinySize, p.normalSize));
}

void Facetor::SetViewSize(int width, int height) {
    viewWidth = std::max(0, width);
    viewHeight = std::max(0, height);
    UpdateCorner();
    side = ComputeSide(parameters, viewWidth, viewHeight);
    if (camera != nullptr && parameters.enabled) camera->UpdateView();
}

void Facetor::SetCursorPosition(int x, int y) {
    cursorX = x;
    cursorY = y;
    UpdateHover(true);
}

void Facetor::UpdateCorner() {
    if (parameters.corner == reportedCorner) return;
    reportedCorner = parameters.corner;
    // Copied: an observer may unregister itself while being told.
    const std::vector<FacetorObserver*> targets(observers.begin(), observers.end());
    for (FacetorObserver* o : targets) o->OnCornerChanged(reportedCorner);
}

bool Facetor::AddObserver(FacetorObserver* observer) {
    if (observer == nullptr) return false;
    observers.insert(observer);
    return true;
}

void Facetor::RemoveObserver(FacetorObserver* observer) { observers.erase(observer); }

}  // namespace Navora
