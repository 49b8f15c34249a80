// INavoraTrigger: one of the host's own navigation tools (pan, orbit, zoom, turntable), driven
// by the host from its toolbar. The host asks the engine for it (INavoraEngine::GetTrigger),
// forwards its mouse and key events to it and never deletes it; the engine ticks the current
// trigger once per frame.
#pragma once

#include "navora/Export.h"

class NAVORA_API INavoraTrigger {
public:
    // 0-2: window client coordinates, y down.
    virtual void OnMouseMove(int x, int y) = 0;
    virtual void OnButtonDown(int x, int y) = 0;
    virtual void OnButtonUp(int x, int y) = 0;
    // 3-4: Windows virtual-key codes.
    virtual void OnKeyDown(int virtualKey) = 0;
    virtual void OnKeyUp(int virtualKey) = 0;
    virtual bool IsButtonDown() = 0;  // 5: a drag of the trigger's tool runs
    virtual void Cancel() = 0;        // 6: ends the drag and releases Shift and Control
    virtual bool IsEnabled() = 0;     // 7: for the host's toolbar state
    virtual void Update() = 0;        // 8: per frame
    virtual ~INavoraTrigger() = default;  // 9

protected:
    INavoraTrigger() = default;
    INavoraTrigger(const INavoraTrigger&) = default;
    INavoraTrigger& operator=(const INavoraTrigger&) = default;
};
