// CRewindHistoryObserverImpl: passes the camera history's changes on to the host. A view
// appended to the history reaches the host's INavoraHistoryNotify; opening and closing the
// timeline has the engine redraw the widgets. Every other change is the wheel's own business.
#pragma once

#include "core/RewindHistory.h"

class INavoraEngine;
class INavoraHistoryNotify;

class CRewindHistoryObserverImpl : public Navora::RewindHistoryObserver {
public:
    // None of the three is owned; `notify` and `engine` may be null (then nothing is told).
    CRewindHistoryObserverImpl(Navora::RewindHistory* history, INavoraHistoryNotify* notify, INavoraEngine* engine)
        : history(history), notify(notify), engine(engine) {}

    void OnCurrentChanged(int) override {}
    void OnEntryAdded(int index, const Navora::CameraFrame& frame) override;
    void OnEntryReplaced(int, const Navora::CameraFrame&) override {}
    void OnEntryRemoved(int) override {}
    void OnCleared() override {}
    void OnTimelineHidden() override;
    void OnTimelineShown() override;
    void OnScrubbed(int, double) override {}

    Navora::RewindHistory* GetHistory() const { return history; }
    // A view was appended since the observer was made.
    bool HasChanged() const { return changed; }

private:
    Navora::RewindHistory* history;  // not owned
    INavoraHistoryNotify* notify;    // not owned
    INavoraEngine* engine;           // not owned
    bool changed = false;
};
