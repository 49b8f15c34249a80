// CFacetorObserverImpl: tells the host view when a drag on the orientation cube starts and
// ends (IHostView::SetBusy), edge-triggered: a second start without an end calls nothing.
#pragma once

#include "cube/FacetorObserver.h"

class IHostView;

class CFacetorObserverImpl : public Navora::FacetorObserver {
public:
    // `host` is not owned and may be null (then nothing is told).
    CFacetorObserverImpl(Navora::Facetor* cube, IHostView* host) : Navora::FacetorObserver(cube), host(host) {}

    void OnClicked(int) override {}
    void OnDragStarted(int code) override;
    void OnDragEnded() override;
    bool IsDragging() const { return dragging; }

private:
    IHostView* host;  // not owned
    bool dragging = false;
};
