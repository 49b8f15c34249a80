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

namespace Navora {

struct StoryboardSequence;
struct StoryboardShot;

// Shot kinds of the dialog.
inline constexpr int kDialogCameraMotion = 0;
inline constexpr int kDialogStatic = 1;
inline constexpr int kDialogKeyframed = 2;
// A transition kind that hides the transition controls.
inline constexpr int kDialogNoTransition = 2;

struct ShotDialogModel {
    std::wstring shotName;
    std::wstring sequenceName;
    int32_t motionIndex = -1;  // 0..7, see MotionOfIndex
    int32_t transitionKind = 0;
    double transitionDuration = 0.0;
    int32_t shotKind = kDialogCameraMotion;
    int32_t anchor = 0;
    double duration = 0.0;
    bool previewFlag = false;
    double value1 = 0.0;  // amount, amount2 or extent by motion
    double value2 = 0.0;  // crane amount
    bool hasOffset = false;
    bool offsetPositive = false;
    double offset = 0.0;
    bool flag = false;
    bool angleNegative = false;
    double angle = 0.0;
    bool angle2Negative = false;
    double angle2 = 0.0;
    bool recordFlag = false;
    // The dialog has no motion index for a pan-zoom: one loaded keeps its three values here
    // and is applied back unchanged while no motion index was chosen (index -1).
    bool panZoom = false;
    double panZoomAmount = 0.0;
    double panZoomRight = 0.0;
    double panZoomUp = 0.0;
};

// The shot motion of a dialog motion index (motion 9, static, outside 0..7) and back (-1 for a
// motion the dialog has no index for).
int32_t MotionOfIndex(int32_t index);
int32_t IndexOfMotion(int32_t motion);

// The shot and its sequence into the dialog; the record flag goes off.
void LoadShot(ShotDialogModel& model, const StoryboardSequence& sequence, const StoryboardShot& shot);
// The dialog back into the shot and its sequence (its name).
void ApplyShot(const ShotDialogModel& model, StoryboardSequence& sequence, StoryboardShot& shot);

struct ControlState {
    bool shown = false;
    bool enabled = true;
    int32_t captionText = 0;  // string of the resource module; 0 leaves the caption as it is
    bool operator==(const ControlState&) const = default;
};

// Every control the model decides on, by control id.
std::map<int32_t, ControlState> ControlStates(const ShotDialogModel& model);

// The range of the dialog's strings in the resource module.
inline constexpr int32_t kFirstDialogText = 10000;
inline constexpr int32_t kLastDialogText = 10014;

}  // namespace Navora
