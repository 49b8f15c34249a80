// HostTriggers: the engine's four host tools (pan, orbit, zoom, turntable) driven through their
// triggers, as a host's own toolbar would drive them. While one is chosen, the left button and
// the mouse go to its trigger instead of the engine, Shift and Control reach it as well, and
// Escape cancels its drag. X steps through them (none, pan, orbit, zoom, turntable, none).
//
//   HostTriggers triggers;
//   triggers.Attach(engine);
//   triggers.Choose(HostTriggerForName("orbit"));
//   if (!triggers.Button(true, x, y)) engine->OnLButtonDown(x, y);   // window pixels, y down
#pragma once

#include <string>

class INavoraEngine;
class INavoraTrigger;

namespace navora::viewer {

// The engine's trigger kinds; kHostTriggerNone asks the engine for its "none".
inline constexpr int kHostTriggerNone = -1;
inline constexpr int kHostTriggerPan = 0;
inline constexpr int kHostTriggerOrbit = 1;
inline constexpr int kHostTriggerZoom = 2;
inline constexpr int kHostTriggerTurntable = 3;
// The key that steps through them.
inline constexpr int kHostTriggerKey = 'X';

// pan, orbit, zoom, turntable, none; -2 for any other name.
int HostTriggerForName(const std::string& name);
inline constexpr const char* kHostTriggerNames = "pan, orbit, zoom, turntable, none";

class HostTriggers {
public:
    void Attach(INavoraEngine* engine);  // not owned
    void Detach();
    // Makes a kind current (kHostTriggerNone: none); false without an engine, while a drag of
    // the current trigger runs, or for a kind the engine has no trigger of.
    bool Choose(int kind);
    int Current() const { return kind; }
    // The next kind after the current one, round to none.
    void Next();

    // Each is true when the current trigger took the event (nothing is taken without one).
    bool Button(bool down, int x, int y);
    bool Move(int x, int y);
    bool Key(int virtualKey, bool down);

private:
    INavoraEngine* engine = nullptr;    // not owned
    INavoraTrigger* current = nullptr;  // not owned: the engine keeps its triggers
    int kind = kHostTriggerNone;
};

}  // namespace navora::viewer
