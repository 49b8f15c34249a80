// The view manager's four observers: each holds the observed widget and the view manager and
// answers only the notifications that change the view's layout or history.
#pragma once

#include "core/ShotObserver.h"
#include "cube/FacetorObserver.h"
#include "storyboard/StoryboardObserver.h"
#include "wheel/HelmringObserver.h"

namespace Navora {

class ViewManager;
class Helmring;
class RewindHistory;

// A wheel kind became current: deselect the tool and lay out; the wheel closed: lay out.
class ViewManagerHelmringObserver : public HelmringObserver {
public:
    ViewManagerHelmringObserver(Helmring* wheel, ViewManager* manager)
        : helmring(wheel), viewManager(manager) {}
    void OnKindChanged(int kind) override;
    void OnClosed() override;
    void OnWedgeClicked(int) override {}
    void OnWedgeDragStarted(int) override {}
    void OnWedgeDragEnded() override {}
    void OnKeyDown(int) override {}
    void OnKeyUp(int) override {}
    void OnBalloonChoice(int) override {}
    void OnBalloonDismissed() override {}
    void OnBalloonExpanded() override {}
    void OnBalloonCollapsed() override {}

private:
    Helmring* helmring;        // not owned
    ViewManager* viewManager;  // not owned
};

// The strip was shown or hidden: lay out.
class ViewManagerStoryboardObserver : public StoryboardObserver {
public:
    ViewManagerStoryboardObserver(Storyboard* board, ViewManager* manager)
        : StoryboardObserver(board), viewManager(manager) {}
    void OnShown(bool readOnly) override;
    void OnHidden() override;
    void OnUnusedNotification(int) override {}
    void OnAction(int) override {}
    void OnShotAdded() override {}
    void OnPlayAll(StoryboardRoot*) override {}
    void OnPlaySequence(StoryboardSequence*) override {}
    void OnPlayShot(StoryboardShot*) override {}
    void OnUnusedNotification2(int, int) override {}
    void OnGoToShot(StoryboardShot*) override {}

private:
    ViewManager* viewManager;  // not owned
};

// The cube changed corner: lay out.
class ViewManagerFacetorObserver : public FacetorObserver {
public:
    ViewManagerFacetorObserver(Facetor* cube, ViewManager* manager)
        : FacetorObserver(cube), viewManager(manager) {}
    void OnClicked(int) override {}
    void OnDragStarted(int) override {}
    void OnDragEnded() override {}
    void OnCornerChanged(int corner) override;

private:
    ViewManager* viewManager;  // not owned
};

// A shot the view manager played ended: its final camera goes to the history.
class ViewManagerRewindShotObserver : public ShotObserver {
public:
    explicit ViewManagerRewindShotObserver(RewindHistory* h) : history(h) {}
    void OnShotFinished(Shot* shot, CameraFrame& frame) override;

private:
    RewindHistory* history;  // not owned
};

}  // namespace Navora
