// FacetorWidget: the orientation cube as the engine hosts it. It translates the host's
// FacetorParams to and from the cube's settings, ignores presses while the cube is disabled,
// moves the pivot onto the view target when the cube takes a press (with fit after
// transition), opens the label's menu on release, and tells the host about drags.
//
//   auto cube = std::make_unique<FacetorWidget>();
//   viewManager.SetFacetor(&cube->Cube());
//   cube->SetHost(hostView);        // the host hears SetBusy around cube drags
//   cube->ApplyParams(params);      // host settings in; GetParams reads them back
#pragma once

#include <memory>

#include "cube/Facetor.h"
#include "engine/CFacetorObserverImpl.h"
#include "engine/EngineParts.h"

namespace Navora {

class FacetorWidget : public Facetor, public EngineFacetor {
public:
    FacetorWidget() = default;
    // Unloads the cube's resources, then drops the host observer.
    ~FacetorWidget() override;

    bool OnMouseMove(int x, int y) override;    // 7
    bool OnButtonDown(int x, int y) override;   // 8
    bool OnButtonUp(int x, int y) override;     // 9

    // EngineFacetor.
    Facetor& Cube() override { return *this; }
    bool SetHost(IHostView* host) override;
    void ApplyParams(const FacetorParams& params) override;
    void GetParams(FacetorParams& out) override;
    // The focus lock update of the engine: ToggleFocusLock(toggle).
    void UpdateFocus(bool toggle) override { ToggleFocusLock(toggle); }
    bool IsOnFace() override;

    bool IsEnabled() const { return parameters.enabled; }

private:
    std::unique_ptr<CFacetorObserverImpl> hostObserver;  // owned; null until SetHost
};

}  // namespace Navora
