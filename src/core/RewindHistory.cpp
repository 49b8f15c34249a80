#include "core/RewindHistory.h"

namespace Navora {

void RewindHistory::BeginChange(const CameraFrame& frame) {
    if (timelineShown) return;
    pendingFrame = frame;
}

// The history records no entries, so the end of a change leaves it as it is.
void RewindHistory::EndChange(const CameraFrame&) {}

// Without entries there is nothing to step back to and no current view.
bool RewindHistory::StepBack() { return false; }

bool RewindHistory::GetCurrentFrame(CameraFrame&) const { return false; }

}  // namespace Navora
