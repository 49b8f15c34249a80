/*
 * Forwards appended views and timeline visibility to two independently optional receivers.
 */
#include "engine/CRewindHistoryObserverImpl.h"

#include "navora/INavoraEngine.h"
#include "navora/INavoraHistoryNotify.h"

void CRewindHistoryObserverImpl::OnEntryAdded(int, const Navora::CameraFrame&) {
    // Set even when notify is null, so HasChanged still reports the append.
    changed = true;
    if (notify != nullptr) notify->OnHistoryAppended();
}

void CRewindHistoryObserverImpl::OnTimelineHidden() {
    if (engine != nullptr) engine->Invalidate2();
}

void CRewindHistoryObserverImpl::OnTimelineShown() {
    if (engine != nullptr) engine->Invalidate2();
}
