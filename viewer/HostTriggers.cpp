/*
 * Keeps the one engine trigger the host has chosen and passes mouse and key input on to it. Attach
 * comes first, since Choose refuses without an engine. Button, Move and Key share the chosen
 * pointer and return false when it is null, which tells the caller that the input was not taken.
 */
#include "viewer/HostTriggers.h"

#include "navora/INavoraEngine.h"
#include "viewer/Keys.h"

namespace navora::viewer {

namespace {
constexpr int kEngineNone = 5;  // the engine's kind for "no trigger"
}

int HostTriggerForName(const std::string& name) {
    if (name == "pan") return kHostTriggerPan;
    if (name == "orbit") return kHostTriggerOrbit;
    if (name == "zoom") return kHostTriggerZoom;
    if (name == "turntable") return kHostTriggerTurntable;
    if (name == "none") return kHostTriggerNone;
    return -2;
}

void HostTriggers::Attach(INavoraEngine* e) {
    // A trigger obtained from the previous engine must not outlive the switch, so the choice is
    // dropped too.
    engine = e;
    current = nullptr;
    kind = kHostTriggerNone;
}

void HostTriggers::Detach() { Attach(nullptr); }

bool HostTriggers::Choose(int k) {
    // A trigger whose button is down cannot be swapped, so its release still reaches it.
    if (engine == nullptr || (current != nullptr && current->IsButtonDown())) return false;
    if (k == kHostTriggerNone) {
        INavoraTrigger* none = nullptr;
        engine->GetTrigger(kEngineNone, &none);
        current = nullptr;
        kind = kHostTriggerNone;
        return true;
    }
    if (k < kHostTriggerPan || k > kHostTriggerTurntable) return false;
    INavoraTrigger* t = nullptr;
    engine->GetTrigger(k, &t);
    // A refusal here leaves the earlier trigger and kind in force.
    if (t == nullptr) return false;
    current = t;
    kind = k;
    engine->Invalidate();
    return true;
}

void HostTriggers::Next() { Choose(kind == kHostTriggerTurntable ? kHostTriggerNone : kind + 1); }

bool HostTriggers::Button(bool down, int x, int y) {
    if (current == nullptr) return false;
    down ? current->OnButtonDown(x, y) : current->OnButtonUp(x, y);
    return true;
}

bool HostTriggers::Move(int x, int y) {
    if (current == nullptr) return false;
    current->OnMouseMove(x, y);
    return true;
}

bool HostTriggers::Key(int virtualKey, bool down) {
    if (current == nullptr) return false;
    if (virtualKey == kVkEscape) {
        // Escape is taken only when pressed during a drag; otherwise it is left to the caller.
        if (!down || !current->IsButtonDown()) return false;
        current->Cancel();
        return true;
    }
    if (virtualKey != kVkShift && virtualKey != kVkControl) return false;
    down ? current->OnKeyDown(virtualKey) : current->OnKeyUp(virtualKey);
    return true;
}

}  // namespace navora::viewer
