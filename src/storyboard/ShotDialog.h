// ShotDialogModel: the values the shot properties dialog shows and edits, how a shot is loaded
// into them and applied back, and which of the dialog's controls are shown, enabled and
// captioned for them.
//
//   ShotDialogModel model;
//   LoadShot(model, sequence, shot);        // the shot's values into the dialog
//   for (auto& [id, state] : ControlStates(model)) window.SetControl(id, state);
//   ApplyShot(model, sequence, shot);       // the edited values back into the shot
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "navora/NavoraShotDialog.h"

namespace Navora {

struct StoryboardSequence;
struct StoryboardShot;

// The shot motion of a dialog motion index (motion 9, static, outside 0..7) and back (-1 for a
// motion the dialog has no index for).
int32_t MotionOfIndex(int32_t index);
int32_t IndexOfMotion(int32_t motion);

// The shot and its sequence into the dialog; the record flag goes off.
void LoadShot(ShotDialogModel& model, const StoryboardSequence& sequence, const StoryboardShot& shot);
// The dialog back into the shot and its sequence (its name).
void ApplyShot(const ShotDialogModel& model, StoryboardSequence& sequence, StoryboardShot& shot);

// Every control the model decides on, by control id.
std::map<int32_t, ControlState> ControlStates(const ShotDialogModel& model);

}  // namespace Navora
