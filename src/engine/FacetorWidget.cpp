/*
 * Adapts the orientation cube to the engine and its host. Host settings are translated into the
 * cube's own parameters and back, and the mouse handlers wrap those of the base cube with the
 * enabled check, the pivot move and the label menu. The host hears of the cube through an observer
 * owned here, which has to be unregistered before it is freed.
 */
#include "engine/FacetorWidget.h"

#include <cmath>

#include "core/CameraOperations.h"

namespace Navora {

namespace {

// Indexed by the host's opacity index 0 to 3. Any other index means fully opaque, which GetParams
// reports as 4.
constexpr float kOpacities[4] = {0.0f, 0.25f, 0.5f, 0.75f};

}  // namespace

FacetorWidget::~FacetorWidget() {
    // A transition this cube may have started would tell its observer, which goes with the
    // cube; the engine tears the cube down before its camera access, so the shot ends here.
    if (camera != nullptr && camera->IsShotActive()) camera->StopShot();
    UnloadResources();
    // The base class outlives this class's members during destruction, so the observer is taken
    // off its list before the pointer frees it.
    if (hostObserver) RemoveObserver(hostObserver.get());
}

bool FacetorWidget::OnMouseMove(int x, int y) {
    // The cursor position counts rows from the other edge: with a height of 600, y = 10 is stored
    // as 590. The base handler gets y unchanged.
    SetCursorPosition(x, viewHeight - y);
    return Facetor::OnMouseMove(x, y);
}

bool FacetorWidget::OnButtonDown(int x, int y) {
    if (!parameters.enabled) return false;
    const bool handled = Facetor::OnButtonDown(x, y);
    // Only a press the cube took moves the pivot; the rest of the camera frame is written back as
    // read.
    if (handled && parameters.fitAfterTransition && camera != nullptr) {
        CameraFrame frame;
        camera->GetCamera(frame);
        frame.pivot = frame.target;
        camera->SetCamera(frame);
    }
    return handled;
}

bool FacetorWidget::OnButtonUp(int x, int y) {
    if (!parameters.enabled) return false;
    const bool handled = Facetor::OnButtonUp(x, y);
    ShowLabelMenu();  // a release over the label opens the host's menu there
    return handled;
}

bool FacetorWidget::SetHost(IHostView* host) {
    // A second call replaces the host: the old observer is unregistered before the assignment
    // below deletes it.
    if (hostObserver) RemoveObserver(hostObserver.get());
    hostObserver = std::make_unique<CFacetorObserverImpl>(this, host);
    return AddObserver(hostObserver.get());
}

void FacetorWidget::ApplyParams(const FacetorParams& in) {
    FacetorParameters& p = parameters;
    p.enabled = in.enabled != 0;
    // Out-of-range input falls back instead of failing: a corner of 7 becomes bottom right, and a
    // size index of 5 becomes large.
    p.corner = in.corner >= 0 && in.corner <= 3 ? in.corner : kCornerBottomRight;
    p.sizeMode = in.sizeIndex == 0 ? kFacetorSizeSmall : in.sizeIndex == 1 ? kFacetorSizeNormal : kFacetorSizeLarge;
    p.inactiveOpacity = in.inactiveOpacityIndex >= 0 && in.inactiveOpacityIndex < 4 ? kOpacities[in.inactiveOpacityIndex]
                                                                                     : 1.0f;
    p.dragSnap = in.dragOrbitOption;
    p.fitAfterTransition = in.fitAfterTransition;
    p.transitionDuration = in.animateTransitions ? 0.5f : 0.0f;
    p.keepUpright = in.keepUpright;
    p.compassShown = in.compassShown;
    p.labelShown = in.labelShown;
    p.labelStyle = in.labelStyle;
    SetLabelText(in.label, true);
    p.northAngle = static_cast<float>(in.northAngle);
    // Comes last, so the size is applied again with the new corner and size mode already stored.
    SetViewSize(viewWidth, viewHeight);
}

void FacetorWidget::GetParams(FacetorParams& out) {
    const FacetorParameters& p = parameters;
    out.enabled = p.enabled ? 1 : 0;
    out.dragOrbitOption = p.dragSnap;
    out.fitAfterTransition = p.fitAfterTransition;
    out.keepUpright = p.keepUpright;
    out.compassShown = p.compassShown;
    out.labelShown = p.labelShown;
    out.labelStyle = p.labelStyle;
    out.corner = p.corner == 0 || p.corner == 2 || p.corner == 3 ? p.corner : kCornerBottomRight;
    out.sizeIndex = p.sizeMode == kFacetorSizeSmall ? 0 : p.sizeMode == kFacetorSizeNormal ? 1 : 2;
    out.inactiveOpacityIndex = 4;
    // Compared with a tolerance because the values are floats: 0.25 gives index 1, while 1.0
    // matches no entry and keeps 4.
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(p.inactiveOpacity - kOpacities[i]) < 0.00001f) {
            out.inactiveOpacityIndex = i;
            break;
        }
    }
    // Only the 0.5 that ApplyParams sets reads as animated; a duration of 0.3 would come back as
    // false.
    out.animateTransitions = p.transitionDuration > 0.49999f && p.transitionDuration < 0.50001f;
    out.label = labelText;
    out.northAngle = p.northAngle;
}

bool FacetorWidget::IsOnFace() {
    if (camera == nullptr) return false;
    // The camera and orientation are refreshed first, so the answer fits the present camera and
    // not an earlier frame. Being aligned is not enough: the region index must also lie below the
    // face count.
    ReadCamera();
    OrientationStep();
    return IsExactlyAligned() && currentRegion >= 0 && currentRegion < kFacetorFaceCount;
}

}  // namespace Navora
