/*
 * Forwards wheel events to the host if there is one; only the wedge drag pair keeps state here, so
 * an end without a start calls nothing.
 */
#include "engine/CHelmringObserverImpl.h"

#include "navora/IHostView.h"

void CHelmringObserverImpl::OnKindChanged(int) {
    if (host != nullptr) host->OnHelmringKindChanged();
}

void CHelmringObserverImpl::OnClosed() {
    if (host != nullptr) host->OnHelmringClosed();
}

void CHelmringObserverImpl::OnWedgeDragStarted(int) {
    if (host == nullptr || dragging) return;
    host->SetBusy(true);
    dragging = true;
}

void CHelmringObserverImpl::OnWedgeDragEnded() {
    if (host == nullptr || !dragging) return;
    host->SetBusy(false);
    dragging = false;
}
