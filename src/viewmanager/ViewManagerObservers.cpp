/*
 * Passes widget notifications on to ViewManager::Layout; a new wheel kind first calls
 * SelectTool(0), and a finished shot hands its last frame to the history, a step skipped when
 * there is no history.
 */
#include "viewmanager/ViewManagerObservers.h"

#include "core/RewindHistory.h"
#include "viewmanager/ViewManager.h"

namespace Navora {

void ViewManagerHelmringObserver::OnKindChanged(int) {
    viewManager->SelectTool(0);
    viewManager->Layout();
}

void ViewManagerHelmringObserver::OnClosed() { viewManager->Layout(); }

void ViewManagerStoryboardObserver::OnShown(bool) { viewManager->Layout(); }

void ViewManagerStoryboardObserver::OnHidden() { viewManager->Layout(); }

void ViewManagerFacetorObserver::OnCornerChanged(int) { viewManager->Layout(); }

void ViewManagerRewindShotObserver::OnShotFinished(Shot*, CameraFrame& frame) {
    if (history != nullptr) history->EndChange(frame);
}

}  // namespace Navora
