#include "core/RewindHistory.h"

namespace Navora {

void RewindHistory::BeginChange(const CameraFrame& frame) {
    if (timelineShown) return;
    pendingFrame = frame;
}

// Recording entries (compare with the pending frame, append with a thumbnail) arrives with the
// entry list.
void RewindHistory::EndChange(const CameraFrame&) {}

}  // namespace Navora
