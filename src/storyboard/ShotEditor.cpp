/*
 * Holds the shot under edit and runs the hand-over from one shot to the next, writing the old
 * one's values back first.
 */
#include "storyboard/ShotEditor.h"

#include "storyboard/Storyboard.h"

namespace Navora {

bool ShotEditor::SetShot(StoryboardSequence* s, StoryboardShot* h) {
    // EndEditing works on the held pair, so it has to run before the members change.
    if (shot != nullptr) EndEditing();
    sequence = s;
    shot = h;
    if (sequence != nullptr && shot != nullptr) {
        Exchange(false);
    } else {
        Show(false);
    }
    return true;
}

bool ShotEditor::Edit() {
    if (sequence == nullptr || shot == nullptr) return false;
    Show(true);
    return true;
}

void ShotEditor::EndEditing() {
    Exchange(true);
    if (storyboard != nullptr) {
        storyboard->StopPlayback();
        storyboard->RestoreShotIcons(sequence, shot);
    }
}

}  // namespace Navora
