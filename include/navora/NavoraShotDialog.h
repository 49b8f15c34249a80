// The shot properties dialog as a host draws it: the values it shows and edits
// (ShotDialogModel), which of its controls are shown, enabled and captioned for them, and its
// texts from the loaded resource module. The library loads a shot into the values and applies
// them back; the host only shows and edits them.
//
//   Navora::ShotDialogModel model = NavoraShotDialogForNewShot(L"Sequence 1");
//   for (const auto& [id, state] : NavoraShotDialogControls(model)) window.SetControl(id, state);
//   std::wstring title = NavoraShotDialogText(10006);
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "navora/Export.h"

namespace Navora {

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

    bool operator==(const ShotDialogModel&) const = default;
};

struct ControlState {
    bool shown = false;
    bool enabled = true;
    int32_t captionText = 0;  // string of the resource module; 0 leaves the caption as it is
    bool operator==(const ControlState&) const = default;
};

// The range of the dialog's strings in the resource module.
inline constexpr int32_t kFirstDialogText = 10000;
inline constexpr int32_t kLastDialogText = 10014;

}  // namespace Navora

// Every control the values decide on, by control id.
NAVORA_API std::map<int32_t, Navora::ControlState> NavoraShotDialogControls(const Navora::ShotDialogModel& model);
// A dialog text (kFirstDialogText..kLastDialogText) of the loaded resource module, in its
// language; empty before the modules are loaded or for an id the module lacks.
NAVORA_API std::wstring NavoraShotDialogText(int32_t id);
// The language folder of those texts ("en-US", "de-DE"); empty before the modules are loaded.
NAVORA_API std::string NavoraShotDialogLanguage();
// The values of a newly recorded shot with every default, held by the named sequence.
NAVORA_API Navora::ShotDialogModel NavoraShotDialogForNewShot(const std::wstring& sequenceName);
