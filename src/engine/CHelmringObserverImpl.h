// CHelmringObserverImpl: tells the host view what the navigation wheel does. A kind opening
// and the wheel closing become IHostView::OnHelmringKindChanged and OnHelmringClosed; a wedge
// drag is bracketed by SetBusy(true) and SetBusy(false), edge-triggered like the cube's; a
// dismissed first-contact balloon is remembered for CHelmringParams.balloonDismissed.
#pragma once

#include "wheel/HelmringObserver.h"

class IHostView;

namespace Navora {
class Helmring;
}

class CHelmringObserverImpl : public Navora::HelmringObserver {
public:
    // `wheel` and `host` are not owned; a null host is told nothing.
    CHelmringObserverImpl(Navora::Helmring* wheel, IHostView* host) : wheel(wheel), host(host) {}

    void OnKindChanged(int kind) override;
    void OnClosed() override;
    void OnWedgeClicked(int) override {}
    void OnWedgeDragStarted(int code) override;
    void OnWedgeDragEnded() override;
    void OnKeyDown(int) override {}
    void OnKeyUp(int) override {}
    void OnBalloonChoice(int) override {}
    void OnBalloonDismissed() override { balloonDismissed = true; }
    void OnBalloonExpanded() override {}
    void OnBalloonCollapsed() override {}

    Navora::Helmring* GetWheel() const { return wheel; }
    bool IsDragging() const { return dragging; }
    bool WasBalloonDismissed() const { return balloonDismissed; }

private:
    Navora::Helmring* wheel;  // not owned
    IHostView* host;          // not owned
    bool dragging = false;
    bool balloonDismissed = false;
};
