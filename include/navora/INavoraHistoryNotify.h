// INavoraHistoryNotify: the host's hook for a view added to the camera history. The host
// implements it, keeps ownership and passes it to INavoraEngine::Attach.
#pragma once

#include "navora/Export.h"

class NAVORA_API INavoraHistoryNotify {
public:
    // A view was appended to the camera history.
    virtual void OnHistoryAppended() = 0;

protected:
    INavoraHistoryNotify();
    INavoraHistoryNotify(const INavoraHistoryNotify& other);
    INavoraHistoryNotify& operator=(const INavoraHistoryNotify& other);
    ~INavoraHistoryNotify();  // the engine never deletes it
};
