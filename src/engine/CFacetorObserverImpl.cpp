/*
 * Pairs the host's SetBusy calls through one flag, which changes only after each call has
 * returned.
 */
#include "engine/CFacetorObserverImpl.h"

#include "navora/IHostView.h"

void CFacetorObserverImpl::OnDragStarted(int) {
    if (host == nullptr || dragging) return;
    host->SetBusy(true);
    dragging = true;
}

void CFacetorObserverImpl::OnDragEnded() {
    if (host == nullptr || !dragging) return;
    host->SetBusy(false);
    dragging = false;
}
